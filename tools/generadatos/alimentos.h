#pragma once
// Alimentos de USDA SR28 con el nombre en español que les damos en
// data/fuentes/alimentos_es.csv: mAlimentos, mAlimentosComponentes (los 35
// componentes, -1 cuando la fuente no da el valor), mMedidaCaseraAlimento (de
// los pesos de SR28), mGrupoAlimentosComerciales (las marcas de los nombres),
// un CSV de procedencia con el nombre original y otro con los alimentos de SR28
// que no se traen y el motivo.

#include <QString>

struct SalidaAlimentos {
    QString sql;
    QString procedencia;
    QString excluidos;
    QString raciones;  // las raciones revisadas a mano, con sus gramos brutos
    QString ciqual;    // procedencia de los alimentos de CIQUAL
};

// `ficheroRaciones`: raciones y medidas habituales revisadas a mano, en gramos
// comestibles (data/fuentes/raciones_es.csv). `ficheroCiqual`: los alimentos
// españoles que se toman de CIQUAL 2025 (data/fuentes/alimentos_ciqual_es.csv),
// que van tras los de SR28.
SalidaAlimentos GeneraAlimentos(const QString& carpetaFuentes, const QString& ficheroNombres,
                                const QString& ficheroRaciones, const QString& ficheroCiqual);

// Comprueba que cada fila de la lista de nombres revisados
// (data/verificacion/nombres_revisados.csv: ndb;anterior;nuevo;motivo) tiene
// como nombre nuevo el que el alimento lleva en el fichero de nombres. Lanza
// ErrorGenerador si no.
void CompruebaNombresRevisados(const QString& ficheroNombres, const QString& ficheroRevisados);
