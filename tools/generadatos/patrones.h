#pragma once
// Catálogo de partida de patrones de intercambio (mPatronesIntercambio y
// mPatronesIntercambioDetalle) a partir de data/fuentes/patrones_intercambio_es.csv,
// escrito por nosotros. Cada patrón nombra un reparto: cómo se divide el
// hidrato de carbono de cada toma entre los diez grupos de hidratos.
//
// Lanza ErrorGenerador, con el fichero y la línea, si un patrón no suma 100 %
// entre hidratos, proteínas y grasas, si sus tomas no suman 100 %, si su
// energía no está entre 1.200 y 3.000 kcal, si su nombre se repite, si los
// diez factores de una toma no suman 1, si el reparto da factores a una toma
// que el patrón no usa o le falta una que sí usa, o si una línea está mal
// formada. Los patrones reciben los ids 1..n en el orden del fichero; ninguno
// lleva alcohol (EA = 0) y todos son del sistema (DeUsuario = FALSE).

#include <QString>

QString GeneraPatrones(const QString& rutaCsv);
