#pragma once
// La base de datos de este puesto, elegida en la ventana de configuración: la
// SQLite local o la de un servidor PostgreSQL con su cadena de conexión de
// libpq. La elección se guarda en los ajustes (sin contraseña) y vale desde el
// siguiente arranque; --servidor, TROFALIA_SERVIDOR, --base-de-datos y
// TROFALIA_DB siguen mandando sobre ella.

#include <QString>

namespace trofalia::core {

struct EleccionBase {
    bool servidor = false;
    QString cadena;         // cadena de conexión de libpq
    QString contrasena;     // tecleada en la ventana; nunca va a los ajustes
    bool recordar = false;  // guardar la contraseña en el llavero del sistema
};

// La elección guardada (sin contraseña).
EleccionBase LeeEleccionBase();

// Vacío si la elección se puede guardar; si no, el motivo en español.
QString ErrorEleccionBase(const EleccionBase& eleccion);

// Guarda la elección en los ajustes: la cadena sin contraseña y si hay que
// buscar la contraseña en el llavero. La contraseña la guarda quien llama.
void GuardaEleccionBase(const EleccionBase& eleccion);

// Abre una conexión de prueba al servidor y dice en español qué encontró: una
// base de Trofalia y su esquema, una base vacía, otra cosa, o por qué no se
// pudo conectar. No crea ni cambia nada.
QString PruebaConexionServidor(const QString& cadena, const QString& contrasena);

}  // namespace trofalia::core
