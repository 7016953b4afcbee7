#pragma once
// La visita ("-= Visitas =-"): medidas con sus límites de referencia y
// percentiles, indicadores de composición corporal con semáforo, situación
// fisiológica, complexión, grasa por bioimpedancia, pesos de referencia,
// habitual y objetivo, y el panel de gasto energético. Básica o detallada.
// Una visita nueva lleva la fecha de hoy y, hasta su primera grabación, se
// puede llevar a un día anterior en el campo de fecha.
// Sin SQL ni reglas: une sus controles a PresentadorVisita, que decide qué se
// carga, qué se calcula, qué se valida y qué se graba. Teclado: Intro en el
// valor de una medida lo confirma y pasa a la medida siguiente; Ctrl+S,
// Escape y Ctrl+P son los de la barra de edición.

#include <QSqlDatabase>
#include <QWidget>
#include <memory>

#include "anthropometry/presentadorvisita.h"
#include "energy/gastoenergetico.h"

class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSlider;
class QTableWidget;
class QToolButton;
class QGroupBox;

namespace trofalia::ui {

class BarraEdicion;
class DelegadoValorMedida;
class EditorFecha;

class frmVisitas : public QWidget {
    Q_OBJECT
public:
    explicit frmVisitas(QSqlDatabase db, QWidget* padre = nullptr);
    ~frmVisitas() override;

    // idVisita -1: visita nueva del tipo `detallada`.
    void Abrir(int idVisita, int idPaciente, bool detallada);
    void Cerrar();

    // Lectura del estado mostrado (para las pruebas).
    QString textoPercentil(int idMedida) const;
    QString textoIndicador(int idIndicador) const;
    int estadoIndicador(int idIndicador) const;
    // El texto que aparece al pasar por encima del semáforo de un indicador
    // (IMC de un niño: percentil, z, categoría y referencia) y del percentil
    // de una medida (su referencia).
    QString detalleIndicador(int idIndicador) const;
    QString fuentePercentil(int idMedida) const;
    QString pesoReferencia() const;
    bool pesoFijado() const;
    int gastoTotal() const;
    bool tieneMedida(int idMedida) const;
    int idVisita() const;
    bool detallada() const;
    bool enEdicion() const { return edicion_; }

signals:
    // El usuario pide el estudio del gasto de la visita ya grabada: el 8+8+8
    // o, con `porActividad`, el detallado por actividades.
    void pideEstudio(int idVisita, bool porActividad);
    void cerrado();

private:
    void construye();
    void conecta();
    void ModoEdicion(bool edicion);
    void Grabar();
    void cancelar();
    void EscribeMedida(int idMedida, const QString& texto);
    void EscribePesoReferencia(const QString& texto);
    void UsaPropuesta();
    void CambiaComplexion(int posicion);
    void CambiaGrado(int grado);
    // Gráfica de crecimiento (pacientes menores de 20 años).
    void MuestraGrafica();
    // Lleva al presentador la fecha del campo si ha cambiado; si no se
    // acepta, avisa y vuelve a mostrar la de la visita. Devuelve si la fecha
    // del campo es la de la visita.
    bool aplicaFecha();
    // Lo que depende de la fecha y de lo abierto: listas, rejillas, pesos,
    // gasto e indicadores.
    void muestraVisita();
    void llenaListas();
    void llenaMedidas();
    void llenaIndicadores();
    void muestraCampos();
    void muestraMedida(int fila);
    void muestraIndicadores();
    void muestraPesoReferencia();
    void muestraComplexion();
    void muestraGasto();
    void muestraUltimasMedidas();
    anthropometry::CamposVisita campos() const;
    void informe();
    void estudio(bool detallado);

    QSqlDatabase db_;
    std::unique_ptr<energy::GastoDeLaVisita> calculoGasto_;
    std::unique_ptr<anthropometry::PresentadorVisita> presentador_;
    bool cargando_ = false;
    bool edicion_ = false;

    BarraEdicion* tlbPrincipal_;
    QTableWidget* grdMedidas_;
    DelegadoValorMedida* delegadoValor_;
    QTableWidget* grdIndicadores_;
    QComboBox* cmbEstado_;
    QComboBox* cmbComplexion_;
    QLabel* lblComplexion_;
    QLabel* imgComplexion_;
    QLineEdit* txtGrasa_;
    QLabel* lblLimitesGrasa_;
    QLineEdit* txtPesoReferencia_;
    QLabel* lblPropuesta_;
    QToolButton* btnPropuesta_;
    QLineEdit* txtPesoHabitual_;
    QLineEdit* txtEdadDeMedida_;
    QLineEdit* txtPesoObjetivo_;
    QDoubleSpinBox* spnMeses_;
    QLineEdit* txtResumen_;
    QSlider* sldActividad_;
    QLabel* lblGrados_[5];
    QLabel* lblDescripcionGrado_;
    QLabel* lblGasto_;
    QLabel* lblOrigen_;
    QLabel* lblGastoSituacion_;
    QPushButton* btnUltimas_;
    QPushButton* btn888_;
    QPushButton* btnPorActividad_;
    QPushButton* btnGrafica_;
    QPushButton* btnCerrarUltimas_;
    QGroupBox* fraUltimas_;
    QListWidget* lstUltimas_;
    QGroupBox* fraDatos_;
    EditorFecha* dtpFecha_;
};

}  // namespace trofalia::ui
