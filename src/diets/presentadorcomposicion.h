#pragma once
// La definición de menús de un estudio sin ventanas: el árbol del estudio
// (paciente, estudio, días, tomas y elementos, con las recetas abiertas hasta
// sus ingredientes) como datos, sus claves, el cambio de nombre de sus nodos,
// el portapapeles de tomas, y la composición de una toma que se está editando
// (añadir, quitar, cambiar la cantidad y mover elementos, con lo que hay que
// avisar a los paneles de aporte y de intercambios en cada cambio).
//
// Las ventanas del árbol y de la composición solo enlazan sus controles con
// estas clases. La composición no escribe en la base: su grabación la hace el
// repositorio de estudios con las filas de Filas(). Los fallos de la base
// lanzan core::ErrorBaseDeDatos; lo que el usuario debe corregir,
// core::ErrorFormulario.

#include <QSqlDatabase>
#include <QString>
#include <QVector>
#include <array>
#include <functional>
#include <optional>

#include "core/funcionesgenerales.h"
#include "foods/nutrientes.h"
#include "foods/seleccionalimentos.h"

namespace trofalia::diets {

// La clase de cada nodo es la de sus nutrientes (estudio 500, día 400, toma
// 300, alimento 100, receta 200, complemento 700); la raíz es el paciente.
enum class ClaseNodo {
    Paciente = 0,
    Alimento = 100,
    Receta = 200,
    Toma = 300,
    Dia = 400,
    Estudio = 500,
    Complemento = 700,
};

struct NodoMenu {
    QString clave;  // "RAIZ", "RAIZ12E", "RAIZ12E40D", "RAIZ12E40D7M", ... + id + "A"
    ClaseNodo clase = ClaseNodo::Paciente;
    int id = 0;
    QString texto;
    QString imagen;  // "P", "E", "D" o "D*", "M", "R", "G" + grupo, "C"
    // Gramos del elemento (de un ingrediente, los que le tocan en la receta);
    // -1 en el paciente, el estudio, los días y las tomas.
    double cantidad = -1;
    bool negrita = true;
    bool expandido = false;
    core::ColorRGB color;
    QVector<NodoMenu> hijos;

    // Etiqueta del nodo: id + "|" + cantidad.
    QString Etiqueta() const;
};

class ArbolMenu {
public:
    // El árbol del estudio: una consulta por tabla (más la de las recetas).
    static ArbolMenu Construye(const QSqlDatabase& db, int idEncuesta);

    const NodoMenu& Raiz() const { return raiz_; }
    const NodoMenu* Busca(const QString& clave) const;
    const NodoMenu* Padre(const QString& clave) const;

private:
    NodoMenu raiz_;
};

// Ids que se leen de una clave; los que la clave no tiene, vacíos.
struct IdsDeClave {
    std::optional<int> estudio;
    std::optional<int> dia;
    std::optional<int> toma;
};
IdsDeClave LeeClave(const QString& clave);

// Lo que se abre al elegir un nodo: el aporte de nutrientes (su clase y su
// id) y, si hay un día, el panel de intercambios del día, en la vista de
// intercambios cuando la toma es de un día con plan de intercambios.
struct SeleccionNodo {
    ClaseNodo clase = ClaseNodo::Paciente;
    int claseAporte = 0;  // 500, 400 o 300; 0 si el nodo no abre nada
    int idAporte = 0;
    std::optional<int> idDia;
    bool vistaIntercambios = false;
};
SeleccionNodo Selecciona(const ArbolMenu& arbol, const QString& clave);
// Clave del nodo que se vuelve a elegir tras grabar: la toma, si era uno de
// sus elementos.
QString ClaveTrasGrabar(const QString& clave);

// Cambio de nombre desde el árbol: se admite en el estudio, los días y las
// tomas.
bool EsRenombrable(const QString& clave);
QString PreguntaRenombrar(const QString& anterior, const QString& nuevo, const QString& clave);
void Renombra(const QSqlDatabase& db, const QString& clave, const QString& nuevo);

// "Desayuno Del Lunes De La 1 Semana": cada palabra con su primera letra en
// mayúscula.
QString CapitalizaPalabras(const QString& texto);

inline const QString kNadaCopiado = QStringLiteral("No ha copiado ningún elemento");
inline const QString kTomaConElementos =
    QStringLiteral("No se puede copiar en una ingesta con elementos");
inline const QString kPegarSobreSiMismo = QStringLiteral("No se puede pegar algo sobre si mismo!");
inline const QString kTomaCopiadaInexistente = QStringLiteral("La ingesta copiada ya no existe");

// "Copiar" y "Pegar" de tomas en el árbol.
class PortapapelesTomas {
public:
    void Copia(const QString& clave, const QString& nombreToma, const QString& nombreDia);
    bool HayCopia() const { return !clave_.isEmpty(); }
    // Lo que se muestra bajo "En portapapeles".
    const QString& Descriptor() const { return descriptor_; }
    std::optional<int> IdTomaCopiada() const;

    // El mensaje que impide pegar en la toma `claveDestino`, o nada.
    std::optional<QString> ImpidePegar(const QSqlDatabase& db, const QString& claveDestino) const;
    QString PreguntaPegar(const QString& nombreToma, const QString& nombreDia) const;
    // Copia los elementos y los valores de intercambio (tras la pregunta).
    void Pega(const QSqlDatabase& db, const QString& claveDestino) const;

private:
    QString clave_;
    QString descriptor_;
};

// Una fila de la composición (arrComposicion).
struct FilaComposicion {
    int id = 0;
    QChar tipo;      // 'A' alimento, 'R' receta
    int grupo = 0;   // grupo de alimentos (1..25) de un alimento; 0 en una receta
    int grupo2 = 0;  // segundo grupo de un alimento (panel de intercambios)
    QString nombre;
    double bruto = 0;  // gramos brutos
    double hc = 0;     // intercambios de hidratos de carbono, proteínas y grasas
    double p = 0;
    double g = 0;
    double neto = 0;                // gramos comestibles
    double fraccionComestible = 1;  // neto / bruto
    // Intercambios por gramo bruto, para cambiar la cantidad.
    std::array<double, 3> intercambiosPorGramo{};
};

// Lo que llega de los diálogos de selección al añadir un elemento.
struct EntradaElemento {
    QChar tipo;  // 'A' o 'R'
    int id = 0;
    QString nombre;
    double cantidad = 0;            // gramos brutos
    double fraccionComestible = 1;  // 0..1
    double hc = 0;                  // intercambios de `cantidad`
    double p = 0;
    double g = 0;
    int grupo = 0;
    int grupo2 = 0;
    // Intercambios por gramo bruto de un alimento, de su composición: con
    // ellos la fila sabe cambiar su cantidad aunque entre con 0 g. Sin ellos
    // salen de los intercambios y los gramos entregados.
    std::optional<std::array<double, 3>> intercambiosPorGramo;
};

// Lo que entrega la selección de alimentos, como elemento de la toma: los
// intercambios salen de los macronutrientes del alimento (por 100 g
// comestibles; un código cuenta como 0) para los gramos brutos entregados.
EntradaElemento EntradaDeAlimento(const foods::AlimentoElegido& elegido,
                                  const foods::AlimentoSeleccionable& alimento);

// Aviso al panel de aporte: clase 100 (alimento) o 200 (receta), gramos
// (negativos al quitar) e id.
struct AvisoAporte {
    int clase = 0;
    double cantidad = 0;
    int id = 0;
    bool operator==(const AvisoAporte&) const = default;
};

// Aviso al panel de intercambios: la toma, el segundo grupo del alimento (15
// para una receta) y los tres intercambios (negativos al quitar).
struct AvisoIntercambios {
    int ingesta = 0;
    int grupo = 0;
    double hc = 0;
    double p = 0;
    double g = 0;
    bool operator==(const AvisoIntercambios&) const = default;
};

// Lo que cambió con una edición, para los paneles que estén marcados.
struct CambioComposicion {
    std::optional<AvisoAporte> aporte;
    std::optional<AvisoIntercambios> intercambios;
};

enum class VistaComposicion { Componentes, Intercambios };

inline const QString kPreguntaGrabarCambios =
    QStringLiteral("La composición del menú ha cambiado. ¿Desea grabar los cambios?");
// Al volver al árbol desde la selección de alimentos con cambios sin grabar.
inline const QString kPreguntaGrabarAlVolver =
    QStringLiteral("Ha cambiado la composición del Menú. ¿Desea grabar los cambios?");
inline const QString kPreguntaBorrarTodo =
    QStringLiteral("Esta acción elimina los componentes de la receta. ¿Está seguro?");
inline const QString kNombreInvalido = QStringLiteral("Nombre de Composicion invalido");
inline const QString kRecetaSinComponentes = QStringLiteral("Receta sin componentes!");
inline const QString kRecetaCancelada = QStringLiteral("Grabación de la receta cancelada");

// Nutrientes de una receta para una cantidad en gramos (los da el motor de
// composición).
using ComposicionReceta = std::function<foods::VectorNutrientes(int idReceta, double gramos)>;

class PresentadorComposicion {
public:
    // La toma de (estudio, día, número de ingesta), si existe.
    static std::optional<int> IdMenu(const QSqlDatabase& db, int idEncuesta, int idDieta,
                                     int idIngesta);

    // Carga la toma: nombre, descripción, Confirmacion y sus alimentos y
    // recetas por Orden (los complementos no son de esta ventana). Un
    // elemento que ya no está en su tabla entra como «Alimento no encontrado
    // (id N)» o «Receta no encontrada (id N)», sin nutrientes.
    void Carga(const QSqlDatabase& db, int idMenu, const ComposicionReceta& composicionReceta);

    int idMenu() const { return idMenu_; }
    int ingesta() const { return ingesta_; }
    int idDieta() const { return idDieta_; }
    const QString& nombre() const { return nombre_; }
    void setNombre(const QString& nombre) { nombre_ = nombre; }
    // El título muestra el nombre con un blanco detrás.
    QString Titulo() const { return nombre_ + QLatin1Char(' '); }
    const QString& descripcion() const { return descripcion_; }
    bool confirmacionGuardada() const { return confirmacion_; }

    // Paneles: "Aporte" (marcado al empezar) e "Intercambios" (marcado si el
    // día tiene plan de intercambios, que es también cuando se puede elegir
    // esa vista).
    bool informaAporte = true;
    bool informaIntercambios = false;
    bool IntercambiosDisponibles() const { return intercambiosDisponibles_; }
    VistaComposicion vista = VistaComposicion::Componentes;
    bool muestraNeto = false;

    const QVector<FilaComposicion>& Filas() const { return filas_; }
    int filaSeleccionada() const { return seleccionada_; }

    // Añade el elemento; si ya está en la lista, suma a su fila.
    CambioComposicion Agrega(const EntradaElemento& entrada);
    // "Borrar 250 g de 'Leche entera'?"
    QString PreguntaBorrar(int fila) const;
    CambioComposicion Quita(int fila);
    // Quita todas las filas (tras kPreguntaBorrarTodo); después se graba.
    QVector<CambioComposicion> QuitaTodo();
    // Nueva cantidad bruta de una fila; el aviso lleva la diferencia.
    CambioComposicion CambiaCantidad(int fila, double cantidad);
    // Mueve la fila a la posición `destino`.
    void Mueve(int fila, int destino);

    // "Grabar receta" se puede usar solo si todos los elementos son
    // alimentos; sin filas responde kRecetaSinComponentes.
    bool PuedeGrabarReceta() const;
    std::optional<QString> ImpideGrabarReceta() const;

    // Antes de grabar la toma: el nombre no puede quedar vacío.
    void ValidaNombre() const;
    // Confirmacion que se grabará: algún elemento sin cantidad.
    bool Confirmacion() const;

    bool Cambiado() const { return cambiado_; }
    void MarcaGrabado() { cambiado_ = false; }

private:
    CambioComposicion aviso(const FilaComposicion& fila, double cantidad, double hc, double p,
                            double g) const;
    void compruebaFila(int fila) const;

    int idMenu_ = 0;
    int idDieta_ = 0;
    int ingesta_ = 0;
    QString nombre_;
    QString descripcion_;
    bool confirmacion_ = false;
    bool intercambiosDisponibles_ = false;
    QVector<FilaComposicion> filas_;
    int seleccionada_ = -1;
    bool cambiado_ = false;
};

}  // namespace trofalia::diets
