#pragma once
// El panel «Selección de Alimentos»: buscar un alimento (todos, por grupo, por
// grupo de intercambio o por marca, y por nombre mientras se teclea), decir
// cuánto se tomó (gramos, raciones, medidas caseras o intercambios) y
// agregarlo a la toma que se compone. Lo muestra el árbol del menú en su
// sitio; entre usos se oculta, no se destruye.
//
// Solo enlaza sus controles con foods::SeleccionAlimento, que tiene las
// reglas y los textos. El catálogo es de quien crea el panel y debe vivir más
// que él. Un fallo de la base al leer las medidas o los más utilizados se
// muestra con el mensaje común y deja el panel como estaba.

#include <QSqlDatabase>
#include <QWidget>

#include "foods/seleccionalimentos.h"

class QAction;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListView;
class QPushButton;
class QTabBar;
class QToolBar;

namespace trofalia::ui {

class ModeloListaAlimentos;

class frmSeleccionAlimento : public QWidget {
    Q_OBJECT
public:
    // La declaración (gramos comestibles o brutos) parte de
    // core::UsarPorcionComestible(); cambiarla aquí la guarda para la sesión.
    frmSeleccionAlimento(QSqlDatabase db, const foods::CatalogoAlimentos& catalogo,
                         QWidget* padre = nullptr);

    // La ingesta (código) de la toma que se compone; muestra el panel.
    void Abrir(int codigoIngesta);
    foods::SeleccionAlimento& seleccion() { return seleccion_; }

signals:
    void agrega(const trofalia::foods::AlimentoElegido& alimento);
    // «Encuesta» o «Salir»: el árbol pregunta si se graba la toma.
    void cerrar();
    // «Recetas»: el árbol muestra la selección de recetas en este sitio.
    void pideRecetas();

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void construyeBarra();
    void construyeListas();
    void construyeCantidades();
    void ordenDeTabulacion();

    void cambiaForma(int pestana);
    void cambiaGrupo(QComboBox* combo);
    void busca(const QString& texto);
    void eligeAlimento(std::optional<int> idAlimento);
    void aceptaCasilla(foods::Casilla casilla);
    void cambiaDeclaracion(bool comestible);
    void agregaAlimento();

    // Vuelve a pintar desde la selección: la lista, el alimento marcado y las
    // casillas de cantidad.
    void muestraLista();
    void muestraAlimento();
    void muestraCantidades();
    void sincronizaDeclaracion();
    QComboBox* comboDeLaForma() const;
    QLineEdit* casilla(foods::Casilla casilla) const;

    foods::SeleccionAlimento seleccion_;
    ModeloListaAlimentos* modelo_;
    bool mostrando_ = false;

    QToolBar* tlbPrincipal_;
    QAction* alimentos_;
    QTabBar* tbsComponentes_;
    QComboBox* cmbGrupos_;
    QComboBox* cmbGrupos2_;
    QComboBox* cmbGrupos3_;
    QLabel* lblGrupo_;
    QLineEdit* txtBuscar_;
    QListView* lstAlimentos_;
    QComboBox* cmbAlimentos_;

    QGroupBox* fraCantidad_;
    QLineEdit* txtIngesta_;
    QCheckBox* chkPorcionComestible_;
    QLineEdit* txtRacionTipo_;
    QLabel* lblRacionTipo_;
    QLabel* lblRacionTipoAfectada_;
    QWidget* fraRacionComestible_;
    QLineEdit* txtMedidas_;
    QComboBox* cmbMedidas_;
    QLabel* lblGramosDeMedida_;
    QLineEdit* txtHc_;
    QLineEdit* txtP_;
    QLineEdit* txtG_;
    QLabel* lblPorcionComestible_;
    QPushButton* btnEnviar_;
};

}  // namespace trofalia::ui
