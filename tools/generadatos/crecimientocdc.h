#pragma once
// Coeficientes LMS de las curvas de crecimiento CDC 2000 convertidos a tramos
// de edad con polinomios de grado 1 (términos 0 y 1), que reproducen L, M y S
// publicados en cada edad de la rejilla. Escribe también los percentiles 3,
// 50 y 97 publicados, con los que las pruebas comprueban el resultado.

#include <QString>

struct SalidaCrecimiento {
    QString sql;           // INSERT INTO mCoeficientesLMS ...
    QString verificacion;  // CSV: idMedida,idSexo,edadMeses,P3,P50,P97
};

SalidaCrecimiento GeneraCrecimientoCdc(const QString& carpetaCdc);
// El índice de masa corporal para la edad (bmiagerev.csv, 2 a 20 años), con su
// idFuente, para la migración que añade las fuentes de mCoeficientesLMS.
SalidaCrecimiento GeneraImcCdc(const QString& carpetaCdc);
