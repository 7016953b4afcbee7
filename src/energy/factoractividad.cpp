#include "energy/factoractividad.h"

#include "core/basededatos.h"

namespace trofalia::energy {

using core::AbreConsulta;
using core::Instantanea;

double FactorActividadFisica(const QSqlDatabase& db, int idPaciente, const QDate& fecha) {
    const Instantanea filas =
        AbreConsulta(db,
                     QStringLiteral("SELECT idActividadFisica FROM tVisitas WHERE idPaciente = ? "
                                    "AND Fecha <= ? AND Visible ORDER BY id DESC LIMIT 1"),
                     {idPaciente, fecha});
    if (filas.vacia()) {
        return 1.0;
    }
    switch (filas.valor(0, QStringLiteral("idActividadFisica")).toInt()) {
        case 1:
            return 0.8;
        case 2:
            return 0.9;
        case 3:
            return 1.0;
        case 4:
            return 1.1;
        case 5:
            return 1.2;
        default:
            return 0.0;
    }
}

}  // namespace trofalia::energy
