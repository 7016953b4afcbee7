#pragma once
// Ventana principal: el marco que aloja una sola zona de trabajo a la vez.
// Al cerrarla pregunta "¿Está seguro que desea salir?" salvo en un cierre
// controlado (Cerrar(true)), que cierra sin preguntar.

#include <QMainWindow>

class QCheckBox;
class QLabel;

namespace trofalia::ui {

class frmPRINCIPAL : public QMainWindow {
    Q_OBJECT
public:
    explicit frmPRINCIPAL(QWidget* padre = nullptr);

    // Muestra la ventana con su zona de trabajo inicial.
    void Abrir();
    // Cierra el programa; con `controlado` no hace la pregunta de salida.
    void Cerrar(bool controlado);
    // Trae la ventana al frente (cuando se intenta abrir otra copia).
    void TraeAlFrente();
    // La ventana "Acerca de" (no modal).
    void AcercaDe();

protected:
    void closeEvent(QCloseEvent* evento) override;

private:
    QCheckBox* chkCierreControlado_;
    QLabel* lblZonaTrabajo_;
};

}  // namespace trofalia::ui
