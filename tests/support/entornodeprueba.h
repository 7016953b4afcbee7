#pragma once
// El entorno de cada programa de pruebas: una carpeta de usuario propia (datos
// y configuración), para que las pruebas no compartan registro, copias de
// seguridad, fotos ni QSettings cuando CTest las ejecuta en paralelo, y la
// base de datos plantilla que se copia en cada prueba en lugar de sembrar de
// nuevo los datos de referencia.

#include <QSqlDatabase>
#include <QString>

namespace trofalia::pruebas {

// Crea la carpeta de usuario del proceso y apunta a ella XDG_DATA_HOME y
// XDG_CONFIG_HOME. Se llama al principio de main, antes de crear la
// aplicación de Qt. La carpeta se borra al terminar el proceso.
void PreparaEntornoDePrueba();

// Deja en `ruta` una base de datos completa (esquema y datos de referencia),
// abierta con el nombre de conexión dado. Copia la plantilla que la compilación
// deja en TROFALIA_PLANTILLA_PRUEBAS; sin ella (una prueba lanzada a mano sin
// compilar la plantilla), crea la base desde cero.
QSqlDatabase AbreBaseCompleta(const QString& ruta, const QString& nombreConexion);

}  // namespace trofalia::pruebas
