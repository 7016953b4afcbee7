#pragma once
// Modelo de la rejilla de la lista de pacientes: ID, sexo (dibujo), apellidos
// y nombre, fecha de alta, fecha de nacimiento y correo. Solo lectura.

#include <QAbstractTableModel>
#include <QIcon>
#include <QVector>

#include "patients/repositoriopacientes.h"

namespace trofalia::ui {

class ModeloListaPacientes : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit ModeloListaPacientes(QObject* padre = nullptr);

    void setFilas(QVector<patients::FilaListaPacientes> filas);
    const patients::FilaListaPacientes& fila(int fila) const { return filas_.at(fila); }

    int rowCount(const QModelIndex& padre = {}) const override;
    int columnCount(const QModelIndex& padre = {}) const override;
    QVariant data(const QModelIndex& indice, int rol) const override;
    QVariant headerData(int seccion, Qt::Orientation orientacion, int rol) const override;

private:
    QVector<patients::FilaListaPacientes> filas_;
    QIcon hombre_;
    QIcon mujer_;
};

}  // namespace trofalia::ui
