#pragma once
// La ventana de una analítica del paciente: la tabla de los parámetros de su
// edad y sexo con valor, unidad, intervalo y luz, los filtros por grupo, el
// laboratorio de referencia y el breve resumen. Solo enlaza sus controles con
// patients::PresentadorAnalitica. Al cerrarse emite `cerrado` para que vuelva
// la ficha del paciente.

#include <QSqlDatabase>
#include <QWidget>

#include "patients/analitica.h"

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QTableView;
class QToolBar;

namespace trofalia::ui {

class BarraEdicion;
class ModeloAnalitica;

class frmAnalisis : public QWidget {
    Q_OBJECT
public:
    frmAnalisis(QSqlDatabase db, QWidget* padre = nullptr);

    // Abre la analítica `idAnalisis` del paciente (-1: una nueva) y se
    // muestra. Si no se puede leer avisa y devuelve false.
    bool Abrir(int idPaciente, int idAnalisis);
    void Cerrar();

signals:
    void cerrado();

private:
    void muestra();
    void aplicaFiltro();
    void aceptaCeldaAbierta();
    void grabar();
    void cancelar();

    QSqlDatabase db_;
    patients::PresentadorAnalitica presentador_;
    bool mostrando_ = false;
    BarraEdicion* barra_;
    QToolBar* tlbFiltro_;
    QVector<QAction*> filtros_;
    QComboBox* cmbLaboratorios_;
    QLabel* lblFecha_;
    ModeloAnalitica* modelo_;
    QTableView* grdAnalisis_;
    QLineEdit* txtResumen_;
    QLabel* lblNota_;
};

}  // namespace trofalia::ui
