#include <gtest/gtest.h>

#include <QDate>

#include "core/basededatos.h"
#include "patients/consultashistoria.h"
#include "support/basedeprueba.h"

using namespace trofalia::core;
using namespace trofalia::patients;
using trofalia::pruebas::BaseDePrueba;

class ConsultasHistoriaTest : public BaseDePrueba {
protected:
    void SetUp() override {
        BaseDePrueba::SetUp();
        Ejecuta(db,
                QStringLiteral("INSERT INTO tHistoria (id, idPaciente, Fecha, Resumen) "
                               "VALUES (1, 7, ?, 'Diabetes tipo 2'), (2, 8, ?, 'Otra')"),
                {QDate(2026, 3, 1), QDate(2026, 3, 2)});
        Ejecuta(db, QStringLiteral("INSERT INTO tHistoriaDescripcion VALUES (1, 4, 'Antecedentes "
                                   "familiares'), (1, 9, 'Sin alergias'), (2, 4, 'Ajena')"));
        Ejecuta(db, QStringLiteral("INSERT INTO tHistoriaDescripcionAnalitica VALUES "
                                   "(1, 4, 31, '1'), (1, 4, 30, '0'), (1, 9, 50, '1')"));
    }
};

TEST_F(ConsultasHistoriaTest, DevuelvenLasColumnasEnSusPosiciones) {
    const Instantanea historia = cHistoria(db, 1);
    ASSERT_EQ(historia.filas(), 1);
    EXPECT_EQ(historia.valor(0, 1).toString(), QStringLiteral("Diabetes tipo 2"));

    const Instantanea descripciones = cHistoriaDescripcion(db, 1);
    ASSERT_EQ(descripciones.filas(), 2);
    EXPECT_EQ(descripciones.valor(0, 1).toInt(), 4);
    EXPECT_EQ(descripciones.valor(0, 2).toString(), QStringLiteral("Antecedentes familiares"));
    EXPECT_EQ(descripciones.valor(1, 1).toInt(), 9);

    const Instantanea marcas = cHistoriaDescripcionAnalitica(db, 1, 4);
    ASSERT_EQ(marcas.filas(), 2);
    EXPECT_EQ(marcas.valor(0, 2).toInt(), 30);
    EXPECT_EQ(marcas.valor(0, 3).toString(), QStringLiteral("0"));
    EXPECT_EQ(marcas.valor(1, 2).toInt(), 31);
    EXPECT_EQ(marcas.valor(1, 3).toString(), QStringLiteral("1"));

    EXPECT_TRUE(cHistoria(db, 99).vacia());
    EXPECT_TRUE(cHistoriaDescripcionAnalitica(db, 1, 77).vacia());
}
