#include "patients/lineadetiempo.h"

#include "core/basededatos.h"
#include "patients/clasesevento.h"

namespace trofalia::patients {

namespace {

// Lo que distingue la clase dentro de su tabla, con sus valores enlazados.
QString condicionDeClase(const ClaseEvento& clase, QVariantList& valores) {
    QString condicion;
    if (clase.detallada) {
        condicion += QStringLiteral(" AND Detallada = ?");
        valores << *clase.detallada;
    }
    if (!clase.tipoEstudio.isEmpty()) {
        condicion += QStringLiteral(" AND Tipo = ?");
        valores << clase.tipoEstudio;
    }
    return condicion;
}

}  // namespace

QVector<EventoPaciente> EventosDelPaciente(const QSqlDatabase& db, int idPaciente) {
    // Tablas, columnas y textos de clase salen del registro fijo; el paciente
    // y lo que distingue a cada clase van como valores enlazados.
    QStringList partes;
    QVariantList valores;
    int orden = 0;
    for (const ClaseEvento& c : ClasesEvento()) {
        valores << idPaciente;
        partes << QStringLiteral(
                      "SELECT id, Fecha AS Fecha, '%1' AS ClaseDeItem, %2 AS Resumen, %3 AS "
                      "Orden FROM %4 WHERE idPaciente = ? AND Visible%5")
                      .arg(c.clase, c.columnaResumen)
                      .arg(orden++)
                      .arg(c.tabla, condicionDeClase(c, valores));
    }
    const core::Instantanea filas =
        core::AbreConsulta(db,
                           partes.join(QStringLiteral(" UNION ALL ")) +
                               QStringLiteral(" ORDER BY Fecha DESC, Orden, id DESC"),
                           valores);
    QVector<EventoPaciente> eventos;
    eventos.reserve(filas.filas());
    for (int i = 0; i < filas.filas(); ++i) {
        eventos.push_back({filas.valor(i, QStringLiteral("id")).toInt(),
                           filas.valor(i, QStringLiteral("Fecha")).toDate(),
                           filas.valor(i, QStringLiteral("ClaseDeItem")).toString(),
                           filas.valor(i, QStringLiteral("Resumen")).toString()});
    }
    return eventos;
}

bool OcultaEvento(const QSqlDatabase& db, const QString& clase, int id) {
    const ClaseEvento* c = BuscaClaseEvento(clase);
    if (!c) {
        return false;
    }
    QVariantList valores{id};
    const QString condicion = condicionDeClase(*c, valores);
    QSqlQuery consulta = core::Ejecuta(
        db, QStringLiteral("UPDATE %1 SET Visible = FALSE WHERE id = ?%2").arg(c->tabla, condicion),
        valores);
    return consulta.numRowsAffected() > 0;
}

}  // namespace trofalia::patients
