#pragma once
// La página de la matriz de intercambios del asistente de dietas por
// intercambios: la rejilla de las siete tomas con sus intercambios de
// hidratos, los diez grupos de hidratos, los tres proteicos y el de grasas;
// el deslizador (y el valor tecleado) de la celda elegida, el bloqueo con
// doble clic, las opciones de reparto, el panel del grupo elegido, lo que ya
// aportan hidratos y proteínas y lo que queda por repartir.
//
// Solo enlaza los controles con diets::MatrizIntercambios, que no es suya:
// la recibe en Muestra y la deja vivir a quien la creó. Cada cambio que hace
// el usuario en la matriz se avisa con matrizCambiada. Un valor tecleado
// fuera de su rango se rechaza con un mensaje y no llega a la matriz.

#include <QModelIndex>
#include <QWidget>
#include <optional>

#include "diets/matrizintercambios.h"

class QBarSet;
class QChartView;
class QCheckBox;
class QLabel;
class QLineEdit;
class QSlider;
class QTableView;
class QValueAxis;

namespace trofalia::ui {

class ModeloMatrizIntercambios;
class BarraAporte;

class frmMatrizIntercambios : public QWidget {
    Q_OBJECT
public:
    explicit frmMatrizIntercambios(QWidget* parent = nullptr);

    // Enlaza la matriz (sin adueñarse de ella) y la muestra entera.
    void Muestra(diets::MatrizIntercambios* matriz);
    // Vuelve a leer todo de la matriz: celdas, sumas, aportes y deslizador.
    void Refresca();

signals:
    void matrizCambiada();

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    bool tecleaObjetivo(int toma, const QString& texto);
    void eligeCelda(const QModelIndex& indice);
    void alternaBloqueo(const QModelIndex& indice);
    void ajustaDeslizador();
    void aplicaDeslizador();
    void abreValorTecleado();
    void confirmaValorTecleado();
    void cierraValorTecleado();
    void muestraGrupo(const diets::PosicionCelda& posicion);
    void muestraAportes();

    diets::MatrizIntercambios* matriz_ = nullptr;
    std::optional<diets::PosicionCelda> posicion_;
    int posicionAnterior_ = -1;

    ModeloMatrizIntercambios* modelo_;
    QTableView* grdMatriz_;
    QSlider* sldLimites_;
    QLabel* lblMinimo_;
    QLabel* lblMaximo_;
    QLabel* lblValor_;
    QLineEdit* txtValor_;
    QCheckBox* chkOptimizaReparto_;
    QCheckBox* chkRedondeo_;
    QLineEdit* txtGDLProteinas_;
    QLineEdit* txtGDLGrasas_;
    QLineEdit* txtSumaProteinas_;
    QLineEdit* txtSumaGrasas_;
    BarraAporte* barProteinas_;
    BarraAporte* barGrasas_;
    QLabel* lblNombreGrupo_;
    QLabel* lblPesos_[3];
    QLabel* lblEjemplos_[3];
    QChartView* grfGrupo_;
    QBarSet* barrasGrupo_;
    QValueAxis* ejeGrupo_;
};

}  // namespace trofalia::ui
