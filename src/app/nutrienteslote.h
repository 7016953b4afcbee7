#pragma once
// Nutrientes por lotes para investigación: lee filas CSV
// "comida,alimento,gramos" (o con ';', ver core/lectorcsv.h; una cabecera
// que empiece por "comida" se salta). El alimento es su código
// (mAlimentos.Codigo) o, si ningún alimento tiene ese código, su id. Los
// gramos son brutos, o comestibles si la cuarta columna dice
// "comestible=si". Escribe un CSV (RFC 4180, CRLF) con una fila por comida,
// en el orden en que aparecen, y una fila "Total", con los 35 nutrientes en
// el orden de los componentes bajo su nombre corto y su unidad; «sin dato» y
// «trazas» se escriben "[--]" y "[Tr]". Calcula con el motor de composición
// y no escribe nada en la base.
//
// Si alguna línea tiene un error no escribe nada: devuelve todos los
// errores, cada uno con su línea.

#include <QSqlDatabase>
#include <QStringList>
#include <QTextStream>

namespace trofalia::app {

struct ResultadoNutrientesLote {
    int comidas = 0;      // filas de comida escritas (sin contar el total)
    QStringList errores;  // "Línea N: ..."
};

ResultadoNutrientesLote CalculaNutrientesLote(QTextStream& entrada, QTextStream& salida,
                                              const QSqlDatabase& db);

}  // namespace trofalia::app
