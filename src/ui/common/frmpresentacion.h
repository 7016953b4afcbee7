#pragma once
// Ventana de presentación: versión, barra de progreso del arranque (un paso
// cada 25 ms hasta 100) y los paneles "Créditos" y "Entidades Colaboradoras".
// Aceptar se habilita cuando la barra se llena.

#include <QDialog>
#include <chrono>

class QFrame;
class QLabel;
class QProgressBar;
class QPushButton;
class QTimer;

namespace trofalia::ui {

class frmPresentacion : public QDialog {
    Q_OBJECT
public:
    explicit frmPresentacion(QWidget* padre = nullptr);

    // "Versión 1." + mayor + "." + menor + ".r" + revisión + " "
    static QString TextoVersion(int mayor, int menor, int revision);
    // Créditos: licencia, fuentes de los datos de referencia con su cita e
    // iconos.
    static QString TextoCreditos();

    // Arranca la barra de progreso (al arrancar el programa): un paso de 1 a
    // 100 cada `paso`. Las pruebas la llenan sin esperar con un paso de 0.
    void IniciaProgreso(std::chrono::milliseconds paso = std::chrono::milliseconds(25));
    // Para la ventana abierta desde "Acerca de...": sin espera.
    void HabilitaAceptar();

private:
    void avanza();
    void muestraPanel(QFrame* panel);

    QLabel* lblVersion_;
    QProgressBar* prbBarra_;
    QTimer* Timer1_;
    QPushButton* btnAceptar_;
    QFrame* fraCreditos_;
    QFrame* fraEntidades_;
};

}  // namespace trofalia::ui
