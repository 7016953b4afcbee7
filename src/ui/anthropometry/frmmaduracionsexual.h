#pragma once
// La ventana de la maduración sexual: las dos escalas de cinco estadios del
// sexo del paciente (desarrollo genital o mamario y vello púbico), cada una
// con sus fichas de estadio y su deslizador de nueve posiciones, y la edad
// biológica. Pulsar una ficha elige su estadio; pulsar el hueco entre dos
// fichas, la posición intermedia. Solo enlaza sus controles con
// anthropometry::PresentadorMaduracionSexual. Al cerrarse emite `cerrado`
// para que vuelva la ficha del paciente.

#include <QSqlDatabase>
#include <QVector>
#include <QWidget>

#include "anthropometry/presentadormaduracion.h"

class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QSlider;
class QToolButton;

namespace trofalia::ui {

class BarraEdicion;

class frmEstadiosSexuales : public QWidget {
    Q_OBJECT
public:
    explicit frmEstadiosSexuales(QSqlDatabase db, QWidget* padre = nullptr);

    // Abre la valoración `idEvento` del paciente (-1: una nueva) y se
    // muestra. Si no se puede leer avisa y devuelve false.
    bool Abrir(int idPaciente, int idEvento);
    void Cerrar();

signals:
    void cerrado();

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    struct Ficha {
        QFrame* marco = nullptr;
        QLabel* nombre = nullptr;
        QLabel* descripcion = nullptr;
        QLabel* edad = nullptr;
        QComboBox* vistas = nullptr;
        QLabel* imagen = nullptr;
    };
    struct Escala {
        anthropometry::EscalaMaduracion escala;
        QGroupBox* grupo = nullptr;
        QVector<Ficha> fichas;
        QVector<QToolButton*> huecos;
        QSlider* deslizador = nullptr;
        QLabel* edad = nullptr;
    };

    void construyeEscala(Escala& escala, const QString& sufijo);
    void llenaEscala(Escala& escala);
    void muestraVista(const Ficha& ficha);
    void muestra();
    void muestraPosicion(Escala& escala);
    void grabar();
    void cancelar();

    QSqlDatabase db_;
    anthropometry::PresentadorMaduracionSexual presentador_;
    bool mostrando_ = false;
    BarraEdicion* barra_;
    QLabel* lblFecha_;
    QLabel* lblNota_;
    Escala genital_;
    Escala piloso_;
    QLabel* lblMarca_;
    QLabel* lblEdadBiologica_;
};

}  // namespace trofalia::ui
