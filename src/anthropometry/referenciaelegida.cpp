/*
 * Reads and saves the growth reference chosen for the practice as a single row of sPreferencias
 * under one key. Reading falls back to the CDC when the table does not exist or the stored value
 * is anything but "OMS". Saving updates the row and inserts it only when no row was changed, so
 * the key ends up stored once.
 */
#include "anthropometry/referenciaelegida.h"

#include "core/basededatos.h"

namespace trofalia::anthropometry {

namespace {

const QString kClave = QStringLiteral("ReferenciasCrecimiento");

QString codigo(Referencia referencia) {
    return referencia == Referencia::Oms ? QStringLiteral("OMS") : QStringLiteral("CDC");
}

}  // namespace

Referencia ReferenciaElegida(const QSqlDatabase& db) {
    // The table name is compared case-insensitively, and without the table no query is run at all.
    if (!db.tables(QSql::Tables).contains(QStringLiteral("sPreferencias"), Qt::CaseInsensitive)) {
        return Referencia::Cdc;  // base anterior a la elección, sin migrar
    }
    const QString valor =
        core::ValorEscalar(db, QStringLiteral("SELECT Valor FROM sPreferencias WHERE Clave = ?"),
                           {kClave})
            .toString();
    // Only the exact text "OMS" selects the WHO; an empty, null or unknown value gives the CDC.
    return valor == QLatin1String("OMS") ? Referencia::Oms : Referencia::Cdc;
}

void GuardaReferencia(const QSqlDatabase& db, Referencia referencia) {
    QSqlQuery actualizada =
        core::Ejecuta(db, QStringLiteral("UPDATE sPreferencias SET Valor = ? WHERE Clave = ?"),
                      {codigo(referencia), kClave});
    // No row carried the key yet, so the first save creates it; later saves only update it.
    if (actualizada.numRowsAffected() < 1) {
        core::Ejecuta(db, QStringLiteral("INSERT INTO sPreferencias (Clave, Valor) VALUES (?, ?)"),
                      {kClave, codigo(referencia)});
    }
}

QString NombreReferencia(Referencia referencia) {
    return referencia == Referencia::Oms ? QStringLiteral("OMS (0–5 años) y OMS 2007 (5–19 años)")
                                         : QStringLiteral("CDC 2000");
}

}  // namespace trofalia::anthropometry
