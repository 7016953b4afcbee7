// El sexo entre el id del catálogo mSexo y el código guardado en tPaciente.
#include <gtest/gtest.h>

#include "core/basededatos.h"
#include "patients/sexopaciente.h"
#include "support/basedeprueba.h"

using namespace trofalia::patients;
using trofalia::pruebas::BaseDePrueba;

TEST(SexoPaciente, IdYCodigoSeCorresponden) {
    EXPECT_EQ(CodigoDeSexo(1), std::optional<QString>(QStringLiteral("M")));
    EXPECT_EQ(CodigoDeSexo(2), std::optional<QString>(QStringLiteral("F")));
    for (const int id : {0, 3, -1}) {
        EXPECT_FALSE(CodigoDeSexo(id).has_value()) << id;
    }
    struct Caso {
        const char* codigo;
        std::optional<int> id;
    };
    const Caso casos[] = {{"M", 1}, {"F", 2}, {"f", 2}, {" M ", 1}, {"", {}}, {"X", {}}};
    for (const Caso& caso : casos) {
        EXPECT_EQ(IdDeSexo(QString::fromLatin1(caso.codigo)), caso.id) << caso.codigo;
    }
}

class SexoPacienteCatalogo : public BaseDePrueba {};

TEST_F(SexoPacienteCatalogo, LosIdsSonLosDelCatalogo) {
    const auto nombre = [this](int id) {
        return trofalia::core::ValorEscalar(
                   db, QStringLiteral("SELECT Nombre01 FROM mSexo WHERE id = ?"), {id})
            .toString();
    };
    EXPECT_EQ(nombre(*IdDeSexo(QStringLiteral("M"))), QStringLiteral("Varón"));
    EXPECT_EQ(nombre(*IdDeSexo(QStringLiteral("F"))), QStringLiteral("Mujer"));
}
