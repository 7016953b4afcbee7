#pragma once
// La ventana del estudio 8+8+8 de una visita. Solo enlaza sus controles con
// energy::PresentadorGasto888, que tiene las reglas, las cifras y la
// grabación. Al cerrarse emite `cerrada` con la visita, para que quien la
// abrió vuelva a mostrarla.

#include <QSqlDatabase>
#include <QWidget>

#include "energy/presentadorgasto888.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QSlider;

namespace trofalia::ui {

class BarraEdicion;

class frmGastoEnergetico : public QWidget {
    Q_OBJECT
public:
    frmGastoEnergetico(QSqlDatabase db, QWidget* padre = nullptr);

    // Abre el estudio de la visita. Sin peso o talla avisa y devuelve false
    // (la ventana no se muestra).
    bool Abrir(int idVisita);

signals:
    void cerrada(int idVisita);

protected:
    void closeEvent(QCloseEvent* evento) override;
    void changeEvent(QEvent* evento) override;

private:
    void muestra();
    void muestraCifras();
    // El texto del valor aceptado de una caja que se confirma con Intro.
    QString aceptado(const QLineEdit* caja) const;
    // Aplica lo escrito en la caja; false si no se acepta (ya avisado).
    bool aplica(QLineEdit* caja);
    void grabar();
    void cancelar();

    QSqlDatabase db_;
    energy::PresentadorGasto888 presentador_;
    int idVisita_ = 0;
    bool mostrando_ = false;
    BarraEdicion* barra_;
    QComboBox* cboTrabajo_;
    QComboBox* cboOcio_;
    QLabel* lblTrabajo_;
    QLabel* lblOcio_;
    QSlider* sldSueno_;
    QSlider* sldOcio_;
    QLabel* lblSueno_;
    QLabel* lblTiempoLibre_;
    QLabel* lblHoras_;
    QLineEdit* txtDeporte_;
    QLineEdit* txtProteinas_;
    QLineEdit* txtGrasas_;
    QLineEdit* txtHidratos_;
    QLabel* lblBasal_;
    QLabel* lblActividad_;
    QLabel* lblEfecto_;
    QLabel* lblTotal_;
};

}  // namespace trofalia::ui
