#pragma once
// La ventana de la historia clínica del paciente: el árbol del catálogo
// (clases y subclases, en negrita las que tienen contenido), el texto y los
// hallazgos de la subclase elegida y el resumen. Solo enlaza sus controles con
// patients::PresentadorHistoria, que guarda lo escrito y lo graba. Al cerrarse
// emite `cerrado` para que vuelva la ficha del paciente.

#include <QSqlDatabase>
#include <QWidget>

#include "patients/historiaclinica.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QStandardItemModel;
class QTableView;
class QTreeWidget;
class QTreeWidgetItem;

namespace trofalia::ui {

class BarraEdicion;

class frmHistoria : public QWidget {
    Q_OBJECT
public:
    frmHistoria(QSqlDatabase db, QWidget* padre = nullptr);

    // Abre la historia `idHistoria` del paciente (0: una nueva) y se muestra.
    // Si no se puede leer avisa y devuelve false.
    bool Abrir(int idPaciente, int idHistoria);
    void Cerrar();

signals:
    void cerrado();

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void llenaArbol();
    void muestraModo();
    void muestraSubclase();
    void marcaNegrita(int idSubclase);
    void cambiaMarca(int fila);
    void grabar();
    void cancelar();

    QSqlDatabase db_;
    patients::PresentadorHistoria presentador_;
    int idPaciente_ = 0;
    int idSubclase_ = 0;  // la subclase que se ve; 0 con una clase elegida
    bool mostrando_ = false;
    BarraEdicion* barra_;
    QTreeWidget* arbol_;
    QLabel* lblTitulo_;
    QPlainTextEdit* txtDescripcion_;
    QStandardItemModel* hallazgos_;
    QTableView* grdPatologias_;
    QLineEdit* txtResumen_;
};

}  // namespace trofalia::ui
