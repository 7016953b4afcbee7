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

TEST_F(AlimentosTest, GruposDeLaPracticaEspanolaDeIntercambios) {
    const struct {
        const char* ndb;
        int tradicional;
        int intercambio;
        const char* motivo;
    } casos[] = {
        {"16427", 8, 11, "tofu: proteico magro, no legumbre"},
        {"16114", 8, 12, "tempeh (10,8 g de grasa): proteico semigraso"},
        {"11167", 10, 1, "maíz dulce: farináceo, no verdura"},
        {"11296", 10, 1, "aros de cebolla rebozados: farináceo"},
        {"11032", 8, 4, "habas de Lima tiernas: legumbre"},
        {"19411", 22, 2, "patatas fritas de bolsa: farináceo de tubérculo, con su grasa"},
        {"19056", 22, 1, "totopos de maíz: farináceo"},
        {"19120", 14, 14, "chocolate con leche: su grasa da más energía que sus hidratos"},
        {"19076", 14, 15, "caramelos de chocolate: los hidratos dan más, otros"},
        {"10123", 13, 14, "panceta ahumada: grasa"},
        {"10005", 13, 14, "panceta fresca: grasa"},
        {"10130", 4, 11, "beicon canadiense (lomo): proteico magro"},
        {"01095", 2, 10, "leche condensada azucarada: lácteo"},
        {"01053", 2, 14, "nata: lácteo en su grupo, grasa en los intercambios"},
    };
    for (const auto& caso : casos) {
        const QString ndb = QString::fromLatin1(caso.ndb);
        EXPECT_EQ(columna(ndb, QStringLiteral("idGrupoAlimentos")).toInt(), caso.tradicional)
            << caso.motivo;
        EXPECT_EQ(columna(ndb, QStringLiteral("idGrupo2")).toInt(), caso.intercambio)
            << caso.motivo;
    }
}

TEST_F(AlimentosTest, LaRacionEsLaQueSeSirve) {
    // La ración se guarda bruta (como se compra); lo que se come es la ración por
    // la porción comestible. Los pesos de SR28 ya son de la parte comestible.
    const struct {
        const char* ndb;
        double comestible;  // gramos que se comen en una ración
        const char* motivo;
    } casos[] = {
        {"09040", 118, "plátano: la pieza mediana pelada (184,4 g con piel)"},
        {"12061", 25, "almendras con cáscara: un puñado de 25 g de almendra"},
        {"11215", 6, "ajo: dos dientes"},
        {"15002", 16, "anchoas en aceite: cuatro filetes, no 150 g"},
        {"09193", 32, "aceitunas: ocho, no 8,4 g"},
        {"11549", 50, "salsa de tomate: unas cucharadas, no 245 g"},
        {"19335", 8, "azúcar: un sobre, no 30 g"},
        {"01116", 125, "yogur: el envase español de 125 g, no 170 g"},
        {"01077", 206, "leche: un vaso de 200 ml"},
        {"09298", 30, "pasas: un puñado, no la taza de SR28"},
        {"16070", 200, "lentejas cocidas: un plato"},
        {"16069", 70, "lentejas secas: la ración de legumbre"},
        {"01009", 40, "queso: una porción"},
        {"16123", 5, "salsa de soja: un condimento, por las reglas"},
        {"15012", 15, "caviar: la ración escrita a mano en el fichero de nombres"},
        {"20046", 80, "arroz vaporizado en crudo: «parboiled» no es cocido"},
        {"03805", 20, "leche de inicio en polvo: la de un biberón de 150 ml"},
        {"17006", 10, "grasa de cordero separada: la ración de grasa, no la de carne"},
        {"14062", 200, "suplemento listo para tomar: un brik"},
        {"01223", 30, "proteína en polvo: un cacito, aunque SR28 no dé el agua"},
        {"06159", 148, "sopa concentrada: medio plato antes de diluir"},
        {"14192", 20, "cacao soluble: lo de un vaso, no 200 g de polvo"},
        {"CQ28845", 40, "jamón serrano: la ración de embutido"},
    };
    for (const auto& caso : casos) {
        const QString ndb = QString::fromLatin1(caso.ndb);
        const double bruta = columna(ndb, QStringLiteral("Racion")).toDouble();
        const double porcentaje = columna(ndb, QStringLiteral("Comestible")).toDouble();
        // La ración bruta se guarda con una décima.
        EXPECT_NEAR(bruta * porcentaje / 100, caso.comestible, 0.05) << caso.motivo;
    }
    EXPECT_DOUBLE_EQ(columna(QStringLiteral("09040"), QStringLiteral("Racion")).toDouble(), 184.4);
    EXPECT_DOUBLE_EQ(columna(QStringLiteral("12061"), QStringLiteral("Racion")).toDouble(), 62.5);
    EXPECT_EQ(GrupoDeAlimento(db, ValorEscalar(db, QStringLiteral("SELECT id FROM mAlimentos "
                                                                  "WHERE Codigo = '09040'"))
                                      .toInt()),
              12);
    EXPECT_EQ(GrupoDeAlimento(db, ValorEscalar(db, QStringLiteral("SELECT id FROM mAlimentos "
                                                                  "WHERE Codigo = '14062'"))
                                      .toInt()),
              21);  // los suplementos, con los productos dietéticos
}

TEST_F(AlimentosTest, LasMedidasCaserasHabitualesSonLasEspanolas) {
    // Medida habitual y gramos comestibles de una de ellas (se guardan brutos).
    const struct {
        const char* ndb;
        const char* medida;
        double comestible;
        const char* motivo;
    } casos[] = {
        {"04053", "Cucharada", 10, "aceite: una cucharada como se sirve, no la taza de 216 g"},
        {"01077", "Vaso", 206, "leche: un vaso de 200 ml"},
        {"01116", "Unidad de yogur", 125, "yogur: el envase de 125 g"},
        {"18029", "Rebanada", 30, "pan de barra: una rebanada de 30 g, no de 139 g"},
        {"09040", "Pieza mediana", 118, "plátano: la pieza mediana"},
        {"16070", "Plato hondo", 200, "lentejas cocidas: un plato hondo"},
        {"12061", "Puñado", 25, "almendras con cáscara: un puñado de almendra"},
        {"19335", "Cucharadita", 5, "azúcar: una cucharadita"},
        {"14209", "Taza de café", 100, "café de filtro: una taza de café"},
        {"16123", "Cucharada", 16, "salsa de soja sin revisar: la cucharada de SR28"},
        {"09221", "Vaso", 208.8, "zumo sin revisar: un vaso de 200 ml con su densidad"},
        {"06170", "Plato hondo", 253.6, "caldo sin revisar: un plato hondo de 250 ml"},
        {"14192", "Cucharada", 10, "cacao en polvo sin revisar: una cucharada, no un vaso"},
        {"02030", "Cucharadita", 2.3, "pimienta: una cucharadita de especia"},
        {"CQ19593", "Unidad de yogur", 125, "yogur de CIQUAL: su medida escrita a mano"},
    };
    for (const auto& caso : casos) {
        const Instantanea medida = AbreConsulta(
            db,
            QStringLiteral("SELECT m.Nombre, c.RacionHabitual, a.Comestible FROM "
                           "mMedidaCaseraAlimento c JOIN mMedidasCaseras m ON m.ID = "
                           "c.idMedidaCasera JOIN mAlimentos a ON a.id = c.idAlimento WHERE "
                           "a.Codigo = ? AND c.Habitual"),
            {QString::fromLatin1(caso.ndb)});
        ASSERT_EQ(medida.filas(), 1) << caso.motivo;
        EXPECT_EQ(medida.valor(0, 0).toString(), QString::fromUtf8(caso.medida)) << caso.motivo;
        EXPECT_NEAR(medida.valor(0, 1).toDouble() * medida.valor(0, 2).toDouble() / 100,
                    caso.comestible, 0.05)
            << caso.motivo;
    }
    // Todos tienen una medida habitual española: la taza de 240 ml no lo es de ninguno.
    EXPECT_EQ(CuentaFilas(db, QStringLiteral("mAlimentos a WHERE NOT EXISTS (SELECT 1 FROM "
                                             "mMedidaCaseraAlimento c WHERE c.idAlimento = a.id "
                                             "AND c.Habitual)")),
              0);
    EXPECT_EQ(CuentaFilas(db, QStringLiteral("mMedidaCaseraAlimento WHERE Habitual AND "
                                             "idMedidaCasera = 1")),
              0);
}

TEST_F(AlimentosTest, LosAlimentosEspanolesDeCiqualTraenSusValores) {
    // Valores por 100 g de CIQUAL 2025: "traces" y "< x" son trazas (-2), "-" es
    // sin dato (-1) y los números con coma decimal se leen tal cual.
    const struct {
        const char* codigo;
        int componente;
        double valor;
        const char* celda;
    } casos[] = {
        {"CQ19593", 1, 50.1, "yogur: 50,1 kcal"},
        {"CQ19593", 21, 38, "yogur: 38 µg de yodo, que SR28 no tiene"},
        {"CQ19593", 12, -2, "yogur: fibra «traces»"},
        {"CQ19593", 15, -2, "yogur: hierro «< 0,25»"},
        {"CQ19593", 26, -2, "yogur: vitamina D «traces»"},
        {"CQ17270", 21, -2, "aceite de oliva virgen extra: yodo «< 20»"},
        {"CQ28845", 18, 1990, "jamón serrano: 1.990 mg de sodio"},
        {"CQ28845", 14, -1, "jamón serrano: calcio «-»"},
        {"CQ28845", 4, 30.4, "jamón serrano: 30,4 g de proteína"},
    };
    for (const auto& caso : casos) {
        EXPECT_DOUBLE_EQ(componente(QString::fromLatin1(caso.codigo), caso.componente), caso.valor)
            << caso.celda;
    }
    EXPECT_EQ(columna(QStringLiteral("CQ28845"), QStringLiteral("Nombre")).toString(),
              QStringLiteral("Jamón serrano"));
    EXPECT_DOUBLE_EQ(columna(QStringLiteral("CQ28845"), QStringLiteral("Comestible")).toDouble(),
                     100);
}

TEST_F(AlimentosTest, LosNombresDicenQueAlimentoEs) {
    // Un producto de EE. UU. no lleva el nombre de un alimento español de otra
    // composición; el pescado y el marisco dicen que son la parte comestible.
    const struct {
        const char* ndb;
        const char* nombre;
    } casos[] = {
        {"10152", "Jamón cocido tipo estadounidense, entero, solo magro, sin calentar"},
        {"43046", "Nougat con almendras tipo estadounidense"},
        {"01228", "Queso fresco tipo latinoamericano"},
        {"18273", "Muffin tipo estadounidense casero, con leche semidesnatada"},
        {"18120", "Pound cake de mantequilla tipo estadounidense, industrial"},
        {"18269", "Tostada francesa tipo estadounidense, casera, con leche semidesnatada"},
        {"10044",
         "Chuleta de lomo de cerdo de la zona de costillas con hueso, magro y grasa, "
         "cruda"},
        {"05075", "Pata entera de pollo con piel, cruda"},
        {"05067", "Jamoncito de pollo con piel rebozado y frito"},
        {"15144", "Carne de cangrejo de las nieves, cruda"},
        {"11015", "Espárragos verdes en conserva, escurridos"},
        {"14209", "Café de filtro"},
        {"14222", "Café soluble con achicoria, en polvo"},
        {"06002", "Sopa de alubias negras concentrada en lata"},
        {"01069", "Sucedáneo de leche para café en polvo"},
        {"09123", "Zumo de pomelo embotellado, sin azúcares añadidos"},
        {"10020", "Lomo de cerdo, magro y grasa, crudo"},
        {"03116", "Potito de compota de manzana, etapa 1"},
        {"15015", "Bacalao fresco, filete, crudo"},
        {"15164", "Mejillón sin concha, crudo"},
        {"15151", "Gambas peladas, cocidas"},
    };
    for (const auto& caso : casos) {
        EXPECT_EQ(columna(QString::fromLatin1(caso.ndb), QStringLiteral("Nombre")).toString(),
                  QString::fromUtf8(caso.nombre));
    }
    // Ninguna forma antigua queda en la tabla.
    for (const char* antigua : {"%condensada en lata%", "%Blanqueador%", "%magro y graso%",
                                "%Espárragos blancos%", "Café solo%", "Riñonada%"}) {
        EXPECT_EQ(CuentaFilas(db, QStringLiteral("mAlimentos WHERE Nombre LIKE '%1'")
                                      .arg(QString::fromUtf8(antigua))),
                  0)
            << antigua;
    }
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
