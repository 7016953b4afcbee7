/*
 * Tests the LMS growth references. Hand-built tables are made with Agrega, one row per power of
 * age, coefficient, sex and age range, and are used to check that ValorPercentil and
 * PercentilDeValor invert each other. They also check that CoeficientesLMS picks the range holding
 * the age, and that missing rows or impossible arithmetic give -1. PercentilDeVisita and Limites
 * are tested at their inclusive P2/P98 and P15/P85 edges and at exact half percentiles. The
 * CurvasCdcTest cases load the real tables from the test database with Carga and compare them with
 * published CDC values, a verification CSV, coverage by measure, sex and age, increasing
 * percentiles, and the fixed measure ids.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <cmath>

#include "anthropometry/referenciascrecimiento.h"
#include "core/basededatos.h"
#include "support/basedeprueba.h"

using namespace trofalia::anthropometry;
using trofalia::pruebas::BaseDePrueba;

namespace {

// Una medida 50 con L, M, S constantes en [edadMinima, edadMaxima).
ReferenciasCrecimiento constantes(double L, double M, double S, double desde = -1,
                                  double hasta = -1) {
    // The single row has power 0, so age^0 = 1 and L, M and S stay constant at every age; -1 for
    // desde or hasta leaves that side of the range open.
    ReferenciasCrecimiento r;
    r.Agrega(50, 1, {0, L, M, S, desde, hasta});
    return r;
}

}  // namespace

// At P50 z is 0, so the value is M whatever L is; going from percentile to value and back must
// land within 0.05 of the starting percentile.
TEST(FuncionesLms, Percentil50EsLaMedianaYSimetriaConL1) {
    const struct {
        double L, M, S;
    } casos[] = {{1, 100, 0.1}, {-1.5, 12.3, 0.12}, {0, 50, 0.05}, {0.5, 170, 0.04}};
    for (const auto& c : casos) {
        const ReferenciasCrecimiento r = constantes(c.L, c.M, c.S);
        EXPECT_NEAR(r.ValorPercentil(50, 1, 10, 50), c.M, c.M * 1e-5) << c.L;
        for (double p : {3.0, 15.0, 50.0, 85.0, 97.0}) {
            const double valor = r.ValorPercentil(50, 1, 10, p);
            EXPECT_NEAR(r.PercentilDeValor(50, 1, 10, valor), p, 0.05) << "L=" << c.L << " P" << p;
        }
    }
    // With L = 1 the value is M·(1 + S·z), which is linear in z, so P3 and P97 sit symmetrically
    // about M and add up to 2·M = 200.
    const ReferenciasCrecimiento simetrica = constantes(1, 100, 0.1);
    EXPECT_NEAR(simetrica.ValorPercentil(50, 1, 5, 3) + simetrica.ValorPercentil(50, 1, 5, 97), 200,
                1e-9);
    // z(97) ≈ 1.88, so P97 = 100 × 1.188 = 118.8.
    EXPECT_NEAR(simetrica.ValorPercentil(50, 1, 5, 97), 100 * (1 + 0.1 * 1.88), 0.05);
}

// Rows that share a range add their terms, each being coefficient × age^power, to L, M and S.
TEST(FuncionesLms, PolinomiosYTramos) {
    ReferenciasCrecimiento r;
    // Tramo [0, 2): L = 1, M = 10 + 2·edad + 0.5·edad², S = 0.1
    r.Agrega(7, 2, {0, 1, 10, 0.1, 0, 2});
    // This row adds 2·age to M and 0 to L and S, so at age 1 M = 10 + 2 + 0.5 = 12.5.
    r.Agrega(7, 2, {1, 0, 2, 0, 0, 2});
    r.Agrega(7, 2, {2, 0, 0.5, 0, 0, 2});
    // Tramo [2, sin límite): M = 30
    r.Agrega(7, 2, {0, 1, 30, 0.1, 2, -1});
    // Tramo sin límite inferior por debajo de 0
    r.Agrega(7, 2, {0, 1, 5, 0.1, -1, 0});

    EXPECT_DOUBLE_EQ(r.CoeficientesLMS(7, 2, 0).M, 10) << "edad 0: potencia 0 vale 1";
    EXPECT_DOUBLE_EQ(r.CoeficientesLMS(7, 2, 1).M, 12.5);
    EXPECT_DOUBLE_EQ(r.CoeficientesLMS(7, 2, 1.999).M, 10 + 2 * 1.999 + 0.5 * 1.999 * 1.999);
    // Upper bounds are exclusive, so age 2 falls in the next range, where M is 30.
    EXPECT_DOUBLE_EQ(r.CoeficientesLMS(7, 2, 2).M, 30) << "la edad máxima es del tramo siguiente";
    EXPECT_DOUBLE_EQ(r.CoeficientesLMS(7, 2, 80).M, 30);
    // A negative age is matched by the range with no lower bound that ends at 0.
    EXPECT_DOUBLE_EQ(r.CoeficientesLMS(7, 2, -0.5).M, 5);

    EXPECT_FALSE(r.CoeficientesLMS(7, 1, 1).disponibles()) << "sin filas para el otro sexo";
    // With no coefficients for that sex or measure, both conversions return -1 and not a number.
    EXPECT_EQ(r.ValorPercentil(7, 1, 1, 50), -1);
    EXPECT_EQ(r.PercentilDeValor(7, 1, 1, 12), -1);
    EXPECT_EQ(r.ValorPercentil(99, 2, 1, 50), -1);
}

TEST(FuncionesLms, FallosAritmeticosDanMenosUno) {
    // Con L·S·z < -1 la base de la potencia es negativa.
    const ReferenciasCrecimiento r = constantes(2, 10, 0.5);
    EXPECT_EQ(r.ValorPercentil(50, 1, 1, 1), -1);
    EXPECT_EQ(r.ValorPercentil(50, 1, 1, 0), -1);
    EXPECT_EQ(r.ValorPercentil(50, 1, 1, 100), -1);
    // Potencia fraccionaria de una base negativa.
    EXPECT_EQ(constantes(0.5, 10, 0.1).PercentilDeValor(50, 1, 1, -5), -1);
    EXPECT_EQ(constantes(0, 10, 0.1).PercentilDeValor(50, 1, 1, 0), -1);
}

TEST(FuncionesLms, PercentilDeLaVisitaYLimites) {
    const ReferenciasCrecimiento r = constantes(1, 100, 0.1);
    // The unreduced limits are P3 and P97 (100 ± 18.8); the reduced ones are P15 and P85, where
    // z(85) ≈ 1.036 gives 100 ± 10.4.
    const auto [p3, p97] = r.Limites(50, 1, 1, false);
    EXPECT_NEAR(p3, 81.2, 0.05);
    EXPECT_NEAR(p97, 118.8, 0.05);
    const auto [p15, p85] = r.Limites(50, 1, 1, true);
    EXPECT_NEAR(p15, 89.6, 0.05);
    EXPECT_NEAR(p85, 110.4, 0.05);

    // PercentilDeVisita returns a whole percentile inside the accepted band, and -1 outside it.
    // The unreduced band reaches down to P2, below the P3 that Limites returns.
    EXPECT_EQ(r.PercentilDeVisita(50, 1, 1, 100, false), 50);
    EXPECT_EQ(r.PercentilDeVisita(50, 1, 1, 75, false), -1) << "por debajo del P2: N/D";
    EXPECT_EQ(r.PercentilDeVisita(50, 1, 1, 125, false), -1);
    EXPECT_EQ(r.PercentilDeVisita(50, 1, 1, 115, true), -1) << "reducidos: fuera de 15-85";
    const double p2 = r.ValorPercentil(50, 1, 1, 2);
    // A value computed exactly at P2 must count as P2, so the lower edge is inclusive.
    EXPECT_EQ(r.PercentilDeVisita(50, 1, 1, p2, false), 2) << "el límite se incluye";
}

// Límites de la visita con L = 1, M = 100, S = 0,1 (valor = 100 × (1 + 0,1 z)).
// z de los percentiles por Abramowitz y Stegun 26.2.23, calculada aparte en
// doble precisión: z(2) = −2,0541885887219, z(15) = −1,0364314851896; de ahí
// P2 = 79,458114112781, P98 = 120,541885887219, P15 = 89,63568514810439 y
// P85 = 110,36431485189561. Los valores de las mitades son los dobles en los
// que la distribución de 26.2.16, evaluada aparte, da exactamente 2,5, 3,5,
// 12,5 y 17,5.
struct CasoLimite {
    // Value passed to PercentilDeVisita.
    double valor;
    // True selects the P15–P85 band instead of P2–P98.
    bool reducidos;
    // Expected whole percentile, or -1 when the value is out of band.
    double percentil;
    // Label printed when the case fails.
    const char* que;
};

class LimitesDeLaVisitaTest : public ::testing::TestWithParam<CasoLimite> {};

// Every case runs against the linear table L = 1, M = 100, S = 0.1.
TEST_P(LimitesDeLaVisitaTest, PercentilEnterosYFueraDeRango) {
    const CasoLimite& caso = GetParam();
    EXPECT_EQ(constantes(1, 100, 0.1).PercentilDeVisita(50, 1, 1, caso.valor, caso.reducidos),
              caso.percentil)
        << caso.que;
}

// Each edge value is paired with one just outside it. The last four cases land exactly on halves
// and show ties rounded to the even neighbour: 2.5→2, 3.5→4, 12.5→12 and 17.5→18.
INSTANTIATE_TEST_SUITE_P(
    P2P98P15P85YMitades, LimitesDeLaVisitaTest,
    ::testing::Values(CasoLimite{79.458114112781, false, 2, "justo en el P2: se incluye"},
                      CasoLimite{79.45, false, -1, "por debajo del P2: N/D"},
                      CasoLimite{120.541885887219, false, 98, "justo en el P98: se incluye"},
                      CasoLimite{120.55, false, -1, "por encima del P98: N/D"},
                      CasoLimite{89.63568514810439, true, 15, "justo en el P15 (reducidos)"},
                      CasoLimite{89.63, true, -1, "por debajo del P15 (reducidos)"},
                      CasoLimite{110.36431485189561, true, 85, "justo en el P85 (reducidos)"},
                      CasoLimite{110.37, true, -1, "por encima del P85 (reducidos)"},
                      CasoLimite{80.39899847476123, false, 2, "2,5 va al par, 2"},
                      CasoLimite{81.88031826708553, false, 4, "3,5 va al par, 4"},
                      CasoLimite{88.49699050531095, false, 12, "12,5 va al par, 12"},
                      CasoLimite{90.6542647539602, false, 18, "17,5 va al par, 18"}));

// Confirms that the tie values in the parameter table really give exact halves, so those cases
// test how ties are broken and not values near a tie.
TEST(LimitesDeLaVisita, LasMitadesDeLaTablaSonMitadesExactas) {
    const ReferenciasCrecimiento r = constantes(1, 100, 0.1);
    const std::pair<double, double> mitades[] = {{80.39899847476123, 2.5},
                                                 {81.88031826708553, 3.5},
                                                 {88.49699050531095, 12.5},
                                                 {90.6542647539602, 17.5}};
    for (const auto& [valor, percentil] : mitades) {
        EXPECT_EQ(r.PercentilDeValor(50, 1, 1, valor), percentil) << valor;
    }
}

// Uses the database supplied by BaseDePrueba as db, from which Carga reads the reference tables.
class CurvasCdcTest : public BaseDePrueba {};

// Valores publicados del CDC 2000 (P3, P50, P97) a los 24,0 y a los 240,0
// meses: ficheros wtage.csv (peso) y statage.csv (talla) de las tablas LMS del
// CDC, filas "Sex,Agemos" = 1,24 / 2,24 / 1,240 / 2,240.
TEST_F(CurvasCdcTest, A2Y20AniosLosPercentilesPublicados) {
    // Ages are in years, so 24 and 240 months become 2.0 and 20.0; measure 1 is weight and measure
    // 2 is height.
    const ReferenciasCrecimiento r = ReferenciasCrecimiento::Carga(db);
    const struct {
        int medida, sexo;
        double edad, p3, p50, p97;
    } casos[] = {
        {1, 1, 2.0, 10.38209025, 12.6707633, 15.59648294},
        {1, 2, 2.0, 9.985667562, 12.05503983, 15.00156359},
        {2, 1, 2.0, 79.91084447, 86.45220101, 93.02265441},
        {2, 2, 2.0, 78.43754166, 84.97555512, 91.47728689},
        {1, 1, 20.0, 54.00391729, 70.59761453, 100.7783809},
        {1, 2, 20.0, 45.04654822, 58.21897289, 89.04485133},
        {2, 1, 20.0, 163.3333326, 176.8492322, 190.1943135},
        {2, 2, 20.0, 151.1111674, 163.338251, 175.4671292},
    };
    for (const auto& c : casos) {
        const double publicados[] = {c.p3, c.p50, c.p97};
        const double percentiles[] = {3, 50, 97};
        for (int i = 0; i < 3; ++i) {
            // The tolerance is relative: 0.5 % of each published value.
            EXPECT_NEAR(r.ValorPercentil(c.medida, c.sexo, c.edad, percentiles[i]), publicados[i],
                        publicados[i] * 0.005)
                << "medida " << c.medida << " sexo " << c.sexo << " edad " << c.edad << " P"
                << percentiles[i];
        }
    }
}

TEST_F(CurvasCdcTest, ReproducenLosPercentilesPublicadosEnCadaEdadDeLaRejilla) {
    const ReferenciasCrecimiento r = ReferenciasCrecimiento::Carga(db);
    QFile fichero(QStringLiteral(TROFALIA_DATA "/verificacion/cdc2000_percentiles.csv"));
    ASSERT_TRUE(fichero.open(QIODevice::ReadOnly));
    // Skips the header row.
    fichero.readLine();
    int comprobadas = 0;
    double peor = 0;
    while (!fichero.atEnd()) {
        const QStringList c =
            QString::fromUtf8(fichero.readLine().trimmed()).split(QLatin1Char(','));
        const int medida = c.at(0).toInt();
        const int sexo = c.at(1).toInt();
        // The CSV gives age in months; ValorPercentil takes years.
        const double edad = c.at(2).toDouble() / 12.0;
        const double publicados[] = {c.at(3).toDouble(), c.at(4).toDouble(), c.at(5).toDouble()};
        const double percentiles[] = {3, 50, 97};
        for (int i = 0; i < 3; ++i) {
            const double calculado = r.ValorPercentil(medida, sexo, edad, percentiles[i]);
            const double error = std::fabs(calculado - publicados[i]) / publicados[i];
            // The worst relative error goes into the test report through RecordProperty.
            peor = std::max(peor, error);
            EXPECT_LT(error, 0.005) << "medida " << medida << " sexo " << sexo << " meses "
                                    << c.at(2).toStdString() << " P" << percentiles[i];
        }
        ++comprobadas;
    }
    // Guards against an empty or truncated file passing with nothing checked.
    EXPECT_GT(comprobadas, 1000);
    RecordProperty("peor_error_relativo", std::to_string(peor));
}

TEST_F(CurvasCdcTest, DeCeroAOchentaAniosHayReferenciaDeLasMedidasBasicas) {
    const ReferenciasCrecimiento r = ReferenciasCrecimiento::Carga(db);
    // A measure counts as available when P3 is positive and P97 exceeds it; a -1 from a missing
    // row fails the first test.
    const auto disponible = [&r](int medida, int sexo, double edad) {
        const double p3 = r.ValorPercentil(medida, sexo, edad, 3);
        const double p97 = r.ValorPercentil(medida, sexo, edad, 97);
        return p3 > 0 && p97 > p3;
    };
    for (int sexo = 1; sexo <= 2; ++sexo) {
        // The ages bracket 2 and 20 years on both sides, where the source of the curves changes.
        for (double edad : {0.0, 0.5, 1.99, 2.0, 10.0, 19.99, 20.0, 20.05, 35.0, 64.5, 80.0}) {
            EXPECT_TRUE(disponible(1, sexo, edad)) << "peso " << sexo << " " << edad;
            EXPECT_TRUE(disponible(2, sexo, edad)) << "talla " << sexo << " " << edad;
        }
        for (double edad : {3.0, 12.5, 30.0, 80.0}) {
            for (int medida : {7, 9}) {
                EXPECT_TRUE(disponible(medida, sexo, edad)) << medida << " " << edad;
            }
        }
        for (double edad : {13.0, 45.0, 79.0}) {
            EXPECT_TRUE(disponible(8, sexo, edad)) << "cadera " << edad;
        }
        for (double edad : {0.5, 1.0, 7.0, 16.0, 30.0, 80.0}) {
            for (int pliegue : {12, 13}) {
                EXPECT_TRUE(disponible(pliegue, sexo, edad))
                    << "pliegue " << pliegue << " " << edad;
            }
        }
        EXPECT_FALSE(disponible(12, sexo, 0.2)) << "los pliegues empiezan a los 6 meses";
        // These measures must have a reference at 40 years but none at 12.
        for (int medida : {4, 5, 6, 10, 18}) {
            EXPECT_TRUE(disponible(medida, sexo, 40)) << medida;
            EXPECT_FALSE(disponible(medida, sexo, 12)) << "sin referencia abierta en niños";
        }
    }
    // Las curvas no se solapan: en el cambio del CDC al NCHS la mediana es la
    // de una sola de ellas.
    const double m20 = r.CoeficientesLMS(1, 1, 20.0).M;
    EXPECT_GT(m20, 60);
    EXPECT_LT(m20, 90);
    // Mediana del pliegue tricipital de una mujer de 35 años: entre 20 y 30 mm.
    EXPECT_GT(r.ValorPercentil(12, 2, 35, 50), 20);
    EXPECT_LT(r.ValorPercentil(12, 2, 35, 50), 30);
    // Un adulto de 30 años: la mediana publicada de la talla es 176,1 cm.
    EXPECT_NEAR(r.ValorPercentil(2, 1, 30, 50), 176.1, 0.5);
}

// Walks measures 1–18, both sexes and ages 0–90 in steps of 0.25, but only where CoeficientesLMS
// reports coefficients.
TEST_F(CurvasCdcTest, DondeHayReferenciaHayPercentiles2A98Crecientes) {
    const ReferenciasCrecimiento r = ReferenciasCrecimiento::Carga(db);
    int comprobadas = 0;
    for (int medida = 1; medida <= 18; ++medida) {
        for (int sexo = 1; sexo <= 2; ++sexo) {
            for (double edad = 0; edad <= 90; edad += 0.25) {
                if (!r.CoeficientesLMS(medida, sexo, edad).disponibles()) {
                    continue;
                }
                // Starting from 0 also requires every percentile to be positive; ASSERT stops at
                // the first curve that does not increase.
                double anterior = 0;
                for (double p : {2.0, 3.0, 15.0, 50.0, 85.0, 97.0, 98.0}) {
                    const double valor = r.ValorPercentil(medida, sexo, edad, p);
                    ASSERT_GT(valor, anterior)
                        << "medida " << medida << " sexo " << sexo << " edad " << edad << " P" << p;
                    anterior = valor;
                }
                ++comprobadas;
            }
        }
    }
    // Peso y talla de los dos sexos de 0 a 90 años ya son más de 1.400 edades.
    EXPECT_GT(comprobadas, 1400) << "sin referencias no se ha comprobado nada";
}

TEST_F(CurvasCdcTest, CatalogoDeMedidasConLosIdsFijos) {
    // Reads a measure's name straight from mDatosAntropometricos, so the tests below pin the ids
    // that the reference rows use.
    const auto nombre = [this](int id) {
        return trofalia::core::ValorEscalar(
                   db, QStringLiteral("SELECT Nombre FROM mDatosAntropometricos WHERE id = ?"),
                   {id})
            .toString();
    };
    EXPECT_EQ(nombre(1), QStringLiteral("Peso"));
    EXPECT_EQ(nombre(2), QStringLiteral("Talla"));
    EXPECT_EQ(nombre(12), QStringLiteral("Pliegue tricipital"));
    EXPECT_EQ(nombre(18), QStringLiteral("Talla sentado"));
    for (int id : {5, 6, 7, 8, 9, 11, 13}) {
        EXPECT_FALSE(nombre(id).isEmpty()) << id;
    }
    const ReferenciasCrecimiento r = ReferenciasCrecimiento::Carga(db);
    // Un niño de 5 años: peso y talla tienen referencia; a los 3 años justos
    // todavía hay perímetro cefálico y a los 4 ya no.
    EXPECT_GT(r.ValorPercentil(1, 1, 5, 50), 17);
    EXPECT_LT(r.ValorPercentil(1, 1, 5, 50), 20);
    EXPECT_GT(r.ValorPercentil(2, 2, 5, 50), 105);
    // Head circumference (measure 3) must still be covered at exactly 3 years and have no row at
    // 4.
    EXPECT_GT(r.ValorPercentil(3, 1, 3.0, 50), 45);
    EXPECT_EQ(r.ValorPercentil(3, 1, 4.0, 50), -1);
}
