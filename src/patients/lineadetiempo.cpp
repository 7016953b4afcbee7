#include "patients/lineadetiempo.h"

#include "core/basededatos.h"

namespace trofalia::patients {

namespace {

struct ClaseEvento {
    QString clase;
    QString tabla;
    QString resumen;    // columna de la descripción
    QString condicion;  // además de paciente y Visible
};

const QVector<ClaseEvento>& clases() {
    static const QVector<ClaseEvento> lista = {
        {QStringLiteral("Datos Básicos"), QStringLiteral("tVisitas"), QStringLiteral("Resumen"),
         QStringLiteral(" AND NOT Detallada")},
        {QStringLiteral("Antrop. y GE"), QStringLiteral("tVisitas"), QStringLiteral("Resumen"),
         QStringLiteral(" AND Detallada")},
        {QStringLiteral("Analítica"), QStringLiteral("tAnalisis"), QStringLiteral("Resumen"), {}},
        {QStringLiteral("Dieta Intercambios"), QStringLiteral("tEncuesta"),
         QStringLiteral("Nombre"), QStringLiteral(" AND Tipo = 'I'")},
        {QStringLiteral("Dieta Gramajes"), QStringLiteral("tEncuesta"), QStringLiteral("Nombre"),
         QStringLiteral(" AND Tipo = 'G'")},
        {QStringLiteral("Rec.24h"), QStringLiteral("tEncuesta"), QStringLiteral("Nombre"),
         QStringLiteral(" AND Tipo = 'E'")},
        {QStringLiteral("CFC Reducida"),
         QStringLiteral("tEncuestaFrecuenciaConsumo"),
         QStringLiteral("Resumen"),
         {}},
        {QStringLiteral("Enc.Hab"),
         QStringLiteral("tEncuestaHabitos"),
         QStringLiteral("Resumen"),
         {}},
        {QStringLiteral("Mad.Osea"),
         QStringLiteral("tPacienteEdadOsea"),
         QStringLiteral("Descripcion"),
         {}},
        {QStringLiteral("Mad.Sexual"),
         QStringLiteral("tPacienteMaduracionSexual"),
         QStringLiteral("Descripcion"),
         {}},
        {QStringLiteral("Antrop.Deporte"),
         QStringLiteral("tAntropometriaDeporte"),
         QStringLiteral("Resumen"),
         {}},
    };
    return lista;
}

}  // namespace

const QStringList& ClasesDeEvento() {
    static const QStringList nombres = [] {
        QStringList lista;
        for (const ClaseEvento& clase : clases()) {
            lista << clase.clase;
        }
        return lista;
    }();
    return nombres;
}

QString TablaDeEvento(const QString& clase) {
    for (const ClaseEvento& c : clases()) {
        if (c.clase == clase.trimmed()) {
            return c.tabla;
        }
    }
    return {};
}

QVector<EventoPaciente> EventosDelPaciente(const QSqlDatabase& db, int idPaciente) {
    // Las tablas y columnas salen de la lista fija de clases; el paciente va
    // como valor enlazado en cada parte de la unión.
    QStringList partes;
    QVariantList valores;
    int orden = 0;
    for (const ClaseEvento& c : clases()) {
        partes << QStringLiteral(
                      "SELECT id, Fecha AS Fecha, '%1' AS ClaseDeItem, %2 AS Resumen, "
                      "%3 AS Orden FROM %4 WHERE idPaciente = ? AND Visible%5")
                      .arg(c.clase, c.resumen)
                      .arg(orden++)
                      .arg(c.tabla, c.condicion);
        valores << idPaciente;
    }
    const core::Instantanea filas =
        core::AbreConsulta(db,
                           partes.join(QStringLiteral(" UNION ALL ")) +
                               QStringLiteral(" ORDER BY Fecha DESC, Orden, id DESC"),
                           valores);
    QVector<EventoPaciente> eventos;
    eventos.reserve(filas.filas());
    for (int i = 0; i < filas.filas(); ++i) {
        eventos.push_back({filas.valor(i, 0).toInt(), filas.valor(i, 1).toDate(),
                           filas.valor(i, 2).toString(), filas.valor(i, 3).toString()});
    }
    return eventos;
}

bool OcultaEvento(const QSqlDatabase& db, const QString& clase, int id) {
    const QString tabla = TablaDeEvento(clase);
    if (tabla.isEmpty()) {
        return false;
    }
    core::Ejecuta(db, QStringLiteral("UPDATE %1 SET Visible = FALSE WHERE id = ?").arg(tabla),
                  {id});
    return true;
}

}  // namespace trofalia::patients
