#pragma once
// Tablas de composición corporal y peso de referencia:
// - mGrasaCorporalGrupo y mGrasaCorporalRango de Gallagher et al. 2000;
// - mPesoReferencia: niños por mes de edad con los percentiles 3, 50 y 97 del
//   peso para la edad del CDC 2000; adultos por sexo, talla y complexión con
//   la regla de IMC documentada en data/PROCEDENCIA.md.

#include <QString>

QString GeneraComposicion(const QString& carpetaFuentes);
