#pragma once
// El panel «Lista de Recetas»: buscar una receta (por grupo y por nombre),
// decir cuántos gramos de ella se toman, ver sus ingredientes para esa
// cantidad y agregarla a la toma que se compone, entera («Agrega») o
// alimento por alimento («Agrega alimentos»); también renombrar y eliminar
// recetas. Lo muestra el árbol del menú en el sitio de la selección de
// alimentos; entre usos se oculta, no se destruye.
//
// Solo enlaza sus controles con diets::PresentadorSeleccionReceta, que tiene
// las reglas y los textos. El motor es de quien crea el panel y debe vivir
// más que él. Un fallo de la base se muestra con el mensaje común y deja el
// panel como estaba.

#include <QSqlDatabase>
#include <QWidget>

#include "diets/presentadorcomposicion.h"
#include "diets/presentadorreceta.h"

class QAction;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListView;
class QListWidget;
class QPushButton;
class QStandardItemModel;
class QToolBar;

namespace trofalia::foods {
class MotorComposicion;
}

namespace trofalia::ui {

class frmSeleccionReceta : public QWidget {
    Q_OBJECT
public:
    frmSeleccionReceta(QSqlDatabase db, const foods::MotorComposicion& motor,
                       QWidget* padre = nullptr);

    // Vuelve a leer las listas para la ingesta (código) de la toma que se
    // compone y muestra el panel.
    void Abrir(int codigoIngesta);
    const diets::PresentadorSeleccionReceta& seleccion() const { return seleccion_; }
    // Las recetas de la toma que se compone (ver
    // diets::PresentadorSeleccionReceta::PonRecetasDeLaToma).
    void PonRecetasDeLaToma(std::function<QSet<int>()> recetas) {
        seleccion_.PonRecetasDeLaToma(std::move(recetas));
    }

signals:
    // La receta entera (tipo 'R') o, con «Agrega alimentos», cada uno de sus
    // alimentos (tipo 'A') con su parte de la cantidad.
    void agrega(const trofalia::diets::EntradaElemento& elemento);
    // Tras «Agrega alimentos»: la receta que propondrá «Grabar receta».
    void recetaCargada(int idReceta);
    // «Encuesta» o «Salir»: el árbol pregunta si se graba la toma.
    void cerrar();
    // «Alimentos»: el árbol muestra la selección de alimentos en este sitio.
    void pideAlimentos();
    // Una receta renombrada, ocultada o borrada: el árbol recarga su motor.
    void recetasCambiadas();

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void construyeBarra();
    void construyeListas();
    void construyeCantidad();

    void cambiaGrupo();
    void busca(const QString& texto);
    void eligeReceta(std::optional<int> idReceta);
    void aceptaCantidad();
    void agregaEntera();
    void agregaAlimentos();
    void entrega(const diets::EntregaReceta& entrega);
    void renombra();
    void elimina();

    // Vuelven a pintar desde el presentador; muestraTodo, tras leer las
    // listas otra vez.
    void muestraTodo();
    void muestraGrupos();
    void muestraLista();
    void muestraReceta();

    QSqlDatabase db_;
    diets::PresentadorSeleccionReceta seleccion_;
    QStandardItemModel* modelo_;
    bool mostrando_ = false;

    QToolBar* tlbPrincipal_;
    QAction* recetas_;
    QLabel* lblIngesta_;
    QComboBox* cmbGrupos_;
    QLineEdit* txtBuscar_;
    QToolBar* tlbRecetas_;
    QListView* lstRecetas_;
    QComboBox* cmbRecetas_;
    QGroupBox* fraCantidad_;
    QLineEdit* txtIngesta_;
    QPushButton* btnEnviar_;
    QLabel* lblReceta_;
    QListWidget* lstAlimentosDeReceta_;
    QPushButton* command1_;
};

}  // namespace trofalia::ui
