#pragma once
// La tabla de la analítica sobre patients::PresentadorAnalitica: una fila por
// parámetro visible con el filtro de grupos (Nº, Parámetro, Valor, Unidad,
// Min, Max, Observación, Tipo). El valor se edita solo en modo edición; lo
// tecleado pasa al presentador, que lo convierte y recalcula la luz.

#include <QAbstractTableModel>
#include <QVector>

#include "patients/analitica.h"

namespace trofalia::ui {

class ModeloAnalitica : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Columna { Grupo, Parametro, Valor, Unidad, Minimo, Maximo, Observacion, Tipo, Columnas };
    // En la columna Observación, la luz (patients::LuzAnalitica como entero).
    static constexpr int kRolLuz = Qt::UserRole;
    // En cualquier columna, el id del parámetro de la fila.
    static constexpr int kRolParametro = Qt::UserRole + 1;

    ModeloAnalitica(patients::PresentadorAnalitica& presentador, QObject* padre = nullptr);

    // Vuelve a leer del presentador las filas visibles y sus datos.
    void Refresca();

    int rowCount(const QModelIndex& padre = {}) const override;
    int columnCount(const QModelIndex& padre = {}) const override;
    QVariant data(const QModelIndex& indice, int rol = Qt::DisplayRole) const override;
    QVariant headerData(int seccion, Qt::Orientation orientacion,
                        int rol = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& indice) const override;
    bool setData(const QModelIndex& indice, const QVariant& valor, int rol = Qt::EditRole) override;

private:
    patients::PresentadorAnalitica& presentador_;
    QVector<int> visibles_;
};

}  // namespace trofalia::ui
