#pragma once
// La ventana del estudio detallado de una visita. Solo enlaza sus controles
// con energy::PresentadorActividadFisica, que tiene la lista, las cifras y la
// grabación. Al cerrarse emite `cerrada` con la visita, para que quien la
// abrió vuelva a mostrarla.

#include <QSqlDatabase>
#include <QWidget>

#include "energy/presentadoractividadfisica.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTableView;

namespace trofalia::ui {

class BarraEdicion;
class ModeloActividadesEstudio;

class frmActividadFisica : public QWidget {
    Q_OBJECT
public:
    frmActividadFisica(QSqlDatabase db, QWidget* padre = nullptr);

    // Abre el estudio de la visita; false si la visita no existe. Sin peso o
    // talla avisa y se queda abierta.
    bool Abrir(int idVisita);

signals:
    void cerrada(int idVisita);

protected:
    void closeEvent(QCloseEvent* evento) override;
    void changeEvent(QEvent* evento) override;

private:
    void muestra();
    void muestraCifras();
    // El texto del porcentaje aceptado de una caja que se confirma con Intro.
    QString aceptado(const QLineEdit* caja) const;
    // Aplica lo escrito en la caja; false si no se acepta (ya avisado).
    bool aplica(QLineEdit* caja);
    void agregar();
    void borrar();
    void grabar();
    void cancelar();

    energy::PresentadorActividadFisica presentador_;
    int idVisita_ = 0;
    BarraEdicion* barra_;
    QComboBox* cboActividad_;
    QLabel* lblActividad_;
    QLineEdit* txtHoras_;
    QPushButton* btnAgregar_;
    QPushButton* btnBorrar_;
    QTableView* tabla_;
    ModeloActividadesEstudio* modelo_;
    QLineEdit* txtProteinas_;
    QLineEdit* txtGrasas_;
    QLineEdit* txtHidratos_;
    QLabel* lblTotal_;
    QCheckBox* chkDetalle_;
    QLabel* lblDetalle_;
    QProgressBar* barSueno_;
    QProgressBar* barActividad_;
};

}  // namespace trofalia::ui
