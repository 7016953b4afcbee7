#include <gtest/gtest.h>

#include "core/basededatos.h"
#include "foods/datosglobales.h"
#include "foods/funcionesalimentos.h"
#include "support/basedeprueba.h"

using namespace trofalia::core;
using namespace trofalia::foods;
using trofalia::pruebas::BaseDePrueba;
using trofalia::pruebas::CuentaFilas;

class AlimentosTest : public BaseDePrueba {
protected:
    double componente(const QString& ndb, int id) {
        return ValorEscalar(db,
                            QStringLiteral("SELECT c.Valor FROM mAlimentosComponentes c JOIN "
                                           "mAlimentos a ON a.id = c.idAlimento WHERE a.Codigo = ? "
                                           "AND c.idComponente = ?"),
                            {ndb, id})
            .toDouble();
    }
    QVariant columna(const QString& ndb, const QString& nombre) {
        return ValorEscalar(
            db, QStringLiteral("SELECT %1 FROM mAlimentos WHERE Codigo = ?").arg(nombre), {ndb});
    }
};

TEST_F(AlimentosTest, ValoresContrastadosConLaFuente) {
    // Leche entera 3,25 % (NDB 01077): 61 kcal y 3,15 g de proteína por 100 g.
    EXPECT_EQ(columna(QStringLiteral("01077"), QStringLiteral("Nombre")).toString(),
              QStringLiteral("Leche de vaca entera, 3,25 % de grasa"));
    EXPECT_DOUBLE_EQ(componente(QStringLiteral("01077"), 1), 61);
    EXPECT_DOUBLE_EQ(componente(QStringLiteral("01077"), 4), 3.15);
    EXPECT_DOUBLE_EQ(componente(QStringLiteral("01077"), 5), 3.25);
    EXPECT_DOUBLE_EQ(componente(QStringLiteral("01077"), 14), 113);  // calcio, mg
    // Plátano (09040): 36 % de desperdicio; hidratos disponibles = 22,84 − 2,6.
    EXPECT_DOUBLE_EQ(columna(QStringLiteral("09040"), QStringLiteral("Comestible")).toDouble(), 64);
    EXPECT_NEAR(componente(QStringLiteral("09040"), 10), 22.84 - 2.6, 1e-9);
    // SR28 no tiene yodo: sin dato, nunca 0.
    EXPECT_EQ(componente(QStringLiteral("09040"), 21), -1);
}

TEST_F(AlimentosTest, CadaAlimentoTieneSusGruposYLosTreintaYCincoComponentes) {
    const int alimentos = CuentaFilas(db, QStringLiteral("mAlimentos"));
    EXPECT_GE(alimentos, 100);
    EXPECT_EQ(CuentaFilas(db, QStringLiteral("mAlimentosComponentes")), alimentos * 35);
    EXPECT_EQ(CuentaFilas(db, QStringLiteral("mAlimentos WHERE idGrupoAlimentos IS NULL OR "
                                             "idGrupoAlimentos > 25 OR idGrupoAlimentos < 2")),
              0);
    EXPECT_EQ(CuentaFilas(db, QStringLiteral("mAlimentos WHERE idGrupo2 NOT IN (SELECT id FROM "
                                             "mGrupoAlimentos2)")),
              0);
    EXPECT_EQ(CuentaFilas(db, QStringLiteral("mAlimentos WHERE Racion <= 0 OR Comestible <= 0 OR "
                                             "Comestible > 100")),
              0);
    // Todos entran en la caché de macronutrientes (filas 4, 5 y 10).
    EXPECT_EQ(ConsultaAlimentosMacros(db).filas(), alimentos);
    // La mayoría tiene medidas caseras, con una habitual cada uno.
    EXPECT_GT(ValorEscalar(db, QStringLiteral("SELECT COUNT(DISTINCT idAlimento) FROM "
                                              "mMedidaCaseraAlimento"))
                  .toInt(),
              alimentos / 2);
    EXPECT_EQ(ValorEscalar(db, QStringLiteral("SELECT MAX(n) FROM (SELECT COUNT(*) AS n FROM "
                                              "mMedidaCaseraAlimento WHERE Habitual GROUP BY "
                                              "idAlimento) AS habituales"))
                  .toInt(),
              1);
}

TEST_F(AlimentosTest, GruposDeIntercambioPorComposicion) {
    const auto grupo2 = [this](const char* ndb) {
        return columna(QString::fromLatin1(ndb), QStringLiteral("idGrupo2")).toInt();
    };
    EXPECT_EQ(grupo2("01085"), 8);   // leche desnatada: lácteo magro
    EXPECT_EQ(grupo2("01079"), 9);   // semidesnatada: semigraso
    EXPECT_EQ(grupo2("01077"), 10);  // entera: graso
    EXPECT_EQ(grupo2("05062"), 11);  // pechuga de pollo: proteico magro
    EXPECT_EQ(grupo2("23567"), 13);  // picada de vacuno 15 %: proteico graso
    EXPECT_EQ(grupo2("04053"), 14);  // aceite de oliva
    EXPECT_EQ(grupo2("09037"), 14);  // aguacate: grasa
    EXPECT_EQ(grupo2("09040"), 7);   // plátano: fruta
    EXPECT_EQ(grupo2("18029"), 5);   // pan
    EXPECT_EQ(grupo2("11352"), 2);   // patata
    EXPECT_EQ(grupo2("14555"), 16);  // agua: sin intercambios
    EXPECT_EQ(grupo2("01019"), 13);  // feta, con menos de 15 g de proteína: queso graso
    EXPECT_EQ(grupo2("01053"), 14);  // nata: grasa, no lácteo
    EXPECT_EQ(grupo2("16120"), 9);   // bebida de soja: lácteo semigraso
    EXPECT_EQ(grupo2("18350"), 5);   // panecillo: pan, no bollería
    EXPECT_EQ(grupo2("12098"), 1);   // castañas: farináceo, no grasa
    EXPECT_EQ(grupo2("10004"), 14);  // tocino: grasa, no carne
    EXPECT_EQ(grupo2("17006"), 14);  // grasa de cordero cocinada (59 g): grasa aun bajo 60 g
    EXPECT_EQ(grupo2("04636"), 15);  // aliño italiano sin grasa: otros, no grasa
    EXPECT_EQ(grupo2("48052"), 11);  // gluten de trigo: proteico magro, no farináceo
    EXPECT_EQ(grupo2("11212"), 4);   // edamame: con las legumbres, no verdura
    EXPECT_EQ(grupo2("16099"), 4);   // harina de cacahuete desgrasada: legumbre, no farináceo
    EXPECT_EQ(grupo2("12119"), 15);  // agua de coco: otros, ni grasa ni farináceo
    EXPECT_EQ(grupo2("01190"), 12);  // queso fundido de marca sin grasa: queso, no leche
    EXPECT_EQ(grupo2("11518"), 2);   // taro: tubérculo
    EXPECT_EQ(grupo2("11505"), 3);   // hojas de boniato: verdura, no tubérculo
    EXPECT_EQ(grupo2("01017"), 14);  // queso crema (6 g de proteína, 34 g de grasa): grasa
    EXPECT_EQ(grupo2("15162"), 16);  // caldo de almejas: sin aporte, no proteico
}

TEST_F(AlimentosTest, LaRacionEsLaQueSeSirve) {
    const struct {
        const char* ndb;
        double racion;
        const char* motivo;
    } casos[] = {
        {"09298", 30, "pasas: un puñado, no la taza de SR28"},
        {"09040", 118, "plátano: una pieza mediana, no la taza de puré"},
        {"16070", 198, "lentejas cocidas: un plato (una taza), no los 70 g de la seca"},
        {"16069", 70, "lentejas secas: la ración de legumbre"},
        {"11215", 5, "ajo: un condimento"},
        {"01009", 40, "queso: una porción"},
        {"01095", 30, "leche condensada: por cucharadas"},
        {"14037", 40, "destilados: una copa"},
        {"16123", 5, "salsa de soja: un condimento"},
        {"15012", 15, "caviar: la ración escrita a mano en el fichero de nombres"},
        {"18239", 60, "cruasán: una pieza de bollería, no la ración de galletas"},
        {"07019", 50, "chorizo: la ración de embutido"},
        {"20081", 30, "harina de trigo: ración fija, no la taza de SR28"},
        {"20046", 80, "arroz vaporizado en crudo: «parboiled» no es cocido"},
        {"20045", 158, "arroz cocido: la taza de SR28 sirve de plato"},
        {"03805", 20, "leche de inicio en polvo: la de un biberón de 150 ml"},
        {"03803", 150, "leche de inicio lista para tomar: un biberón"},
        {"17006", 10, "grasa de cordero separada: la ración de grasa, no la de carne"},
        {"14062", 200, "suplemento listo para tomar: un brik"},
        {"01223", 30, "proteína en polvo: un cacito, aunque SR28 no dé el agua"},
    };
    for (const auto& caso : casos) {
        EXPECT_DOUBLE_EQ(
            columna(QString::fromLatin1(caso.ndb), QStringLiteral("Racion")).toDouble(),
            caso.racion)
            << caso.motivo;
    }
    EXPECT_EQ(GrupoDeAlimento(db, ValorEscalar(db, QStringLiteral("SELECT id FROM mAlimentos "
                                                                  "WHERE Codigo = '09040'"))
                                      .toInt()),
              12);
    EXPECT_EQ(GrupoDeAlimento(db, ValorEscalar(db, QStringLiteral("SELECT id FROM mAlimentos "
                                                                  "WHERE Codigo = '14062'"))
                                      .toInt()),
              21);  // los suplementos, con los productos dietéticos
}

TEST_F(AlimentosTest, LaAritmeticaDeUnaCantidadBrutaSaleDeLasColumnasGuardadas) {
    // 150 g brutos de plátano: 150 × 64 / 100 = 96 g comestibles; 89 kcal por
    // 100 g comestibles → 85,44 kcal.
    const double comestible =
        columna(QStringLiteral("09040"), QStringLiteral("Comestible")).toDouble();
    const double kcal = componente(QStringLiteral("09040"), 1);
    EXPECT_NEAR(150 * comestible / 100 * kcal / 100, 85.44, 1e-9);
}

TEST_F(AlimentosTest, LasMarcasSalenDelNombreDeSusAlimentos) {
    // El filtro por marca busca «(Marca)» al final del nombre: cada nombre que acaba en «)»
    // tiene su marca en la lista y cada marca de la lista tiene al menos un alimento.
    EXPECT_EQ(columna(QStringLiteral("31001"), QStringLiteral("Nombre")).toString(),
              QStringLiteral("Zumo de tomate (Campbell's)"));
    EXPECT_EQ(ValorEscalar(db,
                           QStringLiteral("SELECT COUNT(*) FROM mGrupoAlimentosComerciales "
                                          "WHERE Nombre = ?"),
                           {QStringLiteral("Campbell's")})
                  .toInt(),
              1);
    // Cada nombre que acaba en ")" termina en "(marca)" y no tiene otro "("
    // antes.
    EXPECT_EQ(CuentaFilas(db, QStringLiteral(
                                  "mAlimentos a WHERE a.Nombre LIKE '%)' AND NOT EXISTS (SELECT 1 "
                                  "FROM mGrupoAlimentosComerciales m WHERE "
                                  "substr(a.Nombre, length(a.Nombre) - length(m.Nombre) - 1) = "
                                  "'(' || m.Nombre || ')' AND substr(a.Nombre, 1, "
                                  "length(a.Nombre) - length(m.Nombre) - 2) NOT LIKE '%(%')")),
              0);
    EXPECT_EQ(CuentaFilas(db, QStringLiteral("mGrupoAlimentosComerciales m WHERE NOT EXISTS "
                                             "(SELECT 1 FROM mAlimentos a WHERE a.Nombre LIKE "
                                             "'%(' || m.Nombre || ')')")),
              0);
    EXPECT_EQ(CuentaFilas(db, QStringLiteral("mGrupoAlimentosComerciales WHERE Codigo <> id")), 0);
}
