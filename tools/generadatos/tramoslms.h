#pragma once
// Tramos de mCoeficientesLMS a partir de ajustes por grupos de edad: cada
// ajuste vale en el punto medio de su grupo; entre puntos medios L, M y S son
// rectas en la edad; antes del primero y después del último, constantes.

#include <QStringList>
#include <QVector>

#include "ajustelms.h"

struct GrupoLms {
    double desde;  // años
    double medio;  // años
    AjusteLms ajuste;
};

// Añade a `filas` los valores SQL de los tramos desde `inicio` (años).
void EscribeTramos(int medida, int sexo, double inicio, QVector<GrupoLms> grupos,
                   QStringList& filas);
