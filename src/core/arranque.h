#pragma once
// La secuencia de arranque sin ventanas: elegir la base de datos, abrir
// ConexionGlobal (creándola con el esquema y los datos de referencia si no
// existe), preparar el esquema y lo que se deriva de la base, leer la
// preferencia de porción comestible, comprobar el árbol de recursos y el
// separador decimal y cargar los datos globales. Lo derivado y los datos
// globales son de bibliotecas de encima (alimentos), que los aportan como
// pasos: foods::Inicio es el arranque completo que usan el programa y
// "trofalia --comprobar".
//
// No muestra nada: devuelve el problema que impide arrancar con su mensaje en
// español, y el programa decide cómo enseñarlo.

#include <QSqlDatabase>
#include <QString>
#include <functional>
#include <optional>

#include "core/esquema.h"

namespace trofalia::core {

struct OpcionesArranque {
    QString directorioPrograma;
    QString directorioSistema;
    QString directorioUsuario;
    std::optional<QString> baseDeDatos;       // --base-de-datos
    std::optional<QString> variableEntorno;   // TROFALIA_DB
    std::optional<QString> servidor;          // --servidor CADENA
    std::optional<QString> variableServidor;  // TROFALIA_SERVIDOR
    // El servidor guardado en la configuración de este puesto: vale si no se
    // pidió otra base (ni --servidor, ni TROFALIA_SERVIDOR, ni una SQLite con
    // --base-de-datos o TROFALIA_DB).
    std::optional<QString> servidorGuardado;
    // La contraseña del servidor, si el usuario pidió recordarla en el
    // llavero del sistema (nunca en los ajustes ni en la cadena).
    QString contrasenaServidor;
    // En un servidor nunca se crea nada sin permiso: ante una base vacía se
    // pregunta (la ventana o --crear). Sin respuesta, no se crea.
    std::function<bool(const QString& pregunta)> confirmaCreacion;
};

enum class Gravedad { Informacion, Error };

struct ProblemaArranque {
    QString mensaje;  // texto del sistema, tal cual
    QString detalle;  // la causa concreta, para el usuario y el registro
    Gravedad gravedad = Gravedad::Error;
};

struct ResultadoArranque {
    QString rutaBaseDeDatos;  // vacía en un servidor
    QString descripcionBase;  // la ruta, o la base y el servidor
    PreparacionBaseDeDatos preparacion;
    int usarPorcionComestible = 0;
    bool derivadosPreparados = false;  // PasosArranque::preparaDerivados terminó bien
    std::optional<ProblemaArranque> problema;
    bool correcto() const { return !problema.has_value(); }
};

// Texto del sistema para cada problema de arranque.
inline const QString kMensajeErrorConexion = QStringLiteral("Error creando el DSN!");
inline const QString kMensajeDirectorios =
    QStringLiteral("Hay un problema con los directorios del sistema.");
inline const QString kMensajeSeparador = QStringLiteral(
    "Por favor verifique que el separador decimal de su sistema es el punto y vuelva a cargar la "
    "aplicación.");
inline const QString kMensajeYaEnEjecucion = QStringLiteral("Trofalia ya está en ejecución.");
inline const QString kMensajeServidor =
    QStringLiteral("No se pudo conectar con el servidor de base de datos.");
inline const QString kPreguntaCrearEnServidor = QStringLiteral(
    "La base de datos «%1» del servidor está vacía. ¿Desea crear en ella las tablas y los datos "
    "de referencia de Trofalia?");
inline const QString kMensajeServidorVacio = QStringLiteral(
    "La base de datos del servidor está vacía y no se ha creado nada en ella. Para crearla, "
    "confirme la pregunta al arrancar o use «trofalia --servidor CADENA --comprobar --crear».");

// Pasos que las bibliotecas de encima añaden en su sitio de la secuencia.
// Un paso vacío no se ejecuta.
struct PasosArranque {
    // Justo después de preparar el esquema: lo que se deriva de la base (el
    // almacén del explorador), con la carpeta de datos del usuario, donde
    // guarda el puesto lo suyo cuando la base está en un servidor. Si falla,
    // el programa arranca igual: el paso registra la causa y devuelve false.
    std::function<bool(const QSqlDatabase& db, const QString& directorioUsuario)> preparaDerivados;
    // Al final, tras comprobar el separador decimal: los datos globales.
    // Lanza ErrorBaseDeDatos, que impide arrancar.
    std::function<void(const QSqlDatabase& db)> cargaDatosGlobales;
};

// Ejecuta el arranque con esos pasos. Si todo va bien, ConexionGlobal queda
// abierta. Con un servidor, el almacén del explorador y las carpetas siguen
// siendo las del puesto.
ResultadoArranque Inicio(const OpcionesArranque& opciones, const PasosArranque& pasos);

// Lee "ValorDeControl" de mConfiguracion, lo escribe y lo vuelve a leer con
// el módulo de números del programa (siempre con punto). Correcto si el
// resultado es mayor que 0.
bool VerificaSeparadorDecimal(const QSqlDatabase& db);

// Crea la parte de usuario del árbol de recursos si falta y comprueba que
// esté todo. Devuelve la primera carpeta que falta (vacío si ninguna).
QString VerificaDirectorios(const QString& directorioSistema, const QString& directorioUsuario);

}  // namespace trofalia::core
