#pragma once
// Registro de fallos inesperados: una línea por fallo en el fichero
// "trofalia.log" de la carpeta de datos del usuario. Solo se escriben el
// contexto, la sentencia (sin valores) y el texto del motor: nunca datos de
// pacientes. Escribir el registro no lanza nunca.

#include <QString>

namespace trofalia::core {

class ErrorBaseDeDatos;

QString RutaRegistro();
void RegistraLinea(const QString& contexto, const QString& texto);
void RegistraError(const QString& contexto, const ErrorBaseDeDatos& error);

}  // namespace trofalia::core
