#pragma once
// La composición de una toma ("Definición de Menú", a la derecha del árbol):
// sus alimentos y recetas con los gramos brutos o comestibles y, en la vista
// de intercambios, los de hidratos, proteínas y grasas. Cada alta, baja o
// cambio de cantidad se avisa al panel de aporte (si "Aporte" está marcado) y
// al de intercambios (si "Intercambios" lo está); "Grabar Ingesta" graba la
// toma en una transacción y enseña al aprendiz de frecuencias. Solo enlaza
// sus controles con diets::PresentadorComposicion.

#include <QSqlDatabase>
#include <QWidget>
#include <functional>

#include "diets/presentadorcomposicion.h"

class QAction;
class QCheckBox;
class QLabel;
class QRadioButton;
class QTableView;

namespace trofalia::foods {
class MotorComposicion;
}

namespace trofalia::ui {

class ModeloComposicion;

class frmComposicion : public QWidget {
    Q_OBJECT
public:
    // `motor` da la composición de las recetas; debe vivir más que la ventana.
    frmComposicion(QSqlDatabase db, const foods::MotorComposicion& motor, QWidget* padre = nullptr);
    // Los modelos leen del presentador, que muere antes que los hijos de la
    // ventana: el modelo se suelta primero.
    ~frmComposicion() override;

    // Carga la toma `idMenu`. Si no se puede leer avisa y devuelve false.
    bool Abrir(int idMenu);
    // Vacía la ventana (ninguna toma abierta).
    void Cerrar();
    bool abierta() const { return presentador_.idMenu() > 0; }

    // La receta que propondrá el siguiente "Grabar receta" (la última cuyos
    // alimentos se cargaron con "Agrega alimentos").
    void PonRecetaPropuesta(int idReceta) { recetaPropuesta_ = idReceta; }

    // El nombre de la toma cambió en el árbol.
    void PonNombre(const QString& nombre);
    // Añade el elemento que entrega un diálogo de selección.
    void Agrega(const diets::EntradaElemento& entrada);
    // Quita la fila (tras la pregunta de "Borrar") y avisa a los paneles.
    void QuitaFila(int fila);
    // "Grabar Ingesta": true si quedó grabada.
    bool Graba();
    bool cambiada() const { return presentador_.Cambiado(); }
    // Olvida los cambios sin grabar (el usuario dijo que no).
    void DescartaCambios() { presentador_.MarcaGrabado(); }

    const diets::PresentadorComposicion& presentador() const { return presentador_; }

    // Lo que "Grabar Ingesta" escribe con la toma, en su misma transacción
    // (los intercambios reales del día); si falla, la toma no se graba.
    void PonGrabacionConjunta(std::function<void(const QSqlDatabase&)> grabacion) {
        grabacionConjunta_ = std::move(grabacion);
    }

signals:
    // Un alimento (100) o receta (200) que entra (cantidad > 0) o sale
    // (cantidad < 0) de la toma.
    void aporte(int clase, double cantidad, int id);
    // Los intercambios de un elemento que entra o sale de la toma (si
    // "Intercambios" está marcado).
    void intercambios(const diets::AvisoIntercambios& aviso);
    // Cambiaron las filas (alta, baja, cantidad u orden), sin grabar aún.
    void filasCambiadas();
    // Se grabaron los alimentos de la toma como receta.
    void recetaGrabada(int idReceta);
    // La toma se grabó: el árbol se vuelve a construir.
    void grabada(int idMenu);

private:
    void avisa(const diets::CambioComposicion& cambio);
    void refresca();
    // Tras una edición: refresca y avisa de que cambiaron las filas.
    void editada();
    void borra();
    void borraTodo();
    void grabaReceta();
    void mueve(int desplazamiento);

    QSqlDatabase db_;
    const foods::MotorComposicion& motor_;
    diets::PresentadorComposicion presentador_;
    QLabel* lblNombre_;
    QTableView* grdComposicion_;
    ModeloComposicion* modelo_;
    QAction* grabar_;
    QAction* borrar_;
    QAction* borrarTodo_;
    QAction* grabarReceta_;
    QAction* subir_;
    QAction* bajar_;
    QRadioButton* optComponentes_;
    QRadioButton* optIntercambios_;
    QRadioButton* optBruto_;
    QRadioButton* optNeto_;
    QCheckBox* chkAporte_;
    QCheckBox* chkIntercambios_;
    QLabel* lblTotal_;
    std::optional<int> recetaPropuesta_;
    std::function<void(const QSqlDatabase&)> grabacionConjunta_;
};

}  // namespace trofalia::ui
