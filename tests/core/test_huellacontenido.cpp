#include <gtest/gtest.h>

#include "core/basededatos.h"
#include "core/huellacontenido.h"
#include "support/basedeprueba.h"

using namespace trofalia::core;

namespace {

// Una tabla pequeña en la base de la prueba, en cualquiera de los dos motores.
class HuellaContenidoTest : public trofalia::pruebas::BaseDePrueba {
protected:
    void SetUp() override {
        BaseDePrueba::SetUp();
        if (IsSkipped())
            return;
        Ejecuta(db, QStringLiteral("CREATE TABLE t (id INTEGER PRIMARY KEY, Nombre TEXT, "
                                   "Racion DOUBLE PRECISION, Grupo INTEGER)"));
    }
    void rellena(const QList<QVariantList>& filas) {
        Ejecuta(db, QStringLiteral("DELETE FROM t"));
        for (const QVariantList& fila : filas) {
            Ejecuta(db, QStringLiteral("INSERT INTO t VALUES (?, ?, ?, ?)"), fila);
        }
    }
    quint64 huella() { return HuellaContenido(db, QStringLiteral("t")); }
};

const QVariant kNulo;
const QVariantList kLeche = {1, QStringLiteral("Leche"), 250.0, 2};
const QVariantList kPan = {2, QStringLiteral("Pan"), 60.0, 5};
const QVariantList kAjo = {3, QStringLiteral("Ajo"), kNulo, 7};

}  // namespace

TEST_F(HuellaContenidoTest, CambiaConCualquierValorDeCualquierFila) {
    rellena({kLeche, kPan, kAjo});
    const quint64 original = huella();
    EXPECT_EQ(huella(), original) << "misma tabla, misma huella";

    // Un texto en una columna de enteros solo cabe en SQLite.
    const struct {
        const char* cambio;
        QList<QVariantList> filas;
        bool soloSQLite = false;
    } casos[] = {
        {"nombre de la misma longitud", {kLeche, {2, QStringLiteral("Paz"), 60.0, 5}, kAjo}},
        {"dos nombres intercambiados",
         {{1, QStringLiteral("Pan"), 250.0, 2}, {2, QStringLiteral("Leche"), 60.0, 5}, kAjo}},
        {"ración", {{1, QStringLiteral("Leche"), 250.5, 2}, kPan, kAjo}},
        {"un nulo que pasa a 0", {kLeche, kPan, {3, QStringLiteral("Ajo"), 0.0, 7}}},
        {"grupo", {kLeche, {2, QStringLiteral("Pan"), 60.0, 6}, kAjo}},
        {"texto movido entre columnas",
         {{1, QStringLiteral("Lech"), 250.0, QStringLiteral("e2")}, kPan, kAjo},
         true},
        {"fila de menos", {kLeche, kPan}},
        {"fila repetida con otra clave",
         {kLeche, kPan, kAjo, {4, QStringLiteral("Ajo"), kNulo, 7}}},
    };
    for (const auto& caso : casos) {
        if (caso.soloSQLite && enServidor())
            continue;
        rellena(caso.filas);
        EXPECT_NE(huella(), original) << caso.cambio;
    }
    rellena({kAjo, kLeche, kPan});
    EXPECT_EQ(huella(), original) << "el orden de las filas no cuenta";
}

TEST_F(HuellaContenidoTest, UnaTablaQueNoExisteEsUnError) {
    EXPECT_THROW(HuellaContenido(db, QStringLiteral("no_existe")), ErrorBaseDeDatos);
}
