#include "core/configuracion.h"

#include <QSettings>

namespace trofalia::core {

namespace {
QSettings ajustes() {
    return QSettings(QStringLiteral("Trofalia"), QStringLiteral("Trofalia"));
}
const QString kClave = QStringLiteral("Configuracion/PorcionComestible");
}  // namespace

int UsarPorcionComestible() {
    return ajustes().value(kClave, 0).toInt() != 0 ? 1 : 0;
}

void GuardaPorcionComestible(int valor) {
    QSettings s = ajustes();
    s.setValue(kClave, valor != 0 ? 1 : 0);
}

}  // namespace trofalia::core
