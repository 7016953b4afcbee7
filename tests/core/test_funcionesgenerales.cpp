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

TEST(SumaValorNutriente, RespetaLosCodigosSinDatoYTrazas) {
    struct Caso {
        double a, b, resultado;
    };
    const Caso casos[] = {{-1, 0, -1}, {-2, -2, -2}, {-2, -1, -1}, {0, -2, -2}, {3, 4, 7},
                          {3, -1, 3},  {3, -2, 3},   {0, -1, -1},  {-1, 5, 5},  {-2, 5, 5},
                          {-2, 0, -2}, {-1, -2, -1}, {-1, -1, -1}, {0, 0, 0},   {0, 2.5, 2.5}};
    for (const Caso& caso : casos) {
        double a = caso.a;
        EXPECT_EQ(SumaValorNutriente(a, caso.b), caso.resultado) << caso.a << " + " << caso.b;
        EXPECT_EQ(a, caso.resultado) << "el resultado queda en a";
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
    Ejecuta(db, QStringLiteral("INSERT INTO mRecetas (id, Nombre) VALUES (4, 'Tortilla')"));
    EXPECT_EQ(NombreDeElemento(db, 1, QStringLiteral("a")), QStringLiteral("Pan de trigo"));
    EXPECT_EQ(NombreDeElemento(db, 4, QStringLiteral("R")), QStringLiteral("Tortilla"));
    EXPECT_EQ(NombreDeElemento(db, 77, QStringLiteral("E")),
              QStringLiteral("Construyendo vista. Por favor espere..."));
    EXPECT_EQ(NombreDeElemento(db, 1, QStringLiteral("Z")), QString());

    EXPECT_EQ(GrupoDeAlimento(db, 1), 5);
    EXPECT_EQ(GrupoDeAlimento(db, 2), 25) << "un grupo 30 se recorta a 25";
    EXPECT_EQ(GrupoDeAlimento(db, 3), 25) << "sin grupo";
    EXPECT_EQ(GrupoDeAlimento(db, 999), 25) << "alimento inexistente";
}

TEST_F(FuncionesConBase, DiasYTomasDeUnEstudio) {
    Ejecuta(db, QStringLiteral("INSERT INTO tDieta (Id, idEncuesta, Dia) VALUES (10, 5, 3)"));
    Ejecuta(db,
            QStringLiteral(
                "INSERT INTO tMenu (id, idEncuesta, idDieta, idIngesta) VALUES (20, 5, 10, 3)"));
    EXPECT_EQ(IdDietaDelDia(db, 5, 3), 10);
    EXPECT_EQ(IdDietaDelDia(db, 5, 4), -1);
    EXPECT_TRUE(ExisteToma(db, 5, 10, 3));
    EXPECT_FALSE(ExisteToma(db, 5, 10, 4));
}

TEST_F(FuncionesConBase, FactorActividadFisicaDeLaUltimaVisitaVisible) {
    const QDate hoy(2026, 6, 1);
    EXPECT_DOUBLE_EQ(FactorActividadFisica(db, 1, hoy), 1.0) << "sin visitas";
    const auto visita = [&](int id, int grado, QDate fecha, bool visible) {
        Ejecuta(db,
                QStringLiteral("INSERT INTO tVisitas (id, idPaciente, idActividadFisica, Fecha, "
                               "Visible) VALUES (?, 1, ?, ?, ?)"),
                {id, grado, fecha, visible});
    };
    visita(1, 2, QDate(2026, 1, 10), true);
    EXPECT_DOUBLE_EQ(FactorActividadFisica(db, 1, hoy), 0.9);
    visita(2, 5, QDate(2026, 5, 10), false);  // oculta: no cuenta
    EXPECT_DOUBLE_EQ(FactorActividadFisica(db, 1, hoy), 0.9);
    visita(3, 4, QDate(2026, 7, 1), true);  // posterior a la fecha
    EXPECT_DOUBLE_EQ(FactorActividadFisica(db, 1, hoy), 0.9);
    visita(4, 1, QDate(2026, 6, 1), true);  // el mismo día cuenta
    EXPECT_DOUBLE_EQ(FactorActividadFisica(db, 1, hoy), 0.8);
    visita(5, 9, QDate(2026, 6, 1), true);
    EXPECT_DOUBLE_EQ(FactorActividadFisica(db, 1, hoy), 0.0) << "grado fuera de 1..5";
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
    Ejecuta(db, QStringLiteral("CREATE TRIGGER fallo BEFORE INSERT ON tMenuElemento "
                               "WHEN NEW.idMenu = 2 AND NEW.\"Tipo Elemento\" = 'R' "
                               "BEGIN SELECT RAISE(ABORT, 'fallo simulado'); END"));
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
