#include <gtest/gtest.h>

#include "core/basededatos.h"
#include "energy/gastoenergetico.h"
#include "support/basedeprueba.h"

using trofalia::anthropometry::TextoOrigen;
using trofalia::core::ErrorBaseDeDatos;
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
    // 655 + 9.56 × 52.5 (501.9) + 1.85 × 165 (305.25) − 4.7 × 30 (141) = 1321.15
    EXPECT_NEAR(CalculaMetabolismoBasal(QStringLiteral("F"), 60, 165, 30, pesoConMediana(50)),
                1321.15, 0.05);
    // 66.47 + 13.75 × 80 (1100) + 5 × 180 (900) − 6.75 × 40 (270) = 1796.47
    EXPECT_NEAR(CalculaMetabolismoBasal(QStringLiteral("M"), 80, 180, 40, ReferenciasCrecimiento()),
                1796.47, 1e-9);
    EXPECT_EQ(CalculaMetabolismoBasal(QStringLiteral("X"), 80, 180, 40, ReferenciasCrecimiento()),
              0);
    // 0.06 × 0.5 + 0.15 × 0.15 + 0.02 × 0.35 = 0.03 + 0.0225 + 0.007
    EXPECT_DOUBLE_EQ(EfectoTermicoAlimentos(0.5, 0.15, 0.35), 0.0595);
}

TEST(EstimacionPorGrado, ParteEnteraDelFactorPorElBasal) {
    GradoActividad grado;
    grado.factor = 1.5;
    EXPECT_EQ(EstimacionPorGrado(grado, QStringLiteral("F"), 60, 165, 30, ReferenciasCrecimiento()),
              2089);  // 1.5 × 1392.85 = 2089.275
    EXPECT_EQ(EstimacionPorGrado(grado, QStringLiteral("F"), 0, 165, 30, ReferenciasCrecimiento()),
              0);
    EXPECT_EQ(EnergiaSegunSituacion(2089, EstadoFisiologico::Ninguna), 2089);
    EXPECT_EQ(EnergiaSegunSituacion(2089, EstadoFisiologico::Gestacion), 2339);
    EXPECT_EQ(EnergiaSegunSituacion(2089, EstadoFisiologico::Lactancia), 2589);
    EXPECT_EQ(EnergiaSegunSituacion(0, EstadoFisiologico::Lactancia), 0);
    EXPECT_EQ(TextoOrigen(OrigenGasto::Estudio888), QStringLiteral("Según cálculo 8+8+8."));
    EXPECT_EQ(TextoOrigen(OrigenGasto::EstudioDetallado),
              QStringLiteral("Según cálculo Detallado."));
    EXPECT_EQ(TextoOrigen(OrigenGasto::EstimacionVisita), QStringLiteral("Según cálculo simple."));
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

struct CasoOrigen {
    OrigenGasto guardado;
    OrigenGasto nuevo;
    bool cambia;
};

class OrigenGastoVisitaTest : public BaseDePrueba,
                              public ::testing::WithParamInterface<CasoOrigen> {};

TEST_P(OrigenGastoVisitaTest, UnEstudioNoSustituyeAOtroMasDetallado) {
    const CasoOrigen& caso = GetParam();
    Ejecuta(db,
            QStringLiteral("INSERT INTO tVisitas (id, idPaciente, OrigenGastoEnergetico, "
                           "GastoEnergetico, idActividadFisica) VALUES (1, 1, ?, 1800, 2)"),
            {static_cast<int>(caso.guardado)});
    EXPECT_EQ(ActualizaGastoVisita(db, 1, 60, 165, 30, QStringLiteral("F"), 2800, caso.nuevo,
                                   ReferenciasCrecimiento()),
              caso.cambia);
    const auto columna = [this](const char* nombre) {
        return ValorEscalar(db, QStringLiteral("SELECT %1 FROM tVisitas").arg(nombre)).toInt();
    };
    // Basal 1392.85; 2800 / 1392.85 ≈ 2.01, por encima del punto medio 1.85
    // entre los grados 3 y 4 y por debajo del 2.2 entre el 4 y el 5: grado 4.
    EXPECT_EQ(columna("GastoEnergetico"), caso.cambia ? 2800 : 1800);
    EXPECT_EQ(columna("idActividadFisica"), caso.cambia ? 4 : 2);
    EXPECT_EQ(columna("OrigenGastoEnergetico"),
              static_cast<int>(caso.cambia ? caso.nuevo : caso.guardado));
}

INSTANTIATE_TEST_SUITE_P(
    MenorIgualYMayor, OrigenGastoVisitaTest,
    ::testing::Values(CasoOrigen{OrigenGasto::EstimacionVisita, OrigenGasto::Estudio888, true},
                      CasoOrigen{OrigenGasto::Estudio888, OrigenGasto::EstudioDetallado, true},
                      CasoOrigen{OrigenGasto::Estudio888, OrigenGasto::Estudio888, true},
                      CasoOrigen{OrigenGasto::EstudioDetallado, OrigenGasto::EstudioDetallado,
                                 true},
                      CasoOrigen{OrigenGasto::EstudioDetallado, OrigenGasto::Estudio888, false}));

TEST_F(GastoVisitaTest, UnaVisitaQueNoExisteEsUnFallo) {
    Ejecuta(db, QStringLiteral("INSERT INTO tVisitas (id, idPaciente, OrigenGastoEnergetico, "
                               "GastoEnergetico) VALUES (1, 1, 1, 1800)"));
    EXPECT_THROW(ActualizaGastoVisita(db, 2, 60, 165, 30, QStringLiteral("F"), 2800,
                                      OrigenGasto::Estudio888, ReferenciasCrecimiento()),
                 ErrorBaseDeDatos);
    EXPECT_EQ(ValorEscalar(db, QStringLiteral("SELECT COUNT(*) FROM tVisitas")).toInt(), 1);
    EXPECT_EQ(ValorEscalar(db, QStringLiteral("SELECT GastoEnergetico FROM tVisitas")).toInt(),
              1800);
}

TEST_F(GastoVisitaTest, ElCalculoDeLaVisitaUsaLosGradosDelCatalogo) {
    const GastoDeLaVisita gasto(LeeGradosActividad(db), db);
    ASSERT_EQ(gasto.NombresGrados().size(), 5);
    EXPECT_FALSE(gasto.DescripcionGrado(2).isEmpty());
    EXPECT_TRUE(gasto.DescripcionGrado(6).isEmpty());
    // Mujer de 30 años sin exceso sobre el P75 (60 kg, talla 165): basal
    // 1392.85; grado 2, factor 1.5: 2089.275 → 2089.
    EXPECT_EQ(gasto.Estimacion(2, QStringLiteral("F"), 60, 165, 30), 2089);
    EXPECT_EQ(gasto.Estimacion(0, QStringLiteral("F"), 60, 165, 30), 0);
    EXPECT_EQ(gasto.SegunSituacion(2089, EstadoFisiologico::Gestacion), 2339);
}
