#pragma once
// La línea de tiempo del paciente: todos sus eventos visibles de las once
// clases, los más recientes primero, y la baja (ocultación) de un evento. La
// clase del evento ("Datos Básicos", "Rec.24h"...) decide su tabla y su
// ventana.

#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVector>

namespace trofalia::patients {

struct EventoPaciente {
    int id = 0;
    QDate fecha;
    QString clase;    // ClaseDeItem
    QString resumen;  // descripción
};

// Las once clases, en el orden en que se unen.
const QStringList& ClasesDeEvento();

// Tabla de la clase, o vacío si la clase no existe.
QString TablaDeEvento(const QString& clase);

QVector<EventoPaciente> EventosDelPaciente(const QSqlDatabase& db, int idPaciente);

// Oculta (Visible = FALSE) el evento; no toca sus filas de detalle. Devuelve
// false si la clase no se conoce.
bool OcultaEvento(const QSqlDatabase& db, const QString& clase, int id);

}  // namespace trofalia::patients
