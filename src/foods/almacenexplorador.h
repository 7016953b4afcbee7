#pragma once
// El almacén del explorador de tablas: un fichero SQLite local de cada puesto
// con su propia copia de los alimentos, componentes, grupos e ingestas
// recomendadas y dos tablas anchas, una fila por alimento y una columna por
// componente: mAlimentosVELK (por 100 g de porción comestible) y
// mAlimentosVELK_RR (por ración recomendada).
//
// Tiene su propia conexión SQLite, aparte de la de la base principal, que
// puede ser un fichero SQLite o un servidor PostgreSQL: se construye leyendo
// de la principal y escribiendo en la suya. AlmacenExplorador es solo el
// nombre de esa conexión; la conexión queda abierta hasta cierra().
//
// El almacén se deriva por completo de la base principal, así que cuando
// falta, está dañado o no corresponde a ella se vuelve a construir sin perder
// nada. Los fallos se lanzan como core::ErrorBaseDeDatos.

#include <QSqlDatabase>
#include <QString>

#include "core/basededatos.h"

namespace trofalia::foods {

inline constexpr auto kNombreAlmacenExplorador = "velk2.dll";
inline constexpr auto kConexionAlmacenExplorador = "AlmacenExplorador";

// Ruta del almacén de la base principal `principal`. Con una base SQLite,
// junto a su fichero, para que cada base tenga el suyo. Con un servidor, en
// la carpeta de datos del usuario `directorioUsuario`, un fichero por base del
// servidor ("velk2-<huella>.dll"): el nombre sale de una huella de la
// dirección, el puerto y el nombre de la base que da el servidor, nunca de un
// texto que se pegue en la ruta.
QString RutaAlmacenExplorador(const QSqlDatabase& principal, const QString& directorioUsuario);

enum class EstadoAlmacen {
    Vigente,     // ya correspondía a la base principal
    Construido,  // no existía, o no correspondía y se ha rehecho
    Sustituido,  // no era un almacén legible: se apartó y se construyó de nuevo
};

// Las dos tablas anchas del almacén. Solo estas: el nombre de la tabla nunca
// llega de fuera.
enum class TablaComposicion { PorCienGramos, PorRacion };
QString NombreTablaComposicion(TablaComposicion tabla);

class AlmacenExplorador {
public:
    // El almacén de la conexión `conexion`; por omisión, el que prepara el
    // arranque del programa.
    explicit AlmacenExplorador(QString conexion = QString::fromLatin1(kConexionAlmacenExplorador));

    // Abre el fichero `ruta` en la conexión del almacén (cerrando antes la que
    // tuviera) y lo deja correspondiendo a `principal`: si ya correspondía no
    // toca nada; si no, lo construye en una transacción del almacén (si falla,
    // el fichero queda como estaba). Un fichero que no es un almacén legible se
    // aparta como "<ruta>.danado-<fecha>", sin borrarlo. Si lanza, la conexión
    // queda cerrada.
    EstadoAlmacen prepara(const QSqlDatabase& principal, const QString& ruta) const;

    // La conexión del almacén; no es válida si no está preparado.
    QSqlDatabase db() const;
    const QString& conexion() const { return conexion_; }
    void cierra() const;

private:
    QString conexion_;
};

// Las filas de una tabla ancha con, en este orden: ID, idGrupoAlimentos,
// Nombre (del grupo), Alimento, las columnas "1" a "35" y Racion (del
// alimento), ordenadas por ID.
core::Instantanea ConsultaTablaComposicion(const AlmacenExplorador& almacen,
                                           TablaComposicion tabla);

}  // namespace trofalia::foods
