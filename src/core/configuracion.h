#pragma once
// Preferencias del usuario guardadas con QSettings (organización y programa
// "Trofalia", grupo "Configuracion"): si las cantidades tecleadas son gramos
// de porción comestible (1) o brutos (0), y el servidor PostgreSQL elegido en
// la ventana de configuración para este puesto.
//
// El programa trabaja con una copia en memoria (UsarPorcionComestible), leída
// de los ajustes la primera vez: CambiaPorcionComestible la cambia para esta
// sesión y solo GuardaPorcionComestible la escribe en los ajustes.

#include <QString>

namespace trofalia::core {

int UsarPorcionComestible();
void CambiaPorcionComestible(int valor);
void GuardaPorcionComestible(int valor);

// La cadena de conexión del servidor guardada para este puesto (vacía: la base
// SQLite local). Se guarda sin contraseña: si la cadena trae una, se quita.
QString ServidorGuardado();
void GuardaServidor(const QString& cadenaConexion);
// Si el arranque debe buscar la contraseña del servidor guardado en el llavero.
bool RecordarContrasenaServidor();
void GuardaRecordarContrasenaServidor(bool recordar);

}  // namespace trofalia::core
