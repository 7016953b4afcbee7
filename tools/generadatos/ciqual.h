#pragma once
// Alimentos españoles que SR28 no tiene, tomados de la tabla francesa CIQUAL
// 2025 (ANSES): las filas de <fuentes>/ciqual/ciqual2025_es_subset.tsv que
// nombra data/fuentes/alimentos_ciqual_es.csv, con nuestro nombre, grupos,
// ración y medida casera, y los valores pasados a nuestros 35 componentes.

#include <QString>
#include <QVector>
#include <array>

struct AlimentoCiqual {
    QString codigo;                  // "CQ" + alim_code: no choca con SR28 ni con los del usuario
    QString nombre;                  // nuestro nombre en español
    QString nombreOriginal;          // alim_nom_eng
    int grupoTradicional;            // mGrupoAlimentos.id, 2..23
    int grupoIntercambio;            // mGrupoAlimentos2.id, 1..16
    double racion;                   // ración habitual, gramos comestibles
    QString medida;                  // medida casera habitual (nombre de mMedidasCaseras)
    double gramosMedida;             // gramos comestibles de una medida
    std::array<double, 35> valores;  // componente id en [id - 1]; -1 sin dato, -2 trazas
};

// Lee la tabla de CIQUAL y nuestro fichero de nombres; lanza ErrorGenerador
// (csv.h) ante cualquier problema.
QVector<AlimentoCiqual> LeeAlimentosCiqual(const QString& carpetaFuentes,
                                           const QString& ficheroNombres);

// Valor de una celda de CIQUAL: "12,5" → 12.5; "traces" o "< x" (con o sin
// salto de línea tras "<") → -2 (trazas); "-" o vacía → -1 (sin dato).
double ValorCiqual(const QString& celda);
