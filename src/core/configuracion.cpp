#include "core/configuracion.h"

#include <QSettings>
#include <optional>

#include "core/dialecto.h"

namespace trofalia::core {

namespace {
QSettings ajustes() {
    return QSettings(QStringLiteral("Trofalia"), QStringLiteral("Trofalia"));
}
const QString kClave = QStringLiteral("Configuracion/PorcionComestible");
const QString kClaveServidor = QStringLiteral("Configuracion/Servidor");
const QString kClaveRecordar = QStringLiteral("Configuracion/RecordarContrasenaServidor");

// La copia de trabajo; vacía hasta la primera lectura.
std::optional<int>& copiaDeTrabajo() {
    static std::optional<int> copia;
    return copia;
}
}  // namespace

int UsarPorcionComestible() {
    std::optional<int>& copia = copiaDeTrabajo();
    if (!copia) {
        copia = ajustes().value(kClave, 0).toInt() != 0 ? 1 : 0;
    }
    return *copia;
}

void CambiaPorcionComestible(int valor) {
    copiaDeTrabajo() = valor != 0 ? 1 : 0;
}

void GuardaPorcionComestible(int valor) {
    CambiaPorcionComestible(valor);
    QSettings s = ajustes();
    s.setValue(kClave, valor != 0 ? 1 : 0);
}

QString ServidorGuardado() {
    return ajustes().value(kClaveServidor).toString();
}

void GuardaServidor(const QString& cadenaConexion) {
    QSettings s = ajustes();
    const QString sinContrasena = SeparaContrasena(cadenaConexion.trimmed()).first;
    if (sinContrasena.isEmpty()) {
        s.remove(kClaveServidor);
    } else {
        s.setValue(kClaveServidor, sinContrasena);
    }
}

bool RecordarContrasenaServidor() {
    return ajustes().value(kClaveRecordar, false).toBool();
}

void GuardaRecordarContrasenaServidor(bool recordar) {
    QSettings s = ajustes();
    if (recordar) {
        s.setValue(kClaveRecordar, true);
    } else {
        s.remove(kClaveRecordar);
    }
}

}  // namespace trofalia::core
