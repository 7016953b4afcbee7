#pragma once
// Las tablas de los dos paneles de resumen, sobre sus presentadores:
//
// - ModeloResumenIngestas: las seis filas del resumen de ingestas (la
//   primera con los títulos de los componentes) por la columna de las
//   cabeceras de fila y una columna por componente.
// - ModeloResumenEncuesta: una fila por componente con cada día, la media,
//   la desviación típica y la unidad.
//
// En estas tablas un valor sin dato se ve «[-]» y uno con trazas «[Tr]».

#include <QAbstractTableModel>

#include "surveys/presentadorresumeningestas.h"

namespace trofalia::ui {

// El texto de una celda de las tablas de ingestas a partir del de una
// rejilla de alimentos.
QString TextoTablaIngestas(const QString& texto);

class ModeloResumenIngestas : public QAbstractTableModel {
    Q_OBJECT
public:
    ModeloResumenIngestas(const surveys::PresentadorResumenIngestas& presentador,
                          QObject* padre = nullptr);

    // Vuelve a leer todo del presentador.
    void Refresca();

    int rowCount(const QModelIndex& padre = {}) const override;
    int columnCount(const QModelIndex& padre = {}) const override;
    QVariant data(const QModelIndex& indice, int rol = Qt::DisplayRole) const override;

private:
    const surveys::PresentadorResumenIngestas& presentador_;
};

class ModeloResumenEncuesta : public QAbstractTableModel {
    Q_OBJECT
public:
    ModeloResumenEncuesta(const surveys::PresentadorResumenEncuesta& presentador,
                          QObject* padre = nullptr);

    void Refresca();

    int rowCount(const QModelIndex& padre = {}) const override;
    int columnCount(const QModelIndex& padre = {}) const override;
    QVariant data(const QModelIndex& indice, int rol = Qt::DisplayRole) const override;
    QVariant headerData(int seccion, Qt::Orientation orientacion,
                        int rol = Qt::DisplayRole) const override;

private:
    const surveys::PresentadorResumenEncuesta& presentador_;
};

}  // namespace trofalia::ui
