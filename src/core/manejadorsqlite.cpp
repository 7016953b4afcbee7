#include "core/manejadorsqlite.h"

#include <QSqlDriver>
#include <QVariant>

namespace trofalia::core {

sqlite3* ManejadorSQLite(const QSqlDatabase& db) {
    const QVariant manejador = db.driver() ? db.driver()->handle() : QVariant();
    if (!manejador.isValid() || qstrcmp(manejador.typeName(), "sqlite3*") != 0) {
        return nullptr;
    }
    return *static_cast<sqlite3* const*>(manejador.constData());
}

}  // namespace trofalia::core
