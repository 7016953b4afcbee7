#pragma once
// Recetario de partida (mRecetasGrupos, mRecetas, tRecetaGrupo y
// tRecetaElemento) a partir de data/fuentes/recetas_es.csv, compuesto por
// nosotros. Cada ingrediente se da por el código del alimento (mAlimentos.Codigo)
// y su nombre; los códigos se buscan en la tabla de alimentos generada (el texto
// de alimentos.sql) y un código que no está, o cuyo nombre no es el escrito,
// lanza ErrorGenerador, como cualquier línea mal formada.
//
// La semilla resuelve el id de cada alimento por su código al cargarse: en una
// base que ya existía, los alimentos que se añadieron después pueden tener
// otro id que en una base nueva. La ración de la receta es su peso bruto entre
// sus raciones y la porción comestible, la de sus ingredientes ponderada por
// sus gramos brutos.

#include <QString>

QString GeneraRecetas(const QString& rutaCsv, const QString& sqlAlimentos);
