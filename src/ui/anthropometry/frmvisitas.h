#pragma once
// La visita ("-= Visitas =-"): medidas con sus límites de referencia y
// percentiles, indicadores de composición corporal con semáforo, situación
// fisiológica, complexión, grasa por bioimpedancia, pesos de referencia,
// habitual y objetivo, y el panel de gasto energético. Básica o detallada.
// Sin SQL: usa RepositorioVisitas y los cálculos de anthropometry y energy.

#include <QSqlDatabase>
#include <QWidget>

#include "anthropometry/composicioncorporal.h"
#include "anthropometry/repositoriovisitas.h"
#include "energy/gastoenergetico.h"

class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSlider;
class QTableWidget;
class QToolBar;
class QToolButton;
class QGroupBox;

namespace trofalia::ui {

class frmVisitas : public QWidget {
    Q_OBJECT
public:
    explicit frmVisitas(QSqlDatabase db, QWidget* padre = nullptr);

    // idVisita -1: visita nueva del tipo `detallada`.
    void Abrir(int idVisita, int idPaciente, bool detallada);
    void Cerrar();
    void Grabar();
    void ModoEdicion(bool edicion);

    // Lo que hace el usuario al escribir una medida y confirmarla.
    void EscribeMedida(int idMedida, const QString& texto);
    // Escribe y confirma el peso de referencia.
    void EscribePesoReferencia(const QString& texto);
    void UsaPropuesta();
    void CambiaComplexion(int posicion);
    void CambiaGrado(int grado);

    // Lectura del estado mostrado (para las pruebas y el informe).
    QString textoPercentil(int idMedida) const;
    QString textoIndicador(int idIndicador) const;
    int estadoIndicador(int idIndicador) const;
    QString pesoReferencia() const;
    bool pesoFijado() const { return pesoFijado_; }
    int gastoTotal() const { return gasto_; }
    bool tieneMedida(int idMedida) const { return filaDeMedida(idMedida) >= 0; }
    int idVisita() const { return datos_.id; }
    bool enEdicion() const { return edicion_; }
    // Gráfica de crecimiento (pacientes menores de 20 años).
    void MuestraGrafica();

signals:
    void cerrado();

private:
    void construye();
    // Las referencias se piden cada vez: la ventana de inspección puede
    // cambiarlas y volver a leerlas.
    const anthropometry::ReferenciasCrecimiento& referencias() const;
    void llenaMedidas();
    void llenaIndicadores();
    void cargaVisita();
    int filaDeMedida(int idMedida) const;
    void muestraMedida(int fila);
    anthropometry::MedidasVisita medidasActuales() const;
    void calculaIndicadores();
    void calculaPesoReferencia();
    void calculaGasto();
    void muestraGasto();
    void muestraUltimasMedidas();
    void informe();
    void estudio(bool detallado);

    QSqlDatabase db_;
    anthropometry::TablasComposicion tablas_;
    QVector<energy::GradoActividad> grados_;
    anthropometry::PacienteDeVisita paciente_;
    anthropometry::DatosVisita datos_;
    double edadMeses_ = 0;
    int edadAnios_ = 0;
    bool cargando_ = false;
    bool edicion_ = false;
    bool pesoFijado_ = false;
    QString pesoEnVigor_;
    double propuesta_ = 0;
    int gasto_ = 0;

    QToolBar* tlbPrincipal_;
    QTableWidget* grdMedidas_;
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
    QPushButton* btn888_;
    QPushButton* btnPorActividad_;
    QPushButton* btnGrafica_;
    QGroupBox* fraUltimas_;
    QListWidget* lstUltimas_;
    QGroupBox* fraDatos_;
};

}  // namespace trofalia::ui
