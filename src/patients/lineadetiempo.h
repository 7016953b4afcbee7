#pragma once
// La línea de tiempo del paciente: todos sus eventos visibles de las clases del
// registro (clasesevento.h), los más recientes primero, y la baja (ocultación)
// de un evento. Los fallos de la base lanzan core::ErrorBaseDeDatos.

#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <QVector>

namespace trofalia::patients {

struct EventoPaciente {
    int id = 0;
    QDate fecha;
    QString clase;    // ClaseDeItem
    QString resumen;  // descripción
};

QVector<EventoPaciente> EventosDelPaciente(const QSqlDatabase& db, int idPaciente);

// Oculta (Visible = FALSE) el evento; no toca sus filas de detalle. Devuelve
// false si la clase no se conoce o si no existe un evento de esa clase con
// ese id.
bool OcultaEvento(const QSqlDatabase& db, const QString& clase, int id);

}  // namespace trofalia::patients
