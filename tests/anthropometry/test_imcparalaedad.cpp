// El IMC de los niños: la categoría de cada tabla en sus puntos de corte, y la
// tabla que corresponde a cada edad con cada referencia.
#include <gtest/gtest.h>

#include "anthropometry/imcparalaedad.h"
#include "support/basedeprueba.h"

using namespace trofalia::anthropometry;
using trofalia::pruebas::BaseDePrueba;

namespace {

struct CasoCorte {
    TablaImc tabla;
    double z;
    double percentil;
    const char* categoria;
    Semaforo luz;
};

class CortesImcTest : public ::testing::TestWithParam<CasoCorte> {};

}  // namespace

TEST_P(CortesImcTest, CategoriaYSemaforo) {
    const CasoCorte c = GetParam();
    const CategoriaImc categoria = ClasificaImc(c.tabla, c.z, c.percentil);
    EXPECT_EQ(categoria.nombre, QString::fromUtf8(c.categoria)) << c.z << " P" << c.percentil;
    EXPECT_EQ(categoria.luz, c.luz) << c.categoria;
}

// La OMS usa "más de" y "menos de" las desviaciones: el punto de corte es aún
// de la categoría interior. El CDC, "P95 o más" y "P85 o más", y "menos del P5".
INSTANTIATE_TEST_SUITE_P(
    Cortes, CortesImcTest,
    ::testing::Values(
        CasoCorte{TablaImc::Oms0a5, 0, 50, "Normal", Semaforo::Verde},
        CasoCorte{TablaImc::Oms0a5, 2.0, 97.7, "Normal", Semaforo::Verde},
        CasoCorte{TablaImc::Oms0a5, 2.001, 97.7, "Riesgo de sobrepeso", Semaforo::Ambar},
        CasoCorte{TablaImc::Oms0a5, 3.0, 99.9, "Riesgo de sobrepeso", Semaforo::Ambar},
        CasoCorte{TablaImc::Oms0a5, 3.001, 99.9, "Sobrepeso", Semaforo::Rojo},
        CasoCorte{TablaImc::Oms0a5, -2.0, 2.3, "Normal", Semaforo::Verde},
        CasoCorte{TablaImc::Oms0a5, -2.001, 2.3, "Emaciación", Semaforo::Ambar},
        CasoCorte{TablaImc::Oms0a5, -3.0, 0.1, "Emaciación", Semaforo::Ambar},
        CasoCorte{TablaImc::Oms0a5, -3.001, 0.1, "Emaciación grave", Semaforo::Rojo},
        CasoCorte{TablaImc::Oms5a19, 1.0, 84.1, "Normal", Semaforo::Verde},
        CasoCorte{TablaImc::Oms5a19, 1.001, 84.1, "Sobrepeso", Semaforo::Ambar},
        CasoCorte{TablaImc::Oms5a19, 2.0, 97.7, "Sobrepeso", Semaforo::Ambar},
        CasoCorte{TablaImc::Oms5a19, 2.001, 97.7, "Obesidad", Semaforo::Rojo},
        CasoCorte{TablaImc::Oms5a19, -2.0, 2.3, "Normal", Semaforo::Verde},
        CasoCorte{TablaImc::Oms5a19, -2.001, 2.3, "Delgadez", Semaforo::Ambar},
        CasoCorte{TablaImc::Oms5a19, -3.0, 0.1, "Delgadez", Semaforo::Ambar},
        CasoCorte{TablaImc::Oms5a19, -3.001, 0.1, "Delgadez grave", Semaforo::Rojo},
        CasoCorte{TablaImc::Cdc, 1.6449, 95.0, "Obesidad", Semaforo::Rojo},
        CasoCorte{TablaImc::Cdc, 1.6448, 94.999, "Sobrepeso", Semaforo::Ambar},
        CasoCorte{TablaImc::Cdc, 1.0364, 85.0, "Sobrepeso", Semaforo::Ambar},
        CasoCorte{TablaImc::Cdc, 1.0363, 84.999, "Peso saludable", Semaforo::Verde},
        CasoCorte{TablaImc::Cdc, -1.6449, 5.0, "Peso saludable", Semaforo::Verde},
        CasoCorte{TablaImc::Cdc, -1.645, 4.999, "Bajo peso", Semaforo::Ambar}));

class ImcParaLaEdadTest : public BaseDePrueba {};

// Qué tabla clasifica a cada edad con cada referencia, y valores hechos con
// L, M y S de la OMS: niña de 144,0 meses (bfawho2007: L -1.4006, M 17.9966,
// S 0.13129), IMC en +1,5 DE = 22.660019; niño de 1461 días (bmianthro: L
// -0.3622, M 15.3326, S 0.08238), IMC en +2,5 DE = 18.991992.
TEST_F(ImcParaLaEdadTest, LaTablaDeLaEdadYLaReferencia) {
    const ReferenciasCrecimiento r = ReferenciasCrecimiento::Carga(db);
    const QDate visita(2024, 1, 1);
    const auto calcula = [&](int sexo, const QDate& nacimiento, Referencia referencia, double imc) {
        return CalculaImcParaLaEdad(r, sexo, EdadReferencia::Entre(nacimiento, visita), referencia,
                                    imc);
    };
    const auto nina = calcula(2, QDate(2012, 1, 1), Referencia::Oms, 22.660018928147394);
    ASSERT_TRUE(nina.has_value());
    EXPECT_NEAR(nina->z, 1.5, 1e-6);
    EXPECT_EQ(nina->categoria.nombre, QStringLiteral("Sobrepeso"));
    EXPECT_EQ(nina->fuente, fuente::kOms5a19);
    EXPECT_EQ(nina->Detalle(), QStringLiteral("P 93.3 · z +1.50 · Sobrepeso"));

    const auto nino = calcula(1, QDate(2020, 1, 1), Referencia::Oms, 18.99199243172027);
    ASSERT_TRUE(nino.has_value());
    EXPECT_NEAR(nino->z, 2.5, 1e-6);
    EXPECT_EQ(nino->categoria.nombre, QStringLiteral("Riesgo de sobrepeso"));
    EXPECT_EQ(nino->fuente, fuente::kOms0a5);

    // La misma niña con el CDC: su tabla y su percentil.
    const auto cdc = calcula(2, QDate(2012, 1, 1), Referencia::Cdc, 22.660018928147394);
    ASSERT_TRUE(cdc.has_value());
    EXPECT_EQ(cdc->fuente, fuente::kCdc);

    // Sin clasificación infantil: con la OMS desde los 19 años; con el CDC,
    // antes de los 2 y desde los 20.
    EXPECT_FALSE(calcula(1, QDate(2004, 6, 1), Referencia::Oms, 22).has_value());
    EXPECT_TRUE(calcula(1, QDate(2004, 6, 1), Referencia::Cdc, 22).has_value());
    EXPECT_FALSE(calcula(1, QDate(2003, 6, 1), Referencia::Cdc, 22).has_value());
    EXPECT_FALSE(calcula(1, QDate(2022, 6, 1), Referencia::Cdc, 17).has_value());
    EXPECT_TRUE(calcula(1, QDate(2022, 6, 1), Referencia::Oms, 17).has_value());
}
