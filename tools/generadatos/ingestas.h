#pragma once
// Ingestas recomendadas: mIngestasRecomendadasOrigen, mIngestasRecomendadas y
// mIngestasRecomendadasDetalle a partir de las tablas resumen de las DRI de las
// Academias Nacionales (RDA o AI), con el sodio y el potasio de 2019 y la
// energía de las Guías Alimentarias 2020-2025. La gestación y la lactancia son
// suplementos: lo que hay que sumar a la recomendación de la mujer de la misma
// edad.

#include <QString>

QString GeneraIngestasRecomendadas(const QString& carpetaFuentes);
