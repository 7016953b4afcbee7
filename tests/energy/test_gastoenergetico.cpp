#include <gtest/gtest.h>

#include "core/basededatos.h"
#include "energy/gastoenergetico.h"
#include "support/basedeprueba.h"

using namespace trofalia::energy;
using trofalia::anthropometry::ReferenciasCrecimiento;
using trofalia::core::Ejecuta;
using trofalia::core::ValorEscalar;
using trofalia::pruebas::BaseDePrueba;

namespace {

// Peso de mujer con mediana constante `mediana` y S pequeño: P75 ≈ mediana.
ReferenciasCrecimiento pesoConMediana(double mediana) {
    ReferenciasCrecimiento r;
    r.Agrega(1, 2, {0, 1, mediana, 0.0001, -1, -1});
    r.Agrega(1, 1, {0, 1, mediana, 0.0001, -1, -1});
    return r;
}

}  // namespace

TEST(MetabolismoBasal, HarrisBenedictConElExcesoSobreElP75) {
    EXPECT_NEAR(CalculaMetabolismoBasal(QStringLiteral("F"), 60, 165, 30, pesoConMediana(70)),
                1392.85, 1e-9);
    EXPECT_NEAR(CalculaMetabolismoBasal(QStringLiteral("F"), 60, 165, 30, ReferenciasCrecimiento()),
                1392.85, 1e-9)
        << "sin referencia no se corrige el peso";
    // P75 ≈ 50: de 60 kg solo cuenta un cuarto del exceso, 52.5.
    EXPECT_NEAR(CalculaMetabolismoBasal(QStringLiteral("F"), 60, 165, 30, pesoConMediana(50)),
                655 + 9.56 * 52.5 + 1.85 * 165 - 4.7 * 30, 0.05);
    EXPECT_NEAR(CalculaMetabolismoBasal(QStringLiteral("M"), 80, 180, 40, ReferenciasCrecimiento()),
                66.47 + 13.75 * 80 + 5 * 180 - 6.75 * 40, 1e-9);
    EXPECT_EQ(CalculaMetabolismoBasal(QStringLiteral("X"), 80, 180, 40, ReferenciasCrecimiento()),
              0);
    EXPECT_DOUBLE_EQ(EfectoTermicoAlimentos(0.5, 0.15, 0.35), 0.03 + 0.0225 + 0.007);
}

TEST(EstimacionPorGrado, ParteEnteraDelFactorPorElBasal) {
    GradoActividad grado;
    grado.factor = 1.5;
    EXPECT_EQ(EstimacionPorGrado(grado, QStringLiteral("F"), 60, 165, 30, ReferenciasCrecimiento()),
              2089);  // 1.5 × 1392.85 = 2089.275
    EXPECT_EQ(EstimacionPorGrado(grado, QStringLiteral("F"), 0, 165, 30, ReferenciasCrecimiento()),
              0);
    EXPECT_EQ(EnergiaSegunSituacion(2089, 0), 2089);
    EXPECT_EQ(EnergiaSegunSituacion(2089, 1), 2339);
    EXPECT_EQ(EnergiaSegunSituacion(2089, 2), 2589);
    EXPECT_EQ(EnergiaSegunSituacion(0, 2), 0);
    EXPECT_EQ(TextoOrigen(kEstudio888), QStringLiteral("Según cálculo 8+8+8."));
}

class GastoVisitaTest : public BaseDePrueba {};

TEST_F(GastoVisitaTest, GradosDelCatalogoYGradoDeUnTotal) {
    const QVector<GradoActividad> grados = LeeGradosActividad(db);
    ASSERT_EQ(grados.size(), 5);
    EXPECT_EQ(grados.at(0).factor, 1.0);
    EXPECT_EQ(grados.at(1).id, 2);
    EXPECT_EQ(grados.at(1).factor, 1.5);
    // Con basal 1000: puntos medios 1250, 1600, 1850, 2200.
    EXPECT_EQ(GradoDeTotal(grados, 1000, 1000), 1);
    EXPECT_EQ(GradoDeTotal(grados, 1000, 1249), 1);
    EXPECT_EQ(GradoDeTotal(grados, 1000, 1250), 2);
    EXPECT_EQ(GradoDeTotal(grados, 1000, 2000), 4);
    EXPECT_EQ(GradoDeTotal(grados, 1000, 5000), 5);
}

TEST_F(GastoVisitaTest, UnEstudioNoSustituyeAOtroMasDetallado) {
    Ejecuta(db, QStringLiteral("INSERT INTO tVisitas (id, idPaciente, OrigenGastoEnergetico, "
                               "GastoEnergetico, idActividadFisica) VALUES (1, 1, 1, 1800, 2)"));
    const ReferenciasCrecimiento sin;
    EXPECT_TRUE(
        ActualizaGastoVisita(db, 1, 60, 165, 30, QStringLiteral("F"), 2800, kEstudio888, sin));
    EXPECT_EQ(ValorEscalar(db, QStringLiteral("SELECT GastoEnergetico FROM tVisitas")).toInt(),
              2800);
    EXPECT_EQ(
        ValorEscalar(db, QStringLiteral("SELECT OrigenGastoEnergetico FROM tVisitas")).toInt(), 2);
    // 2800 / 1392.85 ≈ 2.01: por encima del punto medio 1.85 → grado 4.
    EXPECT_EQ(ValorEscalar(db, QStringLiteral("SELECT idActividadFisica FROM tVisitas")).toInt(),
              4);

    EXPECT_TRUE(ActualizaGastoVisita(db, 1, 60, 165, 30, QStringLiteral("F"), 2500,
                                     kEstudioDetallado, sin));
    EXPECT_FALSE(
        ActualizaGastoVisita(db, 1, 60, 165, 30, QStringLiteral("F"), 1500, kEstudio888, sin));
    EXPECT_EQ(ValorEscalar(db, QStringLiteral("SELECT GastoEnergetico FROM tVisitas")).toInt(),
              2500);
    EXPECT_EQ(
        ValorEscalar(db, QStringLiteral("SELECT OrigenGastoEnergetico FROM tVisitas")).toInt(), 3);
}
