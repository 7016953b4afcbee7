#pragma once
// Esquema de los huesos de la mano izquierda en proyección posteroanterior
// (el pulgar a la derecha, como en la radiografía), dibujado por el programa:
// los veinte elementos del estudio de edad ósea y, en gris, los dedos II y IV
// y sus metacarpianos como referencia. Sirve de miniatura de cada elemento,
// con el suyo resaltado, cuando la instalación no trae su dibujo.

#include <QPixmap>
#include <QPointF>
#include <QSize>

namespace trofalia::ui {

// El esquema en `tamano` con el elemento `resaltado` (1 a 20) en el color de
// realce; 0 no resalta ninguno.
QPixmap DibujaMano(int resaltado, QSize tamano);

// El centro del elemento (1 a 20) en un esquema de `tamano`.
QPointF CentroElementoOseo(int elemento, QSize tamano);

// El color con que se resalta el elemento.
QColor ColorElementoResaltado();

}  // namespace trofalia::ui
