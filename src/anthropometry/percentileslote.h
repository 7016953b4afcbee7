#pragma once
// Percentiles por lotes para investigación: lee filas CSV
// "sexo,fecha_nacimiento,fecha,medida,valor" (la medida por id o por nombre;
// CSV con comillas, CRLF, marca UTF-8 y ';' como separador si la cabecera lo
// usa: ver core/lectorcsv.h)
// y escribe las mismas filas con la edad en meses, los límites de referencia
// (P3 y P97, o P15 y P85 en las medidas de percentiles reducidos) y el
// percentil, o "N/D" cuando el valor queda fuera del rango aceptado. Los
// errores nombran la línea.

#include <QString>
#include <QStringList>
#include <QTextStream>
#include <QVector>

#include "anthropometry/referenciascrecimiento.h"

namespace trofalia::anthropometry {

struct MedidaCatalogo {
    int id = 0;
    QString nombre;
    bool reducidos = false;
};

struct ResultadoLote {
    int filas = 0;        // filas escritas
    QStringList errores;  // "Línea N: ..."
};

// Con la OMS, la edad de cada fila sigue su regla (días y meses con
// decimales); la columna edad_meses sigue siendo la de meses cumplidos.
ResultadoLote CalculaPercentilesLote(QTextStream& entrada, QTextStream& salida,
                                     const ReferenciasCrecimiento& referencias,
                                     const QVector<MedidaCatalogo>& medidas,
                                     Referencia referencia = Referencia::Cdc);

}  // namespace trofalia::anthropometry
