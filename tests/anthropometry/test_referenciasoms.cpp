// Referencias de la OMS: la encuesta de ejemplo de la OMS con las puntuaciones
// z que calculó su programa, casos de 0 a 5 años hechos a mano con las tablas
// LMS publicadas, y qué fuente se usa a cada edad con cada referencia.
#include <gtest/gtest.h>

#include <QFile>
#include <cmath>

#include "anthropometry/referenciascrecimiento.h"
#include "core/lectorcsv.h"
#include "support/basedeprueba.h"

using namespace trofalia::anthropometry;
using trofalia::pruebas::BaseDePrueba;

namespace {

class ReferenciasOmsTest : public BaseDePrueba {};

const QDate kNacimiento(2020, 1, 1);

}  // namespace

// data/verificacion/oms2007_z.csv: 466 niños de 5 a 19 años con las fechas, la
// edad en meses, la talla, el peso y zhfa, zwfa y zbfa del programa de la OMS (f* = 1: valor que la
// OMS marca como inverosímil; sin zwfa después de los 10 años).
TEST_F(ReferenciasOmsTest, ReproducenLasPuntuacionesZDeLaEncuestaDeLaOms) {
    const ReferenciasCrecimiento r = ReferenciasCrecimiento::Carga(db);
    QFile fichero(QStringLiteral(TROFALIA_DATA "/verificacion/oms2007_z.csv"));
    ASSERT_TRUE(fichero.open(QIODevice::ReadOnly));
    const trofalia::core::DocumentoCsv documento =
        trofalia::core::LeeCsv(QString::fromUtf8(fichero.readAll()));
    int comparadas = 0;
    int filas = 0;
    for (const trofalia::core::RegistroCsv& registro : documento.registros) {
        const QStringList& c = registro.campos;
        if (c.value(0) == QLatin1String("sexo")) {
            continue;
        }
        ++filas;
        const int sexo = c.at(0).toInt();
        const EdadReferencia edad = EdadReferencia::Entre(QDate::fromString(c.at(1), Qt::ISODate),
                                                          QDate::fromString(c.at(2), Qt::ISODate));
        // La edad en meses con decimales que usó la OMS (de la encuesta).
        const double meses = c.at(3).toDouble();
        const EdadReferencia edadOms{meses / 12, meses / 12};
        const double peso = c.at(4).toDouble();
        const double talla = c.at(5).toDouble();
        const double imc = peso / std::pow(talla / 100, 2);
        const struct {
            int medida;
            double valor;
            QString esperada, marca;
        } indicadores[] = {{2, talla, c.at(6), c.at(9)},
                           {1, peso, c.at(7), c.at(10)},
                           {19, imc, c.at(8), c.at(11)}};
        for (const auto& i : indicadores) {
            if (i.esperada.isEmpty() || i.marca.trimmed() == QLatin1String("1")) {
                continue;
            }
            const std::optional<double> z =
                r.Desviacion(i.medida, sexo, edad, i.valor, Referencia::Oms);
            ASSERT_TRUE(z.has_value()) << registro.linea;
            EXPECT_EQ(r.Fuente(i.medida, sexo, edad, Referencia::Oms), fuente::kOms5a19)
                << "línea " << registro.linea;
            EXPECT_NEAR(*z, i.esperada.toDouble(), 0.01 + 1e-9)
                << "línea " << registro.linea << " medida " << i.medida;
            // Con la edad de la encuesta y entre -3 y 3 DE, redondeada a dos
            // decimales es la de la OMS.
            const double zOms =
                r.Desviacion(i.medida, sexo, edadOms, i.valor, Referencia::Oms).value_or(99);
            if (std::fabs(zOms) <= 3) {
                EXPECT_EQ(std::lround(zOms * 100), std::lround(i.esperada.toDouble() * 100))
                    << "línea " << registro.linea << " medida " << i.medida;
            }
            ++comparadas;
        }
    }
    EXPECT_EQ(filas, 466);
    EXPECT_GT(comparadas, 1000);
}

// Casos de 0 a 5 años con L, M y S de las tablas diarias de la OMS
// (lenanthro, weianthro, bmianthro, hcanthro): z = ((X/M)^L − 1)/(L·S), y
// para peso e IMC más allá de ±3 DE, ±3 + (X − DE3)/|DE3 − DE2|.
struct CasoOms {
    int medida, sexo, dias;
    double valor, z;
    const char* nombre;
};

class CasosOmsTest : public BaseDePrueba, public ::testing::WithParamInterface<CasoOms> {};

TEST_P(CasosOmsTest, PuntuacionZConLaEdadEnDias) {
    const CasoOms c = GetParam();
    const ReferenciasCrecimiento r = ReferenciasCrecimiento::Carga(db);
    const EdadReferencia edad = EdadReferencia::Entre(kNacimiento, kNacimiento.addDays(c.dias));
    const std::optional<double> z = r.Desviacion(c.medida, c.sexo, edad, c.valor, Referencia::Oms);
    ASSERT_TRUE(z.has_value());
    EXPECT_NEAR(*z, c.z, 1e-6);
    EXPECT_EQ(r.Fuente(c.medida, c.sexo, edad, Referencia::Oms), fuente::kOms0a5);
}

INSTANTIATE_TEST_SUITE_P(Tablas, CasosOmsTest,
                         ::testing::Values(
                             // Día 730, longitud (L): L 1, M 87.8018, S 0.03479.
                             CasoOms{2, 1, 730, 85.0, (85.0 / 87.8018 - 1) / 0.03479,
                                     "longitud_730"},
                             // Día 731, talla (H): L 1, M 87.1303, S 0.03508.
                             CasoOms{2, 1, 731, 85.0, (85.0 / 87.1303 - 1) / 0.03508, "talla_731"},
                             // Perímetro cefálico, niño de 100 días: L 1, M 40.8555, S 0.02901.
                             CasoOms{3, 1, 100, 42.0, 0.9656450938894983, "cefalico_100"},
                             // Peso, niña de 365 días (L -0.2022, M 8.9462, S 0.12267): 14 kg es
                             // z 3.4903 sin la regla; DE3 13.113609, DE2 11.505939.
                             CasoOms{1, 2, 365, 14.0, 3.5513515061418315, "peso_cola_superior"},
                             // Peso, niño de 1000 días (L -0.0558, M 13.8057, S 0.11945): 8 kg es
                             // z -4.6382 sin la regla; DE-3 9.681988, DE-2 10.889074.
                             CasoOms{1, 1, 1000, 8.0, -4.393428975595828, "peso_cola_inferior"},
                             // IMC, niña de 200 días (L -0.1715, M 16.9127, S 0.09006): 24 es z
                             // 3.7718 sin la regla; DE3 22.302631, DE2 20.308215.
                             CasoOms{19, 2, 200, 24.0, 3.851060256872297, "imc_cola_superior"}),
                         [](const auto& info) { return std::string(info.param.nombre); });

// Qué fuente da la referencia de cada medida y edad: con la OMS, la OMS donde
// la tiene y las de siempre donde no; con el CDC, nunca la OMS.
TEST_F(ReferenciasOmsTest, LaOmsDondeTieneReferenciaYLasDeSiempreDondeNo) {
    const ReferenciasCrecimiento r = ReferenciasCrecimiento::Carga(db);
    const struct {
        int medida, dias;
        Referencia referencia;
        int fuente;
    } casos[] = {
        {1, 400, Referencia::Oms, fuente::kOms0a5},
        {1, 400, Referencia::Cdc, fuente::kCdc},
        {1, 1826, Referencia::Oms, fuente::kOms0a5},   // último día de los patrones
        {1, 1827, Referencia::Oms, fuente::kOms5a19},  // ya en la referencia de 2007
        {1, 3680, Referencia::Oms, fuente::kOms5a19},  // 120,9 meses
        {1, 3690, Referencia::Oms, fuente::kCdc},      // 121,2 meses: sin peso de la OMS
        {2, 6900, Referencia::Oms, fuente::kOms5a19},  // 18,9 años
        {19, 4000, Referencia::Cdc, fuente::kCdc},
        {19, 4000, Referencia::Oms, fuente::kOms5a19},
        {9, 60, Referencia::Oms, 0},  // brazo antes de los 91 días
        {9, 400, Referencia::Oms, fuente::kOms0a5},
        {7, 3000, Referencia::Oms, 2},  // cintura: NCHS
        {3, 1500, Referencia::Cdc, 0},  // cefálico del CDC hasta 36 meses
        {3, 1500, Referencia::Oms, fuente::kOms0a5},
    };
    for (const auto& c : casos) {
        const EdadReferencia edad = EdadReferencia::Entre(kNacimiento, kNacimiento.addDays(c.dias));
        EXPECT_EQ(r.Fuente(c.medida, 1, edad, c.referencia), c.fuente)
            << "medida " << c.medida << " días " << c.dias;
    }
    EXPECT_EQ(r.NombreFuente(fuente::kOms0a5), QStringLiteral("OMS 2006 (0-5 años)"));
    // Con el CDC, lo de antes: los percentiles de las funciones en años.
    const EdadReferencia cuatro = EdadReferencia::Entre(kNacimiento, QDate(2024, 1, 1));
    EXPECT_DOUBLE_EQ(r.ValorPercentil(1, 1, cuatro, 50, Referencia::Cdc),
                     r.ValorPercentil(1, 1, 4.0, 50));
}
