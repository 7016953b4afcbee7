#pragma once
// "Definición de Menú": el árbol del estudio (paciente, estudio, días, tomas
// y sus elementos) a la izquierda; a la derecha, la composición de la toma
// elegida (si es una toma), el resumen por días del estudio (o, con un día
// elegido, el resumen de la dieta de ese día) y el aporte de nutrientes de la
// selección frente a las recomendaciones del paciente. Si el día elegido (o el
// de la toma) tiene valoración por intercambios, su resumen de intercambios
// ocupa el sitio del resumen por días. La selección de alimentos y la lista
// de recetas ocupan el sitio del árbol mientras se usan.
//
// La ventana crea el motor de composición la primera vez que se abre y lo
// vuelve a leer en cada apertura (recetas o alimentos nuevos); los paneles lo
// comparten. Las reglas del árbol están en diets::ArbolMenu y sus funciones.

#include <QSqlDatabase>
#include <QWidget>
#include <memory>

#include "diets/presentadorcomposicion.h"
#include "surveys/estudios.h"

class QAction;
class QLabel;
class QSplitter;
class QStackedWidget;
class QTreeWidget;
class QTreeWidgetItem;

namespace trofalia::foods {
class CatalogoAlimentos;
class MotorComposicion;
}  // namespace trofalia::foods

namespace trofalia::ui {

class frmComposicion;
class frmResumenDieta;
class frmSeleccionReceta;
class frmResumenEncuesta;
class frmResumenIngestas;
class frmResumenIntercambios;
class frmSeleccionAlimento;

class frmSeleccionMenu : public QWidget {
    Q_OBJECT
public:
    explicit frmSeleccionMenu(QSqlDatabase db, QWidget* padre = nullptr);
    ~frmSeleccionMenu() override;

    // Construye el árbol del estudio, elige el estudio (su resumen y su aporte
    // medio por día) y se muestra. Si no se puede leer avisa y devuelve false.
    bool Abrir(int idEncuesta);
    // "Salir": ofrece grabar la toma cambiada y emite `cerrado`.
    void Cerrar();

    int idEncuesta() const { return estudio_.id; }
    surveys::TipoEstudio tipoEstudio() const { return estudio_.tipo; }

    // Antes de cerrar el programa: ofrece grabar la toma cambiada (Sí/No/
    // Cancelar); false si el usuario cancela o no se pudo grabar.
    bool PreguntaSiGrabar();

    // Elige el nodo de la clave como si se pulsara en él; false si no está.
    bool SeleccionaClave(const QString& clave);
    QString claveActual() const { return claveActual_; }
    // "Copiar" y "Pegar" del menú del árbol sobre la toma de la clave.
    void CopiaToma(const QString& clave);
    void PegaToma(const QString& clave);

    QTreeWidget* arbol() const { return trvMenus_; }
    frmComposicion* composicion() const { return composicion_; }
    frmSeleccionAlimento* seleccionAlimento() const { return seleccion_; }
    frmSeleccionReceta* seleccionReceta() const { return seleccionReceta_; }
    frmResumenDieta* resumenDieta() const { return resumenDieta_; }
    frmResumenIngestas* resumenIngestas() const { return resumenIngestas_; }
    frmResumenEncuesta* resumenEncuesta() const { return resumenEncuesta_; }
    frmResumenIntercambios* resumenIntercambios() const { return resumenIntercambios_; }

signals:
    // Se cerró el árbol: vuelve la ventana del estudio.
    void cerrado(int idEncuesta);

private:
    void creaPaneles();
    // Vuelve a construir el árbol y elige `clave` (o el estudio si ya no está).
    bool reconstruye(const QString& clave);
    void llenaNodo(QTreeWidgetItem* item, const diets::NodoMenu& nodo);
    void alCambiarNodo(QTreeWidgetItem* actual);
    void abreNodo(const QString& clave);
    // Pregunta si se graba la toma cambiada; false si el usuario cancela.
    bool ofreceGrabar(const QString& pregunta, bool conCancelar);
    void alRenombrar(QTreeWidgetItem* item);
    void menuContextual(const QPoint& punto);
    void abreAlimentos();
    void abreRecetas();
    // Cambiaron las recetas (grabada, renombrada, oculta o borrada): el motor
    // y el árbol las vuelven a leer.
    void recargaRecetas();
    void vuelveAlArbol();
    void alAgregar(int clase, double cantidad, int id);
    void refrescaElementosToma();
    // El resumen por días con la toma que se compone, sin grabar.
    void actualizaDiaEnResumen(const QString& claveToma);
    // Vuelve a leer el resumen por días sin perder la toma que se compone.
    void recargaResumenEncuesta();
    // Clave en el árbol de la toma que está abierta en la composición (el
    // nodo elegido puede ser un elemento de otra toma); vacía si no está.
    QString claveDeLaComposicion() const;
    QTreeWidgetItem* itemDe(const QString& clave) const;

    QSqlDatabase db_;
    std::unique_ptr<foods::MotorComposicion> motor_;
    std::unique_ptr<foods::CatalogoAlimentos> catalogo_;
    surveys::Estudio estudio_;
    diets::ArbolMenu arbolMenu_;
    diets::PortapapelesTomas portapapeles_;
    QString claveActual_;
    bool llenando_ = false;

    QAction* alimentos_;
    QAction* recetas_;
    QAction* salir_;
    QStackedWidget* izquierda_;
    QTreeWidget* trvMenus_;
    QLabel* lblPortapapeles_;
    QSplitter* derecha_;
    frmComposicion* composicion_ = nullptr;
    frmSeleccionAlimento* seleccion_ = nullptr;
    frmSeleccionReceta* seleccionReceta_ = nullptr;
    frmResumenDieta* resumenDieta_ = nullptr;
    frmResumenIngestas* resumenIngestas_ = nullptr;
    frmResumenEncuesta* resumenEncuesta_ = nullptr;
    frmResumenIntercambios* resumenIntercambios_ = nullptr;
};

}  // namespace trofalia::ui
