#pragma once
// Un paciente mínimo para las pruebas de la historia clínica y la analítica.

#include <QDate>
#include <QSqlDatabase>

#include "core/basededatos.h"

namespace trofalia::pruebas {

inline int CreaPaciente(const QSqlDatabase& db, const QDate& nacimiento, const QString& sexo,
                        const QString& nombre = QStringLiteral("Ana")) {
    return core::InsertaYDevuelveClave(
        db,
        QStringLiteral("INSERT INTO tPaciente (Apellidos, Nombres, FechaNacimiento, Sexo, Visible) "
                       "VALUES (?, ?, ?, ?, TRUE)"),
        {QStringLiteral("Prueba"), nombre, nacimiento, sexo});
}

}  // namespace trofalia::pruebas
