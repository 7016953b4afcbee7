#pragma once
// La ventana de la edad ósea: el resumen con los veinte elementos (su nombre y
// su estadio, en amarillo los que ya lo tienen) y las edades RUS, carpo y
// TW20; la vista de un elemento para elegir su estadio de la A a la I con la
// descripción y las puntuaciones de la tabla importada; y, al lado, la
// radiografía del estudio con su zoom. Solo enlaza sus controles con
// anthropometry::PresentadorEdadOsea; la radiografía se guarda como JPEG en
// RutaRadiografiaEstudioOseo. Al cerrarse emite `cerrado` para que vuelva la
// ficha del paciente.

#include <QPixmap>
#include <QPoint>
#include <QSqlDatabase>
#include <QVector>
#include <QWidget>

#include "anthropometry/presentadoredadosea.h"

class QAction;
class QButtonGroup;
class QLabel;
class QScrollArea;
class QSlider;
class QStackedWidget;
class QToolBar;
class QToolButton;

namespace trofalia::ui {

class BarraEdicion;

class frmModuloOseo : public QWidget {
    Q_OBJECT
public:
    explicit frmModuloOseo(QSqlDatabase db, QWidget* padre = nullptr);

    // Abre el estudio `idEvento` del paciente (-1: uno nuevo) y se muestra.
    // Si no se puede leer avisa y devuelve false.
    bool Abrir(int idPaciente, int idEvento);
    void Cerrar();

    // Importa la tabla de puntuaciones del fichero CSV `ruta` (lo que hace la
    // acción tras elegir el fichero). Avisa del resultado.
    void ImportaTabla(const QString& ruta);
    // Guarda la imagen `ruta` como radiografía del estudio (lo que hace
    // «Radiog.» tras elegir el fichero y confirmar). El estudio debe estar
    // grabado. Devuelve false y avisa si no se pudo.
    bool EstableceRadiografia(const QString& ruta);

signals:
    void cerrado();

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    void resizeEvent(QResizeEvent* evento) override;

private:
    void construyeResumen(QWidget* pagina);
    void construyeVistaEstadio(QWidget* pagina);
    void construyeRadiografia(QWidget* panel);
    void muestra();
    void muestraElementos();
    void muestraEdades();
    void muestraEstadioEnVista();
    void muestraRadiografia();
    void ajustaZoom();
    void definir();
    void aceptar();
    void volver();
    void radiografia();
    void importar();
    void grabar();
    void cancelar();

    QSqlDatabase db_;
    anthropometry::PresentadorEdadOsea presentador_;
    bool enVistaEstadio_ = false;
    int estadioEnVista_ = 0;
    BarraEdicion* barra_;
    QToolBar* tlbOseo_;
    QAction* definir_;
    QAction* aceptar_;
    QAction* volver_;
    QAction* radiog_;
    QAction* importar_;
    QLabel* lblFecha_;
    QLabel* lblNota_;
    QStackedWidget* paginas_;
    QWidget* resumen_;
    QWidget* vistaEstadio_;
    QButtonGroup* grupoElementos_;
    QVector<QToolButton*> elementos_;
    QLabel* lblEdadRUS_;
    QLabel* lblEdadCARP_;
    QLabel* lblEdadTW20_;
    QLabel* lblElemento_;
    QButtonGroup* grupoEstadios_;
    QVector<QToolButton*> estadios_;
    QSlider* sldEstadio_;
    QLabel* lblDescripcion_;
    QLabel* lblPuntuaciones_;
    QToolButton* btnSinEstadio_;
    QLabel* lblDibujoElemento_;
    QWidget* vistasEstadio_;  // las tres vistas del estadio, si la instalación las trae
    QVector<QLabel*> lblVistas_;
    QScrollArea* marcoRadiografia_;
    QLabel* imgRadiografia_;
    QSlider* sldZoom_;
    QPixmap radiografia_;
    QPoint arrastre_;
};

}  // namespace trofalia::ui
