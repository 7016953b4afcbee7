#pragma once
// Las recetas en la base: sus grupos, la lista de las recetas visibles con lo
// que hace falta para buscarlas y repartirlas (gramos totales, gramos
// comestibles, grupos), sus elementos, y las escrituras: los elementos de una
// receta, su cabecera con sus grupos, el cambio de nombre y la eliminación.
//
// Una receta que alguna toma u otra receta usa no se borra: se oculta
// (Visible falso) y deja de salir en las listas, pero los estudios que la usan
// conservan su composición. Lo mismo si la lleva la toma que se está
// componiendo sin grabar. Una receta sin usos se borra con sus elementos y
// sus grupos.
//
// Cada escritura de varias filas va en una transacción. Lo que el usuario
// debe corregir (una receta que se contendría a sí misma, un nombre vacío, una
// receta que ya no existe) lanza core::ErrorFormulario; los fallos de la base,
// core::ErrorBaseDeDatos.

#include <QHash>
#include <QSqlDatabase>
#include <QString>
#include <QVector>
#include <array>
#include <optional>

#include "diets/presentadorcomposicion.h"

namespace trofalia::diets {

struct GrupoRecetas {
    int id = 0;
    QString nombre;
};

// Una receta de las listas.
struct RecetaListada {
    int id = 0;
    QString nombre;
    QString clave;        // el nombre plegado para buscar (core/textobusqueda)
    QVector<int> grupos;  // mRecetasGrupos.id
    double total = 0;     // gramos de todos sus elementos, tal como se grabó
    double neto = 0;      // gramos comestibles de esos gramos (recetas dentro incluidas)
};

// Un elemento de una receta con lo necesario para mostrarlo y entregarlo.
struct ElementoDeReceta {
    QChar tipo;  // 'A' alimento, 'R' receta
    int id = 0;
    QString nombre;
    double cantidad = 0;            // gramos brutos en la receta
    double fraccionComestible = 1;  // de un alimento, Comestible / 100
    int grupo = 0;                  // grupos de un alimento
    int grupo2 = 0;
    // Hidratos, proteínas y grasas de un alimento por 100 g comestibles (los
    // códigos cuentan como 0).
    std::array<double, 3> macros{};
};

// Los grupos de recetas en su orden (Codigo).
QVector<GrupoRecetas> LeeGruposRecetas(const QSqlDatabase& db);

// Las recetas visibles en el orden de la lista (Codigo, después id), con sus
// grupos y sus gramos: tres consultas para todas.
QVector<RecetaListada> LeeRecetas(const QSqlDatabase& db);

// Fracción comestible (gramos comestibles / gramos) de cada receta con
// elementos, con las recetas de dentro por su propia fracción: la misma regla
// al listar una receta, al entregarla a una toma y al volver a cargar la
// toma.
QHash<int, double> FraccionesComestiblesRecetas(const QSqlDatabase& db);

// Los elementos de cada receta que se pide y de las que llevan dentro, por
// receta, de más a menos gramos.
using ElementosDeRecetas = QHash<int, QVector<ElementoDeReceta>>;
ElementosDeRecetas LeeElementosReceta(const QSqlDatabase& db, int idReceta);

// Lanza core::ErrorFormulario si la receta `idReceta` llegaría a contenerse a
// sí misma con estos elementos (directamente o a través de otra receta).
void CompruebaSinCiclos(const QSqlDatabase& db, int idReceta,
                        const QVector<FilaComposicion>& filas);

// Escribe las filas de la composición como los elementos de la receta: los
// anteriores se sustituyen por completo. Una receta que entra como elemento
// queda marcada como hija (EsHija).
void GrabaElementosReceta(const QSqlDatabase& db, int idReceta,
                          const QVector<FilaComposicion>& filas);

// Cabecera de una receta para el diálogo de grabación.
struct DatosReceta {
    QString nombre;
    QString descripcion;
    QVector<int> grupos;
};
std::optional<DatosReceta> LeeDatosReceta(const QSqlDatabase& db, int idReceta);
// Escribe la cabecera y sustituye sus grupos; sin `idReceta` crea la receta.
// Devuelve su id.
int GrabaDatosReceta(const QSqlDatabase& db, std::optional<int> idReceta, const DatosReceta& datos);
// Graba la receta entera (cabecera, grupos y elementos) en una sola
// transacción: si algo falla no queda escrito nada, tampoco una receta nueva
// sin elementos. Sin `idReceta` crea la receta. Devuelve su id.
int GrabaReceta(const QSqlDatabase& db, std::optional<int> idReceta, const DatosReceta& datos,
                const QVector<FilaComposicion>& filas);

void RenombraReceta(const QSqlDatabase& db, int idReceta, const QString& nombre);

// Dónde se usa una receta.
struct UsosReceta {
    int tomas = 0;
    int estudios = 0;
    int recetas = 0;  // otras recetas que la llevan dentro
    // La lleva la toma que se está componiendo (aún sin grabar).
    bool enComposicion = false;
    bool usada() const { return tomas > 0 || recetas > 0 || enComposicion; }
};
UsosReceta LeeUsosReceta(const QSqlDatabase& db, int idReceta);

enum class ResultadoEliminar { Borrada, Ocultada };
// `enComposicion`: la receta está en la toma que se compone, y se oculta
// aunque la base no la use todavía.
ResultadoEliminar EliminaReceta(const QSqlDatabase& db, int idReceta, bool enComposicion);

}  // namespace trofalia::diets
