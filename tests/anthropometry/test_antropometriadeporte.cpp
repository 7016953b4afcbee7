// Los cálculos de la antropometría para deportistas y el somatotipo de Heath y
// Carter. Los valores esperados están trabajados a mano con las ecuaciones
// publicadas (calculadora, diez decimales) y se indican los intermedios.
#include <gtest/gtest.h>

#include <functional>

#include "anthropometry/antropometriadeporte.h"
#include "anthropometry/somatotipo.h"
#include "core/numeros.h"

using namespace trofalia::anthropometry;
using trofalia::core::FormatoNumero;

namespace {

// Deportista de referencia: 175 cm, 70 kg; pliegues (mm) tríceps 10,
// subescapular 12, suprailíaco 8, pierna 7, abdominal 14, muslo 15, bíceps 5;
// diámetros (cm) biestiloideo 5.6, húmero 7.0, fémur 9.6; perímetros (cm)
// antebrazo 27, brazo 33, muslo 55, pierna 37.
MedidasDeporte Referencia() {
    MedidasDeporte m;
    m.peso = 70;
    m.talla = 175;
    m.pliegueBiceps = 5;
    m.pliegueTriceps = 10;
    m.pliegueSubescapular = 12;
    m.pliegueSuprailiaco = 8;
    m.plieguePierna = 7;
    m.pliegueAbdominal = 14;
    m.pliegueMuslo = 15;
    m.diametroBiestiloideo = 5.6;
    m.diametroHumero = 7.0;
    m.diametroFemur = 9.6;
    m.perimetroAntebrazo = 27;
    m.perimetroBrazo = 33;
    m.perimetroMuslo = 55;
    m.perimetroPierna = 37;
    return m;
}

struct CasoSomatotipo {
    const char* nombre;
    MedidasSomatotipo medidas;
    double endo, meso, ecto;
};

// Ramas de la ectomorfia por el HWR y el mínimo de 0.1 de cada componente.
const CasoSomatotipo kSomatotipos[] = {
    // X = 30 × 170.18 / 175 = 29.17371; endo = 2.97092. meso = 6.006 + 5.7696
    // + 0.188 × 32 + 0.161 × 36.3 - 22.925 + 4.5 = 5.2109. HWR = 175 / 70^(1/3)
    // = 42.46248: ecto = 0.732 HWR - 28.58 = 2.50254.
    {"rama alta", {175, 70, 10, 12, 8, 7, 7.0, 9.6, 33, 37}, 2.97092, 5.2109, 2.50254},
    // HWR = 170 / 80^(1/3) = 39.45351: ecto = 0.463 HWR - 17.63 = 0.63697.
    // X = 30 × 170.18 / 170 = 30.03176; endo = 3.06403. meso = 6.006 + 5.7696
    // + 6.016 + 5.8443 - 22.27 + 4.5 = 5.8659.
    {"rama media", {170, 80, 10, 12, 8, 7, 7.0, 9.6, 33, 37}, 3.06403, 5.8659, 0.63697},
    // HWR = 160 / 90^(1/3) = 35.70309, por debajo de 38.25: ecto 0.1. Pliegues
    // de 1 mm: X = 3.19088, endo = -0.26208, se califica 0.1. meso = 6.006 +
    // 5.7696 + 0.188 × 32.9 + 0.161 × 36.9 - 20.96 + 4.5 = 7.4417.
    {"rama baja y minimos", {160, 90, 1, 1, 1, 1, 7.0, 9.6, 33, 37}, 0.1, 7.4417, 0.1},
};

}  // namespace

class SomatotipoTest : public ::testing::TestWithParam<CasoSomatotipo> {};

TEST_P(SomatotipoTest, EcuacionesPublicadasDeHeathCarter) {
    const CasoSomatotipo& caso = GetParam();
    const Somatotipo s = CalculaSomatotipo(caso.medidas);
    EXPECT_NEAR(s.endomorfia, caso.endo, 0.001);
    EXPECT_NEAR(s.mesomorfia, caso.meso, 0.001);
    EXPECT_NEAR(s.ectomorfia, caso.ecto, 0.001);
}

INSTANTIATE_TEST_SUITE_P(Casos, SomatotipoTest, ::testing::ValuesIn(kSomatotipos),
                         [](const auto& info) {
                             std::string nombre = info.param.nombre;
                             for (char& c : nombre) {
                                 if (c == ' ') {
                                     c = '_';
                                 }
                             }
                             return nombre;
                         });

TEST(Somatotipo, PuntoDeLaSomatocarta) {
    // 2.97 - 5.21 - 2.50: X = 2.50254 - 2.97092; Y = 2 × 5.2109 - 5.47346.
    const Somatotipo s{2.97092, 5.2109, 2.50254};
    EXPECT_NEAR(s.x(), -0.46838, 1e-5);
    EXPECT_NEAR(s.y(), 4.94834, 1e-5);
}

TEST(Somatotipo, LaSomatocartaSeAmpliaParaQueQuepanTodosLosPuntos) {
    const struct {
        QVector<Somatotipo> puntos;
        double xMinimo, xMaximo, yMinimo, yMaximo;
    } casos[] = {
        // Sin puntos, o con puntos dentro: el marco de siempre.
        {{}, -10, 10, -14, 16},
        {{{2.97, 5.21, 2.50}, {7, 1, 1}, {1, 1, 7}}, -10, 10, -14, 16},
        // Un culturista 1.2-10.3-0.1: Y = 20.6 - 1.3 = 19.3 → hasta 24.
        {{{1.2, 10.3, 0.1}}, -10, 10, -14, 24},
        // Un obeso 12-1-0.1 (X = -11.9, Y = -10.1) → X desde -14.
        {{{12, 1, 0.1}}, -14, 10, -14, 16},
        // Un 0.1-0.1-11 (X = 10.9, Y = -10.9) → X hasta 12.
        {{{0.1, 0.1, 11}}, -10, 12, -14, 16},
        // Y = 2 × 0.1 - 20 = -19.8 → desde -24.
        {{{10, 0.1, 10}}, -10, 10, -24, 16},
    };
    for (const auto& caso : casos) {
        const RangoSomatocarta r = RangoParaSomatotipos(caso.puntos);
        EXPECT_EQ(r.xMinimo, caso.xMinimo);
        EXPECT_EQ(r.xMaximo, caso.xMaximo);
        EXPECT_EQ(r.yMinimo, caso.yMinimo);
        EXPECT_EQ(r.yMaximo, caso.yMaximo);
    }
}

TEST(AntropometriaDeporte, TodosLosPasosDelDeportistaDeReferencia) {
    const ResultadosDeporte r =
        CalculaAntropometriaDeporte(Referencia(), SexoDeportista::Varon, 10);
    ASSERT_TRUE(r.completo);
    EXPECT_NEAR(*r.imc, 22.85714, 1e-4);              // 70 / 1.75²
    EXPECT_DOUBLE_EQ(*r.sumaSeisPliegues, 66);        // 10+12+8+7+14+15
    EXPECT_NEAR(*r.brazoCorregido, 29.86, 1e-9);      // 33 - 0.314 × 10
    EXPECT_NEAR(*r.musloCorregido, 50.2876, 1e-9);    // 55 - 3.1416 × 1.5
    EXPECT_NEAR(*r.piernaCorregida, 34.80088, 1e-9);  // 37 - 3.1416 × 0.7
    EXPECT_NEAR(*r.grasaPorcentaje, 12.515, 1e-9);    // 5.783 + 0.153 × 44
    EXPECT_NEAR(*r.grasaKg, 8.7605, 1e-9);
    // (175 × (0.0553 × 50.2876² + 0.0987 × 27² + 0.0331 × 34.80088²) - 2445) / 1000
    EXPECT_NEAR(*r.musculoKg, 41.63483, 1e-4);
    EXPECT_NEAR(*r.musculoPorcentaje, 59.47833, 1e-4);
    // 3.02 × (1.75² × 0.056 × 0.096 × 400)^0.712
    EXPECT_NEAR(*r.huesoKg, 11.55705, 1e-4);
    EXPECT_NEAR(*r.huesoPorcentaje, 16.51007, 1e-4);
    EXPECT_NEAR(*r.residualPorcentaje, 11.49660, 1e-4);
    EXPECT_NEAR(*r.residualKg, 8.04762, 1e-4);
    EXPECT_NEAR(r.somatotipo->endomorfia, 2.97092, 1e-4);
    EXPECT_NEAR(*r.pesoIdeal, 68.04389, 1e-4);  // (70 - 8.7605) / 0.9
    EXPECT_NEAR(*r.diferenciaPeso, -1.95611, 1e-4);
    EXPECT_NEAR(*r.superficie, 1.84814, 1e-4);        // 71.84 × 70^0.425 × 175^0.725 / 10⁴
    EXPECT_NEAR(*r.grasaSeisPliegues, 9.5216, 1e-9);  // 0.1051 × 66 + 2.585
    EXPECT_NEAR(*r.pesoResidual, 16.87, 1e-9);        // 70 × 0.241
    EXPECT_NEAR(*r.magroPorcentaje, 87.485, 1e-9);
    EXPECT_NEAR(*r.magroKg, 61.2395, 1e-9);
}

TEST(AntropometriaDeporte, UnaMujerTieneSusPropiosValoresDeInforme) {
    const ResultadosDeporte r =
        CalculaAntropometriaDeporte(Referencia(), SexoDeportista::Mujer, 12);
    EXPECT_NEAR(*r.grasaSeisPliegues, 13.7968, 1e-9);  // 0.1548 × 66 + 3.58
    EXPECT_NEAR(*r.pesoResidual, 14.63, 1e-9);         // 70 × 0.209
    EXPECT_DOUBLE_EQ(PorcentajeGrasoPropuesto(SexoDeportista::Mujer), 12);
    EXPECT_DOUBLE_EQ(PorcentajeGrasoPropuesto(SexoDeportista::Varon), 10);
}

struct CasoIdeal {
    double peso, talla, objetivo;
    double sumaCuatro;  // tríceps + subescapular + suprailíaco + abdominal
    const char* ideal;
    const char* diferencia;
};

// 70 kg, 175 cm, objetivo 10 % y un 12 % de grasa (suma 40.634 mm:
// 5.783 + 0.153 × 40.634 = 12.0): peso ideal 61.6 / 0.9 = 68.4, diferencia -1.6.
// Con objetivo 15 %: 61.6 / 0.85 = 72.47, diferencia 2.47.
const CasoIdeal kIdeales[] = {
    {70, 175, 10, 40.634, "68.4", "-1.6"},
    {70, 175, 15, 40.634, "72.5", "2.5"},
};

class PesoIdealTest : public ::testing::TestWithParam<CasoIdeal> {};

TEST_P(PesoIdealTest, PesoIdealYDiferencia) {
    const CasoIdeal& caso = GetParam();
    MedidasDeporte m = Referencia();
    m.peso = caso.peso;
    m.talla = caso.talla;
    m.pliegueTriceps = 10;
    m.pliegueSubescapular = 12;
    m.pliegueSuprailiaco = 8;
    m.pliegueAbdominal = caso.sumaCuatro - 30;
    const ResultadosDeporte r =
        CalculaAntropometriaDeporte(m, SexoDeportista::Varon, caso.objetivo);
    EXPECT_EQ(FormatoNumero(*r.grasaPorcentaje, QStringLiteral("0.0")), QStringLiteral("12.0"));
    EXPECT_EQ(FormatoNumero(*r.pesoIdeal, QStringLiteral("0.0")), QString::fromLatin1(caso.ideal));
    EXPECT_EQ(FormatoNumero(*r.diferenciaPeso, QStringLiteral("0.0;-0.0;0.0")),
              QString::fromLatin1(caso.diferencia));
}

INSTANTIATE_TEST_SUITE_P(Casos, PesoIdealTest, ::testing::ValuesIn(kIdeales));

TEST(AntropometriaDeporte, ConUnPliegueA0SoloQuedaElImc) {
    MedidasDeporte m = Referencia();
    m.pliegueMuslo = 0;
    const ResultadosDeporte r = CalculaAntropometriaDeporte(m, SexoDeportista::Varon, 10);
    EXPECT_FALSE(r.completo);
    EXPECT_NEAR(*r.imc, 22.85714, 1e-4);
    EXPECT_FALSE(r.sumaSeisPliegues);
    EXPECT_FALSE(r.somatotipo);
    EXPECT_FALSE(r.pesoIdeal);
    EXPECT_FALSE(r.superficie);
}

TEST(AntropometriaDeporte, SinPesoOConUnaMedidaImposibleNoHayNada) {
    // Un pliegue de 1e155 mm desborda el polinomio de la endomorfia (NaN) y
    // dos de 1e308 el porcentaje graso (infinito).
    const std::function<void(MedidasDeporte&)> casos[] = {
        [](MedidasDeporte& m) { m.peso = 0; },
        [](MedidasDeporte& m) { m.pliegueTriceps = 1e155; },
        [](MedidasDeporte& m) { m.pliegueTriceps = m.pliegueSubescapular = 1e308; },
        [](MedidasDeporte& m) { m.talla = 1000.5; },
    };
    for (const auto& cambia : casos) {
        MedidasDeporte m = Referencia();
        cambia(m);
        const ResultadosDeporte r = CalculaAntropometriaDeporte(m, SexoDeportista::Varon, 10);
        EXPECT_FALSE(r.imc);
        EXPECT_FALSE(r.sumaSeisPliegues);
        EXPECT_FALSE(r.somatotipo);
        EXPECT_FALSE(r.grasaPorcentaje);
        EXPECT_FALSE(r.completo);
    }
    MedidasDeporte alMaximo = Referencia();
    alMaximo.perimetroMuslo = kMedidaMaxima;
    EXPECT_TRUE(CalculaAntropometriaDeporte(alMaximo, SexoDeportista::Varon, 10).completo);
}

TEST(AntropometriaDeporte, UnObjetivoDel100NoDaPesoIdeal) {
    const ResultadosDeporte r =
        CalculaAntropometriaDeporte(Referencia(), SexoDeportista::Varon, 100);
    EXPECT_FALSE(r.pesoIdeal);
    EXPECT_FALSE(r.diferenciaPeso);
    EXPECT_TRUE(r.superficie);
}
