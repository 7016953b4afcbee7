// El resumen de un día de dieta: energía, perfil calórico con el alcohol por
// diferencia, perfil sugerido y perfil de grasas, con cifras hechas a mano.
#include <gtest/gtest.h>

#include "core/basededatos.h"
#include "diets/resumendieta.h"
#include "support/basedeprueba.h"

using namespace trofalia::diets;
using trofalia::foods::ValorNutriente;
using trofalia::foods::VectorNutrientes;
using trofalia::pruebas::BaseDePrueba;

namespace {

ValorNutriente C(double cantidad) {
    return ValorNutriente::Cantidad(cantidad);
}

// Energía (1), proteínas (4), grasas (5), saturadas (6), mono (7), poli (8)
// e hidratos (10).
VectorNutrientes Dia(ValorNutriente energia, ValorNutriente hidratos, ValorNutriente proteinas,
                     ValorNutriente grasas, double sat = 0, double mono = 0, double poli = 0) {
    VectorNutrientes v{};
    v[0] = energia;
    v[3] = proteinas;
    v[4] = grasas;
    v[5] = C(sat);
    v[6] = C(mono);
    v[7] = C(poli);
    v[9] = hidratos;
    return v;
}

struct Caso {
    const char* nombre;
    VectorNutrientes dia;
    std::optional<PerfilCalorico> perfil;
    // Energía; gramos reales HC, P, G, alcohol; % reales HC, P, G, alcohol;
    // % sugeridos HC, P, G; gramos sugeridos HC, P, G.
    const char* energia;
    const char* gramos[4];
    const char* porcentajes[4];
    const char* sugeridos[3];
    const char* gramosSugeridos[3];
};

constexpr Macronutriente kMacros[] = {Macronutriente::Hidratos, Macronutriente::Proteinas,
                                      Macronutriente::Grasas, Macronutriente::Alcohol};

}  // namespace

TEST(ResumenDietaTest, PerfilCalorico) {
    const Caso casos[] = {
        // 250 × 3.75 + 75 × 4 + 70 × 9 = 1867.5 kcal; el alcohol (2000 -
        // 1867.5) / 7 = 18.93 g; 937.5 / 2000 = 46.875 %, 15 %, 31.5 % y el
        // resto 6.625 %. Sugerido: 2000 / 3.75 × 0.52 = 277.3, 2000 / 4 ×
        // 0.15 = 75, 2000 / 9 × 0.33 = 73.3.
        {"con alcohol",
         Dia(C(2000), C(250), C(75), C(70)),
         std::nullopt,
         "2000",
         {"250", "75", "70", "19"},
         {"46,9", "15,0", "31,5", "6,63"},
         {"52", "15", "33"},
         {"277", "75", "73"}},
        // Sin alimentos: todo 0.
        {"dia vacio",
         Dia(C(0), C(0), C(0), C(0)),
         std::nullopt,
         "0",
         {"0", "0", "0", "0"},
         {"0,0", "0,0", "0,0", "0,0"},
         {"52", "15", "33"},
         {"0", "0", "0"}},
        // 200 × 3.75 + 100 × 4 + 50 × 9 = 1600: nada de alcohol.
        {"energia explicada",
         Dia(C(1600), C(200), C(100), C(50)),
         std::nullopt,
         "1600",
         {"200", "100", "50", "0"},
         {"46,9", "25,0", "28,1", "-"},
         {"52", "15", "33"},
         {"221", "60", "58"}},
        // Los macronutrientes explican más que la energía: el alcohol sale
        // negativo y se ve 0 y "-"; las grasas sin dato cuentan 0. 1000 kcal:
        // 750 / 1000 = 75 %, 400 / 1000 = 40 %. Sugerido: 266.7 × 0.52 =
        // 138.7, 250 × 0.15 = 37.5, 111.1 × 0.33 = 36.7.
        {"alcohol negativo y grasas sin dato",
         Dia(C(1000), C(200), C(100), ValorNutriente::SinDato()),
         std::nullopt,
         "1000",
         {"200", "100", "0", "0"},
         {"75,0", "40,0", "0,0", "-"},
         {"52", "15", "33"},
         {"138", "37", "36"}},
        // El perfil de la valoración por intercambios: 55/15/30 sobre 1800
        // kcal: 480 × 0.55 = 264, 450 × 0.15 = 67.5, 200 × 0.30 = 60.
        {"perfil de intercambios",
         Dia(C(1800), C(264), C(67.5), C(60)),
         PerfilCalorico{0.55, 0.15, 0.30},
         "1800",
         {"264", "68", "60", "0"},
         {"55,0", "15,0", "30,0", "-"},
         {"55", "15", "30"},
         {"264", "67", "60"}},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        const ResumenDieta r(caso.dia, caso.perfil);
        EXPECT_EQ(r.TextoEnergia(), QString::fromUtf8(caso.energia));
        EXPECT_EQ(r.conIntercambios(), caso.perfil.has_value());
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(r.TextoGramos(kMacros[i]), QString::fromUtf8(caso.gramos[i])) << i;
            EXPECT_EQ(r.TextoPorcentaje(kMacros[i]), QString::fromUtf8(caso.porcentajes[i])) << i;
        }
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(r.TextoPorcentajeSugerido(kMacros[i]), QString::fromUtf8(caso.sugeridos[i]));
            EXPECT_EQ(r.TextoGramosSugeridos(kMacros[i]),
                      QString::fromUtf8(caso.gramosSugeridos[i]));
        }
    }
}

TEST(ResumenDietaTest, GraficaCaloricaYPerfilDeGrasas) {
    // 2000 kcal con 20 g de saturadas, 35 de mono y 10 de poli.
    const ResumenDieta r(Dia(C(2000), C(250), C(75), C(70), 20, 35, 10));
    EXPECT_DOUBLE_EQ(r.Kilocalorias(Macronutriente::Hidratos), 937.5);
    EXPECT_DOUBLE_EQ(r.Kilocalorias(Macronutriente::Proteinas), 300);
    EXPECT_DOUBLE_EQ(r.Kilocalorias(Macronutriente::Grasas), 630);
    EXPECT_NEAR(r.Kilocalorias(Macronutriente::Alcohol), 132.5, 1e-9);
    const char* reales[] = {"180,00", "315,00", "90,00"};
    const char* sugeridas[] = {"160,00", "400,00", "100,00"};
    const TipoGrasa tipos[] = {TipoGrasa::Saturada, TipoGrasa::Monoinsaturada,
                               TipoGrasa::Poliinsaturada};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(r.TextoGrasaReal(tipos[i]), QString::fromUtf8(reales[i]));
        EXPECT_EQ(r.TextoGrasaSugerida(tipos[i]), QString::fromUtf8(sugeridas[i]));
    }
    // Un alcohol negativo no resta en la gráfica.
    EXPECT_EQ(
        ResumenDieta(Dia(C(1500), C(200), C(100), C(50))).Kilocalorias(Macronutriente::Alcohol), 0);
}

TEST(ResumenDietaTest, CifrasDelInforme) {
    const std::pair<double, const char*> casos[] = {{1234.4, "1234"}, {999.94, "1000"},
                                                    {999, "999,0"},   {99.5, "99,5"},
                                                    {99, "99,00"},    {0.126, "0,13"}};
    for (const auto& [valor, texto] : casos) {
        EXPECT_EQ(CifraInforme(valor), QString::fromUtf8(texto)) << valor;
    }
}

class DatosDiaTest : public BaseDePrueba {};

TEST_F(DatosDiaTest, TituloYPerfilDeLaValoracion) {
    using trofalia::core::Ejecuta;
    using trofalia::core::InsertaYDevuelveClave;
    const int plan = InsertaYDevuelveClave(
        db,
        QStringLiteral(
            "INSERT INTO tIntercambios (Nombre, Hc, P, G, E) VALUES (?, 50, 20, 30, 1800)"),
        {QStringLiteral("Plan")});
    const int conPlan = InsertaYDevuelveClave(
        db,
        QStringLiteral("INSERT INTO tDieta (idEncuesta, Dia, Nombre, Ingestas, "
                       "idIntercambioAsociado) VALUES (7, 1, 'Lunes 3', 0, ?)"),
        {plan});
    const int sinPlan = InsertaYDevuelveClave(
        db,
        QStringLiteral("INSERT INTO tDieta (idEncuesta, Dia, Nombre, Ingestas, "
                       "idIntercambioAsociado) VALUES (7, 2, 'Martes 4', 0, 0)"),
        {});
    const std::optional<DatosDia> a = LeeDatosDia(db, conPlan);
    ASSERT_TRUE(a);
    EXPECT_EQ(a->titulo, QStringLiteral("Lunes 3"));
    EXPECT_EQ(a->idEncuesta, 7);
    ASSERT_TRUE(a->perfilIntercambios);
    EXPECT_DOUBLE_EQ(a->perfilIntercambios->hidratos, 0.50);
    EXPECT_DOUBLE_EQ(a->perfilIntercambios->proteinas, 0.20);
    EXPECT_DOUBLE_EQ(a->perfilIntercambios->grasas, 0.30);
    const std::optional<DatosDia> b = LeeDatosDia(db, sinPlan);
    ASSERT_TRUE(b);
    EXPECT_FALSE(b->perfilIntercambios);
    EXPECT_FALSE(LeeDatosDia(db, sinPlan + 100));
}
