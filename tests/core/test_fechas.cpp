#include <gtest/gtest.h>

#include "core/fechas.h"

using namespace trofalia::core;

struct CasoEdad {
    QDate nacimiento;
    QDate evento;
    double meses;
};

TEST(CalculaEdad, CuentaFronterasDeMesDelCalendario) {
    const CasoEdad casos[] = {
        {{2000, 1, 31}, {2000, 2, 1}, 1},  // un día, pero cruza un mes
        {{2000, 1, 1}, {2000, 1, 31}, 0},  // treinta días sin cruzar
        {{2000, 2, 29}, {2001, 2, 28}, 12},
        {{1990, 12, 15}, {2026, 1, 2}, 421},
        {{2010, 6, 30}, {2010, 6, 30}, 0},
        {{2020, 5, 1}, {2019, 5, 1}, -12},  // evento anterior al nacimiento
    };
    for (const CasoEdad& caso : casos) {
        EXPECT_DOUBLE_EQ(CalculaEdad(caso.nacimiento, true, caso.evento), caso.meses)
            << caso.nacimiento.toString(Qt::ISODate).toStdString();
        EXPECT_DOUBLE_EQ(CalculaEdad(caso.nacimiento, false, caso.evento), caso.meses / 12.0);
    }
    EXPECT_NEAR(CalculaEdad({2000, 1, 31}, false, {2000, 2, 1}), 0.0833, 1e-4);
}

TEST(CalculaEdad, LaFechaVaciaOInvalidaEsHoy) {
    const QDate nacimiento = QDate::currentDate().addYears(-3);
    EXPECT_DOUBLE_EQ(CalculaEdad(nacimiento, true, FechaVacia()), 36);
    EXPECT_DOUBLE_EQ(CalculaEdad(nacimiento, true, QDate()), 36);
}

TEST(EdadColoquial, RedondeaElRestoAlMesMasCercano) {
    const std::pair<const char*, const char*> casos[] = {
        {"12.92", "12 años 11 meses"}, {"1.08", "1 años 1 mes"},     {"3.00", "3 años 0 meses"},
        {"0.50", "0 años 6 meses"},    {"45.25", "45 años 3 meses"}, {"0.04", "0 años 0 meses"},
        {"0.05", "0 años 1 mes"}};
    for (const auto& [edad, texto] : casos) {
        EXPECT_EQ(EdadColoquial(QString::fromUtf8(edad)), QString::fromUtf8(texto)) << edad;
    }
}

TEST(NombreDelDia, PorNumeroYPorLetra) {
    EXPECT_EQ(NombreDelDia(1), QStringLiteral("Lunes"));
    EXPECT_EQ(NombreDelDia(7), QStringLiteral("Domingo"));
    EXPECT_EQ(NombreDelDia(8), QStringLiteral("Lunes"));
    EXPECT_EQ(NombreDelDia(17), QStringLiteral("Miércoles"));
    EXPECT_EQ(NombreDelDia(35), QStringLiteral("Domingo"));
    EXPECT_EQ(NombreDelDia(QStringLiteral("X")), QStringLiteral("Miércoles"));
    EXPECT_EQ(NombreDelDia(QStringLiteral("S")), QStringLiteral("Sábado"));
    EXPECT_EQ(NombreDelDia(QStringLiteral("D")), QStringLiteral("Domingo"));
    EXPECT_EQ(NombreDelDia(0), QString());
    EXPECT_EQ(NombreDelDia(QStringLiteral("Q")), QString());
}
