#include "foods/funcionesalimentos.h"

#include "core/basededatos.h"
#include "foods/nutrientes.h"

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
    ValorNutriente total = ValorNutriente::DeCodigo(a);
    total += ValorNutriente::DeCodigo(b);
    a = total.Codigo();
    return a;
}

}  // namespace trofalia::foods
