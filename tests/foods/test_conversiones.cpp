#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "foods/conversiones.h"

using namespace trofalia::foods;

namespace {

// El alimento de referencia: ración de 120 g brutos, 75 % comestible, 20 g
// de hidratos por 100 g comestibles; su medida casera pesa 40 g brutos.
constexpr DatosConversion kAlimento{120, 75};
constexpr double kHidratos = 20;
constexpr double kMedida = 40;
constexpr auto kBruta = Declaracion::Bruta;
constexpr auto kComestible = Declaracion::Comestible;

struct CasoConversion {
    std::string nombre;
    std::function<std::optional<double>()> conversion;
    std::optional<double> esperado;  // nullopt: no hay conversión
};

// Para que el nombre de la prueba en CTest no dependa de direcciones.
void PrintTo(const CasoConversion& caso, std::ostream* salida) {
    *salida << caso.nombre;
}

class ConversionesTest : public ::testing::TestWithParam<CasoConversion> {};

TEST_P(ConversionesTest, DaLaCantidadCalculadaAMano) {
    const CasoConversion& caso = GetParam();
    const std::optional<double> resultado = caso.conversion();
    if (!caso.esperado) {
        EXPECT_FALSE(resultado.has_value()) << *resultado;
        return;
    }
    ASSERT_TRUE(resultado.has_value());
    EXPECT_NEAR(*resultado, *caso.esperado, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(
    CasosAMano, ConversionesTest,
    ::testing::Values(
        // 120 g brutos: 90 g comestibles, una ración, 1,8 intercambios, 3 medidas.
        CasoConversion{"BrutosAComestibles", [] { return GramosComestibles(120, 75, kBruta); }, 90},
        CasoConversion{"BrutosSiguenBrutos", [] { return GramosBrutos(120, 75, kBruta); }, 120},
        CasoConversion{"BrutosARaciones", [] { return Raciones(120, kAlimento, kBruta); }, 1.0},
        CasoConversion{"BrutosAIntercambios",
                       [] { return Intercambios(120, kHidratos, 75, kBruta); }, 1.8},
        CasoConversion{"BrutosAMedidas", [] { return Medidas(120, kMedida, 75, kBruta); }, 3.0},
        // 90 g comestibles son lo mismo: 120 g brutos, una ración, 1,8 intercambios.
        CasoConversion{"ComestiblesABrutos", [] { return GramosBrutos(90, 75, kComestible); }, 120},
        CasoConversion{"ComestiblesARaciones", [] { return Raciones(90, kAlimento, kComestible); },
                       1.0},
        CasoConversion{"ComestiblesAIntercambios",
                       [] { return Intercambios(90, kHidratos, 75, kComestible); }, 1.8},
        CasoConversion{"ComestiblesAMedidas", [] { return Medidas(90, kMedida, 75, kComestible); },
                       3.0},
        // Y la vuelta: 2 intercambios son 100 g comestibles, 133,33 g brutos.
        CasoConversion{"IntercambiosABrutos",
                       [] { return CantidadDeIntercambios(2, kHidratos, 75, kBruta); }, 400.0 / 3},
        CasoConversion{"IntercambiosAComestibles",
                       [] { return CantidadDeIntercambios(2, kHidratos, 75, kComestible); }, 100},
        CasoConversion{"RacionYMediaABrutos",
                       [] { return CantidadDeRaciones(1.5, kAlimento, kBruta); }, 180},
        CasoConversion{"RacionYMediaAComestibles",
                       [] { return CantidadDeRaciones(1.5, kAlimento, kComestible); }, 135},
        CasoConversion{"DosMedidasABrutos",
                       [] { return CantidadDeMedidas(2, kMedida, 75, kBruta); }, 80},
        CasoConversion{"DosMedidasAComestibles",
                       [] { return CantidadDeMedidas(2, kMedida, 75, kComestible); }, 60},
        // Cambiar la declaración cambia el número tecleado.
        CasoConversion{"DeBrutaAComestible",
                       [] { return CambiaDeclaracion(120, 75, kBruta, kComestible); }, 90},
        CasoConversion{"DeComestibleABruta",
                       [] { return CambiaDeclaracion(90, 75, kComestible, kBruta); }, 120},
        CasoConversion{"MismaDeclaracion", [] { return CambiaDeclaracion(90, 75, kBruta, kBruta); },
                       90},
        CasoConversion{"RacionEnComestible",
                       [] { return std::optional(RacionComestible(kAlimento)); }, 90},
        // Sin porción comestible, sin ración, sin medida o sin valor: nunca se
        // divide por cero.
        CasoConversion{"SinComestibleNoHayRaciones",
                       [] {
                           return Raciones(100, DatosConversion{120, 0}, kBruta);
                       },
                       std::nullopt},
        CasoConversion{"SinComestibleNoHayBrutos", [] { return GramosBrutos(100, 0, kComestible); },
                       std::nullopt},
        CasoConversion{"SinComestibleNoVuelveDeRaciones",
                       [] {
                           return CantidadDeRaciones(1, DatosConversion{120, 0}, kBruta);
                       },
                       std::nullopt},
        CasoConversion{"SinComestibleNoVuelveDeMedidas",
                       [] { return CantidadDeMedidas(1, kMedida, 0, kBruta); }, std::nullopt},
        CasoConversion{"SinComestibleNoVuelveAlBruto",
                       [] { return CambiaDeclaracion(50, 0, kComestible, kBruta); }, std::nullopt},
        CasoConversion{"SinComestibleCeroIntercambios",
                       [] { return Intercambios(100, kHidratos, 0, kBruta); }, 0},
        CasoConversion{"SinRacionNoHayRaciones",
                       [] {
                           return Raciones(100, DatosConversion{0, 75}, kBruta);
                       },
                       std::nullopt},
        CasoConversion{"SinRacionNoVuelveDeRaciones",
                       [] {
                           return CantidadDeRaciones(2, DatosConversion{0, 75}, kComestible);
                       },
                       std::nullopt},
        CasoConversion{"SinComestibleNoVuelveDeRacionesComestibles",
                       [] {
                           return CantidadDeRaciones(2, DatosConversion{120, 0}, kComestible);
                       },
                       std::nullopt},
        CasoConversion{"SinMedidaNoVuelveDeMedidas",
                       [] { return CantidadDeMedidas(2, 0, 75, kBruta); }, std::nullopt},
        CasoConversion{"SinMedidaNoHayMedidas", [] { return Medidas(100, 0, 75, kBruta); },
                       std::nullopt},
        CasoConversion{"ValorCeroCeroIntercambios", [] { return Intercambios(100, 0, 75, kBruta); },
                       0},
        CasoConversion{"ValorCeroNoVuelve", [] { return CantidadDeIntercambios(1, 0, 75, kBruta); },
                       std::nullopt},
        CasoConversion{"SinDatoNoHayIntercambios", [] { return Intercambios(100, -1, 75, kBruta); },
                       std::nullopt},
        CasoConversion{"TrazasNoVuelven", [] { return CantidadDeIntercambios(1, -2, 75, kBruta); },
                       std::nullopt}),
    [](const ::testing::TestParamInfo<CasoConversion>& info) { return info.param.nombre; });

}  // namespace
