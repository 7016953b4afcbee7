#include <gtest/gtest.h>

#include <map>
#include <string>

#include "core/basededatos.h"
#include "core/esquema.h"
#include "foods/motorcomposicion.h"
#include "support/basedeprueba.h"

using namespace trofalia::foods;
using trofalia::core::AbreConsulta;
using trofalia::core::Ejecuta;
using trofalia::core::InsertaYDevuelveClave;
using trofalia::core::Instantanea;
using trofalia::core::PreparaBaseDeDatos;
using trofalia::core::ValorEscalar;
using trofalia::pruebas::BaseDePrueba;
using trofalia::pruebas::CuentaFilas;

namespace {

constexpr int kEnergia = 1;

// Las recetas de cada grupo y la energía que es sensata para ese tipo de plato,
// en kcal por 100 g del plato tal como se pesan sus ingredientes (con el agua
// de los guisos y las sopas).
struct Grupo {
    int recetas;
    double minimo;
    double maximo;
};
const std::map<QString, Grupo> kGrupos = {
    {QStringLiteral("Sopas y cremas"), {6, 20, 160}},
    {QStringLiteral("Entrantes y ensaladas"), {3, 60, 300}},
    {QStringLiteral("Legumbres"), {4, 60, 200}},
    {QStringLiteral("Arroces y pastas"), {5, 80, 250}},
    {QStringLiteral("Verduras, hortalizas y patatas"), {5, 20, 160}},
    {QStringLiteral("Huevos"), {3, 80, 250}},
    {QStringLiteral("Carnes"), {5, 60, 300}},
    {QStringLiteral("Pescados y mariscos"), {6, 50, 300}},
    {QStringLiteral("Postres"), {5, 100, 350}},
};

// Cada receta con su grupo (una receta del recetario está en un solo grupo).
Instantanea recetasConGrupo(const QSqlDatabase& db) {
    return AbreConsulta(db, QStringLiteral("SELECT r.id, r.Nombre, g.Nombre AS Grupo "
                                           "FROM mRecetas r JOIN tRecetaGrupo rg ON rg.idReceta = "
                                           "r.id JOIN mRecetasGrupos g ON g.id = rg.idGrupo "
                                           "ORDER BY r.Codigo"));
}

class RecetarioTest : public BaseDePrueba {};

TEST_F(RecetarioTest, CadaRecetaEnUnGrupoConSusIngredientes) {
    EXPECT_EQ(CuentaFilas(db, QStringLiteral("mRecetasGrupos")), 9);
    EXPECT_EQ(CuentaFilas(db, QStringLiteral("mRecetas")), 42);
    const Instantanea recetas = recetasConGrupo(db);
    ASSERT_EQ(recetas.filas(), 42) << "cada receta, una vez y con un solo grupo";
    std::map<QString, int> porGrupo;
    for (int i = 0; i < recetas.filas(); ++i) {
        ++porGrupo[recetas.valor(i, QStringLiteral("Grupo")).toString()];
    }
    for (const auto& [grupo, esperado] : kGrupos) {
        EXPECT_EQ(porGrupo[grupo], esperado.recetas) << grupo.toStdString();
    }

    // Las 352 líneas de ingredientes del recetario, todas de alimentos que
    // existen: ninguna se ha perdido al buscar su código.
    EXPECT_EQ(CuentaFilas(db, QStringLiteral("tRecetaElemento")), 352);
    EXPECT_EQ(ValorEscalar(db, QStringLiteral("SELECT COUNT(*) FROM tRecetaElemento e "
                                              "JOIN mAlimentos a ON a.id = e.\"Codigo Elemento\" "
                                              "JOIN mRecetas r ON r.id = e.CodigoReceta "
                                              "WHERE e.\"Tipo Elemento\" = 'A' AND "
                                              "e.Cantidad > 0"))
                  .toInt(),
              352);
    EXPECT_EQ(ValorEscalar(db, QStringLiteral("SELECT COUNT(*) FROM mRecetas r WHERE (SELECT "
                                              "COUNT(*) FROM tRecetaElemento e WHERE "
                                              "e.CodigoReceta = r.id) < 3"))
                  .toInt(),
              0);

    // La tortilla de patatas, a mano: 800 g de patata (75 % comestible), 360 g
    // de huevo (88 %), 200 g de cebolla (90 %), 80 g de aceite y 6 g de sal:
    // 1.446 g brutos, 361,5 g por ración y 1.182,8 g comestibles (81,8 %).
    const Instantanea tortilla =
        AbreConsulta(db,
                     QStringLiteral("SELECT Racion, Comestible, (SELECT COUNT(*) FROM "
                                    "tRecetaElemento WHERE CodigoReceta = r.id) AS Elementos "
                                    "FROM mRecetas r WHERE Nombre = ?"),
                     {QStringLiteral("Tortilla de patatas")});
    ASSERT_EQ(tortilla.filas(), 1);
    EXPECT_DOUBLE_EQ(tortilla.valor(0, QStringLiteral("Racion")).toDouble(), 361.5);
    EXPECT_DOUBLE_EQ(tortilla.valor(0, QStringLiteral("Comestible")).toDouble(), 81.8);
    EXPECT_EQ(tortilla.valor(0, QStringLiteral("Elementos")).toInt(), 5);

    // La primera receta del usuario toma la clave siguiente a las del recetario.
    EXPECT_EQ(InsertaYDevuelveClave(db, QStringLiteral("INSERT INTO mRecetas (Nombre) VALUES (?)"),
                                    {QStringLiteral("Tortilla francesa")}),
              43);
}

TEST_F(RecetarioTest, EnergiaPor100GramosSensataParaSuTipoDePlato) {
    const MotorComposicion motor(db);
    const Instantanea recetas = recetasConGrupo(db);
    ASSERT_GT(recetas.filas(), 0);
    for (int i = 0; i < recetas.filas(); ++i) {
        const QString nombre = recetas.valor(i, QStringLiteral("Nombre")).toString();
        const Grupo& grupo = kGrupos.at(recetas.valor(i, QStringLiteral("Grupo")).toString());
        const ValorNutriente energia =
            Componente(motor.Receta(recetas.valor(i, QStringLiteral("id")).toInt(), 100), kEnergia);
        ASSERT_TRUE(energia.esCantidad()) << nombre.toStdString();
        EXPECT_GE(energia.cantidad(), grupo.minimo) << nombre.toStdString();
        EXPECT_LE(energia.cantidad(), grupo.maximo) << nombre.toStdString();
    }

    // El flan, con la energía de SR28 por 100 g: 500 g de leche entera (61 kcal),
    // 240 g de huevo con cáscara (88 % comestible, 143 kcal) y 180 g de azúcar
    // (387 kcal): 305 + 302,0 + 696,6 = 1.303,6 kcal en 920 g, 141,7 por 100 g.
    const int flan = ValorEscalar(db, QStringLiteral("SELECT id FROM mRecetas WHERE Nombre = ?"),
                                  {QStringLiteral("Flan de huevo")})
                         .toInt();
    EXPECT_NEAR(Componente(motor.Receta(flan, 100), kEnergia).cantidad(), 141.697, 0.001);
}

// Una base que ya existía llega a la versión con el recetario: lo recibe si no
// tenía recetas y, si las tenía, las conserva sin añadir ninguna.
TEST_F(RecetarioTest, UnaBaseExistenteLoRecibeSoloSiNoTieneRecetas) {
    struct Caso {
        const char* caso;
        bool conRecetaPropia;
        int recetasDespues;
    };
    const Caso casos[] = {{"base sin recetas", false, 42}, {"base con una receta suya", true, 1}};
    for (const Caso& caso : casos) {
        // Una base de la versión 8: sin el recetario (lo que llegó después ya
        // está en la base de la prueba y no se vuelve a aplicar).
        for (const char* tabla :
             {"tRecetaElemento", "tRecetaGrupo", "mRecetas", "mRecetasGrupos"}) {
            Ejecuta(db, QStringLiteral("DELETE FROM %1").arg(QLatin1String(tabla)));
        }
        Ejecuta(db, QStringLiteral("DELETE FROM VersionEsquema WHERE Version >= 9"));
        if (caso.conRecetaPropia) {
            Ejecuta(db,
                    QStringLiteral("INSERT INTO mRecetas (id, Nombre) VALUES (7, 'Mi gazpacho')"));
            Ejecuta(db, QStringLiteral("INSERT INTO tRecetaElemento VALUES (7, 60, 'A', 500)"));
        }

        const QStringList aplicadas = PreparaBaseDeDatos(db, 9).migracionesAplicadas;
        EXPECT_EQ(aplicadas,
                  QStringList{QStringLiteral("Recetario de partida de platos españoles")})
            << caso.caso;
        EXPECT_EQ(CuentaFilas(db, QStringLiteral("mRecetas")), caso.recetasDespues) << caso.caso;
        if (caso.conRecetaPropia) {
            EXPECT_EQ(ValorEscalar(db, QStringLiteral("SELECT Nombre FROM mRecetas WHERE id = 7"))
                          .toString(),
                      QStringLiteral("Mi gazpacho"))
                << caso.caso;
            EXPECT_EQ(CuentaFilas(db, QStringLiteral("tRecetaElemento")), 1) << caso.caso;
            EXPECT_EQ(CuentaFilas(db, QStringLiteral("mRecetasGrupos")), 0) << caso.caso;
        } else {
            EXPECT_EQ(CuentaFilas(db, QStringLiteral("tRecetaElemento")), 352) << caso.caso;
        }
    }
}

}  // namespace
