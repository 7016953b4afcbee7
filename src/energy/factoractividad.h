#pragma once
// El factor de actividad física del paciente en una fecha, tomado de su
// última visita. Lanza core::ErrorBaseDeDatos si la consulta falla.

#include <QDate>
#include <QSqlDatabase>

namespace trofalia::energy {

// Factor del grado de actividad de la última visita visible del paciente en
// o antes de la fecha: 0.8, 0.9, 1, 1.1, 1.2 para los grados 1..5; 1 sin
// visita; 0 con un grado fuera de 1..5.
double FactorActividadFisica(const QSqlDatabase& db, int idPaciente, const QDate& fecha);

}  // namespace trofalia::energy
