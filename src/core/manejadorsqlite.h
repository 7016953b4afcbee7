#pragma once
// El manejador sqlite3 de una conexión QSQLITE, para lo que Qt SQL no ofrece
// (copia en caliente, funciones SQL propias). Solo lo usan los .cpp de core,
// que son los que enlazan SQLite.

#include <QSqlDatabase>

struct sqlite3;

namespace trofalia::core {

// nullptr si la conexión no es SQLite o no está abierta.
sqlite3* ManejadorSQLite(const QSqlDatabase& db);

}  // namespace trofalia::core
