#pragma once
// El entorno de cada programa de pruebas: una carpeta de usuario propia (datos
// y configuración), para que las pruebas no compartan registro, copias de
// seguridad, fotos ni QSettings cuando CTest las ejecuta en paralelo, y la
// base de datos plantilla que se copia en cada prueba en lugar de sembrar de
// nuevo los datos de referencia.
//
// El motor sale del entorno: con TROFALIA_PRUEBAS_MOTOR=postgresql, cada base
// de prueba es una base nueva del servidor de TROFALIA_PRUEBAS_SERVIDOR (una
// cadena de conexión de libpq; la deja scripts/servidorpruebas), creada a
// partir de la base plantilla del servidor y borrada al cerrarla. Si no, un
// fichero SQLite.

#include <QSqlDatabase>
#include <QString>

namespace trofalia::pruebas {

// Nombre de la base plantilla en el servidor de pruebas.
inline constexpr auto kPlantillaServidor = "trofalia_plantilla";

// Crea la carpeta de usuario del proceso y apunta a ella XDG_DATA_HOME y
// XDG_CONFIG_HOME. Se llama al principio de main, antes de crear la
// aplicación de Qt. La carpeta se borra al terminar el proceso.
void PreparaEntornoDePrueba();

// Las pruebas de este proceso son las de PostgreSQL.
bool PruebasEnServidor();
// La cadena de conexión del servidor de pruebas (vacía si no hay servidor).
QString CadenaServidorPruebas();

// Deja en `ruta` una base de datos completa (esquema y datos de referencia),
// abierta con el nombre de conexión dado. Copia la plantilla que la compilación
// deja en TROFALIA_PLANTILLA_PRUEBAS; sin ella (una prueba lanzada a mano sin
// compilar la plantilla), crea la base desde cero. En el servidor, `ruta` no
// se usa: la base nueva se crea con la plantilla del servidor.
QSqlDatabase AbreBaseCompleta(const QString& ruta, const QString& nombreConexion);

// Abre una base vacía, sin preparar: el fichero `ruta` o una base nueva del
// servidor.
QSqlDatabase AbreBaseVacia(const QString& ruta, const QString& nombreConexion);

// Abre otra conexión a la misma base que `db` (otro puesto de trabajo).
QSqlDatabase AbreOtraConexion(const QSqlDatabase& db, const QString& nombreConexion);

// Cierra la conexión; la base del servidor que abrió se borra al cerrar la
// última conexión a ella.
void CierraBaseDePrueba(const QString& nombreConexion);

}  // namespace trofalia::pruebas
