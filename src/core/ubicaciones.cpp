#include "core/ubicaciones.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace trofalia::core {

QString UbicaBaseDeDatos(const OrigenesBaseDeDatos& origenes) {
    if (origenes.opcionLineaDeOrdenes && !origenes.opcionLineaDeOrdenes->isEmpty()) {
        return QFileInfo(*origenes.opcionLineaDeOrdenes).absoluteFilePath();
    }
    if (origenes.variableEntorno && !origenes.variableEntorno->isEmpty()) {
        return QFileInfo(*origenes.variableEntorno).absoluteFilePath();
    }
    const QDir programa(origenes.directorioPrograma);
    const QString nombre = QString::fromLatin1(kNombreBaseDeDatos);
    const QString junto = programa.filePath(nombre);
    if (QFileInfo(junto).isFile()) {
        return junto;
    }
    const QString enBD = programa.filePath(QStringLiteral("BD/") + nombre);
    if (QFileInfo(enBD).isFile()) {
        return enBD;
    }
    return QDir(origenes.directorioUsuario).filePath(nombre);
}

std::optional<QString> UbicaServidor(const std::optional<QString>& opcionLineaDeOrdenes,
                                     const std::optional<QString>& variableEntorno,
                                     const std::optional<QString>& guardada) {
    for (const auto& origen : {opcionLineaDeOrdenes, variableEntorno, guardada}) {
        if (origen && !origen->trimmed().isEmpty()) {
            return origen->trimmed();
        }
    }
    return std::nullopt;
}

QString DirectorioDatosUsuario() {
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

QString DirectorioSistema(const QString& directorioPrograma) {
    const QDir programa(directorioPrograma);
    if (programa.exists(QStringLiteral("Recursos"))) {
        return programa.absolutePath();
    }
    const QString compartido = programa.absoluteFilePath(QStringLiteral("../share/trofalia"));
    if (QFileInfo(compartido).isDir()) {
        return QDir::cleanPath(compartido);
    }
    return programa.absolutePath();
}

QString DirectorioSistema() {
    return DirectorioSistema(QCoreApplication::applicationDirPath());
}

QStringList DirectoriosDeSistema() {
    return {QStringLiteral("Recursos"),
            QStringLiteral("Recursos/DeSistema"),
            QStringLiteral("Recursos/DeSistema/EstadioSexual"),
            QStringLiteral("Recursos/DeSistema/EstudioOseo"),
            QStringLiteral("Recursos/DeSistema/Habitos"),
            QStringLiteral("Recursos/DeSistema/Varias")};
}

QStringList DirectoriosDeUsuario() {
    return {QStringLiteral("Recursos/DeUsuario"), QStringLiteral("Recursos/DeUsuario/EstudioOseo"),
            QStringLiteral("Recursos/DeUsuario/Foto"), QStringLiteral("CopiaDeSeguridad")};
}

bool CreaDirectoriosDeUsuario(const QString& directorioUsuario) {
    QDir base(directorioUsuario);
    bool todo = true;
    for (const QString& relativo : DirectoriosDeUsuario()) {
        todo = base.mkpath(relativo) && todo;
    }
    return todo;
}

QString PrimerDirectorioQueFalta(const QString& directorioSistema,
                                 const QString& directorioUsuario) {
    for (const QString& relativo : DirectoriosDeSistema()) {
        const QString ruta = QDir(directorioSistema).filePath(relativo);
        if (!QFileInfo(ruta).isDir()) {
            return ruta;
        }
    }
    for (const QString& relativo : DirectoriosDeUsuario()) {
        const QString ruta = QDir(directorioUsuario).filePath(relativo);
        if (!QFileInfo(ruta).isDir()) {
            return ruta;
        }
    }
    return {};
}

QString DirectorioCopiasDeSeguridad() {
    return QDir(DirectorioDatosUsuario()).filePath(QStringLiteral("CopiaDeSeguridad"));
}

QString DirectorioFotos() {
    return QDir(DirectorioDatosUsuario()).filePath(QStringLiteral("Recursos/DeUsuario/Foto"));
}

}  // namespace trofalia::core
