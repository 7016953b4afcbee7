#pragma once
// La contraseña del servidor PostgreSQL en el llavero del sistema (Secret
// Service de GNOME o KWallet, por qtkeychain), solo cuando el usuario pide
// recordarla. Nunca se escribe en los ajustes ni en un fichero del programa.
// Cada contraseña va con la cadena de conexión (sin contraseña) como clave.
// Las operaciones esperan a que el llavero conteste; un llavero que no está o
// que rechaza la operación se anota en el registro y se trata como vacío.

#include <QString>
#include <optional>

namespace trofalia::ui {

std::optional<QString> LeeContrasenaDelLlavero(const QString& cadenaConexion);
// Devuelve el motivo en español si no se pudo guardar; vacío si se guardó.
QString GuardaContrasenaEnElLlavero(const QString& cadenaConexion, const QString& contrasena);
void BorraContrasenaDelLlavero(const QString& cadenaConexion);

}  // namespace trofalia::ui
