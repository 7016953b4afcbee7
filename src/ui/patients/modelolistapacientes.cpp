#include "ui/patients/modelolistapacientes.h"

#include "patients/informespacientes.h"
#include "ui/common/mensajes.h"

namespace trofalia::ui {

ModeloListaPacientes::ModeloListaPacientes(QObject* padre)
    : QAbstractTableModel(padre),
      hombre_(Icono(QStringLiteral("imgIconoHombre"))),
      mujer_(Icono(QStringLiteral("imgIconoMujer"))) {}

void ModeloListaPacientes::setFilas(QVector<patients::FilaListaPacientes> filas) {
    beginResetModel();
    filas_ = std::move(filas);
    endResetModel();
}

int ModeloListaPacientes::rowCount(const QModelIndex& padre) const {
    return padre.isValid() ? 0 : static_cast<int>(filas_.size());
}

int ModeloListaPacientes::columnCount(const QModelIndex& padre) const {
    return padre.isValid() ? 0 : 6;
}

QVariant ModeloListaPacientes::data(const QModelIndex& indice, int rol) const {
    if (!indice.isValid()) {
        return {};
    }
    const patients::FilaListaPacientes& f = filas_.at(indice.row());
    if (rol == Qt::DisplayRole) {
        switch (indice.column()) {
            case 0:
                return f.id;
            case 2:
                return f.nombreCompleto;
            case 3:
                return patients::FechaCorta(f.fechaAlta);
            case 4:
                return patients::FechaCorta(f.fechaNacimiento);
            case 5:
                return f.email;
            default:
                return {};
        }
    }
    if (rol == Qt::DecorationRole && indice.column() == 1) {
        if (f.sexo == QLatin1String("F")) {
            return mujer_;
        }
        if (f.sexo == QLatin1String("M")) {
            return hombre_;
        }
    }
    if (rol == Qt::ToolTipRole && indice.column() == 1) {
        return f.sexo == QLatin1String("F") ? QStringLiteral("Mujer") : QStringLiteral("Varón");
    }
    return {};
}

QVariant ModeloListaPacientes::headerData(int seccion, Qt::Orientation orientacion, int rol) const {
    if (orientacion != Qt::Horizontal || rol != Qt::DisplayRole) {
        return {};
    }
    static const QStringList titulos = {QStringLiteral("ID"),
                                        QString(),
                                        QStringLiteral("Apellidos, Nombre"),
                                        QStringLiteral("F. Alta"),
                                        QStringLiteral("F. Nacimiento"),
                                        QStringLiteral("Email")};
    return titulos.value(seccion);
}

}  // namespace trofalia::ui
