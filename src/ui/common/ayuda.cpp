#include "ui/common/ayuda.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QUrl>

#include "core/ubicaciones.h"
#include "ui/common/mensajes.h"

namespace trofalia::ui {

void AbreAyuda(QWidget* padre) {
    const QDir ayuda(QDir(core::DirectorioSistema()).filePath(QStringLiteral("AyudaHTML")));
    QString pagina = ayuda.filePath(QStringLiteral("index.html"));
    if (!QFileInfo(pagina).isFile()) {
        pagina = ayuda.filePath(QStringLiteral("default.html"));
    }
    if (!QFileInfo(pagina).isFile() || !QDesktopServices::openUrl(QUrl::fromLocalFile(pagina))) {
        Avisa(padre, QStringLiteral("No se ha podido abrir la ayuda (%1).").arg(pagina));
    }
}

}  // namespace trofalia::ui
