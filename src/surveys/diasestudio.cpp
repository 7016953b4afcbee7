#include "surveys/diasestudio.h"

#include "core/basededatos.h"
#include "core/errorformulario.h"
#include "core/fechas.h"
#include "core/sqltransaction.h"
#include "diets/menus.h"

namespace trofalia::surveys {

using core::AbreConsulta;
using core::Ejecuta;
using core::InsertaYDevuelveClave;
using core::Instantanea;

int CopiaDieta(const QSqlDatabase& db, int idEncuesta, int diaOrigen, int diaDestino,
               bool copiaContenido) {
    core::SqlTransaction transaccion(db);
    const int idOrigen = diets::IdDietaDelDia(db, idEncuesta, diaOrigen);
    if (idOrigen == -1) {
        return -1;
    }
    const int semana = (diaDestino - 1) / 7 + 1;
    const int idNuevo = InsertaYDevuelveClave(
        db,
        QStringLiteral(
            "INSERT INTO tDieta (idEncuesta, Dia, Nombre, Ingestas) VALUES (?, ?, ?, 0)"),
        {idEncuesta, diaDestino,
         core::NombreDelDia(diaDestino) + QStringLiteral(" de la %1 Semana").arg(semana)},
        QStringLiteral("Id"));

    const int planOrigen =
        core::ValorEscalar(
            db, QStringLiteral("SELECT idIntercambioAsociado FROM tDieta WHERE Id = ?"), {idOrigen})
            .toInt();
    if (planOrigen > 0) {
        const Instantanea plan = AbreConsulta(
            db,
            QStringLiteral("SELECT Hc, P, G, E, EA, D1, D2, D3, D4, D5, D6, D7 FROM tIntercambios "
                           "WHERE id = ?"),
            {planOrigen});
        if (!plan.vacia()) {
            QVariantList valores;
            for (int c = 0; c < plan.columnas(); ++c) {
                valores << plan.valor(0, c);
            }
            const int planNuevo = InsertaYDevuelveClave(
                db,
                QStringLiteral("INSERT INTO tIntercambios (Nombre, Descripcion, DeUsuario, Hc, P, "
                               "G, E, EA, D1, D2, D3, D4, D5, D6, D7) VALUES ('Pegada', "
                               "'Distribución de Usuario', TRUE, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                               "?)"),
                valores);
            Ejecuta(db,
                    QStringLiteral("INSERT INTO tIntercambiosDetalle (id, idMenu, "
                                   "idGrupoIntercambio, ValorObjetivo) SELECT ?, idMenu, "
                                   "idGrupoIntercambio, ValorObjetivo FROM tIntercambiosDetalle "
                                   "WHERE id = ?"),
                    {planNuevo, planOrigen});
            Ejecuta(db, QStringLiteral("UPDATE tDieta SET idIntercambioAsociado = ? WHERE Id = ?"),
                    {planNuevo, idNuevo});
        }
    }

    const Instantanea tomas = AbreConsulta(
        db,
        QStringLiteral("SELECT id, idIngesta, Nombre FROM tMenu WHERE idDieta = ? ORDER BY "
                       "idIngesta"),
        {idOrigen});
    for (int i = 0; i < tomas.filas(); ++i) {
        const int idToma = InsertaYDevuelveClave(
            db,
            QStringLiteral("INSERT INTO tMenu (idEncuesta, idDieta, idIngesta, Nombre) VALUES (?, "
                           "?, ?, ?)"),
            {idEncuesta, idNuevo, tomas.valor(i, 1), tomas.valor(i, 2)});
        if (copiaContenido) {
            diets::CopiaMenu(db, tomas.valor(i, 0).toInt(), idToma);
        }
    }
    Ejecuta(db, QStringLiteral("UPDATE tDieta SET Ingestas = ? WHERE Id = ?"),
            {tomas.filas(), idNuevo});
    transaccion.commit();
    return idNuevo;
}

void BorraDieta(const QSqlDatabase& db, int idEncuesta, int dia) {
    core::SqlTransaction transaccion(db);
    const int idDia = diets::IdDietaDelDia(db, idEncuesta, dia);
    if (idDia == -1) {
        return;
    }
    Ejecuta(db,
            QStringLiteral("DELETE FROM tMenuElemento WHERE idMenu IN (SELECT id FROM tMenu WHERE "
                           "idDieta = ?)"),
            {idDia});
    Ejecuta(db, QStringLiteral("DELETE FROM tMenu WHERE idDieta = ?"), {idDia});
    Ejecuta(db, QStringLiteral("DELETE FROM tDieta WHERE Id = ?"), {idDia});
    transaccion.commit();
}

ComprobacionPegado PortapapelesDias::CompruebaPegado(const QSqlDatabase& db, int idEncuesta,
                                                     int diaActual) const {
    if (diaCopiado_ == 0) {
        return ComprobacionPegado::NadaQuePegar;
    }
    const auto definido = [&](int dia) {
        return core::ValorEscalar(db,
                                  QStringLiteral("SELECT COUNT(*) FROM tDieta WHERE idEncuesta = "
                                                 "? AND Dia = ?"),
                                  {idEncuesta, dia})
                   .toInt() > 0;
    };
    if (!definido(diaCopiado_)) {
        return ComprobacionPegado::CopiaInexistente;
    }
    return definido(diaActual) ? ComprobacionPegado::DestinoConContenido
                               : ComprobacionPegado::Preguntar;
}

QString PortapapelesDias::PreguntaPegar(int diaActual) const {
    return QStringLiteral("Pegar el esquema del dia %1 al dia %2?").arg(diaCopiado_).arg(diaActual);
}

void PortapapelesDias::Pega(const QSqlDatabase& db, int idEncuesta, int diaActual,
                            bool completo) const {
    core::SqlTransaction transaccion(db);
    switch (CompruebaPegado(db, idEncuesta, diaActual)) {
        case ComprobacionPegado::NadaQuePegar:
            throw core::ErrorFormulario({kNadaQuePegar});
        case ComprobacionPegado::DestinoConContenido:
            throw core::ErrorFormulario({kDiaConContenido});
        case ComprobacionPegado::CopiaInexistente:
            throw core::ErrorFormulario({kDiaCopiadoInexistente});
        case ComprobacionPegado::Preguntar:
            break;
    }
    CopiaDieta(db, idEncuesta, diaCopiado_, diaActual, completo);
    transaccion.commit();
}

QString PortapapelesDias::PreguntaEliminar(int diaActual) {
    return QStringLiteral("Confirme eliminacion del día %1").arg(diaActual);
}

}  // namespace trofalia::surveys
