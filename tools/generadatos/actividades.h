#pragma once
// Catálogo de actividades (mActividadesDetalladas) a partir de la lista escrita
// a mano en data/fuentes/actividades_es.csv: nombre en español, gasto en MET
// del Compendium of Physical Activities (2011) y las listas en que se ofrece.
// Factor = MET / 60, en kcal por kg y minuto (1 MET ≈ 1 kcal/kg/h). Lanza
// ErrorGenerador ante una línea mal formada.

#include <QString>

QString GeneraActividades(const QString& rutaCsv);
