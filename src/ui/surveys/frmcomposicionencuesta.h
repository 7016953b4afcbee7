#pragma once
// La ventana de un estudio (recordatorio de 24 horas, dieta por gramaje o por
// intercambios): su nombre y descripción con los modos de edición y consulta,
// el calendario de cinco semanas con el menú emergente de los días (copiar,
// pegar, eliminar), la barra del calendario (ingestas, intercambio,
// confección, copiar y pegar), los apuntes del día elegido y los dos informes.
// Solo enlaza sus controles con surveys::PresentadorEncuesta, que tiene las
// reglas. Los fallos de la base se avisan aquí con el mensaje común.
//
// "Confección" emite `pideConfeccion` y la ventana se oculta: quien la aloja
// abre el árbol de menús. "Salir" (o "Cancelar" un estudio nuevo) emite
// `cerrado` para que vuelva la ficha del paciente. "Intercambio" abre el
// asistente de la dieta por intercambios del día elegido en una ventana
// propia; mientras dura, el estudio se oculta, y vuelve (releído si el
// diseño se terminó) al cerrarse el asistente.

#include <QSqlDatabase>
#include <QVector>
#include <QWidget>
#include <optional>

#include "surveys/presentadorencuesta.h"

class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QTableView;
class QToolBar;

namespace trofalia::ui {

class BarraEdicion;
class frmDietasIntercambios;
class ModeloCalendarioEncuesta;

class frmComposicionEncuesta : public QWidget {
    Q_OBJECT
public:
    frmComposicionEncuesta(QSqlDatabase db, QWidget* padre = nullptr);

    // Abre el estudio del paciente (sin id: uno nuevo, en edición) y se
    // muestra. Si no se puede leer avisa y devuelve false.
    bool Abrir(int idPaciente, std::optional<int> idEncuesta, surveys::TipoEstudio tipo);
    void Cerrar();
    surveys::PresentadorEncuesta& presentador() { return presentador_; }

signals:
    void pideConfeccion(int idEncuesta);
    void cerrado();

private:
    void leyendaIngestas();
    void muestra();
    void muestraDia();
    void recarga();
    void eligeDia(int dia);
    void responde(const surveys::RespuestaBoton& respuesta);
    void grabar();
    void cancelar();
    void ingestas();
    void intercambio();
    void confeccionar();
    void copiar();
    void pegar(bool completo);
    void eliminarDia();
    void grabaApuntes();
    void insertaFechaHora();
    void borraApuntes();
    void informeEncuesta();
    void informeRecetas();

    QSqlDatabase db_;
    surveys::PresentadorEncuesta presentador_;
    bool mostrando_ = false;
    BarraEdicion* barra_;
    QLabel* lblTitulo_;
    QLineEdit* txtNombre_;
    QLineEdit* txtDescripcion_;
    QToolBar* tlbCalendario_;
    QAction* accIngestas_;
    QAction* accIntercambio_;
    QLabel* lblDiaEnCalendario_;
    ModeloCalendarioEncuesta* modelo_;
    QTableView* grdEncuesta_;
    QVector<QLabel*> leyenda_;
    QMenu* mnuEncuestaCopiarPegar_;
    QLineEdit* txtNombreDieta_;
    QPlainTextEdit* txtDescripcionDieta_;
    QToolBar* tlbDescripcionDieta_;
    QPushButton* cmdInformeEncuesta_;
    QPushButton* cmdRecetasEncuesta_;
    frmDietasIntercambios* intercambios_ = nullptr;
};

}  // namespace trofalia::ui
