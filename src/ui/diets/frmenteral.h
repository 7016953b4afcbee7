#pragma once
// "Ingreso de Complementos": los complementos que el paciente toma en el día
// que se diseña, cada uno con su cantidad y su toma, y el resumen de lo que
// aportan. La lista es la del diseño (diets::ListaComplementos del
// presentador del asistente), así que se conserva entre una apertura y la
// siguiente. No escribe en la base; al cerrarse, el asistente pasa los
// totales al cálculo de la dieta. Es modal sobre el asistente.

#include <QAbstractTableModel>
#include <QDialog>

#include "diets/disenointercambios.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTableView;

namespace trofalia::ui {

// Las filas de la lista de complementos: Componente, g, Ingesta, Kcal, Hc, P, G.
class ModeloComplementos : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit ModeloComplementos(const diets::ListaComplementos& lista, QObject* padre = nullptr);

    int rowCount(const QModelIndex& padre = {}) const override;
    int columnCount(const QModelIndex& padre = {}) const override;
    QVariant data(const QModelIndex& indice, int rol = Qt::DisplayRole) const override;
    QVariant headerData(int seccion, Qt::Orientation orientacion,
                        int rol = Qt::DisplayRole) const override;
    void Refresca();

private:
    const diets::ListaComplementos& lista_;
};

class frmEnteral : public QDialog {
    Q_OBJECT
public:
    frmEnteral(const QVector<diets::ComplementoCatalogo>& catalogo, diets::ListaComplementos& lista,
               QWidget* padre = nullptr);

private:
    void eligeComplemento(int fila);
    void agregar();
    void eliminar();
    void sumaTotales();

    const QVector<diets::ComplementoCatalogo>& catalogo_;
    diets::ListaComplementos& lista_;
    QListWidget* lstEnterales_;
    QLabel* lblEnteral_;
    QComboBox* cmbFraccionDia_;
    QLineEdit* txtCantidad_;
    QPushButton* btnAgregar_;
    ModeloComplementos* modelo_;
    QTableView* grdEnterales_;
    QPushButton* btnEliminar_;
    QLineEdit* txtKcal_;
    QLineEdit* txtgHc_;
    QLineEdit* txtgP_;
    QLineEdit* txtgG_;
    QPushButton* btnSalir_;
};

}  // namespace trofalia::ui
