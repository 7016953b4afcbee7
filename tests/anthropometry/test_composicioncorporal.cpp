#include <gtest/gtest.h>

#include "anthropometry/composicioncorporal.h"
#include "core/basededatos.h"
#include "core/numeros.h"
#include "support/basedeprueba.h"

using namespace trofalia::anthropometry;
using S = trofalia::anthropometry::Semaforo;
using trofalia::core::Ejecuta;
using trofalia::pruebas::BaseDePrueba;

namespace {

const QVector<int> kTodas = {1, 2, 3, 4, 5, 6, 7, 8, 9, 11};

MedidasVisita medidas(std::initializer_list<std::pair<const int, double>> valores) {
    MedidasVisita m;
    for (const auto& [id, valor] : valores) {
        m.valores.insert(id, valor);
    }
    return m;
}

}  // namespace

class ComposicionTest : public BaseDePrueba {
protected:
    void SetUp() override {
        BaseDePrueba::SetUp();
        tablas = TablasComposicion::Carga(db);
    }
    TablasComposicion tablas;
};

TEST_F(ComposicionTest, ImcYCinturaCaderaConSusSemaforos) {
    const auto r = CalculaIndicadores(kTodas, medidas({{1, 70}, {2, 175}, {7, 96}, {8, 100}}),
                                      QStringLiteral("M"), 40, false, tablas);
    EXPECT_EQ(r[1].texto, QStringLiteral("22.9"));
    EXPECT_EQ(r[1].estado, S::Verde);
    EXPECT_EQ(r[2].texto, QStringLiteral("1.0")) << "0.96 se muestra 1.0";
    EXPECT_EQ(r[2].estado, S::Rojo) << "rojo para un hombre";
    EXPECT_EQ(r[11].texto, QStringLiteral("96.0"));
    EXPECT_EQ(r[11].estado, S::Verde);

    const auto joven = CalculaIndicadores(kTodas, medidas({{1, 70}, {2, 175}}), QStringLiteral("M"),
                                          18, false, tablas);
    EXPECT_EQ(joven[1].texto, QStringLiteral("22.9"));
    EXPECT_EQ(joven[1].estado, S::Apagado) << "sin semáforo a los 18 años";

    // IMC con talla 175: 54 kg 17.6, 58 kg 18.9, 75 kg 24.5, 80 kg 26.1, 95 kg 31.0.
    struct Caso {
        double peso;
        S estado;
    };
    for (const Caso& c : {Caso{54, S::Rojo}, Caso{58, S::Ambar}, Caso{75, S::Verde},
                          Caso{80, S::Ambar}, Caso{95, S::Rojo}}) {
        const auto imc = CalculaIndicadores({1}, medidas({{1, c.peso}, {2, 175}}),
                                            QStringLiteral("F"), 30, false, tablas);
        EXPECT_EQ(imc[1].estado, c.estado) << c.peso;
    }
    const auto mujer = CalculaIndicadores(kTodas, medidas({{7, 90}, {8, 110}}), QStringLiteral("F"),
                                          30, false, tablas);
    EXPECT_EQ(mujer[2].texto, QStringLiteral("0.8"));
    EXPECT_EQ(mujer[2].estado, S::Verde);
    EXPECT_EQ(mujer[11].estado, S::Rojo) << "90 cm ya es rojo para una mujer";
}

TEST_F(ComposicionTest, IndicadoresDeLaVisitaDetallada) {
    const auto r = CalculaIndicadores(
        kTodas, medidas({{1, 70}, {2, 175}, {18, 90}, {9, 30}, {12, 10}, {5, 40}, {6, 28}}),
        QStringLiteral("M"), 30, true, tablas);
    EXPECT_EQ(r[9].texto, QStringLiteral("71.6"));   // 30² / 4π
    EXPECT_EQ(r[6].texto, QStringLiteral("85.0"));   // 175 − 90
    EXPECT_EQ(r[3].texto, QStringLiteral("47.7"));   // (π/4)(30/π − 1)² − 9.7
    EXPECT_EQ(r[8].texto, QStringLiteral("28.8"));   // 175 × (0.0264 + 0.0029 × 47.7)
    EXPECT_EQ(r[4].texto, QStringLiteral("92.0"));   // 3 × 40 − 28
    EXPECT_EQ(r[5].texto, QStringLiteral("189.0"));  // 4 × 40 − 56 + 85

    const auto basica = CalculaIndicadores(kTodas, medidas({{9, 30}, {12, 10}}),
                                           QStringLiteral("M"), 30, false, tablas);
    EXPECT_TRUE(basica[3].texto.isEmpty()) << "solo en visitas detalladas";

    const auto sinBrazo = CalculaIndicadores(kTodas, medidas({{1, 70}, {2, 175}, {12, 10}}),
                                             QStringLiteral("M"), 30, true, tablas);
    EXPECT_TRUE(sinBrazo[3].texto.isEmpty());
    EXPECT_TRUE(sinBrazo[8].texto.isEmpty());
}

TEST_F(ComposicionTest, GrasaPorPlieguesConLaClaveDeLosPresentes) {
    // Coeficientes de prueba para la combinación 11 + 13 de un hombre de 30.
    Ejecuta(db, QStringLiteral("INSERT INTO mCoeficientesCalculoGrasaEdad VALUES (1, 19, 39)"));
    Ejecuta(db, QStringLiteral(
                    "INSERT INTO mCoeficientesCalculoGrasaDetalle VALUES (1, 1, 24, 1.16, 0.07)"));
    const TablasComposicion conCoeficientes = TablasComposicion::Carga(db);
    const auto r = CalculaIndicadores(kTodas, medidas({{11, 10}, {12, 0}, {13, 20}}),
                                      QStringLiteral("M"), 30, true, conCoeficientes);
    // Suma de pliegues 10 + 0 + 20 = 30 mm, log10(30) = 1.4771213;
    // densidad 1.16 − 0.07 × 1.4771213 = 1.0566015; Siri: 4.95 / 1.0566015 =
    // 4.6848315, (4.6848315 − 4.5) × 100 = 18.48 %.
    EXPECT_EQ(r[7].texto, QStringLiteral("18.48"));
    // 18 %: sano para un hombre de 20 a 39 años (8 a 20 %, Gallagher 2000).
    EXPECT_EQ(r[7].estado, S::Verde);
    const auto otraClave = CalculaIndicadores(kTodas, medidas({{11, 10}, {12, 5}, {13, 20}}),
                                              QStringLiteral("M"), 30, true, conCoeficientes);
    EXPECT_TRUE(otraClave[7].texto.isEmpty()) << "la clave 36 no tiene coeficientes";
}

// Slaughter MH, Lohman TG, Boileau RA, et al. Hum Biol 1988;60:709-23, con la
// suma S = tricipital + subescapular, hecha a mano.
struct CasoSlaughter {
    const char* sexo;
    int edad;
    double triceps, subescapular;
    double grasa;  // -1: sin ecuación
};

class SlaughterTest : public ::testing::TestWithParam<CasoSlaughter> {};

TEST_P(SlaughterTest, EcuacionesPorSexoYSuma) {
    const CasoSlaughter c = GetParam();
    const std::optional<double> grasa =
        GrasaSlaughter(QString::fromLatin1(c.sexo), c.edad, c.triceps, c.subescapular);
    if (c.grasa < 0) {
        EXPECT_FALSE(grasa.has_value()) << c.edad;
    } else {
        ASSERT_TRUE(grasa.has_value());
        EXPECT_NEAR(*grasa, c.grasa, 1e-9) << c.sexo << ' ' << c.edad;
    }
}

INSTANTIATE_TEST_SUITE_P(Casos, SlaughterTest,
                         ::testing::Values(
                             // Niña, S = 18: 1.33·18 − 0.013·324 − 2.5 = 23.94 − 4.212 − 2.5.
                             CasoSlaughter{"F", 10, 10, 8, 17.228},
                             // Niña, S = 35 (aún la forma de ≤ 35): 46.55 − 15.925 − 2.5.
                             CasoSlaughter{"F", 14, 20, 15, 28.125},
                             // Niña, S = 45: 0.546·45 + 9.7.
                             CasoSlaughter{"F", 16, 25, 20, 34.27},
                             // Niño, S = 16: 1.21·16 − 0.008·256 = 17.312, menos 1.7 / 3.4 / 5.5.
                             CasoSlaughter{"M", 9, 10, 6, 15.612},
                             CasoSlaughter{"M", 12, 10, 6, 13.912},
                             CasoSlaughter{"M", 18, 10, 6, 11.812},
                             // Niño, S = 40: 0.783·40 + 1.6.
                             CasoSlaughter{"M", 11, 22, 18, 32.92},
                             // Fuera de 8 a 18 años o sin uno de los dos pliegues.
                             CasoSlaughter{"M", 7, 10, 6, -1}, CasoSlaughter{"F", 19, 10, 6, -1},
                             CasoSlaughter{"F", 12, 10, 0, -1}));

TEST_F(ComposicionTest, UnNinoDe8A18TieneGrasaPorPlieguesDeSlaughterSinSemaforo) {
    const auto r = CalculaIndicadores(kTodas, medidas({{12, 10}, {13, 8}}), QStringLiteral("F"), 10,
                                      true, tablas);
    EXPECT_EQ(r[7].texto, QStringLiteral("17.23"));
    EXPECT_EQ(r[7].estado, S::Apagado) << "los rangos de grasa son de adultos";
    const auto basica = CalculaIndicadores(kTodas, medidas({{12, 10}, {13, 8}}),
                                           QStringLiteral("F"), 10, false, tablas);
    EXPECT_TRUE(basica[7].texto.isEmpty()) << "solo en la visita detallada";
}

TEST_F(ComposicionTest, ClasificacionYLimitesDeGallagher) {
    EXPECT_EQ(tablas.ClasificaGrasa(QStringLiteral("M"), 30, 26), S::Rojo) << "obesidad";
    EXPECT_EQ(tablas.ClasificaGrasa(QStringLiteral("M"), 30, 24), S::Ambar) << "sobrepeso";
    EXPECT_EQ(tablas.ClasificaGrasa(QStringLiteral("M"), 30, 15), S::Verde);
    EXPECT_EQ(tablas.ClasificaGrasa(QStringLiteral("M"), 30, 5), S::Rojo) << "bajo en grasa";
    EXPECT_EQ(tablas.ClasificaGrasa(QStringLiteral("F"), 85, 30), S::Verde)
        << "el último grupo es abierto";
    EXPECT_EQ(tablas.ClasificaGrasa(QStringLiteral("F"), 15, 30), S::Apagado) << "sin grupo";
    const auto limites = tablas.LimitesSanos(QStringLiteral("F"), 45);
    ASSERT_TRUE(limites.has_value());
    EXPECT_EQ(limites->minimo, 23);
    EXPECT_EQ(limites->maximo, 35);
    EXPECT_FALSE(tablas.LimitesSanos(QStringLiteral("M"), 12).has_value());
}

TEST_F(ComposicionTest, PesoDeReferenciaPorEdadOPorTallaYComplexion) {
    const auto nino = PropuestaPesoReferencia(db, 1, 2, 150, 221);
    ASSERT_TRUE(nino.has_value());
    EXPECT_GT(nino->peso, 60);
    EXPECT_LT(nino->peso, 75) << "P50 del peso a los 18 años y medio";
    const auto adulto = PropuestaPesoReferencia(db, 1, 2, 175, 222);
    ASSERT_TRUE(adulto.has_value());
    EXPECT_NEAR(adulto->peso, 67.375, 0.01);    // IMC 22 × 1,75² (3,0625)
    EXPECT_NEAR(adulto->minimo, 56.656, 0.01);  // IMC 18,5 × 3,0625
    // Complexión pequeña 0,9 × 67,375 y grande 1,1 × 67,375.
    EXPECT_NEAR(PropuestaPesoReferencia(db, 1, 1, 175, 400)->peso, 60.6375, 0.01);
    EXPECT_NEAR(PropuestaPesoReferencia(db, 2, 3, 175, 400)->peso, 74.1125, 0.01);
    EXPECT_NEAR(PropuestaPesoReferencia(db, 1, 2, 240, 400)->peso, 106.48, 0.01)  // 22 × 2,2²
        << "más alto que la tabla: la talla menor más cercana";
    EXPECT_NEAR(PropuestaPesoReferencia(db, 1, 2, 100, 400)->peso, 31.68, 0.01)  // 22 × 1,2²
        << "más bajo que la tabla: la mayor más cercana";
    EXPECT_FALSE(PropuestaPesoReferencia(db, 1, 2, -1, 400).has_value()) << "sin talla";
}
