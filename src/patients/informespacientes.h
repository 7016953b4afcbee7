#pragma once
// Los datos de los dos informes de pacientes: la lista de pacientes (en orden
// alfabético) y el informe de eventos de un paciente (sus datos y su línea de
// tiempo).

#include <QDate>
#include <QSqlDatabase>
#include <QString>

#include "core/informe.h"

namespace trofalia::patients {

// Fecha corta de los informes y las listas: dd/mm/aaaa.
QString FechaCorta(const QDate& fecha);

core::ModeloInforme InformeListaPacientes(const QSqlDatabase& db);

// `textoEvento` es el texto de la franja de contexto; `rutaFoto`, la foto del
// paciente (vacía si no tiene).
core::ModeloInforme InformeEventosPaciente(const QSqlDatabase& db, int idPaciente,
                                           const QString& textoEvento, const QString& rutaFoto);

}  // namespace trofalia::patients
