#pragma once
// Coeficientes LMS de las medidas sin curva del CDC, ajustados a percentiles
// publicados: NCHS 2021-2023 (peso y talla de adultos; cintura, cadera y
// perímetro del brazo de niños y adultos) y ANSUR II (diámetros, talla sentado
// y perímetros del muslo y la pantorrilla de adultos). Devuelve el SQL y un
// CSV con cada ajuste y su peor error relativo.

#include <QString>

struct SalidaAdultos {
    QString sql;
    QString ajustes;
};

SalidaAdultos GeneraCrecimientoAdultos(const QString& carpetaFuentes);
