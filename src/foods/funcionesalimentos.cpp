#include "foods/funcionesalimentos.h"

#include "core/basededatos.h"

namespace trofalia::foods {

using core::AbreConsulta;
using core::Instantanea;

qint16 GrupoDeAlimento(const QSqlDatabase& db, int idAlimento) {
    const Instantanea filas = AbreConsulta(
        db, QStringLiteral("SELECT idGrupoAlimentos FROM mAlimentos WHERE id = ?"), {idAlimento});
    const QString columna = QStringLiteral("idGrupoAlimentos");
    if (!filas.vacia() && !filas.valor(0, columna).isNull()) {
        const int grupo = filas.valor(0, columna).toInt();
        if (grupo < 25) {
            return static_cast<qint16>(grupo);
        }
    }
    return 25;
}

double SumaValorNutriente(double& a, double b) {
    if (a >= 0 && b >= 0) {
        a = a + b;
    } else if (a > 0 && b < 0) {
        // a se queda
    } else if (a == 0) {
        a = b;
    } else if (a < 0 && b > 0) {
        a = b;
    } else if (a < 0 && b == 0) {
        // a se queda
    } else {
        a = (a == -2.0 && b == -2.0) ? -2.0 : -1.0;
    }
    return a;
}

}  // namespace trofalia::foods
