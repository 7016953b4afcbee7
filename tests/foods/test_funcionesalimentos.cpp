#include <gtest/gtest.h>

#include "core/basededatos.h"
#include "foods/funcionesalimentos.h"
#include "foods/nutrientes.h"
#include "support/basedeprueba.h"

using namespace trofalia::foods;
using trofalia::core::Ejecuta;
using trofalia::pruebas::BaseDePrueba;

TEST(SumaValorNutriente, RespetaLosCodigosSinDatoYTrazas) {
    struct Caso {
        double a, b, resultado;
    };
    const Caso casos[] = {{-1, 0, -1}, {-2, -2, -2}, {-2, -1, -1}, {0, -2, -2}, {3, 4, 7},
                          {3, -1, 3},  {3, -2, 3},   {0, -1, -1},  {-1, 5, 5},  {-2, 5, 5},
                          {-2, 0, -2}, {-1, -2, -1}, {-1, -1, -1}, {0, 0, 0},   {0, 2.5, 2.5}};
    for (const Caso& caso : casos) {
        double a = caso.a;
        EXPECT_EQ(SumaValorNutriente(a, caso.b), caso.resultado) << caso.a << " + " << caso.b;
        EXPECT_EQ(a, caso.resultado) << "el resultado queda en a";
        ValorNutriente valor = ValorNutriente::DeCodigo(caso.a);
        valor += ValorNutriente::DeCodigo(caso.b);
        EXPECT_EQ(valor.Codigo(), caso.resultado) << "como valor: " << caso.a << " + " << caso.b;
    }
}

TEST(ValorNutriente, SeMuestraYSeMultiplicaSinTocarLosCodigos) {
    EXPECT_EQ(ValorNutriente::SinDato().Texto(2), QStringLiteral("[--]"));
    EXPECT_EQ(ValorNutriente::Trazas().Texto(2), QStringLiteral("[Tr]"));
    EXPECT_EQ(ValorNutriente::Cantidad(12345.5).Texto(1), QStringLiteral("12.345,5"));
    EXPECT_EQ(ValorNutriente::Trazas().Por(3), ValorNutriente::Trazas());
    EXPECT_EQ(ValorNutriente::Cantidad(2).Por(1.5).cantidad(), 3);
    VectorNutrientes total{};
    VectorNutrientes leche{};
    leche[13] = ValorNutriente::Cantidad(113);  // calcio
    leche[20] = ValorNutriente::SinDato();      // yodo
    total += leche;
    total += leche;
    EXPECT_EQ(Componente(total, 14).cantidad(), 226);
    EXPECT_TRUE(Componente(total, 21).esSinDato());
}

class GrupoDeAlimentoTest : public BaseDePrueba {};

TEST_F(GrupoDeAlimentoTest, RecortaA25LoQueNoTieneGrupoValido) {
    Ejecuta(db, QStringLiteral("DELETE FROM mAlimentos"));
    Ejecuta(db, QStringLiteral("INSERT INTO mAlimentos (id, Nombre, idGrupoAlimentos) VALUES "
                               "(1, 'Pan de trigo', 5), (2, 'Queso', 30), (3, 'Raro', NULL)"));
    EXPECT_EQ(GrupoDeAlimento(db, 1), 5);
    EXPECT_EQ(GrupoDeAlimento(db, 2), 25) << "un grupo 30 se recorta a 25";
    EXPECT_EQ(GrupoDeAlimento(db, 3), 25) << "sin grupo";
    EXPECT_EQ(GrupoDeAlimento(db, 999), 25) << "alimento inexistente";
}
