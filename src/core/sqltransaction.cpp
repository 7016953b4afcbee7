#include "core/sqltransaction.h"

#include <QHash>
#include <QSqlError>
#include <QSqlQuery>

#include "core/basededatos.h"
#include "core/registro.h"

namespace trofalia::core {

namespace {

// Profundidad de anidamiento por conexión. El programa usa la base de datos
// desde un solo hilo.
QHash<QString, int>& profundidades() {
    static QHash<QString, int> mapa;
    return mapa;
}

QString nombrePunto(int nivel) {
    return QStringLiteral("punto_%1").arg(nivel);
}

void ejecutaDirecta(const QSqlDatabase& db, const QString& sql) {
    QSqlQuery consulta(db);
    if (!consulta.exec(sql)) {
        throw ErrorBaseDeDatos(sql, consulta.lastError().text());
    }
}

}  // namespace

SqlTransaction::SqlTransaction(const QSqlDatabase& db) : db_(db) {
    int& profundidad = profundidades()[db_.connectionName()];
    nivel_ = profundidad;
    if (nivel_ == 0) {
        if (!db_.transaction()) {
            throw ErrorBaseDeDatos(QStringLiteral("BEGIN"), db_.lastError().text());
        }
    } else {
        ejecutaDirecta(db_, QStringLiteral("SAVEPOINT ") + nombrePunto(nivel_));
    }
    ++profundidad;
    abierta_ = true;
}

SqlTransaction::~SqlTransaction() {
    if (abierta_) {
        try {
            rollback();
        } catch (const ErrorBaseDeDatos& error) {
            RegistraError(QStringLiteral("deshacer transacción"), error);
        }
    }
}

void SqlTransaction::commit() {
    if (!abierta_) {
        return;
    }
    abierta_ = false;
    --profundidades()[db_.connectionName()];
    if (nivel_ == 0) {
        if (!db_.commit()) {
            const QString detalle = db_.lastError().text();
            db_.rollback();
            throw ErrorBaseDeDatos(QStringLiteral("COMMIT"), detalle);
        }
    } else {
        ejecutaDirecta(db_, QStringLiteral("RELEASE SAVEPOINT ") + nombrePunto(nivel_));
    }
}

void SqlTransaction::rollback() {
    if (!abierta_) {
        return;
    }
    abierta_ = false;
    --profundidades()[db_.connectionName()];
    if (nivel_ == 0) {
        if (!db_.rollback()) {
            throw ErrorBaseDeDatos(QStringLiteral("ROLLBACK"), db_.lastError().text());
        }
    } else {
        ejecutaDirecta(db_, QStringLiteral("ROLLBACK TO SAVEPOINT ") + nombrePunto(nivel_));
        ejecutaDirecta(db_, QStringLiteral("RELEASE SAVEPOINT ") + nombrePunto(nivel_));
    }
}

}  // namespace trofalia::core
