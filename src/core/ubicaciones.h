#pragma once
// Dónde están las cosas de una instalación: la base de datos, la parte del
// sistema del árbol de recursos (se instala con el programa) y la parte del
// usuario (fotos, radiografías, copias de seguridad), que vive en la carpeta
// de datos del usuario y se crea si falta.

#include <QString>
#include <QStringList>
#include <optional>

namespace trofalia::core {

inline constexpr auto kNombreBaseDeDatos = "Trofalia.db";

// Entradas de la elección de la base de datos, para poder probarla sin tocar
// el entorno del proceso.
struct OrigenesBaseDeDatos {
    QString directorioPrograma;
    QString directorioUsuario;
    std::optional<QString> opcionLineaDeOrdenes;  // --base-de-datos RUTA
    std::optional<QString> variableEntorno;       // TROFALIA_DB
};

// --base-de-datos, si no TROFALIA_DB, si no "Trofalia.db" junto al programa si
// existe, si no "BD/Trofalia.db" junto al programa si existe, y si no
// "Trofalia.db" en la carpeta de datos del usuario.
QString UbicaBaseDeDatos(const OrigenesBaseDeDatos& origenes);

// La cadena de conexión del servidor PostgreSQL: --servidor, si no
// TROFALIA_SERVIDOR, si no la guardada en la configuración de este puesto;
// sin ninguna (o vacías), el programa usa el fichero SQLite.
std::optional<QString> UbicaServidor(const std::optional<QString>& opcionLineaDeOrdenes,
                                     const std::optional<QString>& variableEntorno,
                                     const std::optional<QString>& guardada = std::nullopt);

// Carpeta de datos del usuario (AppDataLocation de Qt).
QString DirectorioDatosUsuario();

// Carpeta donde está instalada la parte del sistema (Recursos/DeSistema,
// AyudaHTML, plantillas): junto al ejecutable en una instalación portátil o en
// la carpeta de compilación, o en ../share/trofalia en una instalación de
// sistema.
QString DirectorioSistema();
QString DirectorioSistema(const QString& directorioPrograma);

// Rutas relativas de las dos partes del árbol de recursos.
QStringList DirectoriosDeSistema();
QStringList DirectoriosDeUsuario();

// Crea las carpetas de usuario que falten. Devuelve false si no pudo.
bool CreaDirectoriosDeUsuario(const QString& directorioUsuario);

// Comprueba que exista todo el árbol: la primera carpeta que falte se
// devuelve (vacío si están todas).
QString PrimerDirectorioQueFalta(const QString& directorioSistema,
                                 const QString& directorioUsuario);

QString DirectorioCopiasDeSeguridad();
QString DirectorioFotos();

}  // namespace trofalia::core
