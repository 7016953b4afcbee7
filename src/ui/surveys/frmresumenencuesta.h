#pragma once
// El panel «Resumen de la Encuesta» que acompaña al árbol del menú: cada
// componente de cada día del estudio (sin complementos), en el orden del
// árbol y con el nombre del día como título, la media entre los días, la
// desviación típica entre días («DE», desde dos días) y la unidad. Solo
// enlaza la tabla con surveys::PresentadorResumenEncuesta; las ingestas de
// los días salen del motor de composición, que es del árbol. Un fallo de la
// base se avisa con el mensaje común.

#include <QSqlDatabase>
#include <QWidget>

#include "surveys/presentadorresumeningestas.h"

class QTableView;

namespace trofalia::foods {
class MotorComposicion;
}

namespace trofalia::ui {

class ModeloResumenEncuesta;

class frmResumenEncuesta : public QWidget {
    Q_OBJECT
public:
    frmResumenEncuesta(QSqlDatabase db, const foods::MotorComposicion& motor,
                       QWidget* padre = nullptr);
    // Los modelos leen del presentador, que muere antes que los hijos de la
    // ventana: el modelo se suelta primero.
    ~frmResumenEncuesta() override;

    // Calcula la tabla del estudio; nada para un id <= 0. No cambia si el
    // panel se ve: eso lo decide el árbol según el nodo elegido. Falso si no
    // se pudo leer.
    bool Abrir(int idEncuesta);

    // Mientras se compone una toma: la ingesta del día `idDieta` con la toma
    // tal como está, sin grabar. Un día que no está en la tabla no cambia nada.
    void CambiaDia(int idDieta, const foods::VectorNutrientes& ingesta);

    const surveys::PresentadorResumenEncuesta& presentador() const { return presentador_; }

private:
    void muestra();

    QSqlDatabase db_;
    const foods::MotorComposicion& motor_;
    surveys::PresentadorResumenEncuesta presentador_{{}};
    bool cargado_ = false;
    // Los días de la tabla, en su orden, y el id de cada uno.
    QVector<surveys::DiaResumen> dias_;
    QVector<int> idsDia_;
    ModeloResumenEncuesta* modelo_;
    QTableView* grdResumen_;
};

}  // namespace trofalia::ui
