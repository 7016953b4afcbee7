#pragma once
// El informe gráfico de adecuación: una barra por componente elegido (hasta
// 17) con la ingesta como % de la recomendación sobre una escala de 0 a
// 125 %, la barra fina de los complementos, la línea de referencia que se
// mueve con el deslizador o se teclea, la rejilla de la tabla recibida y el
// informe en PDF. Solo enlaza sus controles con surveys::PresentadorAdecuacion
// y se abre como ventana modal. Un fallo de la base se avisa con el mensaje
// común.

#include <QDialog>
#include <QSqlDatabase>
#include <QVector>
#include <memory>
#include <optional>

#include "core/informe.h"
#include "surveys/adecuacion.h"

class QAbstractTableModel;
class QChartView;
class QComboBox;
class QGraphicsSimpleTextItem;
class QListWidget;
class QSlider;
class QTableView;
class QToolBar;
class QVBoxLayout;

namespace trofalia::ui {

class frmNewYork : public QDialog {
    Q_OBJECT
public:
    explicit frmNewYork(QSqlDatabase db, QWidget* padre = nullptr);
    ~frmNewYork() override;

    // Carga la tabla (la ventana guarda su copia), la referencia (0 a 125) y
    // el texto de «Relativo a»; `idPaciente` da el nombre del informe (0: sin
    // paciente). Falso si no se pudieron leer los componentes.
    bool Abrir(const surveys::TablaAdecuacion& tabla, int porcentaje, const QString& modo,
               int idPaciente);
    void Cerrar();

    // El informe con la gráfica tal como se ve.
    std::optional<core::ModeloInforme> Informe() const;
    const surveys::PresentadorAdecuacion* presentador() const { return presentador_.get(); }

private:
    void filtraColumnas();
    void marcaComponente(int idComponente, bool marcado);
    void ponReferenciaDeslizador(int valor);
    void ponReferenciaTexto(const QString& texto);
    void alineaDeslizador();
    void muestraColumnas();
    void dibuja();
    void colocaRotulos();

    QSqlDatabase db_;
    int idPaciente_ = 0;
    std::unique_ptr<surveys::PresentadorAdecuacion> presentador_;
    QVector<QGraphicsSimpleTextItem*> rotulos_;
    bool cargando_ = false;

    QToolBar* tlbPrincipal_;
    QComboBox* cmbFiltraColumnas_;
    QComboBox* cmbPorcentaje_;
    QListWidget* lstComponentes_;
    QChartView* grfAdecuacion_;
    QSlider* sldReferencia_;
    QVBoxLayout* deslizador_;
    QAbstractTableModel* modelo_;
    QTableView* grdAdecuacion_;
};

}  // namespace trofalia::ui
