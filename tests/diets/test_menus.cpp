#include <gtest/gtest.h>

#include "core/basededatos.h"
#include "diets/menus.h"
#include "support/basedeprueba.h"

using namespace trofalia::diets;
using trofalia::core::AbreConsulta;
using trofalia::core::Ejecuta;
using trofalia::core::ErrorBaseDeDatos;
using trofalia::core::Instantanea;
using trofalia::pruebas::BaseDePrueba;
using trofalia::pruebas::CuentaFilas;

class DiasYTomasTest : public BaseDePrueba {};

TEST_F(DiasYTomasTest, DiaPorNumeroYTomaExistente) {
    Ejecuta(db, QStringLiteral("INSERT INTO tDieta (Id, idEncuesta, Dia) VALUES (10, 5, 3)"));
    Ejecuta(db,
            QStringLiteral(
                "INSERT INTO tMenu (id, idEncuesta, idDieta, idIngesta) VALUES (20, 5, 10, 3)"));
    EXPECT_EQ(IdDietaDelDia(db, 5, 3), 10);
    EXPECT_EQ(IdDietaDelDia(db, 5, 4), -1);
    EXPECT_TRUE(ExisteToma(db, 5, 10, 3));
    EXPECT_FALSE(ExisteToma(db, 5, 10, 4));
}

class CopiaMenuTest : public BaseDePrueba {
protected:
    void SetUp() override {
        BaseDePrueba::SetUp();
        // Dos días con su plan de intercambios; menú 1 (día 1, desayuno) y
        // menú 2 (día 2, desayuno).
        Ejecuta(db, QStringLiteral("INSERT INTO tDieta (Id, idEncuesta, Dia, "
                                   "idIntercambioAsociado) VALUES (1, 1, 1, 100), (2, 1, 2, 200)"));
        Ejecuta(db, QStringLiteral("INSERT INTO tMenu (id, idEncuesta, idDieta, idIngesta) "
                                   "VALUES (1, 1, 1, 1), (2, 1, 2, 1)"));
        Ejecuta(db, QStringLiteral(
                        "INSERT INTO tMenuElemento (idMenu, idElemento, \"Tipo Elemento\", "
                        "Cantidad, Orden) VALUES (1, 7, 'A', 125.5, 1), (1, 3, 'R', 200, 2)"));
        for (int grupo = 1; grupo <= 3; ++grupo) {
            Ejecuta(db,
                    QStringLiteral("INSERT INTO tIntercambiosDetalle (id, idMenu, "
                                   "idGrupoIntercambio, ValorObjetivo, ValorReal) VALUES "
                                   "(100, 1, ?, 1, ?), (200, 1, ?, 1, 0)"),
                    {grupo, grupo * 1.5, grupo});
        }
    }
};

TEST_F(CopiaMenuTest, CopiaElementosYValoresRealesDeIntercambio) {
    CopiaMenu(db, 1, 2);
    const Instantanea copiados = AbreConsulta(
        db, QStringLiteral("SELECT idElemento, \"Tipo Elemento\", Cantidad, Orden FROM "
                           "tMenuElemento WHERE idMenu = 2 ORDER BY Orden"));
    ASSERT_EQ(copiados.filas(), 2);
    EXPECT_EQ(copiados.valor(0, 0).toInt(), 7);
    EXPECT_EQ(copiados.valor(0, 1).toString(), QStringLiteral("A"));
    EXPECT_DOUBLE_EQ(copiados.valor(0, 2).toDouble(), 125.5);
    EXPECT_EQ(copiados.valor(1, 1).toString(), QStringLiteral("R"));
    const Instantanea reales =
        AbreConsulta(db, QStringLiteral("SELECT ValorReal FROM tIntercambiosDetalle WHERE id = 200 "
                                        "ORDER BY idGrupoIntercambio"));
    ASSERT_EQ(reales.filas(), 3);
    EXPECT_DOUBLE_EQ(reales.valor(2, 0).toDouble(), 4.5);
}

TEST_F(CopiaMenuTest, UnFalloAMitadNoDejaNingunaFila) {
    // Un disparador hace fallar la segunda inserción: la primera no debe quedar.
    trofalia::pruebas::ProvocaFallo(
        db, QStringLiteral("fallo"), QStringLiteral("INSERT"), QStringLiteral("tMenuElemento"),
        QStringLiteral("NEW.idMenu = 2 AND NEW.\"Tipo Elemento\" = 'R'"));
    EXPECT_THROW(CopiaMenu(db, 1, 2), ErrorBaseDeDatos);
    EXPECT_EQ(CuentaFilas(db, QStringLiteral("tMenuElemento WHERE idMenu = 2")), 0);
    EXPECT_EQ(CuentaFilas(db, QStringLiteral("tIntercambiosDetalle WHERE id = 200 "
                                             "AND ValorReal <> 0")),
              0);
}

TEST_F(CopiaMenuTest, SinMenuDestinoSoloCopiaLosElementos) {
    CopiaMenu(db, 1, 99);
    EXPECT_EQ(CuentaFilas(db, QStringLiteral("tMenuElemento WHERE idMenu = 99")), 2);
    EXPECT_EQ(CuentaFilas(db, QStringLiteral("tIntercambiosDetalle WHERE id = 200 "
                                             "AND ValorReal <> 0")),
              0);
}
