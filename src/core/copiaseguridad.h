#pragma once
// Copias de seguridad de la base de datos y su restauración.
//
// La copia de una base SQLite se hace con la API de copia en caliente de
// SQLite sobre la conexión abierta, de modo que es coherente aunque el
// programa esté escribiendo; la de una base de un servidor PostgreSQL, con
// pg_dump en su formato propio (se restaura en el servidor con pg_restore). Restaurar comprueba
// antes que el fichero elegido es una base de Trofalia íntegra y de una versión que este programa
// abre, guarda la base actual como copia de seguridad junto a ella y solo entonces la sustituye.
// Los fallos se comunican con ErrorCopiaSeguridad (mensaje en español).

#include <QDate>
#include <QDateTime>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <stdexcept>

namespace trofalia::core {

class ErrorCopiaSeguridad : public std::runtime_error {
public:
    explicit ErrorCopiaSeguridad(const QString& mensaje);
    const QString& mensaje() const { return mensaje_; }

private:
    QString mensaje_;
};

// "QBD-" + fecha "mm.dd.yy" + ".bkp"
QString NombreCopiaDelDia(const QDate& fecha);

// Ficheros de la carpeta de copias, por nombre.
QStringList ListaCopias(const QString& carpeta);

// Copia la base abierta en `db` al fichero `destino` (que se sustituye).
void HazCopiaDeSeguridad(const QSqlDatabase& db, const QString& destino);

// Vacío si `ruta` es una base de Trofalia íntegra que este programa puede
// abrir; si no, el motivo en español.
QString MotivoCopiaNoValida(const QString& ruta);

// Nombre para guardar la base `rutaBase` antes de restaurar:
// "<rutaBase>.antes-de-restaurar-aaaammdd-hhmmss" y, si ya existe un fichero
// con ese nombre, el primero libre de "-2", "-3"...
QString NombreLibreParaBaseAnterior(const QString& rutaBase, const QDateTime& momento);

// Sustituye la base `rutaBase` (cuya conexión ya debe estar cerrada) por la
// copia `rutaCopia`. Devuelve la ruta donde quedó guardada la base anterior.
QString RestauraCopiaDeSeguridad(const QString& rutaCopia, const QString& rutaBase);

}  // namespace trofalia::core
