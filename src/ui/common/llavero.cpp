#include "ui/common/llavero.h"

#include <qt6keychain/keychain.h>

#include <QEventLoop>

#include "core/registro.h"

namespace trofalia::ui {

namespace {

const QString kServicio = QStringLiteral("Trofalia");

// Lanza el trabajo y espera a que termine; devuelve si terminó sin error.
bool ejecuta(QKeychain::Job& trabajo, const QString& operacion) {
    trabajo.setAutoDelete(false);
    QEventLoop espera;
    QObject::connect(&trabajo, &QKeychain::Job::finished, &espera, &QEventLoop::quit);
    trabajo.start();
    espera.exec();
    if (trabajo.error() != QKeychain::NoError && trabajo.error() != QKeychain::EntryNotFound) {
        core::RegistraLinea(QStringLiteral("llavero"),
                            operacion + QStringLiteral(": ") + trabajo.errorString());
    }
    return trabajo.error() == QKeychain::NoError;
}

}  // namespace

std::optional<QString> LeeContrasenaDelLlavero(const QString& cadenaConexion) {
    QKeychain::ReadPasswordJob trabajo(kServicio);
    trabajo.setKey(cadenaConexion);
    if (!ejecuta(trabajo, QStringLiteral("leer la contraseña del servidor"))) {
        return std::nullopt;
    }
    return trabajo.textData();
}

QString GuardaContrasenaEnElLlavero(const QString& cadenaConexion, const QString& contrasena) {
    QKeychain::WritePasswordJob trabajo(kServicio);
    trabajo.setKey(cadenaConexion);
    trabajo.setTextData(contrasena);
    if (ejecuta(trabajo, QStringLiteral("guardar la contraseña del servidor"))) {
        return QString();
    }
    return QStringLiteral(
               "No se pudo guardar la contraseña en el llavero del sistema (%1). "
               "Guárdela en ~/.pgpass o escríbala al conectar.")
        .arg(trabajo.errorString());
}

void BorraContrasenaDelLlavero(const QString& cadenaConexion) {
    QKeychain::DeletePasswordJob trabajo(kServicio);
    trabajo.setKey(cadenaConexion);
    ejecuta(trabajo, QStringLiteral("borrar la contraseña del servidor"));
}

}  // namespace trofalia::ui
