#include "core/copiaseguridad.h"

#include <sqlite3.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QUuid>
#include <filesystem>

#include "core/basededatos.h"
#include "core/dialecto.h"
#include "core/esquema.h"
#include "core/manejadorsqlite.h"

namespace trofalia::core {

ErrorCopiaSeguridad::ErrorCopiaSeguridad(const QString& mensaje)
    : std::runtime_error(mensaje.toStdString()), mensaje_(mensaje) {}

QString NombreCopiaDelDia(const QDate& fecha) {
    return QStringLiteral("QBD-") + fecha.toString(QStringLiteral("MM.dd.yy")) +
           QStringLiteral(".bkp");
}

QStringList ListaCopias(const QString& carpeta) {
    return QDir(carpeta).entryList(QDir::Files, QDir::Name);
}

namespace {

void copiaEntre(sqlite3* origen, sqlite3* destino) {
    sqlite3_backup* copia = sqlite3_backup_init(destino, "main", origen, "main");
    if (!copia) {
        throw ErrorCopiaSeguridad(QStringLiteral("No se pudo iniciar la copia: %1")
                                      .arg(QString::fromUtf8(sqlite3_errmsg(destino))));
    }
    int resultado = SQLITE_OK;
    do {
        resultado = sqlite3_backup_step(copia, 256);
        if (resultado == SQLITE_BUSY || resultado == SQLITE_LOCKED) {
            sqlite3_sleep(50);
        }
    } while (resultado == SQLITE_OK || resultado == SQLITE_BUSY || resultado == SQLITE_LOCKED);
    sqlite3_backup_finish(copia);
    if (resultado != SQLITE_DONE) {
        throw ErrorCopiaSeguridad(QStringLiteral("La copia no se completó: %1")
                                      .arg(QString::fromUtf8(sqlite3_errstr(resultado))));
    }
}

}  // namespace

namespace {

// Copia de una base de un servidor PostgreSQL con pg_dump, en su formato
// propio (se restaura con pg_restore), en el fichero `temporal`.
void copiaConPgDump(const QSqlDatabase& db, const QString& temporal) {
    const auto [conexion, contrasena] = SeparaContrasena(db.connectOptions());
    QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
    if (!contrasena.isEmpty())
        entorno.insert(QStringLiteral("PGPASSWORD"), contrasena);
    if (!db.password().isEmpty())
        entorno.insert(QStringLiteral("PGPASSWORD"), db.password());
    QProcess pgDump;
    pgDump.setProcessEnvironment(entorno);
    pgDump.start(QStringLiteral("pg_dump"),
                 {QStringLiteral("--format=custom"), QStringLiteral("--no-password"),
                  QStringLiteral("--file"), temporal, QStringLiteral("--dbname"), conexion});
    if (!pgDump.waitForStarted()) {
        throw ErrorCopiaSeguridad(QStringLiteral(
            "No se encontró pg_dump, el programa de copias de PostgreSQL. Instale las "
            "herramientas cliente de PostgreSQL en este puesto."));
    }
    pgDump.waitForFinished(-1);
    if (pgDump.exitStatus() != QProcess::NormalExit || pgDump.exitCode() != 0) {
        QFile::remove(temporal);
        throw ErrorCopiaSeguridad(
            QStringLiteral("pg_dump no pudo copiar la base del servidor: %1")
                .arg(QString::fromLocal8Bit(pgDump.readAllStandardError()).trimmed()));
    }
}

// Pone la copia terminada en su sitio: una copia a medias nunca ocupa el
// nombre de una buena.
void colocaCopia(const QString& temporal, const QString& destino) {
    QFile::setPermissions(temporal, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    std::error_code error;
    std::filesystem::rename(temporal.toStdString(), destino.toStdString(), error);
    if (error) {
        QFile::remove(temporal);
        throw ErrorCopiaSeguridad(QStringLiteral("No se pudo guardar la copia en «%1»: %2")
                                      .arg(destino, QString::fromStdString(error.message())));
    }
}

}  // namespace

void HazCopiaDeSeguridad(const QSqlDatabase& db, const QString& destino) {
    QDir().mkpath(QFileInfo(destino).absolutePath());
    // Se escribe en un fichero temporal y se renombra.
    const QString temporal = destino + QStringLiteral(".tmp");
    QFile::remove(temporal);
    if (EsPostgreSQL(db)) {
        copiaConPgDump(db, temporal);
        colocaCopia(temporal, destino);
        return;
    }
    sqlite3* origen = ManejadorSQLite(db);
    if (!origen) {
        throw ErrorCopiaSeguridad(QStringLiteral(
            "Las copias de seguridad solo se pueden hacer de una base SQLite o PostgreSQL."));
    }
    sqlite3* archivo = nullptr;
    if (sqlite3_open_v2(temporal.toUtf8().constData(), &archivo,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
        const QString detalle = QString::fromUtf8(sqlite3_errmsg(archivo));
        sqlite3_close(archivo);
        throw ErrorCopiaSeguridad(
            QStringLiteral("No se pudo crear el fichero «%1»: %2").arg(destino, detalle));
    }
    try {
        copiaEntre(origen, archivo);
    } catch (...) {
        sqlite3_close(archivo);
        QFile::remove(temporal);
        throw;
    }
    sqlite3_close(archivo);
    colocaCopia(temporal, destino);
}

QString MotivoCopiaNoValida(const QString& ruta) {
    if (!QFileInfo(ruta).isFile()) {
        return QStringLiteral("El fichero «%1» no existe.").arg(ruta);
    }
    const QString conexion = QStringLiteral("validacion-") + QUuid::createUuid().toString();
    QString motivo;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), conexion);
        db.setDatabaseName(ruta);
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        if (!db.open()) {
            motivo = QStringLiteral("No se puede abrir «%1».").arg(ruta);
        } else {
            try {
                const QString integridad =
                    ValorEscalar(db, QStringLiteral("PRAGMA integrity_check")).toString();
                const QStringList tablas = db.tables(QSql::Tables);
                if (integridad != QLatin1String("ok")) {
                    motivo = QStringLiteral("El fichero está dañado.");
                } else if (!tablas.contains(QStringLiteral("VersionEsquema")) ||
                           !tablas.contains(QStringLiteral("tPaciente"))) {
                    motivo = QStringLiteral("El fichero no es una copia de seguridad de Trofalia.");
                } else if (VersionEsquema(db) > VersionEsquemaDelPrograma()) {
                    motivo = QStringLiteral(
                        "La copia es de una versión más reciente de Trofalia y este programa no "
                        "puede abrirla.");
                }
            } catch (const ErrorBaseDeDatos&) {
                motivo = QStringLiteral("El fichero no es una base de datos de Trofalia.");
            }
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(conexion);
    return motivo;
}

QString NombreLibreParaBaseAnterior(const QString& rutaBase, const QDateTime& momento) {
    const QString base = rutaBase + QStringLiteral(".antes-de-restaurar-") +
                         momento.toString(QStringLiteral("yyyyMMdd-HHmmss"));
    // Dos restauraciones en el mismo segundo no deben pisarse: la segunda
    // lleva un contador.
    QString nombre = base;
    for (int contador = 2; QFileInfo::exists(nombre); ++contador) {
        nombre = base + QLatin1Char('-') + QString::number(contador);
    }
    return nombre;
}

QString RestauraCopiaDeSeguridad(const QString& rutaCopia, const QString& rutaBase) {
    // Sin fichero, la base es la de un servidor PostgreSQL: un puesto no la
    // sustituye.
    if (rutaBase.isEmpty()) {
        throw ErrorCopiaSeguridad(QStringLiteral(
            "La base de datos está en un servidor PostgreSQL: restáurela con las herramientas "
            "del propio servidor (pg_restore)."));
    }
    const QString motivo = MotivoCopiaNoValida(rutaCopia);
    if (!motivo.isEmpty()) {
        throw ErrorCopiaSeguridad(motivo);
    }
    const QString anterior = NombreLibreParaBaseAnterior(rutaBase, QDateTime::currentDateTime());
    if (QFileInfo::exists(rutaBase) && !QFile::copy(rutaBase, anterior)) {
        throw ErrorCopiaSeguridad(
            QStringLiteral("No se pudo guardar la base actual en «%1»; no se ha restaurado nada.")
                .arg(anterior));
    }
    const QString temporal = rutaBase + QStringLiteral(".restaurando");
    QFile::remove(temporal);
    if (!QFile::copy(rutaCopia, temporal)) {
        throw ErrorCopiaSeguridad(
            QStringLiteral("No se pudo copiar «%1»; no se ha restaurado nada.").arg(rutaCopia));
    }
    QFile::setPermissions(temporal, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    std::error_code error;
    std::filesystem::rename(temporal.toStdString(), rutaBase.toStdString(), error);
    if (error) {
        QFile::remove(temporal);
        throw ErrorCopiaSeguridad(
            QStringLiteral("No se pudo sustituir la base de datos: %1; no se ha restaurado nada.")
                .arg(QString::fromStdString(error.message())));
    }
    return anterior;
}

}  // namespace trofalia::core
