#pragma once
// Preferencias del usuario guardadas con QSettings (organización y programa
// "Trofalia", grupo "Configuracion"). Hoy solo una: si las cantidades
// tecleadas son gramos de porción comestible (1) o brutos (0).

namespace trofalia::core {

int UsarPorcionComestible();
void GuardaPorcionComestible(int valor);

}  // namespace trofalia::core
