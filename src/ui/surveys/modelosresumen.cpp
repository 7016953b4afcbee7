#include "ui/surveys/modelosresumen.h"

#include <QBrush>
#include <QFont>
#include <QPalette>

namespace trofalia::ui {

using surveys::FilaResumen;

QString TextoTablaIngestas(const QString& texto) {
    return texto == QLatin1String("[--]") ? QStringLiteral("[-]") : texto;
}

// ---------------------------------------------------------------------------

ModeloResumenIngestas::ModeloResumenIngestas(const surveys::PresentadorResumenIngestas& presentador,
                                             QObject* padre)
    : QAbstractTableModel(padre), presentador_(presentador) {}

void ModeloResumenIngestas::Refresca() {
    beginResetModel();
    endResetModel();
}

int ModeloResumenIngestas::rowCount(const QModelIndex& padre) const {
    return padre.isValid() ? 0 : surveys::kFilasResumen;
}

int ModeloResumenIngestas::columnCount(const QModelIndex& padre) const {
    return padre.isValid() ? 0 : presentador_.columnas();
}

QVariant ModeloResumenIngestas::data(const QModelIndex& indice, int rol) const {
    if (!indice.isValid()) {
        return {};
    }
    const auto fila = static_cast<FilaResumen>(indice.row());
    // La primera fila y la primera columna hacen de cabeceras.
    const bool cabecera = fila == FilaResumen::Componente || indice.column() == 0;
    switch (rol) {
        case Qt::DisplayRole:
            return TextoTablaIngestas(presentador_.Texto(fila, indice.column()));
        case Qt::TextAlignmentRole:
            return cabecera ? QVariant(Qt::AlignLeft | Qt::AlignVCenter)
                            : QVariant(Qt::AlignRight | Qt::AlignVCenter);
        case Qt::FontRole:
            if (cabecera || fila == FilaResumen::Cobertura) {
                QFont negrita;
                negrita.setBold(true);
                return negrita;
            }
            return {};
        case Qt::BackgroundRole:
            return cabecera ? QVariant(QPalette().brush(QPalette::Button)) : QVariant();
        default:
            return {};
    }
}

// ---------------------------------------------------------------------------

ModeloResumenEncuesta::ModeloResumenEncuesta(const surveys::PresentadorResumenEncuesta& presentador,
                                             QObject* padre)
    : QAbstractTableModel(padre), presentador_(presentador) {}

void ModeloResumenEncuesta::Refresca() {
    beginResetModel();
    endResetModel();
}

int ModeloResumenEncuesta::rowCount(const QModelIndex& padre) const {
    return padre.isValid() ? 0 : presentador_.filas();
}

int ModeloResumenEncuesta::columnCount(const QModelIndex& padre) const {
    return padre.isValid() ? 0 : presentador_.columnas();
}

QVariant ModeloResumenEncuesta::data(const QModelIndex& indice, int rol) const {
    if (!indice.isValid()) {
        return {};
    }
    const int columna = indice.column();
    const bool texto = columna == 0 || columna == columnCount() - 1;
    switch (rol) {
        case Qt::DisplayRole:
            return TextoTablaIngestas(presentador_.Texto(indice.row(), columna));
        case Qt::TextAlignmentRole:
            return texto ? QVariant(Qt::AlignLeft | Qt::AlignVCenter)
                         : QVariant(Qt::AlignRight | Qt::AlignVCenter);
        case Qt::FontRole:
            // La media es lo que se lee primero.
            if (columna == 0 || columna == columnCount() - 3) {
                QFont negrita;
                negrita.setBold(true);
                return negrita;
            }
            return {};
        case Qt::BackgroundRole:
            return columna == 0 ? QVariant(QPalette().brush(QPalette::Button)) : QVariant();
        default:
            return {};
    }
}

QVariant ModeloResumenEncuesta::headerData(int seccion, Qt::Orientation orientacion,
                                           int rol) const {
    if (orientacion != Qt::Horizontal || rol != Qt::DisplayRole) {
        return {};
    }
    return presentador_.Cabeceras().value(seccion);
}

}  // namespace trofalia::ui
