#pragma once
// El almacén del explorador de tablas: un segundo fichero SQLite ("velk2.dll")
// con su propia copia de los alimentos, componentes, grupos e ingestas
// recomendadas y dos tablas anchas, una fila por alimento y una columna por
// componente: mAlimentosVELK (por 100 g de porción comestible) y
// mAlimentosVELK_RR (por ración recomendada). Se llega a él por la conexión
// principal, adjunto con el nombre de esquema "velk2".
//
// El almacén se deriva por completo de la base principal (los alimentos del
// usuario se escriben en las dos), así que cuando falta, está dañado o no
// corresponde a la base principal se vuelve a construir a partir de ella sin
// perder nada.

#include <QSqlDatabase>
#include <QString>

#include "core/basededatos.h"

namespace trofalia::foods {

inline constexpr auto kNombreAlmacenExplorador = "velk2.dll";
inline constexpr auto kEsquemaAlmacenExplorador = "velk2";

// Ruta del almacén: junto a la base de datos principal, para que cada base
// tenga el suyo y esté siempre en una carpeta donde se puede escribir.
QString RutaAlmacenExplorador(const QString& rutaBaseDeDatos);

enum class EstadoAlmacen {
    Vigente,     // ya correspondía a la base principal
    Construido,  // no existía, o no correspondía y se ha rehecho
    Sustituido,  // no era un almacén legible: se apartó y se construyó de nuevo
};

// Adjunta el almacén a la conexión y lo construye si hace falta (en una
// transacción: si falla, el almacén queda como estaba). Lanza
// core::ErrorBaseDeDatos si no puede.
EstadoAlmacen PreparaAlmacenExplorador(const QSqlDatabase& db, const QString& ruta);

// Las dos tablas anchas del almacén. Solo estas: el nombre de la tabla nunca
// llega de fuera.
enum class TablaComposicion { PorCienGramos, PorRacion };
QString NombreTablaComposicion(TablaComposicion tabla);

// Las filas de una tabla ancha con, en este orden: ID, idGrupoAlimentos,
// Nombre (del grupo), Alimento, las columnas "1" a "35" y Racion (del
// alimento), ordenadas por ID. Requiere el almacén adjunto.
core::Instantanea ConsultaTablaComposicion(const QSqlDatabase& db, TablaComposicion tabla);

}  // namespace trofalia::foods
