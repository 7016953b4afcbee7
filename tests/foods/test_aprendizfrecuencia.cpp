#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/basededatos.h"
#include "core/sqltransaction.h"
#include "foods/aprendizfrecuencia.h"
#include "support/basedeprueba.h"

using namespace trofalia::foods;
using trofalia::core::Ejecuta;
using trofalia::core::ErrorBaseDeDatos;
using trofalia::core::ValorEscalar;
using trofalia::pruebas::BaseDePrueba;
using trofalia::pruebas::CuentaFilas;

namespace {

struct Toma {
    int ingesta;
    QVector<ElementoUsado> elementos;
};

struct FactorEsperado {
    int ingesta;
    ElementoUsado elemento;
    std::optional<double> factor;  // nullopt: el elemento no está aprendido
};

struct CasoAprendiz {
    std::string nombre;
    std::vector<Toma> tomas;
    std::vector<FactorEsperado> esperados;
    int actualizacionesIngesta1;  // FrecuenciaAcumulada de la ingesta 1 (0: sin fila)
};

void PrintTo(const CasoAprendiz& caso, std::ostream* salida) {
    *salida << caso.nombre;
}

std::optional<double> factorGuardado(const QSqlDatabase& db, int ingesta,
                                     const ElementoUsado& elemento) {
    const QVariant valor = ValorEscalar(
        db,
        QStringLiteral(
            "SELECT FactorDeFrecuencia FROM tElementoFrecuencia WHERE CodigoElemento = ? "
            "AND CodigoTipoElemento = ? AND CodigoControl = ? AND CodigoTAG = "
            "'miTAGtmp'"),
        {elemento.id, QString(QLatin1Char(elemento.tipo)), QString::number(ingesta)});
    if (valor.isNull()) {
        return std::nullopt;
    }
    return valor.toDouble();
}

class AprendizFrecuenciaTest : public BaseDePrueba,
                               public ::testing::WithParamInterface<CasoAprendiz> {};

TEST_P(AprendizFrecuenciaTest, CadaUsoPesaElNumeroDeLaActualizacion) {
    const CasoAprendiz& caso = GetParam();
    for (const Toma& toma : caso.tomas) {
        AprendeDeToma(db, toma.ingesta, toma.elementos);
    }
    for (const FactorEsperado& esperado : caso.esperados) {
        const std::optional<double> factor =
            factorGuardado(db, esperado.ingesta, esperado.elemento);
        SCOPED_TRACE(testing::Message() << "ingesta " << esperado.ingesta << ", elemento "
                                        << esperado.elemento.tipo << esperado.elemento.id);
        if (!esperado.factor) {
            EXPECT_FALSE(factor.has_value());
            continue;
        }
        ASSERT_TRUE(factor.has_value());
        EXPECT_NEAR(*factor, *esperado.factor, 1e-12);
    }
    EXPECT_EQ(ValorEscalar(db, QStringLiteral("SELECT FrecuenciaAcumulada FROM tTablaFrecuencias "
                                              "WHERE CodigoControl = '1'"))
                  .toInt(),
              caso.actualizacionesIngesta1);
}

constexpr ElementoUsado A1{1, 'A'};
constexpr ElementoUsado A2{2, 'A'};
constexpr ElementoUsado R5{5, 'R'};
constexpr ElementoUsado C7{7, 'C'};

INSTANTIATE_TEST_SUITE_P(
    Tomas, AprendizFrecuenciaTest,
    ::testing::Values(
        // Tres veces el mismo alimento en la ingesta 1: factor 1 en cada paso.
        CasoAprendiz{
            "TresVecesElMismoLlegaAUno", {{1, {A1}}, {1, {A1}}, {1, {A1}}}, {{1, A1, 1.0}}, 3},
        // Entra en la 2.ª (2/3) y repite en la 3.ª: (2/3 × 3 + 3) / 6 = 5/6.
        CasoAprendiz{"EntraEnLaSegundaYRepite",
                     {{1, {A1}}, {1, {A1, A2}}, {1, {A1, A2}}},
                     {{1, A1, 1.0}, {1, A2, 5.0 / 6}},
                     3},
        // Entra en la 3.ª: 2/4; el que no está en la toma no se toca.
        CasoAprendiz{
            "EntraEnLaTercera", {{1, {A1}}, {1, {A1}}, {1, {A2}}}, {{1, A1, 1.0}, {1, A2, 0.5}}, 3},
        // Las recetas se aprenden igual; los complementos no.
        CasoAprendiz{"RecetasSiComplementosNo",
                     {{1, {A1}}, {1, {R5, A1, C7}}},
                     {{1, R5, 2.0 / 3}, {1, A1, 1.0}, {1, C7, std::nullopt}},
                     2},
        // Repetido en una toma cuenta una vez: 2/3, no (2/3 + 2) / 3.
        CasoAprendiz{"RepetidoEnLaTomaCuentaUnaVez",
                     {{1, {A1, A1}}, {1, {A1, A2, A2}}},
                     {{1, A1, 1.0}, {1, A2, 2.0 / 3}},
                     2},
        // Cada ingesta lleva su cuenta: en la 2 el alimento es nuevo.
        CasoAprendiz{"CadaIngestaAparte",
                     {{1, {A1}}, {1, {A1}}, {2, {A2}}, {2, {A1, A2}}},
                     {{1, A1, 1.0}, {2, A2, 1.0}, {2, A1, 2.0 / 3}, {1, A2, std::nullopt}},
                     2},
        // Una toma solo con complementos no cuenta como actualización.
        CasoAprendiz{"SinAlimentosNoCuenta", {{1, {C7}}, {1, {}}}, {{1, C7, std::nullopt}}, 0}),
    [](const ::testing::TestParamInfo<CasoAprendiz>& info) { return info.param.nombre; });

class AprendizEnBaseTest : public BaseDePrueba {};

TEST_F(AprendizEnBaseTest, AlimentosPorFrecuenciaDelMasUsadoAlMenos) {
    AprendeDeToma(db, 1, {A1});
    AprendeDeToma(db, 1, {A1, {3, 'A'}});
    AprendeDeToma(db, 1, {A1, A2, R5});
    Ejecuta(db, QStringLiteral("INSERT INTO tElementoFrecuencia VALUES (9, 'A', '1', "
                               "'miTAGtmp', 0)"));
    // A1 = 1, el 3 = 2/3, el 2 = 1/2; la receta y el de factor 0 no salen.
    EXPECT_EQ(AlimentosPorFrecuencia(db, 1), (QVector<int>{1, 3, 2}));
    EXPECT_TRUE(AlimentosPorFrecuencia(db, 2).isEmpty());
}

TEST_F(AprendizEnBaseTest, UnFalloDelAprendizNoDejaNadaYLaTomaSigue) {
    AprendeDeToma(db, 1, {A1});
    trofalia::pruebas::ProvocaFallo(db, QStringLiteral("falla_frecuencia"),
                                    QStringLiteral("INSERT"),
                                    QStringLiteral("tElementoFrecuencia"));
    trofalia::core::SqlTransaction grabacion(db);
    Ejecuta(db, QStringLiteral("INSERT INTO tTablaFrecuencias VALUES ('99', 7)"));
    EXPECT_THROW(AprendeDeToma(db, 1, {A1, A2}), ErrorBaseDeDatos);
    grabacion.commit();

    EXPECT_EQ(CuentaFilas(db, QStringLiteral("tTablaFrecuencias")), 2)
        << "lo grabado antes del aprendiz sigue";
    EXPECT_EQ(ValorEscalar(db, QStringLiteral("SELECT FrecuenciaAcumulada FROM "
                                              "tTablaFrecuencias WHERE CodigoControl = '1'"))
                  .toInt(),
              1)
        << "la actualización fallida no se cuenta";
    EXPECT_EQ(CuentaFilas(db, QStringLiteral("tElementoFrecuencia")), 1);
}

}  // namespace
