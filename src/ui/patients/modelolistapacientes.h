#pragma once
// Modelo de la rejilla de la lista de pacientes: ID, sexo (dibujo), apellidos
// y nombre, fecha de alta, fecha de nacimiento y correo. Solo lectura.
//
// Con decenas de miles de pacientes no se leen todos: Filtra() empieza la
// lista con la primera página y la vista pide las siguientes (canFetchMore /
// fetchMore) según se desplaza. Las filas las da RepositorioPacientes.
// Filtra() lanza core::ErrorBaseDeDatos; un fallo al leer una página pedida
// por la vista se avisa con la señal errorDeLectura y la lista se queda como
// estaba.

#include <QAbstractTableModel>
#include <QIcon>
#include <QSqlDatabase>
#include <QVector>
#include <QWidget>

#include "core/basededatos.h"
#include "patients/repositoriopacientes.h"

namespace trofalia::ui {

class ModeloListaPacientes : public QAbstractTableModel {
    Q_OBJECT
public:
    static constexpr int kTamanoPagina = 200;

    explicit ModeloListaPacientes(QSqlDatabase db, QObject* padre = nullptr);

    // Ancho de la columna ID en `vista`: seis cifras enteras con su margen.
    static int AnchoColumnaId(const QWidget* vista);

    // Vuelve a empezar la lista con este filtro y lee su primera página.
    void Filtra(const QString& filtro);
    const patients::FilaListaPacientes& fila(int fila) const { return filas_.at(fila); }

    int rowCount(const QModelIndex& padre = {}) const override;
    int columnCount(const QModelIndex& padre = {}) const override;
    QVariant data(const QModelIndex& indice, int rol) const override;
    QVariant headerData(int seccion, Qt::Orientation orientacion, int rol) const override;
    bool canFetchMore(const QModelIndex& padre) const override;
    void fetchMore(const QModelIndex& padre) override;

signals:
    void errorDeLectura(const trofalia::core::ErrorBaseDeDatos& error);

private:
    patients::RepositorioPacientes repositorio_;
    QString filtro_;
    QVector<patients::FilaListaPacientes> filas_;
    bool hayMas_ = false;
    QIcon hombre_;
    QIcon mujer_;
};

}  // namespace trofalia::ui
