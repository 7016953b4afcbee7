#include <gtest/gtest.h>

#include "core/textobusqueda.h"
#include "support/basedeprueba.h"

using namespace trofalia::core;

TEST(PliegaTexto, QuitaMayusculasTildesYBlancosDeMas) {
    const std::pair<const char*, const char*> casos[] = {
        {"García", "garcia"},
        {"ÁLVAREZ", "alvarez"},
        {"Muñoz", "munoz"},
        {"MUÑOZ", "munoz"},
        {"Güell", "guell"},
        {"PINGÜINO", "pinguino"},
        {"Barça", "barca"},
        {"ÇELIK", "celik"},
        {"Íñigo Ángel", "inigo angel"},
        {"àèìòù âêîôû äëïöü ãõ", "aeiou aeiou aeiou ao"},
        {"Straße Æsir Œuvre Øre Łódź", "strasse aesir oeuvre ore lodz"},
        {"  María\t José \n", "maria jose"},
        {"O’Neill", "o'neill"},
        {"d'Ors", "d'ors"},
        {"100%_Real", "100%_real"},
        {"", ""},
    };
    for (const auto& [texto, esperado] : casos) {
        EXPECT_EQ(PliegaTexto(QString::fromUtf8(texto)), QString::fromUtf8(esperado)) << texto;
    }
}

TEST(PalabrasDeBusqueda, SeparaPorBlancosYComas) {
    EXPECT_EQ(PalabrasDeBusqueda(QStringLiteral(" Lucía  GARCÍA ")),
              (QStringList{"lucia", "garcia"}));
    EXPECT_EQ(PalabrasDeBusqueda(QStringLiteral("García Pérez, Lucía")),
              (QStringList{"garcia", "perez", "lucia"}));
    EXPECT_TRUE(PalabrasDeBusqueda(QStringLiteral(" \t, ")).isEmpty());
}

TEST(ClaveDeBusqueda, UneLosTextosPlegadosConUnEspacio) {
    EXPECT_EQ(ClaveDeBusqueda({QStringLiteral("García  Pérez "), QStringLiteral("Lucía")}),
              QStringLiteral("garcia perez lucia"));
    EXPECT_EQ(ClaveDeBusqueda({QString(), QStringLiteral("Ana")}), QStringLiteral("ana"));
}

TEST(PatronContiene, LosComodinesTecleadosSonLiterales) {
    EXPECT_EQ(PatronContiene(QStringLiteral("gar")), QStringLiteral("%gar%"));
    EXPECT_EQ(PatronContiene(QStringLiteral("0%_")), QStringLiteral("%0\\%\\_%"));
    EXPECT_EQ(PatronContiene(QStringLiteral("a\\b")), QStringLiteral("%a\\\\b%"));
    EXPECT_EQ(PatronContiene(QStringLiteral("o'n")), QStringLiteral("%o'n%"));
}
