#pragma once
// La referencia de crecimiento que usa la consulta, guardada en la base
// (sPreferencias, clave "ReferenciasCrecimiento", "OMS" o "CDC") para que
// todos los puestos vean los mismos percentiles. Una base nueva empieza con la
// OMS; una que ya tenía pacientes, con el CDC 2000 (migración 6). La visita,
// la gráfica de crecimiento, la ventana de inspección y la orden de
// percentiles por lotes la leen al abrirse. Los fallos de la base lanzan
// core::ErrorBaseDeDatos.

#include <QSqlDatabase>
#include <QString>

#include "anthropometry/referenciascrecimiento.h"

namespace trofalia::anthropometry {

// Sin preferencia guardada (o en una base aún sin migrar), el CDC.
Referencia ReferenciaElegida(const QSqlDatabase& db);
void GuardaReferencia(const QSqlDatabase& db, Referencia referencia);

// El nombre que ve el usuario: "OMS (0–5 años) y OMS 2007 (5–19 años)" o
// "CDC 2000".
QString NombreReferencia(Referencia referencia);

}  // namespace trofalia::anthropometry
