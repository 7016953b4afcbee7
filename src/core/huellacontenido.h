#pragma once
// Huella del contenido de una tabla: un número de 64 bits que cambia cuando
// cambia cualquier valor de cualquier columna de cualquier fila (también un
// nombre cambiado por otro de la misma longitud), o cuando se añade o se
// quita una fila. No depende del orden de las filas. Sirve para saber, sin
// comparar fila a fila, si algo derivado de una tabla sigue correspondiendo a
// ella; no es una firma criptográfica.
//
// Recorre la tabla una vez dentro de SQLite (una función de agregado propia
// registrada en la conexión). Solo para conexiones SQLite: con otra, o si la
// tabla no existe, lanza ErrorBaseDeDatos.

#include <QSqlDatabase>
#include <QString>
#include <QtGlobal>

namespace trofalia::core {

// `esquema` es el de la conexión ("main" o el de una base adjunta); `tabla`,
// una tabla del programa. Ninguno de los dos llega de fuera.
quint64 HuellaContenido(const QSqlDatabase& db, const QString& esquema, const QString& tabla);

}  // namespace trofalia::core
