#include "foods/almacenexplorador.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QStringList>

#include "core/basededatos.h"
#include "core/dialecto.h"
#include "core/esquema.h"
#include "core/huellacontenido.h"
#include "core/registro.h"
#include "core/sqltransaction.h"

namespace trofalia::foods {

using core::AbreConsulta;
using core::Ejecuta;
using core::ErrorBaseDeDatos;
using core::Instantanea;
using core::RegistraError;
using core::SqlTransaction;
using core::ValorEscalar;

namespace {

constexpr int kComponentes = 35;

// Tablas que el almacén copia tal cual de la base principal.
const QStringList& tablasCopiadas() {
    static const QStringList tablas{
        QStringLiteral("mAlimentos"),
        QStringLiteral("mAlimentosComponentes"),
        QStringLiteral("mComponentes"),
        QStringLiteral("mGrupoAlimentos"),
        QStringLiteral("mGrupoIngesta"),
        QStringLiteral("mIngestasRecomendadas"),
        QStringLiteral("mIngestasRecomendadasDetalle"),
        QStringLiteral("mIngestasRecomendadasOrigen"),
    };
    return tablas;
}

// Tabla del almacén con la huella de cada tabla de origen al construirlo.
constexpr auto kTablaHuellas = "HuellaBasePrincipal";

// Tablas propias del almacén.
const QStringList& tablasPropias() {
    static const QStringList tablas{
        QStringLiteral("mIngestasRecomendadasSexo"),
        QStringLiteral("mAlimentosVELK"),
        QStringLiteral("mAlimentosVELK_RR"),
        QString::fromLatin1(kTablaHuellas),
    };
    return tablas;
}

// Tablas de la base principal de las que el almacén copia algo: las copiadas
// y mSexo (de la que sale mIngestasRecomendadasSexo).
QStringList tablasDeOrigen() {
    return tablasCopiadas() + QStringList{QStringLiteral("mSexo")};
}

qint64 huellaEnPrincipal(const QSqlDatabase& db, const QString& tabla) {
    return static_cast<qint64>(core::HuellaContenido(db, QStringLiteral("main"), tabla));
}

QString esquema() {
    return QString::fromLatin1(kEsquemaAlmacenExplorador);
}

bool estaAdjunto(const QSqlDatabase& db) {
    const Instantanea bases = AbreConsulta(db, QStringLiteral("PRAGMA database_list"));
    for (int i = 0; i < bases.filas(); ++i) {
        if (bases.valor(i, QStringLiteral("name")).toString() == esquema())
            return true;
    }
    return false;
}

void adjunta(const QSqlDatabase& db, const QString& ruta) {
    Ejecuta(db, QStringLiteral("ATTACH DATABASE ? AS velk2"), {QDir::toNativeSeparators(ruta)});
}

void separa(const QSqlDatabase& db) {
    Ejecuta(db, QStringLiteral("DETACH DATABASE velk2"));
}

// Columnas "1" a "35" con un prefijo de tabla y, opcionalmente, un tipo.
QString columnasComponentes(const QString& prefijo, const QString& tipo = QString()) {
    QStringList columnas;
    for (int n = 1; n <= kComponentes; ++n) {
        QString columna = prefijo + QLatin1Char('"') + QString::number(n) + QLatin1Char('"');
        if (!tipo.isEmpty())
            columna += QLatin1Char(' ') + tipo;
        columnas << columna;
    }
    return columnas.join(QStringLiteral(", "));
}

// El almacén corresponde a la base principal si tiene todas sus tablas, se
// construyó con la misma versión del esquema, tiene los mismos alimentos y
// las tablas de origen no han cambiado desde que se construyó.
bool vigente(const QSqlDatabase& db) {
    const QStringList todas = tablasCopiadas() + tablasPropias();
    const int presentes =
        ValorEscalar(
            db,
            QStringLiteral("SELECT COUNT(*) FROM velk2.sqlite_master WHERE type = 'table' "
                           "AND name IN (%1)")
                .arg(QStringList(todas.size(), QStringLiteral("?")).join(QLatin1Char(','))),
            QVariantList(todas.cbegin(), todas.cend()))
            .toInt();
    if (presentes != todas.size())
        return false;
    if (ValorEscalar(db, QStringLiteral("PRAGMA velk2.user_version")).toInt() !=
        core::VersionEsquema(db)) {
        return false;
    }
    const auto resumen = [&db](const QString& tabla, const QString& clave) {
        const Instantanea r = AbreConsulta(
            db, QStringLiteral("SELECT COUNT(*) AS filas, COALESCE(MAX(%2), 0) AS maximo FROM %1")
                    .arg(tabla, clave));
        return qMakePair(r.valor(0, QStringLiteral("filas")).toLongLong(),
                         r.valor(0, QStringLiteral("maximo")).toLongLong());
    };
    const auto principal = resumen(QStringLiteral("main.mAlimentos"), QStringLiteral("id"));
    if (resumen(QStringLiteral("velk2.mAlimentos"), QStringLiteral("id")) != principal ||
        resumen(QStringLiteral("velk2.mAlimentosVELK"), QStringLiteral("ID")) != principal ||
        resumen(QStringLiteral("velk2.mAlimentosVELK_RR"), QStringLiteral("ID")) != principal) {
        return false;
    }
    // El contenido de cada tabla de la que se copia algo, tal como estaba al
    // construir el almacén: una base restaurada con los mismos alimentos pero
    // otra ración, otro nombre o otro valor no corresponde.
    const Instantanea guardadas =
        AbreConsulta(db, QStringLiteral("SELECT Tabla, Huella FROM velk2.%1").arg(kTablaHuellas));
    QHash<QString, qint64> huellas;
    for (int i = 0; i < guardadas.filas(); ++i) {
        huellas.insert(guardadas.valor(i, QStringLiteral("Tabla")).toString(),
                       guardadas.valor(i, QStringLiteral("Huella")).toLongLong());
    }
    const QStringList tablas = tablasDeOrigen();
    if (huellas.size() != tablas.size())
        return false;
    for (const QString& tabla : tablas) {
        const auto guardada = huellas.constFind(tabla);
        if (guardada == huellas.constEnd() || guardada.value() != huellaEnPrincipal(db, tabla))
            return false;
    }
    return true;
}

// Sentencias CREATE de una tabla de la base principal (y de sus índices),
// dirigidas al esquema del almacén. Son textos del propio esquema del
// programa, no datos de fuera.
QStringList creacionEnAlmacen(const QSqlDatabase& db, const QString& tabla) {
    const Instantanea objetos = AbreConsulta(
        db,
        QStringLiteral("SELECT type, name, sql FROM main.sqlite_master WHERE tbl_name = ? AND "
                       "sql IS NOT NULL ORDER BY CASE type WHEN 'table' THEN 0 ELSE 1 END"),
        {tabla});
    QStringList sentencias;
    for (int i = 0; i < objetos.filas(); ++i) {
        const QString tipo = objetos.valor(i, QStringLiteral("type")).toString();
        const QString nombre = objetos.valor(i, QStringLiteral("name")).toString();
        QString sql = objetos.valor(i, QStringLiteral("sql")).toString();
        const QString marca =
            (tipo == QLatin1String("table") ? QStringLiteral("TABLE ") : QStringLiteral("INDEX ")) +
            nombre;
        const int posicion = sql.indexOf(marca);
        if (posicion < 0) {
            throw ErrorBaseDeDatos(
                sql, QStringLiteral("No se reconoce la definición de %1.").arg(nombre));
        }
        sql.replace(
            posicion, marca.size(),
            marca.left(marca.size() - nombre.size()) + esquema() + QLatin1Char('.') + nombre);
        sentencias << sql;
    }
    if (sentencias.isEmpty()) {
        throw ErrorBaseDeDatos(tabla,
                               QStringLiteral("La base de datos no tiene la tabla %1.").arg(tabla));
    }
    return sentencias;
}

void construye(const QSqlDatabase& db) {
    SqlTransaction transaccion(db);
    for (const QString& tabla : tablasCopiadas() + tablasPropias()) {
        Ejecuta(db, QStringLiteral("DROP TABLE IF EXISTS velk2.%1").arg(tabla));
    }
    for (const QString& tabla : tablasCopiadas()) {
        for (const QString& sentencia : creacionEnAlmacen(db, tabla)) {
            Ejecuta(db, sentencia);
        }
        Ejecuta(db, QStringLiteral("INSERT INTO velk2.%1 SELECT * FROM main.%1").arg(tabla));
    }

    Ejecuta(db, QStringLiteral("CREATE TABLE velk2.mIngestasRecomendadasSexo (id INTEGER PRIMARY "
                               "KEY, Nombre VARCHAR(50))"));
    Ejecuta(db, QStringLiteral("INSERT INTO velk2.mIngestasRecomendadasSexo (id, Nombre) SELECT "
                               "id, Nombre01 FROM main.mSexo"));
    Ejecuta(db,
            QStringLiteral("INSERT INTO velk2.mIngestasRecomendadasSexo (id, Nombre) VALUES "
                           "(3, ?)"),
            {QStringLiteral("Ambos sexos")});

    for (const QString& tabla :
         {QStringLiteral("mAlimentosVELK"), QStringLiteral("mAlimentosVELK_RR")}) {
        Ejecuta(db, QStringLiteral("CREATE TABLE velk2.%1 (ID INTEGER PRIMARY KEY, "
                                   "idGrupoAlimentos INTEGER, Alimento VARCHAR(150), %2)")
                        .arg(tabla,
                             columnasComponentes(QString(), QStringLiteral("DOUBLE PRECISION"))));
    }

    // Por 100 g: el valor guardado de cada componente; -1 (sin dato) si el
    // alimento no tiene fila para él.
    QStringList porCien;
    QStringList porRacion;
    for (int n = 1; n <= kComponentes; ++n) {
        porCien << QStringLiteral(
                       "COALESCE(MAX(CASE WHEN c.idComponente = %1 THEN c.Valor END), "
                       "-1)")
                       .arg(n);
        // Por ración: la ración en gramos comestibles es Racion × Comestible
        // / 100; los códigos (valores negativos) pasan tal cual.
        porRacion << QStringLiteral(
                         "CASE WHEN v.\"%1\" < 0 THEN v.\"%1\" WHEN a.Racion IS NULL OR "
                         "a.Comestible IS NULL THEN -1 ELSE v.\"%1\" * a.Racion * "
                         "a.Comestible / 10000.0 END")
                         .arg(n);
    }
    Ejecuta(db, QStringLiteral("INSERT INTO velk2.mAlimentosVELK (ID, idGrupoAlimentos, Alimento, "
                               "%1) SELECT a.id, a.idGrupoAlimentos, a.Nombre, %2 FROM "
                               "velk2.mAlimentos a LEFT JOIN velk2.mAlimentosComponentes c ON "
                               "c.idAlimento = a.id GROUP BY a.id, a.idGrupoAlimentos, a.Nombre")
                    .arg(columnasComponentes(QString()), porCien.join(QStringLiteral(", "))));
    Ejecuta(db, QStringLiteral("INSERT INTO velk2.mAlimentosVELK_RR (ID, idGrupoAlimentos, "
                               "Alimento, %1) SELECT v.ID, v.idGrupoAlimentos, v.Alimento, %2 FROM "
                               "velk2.mAlimentosVELK v JOIN velk2.mAlimentos a ON a.id = v.ID")
                    .arg(columnasComponentes(QString()), porRacion.join(QStringLiteral(", "))));

    Ejecuta(db, QStringLiteral("CREATE TABLE velk2.%1 (Tabla VARCHAR(50) PRIMARY KEY, Huella "
                               "BIGINT NOT NULL)")
                    .arg(kTablaHuellas));
    for (const QString& tabla : tablasDeOrigen()) {
        Ejecuta(
            db,
            QStringLiteral("INSERT INTO velk2.%1 (Tabla, Huella) VALUES (?, ?)").arg(kTablaHuellas),
            {tabla, huellaEnPrincipal(db, tabla)});
    }

    // La versión no admite valores enlazados; es un entero del propio programa.
    Ejecuta(db, QStringLiteral("PRAGMA velk2.user_version = %1").arg(core::VersionEsquema(db)));
    transaccion.commit();
}

}  // namespace

QString RutaAlmacenExplorador(const QString& rutaBaseDeDatos) {
    return QFileInfo(rutaBaseDeDatos)
        .absoluteDir()
        .filePath(QString::fromLatin1(kNombreAlmacenExplorador));
}

EstadoAlmacen PreparaAlmacenExplorador(const QSqlDatabase& db, const QString& ruta) {
    if (core::MotorDe(db) != core::Motor::SQLite) {
        throw ErrorBaseDeDatos(QString(),
                               QStringLiteral("El almacén del explorador se adjunta a una base "
                                              "SQLite; con un servidor PostgreSQL no se prepara."));
    }
    try {
        if (!estaAdjunto(db))
            adjunta(db, ruta);
        if (vigente(db))
            return EstadoAlmacen::Vigente;
    } catch (const ErrorBaseDeDatos& error) {
        // No es un almacén legible (fichero dañado o ajeno). Se aparta, sin
        // borrarlo, y se construye uno nuevo.
        RegistraError(QStringLiteral("leer el almacén del explorador"), error);
        if (estaAdjunto(db))
            separa(db);
        const QString apartado =
            ruta + QStringLiteral(".danado-") +
            QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
        if (!QFile::rename(ruta, apartado)) {
            throw ErrorBaseDeDatos(QString(),
                                   QStringLiteral("No se pudo apartar el almacén del explorador "
                                                  "dañado «%1».")
                                       .arg(ruta));
        }
        adjunta(db, ruta);
        construye(db);
        return EstadoAlmacen::Sustituido;
    }
    construye(db);
    return EstadoAlmacen::Construido;
}

QString NombreTablaComposicion(TablaComposicion tabla) {
    return tabla == TablaComposicion::PorRacion ? QStringLiteral("mAlimentosVELK_RR")
                                                : QStringLiteral("mAlimentosVELK");
}

Instantanea ConsultaTablaComposicion(const QSqlDatabase& db, TablaComposicion tabla) {
    return AbreConsulta(
        db, QStringLiteral("SELECT t.ID, g.id AS idGrupoAlimentos, g.Nombre, t.Alimento, %1, "
                           "a.Racion FROM velk2.%2 t LEFT JOIN velk2.mAlimentos a ON t.ID = a.id "
                           "LEFT JOIN velk2.mGrupoAlimentos g ON t.idGrupoAlimentos = g.id ORDER "
                           "BY t.ID")
                .arg(columnasComponentes(QStringLiteral("t.")), NombreTablaComposicion(tabla)));
}

}  // namespace trofalia::foods
