#include <gtest/gtest.h>

#include "core/basededatos.h"
#include "foods/datosglobales.h"
#include "support/basedeprueba.h"

using namespace trofalia::foods;
using trofalia::core::Ejecuta;
using trofalia::pruebas::BaseDePrueba;

class DatosGlobalesTest : public BaseDePrueba {
protected:
    void TearDown() override {
        CierraDatosGlobales();
        BaseDePrueba::TearDown();
    }
};

TEST_F(DatosGlobalesTest, LasInstantaneasNoVenLoQueSeAnadeDespues) {
    Ejecuta(db, QStringLiteral("DELETE FROM mGrupoAlimentos"));
    Ejecuta(db, QStringLiteral("DELETE FROM mAlimentosComponentes"));
    Ejecuta(db, QStringLiteral("DELETE FROM mAlimentos"));
    Ejecuta(db, QStringLiteral("INSERT INTO mGrupoAlimentos (id, Codigo, Nombre) VALUES "
                               "(1, 0, 'Más usados'), (2, 2, 'Cereales'), (3, -1, 'Oculto'), "
                               "(4, 1, 'Lácteos')"));
    Ejecuta(db, QStringLiteral("INSERT INTO mAlimentos (id, Codigo, Nombre, Racion, Comestible) "
                               "VALUES (1, '01', 'Completo', 100, 90), (2, '02', 'Sin grasa', "
                               "50, 100)"));
    Ejecuta(db, QStringLiteral("INSERT INTO mAlimentosComponentes VALUES (1, 4, 3.5), "
                               "(1, 5, -2), (1, 10, 20), (2, 4, 1), (2, 10, 5)"));
    CargaDatosGlobales(db);
    const DatosGlobales& datos = DatosGlobalesActuales();
    ASSERT_TRUE(datos.cargados);

    ASSERT_EQ(datos.gruposAlimentos.filas(), 3) << "los códigos negativos no se listan";
    EXPECT_EQ(datos.gruposAlimentos.valor(0, QStringLiteral("Nombre")).toString(),
              QStringLiteral("Más usados"));
    EXPECT_EQ(datos.gruposAlimentos.valor(2, QStringLiteral("Codigo")).toInt(), 2);

    ASSERT_EQ(datos.alimentosMacros.filas(), 1) << "un alimento sin grasas no entra";
    EXPECT_DOUBLE_EQ(datos.alimentosMacros.valor(0, QStringLiteral("HC")).toDouble(), 20);
    EXPECT_DOUBLE_EQ(datos.alimentosMacros.valor(0, QStringLiteral("Proteinas")).toDouble(), 3.5);
    EXPECT_DOUBLE_EQ(datos.alimentosMacros.valor(0, QStringLiteral("Grasas")).toDouble(), -2);

    Ejecuta(db, QStringLiteral("INSERT INTO mAlimentosComponentes VALUES (2, 5, 0.1)"));
    EXPECT_EQ(DatosGlobalesActuales().alimentosMacros.filas(), 1);
    CargaDatosGlobales(db);
    EXPECT_EQ(DatosGlobalesActuales().alimentosMacros.filas(), 2);

    CierraDatosGlobales();
    EXPECT_FALSE(DatosGlobalesActuales().cargados);
    EXPECT_EQ(DatosGlobalesActuales().alimentosMacros.filas(), 0);
}
