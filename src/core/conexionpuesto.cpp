#include "core/conexionpuesto.h"

#include <QUuid>

#include "core/basededatos.h"
#include "core/configuracion.h"
#include "core/dialecto.h"
#include "core/esquema.h"

namespace trofalia::core {

EleccionBase LeeEleccionBase() {
    EleccionBase eleccion;
    eleccion.cadena = ServidorGuardado();
    eleccion.servidor = !eleccion.cadena.isEmpty();
    eleccion.recordar = eleccion.servidor && RecordarContrasenaServidor();
    return eleccion;
}

QString ErrorEleccionBase(const EleccionBase& eleccion) {
    if (!eleccion.servidor) {
        return QString();
    }
    const auto [sinContrasena, contrasena] = SeparaContrasena(eleccion.cadena.trimmed());
    if (sinContrasena.isEmpty()) {
        return QStringLiteral(
            "Escriba la cadena de conexión del servidor, por ejemplo "
            "«service=trofalia» o «host=servidor dbname=trofalia "
            "user=trofalia».");
    }
    if (!contrasena.isEmpty()) {
        return QStringLiteral(
            "La cadena de conexión no debe llevar la contraseña: escríbala en "
            "su casilla.");
    }
    if (eleccion.recordar && eleccion.contrasena.isEmpty()) {
        return QStringLiteral(
            "Escriba la contraseña que quiere recordar, o desmarque «Recordar "
            "la contraseña».");
    }
    return QString();
}

void GuardaEleccionBase(const EleccionBase& eleccion) {
    GuardaServidor(eleccion.servidor ? eleccion.cadena : QString());
    GuardaRecordarContrasenaServidor(eleccion.servidor && eleccion.recordar);
}

QString PruebaConexionServidor(const QString& cadena, const QString& contrasena) {
    const QString conexion = QStringLiteral("prueba-") + QUuid::createUuid().toString();
    QString resultado;
    try {
        QSqlDatabase db = AbrePostgreSQL(cadena.trimmed(), conexion, contrasena);
        const QString base = DescripcionBase(db);
        if (BaseVacia(db)) {
            resultado = QStringLiteral(
                            "Conexión correcta con «%1». La base está vacía: Trofalia "
                            "creará sus tablas y sus datos la primera vez que se abra "
                            "con ella, si usted lo confirma.")
                            .arg(base);
        } else if (VersionEsquema(db) == 0) {
            resultado =
                QStringLiteral("La base «%1» no es una base de datos de Trofalia.").arg(base);
        } else if (VersionEsquema(db) > VersionEsquemaDelPrograma()) {
            resultado = QStringLiteral(
                            "La base «%1» es de una versión más reciente de Trofalia: "
                            "actualice el programa en este puesto.")
                            .arg(base);
        } else {
            resultado = QStringLiteral("Conexión correcta con «%1»: base de Trofalia, esquema %2.")
                            .arg(base)
                            .arg(VersionEsquema(db));
        }
    } catch (const ErrorBaseDeDatos& error) {
        resultado = QStringLiteral("No se pudo conectar con el servidor: %1").arg(error.detalle());
    }
    CierraConexion(conexion);
    return resultado;
}

}  // namespace trofalia::core
