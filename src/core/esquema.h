#pragma once
// Esquema de la base de datos: migraciones numeradas que solo se añaden
// (":/esquema/NNNN_*.sql"), la versión guardada en la tabla VersionEsquema,
// la creación de una base nueva con los datos de referencia y la
// actualización de arranque (ActualizaBaseDeDatos).
//
// Crear una base = todas las migraciones + ActualizaBaseDeDatos + datos de
// referencia, en una sola transacción. Una base de una versión más reciente
// que el programa, o un fichero que no es de Trofalia, se rechaza con
// ErrorEsquema (mensaje en español para el usuario).

#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <functional>
#include <stdexcept>

namespace trofalia::core {

class ErrorEsquema : public std::runtime_error {
public:
    explicit ErrorEsquema(const QString& mensaje);
    const QString& mensaje() const { return mensaje_; }

private:
    QString mensaje_;
};

// Una migración cambia el esquema (su guion), carga o corrige datos de
// referencia (sus semillas, en orden) y, si lo que hay que escribir no se
// puede calcular en SQL portable (quitar tildes, por ejemplo), termina con un
// paso en C++. Los datos de referencia nuevos llegan también como
// migraciones, para que las bases existentes los reciban. Todo ocurre dentro
// de la transacción de la migración: el paso lanza ErrorBaseDeDatos si falla.
struct Migracion {
    int version;
    QString descripcion;
    QString recurso;       // guion SQL en los recursos de Qt (puede faltar)
    QStringList semillas;  // guiones de ":/semilla/"
    std::function<void(const QSqlDatabase&)> paso = {};  // tras guion y semillas
};

// Todas las migraciones conocidas, en orden.
const QVector<Migracion>& Migraciones();
int VersionEsquemaDelPrograma();

// La base no tiene ninguna tabla ni vista: PreparaBaseDeDatos la crearía.
bool BaseVacia(const QSqlDatabase& db);

// Versión guardada en la base; 0 si no tiene tabla de versiones.
int VersionEsquema(const QSqlDatabase& db);

// Lo que PreparaBaseDeDatos hizo.
struct PreparacionBaseDeDatos {
    bool creada = false;  // era nueva (o estaba vacía)
    QStringList migracionesAplicadas;
    QStringList objetosCreados;  // por ActualizaBaseDeDatos
};

// Deja la base lista para el programa: la crea si está vacía, aplica las
// migraciones que falten y ejecuta ActualizaBaseDeDatos. Lanza ErrorEsquema
// o ErrorBaseDeDatos. Con `hastaVersion` se detiene en esa versión del
// esquema (para comprobar la actualización desde una base antigua).
PreparacionBaseDeDatos PreparaBaseDeDatos(const QSqlDatabase& db);
PreparacionBaseDeDatos PreparaBaseDeDatos(const QSqlDatabase& db, int hastaVersion);

// Crea, sin mensaje y sin borrar nada, los objetos de arranque que falten:
// la columna tMenuElemento.Orden, la tabla tAntropometriaDeporte y las vistas
// _Extrae_Elementos_de_Menu, _Extrae_Elementos_de_Receta y Alimentos_Recetas.
// Es idempotente. Devuelve los nombres de lo que creó.
QStringList ActualizaBaseDeDatos(const QSqlDatabase& db);

// Ejecuta un guion SQL de varias sentencias separadas por ";" (respeta
// comillas y comentarios "--"), traduciendo {CLAVE} al motor de `db`.
void EjecutaGuion(const QSqlDatabase& db, const QString& guion);
QStringList SeparaSentencias(const QString& guion);

}  // namespace trofalia::core
