#include <gtest/gtest.h>

#include "diets/tablasintercambio.h"
#include "support/basedeprueba.h"

using namespace trofalia::diets;

TEST(TablasIntercambio, ConstantesDeLosGruposDeIntercambio) {
    const TablaIntercambio& hc = IntercambiosHidratos();
    ASSERT_EQ(hc.filas(), 10);
    EXPECT_DOUBLE_EQ(hc.numero(1, 1), 0.12);
    EXPECT_DOUBLE_EQ(hc.numero(10, 2), 0.76);
    EXPECT_EQ(hc.numero(3, 3), 3);
    EXPECT_EQ(hc.numero(3, 6), 684);
    EXPECT_EQ(hc.texto(8, 8), QStringLiteral("petit suisse desnatado con frutas"));
    EXPECT_EQ(hc.texto(2, 10), QStringLiteral("Tubérculos"));
    EXPECT_EQ(hc.texto(10, 10), QStringLiteral("Lácteos grasos"));

    const TablaIntercambio& p = IntercambiosProteicos();
    ASSERT_EQ(p.filas(), 3);
    EXPECT_TRUE(p.valor(1, 1).isNull()) << "la columna 1 de los proteicos está vacía";
    EXPECT_DOUBLE_EQ(p.numero(3, 2), 1.79);
    EXPECT_EQ(p.texto(2, 10), QStringLiteral("Proteicos semigr."));

    const TablaIntercambio& g = IntercambiosGrasas();
    ASSERT_EQ(g.filas(), 1);
    EXPECT_EQ(g.numero(1, 6), 19);
    EXPECT_EQ(g.texto(1, 9), QStringLiteral("manteca de cacahuete"));
    EXPECT_TRUE(g.valor(2, 1).isNull()) << "fuera de rango";
    EXPECT_TRUE(g.valor(1, 11).isNull());
}
