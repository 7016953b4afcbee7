#include "foods/almacenexplorador.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <optional>
#include <utility>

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

// Tablas que el almacén copia de la base principal, con su definición en el
// almacén: las columnas y los tipos del esquema del programa, las mismas con
// cualquier motor de la base principal. Los índices se crean tras copiar.
struct TablaCopiada {
    const char* nombre;
    const char* columnas;
    const char* indices;
};

constexpr TablaCopiada kTablasCopiadas[] = {
    {"mAlimentos",
     "id INTEGER PRIMARY KEY, Codigo VARCHAR(20), Nombre VARCHAR(150), Racion DOUBLE PRECISION, "
     "Comestible DOUBLE PRECISION, idGrupoAlimentos INTEGER, idGrupo2 INTEGER",
     "CREATE INDEX ixAlimentosNombre ON mAlimentos (Nombre);"
     "CREATE INDEX ixAlimentosCodigo ON mAlimentos (Codigo)"},
    {"mAlimentosComponentes", "idAlimento INTEGER, idComponente INTEGER, Valor DOUBLE PRECISION",
     "CREATE UNIQUE INDEX ixAlimentosComponentes ON mAlimentosComponentes (idAlimento, "
     "idComponente)"},
    {"mComponentes",
     "id INTEGER PRIMARY KEY, Nombre VARCHAR(100), DescCorta VARCHAR(30), Descripcion "
     "VARCHAR(250), Unidades VARCHAR(20), idGrupoIngesta INTEGER, PreMostrado BOOLEAN, "
     "AfectaFactor BOOLEAN, fEnergia DOUBLE PRECISION",
     ""},
    {"mGrupoAlimentos", "id INTEGER PRIMARY KEY, Codigo INTEGER, Nombre VARCHAR(100)", ""},
    {"mGrupoIngesta", "id INTEGER PRIMARY KEY, Nombre VARCHAR(100)", ""},
    {"mIngestasRecomendadas",
     "id INTEGER PRIMARY KEY, Intervalo VARCHAR(100), edadMinima DOUBLE PRECISION, edadMaxima "
     "DOUBLE PRECISION, idSexo INTEGER, idOrigen INTEGER, Gestante BOOLEAN, Lactante BOOLEAN",
     ""},
    {"mIngestasRecomendadasDetalle",
     "idGrupoIngestas INTEGER, idComponente INTEGER, Valor DOUBLE PRECISION",
     "CREATE INDEX ixIngestasRecomendadasDetalle ON mIngestasRecomendadasDetalle "
     "(idGrupoIngestas)"},
    {"mIngestasRecomendadasOrigen", "id INTEGER PRIMARY KEY, Nombre VARCHAR(150)", ""},
};

// Tabla del almacén con la huella de cada tabla de origen al construirlo y el
// motor que la calculó: las huellas de motores distintos no se comparan.
constexpr auto kTablaHuellas = "HuellaOrigen";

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

QStringList tablasCopiadas() {
    QStringList tablas;
    for (const TablaCopiada& tabla : kTablasCopiadas)
        tablas << QString::fromLatin1(tabla.nombre);
    return tablas;
}

// Tablas de la base principal de las que el almacén copia algo: las copiadas
// y mSexo (de la que sale mIngestasRecomendadasSexo).
QStringList tablasDeOrigen() {
    return tablasCopiadas() + QStringList{QStringLiteral("mSexo")};
}

QString nombreMotor(const QSqlDatabase& principal) {
    return core::MotorDe(principal) == core::Motor::PostgreSQL ? QStringLiteral("PostgreSQL")
                                                               : QStringLiteral("SQLite");
}

QString entreComillas(const QString& identificador) {
    return QLatin1Char('"') +
           QString(identificador).replace(QLatin1Char('"'), QStringLiteral("\"\"")) +
           QLatin1Char('"');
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

// Lo que el almacén dice de sí mismo: de qué versión del esquema, cuántos
// alimentos tiene y las huellas de la base de la que se construyó.
struct Guardado {
    int version = 0;
    QPair<qint64, qint64> alimentos;                 // filas y mayor id
    QHash<QString, QPair<QString, qint64>> huellas;  // tabla -> (motor, huella)
};

QPair<qint64, qint64> resumenAlimentos(const QSqlDatabase& db, const QString& tabla,
                                       const QString& clave) {
    const Instantanea r = AbreConsulta(
        db, QStringLiteral("SELECT COUNT(*) AS filas, COALESCE(MAX(%2), 0) AS maximo FROM %1")
                .arg(tabla, clave));
    return qMakePair(r.valor(0, QStringLiteral("filas")).toLongLong(),
                     r.valor(0, QStringLiteral("maximo")).toLongLong());
}

// Lee el almacén. Vacío si le faltan tablas (un fichero nuevo o de otra
// versión del programa) o no es coherente consigo mismo; lanza
// ErrorBaseDeDatos si el fichero no se puede leer.
std::optional<Guardado> leeGuardado(const QSqlDatabase& almacen) {
    const QStringList todas = tablasCopiadas() + tablasPropias();
    const int presentes =
        ValorEscalar(
            almacen,
            QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE type = 'table' AND name IN "
                           "(%1)")
                .arg(QStringList(todas.size(), QStringLiteral("?")).join(QLatin1Char(','))),
            QVariantList(todas.cbegin(), todas.cend()))
            .toInt();
    if (presentes != todas.size())
        return std::nullopt;
    Guardado guardado;
    guardado.version = ValorEscalar(almacen, QStringLiteral("PRAGMA user_version")).toInt();
    guardado.alimentos =
        resumenAlimentos(almacen, QStringLiteral("mAlimentos"), QStringLiteral("id"));
    for (const char* ancha : {"mAlimentosVELK", "mAlimentosVELK_RR"}) {
        if (resumenAlimentos(almacen, QString::fromLatin1(ancha), QStringLiteral("ID")) !=
            guardado.alimentos)
            return std::nullopt;
    }
    const Instantanea huellas = AbreConsulta(
        almacen, QStringLiteral("SELECT Tabla, Motor, Huella FROM %1").arg(kTablaHuellas));
    for (int i = 0; i < huellas.filas(); ++i) {
        guardado.huellas.insert(huellas.valor(i, QStringLiteral("Tabla")).toString(),
                                qMakePair(huellas.valor(i, QStringLiteral("Motor")).toString(),
                                          huellas.valor(i, QStringLiteral("Huella")).toLongLong()));
    }
    return guardado;
}

qint64 huellaEnPrincipal(const QSqlDatabase& principal, const QString& tabla) {
    return static_cast<qint64>(core::HuellaContenido(principal, tabla));
}

// El almacén corresponde a la base principal si se construyó con la misma
// versión del esquema, tiene los mismos alimentos y las tablas de origen no
// han cambiado desde que se construyó (según una huella del mismo motor): una
// base restaurada con los mismos alimentos pero otra ración, otro nombre u
// otro valor no corresponde.
bool correspondeA(const Guardado& guardado, const QSqlDatabase& principal) {
    if (guardado.version != core::VersionEsquema(principal))
        return false;
    if (resumenAlimentos(principal, QStringLiteral("mAlimentos"), QStringLiteral("id")) !=
        guardado.alimentos)
        return false;
    const QStringList tablas = tablasDeOrigen();
    if (guardado.huellas.size() != tablas.size())
        return false;
    const QString motor = nombreMotor(principal);
    for (const QString& tabla : tablas) {
        const auto huella = guardado.huellas.constFind(tabla);
        if (huella == guardado.huellas.constEnd() || huella->first != motor ||
            huella->second != huellaEnPrincipal(principal, tabla))
            return false;
    }
    return true;
}

// Filas por sentencia al copiar: una sentencia por fila cuesta más en Qt que
// en SQLite. Con 3 columnas quedan muy por debajo del límite de valores
// enlazados de una sentencia.
constexpr int kFilasPorSentencia = 100;

// Copia en `tabla` del almacén (columnas `columnas`) las filas de `lectura`
// en la base principal, de kFilasPorSentencia en kFilasPorSentencia con una
// sentencia preparada en el almacén.
void copiaFilas(const QSqlDatabase& principal, const QString& lectura, const QSqlDatabase& almacen,
                const QString& tabla, const QStringList& columnas) {
    const QString fila = QLatin1Char('(') +
                         QStringList(columnas.size(), QStringLiteral("?")).join(QLatin1Char(',')) +
                         QLatin1Char(')');
    const auto insercion = [&](int filas) {
        return QStringLiteral("INSERT INTO %1 (%2) VALUES %3")
            .arg(tabla, columnas.join(QStringLiteral(", ")),
                 QStringList(filas, fila).join(QLatin1Char(',')));
    };
    QSqlQuery destino(almacen);
    const auto prepara = [&](int filas) {
        if (!destino.prepare(insercion(filas)))
            throw ErrorBaseDeDatos(insercion(filas), destino.lastError().text());
    };
    const auto graba = [&](int filas) {
        if (!destino.exec())
            throw ErrorBaseDeDatos(insercion(filas), destino.lastError().text());
    };

    QSqlQuery origen = Ejecuta(principal, lectura);
    prepara(kFilasPorSentencia);
    QVariantList pendientes;
    int filas = 0;
    while (origen.next()) {
        for (int i = 0; i < columnas.size(); ++i)
            pendientes << origen.value(i);
        if (++filas == kFilasPorSentencia) {
            for (int i = 0; i < pendientes.size(); ++i)
                destino.bindValue(i, pendientes.at(i));
            graba(filas);
            pendientes.clear();
            filas = 0;
        }
    }
    if (origen.lastError().isValid())
        throw ErrorBaseDeDatos(lectura, origen.lastError().text());
    if (filas > 0) {
        prepara(filas);
        for (int i = 0; i < pendientes.size(); ++i)
            destino.bindValue(i, pendientes.at(i));
        graba(filas);
    }
}

// Las columnas de una tabla recién creada en el almacén con una definición
// del programa: nombres sin comillas, que PostgreSQL lee en minúsculas igual
// que los escribe el esquema.
QStringList columnasDe(const QSqlDatabase& almacen, const QString& tabla) {
    const Instantanea info = AbreConsulta(
        almacen, QStringLiteral("SELECT name FROM pragma_table_info(?) ORDER BY cid"), {tabla});
    QStringList columnas;
    for (int i = 0; i < info.filas(); ++i)
        columnas << info.valor(i, QStringLiteral("name")).toString();
    return columnas;
}

void construye(const QSqlDatabase& principal, const QSqlDatabase& almacen) {
    // Las huellas se toman antes de copiar: si otro puesto cambia los
    // alimentos mientras tanto, el almacén no corresponderá a esas huellas y
    // se rehará en el siguiente arranque, nunca al revés.
    QList<QPair<QString, qint64>> huellas;
    for (const QString& tabla : tablasDeOrigen())
        huellas << qMakePair(tabla, huellaEnPrincipal(principal, tabla));

    SqlTransaction transaccion(almacen);
    // Todo lo que hubiera, también lo de versiones anteriores del almacén. Los
    // nombres se leen del propio fichero: van citados.
    const Instantanea existentes = AbreConsulta(
        almacen, QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name "
                                "NOT LIKE 'sqlite_%'"));
    for (int i = 0; i < existentes.filas(); ++i) {
        Ejecuta(almacen,
                QStringLiteral("DROP TABLE %1")
                    .arg(entreComillas(existentes.valor(i, QStringLiteral("name")).toString())));
    }

    for (const TablaCopiada& copiada : kTablasCopiadas) {
        const QString tabla = QString::fromLatin1(copiada.nombre);
        Ejecuta(almacen, QStringLiteral("CREATE TABLE %1 (%2)")
                             .arg(tabla, QString::fromLatin1(copiada.columnas)));
        const QStringList columnas = columnasDe(almacen, tabla);
        copiaFilas(
            principal,
            QStringLiteral("SELECT %1 FROM %2").arg(columnas.join(QStringLiteral(", ")), tabla),
            almacen, tabla, columnas);
        for (const QString& indice :
             QString::fromLatin1(copiada.indices).split(QLatin1Char(';'), Qt::SkipEmptyParts))
            Ejecuta(almacen, indice);
    }

    Ejecuta(almacen, QStringLiteral("CREATE TABLE mIngestasRecomendadasSexo (id INTEGER PRIMARY "
                                    "KEY, Nombre VARCHAR(50))"));
    copiaFilas(principal, QStringLiteral("SELECT id, Nombre01 FROM mSexo"), almacen,
               QStringLiteral("mIngestasRecomendadasSexo"),
               {QStringLiteral("id"), QStringLiteral("Nombre")});
    Ejecuta(almacen,
            QStringLiteral("INSERT INTO mIngestasRecomendadasSexo (id, Nombre) VALUES (3, ?)"),
            {QStringLiteral("Ambos sexos")});

    for (const QString& tabla :
         {QStringLiteral("mAlimentosVELK"), QStringLiteral("mAlimentosVELK_RR")}) {
        Ejecuta(almacen, QStringLiteral("CREATE TABLE %1 (ID INTEGER PRIMARY KEY, "
                                        "idGrupoAlimentos INTEGER, Alimento VARCHAR(150), %2)")
                             .arg(tabla, columnasComponentes(QString(),
                                                             QStringLiteral("DOUBLE PRECISION"))));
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
    Ejecuta(almacen,
            QStringLiteral("INSERT INTO mAlimentosVELK (ID, idGrupoAlimentos, Alimento, %1) "
                           "SELECT a.id, a.idGrupoAlimentos, a.Nombre, %2 FROM mAlimentos a LEFT "
                           "JOIN mAlimentosComponentes c ON c.idAlimento = a.id GROUP BY a.id, "
                           "a.idGrupoAlimentos, a.Nombre")
                .arg(columnasComponentes(QString()), porCien.join(QStringLiteral(", "))));
    Ejecuta(almacen,
            QStringLiteral("INSERT INTO mAlimentosVELK_RR (ID, idGrupoAlimentos, Alimento, %1) "
                           "SELECT v.ID, v.idGrupoAlimentos, v.Alimento, %2 FROM mAlimentosVELK "
                           "v JOIN mAlimentos a ON a.id = v.ID")
                .arg(columnasComponentes(QString()), porRacion.join(QStringLiteral(", "))));

    Ejecuta(almacen, QStringLiteral("CREATE TABLE %1 (Tabla VARCHAR(50) PRIMARY KEY, Motor "
                                    "VARCHAR(20) NOT NULL, Huella BIGINT NOT NULL)")
                         .arg(kTablaHuellas));
    const QString motor = nombreMotor(principal);
    for (const auto& [tabla, huella] : huellas) {
        Ejecuta(almacen,
                QStringLiteral("INSERT INTO %1 (Tabla, Motor, Huella) VALUES (?, ?, ?)")
                    .arg(kTablaHuellas),
                {tabla, motor, huella});
    }

    // La versión no admite valores enlazados; es un entero del propio programa.
    Ejecuta(almacen,
            QStringLiteral("PRAGMA user_version = %1").arg(core::VersionEsquema(principal)));
    transaccion.commit();
}

// Aparta un fichero que no es un almacén legible, sin borrarlo.
void aparta(const QString& ruta) {
    const QString apartado =
        ruta + QStringLiteral(".danado-") +
        QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    if (!QFile::rename(ruta, apartado)) {
        throw ErrorBaseDeDatos(
            QString(),
            QStringLiteral("No se pudo apartar el almacén del explorador dañado «%1».").arg(ruta));
    }
}

}  // namespace

QString RutaAlmacenExplorador(const QSqlDatabase& principal, const QString& directorioUsuario) {
    if (core::MotorDe(principal) != core::Motor::PostgreSQL) {
        return QFileInfo(principal.databaseName())
            .absoluteDir()
            .filePath(QString::fromLatin1(kNombreAlmacenExplorador));
    }
    // Por un socket local el servidor no tiene dirección: cuenta su puerto.
    const Instantanea servidor = AbreConsulta(
        principal,
        QStringLiteral("SELECT COALESCE(host(inet_server_addr()), '') AS direccion, "
                       "COALESCE(inet_server_port(), current_setting('port')::integer) AS puerto, "
                       "current_database() AS base"));
    const QString identidad = QStringList{servidor.valor(0, QStringLiteral("direccion")).toString(),
                                          servidor.valor(0, QStringLiteral("puerto")).toString(),
                                          servidor.valor(0, QStringLiteral("base")).toString()}
                                  .join(QLatin1Char('\n'));
    const QByteArray huella =
        QCryptographicHash::hash(identidad.toUtf8(), QCryptographicHash::Sha256).toHex().left(16);
    return QDir(directorioUsuario)
        .filePath(QStringLiteral("velk2-%1.dll").arg(QString::fromLatin1(huella)));
}

AlmacenExplorador::AlmacenExplorador(QString conexion) : conexion_(std::move(conexion)) {}

QSqlDatabase AlmacenExplorador::db() const {
    return QSqlDatabase::database(conexion_, false);
}

void AlmacenExplorador::cierra() const {
    core::CierraConexion(conexion_);
}

EstadoAlmacen AlmacenExplorador::prepara(const QSqlDatabase& principal, const QString& ruta) const {
    cierra();
    if (core::MotorDe(principal) == core::Motor::SQLite &&
        QFileInfo(principal.databaseName()) == QFileInfo(ruta)) {
        throw ErrorBaseDeDatos(QString(), QStringLiteral("El almacén del explorador no puede ser "
                                                         "el fichero de la base principal."));
    }
    QDir().mkpath(QFileInfo(ruta).absolutePath());
    try {
        std::optional<Guardado> guardado;
        try {
            guardado = leeGuardado(core::AbreSQLite(ruta, conexion_));
        } catch (const ErrorBaseDeDatos& error) {
            // No es un almacén legible (fichero dañado o ajeno).
            RegistraError(QStringLiteral("leer el almacén del explorador"), error);
            cierra();
            aparta(ruta);
            construye(principal, core::AbreSQLite(ruta, conexion_));
            return EstadoAlmacen::Sustituido;
        }
        if (guardado && correspondeA(*guardado, principal))
            return EstadoAlmacen::Vigente;
        construye(principal, db());
        return EstadoAlmacen::Construido;
    } catch (const ErrorBaseDeDatos&) {
        cierra();
        throw;
    }
}

QString NombreTablaComposicion(TablaComposicion tabla) {
    return tabla == TablaComposicion::PorRacion ? QStringLiteral("mAlimentosVELK_RR")
                                                : QStringLiteral("mAlimentosVELK");
}

Instantanea ConsultaTablaComposicion(const AlmacenExplorador& almacen, TablaComposicion tabla) {
    return AbreConsulta(
        almacen.db(),
        QStringLiteral("SELECT t.ID, g.id AS idGrupoAlimentos, g.Nombre, t.Alimento, %1, "
                       "a.Racion FROM %2 t LEFT JOIN mAlimentos a ON t.ID = a.id LEFT JOIN "
                       "mGrupoAlimentos g ON t.idGrupoAlimentos = g.id ORDER BY t.ID")
            .arg(columnasComponentes(QStringLiteral("t.")), NombreTablaComposicion(tabla)));
}

}  // namespace trofalia::foods
