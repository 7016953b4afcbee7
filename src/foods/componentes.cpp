#include "foods/componentes.h"

#include "core/basededatos.h"
#include "core/sqltransaction.h"

namespace trofalia::foods {

using core::AbreConsulta;
using core::Ejecuta;
using core::Instantanea;

QVector<ComponenteVisible> LeeComponentes(const QSqlDatabase& db) {
    const Instantanea filas = AbreConsulta(
        db, QStringLiteral("SELECT id, Nombre, idGrupoIngesta, PreMostrado FROM mComponentes "
                           "ORDER BY id"));
    QVector<ComponenteVisible> componentes;
    for (int i = 0; i < filas.filas(); ++i) {
        componentes.push_back({filas.valor(i, QStringLiteral("id")).toInt(),
                               filas.valor(i, QStringLiteral("Nombre")).toString(),
                               filas.valor(i, QStringLiteral("idGrupoIngesta")).toInt(),
                               filas.valor(i, QStringLiteral("PreMostrado")).toBool()});
    }
    return componentes;
}

void GrabaComponentesPreMostrados(const QSqlDatabase& db,
                                  const QVector<ComponenteVisible>& componentes) {
    core::SqlTransaction transaccion(db);
    const QString sql = QStringLiteral("UPDATE mComponentes SET PreMostrado = ? WHERE id = ?");
    for (const ComponenteVisible& componente : componentes) {
        if (Ejecuta(db, sql, {componente.preMostrado, componente.id}).numRowsAffected() != 1) {
            throw core::ErrorBaseDeDatos(
                sql, QStringLiteral("No existe el componente %1.").arg(componente.id));
        }
    }
    transaccion.commit();
}

}  // namespace trofalia::foods
