#include "support/entornodeprueba.h"

#include <QFile>
#include <QTemporaryDir>
#include <memory>
#include <stdexcept>

#include "core/basededatos.h"
#include "core/esquema.h"

namespace trofalia::pruebas {

void PreparaEntornoDePrueba() {
    static std::unique_ptr<QTemporaryDir> carpeta;
    carpeta = std::make_unique<QTemporaryDir>();
    if (!carpeta->isValid()) {
        throw std::runtime_error("No se pudo crear la carpeta de usuario de la prueba");
    }
    qputenv("XDG_DATA_HOME", carpeta->filePath(QStringLiteral("datos")).toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", carpeta->filePath(QStringLiteral("config")).toLocal8Bit());
}

QSqlDatabase AbreBaseCompleta(const QString& ruta, const QString& nombreConexion) {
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

}  // namespace trofalia::pruebas
