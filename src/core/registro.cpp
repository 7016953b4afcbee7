#include "core/registro.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTextStream>

#include "core/basededatos.h"
#include "core/ubicaciones.h"

namespace trofalia::core {

QString RutaRegistro() {
    return QDir(DirectorioDatosUsuario()).filePath(QStringLiteral("trofalia.log"));
}

void RegistraLinea(const QString& contexto, const QString& texto) {
    const QString ruta = RutaRegistro();
    QDir().mkpath(QFileInfo(ruta).absolutePath());
    QFile fichero(ruta);
    if (!fichero.open(QIODevice::Append | QIODevice::Text)) {
        return;
    }
    QString linea = texto;
    linea.replace(QLatin1Char('\n'), QLatin1Char(' '));
    QTextStream salida(&fichero);
    salida << QDateTime::currentDateTime().toString(Qt::ISODate) << " [" << contexto << "] "
           << linea << '\n';
}

void RegistraError(const QString& contexto, const ErrorBaseDeDatos& error) {
    QString texto = error.detalle();
    if (!error.sentencia().isEmpty()) {
        texto += QStringLiteral(" | sentencia: ") + error.sentencia().simplified();
    }
    RegistraLinea(contexto, texto);
}

}  // namespace trofalia::core
