#pragma once
// Aprendiz de la frecuencia de uso: para cada ingesta (desayuno, comida...)
// recuerda qué alimentos y recetas se ponen en ella, para que la selección de
// alimentos ofrezca primero los «Más utilizados» de esa ingesta.
//
// Cada vez que se graba una toma con elementos, la ingesta suma una
// actualización n (tTablaFrecuencias) y cada alimento o receta de la toma
// (tElementoFrecuencia) pasa de su factor f (0 si es nuevo) a
//   (f × n(n − 1)/2 + n) / (n(n + 1)/2),
// una media de sus usos en la que cada uso pesa n, el número de la
// actualización: quien está en todas las tomas desde la primera se queda en
// 1, y quien aparece por primera vez en la actualización n entra con 2/(n + 1)
// y se acerca a 1 con cada uso posterior.
//
// AprendeDeToma escribe todo o nada (un punto de guardado dentro de la
// transacción de quien graba la toma) y lanza core::ErrorBaseDeDatos si algo
// falla: quien graba lo registra y sigue, el aprendiz nunca impide grabar.

#include <QSqlDatabase>
#include <QVector>

namespace trofalia::foods {

// Un elemento de una toma: alimento ('A') o receta ('R'). Los complementos
// ('C') y cualquier otro tipo no se aprenden.
struct ElementoUsado {
    int id = 0;
    char tipo = 'A';
};

// Actualiza las frecuencias de la ingesta `codigoIngesta` con los elementos
// de la toma recién grabada. Un elemento repetido en la toma cuenta una vez;
// una toma sin alimentos ni recetas no cambia nada.
void AprendeDeToma(const QSqlDatabase& db, int codigoIngesta,
                   const QVector<ElementoUsado>& elementos);

// Los alimentos aprendidos para la ingesta con factor mayor que 0, del más
// frecuente al menos (a igual factor, por id).
QVector<int> AlimentosPorFrecuencia(const QSqlDatabase& db, int codigoIngesta);

}  // namespace trofalia::foods
