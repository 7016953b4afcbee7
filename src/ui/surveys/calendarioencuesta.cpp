#include "ui/surveys/calendarioencuesta.h"

#include <QPainter>

#include "core/fechas.h"

namespace trofalia::ui {

namespace {

// Sábado y domingo en rosa; lunes, miércoles y viernes en gris claro; martes
// y jueves en blanco.
QColor FondoDeColumna(int columna) {
    if (columna >= 5) {
        return QColor(255, 222, 230);
    }
    return columna % 2 == 0 ? QColor(236, 236, 236) : QColor(Qt::white);
}

}  // namespace

void ModeloCalendarioEncuesta::Refresca(const surveys::Calendario& calendario,
                                        surveys::TipoEstudio tipo, int diaActual) {
    beginResetModel();
    calendario_ = calendario;
    tipo_ = tipo;
    diaActual_ = diaActual;
    endResetModel();
}

QModelIndex ModeloCalendarioEncuesta::IndiceDelDia(int dia) const {
    if (dia < 1 || dia > surveys::kDiasCalendario) {
        return {};
    }
    return index(surveys::FilaDelDia(dia), surveys::ColumnaDelDia(dia));
}

int ModeloCalendarioEncuesta::rowCount(const QModelIndex& padre) const {
    return padre.isValid() ? 0 : surveys::kDiasCalendario / 7;
}

int ModeloCalendarioEncuesta::columnCount(const QModelIndex& padre) const {
    return padre.isValid() ? 0 : 7;
}

QVariant ModeloCalendarioEncuesta::data(const QModelIndex& indice, int rol) const {
    if (!indice.isValid()) {
        return {};
    }
    const surveys::CeldaCalendario& celda = calendario_.Celda(indice.row(), indice.column());
    const int dia = indice.row() * 7 + indice.column() + 1;
    switch (rol) {
        case Qt::DisplayRole:
            return celda.definido() ? QString::number(celda.ingestas) : QString();
        case Qt::ToolTipRole: {
            QString texto = surveys::TituloDiaCalendario(dia);
            if (celda.definido()) {
                QStringList tomas;
                for (int i = 0; i < 7 && i < nombresIngestas_.size(); ++i) {
                    if (celda.tomas[i]) {
                        tomas << nombresIngestas_.at(i);
                    }
                }
                texto += QLatin1Char('\n') + tomas.join(QStringLiteral(", "));
            }
            return texto;
        }
        case Qt::BackgroundRole:
            return FondoDeColumna(indice.column());
        case Qt::TextAlignmentRole:
            return Qt::AlignCenter;
        case kRolDia:
            return dia;
        case kRolTomas: {
            QVariantList tomas;
            for (bool toma : celda.tomas) {
                tomas << (celda.definido() && toma);
            }
            return tomas;
        }
        case kRolLetras:
            return celda.definido() ? surveys::LetrasDeCelda(celda, tipo_) : QStringList();
        case kRolActual:
            return dia == diaActual_;
        default:
            return {};
    }
}

QVariant ModeloCalendarioEncuesta::headerData(int seccion, Qt::Orientation orientacion,
                                              int rol) const {
    if (rol != Qt::DisplayRole) {
        return {};
    }
    if (orientacion == Qt::Horizontal) {
        return core::NombreDelDia(seccion + 1);
    }
    return QStringLiteral("%1ª sem.").arg(seccion + 1);
}

Qt::ItemFlags ModeloCalendarioEncuesta::flags(const QModelIndex& indice) const {
    return indice.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

QColor DelegadoCalendarioEncuesta::ColorIngesta(int codigo, bool viva) {
    static const QColor colores[] = {
        QColor(230, 145, 56),  // Desayuno
        QColor(241, 194, 50),  // Almuerzo
        QColor(204, 65, 37),   // Comida
        QColor(106, 168, 79),  // Merienda
        QColor(61, 133, 198),  // Cena
        QColor(103, 78, 167),  // Resopón
        QColor(166, 77, 121),  // Otro
    };
    const QColor color = colores[qBound(1, codigo, 7) - 1];
    return viva ? color.lighter(115) : color.darker(115);
}

void DelegadoCalendarioEncuesta::paint(QPainter* pintor, const QStyleOptionViewItem& opcion,
                                       const QModelIndex& indice) const {
    const QRect celda = opcion.rect;
    const bool actual = indice.data(ModeloCalendarioEncuesta::kRolActual).toBool();
    const bool activo = opcion.state.testFlag(QStyle::State_Enabled);
    pintor->save();
    pintor->setRenderHint(QPainter::Antialiasing);
    QColor fondo = indice.data(Qt::BackgroundRole).value<QColor>();
    if (!activo) {
        fondo = fondo.darker(104);
    }
    pintor->fillRect(celda, fondo);
    const QRect interior = celda.adjusted(4, 3, -4, -4);

    // El número del día, pequeño, arriba a la izquierda.
    QFont letraDia = opcion.font;
    letraDia.setPointSizeF(letraDia.pointSizeF() * 0.85);
    pintor->setFont(letraDia);
    pintor->setPen(actual ? QColor(200, 0, 0) : QColor(120, 120, 120));
    pintor->drawText(interior, Qt::AlignLeft | Qt::AlignTop,
                     QString::number(indice.data(ModeloCalendarioEncuesta::kRolDia).toInt()));

    // Las letras del día, arriba a la derecha.
    const QStringList letras = indice.data(ModeloCalendarioEncuesta::kRolLetras).toStringList();
    if (!letras.isEmpty()) {
        QFont letraMarca = letraDia;
        letraMarca.setBold(true);
        pintor->setFont(letraMarca);
        pintor->setPen(QColor(20, 80, 160));
        pintor->drawText(interior, Qt::AlignRight | Qt::AlignTop, letras.join(QLatin1Char(' ')));
    }

    // El número de ingestas en el centro; el día elegido en rojo y subrayado.
    const QString ingestas = indice.data(Qt::DisplayRole).toString();
    const int altoBarras = qBound(4, celda.height() / 9, 9);
    const QRect zonaNumero = interior.adjusted(0, 0, 0, -altoBarras - 2);
    if (!ingestas.isEmpty()) {
        QFont grande = opcion.font;
        grande.setPointSizeF(grande.pointSizeF() * 1.6);
        grande.setBold(true);
        pintor->setFont(grande);
        pintor->setPen(actual ? QColor(210, 0, 0) : (activo ? QColor(30, 30, 30) : Qt::gray));
        pintor->drawText(zonaNumero, Qt::AlignCenter, ingestas);
    }
    if (actual) {
        pintor->setPen(QPen(QColor(210, 0, 0), 2));
        const int y = zonaNumero.bottom();
        pintor->drawLine(interior.left() + interior.width() / 4, y,
                         interior.right() - interior.width() / 4, y);
    }

    // Una barrita por ingesta, abajo.
    const QVariantList tomas = indice.data(ModeloCalendarioEncuesta::kRolTomas).toList();
    if (!ingestas.isEmpty() && tomas.size() == 7) {
        const double hueco = 2.0;
        const double ancho = (interior.width() - 6 * hueco) / 7.0;
        for (int i = 0; i < 7; ++i) {
            const QRectF barra(interior.left() + i * (ancho + hueco),
                               interior.bottom() - altoBarras, ancho, altoBarras);
            if (tomas.at(i).toBool()) {
                pintor->fillRect(barra, ColorIngesta(i + 1, actual));
            } else {
                pintor->setPen(QColor(190, 190, 190));
                pintor->setBrush(Qt::NoBrush);
                pintor->drawRect(barra.adjusted(0.5, 0.5, -0.5, -0.5));
            }
        }
    }
    if (opcion.state.testFlag(QStyle::State_HasFocus)) {
        pintor->setPen(QPen(QColor(120, 120, 120), 1, Qt::DotLine));
        pintor->setBrush(Qt::NoBrush);
        pintor->drawRect(celda.adjusted(1, 1, -2, -2));
    }
    pintor->restore();
}

QSize DelegadoCalendarioEncuesta::sizeHint(const QStyleOptionViewItem& opcion,
                                           const QModelIndex&) const {
    const int alto = opcion.fontMetrics.height();
    return {alto * 5, alto * 3 + 6};
}

}  // namespace trofalia::ui
