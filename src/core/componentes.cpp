#include "core/componentes.h"

#include "core/basededatos.h"
#include "core/sqltransaction.h"

namespace trofalia::core {

QVector<ComponenteVisible> LeeComponentes(const QSqlDatabase& db) {
    const Instantanea filas = AbreConsulta(
        db, QStringLiteral("SELECT id, Nombre, idGrupoIngesta, PreMostrado FROM mComponentes "
                           "ORDER BY id"));
    QVector<ComponenteVisible> componentes;
    for (int i = 0; i < filas.filas(); ++i) {
        componentes.push_back({filas.valor(i, 0).toInt(), filas.valor(i, 1).toString(),
                               filas.valor(i, 2).toInt(), filas.valor(i, 3).toBool()});
    }
    return componentes;
}

void GrabaComponentesPreMostrados(const QSqlDatabase& db,
                                  const QVector<ComponenteVisible>& componentes) {
    SqlTransaction transaccion(db);
    for (const ComponenteVisible& componente : componentes) {
        Ejecuta(db, QStringLiteral("UPDATE mComponentes SET PreMostrado = ? WHERE id = ?"),
                {componente.preMostrado, componente.id});
    }
    transaccion.commit();
}

}  // namespace trofalia::core
