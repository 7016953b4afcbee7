#include "core/revisionalimentos.h"

#include <algorithm>

#include "core/basededatos.h"
#include "core/esquema.h"

namespace trofalia::core {

namespace {

const QString kCodigoUsuario = QStringLiteral("9999");

// Tablas de paso con las filas de la semilla: el guion se carga en ellas
// cambiando solo el nombre de la tabla de cada INSERT.
struct TablaDePaso {
    const char* original;
    const char* paso;
    const char* columnas;
};

const TablaDePaso kTablasDePaso[] = {
    {"mAlimentos", "RevisionAlimentos",
     "id INTEGER, Codigo VARCHAR(20), Nombre VARCHAR(250), Racion DOUBLE PRECISION, "
     "Comestible DOUBLE PRECISION, idGrupoAlimentos INTEGER, idGrupo2 INTEGER, idActual INTEGER"},
    {"mAlimentosComponentes", "RevisionComponentes",
     "idAlimento INTEGER, idComponente INTEGER, Valor DOUBLE PRECISION"},
    {"mMedidaCaseraAlimento", "RevisionMedidas",
     "idAlimento INTEGER, idMedidaCasera INTEGER, RacionHabitual DOUBLE PRECISION, "
     "Habitual BOOLEAN"},
    {"mGrupoAlimentosComerciales", "RevisionMarcas",
     "id INTEGER, Codigo INTEGER, Nombre VARCHAR(100)"},
};

void cargaEnTablasDePaso(const QSqlDatabase& db, QString guion) {
    for (const TablaDePaso& tabla : kTablasDePaso) {
        Ejecuta(db, QStringLiteral("CREATE TABLE %1 (%2)")
                        .arg(QLatin1String(tabla.paso), QLatin1String(tabla.columnas)));
        guion.replace(QStringLiteral("INSERT INTO %1 (").arg(QLatin1String(tabla.original)),
                      QStringLiteral("INSERT INTO %1 (").arg(QLatin1String(tabla.paso)));
    }
    EjecutaGuion(db, guion);
    Ejecuta(db, QStringLiteral("CREATE INDEX ixRevisionAlimentosId ON RevisionAlimentos (id)"));
    Ejecuta(db, QStringLiteral(
                    "CREATE INDEX ixRevisionAlimentosActual ON RevisionAlimentos (idActual)"));
}

void borraTablasDePaso(const QSqlDatabase& db) {
    for (const TablaDePaso& tabla : kTablasDePaso) {
        Ejecuta(db, QStringLiteral("DROP TABLE %1").arg(QLatin1String(tabla.paso)));
    }
}

// El id que tendrá en la base cada alimento de la semilla: el del alimento de
// referencia con su código; si no lo hay, el de la semilla cuando está libre;
// si no, uno nuevo tras el mayor.
void asignaIds(const QSqlDatabase& db) {
    Ejecuta(db,
            QStringLiteral("UPDATE RevisionAlimentos SET idActual = (SELECT MIN(a.id) FROM "
                           "mAlimentos a WHERE a.Codigo = RevisionAlimentos.Codigo AND "
                           "a.Codigo <> ?)"),
            {kCodigoUsuario});
    Ejecuta(db, QStringLiteral("UPDATE RevisionAlimentos SET idActual = id WHERE idActual IS "
                               "NULL AND id NOT IN (SELECT id FROM mAlimentos) AND id NOT IN "
                               "(SELECT idActual FROM RevisionAlimentos WHERE idActual IS NOT "
                               "NULL)"));
    const Instantanea sinId = AbreConsulta(
        db, QStringLiteral("SELECT id FROM RevisionAlimentos WHERE idActual IS NULL ORDER BY id"));
    if (sinId.filas() == 0)
        return;
    int siguiente =
        std::max(ValorEscalar(db, QStringLiteral("SELECT MAX(id) FROM mAlimentos")).toInt(),
                 ValorEscalar(db, QStringLiteral("SELECT MAX(idActual) FROM RevisionAlimentos"))
                     .toInt()) +
        1;
    for (int i = 0; i < sinId.filas(); ++i) {
        Ejecuta(db, QStringLiteral("UPDATE RevisionAlimentos SET idActual = ? WHERE id = ?"),
                {siguiente++, sinId.valor(i, QStringLiteral("id"))});
    }
}

}  // namespace

void RevisaAlimentosDeReferencia(const QSqlDatabase& db, const QString& semillaAlimentos) {
    if (ValorEscalar(db, QStringLiteral("SELECT COUNT(*) FROM mAlimentos")).toInt() == 0) {
        EjecutaGuion(db, semillaAlimentos);
        return;
    }
    cargaEnTablasDePaso(db, semillaAlimentos);
    asignaIds(db);
    // Los que ya estaban: sus columnas, desde la semilla.
    for (const char* columna : {"Nombre", "Racion", "Comestible", "idGrupoAlimentos", "idGrupo2"}) {
        Ejecuta(db,
                QStringLiteral("UPDATE mAlimentos SET %1 = (SELECT r.%1 FROM "
                               "RevisionAlimentos r WHERE r.idActual = mAlimentos.id) WHERE "
                               "Codigo <> ? AND id IN (SELECT idActual FROM "
                               "RevisionAlimentos)")
                    .arg(QLatin1String(columna)),
                {kCodigoUsuario});
    }
    Ejecuta(db, QStringLiteral("INSERT INTO mAlimentos (id, Codigo, Nombre, Racion, Comestible, "
                               "idGrupoAlimentos, idGrupo2) SELECT idActual, Codigo, Nombre, "
                               "Racion, Comestible, idGrupoAlimentos, idGrupo2 FROM "
                               "RevisionAlimentos WHERE idActual NOT IN (SELECT id FROM "
                               "mAlimentos)"));
    // Composición y medidas de todos ellos: las de la semilla.
    Ejecuta(db, QStringLiteral("DELETE FROM mAlimentosComponentes WHERE idAlimento IN (SELECT "
                               "idActual FROM RevisionAlimentos)"));
    Ejecuta(db, QStringLiteral("INSERT INTO mAlimentosComponentes (idAlimento, idComponente, "
                               "Valor) SELECT r.idActual, c.idComponente, c.Valor FROM "
                               "RevisionComponentes c JOIN RevisionAlimentos r ON r.id = "
                               "c.idAlimento"));
    Ejecuta(db, QStringLiteral("DELETE FROM mMedidaCaseraAlimento WHERE idAlimento IN (SELECT "
                               "idActual FROM RevisionAlimentos)"));
    Ejecuta(db, QStringLiteral("INSERT INTO mMedidaCaseraAlimento (idAlimento, idMedidaCasera, "
                               "RacionHabitual, Habitual) SELECT r.idActual, m.idMedidaCasera, "
                               "m.RacionHabitual, m.Habitual FROM RevisionMedidas m JOIN "
                               "RevisionAlimentos r ON r.id = m.idAlimento"));
    Ejecuta(db, QStringLiteral("DELETE FROM mGrupoAlimentosComerciales"));
    Ejecuta(db, QStringLiteral("INSERT INTO mGrupoAlimentosComerciales (id, Codigo, Nombre) "
                               "SELECT id, Codigo, Nombre FROM RevisionMarcas"));
    borraTablasDePaso(db);
}

void RevisaIngestasRecomendadas(const QSqlDatabase& db, const QString& semillaIngestas) {
    Ejecuta(db, QStringLiteral("DELETE FROM mIngestasRecomendadasDetalle"));
    Ejecuta(db, QStringLiteral("DELETE FROM mIngestasRecomendadas"));
    Ejecuta(db, QStringLiteral("DELETE FROM mIngestasRecomendadasOrigen"));
    EjecutaGuion(db, semillaIngestas);
}

}  // namespace trofalia::core
