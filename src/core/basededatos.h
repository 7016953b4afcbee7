#pragma once
// Acceso a la base de datos: la conexión única del programa ("ConexionGlobal"),
// la ejecución de sentencias preparadas con valores enlazados y la lectura de
// resultados como instantáneas en memoria (el papel de AbreConsulta).
//
// Toda sentencia que falla lanza ErrorBaseDeDatos. Quien inicia la operación
// decide: las ventanas dejan que la política común de errores la muestre, la
// registre y abandone la operación; SqlTransaction deshace lo escrito al
// desenrollarse la pila. El texto de la sentencia viaja en la excepción, pero
// nunca los valores enlazados (pueden ser datos personales).

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QString>
#include <QVariant>
#include <QVector>
#include <stdexcept>

namespace trofalia::core {

inline constexpr auto kNombreConexionGlobal = "ConexionGlobal";

class ErrorBaseDeDatos : public std::runtime_error {
public:
    ErrorBaseDeDatos(const QString& sentencia, const QString& detalle);
    const QString& sentencia() const { return sentencia_; }
    const QString& detalle() const { return detalle_; }

private:
    QString sentencia_;
    QString detalle_;
};

// Una grabación rechazada porque otro puesto cambió el registro desde que se
// leyó (su versión ya no es la leída). Las ventanas ofrecen volver a cargar
// o seguir editando; `versionActual` es la que tiene ahora la base, para que
// una nueva grabación, ya a sabiendas, sustituya lo del otro puesto.
inline const QString kMensajeConflictoEdicion = QStringLiteral(
    "Otro puesto ha modificado estos datos mientras usted los editaba, y no se ha grabado "
    "nada. Puede volver a cargarlos (se perderán sus cambios) o seguir editando: si vuelve a "
    "grabar, sus datos sustituirán a los del otro puesto.");

class ErrorConflictoEdicion : public ErrorBaseDeDatos {
public:
    ErrorConflictoEdicion(const QString& sentencia, int versionActual);
    int versionActual() const { return versionActual_; }

private:
    int versionActual_;
};

// Tras un UPDATE con "WHERE id = ? AND Version = ?" que no cambió ninguna
// fila: lanza ErrorConflictoEdicion si el registro sigue existiendo (con otra
// versión) o ErrorBaseDeDatos con `mensajeNoExiste` si ya no está.
[[noreturn]] void RechazaGrabacionSinFilas(const QSqlDatabase& db, const QString& tabla, int id,
                                           const QString& sentencia,
                                           const QString& mensajeNoExiste);

// La conexión global abierta por el arranque.
QSqlDatabase ConexionGlobal();

// Abre (o crea, si el fichero no existe) una base SQLite con el nombre de
// conexión dado. No prepara el esquema: de eso se ocupa Esquema.
QSqlDatabase AbreSQLite(const QString& ruta, const QString& nombreConexion);
void CierraConexion(const QString& nombreConexion);

// Abre una conexión a un servidor PostgreSQL con una cadena de conexión de
// libpq ("service=trofalia", "host=... dbname=... user=..."). Las contraseñas
// no pasan por el programa: libpq las toma de ~/.pgpass o de pg_service.conf.
// Si no puede, lanza ErrorBaseDeDatos con la causa en español en la primera
// línea del detalle y el texto del controlador debajo.
QSqlDatabase AbrePostgreSQL(const QString& cadenaConexion, const QString& nombreConexion,
                            const QString& contrasena = QString());

// Cómo nombrar la base en un mensaje: la ruta del fichero SQLite, o la base
// y el servidor de PostgreSQL.
QString DescripcionBase(const QSqlDatabase& db);

// Filas de una consulta leídas de una vez: se puede recorrer y volver a leer
// sin tocar la base de datos. Las columnas se buscan por nombre sin
// distinguir mayúsculas: PostgreSQL devuelve en minúsculas los nombres que el
// esquema escribe sin comillas ("Apellidos" llega como "apellidos").
class Instantanea {
public:
    Instantanea() = default;
    Instantanea(QSqlRecord cabecera, QVector<QSqlRecord> filas);

    int filas() const { return static_cast<int>(filas_.size()); }
    bool vacia() const { return filas_.isEmpty(); }
    int columnas() const { return cabecera_.count(); }
    QString nombreColumna(int columna) const { return cabecera_.fieldName(columna); }
    QVariant valor(int fila, int columna) const;
    QVariant valor(int fila, const QString& columna) const;
    const QSqlRecord& fila(int fila) const { return filas_.at(fila); }

private:
    QSqlRecord cabecera_;
    QVector<QSqlRecord> filas_;
};

// Prepara la sentencia, enlaza los valores por posición (marcadores "?") y la
// ejecuta. Lanza ErrorBaseDeDatos si algo falla.
QSqlQuery Ejecuta(const QSqlDatabase& db, const QString& sql, const QVariantList& valores = {});

// Ejecuta una consulta y devuelve todas sus filas en memoria.
Instantanea AbreConsulta(const QSqlDatabase& db, const QString& sql,
                         const QVariantList& valores = {});

// Primer valor de la primera fila, o un QVariant nulo si no hay filas.
QVariant ValorEscalar(const QSqlDatabase& db, const QString& sql, const QVariantList& valores = {});

// Clave de la fila recién insertada por `consulta`: la columna devuelta por
// "INSERT ... RETURNING", o lastInsertId() de la misma sentencia. Nunca una
// segunda consulta que pudiera ver la clave de otro.
qint32 UltimoIdentificador(QSqlQuery& consulta);

// Inserta y devuelve la clave nueva. `columnaClave` es la clave autonumérica
// de la tabla (id, Id, idTelefono...).
qint32 InsertaYDevuelveClave(const QSqlDatabase& db, const QString& sqlInsert,
                             const QVariantList& valores, const QString& columnaClave = "id");

bool EsPostgreSQL(const QSqlDatabase& db);

}  // namespace trofalia::core
