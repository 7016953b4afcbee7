#pragma once
// Referencias de crecimiento de la OMS como segunda fuente de
// mCoeficientesLMS: los patrones de 2006 (0 a 5 años, por día) y la referencia
// de 2007 (5 a 19 años, por mes). Cada día de los patrones es un tramo
// constante de un día (edad en años = días / 365,25); cada mes de la
// referencia de 2007 es un tramo con L, M y S rectos en la edad hasta el mes
// siguiente, que reproduce la interpolación de la OMS en meses con decimales.
// Escribe también las filas de la encuesta de ejemplo de la OMS con las
// puntuaciones z que calculó su programa, con las que las pruebas comprueban
// el resultado (con la edad en meses con decimales de la encuesta, que es la
// que usó la OMS, y las fechas, de las que el programa la calcula). Lanza ErrorGenerador si falta
// una tabla o no se lee.

#include <QString>

struct SalidaOms {
    QString sql;           // INSERT INTO mCoeficientesLMS ... (idFuente 5 y 6)
    QString verificacion;  // CSV: sexo,nacimiento,fecha,edad_meses,peso,talla,z*,f*
};

SalidaOms GeneraCrecimientoOms(const QString& carpetaOms);
