#pragma once
// Alimentos de USDA SR28 con el nombre en español que les damos en
// data/fuentes/alimentos_es.csv: mAlimentos, mAlimentosComponentes (los 35
// componentes, -1 cuando la fuente no da el valor), mMedidaCaseraAlimento (de
// los pesos de SR28) y un CSV de procedencia con el nombre original.

#include <QString>

struct SalidaAlimentos {
    QString sql;
    QString procedencia;
};

SalidaAlimentos GeneraAlimentos(const QString& carpetaFuentes, const QString& ficheroNombres);
