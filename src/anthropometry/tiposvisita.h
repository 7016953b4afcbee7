#pragma once
// Los valores con nombre que cruzan las capas de la visita: la situación
// fisiológica (ids de mEstados), el origen del gasto energético guardado
// (tVisitas.OrigenGastoEnergetico) y el semáforo de los indicadores. Los
// números solo existen al leer y escribir la base de datos.

#include <QString>

namespace trofalia::anthropometry {

// Ids de mEstados.
enum class EstadoFisiologico { Ninguna = 1, Gestacion = 2, Lactancia = 3 };

// De dónde sale el gasto energético de una visita: la estimación por grado de
// actividad de la propia visita, el estudio 8+8+8 o el estudio detallado. Un
// origen mayor es más detallado y no lo sustituye uno menor.
enum class OrigenGasto { EstimacionVisita = 1, Estudio888 = 2, EstudioDetallado = 3 };

// Un origen leído de la base; lo que no se reconoce es la estimación.
OrigenGasto OrigenDeCodigo(int codigo);
// Texto del origen ("Según cálculo simple." ...).
QString TextoOrigen(OrigenGasto origen);

// Semáforo de un indicador.
enum class Semaforo { Apagado = 0, Verde = 1, Ambar = 2, Rojo = 3 };

}  // namespace trofalia::anthropometry
