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
};

SalidaAlimentos GeneraAlimentos(const QString& carpetaFuentes, const QString& ficheroNombres);
