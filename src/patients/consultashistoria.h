#pragma once
// Las tres consultas con parámetros de la historia clínica. Devuelven las
// columnas en las posiciones que espera la ventana de la historia:
// - cHistoria(miParametro = id de historia): id, Resumen, Fecha, idPaciente
//   (Resumen es la segunda);
// - cHistoriaDescripcion(miParametro): idHistoria, idSubClase, Descripcion
//   (subclase segunda, texto tercero);
// - cHistoriaDescripcionAnalitica(miParametro, miParametro1 = subclase):
//   idHistoria, idSubClase, idDetalleHistoria, Descripcion (hallazgo tercero,
//   marca cuarta).
// Lanzan ErrorBaseDeDatos si la consulta falla.

#include "core/basededatos.h"

namespace trofalia::patients {

core::Instantanea cHistoria(const QSqlDatabase& db, int miParametro);
core::Instantanea cHistoriaDescripcion(const QSqlDatabase& db, int miParametro);
core::Instantanea cHistoriaDescripcionAnalitica(const QSqlDatabase& db, int miParametro,
                                                int miParametro1);

}  // namespace trofalia::patients
