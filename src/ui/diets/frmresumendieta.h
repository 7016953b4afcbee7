#pragma once
// El resumen de un día de dieta que el árbol del menú muestra al elegir un
// día: la energía, los gramos y el % de hidratos, proteínas, grasas y alcohol
// frente al perfil sugerido, el perfil de grasas, dos gráficas y el informe
// del día. Solo enlaza sus controles con diets::ResumenDieta; el vector del
// día sale del motor de composición, que es del árbol y vive más que el
// panel. Un fallo de la base se avisa con el mensaje común.

#include <QSqlDatabase>
#include <QWidget>
#include <optional>

#include "core/informe.h"
#include "diets/resumendieta.h"

class QChartView;
class QGridLayout;
class QLabel;
class QPushButton;
class QRadioButton;

namespace trofalia::foods {
class MotorComposicion;
}
namespace trofalia::surveys {
class PresentadorResumenIngestas;
}

namespace trofalia::ui {

class frmResumenDieta : public QWidget {
    Q_OBJECT
public:
    frmResumenDieta(QSqlDatabase db, const foods::MotorComposicion& motor,
                    QWidget* padre = nullptr);

    // `resumen`: el resumen de ingestas del mismo día en el árbol (sus
    // títulos, totales y recomendaciones van al informe); vive más que el
    // panel abierto. Falso si el día no se pudo leer.
    bool Abrir(int idDieta, const surveys::PresentadorResumenIngestas& resumen);
    void Cerrar();

    // El informe del día, con las gráficas tal como se ven.
    std::optional<core::ModeloInforme> Informe() const;

private:
    void muestra();
    void dibujaGraficas();
    void muestraPorcentajes();

    QSqlDatabase db_;
    const foods::MotorComposicion& motor_;
    const surveys::PresentadorResumenIngestas* resumenIngestas_ = nullptr;
    std::optional<diets::DatosDia> dia_;
    diets::ResumenDieta resumen_{{}};

    QLabel* lblTitulo_;
    QLabel* lblEnergia_;
    QLabel* lblNota_;
    QRadioButton* optPorcentaje_;
    QRadioButton* optGramos_;
    QPushButton* btnInforme_;
    QGridLayout* perfil_;
    QChartView* grfPerfilCalorico_;
    QChartView* grfPerfilLipidico_;
};

}  // namespace trofalia::ui
