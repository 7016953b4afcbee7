#include <gtest/gtest.h>

#include "core/basededatos.h"
#include "core/dialecto.h"
#include "core/ubicaciones.h"
#include "support/basedeprueba.h"

using namespace trofalia::core;
using trofalia::pruebas::BaseDePrueba;

TEST(CausaFalloConexion, NombraLaCausaEnEspanol) {
    const struct {
        const char* controlador;
        const char* causa;
    } casos[] = {
        {"connection to server at \"10.0.0.9\", port 5432 failed: Connection refused",
         "No se pudo llegar al servidor"},
        {"connection to server on socket \"/tmp/.s.PGSQL.1\" failed: No such file or directory",
         "No se pudo llegar al servidor"},
        {"FATAL:  password authentication failed for user \"ana\"", "rechazó el inicio de sesión"},
        {"FATAL:  role \"nadie\" does not exist", "rechazó el inicio de sesión"},
        {"fe_sendauth: no password supplied", "rechazó el inicio de sesión"},
        {"FATAL:  database \"consulta\" does not exist", "no existe en el servidor"},
        {"definition of service \"trofalia\" not found", "pg_service.conf"},
        {"invalid connection option \"hots\"", "no es válida"},
    };
    for (const auto& caso : casos) {
        EXPECT_TRUE(CausaFalloConexion(QString::fromUtf8(caso.controlador))
                        .contains(QString::fromUtf8(caso.causa)))
            << caso.controlador;
    }
}

TEST(UbicaServidor, LaOpcionAntesQueLaVariableYVaciaEsSQLite) {
    EXPECT_EQ(UbicaServidor(QStringLiteral("service=a"), QStringLiteral("service=b")),
              QStringLiteral("service=a"));
    EXPECT_EQ(UbicaServidor(std::nullopt, QStringLiteral(" service=b ")),
              QStringLiteral("service=b"));
    EXPECT_EQ(UbicaServidor(QStringLiteral("  "), QStringLiteral("service=b")),
              QStringLiteral("service=b"));
    EXPECT_FALSE(UbicaServidor(std::nullopt, QString()).has_value());
    // La guardada en la configuración, solo si no hay otra.
    EXPECT_EQ(UbicaServidor(std::nullopt, std::nullopt, QStringLiteral("service=c")),
              QStringLiteral("service=c"));
    EXPECT_EQ(UbicaServidor(std::nullopt, QStringLiteral("service=b"), QStringLiteral("service=c")),
              QStringLiteral("service=b"));
    EXPECT_FALSE(UbicaServidor(std::nullopt, std::nullopt, QString()).has_value());
}

TEST(ConClave, LaClaveAnadidaVaAlFinalCitada) {
    EXPECT_EQ(ConClave(QStringLiteral("host=/tmp dbname=postgres "), QStringLiteral("dbname"),
                       QStringLiteral("o'neil")),
              QStringLiteral("host=/tmp dbname=postgres dbname='o\\'neil'"));
}

class DialectoTest : public BaseDePrueba {};

// Tras cargar los datos de referencia con sus ids, una fila nueva recibe una
// clave libre en los dos motores.
TEST_F(DialectoTest, LaClaveNuevaNoRepiteLasDeLosDatosCargados) {
    const int maximo = ValorEscalar(db, QStringLiteral("SELECT MAX(id) FROM mAlimentos")).toInt();
    ASSERT_GT(maximo, 0);
    const int nuevo = InsertaYDevuelveClave(
        db, QStringLiteral("INSERT INTO mAlimentos (Nombre) VALUES (?)"), {QStringLiteral("X")});
    EXPECT_GT(nuevo, maximo);
}

TEST(SeparaContrasena, LaContrasenaNoQuedaEnLaCadena) {
    const struct {
        const char* cadena;
        const char* sinContrasena;
        const char* contrasena;
    } casos[] = {
        {"host=db port=5432 dbname=trofalia", "host=db port=5432 dbname=trofalia", ""},
        {"host=db password=secreta dbname=trofalia", "host=db dbname=trofalia", "secreta"},
        {"host=db password = 'con espacio y \\'comilla' dbname=t", "host=db dbname=t",
         "con espacio y 'comilla"},
    };
    for (const auto& caso : casos) {
        const auto [cadena, contrasena] = SeparaContrasena(QString::fromUtf8(caso.cadena));
        EXPECT_EQ(cadena, QString::fromUtf8(caso.sinContrasena)) << caso.cadena;
        EXPECT_EQ(contrasena, QString::fromUtf8(caso.contrasena)) << caso.cadena;
    }
}
