#include "foods/datosglobales.h"

namespace trofalia::foods {

using core::AbreConsulta;
using core::Instantanea;

namespace {

DatosGlobales& datos() {
    static DatosGlobales unicos;
    return unicos;
}

}  // namespace

Instantanea ConsultaAlimentosMacros(const QSqlDatabase& db) {
    return AbreConsulta(
        db, QStringLiteral(
                "SELECT mAlimentos.id, mAlimentos.Codigo, mAlimentos.Nombre, mAlimentos.Racion, "
                "mAlimentos.Comestible, mAlimentos.idGrupoAlimentos, mAlimentos.idGrupo2, "
                "hc.Valor AS HC, p.Valor AS Proteinas, g.Valor AS Grasas "
                "FROM mAlimentos "
                "INNER JOIN mAlimentosComponentes p ON p.idAlimento = mAlimentos.id "
                "AND p.idComponente = 4 "
                "INNER JOIN mAlimentosComponentes g ON g.idAlimento = mAlimentos.id "
                "AND g.idComponente = 5 "
                "INNER JOIN mAlimentosComponentes hc ON hc.idAlimento = mAlimentos.id "
                "AND hc.idComponente = 10 "
                "ORDER BY mAlimentos.id"));
}

void CargaDatosGlobales(const QSqlDatabase& db) {
    DatosGlobales nuevos;
    nuevos.gruposAlimentos = AbreConsulta(
        db, QStringLiteral("SELECT id, Codigo, Nombre FROM mGrupoAlimentos WHERE Codigo >= 0 "
                           "ORDER BY Codigo"));
    nuevos.gruposAlimentos2 = AbreConsulta(
        db, QStringLiteral("SELECT id, Codigo, Nombre FROM mGrupoAlimentos2 ORDER BY Codigo"));
    nuevos.gruposComerciales = AbreConsulta(
        db, QStringLiteral(
                "SELECT id, Codigo, Nombre FROM mGrupoAlimentosComerciales ORDER BY Codigo"));
    nuevos.recetas = AbreConsulta(
        db, QStringLiteral("SELECT id, Nombre, Descripcion, Racion, Comestible FROM mRecetas "
                           "ORDER BY Codigo"));
    nuevos.alimentosMacros = ConsultaAlimentosMacros(db);
    nuevos.cargados = true;
    datos() = std::move(nuevos);
}

void CierraDatosGlobales() {
    datos() = DatosGlobales();
}

const DatosGlobales& DatosGlobalesActuales() {
    return datos();
}

}  // namespace trofalia::foods
