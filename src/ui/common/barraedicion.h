#pragma once
// La barra de edición de las ventanas de paciente y de evento: Editar,
// Grabar, Cancelar, Informe, un separador y Salir, con sus iconos, sus atajos
// (Ctrl+S graba, Escape cancela, Ctrl+P pide el informe) y la habilitación de
// cada modo. Al ver: Editar, Informe (si hay algo guardado) y Salir. Al
// editar: Grabar y Cancelar. La ventana conecta las señales; la barra no sabe
// nada de lo que se graba.

#include <QToolBar>

class QAction;

namespace trofalia::ui {

class BarraEdicion : public QToolBar {
    Q_OBJECT
public:
    explicit BarraEdicion(QWidget* padre);

    // `conInforme`: si hay algo guardado de lo que hacer el informe.
    void ModoEdicion(bool edicion, bool conInforme);

    QAction* editar() const { return editar_; }
    QAction* grabar() const { return grabar_; }
    QAction* cancelar() const { return cancelar_; }
    QAction* informe() const { return informe_; }
    QAction* salir() const { return salir_; }

signals:
    void editarPulsado();
    void grabarPulsado();
    void cancelarPulsado();
    void informePulsado();
    void salirPulsado();

private:
    QAction* editar_;
    QAction* grabar_;
    QAction* cancelar_;
    QAction* informe_;
    QAction* salir_;
};

}  // namespace trofalia::ui
