#pragma once
// Una base de datos de Trofalia nueva para cada prueba, en una carpeta
// temporal propia y con un nombre de conexión propio.

#include <gtest/gtest.h>

#include <QSqlDatabase>
#include <QTemporaryDir>

#include "core/arranque.h"

namespace trofalia::pruebas {

class BaseDePrueba : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Abre (sin preparar) otra base en la carpeta temporal.
    QSqlDatabase abreVacia(const QString& nombreFichero);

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

// Cuenta las filas de una tabla (solo para comprobar en las pruebas).
int CuentaFilas(const QSqlDatabase& db, const QString& tabla);

}  // namespace trofalia::pruebas

// Para que GoogleTest muestre los textos de Qt legibles.
void PrintTo(const QString& texto, std::ostream* salida);
