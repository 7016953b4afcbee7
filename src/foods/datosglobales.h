#pragma once
// Los datos de alimentos que muchas ventanas leen (grupos de alimentos,
// grupos de intercambio, marcas comerciales, recetas y macronutrientes de cada
// alimento), cargados una vez al arrancar como instantáneas en memoria: lo que
// se añada después a la base no está en ellas hasta la siguiente carga.

#include <QSqlDatabase>

#include "core/basededatos.h"

namespace trofalia::foods {

struct DatosGlobales {
    core::Instantanea gruposAlimentos;    // GruposAlimentosCache
    core::Instantanea gruposAlimentos2;   // GruposAlimentos2Cache
    core::Instantanea gruposComerciales;  // GruposComercialesCache
    core::Instantanea recetas;            // RecetasCache
    core::Instantanea alimentosMacros;    // AlimentosMacrosCache
    bool cargados = false;
};

// Abre las cinco instantáneas en el orden de arranque. Lanza
// core::ErrorBaseDeDatos.
void CargaDatosGlobales(const QSqlDatabase& db);
// Suelta las instantáneas (antes de restaurar una copia de seguridad).
void CierraDatosGlobales();
const DatosGlobales& DatosGlobalesActuales();

// La consulta de AlimentosMacrosCache: cada alimento con sus valores de
// hidratos (10), proteínas (4) y grasas (5); un alimento sin alguna de las
// tres filas no aparece.
core::Instantanea ConsultaAlimentosMacros(const QSqlDatabase& db);

}  // namespace trofalia::foods
