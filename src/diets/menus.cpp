#include "diets/menus.h"

#include "core/basededatos.h"
#include "core/sqltransaction.h"

namespace trofalia::diets {

using core::AbreConsulta;
using core::Ejecuta;
using core::Instantanea;
using core::ValorEscalar;

int IdDietaDelDia(const QSqlDatabase& db, int idEncuesta, int dia) {
    const QVariant id =
        ValorEscalar(db, QStringLiteral("SELECT Id FROM tDieta WHERE idEncuesta = ? AND Dia = ?"),
                     {idEncuesta, dia});
    return id.isNull() ? -1 : id.toInt();
}

bool ExisteToma(const QSqlDatabase& db, int idEncuesta, int idDieta, int idIngesta) {
    return ValorEscalar(db,
                        QStringLiteral("SELECT COUNT(*) AS CUENTA FROM tMenu WHERE idEncuesta = ? "
                                       "AND idDieta = ? AND idIngesta = ?"),
                        {idEncuesta, idDieta, idIngesta})
               .toInt() > 0;
}

namespace {

// Plan de intercambio y código de ingesta de un menú; nada si el menú no existe.
struct PlanDelMenu {
    bool existe = false;
    int idPlan = 0;
    int idIngesta = 0;
};

PlanDelMenu planDelMenu(const QSqlDatabase& db, int idMenu) {
    const Instantanea filas = AbreConsulta(
        db,
        QStringLiteral("SELECT tMenu.idIngesta, tDieta.idIntercambioAsociado FROM tMenu "
                       "LEFT JOIN tDieta ON tDieta.Id = tMenu.idDieta WHERE tMenu.id = ?"),
        {idMenu});
    if (filas.vacia()) {
        return {};
    }
    return {true, filas.valor(0, QStringLiteral("idIntercambioAsociado")).toInt(),
            filas.valor(0, QStringLiteral("idIngesta")).toInt()};
}

}  // namespace

void CopiaMenu(const QSqlDatabase& db, int idMenuOrigen, int idMenuDestino) {
    core::SqlTransaction transaccion(db);
    const Instantanea elementos = AbreConsulta(
        db,
        QStringLiteral("SELECT idElemento, \"Tipo Elemento\", Cantidad, Orden FROM tMenuElemento "
                       "WHERE idMenu = ? ORDER BY Orden"),
        {idMenuOrigen});
    for (int i = 0; i < elementos.filas(); ++i) {
        Ejecuta(db,
                QStringLiteral("INSERT INTO tMenuElemento (idMenu, idElemento, \"Tipo Elemento\", "
                               "Cantidad, Orden) VALUES (?, ?, ?, ?, ?)"),
                {idMenuDestino, elementos.valor(i, QStringLiteral("idElemento")),
                 elementos.valor(i, QStringLiteral("Tipo Elemento")),
                 elementos.valor(i, QStringLiteral("Cantidad")),
                 elementos.valor(i, QStringLiteral("Orden"))});
    }
    const PlanDelMenu destino = planDelMenu(db, idMenuDestino);
    if (destino.existe) {
        const PlanDelMenu origen = planDelMenu(db, idMenuOrigen);
        const Instantanea valores = AbreConsulta(
            db,
            QStringLiteral("SELECT idGrupoIntercambio, ValorReal FROM tIntercambiosDetalle "
                           "WHERE id = ? AND idMenu = ?"),
            {origen.idPlan, origen.idIngesta});
        for (int i = 0; i < valores.filas(); ++i) {
            Ejecuta(db,
                    QStringLiteral("UPDATE tIntercambiosDetalle SET ValorReal = ? WHERE id = ? "
                                   "AND idMenu = ? AND idGrupoIntercambio = ?"),
                    {valores.valor(i, QStringLiteral("ValorReal")), destino.idPlan,
                     destino.idIngesta, valores.valor(i, QStringLiteral("idGrupoIntercambio"))});
        }
    }
    transaccion.commit();
}

}  // namespace trofalia::diets
