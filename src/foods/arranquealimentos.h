#pragma once
// El arranque completo del programa: la secuencia de core::Inicio con los
// pasos de alimentos en su sitio (el almacén del explorador tras preparar el
// esquema y los datos globales de alimentos al final). La usan el programa y
// "trofalia --comprobar".

#include "core/arranque.h"

namespace trofalia::foods {

core::PasosArranque PasosArranqueAlimentos();

// core::Inicio con PasosArranqueAlimentos(). En el resultado,
// derivadosPreparados dice si el almacén del explorador quedó preparado y
// abierto en su conexión (AlmacenExplorador()).
core::ResultadoArranque Inicio(const core::OpcionesArranque& opciones);

}  // namespace trofalia::foods
