#pragma once
// Lo que cambia de un motor de base de datos a otro (SQLite en el puesto,
// PostgreSQL en un servidor compartido). Los repositorios y las pruebas
// escriben SQL portable; lo que no lo es vive aquí y en la conexión
// (basededatos): la clave autonumérica de los guiones, las secuencias de las
// claves tras cargar filas con su id, y los mensajes que explican por qué no
// se pudo llegar a un servidor.

#include <QSqlDatabase>
#include <QSqlRecord>
#include <QString>
#include <utility>

namespace trofalia::core {

enum class Motor { SQLite, PostgreSQL };

Motor MotorDe(const QSqlDatabase& db);

// Traduce las marcas de los guiones de esquema al motor: {CLAVE} es la clave
// autonumérica de 32 bits.
QString TraduceAlMotor(Motor motor, QString sentencia);

// En PostgreSQL, las filas cargadas con su id (datos de referencia, copias)
// no avanzan la secuencia de la clave: la deja tras el mayor id de cada tabla
// para que el siguiente INSERT no repita uno. En SQLite no hace nada.
void AjustaSecuencias(const QSqlDatabase& db);

// Las columnas de una tabla del esquema, por su nombre tal como lo escribe
// el esquema ("tMenuElemento"): PostgreSQL guarda en minúsculas los nombres
// sin comillas. Vacío si la tabla no existe.
QSqlRecord ColumnasDeTabla(const QSqlDatabase& db, const QString& tabla);

// Por qué no se pudo abrir la conexión, en español, a partir del texto del
// controlador: servidor inalcanzable, inicio de sesión rechazado, base
// inexistente...
QString CausaFalloConexion(const QString& textoControlador);

// Una cadena de conexión de libpq ("clave=valor ...") con una clave añadida
// al final: en libpq, la última aparición de una clave es la que vale.
QString ConClave(const QString& cadenaConexion, const QString& clave, const QString& valor);

// Una cadena de conexión de PostgreSQL sin su contraseña ("password=..." o
// "password='...'"), y la contraseña: ni se guarda en los ajustes ni se pasa
// en los argumentos de otro programa, que cualquiera ve en la lista de
// procesos.
std::pair<QString, QString> SeparaContrasena(QString cadena);

}  // namespace trofalia::core
