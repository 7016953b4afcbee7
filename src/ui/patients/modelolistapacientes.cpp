#include "ui/patients/modelolistapacientes.h"

#include "patients/informespacientes.h"
#include "ui/common/mensajes.h"

namespace trofalia::ui {

ModeloListaPacientes::ModeloListaPacientes(QSqlDatabase db, QObject* padre)
    : QAbstractTableModel(padre),
      repositorio_(std::move(db)),
      hombre_(Icono(QStringLiteral("imgIconoHombre"))),
      mujer_(Icono(QStringLiteral("imgIconoMujer"))) {}

int ModeloListaPacientes::AnchoColumnaId(const QWidget* vista) {
    // Las cifras tienen el mismo ancho en casi todas las letras; el margen es
    // el de la celda a cada lado.
    constexpr int kMargen = 16;
    return vista->fontMetrics().horizontalAdvance(QStringLiteral("000000")) + kMargen;
}

void ModeloListaPacientes::Filtra(const QString& filtro) {
    // Se lee antes de tocar el modelo: si la lectura falla, la vista sigue
    // mostrando la lista anterior.
    patients::PaginaPacientes pagina = repositorio_.Pagina(filtro, kTamanoPagina);
    beginResetModel();
    filtro_ = filtro;
    filas_ = std::move(pagina.filas);
    hayMas_ = pagina.hayMas;
    endResetModel();
}

bool ModeloListaPacientes::canFetchMore(const QModelIndex& padre) const {
    return !padre.isValid() && hayMas_;
}

void ModeloListaPacientes::fetchMore(const QModelIndex& padre) {
    if (!canFetchMore(padre)) {
        return;
    }
    patients::PaginaPacientes pagina;
    try {
        pagina = repositorio_.Pagina(filtro_, kTamanoPagina, filas_.constLast());
    } catch (const core::ErrorBaseDeDatos& error) {
        hayMas_ = false;  // la vista no volverá a pedirla en cada desplazamiento
        emit errorDeLectura(error);
        return;
    }
    if (pagina.filas.isEmpty()) {  // las que faltaban se han dado de baja entretanto
        hayMas_ = false;
        return;
    }
    const int primera = static_cast<int>(filas_.size());
    beginInsertRows({}, primera, primera + static_cast<int>(pagina.filas.size()) - 1);
    filas_ += pagina.filas;
    hayMas_ = pagina.hayMas;
    endInsertRows();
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
