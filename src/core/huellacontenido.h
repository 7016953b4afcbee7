#pragma once
// Huella del contenido de una tabla: un número de 64 bits que cambia cuando
// cambia cualquier valor de cualquier columna de cualquier fila (también un
// nombre cambiado por otro de la misma longitud), o cuando se añade o se
// quita una fila. No depende del orden de las filas. Sirve para saber, sin
// comparar fila a fila, si algo derivado de una tabla sigue correspondiendo a
// ella; no es una firma criptográfica.
//
// Recorre la tabla una vez dentro del propio motor: en SQLite, con una
// función de agregado propia registrada en la conexión; en PostgreSQL, con una
// sola consulta en el servidor sobre el texto de cada fila. Los dos motores no
// dan el mismo número para el mismo contenido: la huella solo se compara con
// otra del mismo motor. Si la tabla no existe, lanza ErrorBaseDeDatos.

#include <QSqlDatabase>
#include <QString>
#include <QtGlobal>

namespace trofalia::core {

// `tabla` es una tabla del programa: nunca llega de fuera.
quint64 HuellaContenido(const QSqlDatabase& db, const QString& tabla);

}  // namespace trofalia::core
