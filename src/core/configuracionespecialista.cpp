#include "core/configuracionespecialista.h"

#include "core/basededatos.h"
#include "core/sqltransaction.h"

namespace trofalia::core {

void GrabaConfiguracionEspecialista(const QSqlDatabase& db, const DatosEspecialista& datos,
                                    const QVector<ComponentePreMostrado>& componentes) {
    SqlTransaction transaccion(db);
    GrabaDatosEspecialista(db, datos);
    const QString sql = QStringLiteral("UPDATE mComponentes SET PreMostrado = ? WHERE id = ?");
    for (const ComponentePreMostrado& componente : componentes) {
        if (Ejecuta(db, sql, {componente.preMostrado, componente.id}).numRowsAffected() != 1) {
            throw ErrorBaseDeDatos(
                sql, QStringLiteral("No existe el componente %1.").arg(componente.id));
        }
    }
    transaccion.commit();
}

}  // namespace trofalia::core
