#pragma once
// Ajuste de L, M y S (método LMS de Cole) a los percentiles publicados de una
// medida en un grupo: para cada L de una rejilla (-3 a 3 en pasos de 0,01) la
// transformación de Box-Cox y^L es lineal en la desviación normal z; la recta
// por mínimos cuadrados da M y S, y se elige la L con menor error relativo
// cuadrático en las unidades de la medida, entre las que dan una curva válida
// de los percentiles 2 a 98.

#include <QVector>
#include <utility>

struct AjusteLms {
    double L = 1, M = 0, S = 0;
    double peorErrorRelativo = 0;  // el mayor |predicho − publicado| / publicado
};

// Puntos (z, valor).
AjusteLms AjustaLms(const QVector<std::pair<double, double>>& puntos);

// z del percentil (3, 5, 10, 15, 25, 50, 75, 85, 90, 95, 97).
double DesviacionDePercentil(int percentil);
