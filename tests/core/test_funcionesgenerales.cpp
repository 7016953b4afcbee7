#include <gtest/gtest.h>

#include <QDate>

#include "core/basededatos.h"
#include "core/funcionesgenerales.h"
#include "support/basedeprueba.h"

using namespace trofalia::core;
using trofalia::pruebas::BaseDePrueba;
using trofalia::pruebas::CuentaFilas;

TEST(misComillas, RecortaYDuplicaLasComillas) {
    const std::pair<const char*, const char*> casos[] = {{"  d'Ors  ", "d''Ors"},
                                                         {"   ", ""},
                                                         {"O'Neill-D'Angelo", "O''Neill-D''Angelo"},
                                                         {"sin comillas", "sin comillas"},
                                                         {"''", "''''"},
                                                         {"", ""}};
    for (const auto& [entrada, salida] : casos) {
        QString texto = QString::fromUtf8(entrada);
        EXPECT_EQ(misComillas(texto), QString::fromUtf8(salida)) << entrada;
        EXPECT_EQ(texto, QString::fromUtf8(salida)) << "el argumento también cambia";
    }
}

TEST(FormatoSegunMagnitud, EligeDecimalesPorMagnitud) {
    const std::pair<double, const char*> casos[] = {
        {0, "0"},     {999.9, "0.0"},  {9.99, "0.000"}, {1000, "0"},      {100, "0.0"},
        {10, "0.00"}, {99.99, "0.00"}, {-5, "0.000"},   {-5000, "0.000"}, {0.001, "0.000"}};
    for (const auto& [valor, patron] : casos) {
        EXPECT_EQ(FormatoSegunMagnitud(valor), QString::fromLatin1(patron)) << valor;
    }
}

TEST(FuncionesSencillas, ColorCapitalizaIMC) {
    EXPECT_EQ(ColorDeTipo(QStringLiteral("M")), (ColorRGB{220, 0, 0}));
    EXPECT_EQ(ColorDeTipo(QStringLiteral("R")), (ColorRGB{0, 0, 192}));
    EXPECT_EQ(ColorDeTipo(QStringLiteral("D")), (ColorRGB{0, 142, 0}));
    EXPECT_EQ(ColorDeTipo(QStringLiteral("A")), (ColorRGB{0, 0, 0}));
    EXPECT_EQ(Capitaliza(QStringLiteral("mUJER casada")), QStringLiteral("Mujer casada"));
    EXPECT_EQ(Capitaliza(QStringLiteral("ávila")), QStringLiteral("Ávila"));
    EXPECT_EQ(Capitaliza(QString()), QString());
    EXPECT_NEAR(IndiceMasaCorporal(70, 175), 22.857, 1e-3);
}

class FuncionesConBase : public BaseDePrueba {};

TEST_F(FuncionesConBase, NombreDeIngestaYDeElemento) {
    EXPECT_EQ(NombreDeIngesta(db, 2), QStringLiteral("Almuerzo"));
    EXPECT_EQ(NombreDeIngesta(db, 99), QString());
    Ejecuta(db, QStringLiteral("DELETE FROM mAlimentos"));

    Ejecuta(db, QStringLiteral("INSERT INTO mAlimentos (id, Nombre, idGrupoAlimentos) VALUES "
                               "(1, 'Pan de trigo', 5), (2, 'Queso', 30), (3, 'Raro', NULL)"));
    Ejecuta(db, QStringLiteral("DELETE FROM mRecetas"));
    Ejecuta(db, QStringLiteral("INSERT INTO mRecetas (id, Nombre) VALUES (4, 'Tortilla')"));
    EXPECT_EQ(NombreDeElemento(db, 1, QStringLiteral("a")), QStringLiteral("Pan de trigo"));
    EXPECT_EQ(NombreDeElemento(db, 4, QStringLiteral("R")), QStringLiteral("Tortilla"));
    EXPECT_EQ(NombreDeElemento(db, 77, QStringLiteral("E")),
              QStringLiteral("Construyendo vista. Por favor espere..."));
    EXPECT_EQ(NombreDeElemento(db, 1, QStringLiteral("Z")), QString());
}
