#include "foods/aprendizfrecuencia.h"

#include <QSet>
#include <QString>
#include <utility>

#include "core/basededatos.h"
#include "core/sqltransaction.h"

namespace trofalia::foods {

using core::Ejecuta;

namespace {

// La etiqueta con que se guardan todas las frecuencias.
const QString kEtiqueta = QStringLiteral("miTAGtmp");

QString codigoControl(int codigoIngesta) {
    return QString::number(codigoIngesta);
}

// Número de esta actualización de la ingesta (1 la primera vez).
int sumaActualizacion(const QSqlDatabase& db, const QString& control) {
    const QSqlQuery suma =
        Ejecuta(db,
                QStringLiteral("UPDATE tTablaFrecuencias SET FrecuenciaAcumulada "
                               "= FrecuenciaAcumulada + 1 WHERE CodigoControl = ?"),
                {control});
    if (suma.numRowsAffected() == 0) {
        Ejecuta(
            db,
            QStringLiteral(
                "INSERT INTO tTablaFrecuencias (CodigoControl, FrecuenciaAcumulada) VALUES (?, 1)"),
            {control});
        return 1;
    }
    return core::ValorEscalar(db,
                              QStringLiteral("SELECT FrecuenciaAcumulada FROM tTablaFrecuencias "
                                             "WHERE CodigoControl = ?"),
                              {control})
        .toInt();
}

double nuevoFactor(double factor, int n) {
    const double anteriores = n * (n - 1) / 2.0;
    const double todas = n * (n + 1) / 2.0;
    return (factor * anteriores + n) / todas;
}

void aprendeElemento(const QSqlDatabase& db, const QString& control, const ElementoUsado& elemento,
                     int n) {
    const QString tipo(QLatin1Char(elemento.tipo));
    const QVariant guardado = core::ValorEscalar(
        db,
        QStringLiteral(
            "SELECT FactorDeFrecuencia FROM tElementoFrecuencia WHERE CodigoElemento = ? "
            "AND CodigoTipoElemento = ? AND CodigoControl = ? AND CodigoTAG = ?"),
        {elemento.id, tipo, control, kEtiqueta});
    if (guardado.isNull()) {
        Ejecuta(db,
                QStringLiteral("INSERT INTO tElementoFrecuencia (CodigoElemento, "
                               "CodigoTipoElemento, CodigoControl, CodigoTAG, FactorDeFrecuencia) "
                               "VALUES (?, ?, ?, ?, ?)"),
                {elemento.id, tipo, control, kEtiqueta, nuevoFactor(0, n)});
        return;
    }
    Ejecuta(db,
            QStringLiteral("UPDATE tElementoFrecuencia SET FactorDeFrecuencia = ? WHERE "
                           "CodigoElemento = ? AND CodigoTipoElemento = ? AND CodigoControl = ? "
                           "AND CodigoTAG = ?"),
            {nuevoFactor(guardado.toDouble(), n), elemento.id, tipo, control, kEtiqueta});
}

}  // namespace

void AprendeDeToma(const QSqlDatabase& db, int codigoIngesta,
                   const QVector<ElementoUsado>& elementos) {
    QVector<ElementoUsado> distintos;
    QSet<std::pair<int, char>> vistos;
    for (const ElementoUsado& elemento : elementos) {
        if ((elemento.tipo == 'A' || elemento.tipo == 'R') &&
            !vistos.contains({elemento.id, elemento.tipo})) {
            vistos.insert({elemento.id, elemento.tipo});
            distintos.append(elemento);
        }
    }
    if (distintos.isEmpty()) {
        return;
    }
    const QString control = codigoControl(codigoIngesta);
    core::SqlTransaction transaccion(db);
    const int n = sumaActualizacion(db, control);
    for (const ElementoUsado& elemento : distintos) {
        aprendeElemento(db, control, elemento, n);
    }
    transaccion.commit();
}

QVector<int> AlimentosPorFrecuencia(const QSqlDatabase& db, int codigoIngesta) {
    const core::Instantanea filas = core::AbreConsulta(
        db,
        QStringLiteral("SELECT CodigoElemento FROM tElementoFrecuencia WHERE CodigoTipoElemento = "
                       "'A' AND FactorDeFrecuencia > 0 AND CodigoControl = ? AND CodigoTAG = ? "
                       "ORDER BY FactorDeFrecuencia DESC, CodigoElemento"),
        {codigoControl(codigoIngesta), kEtiqueta});
    QVector<int> ids;
    ids.reserve(filas.filas());
    for (int i = 0; i < filas.filas(); ++i) {
        ids.append(filas.valor(i, 0).toInt());
    }
    return ids;
}

}  // namespace trofalia::foods
