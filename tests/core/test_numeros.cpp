#include <gtest/gtest.h>

#include <limits>

#include "core/numeros.h"

using namespace trofalia::core;

struct CasoFormato {
    double valor;
    const char* patron;
    const char* esperado;
};

// Nombre legible y estable del caso en la lista de pruebas.
void PrintTo(const CasoFormato& caso, std::ostream* salida) {
    *salida << caso.valor << " con \"" << caso.patron << '"';
}

class FormatoNumeroTest : public ::testing::TestWithParam<CasoFormato> {};

TEST_P(FormatoNumeroTest, AplicaElPatron) {
    const CasoFormato& caso = GetParam();
    EXPECT_EQ(FormatoNumero(caso.valor, QString::fromUtf8(caso.patron)),
              QString::fromUtf8(caso.esperado))
        << caso.valor << " con \"" << caso.patron << "\"";
}

INSTANTIATE_TEST_SUITE_P(
    Patrones, FormatoNumeroTest,
    ::testing::Values(CasoFormato{72.5, "0", "73"},  // la mitad se aleja de cero, como al imprimir
                      CasoFormato{0.125, "0.00", "0.13"},
                      CasoFormato{1.005, "0.00", "1.01"},  // 1.005 no es exacto en binario
                      CasoFormato{2.675, "0.00", "2.68"}, CasoFormato{-1.25, "0.0", "-1.3"},
                      CasoFormato{-0.04, "0.0", "0.0"},  // sin "-0.0"
                      CasoFormato{9.96, "0.0", "10.0"}, CasoFormato{999.96, "0.0", "1000.0"},
                      CasoFormato{0.5, "0", "1"}, CasoFormato{1234567.891, "0.000", "1234567.891"},
                      CasoFormato{0.0001, "0.000", "0.000"}, CasoFormato{3.0, "0.00", "3.00"},
                      // Secciones positiva;negativa;cero
                      CasoFormato{2.34, "0.0;-0.0; ", "2.3"},
                      CasoFormato{-2.34, "0.0;-0.0; ", "-2.3"}, CasoFormato{0.0, "0.0;-0.0; ", " "},
                      CasoFormato{0.0, "0.00;-0.00; ", " "}, CasoFormato{15.0, "0; ; ", "15"},
                      CasoFormato{-15.0, "0; ; ", " "}, CasoFormato{0.0, "0; ; ", " "},
                      CasoFormato{0.0, "0.0;;0", "0"}, CasoFormato{-1.26, "0.0;;0", "-1.3"},
                      CasoFormato{0.0, "0.00;;-", "-"}, CasoFormato{-2.0, "0.00;;-", "-2.00"},
                      CasoFormato{-3.0, "0.00;-;-", "-"}, CasoFormato{12.5, "0.0 %", "12.5 %"},
                      CasoFormato{1234.5, "#,##0.0", "1,234.5"}, CasoFormato{0.5, "#.##", ".5"},
                      CasoFormato{2.0, "0.##", "2"},
                      // Sin texto para lo que no es un número finito.
                      CasoFormato{std::numeric_limits<double>::quiet_NaN(), "0.0", ""},
                      CasoFormato{std::numeric_limits<double>::infinity(), "0.0", ""},
                      CasoFormato{-std::numeric_limits<double>::infinity(), "0.0;-0.0", ""}));

TEST(RedondeaPar, LasMitadesVanAlPar) {
    const std::pair<double, double> casos[] = {{2.5, 2},   {3.5, 4}, {-2.5, -2},  {-3.5, -4},
                                               {0.5, 0},   {1.5, 2}, {2.4999, 2}, {2.5001, 3},
                                               {-0.4, -0}, {7.0, 7}};
    for (const auto& [valor, esperado] : casos) {
        EXPECT_EQ(RedondeaPar(valor), esperado) << valor;
    }
}

TEST(ParteEntera, EsElMayorEnteroNoMayor) {
    EXPECT_EQ(ParteEntera(12.92), 12);
    EXPECT_EQ(ParteEntera(-0.5), -1);
    EXPECT_EQ(ParteEntera(3.0), 3);
}

TEST(ValorAlInicio, LeeElNumeroConQueEmpiezaElTexto) {
    const std::pair<const char*, double> casos[] = {
        {"72.5", 72.5},   {"  72.5 kg", 72.5}, {"12,5", 12},   {"", 0},    {"abc", 0},
        {"-3.25", -3.25}, {".5", 0.5},         {"1e3", 1000},  {"2e", 2},  {"-", 0},
        {"0.5x", 0.5},    {"+4", 4},           {"1.2.3", 1.2}, {"3 4", 3}, {"0,5", 0}};
    for (const auto& [texto, esperado] : casos) {
        EXPECT_DOUBLE_EQ(ValorAlInicio(QString::fromUtf8(texto)), esperado) << texto;
    }
}

TEST(NumeroATexto, UsaSiempreElPunto) {
    EXPECT_EQ(NumeroATexto(0.5), QStringLiteral("0.5"));
    EXPECT_EQ(NumeroATexto(72.0), QStringLiteral("72"));
    EXPECT_DOUBLE_EQ(ValorAlInicio(NumeroATexto(1234.5678)), 1234.5678);
}

TEST(NumeroTecleado, AceptaPuntoOComaYNadaSiNoEmpiezaPorUnNumero) {
    const std::pair<const char*, std::optional<double>> casos[] = {
        {"70,5", 70.5}, {"70.5", 70.5}, {" 82,25 cm", 82.25}, {"-1,5", -1.5}, {",5", 0.5},
        {"0", 0.0},     {"12,", 12.0},  {"1,2,3", 1.2},       {"", {}},       {"abc", {}},
        {",", {}},      {"-", {}},      {"kg 70", {}},        {"1e400", {}}};
    for (const auto& [texto, esperado] : casos) {
        EXPECT_EQ(NumeroTecleado(QString::fromUtf8(texto)), esperado) << texto;
    }
}
