// Los patrones de intercambio y los complementos con que llega la base: las
// cabeceras de los patrones, el reparto del hidrato de cada toma, los
// complementos con los mismos valores que la tabla de alimentos y la carga en
// una base que ya existía sin pisar lo que el usuario tenga.
#include <gtest/gtest.h>

#include <QSet>

#include "core/basededatos.h"
#include "core/esquema.h"
#include "support/basedeprueba.h"

using namespace trofalia::core;
using trofalia::pruebas::BaseDePrueba;
using trofalia::pruebas::CuentaFilas;

namespace {

constexpr int kPatronesDePartida = 27;
constexpr int kComplementosDePartida = 21;

class SemillaIntercambiosTest : public BaseDePrueba {};

TEST_F(SemillaIntercambiosTest, CabecerasDeLosPatrones) {
    const Instantanea patrones = AbreConsulta(
        db, QStringLiteral("SELECT Nombre, DeUsuario, Hc, P, G, E, EA, D1, D2, D3, D4, D5, D6, D7 "
                           "FROM mPatronesIntercambio"));
    ASSERT_EQ(patrones.filas(), kPatronesDePartida);
    QSet<QString> nombres;
    for (int i = 0; i < patrones.filas(); ++i) {
        const QString nombre = patrones.valor(i, QStringLiteral("Nombre")).toString();
        SCOPED_TRACE(nombre.toStdString());
        nombres.insert(nombre);
        const auto valor = [&](const char* columna) {
            return patrones.valor(i, QLatin1String(columna)).toDouble();
        };
        EXPECT_FALSE(patrones.valor(i, QStringLiteral("DeUsuario")).toBool());
        EXPECT_GE(valor("E"), 1200);
        EXPECT_LE(valor("E"), 3000);
        EXPECT_EQ(valor("EA"), 0);
        EXPECT_NEAR(valor("Hc") + valor("P") + valor("G"), 100, 1e-9);
        EXPECT_EQ(valor("D1") + valor("D2") + valor("D3") + valor("D4") + valor("D5") +
                      valor("D6") + valor("D7"),
                  100);
        EXPECT_EQ(valor("D7"), 0);
    }
    EXPECT_EQ(nombres.size(), kPatronesDePartida);
}

// Cada toma usada reparte su hidrato entre los diez grupos (los factores suman
// 1) y una toma sin usar no tiene filas.
TEST_F(SemillaIntercambiosTest, RepartoDelHidratoDeCadaTomaUsada) {
    const Instantanea patrones = AbreConsulta(
        db,
        QStringLiteral("SELECT id, Nombre, D1, D2, D3, D4, D5, D6, D7 FROM mPatronesIntercambio"));
    for (int i = 0; i < patrones.filas(); ++i) {
        const int id = patrones.valor(i, QStringLiteral("id")).toInt();
        const QString nombre = patrones.valor(i, QStringLiteral("Nombre")).toString();
        int tomasUsadas = 0;
        for (int toma = 1; toma <= 7; ++toma) {
            SCOPED_TRACE(nombre.toStdString() + ", toma " + std::to_string(toma));
            const bool usada = patrones.valor(i, QStringLiteral("D%1").arg(toma)).toDouble() > 0;
            tomasUsadas += usada ? 1 : 0;
            const Instantanea filas = AbreConsulta(
                db,
                QStringLiteral("SELECT idGrupoIntercambio, Factor FROM "
                               "mPatronesIntercambioDetalle WHERE id = ? AND idMenu = ? "
                               "ORDER BY idGrupoIntercambio"),
                {id, toma});
            if (!usada) {
                EXPECT_EQ(filas.filas(), 0);
                continue;
            }
            ASSERT_EQ(filas.filas(), 10);
            double suma = 0;
            for (int f = 0; f < filas.filas(); ++f) {
                EXPECT_EQ(filas.valor(f, 0).toInt(), f + 1);
                EXPECT_GE(filas.valor(f, 1).toDouble(), 0);
                suma += filas.valor(f, 1).toDouble();
            }
            EXPECT_NEAR(suma, 1, 1e-9);
        }
        if (nombre.startsWith(QLatin1String("Diabetes"))) {
            EXPECT_GE(tomasUsadas, 5) << nombre.toStdString();
        }
    }
    EXPECT_EQ(ValorEscalar(db, QStringLiteral("SELECT COUNT(*) FROM mPatronesIntercambio WHERE "
                                              "Nombre LIKE 'Diabetes%'"))
                  .toInt(),
              6);
}

// Ensure (SR28 14062): 105 kcal, 3,8 g de proteínas y 2,53 g de grasas por
// 100 g; todos sus componentes, y los de cada complemento, son los del alimento
// del mismo nombre.
TEST_F(SemillaIntercambiosTest, LosComplementosTienenLosValoresDeLaTablaDeAlimentos) {
    ASSERT_EQ(CuentaFilas(db, QStringLiteral("mEnteralesAlimentos")), kComplementosDePartida);
    const QString nombre =
        ValorEscalar(db, QStringLiteral("SELECT Nombre FROM mAlimentos WHERE Codigo = '14062'"))
            .toString();
    // El valor del componente `id` en la tabla de valores `tabla` del elemento
    // de `catalogo` que se llama como el alimento.
    const auto componente = [this, &nombre](const char* tabla, const char* catalogo, int id) {
        return ValorEscalar(db,
                            QStringLiteral("SELECT c.Valor FROM %1 c JOIN %2 n ON n.id = "
                                           "c.idAlimento WHERE n.Nombre = ? AND c.idComponente = ?")
                                .arg(QLatin1String(tabla), QLatin1String(catalogo)),
                            {nombre, id});
    };
    const struct {
        int id;
        double publicado;  // -1: sin valor publicado (los hidratos se calculan)
    } casos[] = {{1, 105}, {4, 3.8}, {5, 2.53}, {10, -1}};
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.id);
        const QVariant complemento =
            componente("mEnteralesComponentesAlimentos", "mEnteralesAlimentos", caso.id);
        const QVariant alimento = componente("mAlimentosComponentes", "mAlimentos", caso.id);
        ASSERT_FALSE(complemento.isNull());
        EXPECT_EQ(complemento.toDouble(), alimento.toDouble());
        if (caso.publicado >= 0) {
            EXPECT_EQ(complemento.toDouble(), caso.publicado);
        }
    }
    // Ninguna fila de un complemento difiere de la del alimento, ni le falta.
    EXPECT_EQ(
        ValorEscalar(db, QStringLiteral("SELECT COUNT(*) FROM mEnteralesComponentesAlimentos c "
                                        "JOIN mEnteralesAlimentos e ON e.id = c.idAlimento "
                                        "LEFT JOIN mAlimentos a ON a.Nombre = e.Nombre "
                                        "LEFT JOIN mAlimentosComponentes v ON v.idAlimento = a.id "
                                        "AND v.idComponente = c.idComponente "
                                        "WHERE v.Valor IS NULL OR v.Valor <> c.Valor"))
            .toInt(),
        0);
    EXPECT_EQ(ValorEscalar(db, QStringLiteral("SELECT COUNT(*) FROM mEnteralesAlimentos e WHERE "
                                              "(SELECT COUNT(*) FROM "
                                              "mEnteralesComponentesAlimentos c WHERE "
                                              "c.idAlimento = e.id AND c.idComponente IN (1, 4, "
                                              "5, 10) AND c.Valor >= 0) <> 4"))
                  .toInt(),
              0);
}

// Una base que ya existía llega a la versión con los patrones y complementos:
// recibe los de cada catálogo que tenga vacío y conserva los del usuario.
TEST_F(SemillaIntercambiosTest, UnaBaseExistenteSoloRecibeLosCatalogosQueTieneVacios) {
    struct Caso {
        const char* caso;
        bool conPatronPropio;
        bool conComplementoPropio;
    };
    const Caso casos[] = {{"base sin patrones ni complementos", false, false},
                          {"base con un patrón suyo", true, false},
                          {"base con un complemento suyo", false, true}};
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.caso);
        // Una base de la versión 11, sin los catálogos de partida.
        for (const char* tabla : {"mPatronesIntercambioDetalle", "mPatronesIntercambio",
                                  "mEnteralesComponentesAlimentos", "mEnteralesAlimentos"}) {
            Ejecuta(db, QStringLiteral("DELETE FROM %1").arg(QLatin1String(tabla)));
        }
        Ejecuta(db, QStringLiteral("DELETE FROM VersionEsquema WHERE Version >= 12"));
        if (caso.conPatronPropio) {
            Ejecuta(db, QStringLiteral("INSERT INTO mPatronesIntercambio (id, Nombre, "
                                       "Descripcion, DeUsuario, Hc, P, G, E, EA, D1, D2, D3, D4, "
                                       "D5, D6, D7) VALUES (1, 'Mi reparto', 'Distribución del "
                                       "Usuario', TRUE, 50, 20, 30, 1600, 0, 100, 0, 0, 0, 0, 0, "
                                       "0)"));
            Ejecuta(db, QStringLiteral("INSERT INTO mPatronesIntercambioDetalle VALUES (1, 1, 1, "
                                       "1)"));
        }
        if (caso.conComplementoPropio) {
            Ejecuta(db, QStringLiteral("INSERT INTO mEnteralesAlimentos (id, Nombre) VALUES "
                                       "(2203, 'Mi batido')"));
        }

        EXPECT_EQ(PreparaBaseDeDatos(db, 12).migracionesAplicadas,
                  QStringList{QStringLiteral("Patrones de intercambio y complementos de partida")});

        EXPECT_EQ(CuentaFilas(db, QStringLiteral("mPatronesIntercambio")),
                  caso.conPatronPropio ? 1 : kPatronesDePartida);
        EXPECT_EQ(CuentaFilas(db, QStringLiteral("mEnteralesAlimentos")),
                  caso.conComplementoPropio ? 1 : kComplementosDePartida);
        if (caso.conPatronPropio) {
            EXPECT_EQ(ValorEscalar(db, QStringLiteral("SELECT Nombre FROM mPatronesIntercambio"))
                          .toString(),
                      QStringLiteral("Mi reparto"));
            EXPECT_EQ(CuentaFilas(db, QStringLiteral("mPatronesIntercambioDetalle")), 1);
        }
        if (caso.conComplementoPropio) {
            EXPECT_EQ(ValorEscalar(db, QStringLiteral("SELECT Nombre FROM mEnteralesAlimentos"))
                          .toString(),
                      QStringLiteral("Mi batido"));
            EXPECT_EQ(CuentaFilas(db, QStringLiteral("mEnteralesComponentesAlimentos")), 0);
        }
    }
}

}  // namespace
