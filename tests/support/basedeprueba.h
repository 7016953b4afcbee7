#pragma once
// Una base de datos de Trofalia nueva para cada prueba, en una carpeta
// temporal propia y con un nombre de conexión propio: un fichero SQLite, o
// una base nueva del servidor de pruebas si el proceso prueba PostgreSQL
// (support/entornodeprueba). Sin servidor, esas pruebas se saltan.

#include <gtest/gtest.h>

#include <QSqlDatabase>
#include <QTemporaryDir>

#include "core/arranque.h"
#include "support/entornodeprueba.h"

namespace trofalia::pruebas {

class BaseDePrueba : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Abre (sin preparar) otra base vacía: un fichero en la carpeta temporal
    // o una base nueva del servidor.
    QSqlDatabase abreVacia(const QString& nombreFichero);

    // Otra conexión a `db`, como la de un segundo puesto de trabajo.
    QSqlDatabase otraConexion();

    // Para las pruebas de lo que solo existe en SQLite (el fichero de la
    // base, su copia de seguridad, el almacén del explorador).
    static bool enServidor() { return PruebasEnServidor(); }

    QTemporaryDir carpeta;
    QSqlDatabase db;

private:
    QStringList conexiones_;
};

// Carpetas temporales del programa y del usuario para probar el arranque,
// con las opciones que apuntan a ellas. Con `conSistema`, el programa trae
// sus directorios de sistema, como una instalación correcta.
struct ArranqueDePrueba {
    explicit ArranqueDePrueba(bool conSistema = true);
    QTemporaryDir programa;
    QTemporaryDir usuario;
    core::OpcionesArranque opciones;
};

// Hace fallar cada `suceso` ("INSERT" o "UPDATE") en `tabla` para las filas
// que cumplan `condicion` (sobre NEW; todas si está vacía), con un disparador
// llamado `nombre`, para comprobar que una grabación a medias se deshace.
void ProvocaFallo(const QSqlDatabase& db, const QString& nombre, const QString& suceso,
                  const QString& tabla, const QString& condicion = {});
void QuitaFallo(const QSqlDatabase& db, const QString& nombre, const QString& tabla);

// Cuenta las filas de una tabla (solo para comprobar en las pruebas).
int CuentaFilas(const QSqlDatabase& db, const QString& tabla);

}  // namespace trofalia::pruebas

// Para que GoogleTest muestre los textos de Qt legibles.
void PrintTo(const QString& texto, std::ostream* salida);
