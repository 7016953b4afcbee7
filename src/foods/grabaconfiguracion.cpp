#include "foods/grabaconfiguracion.h"

#include "core/sqltransaction.h"

namespace trofalia::foods {

void GrabaConfiguracion(const QSqlDatabase& db, const core::DatosEspecialista& datos,
                        const QVector<ComponenteVisible>& componentes) {
    core::SqlTransaction transaccion(db);
    core::GrabaDatosEspecialista(db, datos);
    GrabaComponentesPreMostrados(db, componentes);
    transaccion.commit();
}

}  // namespace trofalia::foods
