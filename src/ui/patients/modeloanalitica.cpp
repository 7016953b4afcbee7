#include "ui/patients/modeloanalitica.h"

#include "core/numeros.h"
#include "ui/common/semaforo.h"

namespace trofalia::ui {

namespace {

QString cifra(const std::optional<double>& valor) {
    return valor ? core::NumeroATexto(*valor) : QString();
}

}  // namespace

ModeloAnalitica::ModeloAnalitica(patients::PresentadorAnalitica& presentador, QObject* padre)
    : QAbstractTableModel(padre), presentador_(presentador) {}

void ModeloAnalitica::Refresca() {
    beginResetModel();
    visibles_ = presentador_.filasVisibles();
    endResetModel();
}

int ModeloAnalitica::rowCount(const QModelIndex& padre) const {
    return padre.isValid() ? 0 : static_cast<int>(visibles_.size());
}

int ModeloAnalitica::columnCount(const QModelIndex& padre) const {
    return padre.isValid() ? 0 : Columnas;
}

QVariant ModeloAnalitica::data(const QModelIndex& indice, int rol) const {
    if (!indice.isValid() || indice.row() >= visibles_.size()) {
        return {};
    }
    const patients::FilaAnalitica& fila = presentador_.filas().at(visibles_.at(indice.row()));
    if (rol == kRolParametro) {
        return fila.idParametro;
    }
    const auto& intervalo = fila.intervalo;
    if (rol == Qt::DisplayRole || rol == Qt::EditRole) {
        switch (indice.column()) {
            case Grupo:
                return static_cast<int>(fila.grupo);
            case Parametro:
                return fila.nombre;
            case Valor:
                return cifra(fila.valor);
            case Unidad:
                return intervalo ? intervalo->unidades : QStringLiteral("-");
            case Minimo:
                return intervalo ? cifra(intervalo->minimo) : QStringLiteral("-");
            case Maximo:
                return intervalo ? cifra(intervalo->maximo) : QStringLiteral("-");
            case Observacion:
                return fila.observacion();
            case Tipo:
                return fila.idParametro;
            default:
                return {};
        }
    }
    if (indice.column() == Observacion) {
        const patients::LuzAnalitica luz = fila.luz();
        if (rol == kRolLuz) {
            return static_cast<int>(luz);
        }
        if (rol == Qt::DecorationRole && luz != patients::LuzAnalitica::Ninguna) {
            return IconoSemaforo(luz == patients::LuzAnalitica::Roja ? Luz::Roja : Luz::Verde);
        }
        if (rol == Qt::ToolTipRole && luz != patients::LuzAnalitica::Ninguna) {
            return luz == patients::LuzAnalitica::Roja ? QStringLiteral("Fuera del intervalo")
                                                       : QStringLiteral("Dentro del intervalo");
        }
    }
    if (rol == Qt::TextAlignmentRole && indice.column() >= Valor && indice.column() <= Maximo &&
        indice.column() != Unidad) {
        return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
    }
    return {};
}

QVariant ModeloAnalitica::headerData(int seccion, Qt::Orientation orientacion, int rol) const {
    if (orientacion != Qt::Horizontal || rol != Qt::DisplayRole) {
        return QAbstractTableModel::headerData(seccion, orientacion, rol);
    }
    static const QStringList titulos = {QStringLiteral("Nº"),          QStringLiteral("Parámetro"),
                                        QStringLiteral("Valor"),       QStringLiteral("Unidad"),
                                        QStringLiteral("Min"),         QStringLiteral("Max"),
                                        QStringLiteral("Observación"), QStringLiteral("Tipo")};
    return titulos.value(seccion);
}

Qt::ItemFlags ModeloAnalitica::flags(const QModelIndex& indice) const {
    Qt::ItemFlags banderas = QAbstractTableModel::flags(indice);
    if (indice.column() == Valor && presentador_.editando()) {
        banderas |= Qt::ItemIsEditable;
    }
    return banderas;
}

bool ModeloAnalitica::setData(const QModelIndex& indice, const QVariant& valor, int rol) {
    if (rol != Qt::EditRole || indice.column() != Valor || !presentador_.editando() ||
        indice.row() >= visibles_.size()) {
        return false;
    }
    const int idParametro = presentador_.filas().at(visibles_.at(indice.row())).idParametro;
    presentador_.FijaValor(idParametro, valor.toString());
    emit dataChanged(index(indice.row(), 0), index(indice.row(), Columnas - 1));
    return true;
}

}  // namespace trofalia::ui
