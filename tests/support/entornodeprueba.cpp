#include "support/entornodeprueba.h"

#include <QCoreApplication>
#include <QFile>
#include <QHash>
#include <QTemporaryDir>
#include <memory>
#include <stdexcept>

#include "core/basededatos.h"
#include "core/dialecto.h"
#include "core/esquema.h"

namespace trofalia::pruebas {

namespace {

constexpr auto kConexionAdministracion = "pruebas_administracion";

// Base del servidor de cada conexión abierta por las pruebas.
QHash<QString, QString>& basesDeConexion() {
    static QHash<QString, QString> bases;
    return bases;
}

QSqlDatabase administracion() {
    const QString nombre = QString::fromLatin1(kConexionAdministracion);
    QSqlDatabase db = QSqlDatabase::database(nombre, false);
    if (db.isValid() && db.isOpen()) {
        return db;
    }
    db = QSqlDatabase();
    return core::AbrePostgreSQL(CadenaServidorPruebas(), nombre);
}

// Nombre de base único entre procesos y dentro del proceso.
QString nombreBaseNueva() {
    static int contador = 0;
    return QStringLiteral("trofalia_prueba_%1_%2")
        .arg(QCoreApplication::applicationPid())
        .arg(++contador);
}

QSqlDatabase abreEnServidor(const QString& base, const QString& nombreConexion) {
    QSqlDatabase db = core::AbrePostgreSQL(
        core::ConClave(CadenaServidorPruebas(), QStringLiteral("dbname"), base), nombreConexion);
    basesDeConexion().insert(nombreConexion, base);
    return db;
}

// Crea una base en el servidor; su nombre lo genera la prueba, no llega de
// fuera, y CREATE DATABASE no admite valores enlazados.
QSqlDatabase creaEnServidor(const QString& plantilla, const QString& nombreConexion) {
    const QString base = nombreBaseNueva();
    core::Ejecuta(administracion(),
                  QStringLiteral("CREATE DATABASE %1 TEMPLATE %2").arg(base, plantilla));
    return abreEnServidor(base, nombreConexion);
}

}  // namespace

void PreparaEntornoDePrueba() {
    static std::unique_ptr<QTemporaryDir> carpeta;
    carpeta = std::make_unique<QTemporaryDir>();
    if (!carpeta->isValid()) {
        throw std::runtime_error("No se pudo crear la carpeta de usuario de la prueba");
    }
    qputenv("XDG_DATA_HOME", carpeta->filePath(QStringLiteral("datos")).toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", carpeta->filePath(QStringLiteral("config")).toLocal8Bit());
}

bool PruebasEnServidor() {
    return qEnvironmentVariable("TROFALIA_PRUEBAS_MOTOR") == QLatin1String("postgresql");
}

QString CadenaServidorPruebas() {
    return qEnvironmentVariable("TROFALIA_PRUEBAS_SERVIDOR");
}

QSqlDatabase AbreBaseCompleta(const QString& ruta, const QString& nombreConexion) {
    if (PruebasEnServidor()) {
        QSqlDatabase db = creaEnServidor(QString::fromLatin1(kPlantillaServidor), nombreConexion);
        core::PreparaBaseDeDatos(db);
        return db;
    }
    const QString plantilla = qEnvironmentVariable("TROFALIA_PLANTILLA_PRUEBAS");
    if (!plantilla.isEmpty() && QFile::exists(plantilla)) {
        if (!QFile::copy(plantilla, ruta)) {
            throw std::runtime_error("No se pudo copiar la base de datos plantilla");
        }
        QFile::setPermissions(ruta, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
    QSqlDatabase db = core::AbreSQLite(ruta, nombreConexion);
    // Con la plantilla solo comprueba la versión; sin ella crea la base.
    core::PreparaBaseDeDatos(db);
    return db;
}

QSqlDatabase AbreBaseVacia(const QString& ruta, const QString& nombreConexion) {
    if (PruebasEnServidor()) {
        return creaEnServidor(QStringLiteral("template0"), nombreConexion);
    }
    return core::AbreSQLite(ruta, nombreConexion);
}

QSqlDatabase AbreOtraConexion(const QSqlDatabase& db, const QString& nombreConexion) {
    if (core::MotorDe(db) == core::Motor::PostgreSQL) {
        return abreEnServidor(basesDeConexion().value(db.connectionName()), nombreConexion);
    }
    return core::AbreSQLite(db.databaseName(), nombreConexion);
}

void CierraBaseDePrueba(const QString& nombreConexion) {
    core::CierraConexion(nombreConexion);
    const QString base = basesDeConexion().take(nombreConexion);
    if (base.isEmpty()) {
        return;
    }
    for (const QString& otra : basesDeConexion()) {
        if (otra == base) {
            return;
        }
    }
    core::Ejecuta(administracion(), QStringLiteral("DROP DATABASE IF EXISTS %1").arg(base));
}

}  // namespace trofalia::pruebas
