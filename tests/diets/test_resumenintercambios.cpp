#include <gtest/gtest.h>

#include <map>
#include <utility>
#include <vector>

#include "core/basededatos.h"
#include "diets/resumenintercambios.h"
#include "support/basedeprueba.h"

using namespace trofalia::diets;
using trofalia::core::Ejecuta;
using trofalia::core::ErrorBaseDeDatos;
using trofalia::core::ValorEscalar;
using trofalia::pruebas::BaseDePrueba;

namespace {

constexpr int kDia = 10;
constexpr int kDiaSinValoracion = 11;
constexpr int kValoracion = 50;

// (toma, grupo) -> valor.
using Celdas = std::map<std::pair<int, int>, double>;

// Objetivos de la valoración: desayuno 3 de cereales; comida 2 Cer, 1 Tub,
// 1 V H, 1 Pan, 1 Fru, 2 M, 2 Gra, y 1.5 de proteínas y 0.5 de grasas de
// otros grupos. Lo real ya grabado: 1 de fruta en el desayuno.
const Celdas kObjetivos = {{{1, 1}, 3}, {{3, 1}, 2},  {{3, 2}, 1},  {{3, 3}, 1},    {{3, 5}, 1},
                           {{3, 7}, 1}, {{3, 11}, 2}, {{3, 14}, 2}, {{3, 16}, 1.5}, {{3, 17}, 0.5}};
const Celdas kRealesGrabados = {{{1, 7}, 1}};

double En(const Celdas& celdas, int toma, int grupo) {
    const auto it = celdas.find({toma, grupo});
    return it == celdas.end() ? 0 : it->second;
}

class ResumenIntercambiosTest : public BaseDePrueba {
protected:
    void SetUp() override {
        BaseDePrueba::SetUp();
        // 1800 kcal con 50/20/30: 9 intercambios de proteínas (1800 × 0.2 /
        // 4 / 10) y 6 de grasas (1800 × 0.3 / 9 / 10).
        Ejecuta(db,
                QStringLiteral("INSERT INTO tIntercambios (id, Nombre, Hc, P, G, E, EA) "
                               "VALUES (?, '1 - 10', 50, 20, 30, 1800, 0)"),
                {kValoracion});
        Ejecuta(db,
                QStringLiteral("INSERT INTO tDieta (Id, idEncuesta, Dia, Nombre, "
                               "idIntercambioAsociado) VALUES (?, 1, 1, 'Lunes', ?), "
                               "(?, 1, 2, 'Martes', 0)"),
                {kDia, kValoracion, kDiaSinValoracion});
        for (int toma = 1; toma <= kTomasIntercambio; ++toma) {
            for (int grupo = 1; grupo <= kGruposIntercambio; ++grupo) {
                Ejecuta(db,
                        QStringLiteral("INSERT INTO tIntercambiosDetalle (id, idMenu, "
                                       "idGrupoIntercambio, ValorObjetivo, ValorReal) VALUES "
                                       "(?, ?, ?, ?, ?)"),
                        {kValoracion, toma, grupo, En(kObjetivos, toma, grupo),
                         En(kRealesGrabados, toma, grupo)});
            }
        }
    }

    double realGrabado(int toma, int grupo) {
        return ValorEscalar(db,
                            QStringLiteral("SELECT ValorReal FROM tIntercambiosDetalle WHERE id = "
                                           "? AND idMenu = ? AND idGrupoIntercambio = ?"),
                            {kValoracion, toma, grupo})
            .toDouble();
    }

    ResumenIntercambios cargado() {
        ResumenIntercambios r;
        EXPECT_TRUE(r.Carga(db, kDia));
        return r;
    }
};

TEST_F(ResumenIntercambiosTest, CargaLaTablaDelDiaYSusMaximos) {
    ResumenIntercambios r = cargado();
    EXPECT_EQ(r.idIntercambio(), kValoracion);
    for (int toma = 1; toma <= kTomasIntercambio; ++toma) {
        for (int grupo = 1; grupo <= kGruposIntercambio; ++grupo) {
            EXPECT_DOUBLE_EQ(r.objetivo(toma, grupo), En(kObjetivos, toma, grupo));
            EXPECT_DOUBLE_EQ(r.real(toma, grupo), En(kRealesGrabados, toma, grupo));
        }
    }
    // La fila 5 es lo real de la comida y la 6 su objetivo.
    EXPECT_DOUBLE_EQ(r.celda(6, 11), 2);
    EXPECT_DOUBLE_EQ(r.celda(1, 7), 1);
    EXPECT_DOUBLE_EQ(r.maximoProteinas(), 9);
    EXPECT_DOUBLE_EQ(r.maximoGrasas(), 6);
    const TresIntercambios comida = r.objetivoToma(3);
    EXPECT_DOUBLE_EQ(comida.hc, 6);
    EXPECT_DOUBLE_EQ(comida.p, 2);
    EXPECT_DOUBLE_EQ(comida.g, 2);

    EXPECT_FALSE(r.Carga(db, kDiaSinValoracion));
    EXPECT_FALSE(r.cargado());
    EXPECT_DOUBLE_EQ(r.objetivo(3, 1), 0);
    EXPECT_DOUBLE_EQ(r.maximoProteinas(), 0);
    EXPECT_FALSE(r.Carga(db, 999)) << "día inexistente";
}

struct CasoElemento {
    const char* nombre;
    std::vector<AvisoIntercambios> avisos;
    Celdas reales;  // lo real esperado en la comida; el resto sigue como se grabó
};

class AplicaElementoTest : public ResumenIntercambiosTest,
                           public ::testing::WithParamInterface<CasoElemento> {};

TEST_P(AplicaElementoTest, SumaEnLaFilaRealDeLaToma) {
    ResumenIntercambios r = cargado();
    for (const AvisoIntercambios& aviso : GetParam().avisos) {
        r.AplicaElemento(aviso);
    }
    for (int toma = 1; toma <= kTomasIntercambio; ++toma) {
        for (int grupo = 1; grupo <= kGruposIntercambio; ++grupo) {
            const double esperado =
                toma == 3 ? En(GetParam().reales, toma, grupo) : En(kRealesGrabados, toma, grupo);
            EXPECT_DOUBLE_EQ(r.real(toma, grupo), esperado) << toma << "/" << grupo;
            EXPECT_DOUBLE_EQ(r.objetivo(toma, grupo), En(kObjetivos, toma, grupo));
        }
    }
}

// Grupos segundos de la base: 1..14 cuentan en su columna, 15 (otros y
// recetas) en 15..17 y 16 no cuenta.
INSTANTIATE_TEST_SUITE_P(
    Casos, AplicaElementoTest,
    ::testing::Values(
        CasoElemento{"FrutaFrescaSinProteinasNiGrasas", {{3, 7, 2, 0.3, 0.2}}, {{{3, 7}, 2}}},
        CasoElemento{"VerduraSinProteinasNiGrasas", {{3, 3, 0.4, 0.2, 0.1}}, {{{3, 3}, 0.4}}},
        CasoElemento{"QuitarMasDeLoPuestoDejaCero", {{3, 1, 1.5, 0.4, 0}, {3, 1, -2, -0.5, 0}}, {}},
        CasoElemento{"RecetaAOtrosGruposRedondeadaAUnDecimal",
                     {{3, 15, 1.23, 0.46, 0.75}},
                     {{{3, 15}, 1.2}, {{3, 16}, 0.5}, {{3, 17}, 0.8}}},
        CasoElemento{"ProteicoMandaHidratosA15YGrasasA17",
                     {{3, 11, 0.5, 2, 1}},
                     {{{3, 11}, 2}, {{3, 15}, 0.5}, {{3, 17}, 1}}},
        CasoElemento{"GrasaMandaHidratosA15YProteinasA16",
                     {{3, 14, 0, 0.2, 1.5}},
                     {{{3, 14}, 1.5}, {{3, 16}, 0.2}}},
        CasoElemento{"CerealConProteinasYGrasas",
                     {{3, 1, 3, 0.66, 0.14}},
                     {{{3, 1}, 3}, {{3, 16}, 0.7}, {{3, 17}, 0.1}}},
        // 0.04 se guarda como 0.0 cada vez: dos veces no llegan a 0.1.
        CasoElemento{"CadaValorNuevoSeRedondea", {{3, 1, 0.04, 0, 0}, {3, 1, 0.04, 0, 0}}, {}},
        CasoElemento{"GrupoSinColumnaNoCuenta", {{3, 16, 2, 2, 2}}, {}},
        CasoElemento{"GrupoDesconocidoNoCuenta", {{3, 99, 2, 2, 2}}, {}},
        CasoElemento{"TomaFueraDeRangoNoCuenta", {{8, 7, 2, 0, 0}, {0, 7, 2, 0, 0}}, {}}),
    [](const ::testing::TestParamInfo<CasoElemento>& info) { return info.param.nombre; });

TEST_F(ResumenIntercambiosTest, FigurasDeLaTomaYDelDia) {
    ResumenIntercambios r = cargado();
    r.AplicaElemento({3, 7, 2, 0, 0});       // 2 de fruta
    r.AplicaElemento({3, 11, 0.5, 1, 0.5});  // un proteico: 1 M, 0.5 a 15 y a 17

    FigurasIntercambios f = r.Figuras(3);
    // Hidratos: 2.5 de 6.
    EXPECT_DOUBLE_EQ(f.tomaHc.objetivo, 6);
    EXPECT_DOUBLE_EQ(f.tomaHc.real, 2.5);
    EXPECT_DOUBLE_EQ(f.tomaHc.llenado, 2.5 / 6);
    EXPECT_FALSE(f.tomaHc.completa);
    // Proteínas: objetivo 3.5 (2 de M y 1.5 de otros), real 1, todo de M.
    EXPECT_DOUBLE_EQ(f.tomaP.objetivo, 3.5);
    EXPECT_DOUBLE_EQ(f.tomaP.objetivoDeOtros, 1.5 / 3.5);
    EXPECT_DOUBLE_EQ(f.tomaP.real, 1);
    EXPECT_DOUBLE_EQ(f.tomaP.llenado, 1 / 3.5);
    EXPECT_DOUBLE_EQ(f.tomaP.realDelGrupo, 1);
    // Grasas: objetivo 2.5 (0.5 de otros), real 0.5, nada de Gra.
    EXPECT_DOUBLE_EQ(f.tomaG.objetivo, 2.5);
    EXPECT_DOUBLE_EQ(f.tomaG.objetivoDeOtros, 0.2);
    EXPECT_DOUBLE_EQ(f.tomaG.llenado, 0.2);
    EXPECT_DOUBLE_EQ(f.tomaG.realDelGrupo, 0);
    // El día: hidratos 3.5 de 9 (3 del desayuno y 6 de la comida; 1 ya
    // grabado y 2.5 ahora), proteínas 1 de 9, grasas 0.5 de 6.
    EXPECT_DOUBLE_EQ(f.diaHc.maximo, 9);
    EXPECT_DOUBLE_EQ(f.diaHc.acumulado, 3.5);
    EXPECT_EQ(f.diaHc.rango, 90);
    EXPECT_EQ(f.diaHc.valor, 35);
    EXPECT_EQ(f.diaP.rango, 90);
    EXPECT_EQ(f.diaP.valor, 10);
    EXPECT_EQ(f.diaG.rango, 60);
    EXPECT_EQ(f.diaG.valor, 5);
    EXPECT_FALSE(f.diaG.lleno);

    // 3.5 de cereales completan los hidratos de la comida; 6 de grasas
    // llenan (y pasan) el medidor de grasas del día, que no pasa del máximo.
    r.AplicaElemento({3, 1, 3.5, 0, 0});
    r.AplicaElemento({3, 14, 0, 0, 6});
    f = r.Figuras(3);
    EXPECT_TRUE(f.tomaHc.completa);
    EXPECT_DOUBLE_EQ(f.tomaHc.llenado, 1);
    EXPECT_DOUBLE_EQ(f.tomaG.llenado, 1);
    EXPECT_DOUBLE_EQ(f.tomaG.realDelGrupo, 6 / 6.5);
    EXPECT_DOUBLE_EQ(f.diaG.acumulado, 6.5);
    EXPECT_EQ(f.diaG.valor, 60);
    EXPECT_TRUE(f.diaG.lleno);
}

TEST_F(ResumenIntercambiosTest, SinObjetivoDeHidratosLaBarraQuedaVacia) {
    ResumenIntercambios r = cargado();
    r.AplicaElemento({2, 1, 4, 1, 1});  // media mañana, sin objetivos
    const FigurasIntercambios f = r.Figuras(2);
    EXPECT_DOUBLE_EQ(f.tomaHc.objetivo, 0);
    EXPECT_DOUBLE_EQ(f.tomaHc.real, 4);
    EXPECT_DOUBLE_EQ(f.tomaHc.llenado, 0);
    EXPECT_FALSE(f.tomaHc.completa);
    EXPECT_DOUBLE_EQ(f.tomaP.llenado, 0);
    EXPECT_DOUBLE_EQ(f.tomaG.llenado, 0);
}

TEST_F(ResumenIntercambiosTest, GrabaLosRealesYSeVuelvenALeer) {
    ResumenIntercambios r = cargado();
    r.AplicaElemento({3, 7, 2, 0, 0});
    r.AplicaElemento({3, 15, 1.23, 0.46, 0.75});
    r.AplicaElemento({1, 7, -1, 0, 0});  // el desayuno vuelve a 0
    r.Graba(db, kDia);

    EXPECT_DOUBLE_EQ(realGrabado(3, 7), 2);
    EXPECT_DOUBLE_EQ(realGrabado(3, 16), 0.5);
    EXPECT_DOUBLE_EQ(realGrabado(1, 7), 0);
    ResumenIntercambios leido = cargado();
    for (int toma = 1; toma <= kTomasIntercambio; ++toma) {
        for (int grupo = 1; grupo <= kGruposIntercambio; ++grupo) {
            EXPECT_DOUBLE_EQ(leido.real(toma, grupo), r.real(toma, grupo));
            EXPECT_DOUBLE_EQ(leido.objetivo(toma, grupo), En(kObjetivos, toma, grupo));
        }
    }
}

TEST_F(ResumenIntercambiosTest, SiFaltaUnaFilaNoSeGrabaNada) {
    ResumenIntercambios r = cargado();
    r.AplicaElemento({3, 7, 2, 0, 0});
    // La última fila que se escribiría: todas las anteriores ya se habrían
    // cambiado.
    Ejecuta(db,
            QStringLiteral("DELETE FROM tIntercambiosDetalle WHERE id = ? AND idMenu = 7 AND "
                           "idGrupoIntercambio = 17"),
            {kValoracion});
    EXPECT_THROW(r.Graba(db, kDia), ErrorBaseDeDatos);
    EXPECT_DOUBLE_EQ(realGrabado(3, 7), 0);
    EXPECT_DOUBLE_EQ(realGrabado(1, 7), 1);

    EXPECT_THROW(r.Graba(db, kDiaSinValoracion), ErrorBaseDeDatos);
}

}  // namespace
