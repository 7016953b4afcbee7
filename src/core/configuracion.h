#pragma once
// Preferencias del usuario guardadas con QSettings (organización y programa
// "Trofalia", grupo "Configuracion"). Hoy solo una: si las cantidades
// tecleadas son gramos de porción comestible (1) o brutos (0).
//
// El programa trabaja con una copia en memoria (UsarPorcionComestible), leída
// de los ajustes la primera vez: CambiaPorcionComestible la cambia para esta
// sesión y solo GuardaPorcionComestible la escribe en los ajustes.

namespace trofalia::core {

int UsarPorcionComestible();
void CambiaPorcionComestible(int valor);
void GuardaPorcionComestible(int valor);

}  // namespace trofalia::core
