#pragma once
// El panel del resumen de ingestas que acompaña al árbol del menú: para la
// selección del árbol (el estudio, un día o una toma) la ingesta, lo aportado
// por complementos, el total, la recomendación del paciente y el % cubierto,
// como tabla («Numérica») o como gráfica de barras («Gráfica»), y la elección
// de los componentes que se ven y del origen de las recomendaciones
// («Configurar»). Solo enlaza sus controles con
// surveys::PresentadorResumenIngestas; los vectores de ingesta salen del
// motor de composición, que es del árbol y vive más que el panel. Un fallo de
// la base se avisa con el mensaje común y deja el panel como estaba.

#include <QDate>
#include <QSqlDatabase>
#include <QWidget>
#include <optional>

#include "surveys/presentadorresumeningestas.h"
#include "surveys/recomendaciones.h"

class QAction;
class QChartView;
class QComboBox;
class QListWidget;
class QPushButton;
class QSlider;
class QStackedWidget;
class QTableView;
class QVBoxLayout;
class QToolBar;

namespace trofalia::foods {
class MotorComposicion;
}

namespace trofalia::ui {

class ModeloResumenIngestas;

class frmResumenIngestas : public QWidget {
    Q_OBJECT
public:
    frmResumenIngestas(QSqlDatabase db, const foods::MotorComposicion& motor,
                       QWidget* padre = nullptr);
    // Los modelos leen del presentador, que muere antes que los hijos de la
    // ventana: el modelo se suelta primero.
    ~frmResumenIngestas() override;

    // Muestra la selección (el estudio como media por día definido, un día o
    // una toma) para el paciente en la fecha del evento. Las recomendaciones
    // se leen la primera vez que se abre para ese paciente y se conservan
    // mientras el panel siga abierto para él. Falso si no se pudo leer.
    bool Abrir(int idPaciente, const QDate& fechaEvento, surveys::TipoSeleccion tipo, int id);
    // Un alimento (clase 100) o una receta (200) añadido (cantidad > 0) o
    // quitado (cantidad < 0) de la toma que se muestra.
    void AplicaElemento(int clase, double cantidad, int id);
    // Olvida el paciente y se oculta.
    void Cerrar();

    const surveys::PresentadorResumenIngestas& presentador() const { return presentador_; }

private:
    enum class Vista { Numerica, Grafica, Configurar };

    // Componentes, grupos de nutrientes y orígenes: una vez por panel.
    void cargaCatalogos();
    void muestraSeleccion(surveys::TipoSeleccion tipo, int id);
    void cambiaVista(Vista vista);
    // Al salir de «Configurar» tras tocar la lista.
    void preguntaConfiguracion();
    void filtraColumnas();
    void cambiaOrigen();
    void ponReferenciaDeslizador(int valor);
    void ponReferenciaTexto(const QString& texto);
    // Alinea el recorrido del deslizador con la escala de la gráfica.
    void alineaDeslizador();
    void marcaLista();
    void muestra();
    void dibujaGrafica();
    // El informe gráfico de adecuación de lo que se muestra, modal.
    void abreInformeGrafico();

    QSqlDatabase db_;
    const foods::MotorComposicion& motor_;
    surveys::PresentadorResumenIngestas presentador_{{}};
    surveys::ConfiguracionComponentes configuracion_{{}};
    surveys::LineaReferencia linea_;
    bool cargado_ = false;
    bool mostrando_ = false;
    Vista vista_ = Vista::Numerica;

    QToolBar* tlbPrincipal_;
    QAction* actNumerica_;
    QAction* actGrafica_;
    QAction* actConfigurar_;
    QComboBox* cmbFiltraColumnas_;
    QStackedWidget* paginas_;
    ModeloResumenIngestas* modelo_;
    QTableView* grdResumen_;
    QChartView* grfIngestas_;
    QSlider* sldReferencia_;
    QVBoxLayout* deslizador_;
    QComboBox* cmbPorcentaje_;
    QPushButton* btnInformeGrafico_;
    QListWidget* lstComponentes_;
    QComboBox* cmbOrigenes_;
};

}  // namespace trofalia::ui
