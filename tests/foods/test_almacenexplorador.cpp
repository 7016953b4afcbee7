#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "core/basededatos.h"
#include "foods/almacenexplorador.h"
#include "support/basedeprueba.h"

using namespace trofalia::core;
using namespace trofalia::foods;
using trofalia::pruebas::BaseDePrueba;
using trofalia::pruebas::CuentaFilas;

class AlmacenExploradorTest : public BaseDePrueba {
protected:
    void SetUp() override {
        if (enServidor()) {
            GTEST_SKIP() << "El almacén se adjunta a la conexión SQLite de la base principal";
        }
        BaseDePrueba::SetUp();
    }

    QString ruta() const { return RutaAlmacenExplorador(db.databaseName()); }

    // Valor de la columna de un componente en una tabla ancha del almacén.
    double ancha(const QString& tabla, const QString& ndb, int componente) {
        return ValorEscalar(
                   db,
                   QStringLiteral("SELECT t.\"%1\" FROM velk2.%2 t JOIN velk2.mAlimentos a "
                                  "ON a.id = t.ID WHERE a.Codigo = ?")
                       .arg(componente)
                       .arg(tabla),
                   {ndb})
            .toDouble();
    }
    QVariant alimento(const QString& ndb, const QString& columna) {
        return ValorEscalar(
            db, QStringLiteral("SELECT %1 FROM mAlimentos WHERE Codigo = ?").arg(columna), {ndb});
    }
};

TEST_F(AlmacenExploradorTest, SeConstruyeJuntoALaBaseYDespuesSeReutiliza) {
    EXPECT_EQ(PreparaAlmacenExplorador(db, ruta()), EstadoAlmacen::Construido);
    EXPECT_TRUE(QFile::exists(QDir(carpeta.path()).filePath(QStringLiteral("velk2.dll"))));
    EXPECT_EQ(PreparaAlmacenExplorador(db, ruta()), EstadoAlmacen::Vigente);

    const int alimentos = CuentaFilas(db, QStringLiteral("main.mAlimentos"));
    ASSERT_GT(alimentos, 0);
    for (const char* tabla :
         {"velk2.mAlimentos", "velk2.mAlimentosVELK", "velk2.mAlimentosVELK_RR"})
        EXPECT_EQ(CuentaFilas(db, QString::fromLatin1(tabla)), alimentos) << tabla;
    EXPECT_EQ(CuentaFilas(db, QStringLiteral("velk2.mAlimentosComponentes")),
              CuentaFilas(db, QStringLiteral("main.mAlimentosComponentes")));
    EXPECT_EQ(CuentaFilas(db, QStringLiteral("velk2.mIngestasRecomendadasDetalle")),
              CuentaFilas(db, QStringLiteral("main.mIngestasRecomendadasDetalle")));
    EXPECT_EQ(CuentaFilas(db, QStringLiteral("velk2.mIngestasRecomendadasSexo")), 3);
    // Mismo id y mismo nombre en las tablas anchas y en los alimentos del almacén.
    EXPECT_EQ(CuentaFilas(db, QStringLiteral("velk2.mAlimentosVELK v JOIN main.mAlimentos a ON "
                                             "a.id = v.ID AND a.Nombre = v.Alimento AND "
                                             "a.idGrupoAlimentos = v.idGrupoAlimentos")),
              alimentos);
}

TEST_F(AlmacenExploradorTest, ValoresPorCienGramosYPorRacion) {
    PreparaAlmacenExplorador(db, ruta());
    const QString porCien = QStringLiteral("mAlimentosVELK");
    const QString porRacion = QStringLiteral("mAlimentosVELK_RR");

    // Leche entera: 61 kcal y 3,15 g de proteína por 100 g; sin dato de yodo.
    EXPECT_DOUBLE_EQ(ancha(porCien, QStringLiteral("01077"), 1), 61);
    EXPECT_DOUBLE_EQ(ancha(porCien, QStringLiteral("01077"), 4), 3.15);
    EXPECT_DOUBLE_EQ(ancha(porCien, QStringLiteral("01077"), 21), -1);
    // Un vaso de 206 g, todo comestible: 61 × 206 / 100 = 125,66 kcal.
    ASSERT_DOUBLE_EQ(alimento(QStringLiteral("01077"), QStringLiteral("Racion")).toDouble(), 206);
    ASSERT_DOUBLE_EQ(alimento(QStringLiteral("01077"), QStringLiteral("Comestible")).toDouble(),
                     100);
    EXPECT_NEAR(ancha(porRacion, QStringLiteral("01077"), 1), 125.66, 1e-9);
    // El código "sin dato" no se multiplica por la ración.
    EXPECT_DOUBLE_EQ(ancha(porRacion, QStringLiteral("01077"), 21), -1);
    // Plátano, con desperdicio: la ración de 184,4 g brutos (la pieza de 118 g
    // comestibles) deja el 64 %, 184,4 × 0,64 = 118,016 g; con 89 kcal por
    // 100 g, 89 × 118,016 / 100 = 105,03424 kcal.
    ASSERT_DOUBLE_EQ(alimento(QStringLiteral("09040"), QStringLiteral("Racion")).toDouble(), 184.4);
    ASSERT_DOUBLE_EQ(alimento(QStringLiteral("09040"), QStringLiteral("Comestible")).toDouble(),
                     64);
    EXPECT_NEAR(ancha(porRacion, QStringLiteral("09040"), 1), 105.03424, 1e-9);
}

TEST_F(AlmacenExploradorTest, LaConsultaDeComposicionDevuelveLasColumnasEnSuOrden) {
    PreparaAlmacenExplorador(db, ruta());
    for (TablaComposicion tabla : {TablaComposicion::PorCienGramos, TablaComposicion::PorRacion}) {
        const Instantanea t = ConsultaTablaComposicion(db, tabla);
        ASSERT_EQ(t.columnas(), 40);
        EXPECT_EQ(t.nombreColumna(0), QStringLiteral("ID"));
        EXPECT_EQ(t.nombreColumna(1), QStringLiteral("idGrupoAlimentos"));
        EXPECT_EQ(t.nombreColumna(2), QStringLiteral("Nombre"));
        EXPECT_EQ(t.nombreColumna(3), QStringLiteral("Alimento"));
        EXPECT_EQ(t.nombreColumna(4), QStringLiteral("1"));
        EXPECT_EQ(t.nombreColumna(38), QStringLiteral("35"));
        EXPECT_EQ(t.nombreColumna(39), QStringLiteral("Racion"));
        EXPECT_EQ(t.filas(), CuentaFilas(db, QStringLiteral("mAlimentos")));
        EXPECT_EQ(t.valor(0, 0).toInt(), 1);  // ordenada por ID
        // El primer alimento es la leche entera, del grupo de los lácteos.
        EXPECT_EQ(t.valor(0, 2).toString(),
                  ValorEscalar(db, QStringLiteral("SELECT Nombre FROM mGrupoAlimentos WHERE id = "
                                                  "(SELECT idGrupoAlimentos FROM mAlimentos "
                                                  "WHERE id = 1)"))
                      .toString());
    }
}

TEST_F(AlmacenExploradorTest, SeRehaceSiLaBasePrincipalTieneOtrosAlimentos) {
    PreparaAlmacenExplorador(db, ruta());
    // Un alimento nuevo solo en la base principal, con un único componente.
    const qint32 id = InsertaYDevuelveClave(
        db,
        QStringLiteral("INSERT INTO mAlimentos (Codigo, Nombre, Racion, Comestible, "
                       "idGrupoAlimentos, idGrupo2) VALUES (?, ?, ?, ?, ?, ?)"),
        {QStringLiteral("9999"), QStringLiteral("Bizcocho de la abuela"), 50, 100, 14, 6},
        QStringLiteral("id"));
    Ejecuta(db,
            QStringLiteral("INSERT INTO mAlimentosComponentes (idAlimento, idComponente, "
                           "Valor) VALUES (?, 1, 400)"),
            {id});

    // Al volver a arrancar (otra conexión al mismo fichero) se rehace.
    QSqlDatabase otra = abreVacia(QStringLiteral("Trofalia.db"));
    EXPECT_EQ(PreparaAlmacenExplorador(otra, ruta()), EstadoAlmacen::Construido);
    const Instantanea fila = AbreConsulta(
        otra, QStringLiteral("SELECT \"1\", \"4\" FROM velk2.mAlimentosVELK_RR WHERE ID = ?"),
        {id});
    ASSERT_EQ(fila.filas(), 1);
    EXPECT_DOUBLE_EQ(fila.valor(0, 0).toDouble(), 200);  // 400 kcal × 50 g / 100
    EXPECT_DOUBLE_EQ(fila.valor(0, 1).toDouble(), -1);   // sin fila: sin dato, nunca 0
}

TEST_F(AlmacenExploradorTest, UnAlmacenDanadoSeApartaYSeConstruyeOtro) {
    {
        QFile danado(ruta());
        ASSERT_TRUE(danado.open(QIODevice::WriteOnly));
        danado.write(QByteArray(4096, 'x'));
    }
    EXPECT_EQ(PreparaAlmacenExplorador(db, ruta()), EstadoAlmacen::Sustituido);
    EXPECT_EQ(
        QDir(carpeta.path()).entryList({QStringLiteral("velk2.dll.danado-*")}, QDir::Files).size(),
        1);
    EXPECT_EQ(CuentaFilas(db, QStringLiteral("velk2.mAlimentosVELK")),
              CuentaFilas(db, QStringLiteral("mAlimentos")));
}

TEST_F(AlmacenExploradorTest, SeRehaceConCualquierCambioDeLoQueCopia) {
    ASSERT_EQ(PreparaAlmacenExplorador(db, ruta()), EstadoAlmacen::Construido);
    // Como tras restaurar una copia: los mismos alimentos, con un dato cambiado.
    const QVariantList leche = {QStringLiteral("01077")};
    const struct {
        const char* cambio;
        const char* sql;
        QVariantList valores;
    } casos[] = {
        {"ración", "UPDATE mAlimentos SET Racion = 200 WHERE Codigo = ?", leche},
        {"porción comestible", "UPDATE mAlimentos SET Comestible = 90 WHERE Codigo = ?", leche},
        {"grupo", "UPDATE mAlimentos SET idGrupoAlimentos = 3 WHERE Codigo = ?", leche},
        {"grupo de intercambio", "UPDATE mAlimentos SET idGrupo2 = 9 WHERE Codigo = ?", leche},
        {"nombre de la misma longitud",
         "UPDATE mAlimentos SET Nombre = upper(Nombre) WHERE Codigo = ?", leche},
        {"valor de un componente",
         "UPDATE mAlimentosComponentes SET Valor = 70 WHERE idComponente = 1 AND idAlimento = "
         "(SELECT id FROM mAlimentos WHERE Codigo = ?)",
         leche},
        {"ingesta recomendada",
         "UPDATE mIngestasRecomendadasDetalle SET Valor = Valor + 1 WHERE rowid = (SELECT "
         "MIN(rowid) FROM mIngestasRecomendadasDetalle)",
         {}},
        {"nombre de un grupo",
         "UPDATE mGrupoAlimentos SET Nombre = Nombre || '.' WHERE id = 2",
         {}},
        {"nombre de un componente",
         "UPDATE mComponentes SET Nombre = Nombre || '.' WHERE id = 1",
         {}},
    };
    for (const auto& caso : casos) {
        EXPECT_EQ(PreparaAlmacenExplorador(db, ruta()), EstadoAlmacen::Vigente)
            << "sin cambios se reutiliza, antes de: " << caso.cambio;
        Ejecuta(db, QString::fromUtf8(caso.sql), caso.valores);
        EXPECT_EQ(PreparaAlmacenExplorador(db, ruta()), EstadoAlmacen::Construido) << caso.cambio;
        EXPECT_EQ(CuentaFilas(db, QStringLiteral("velk2.mAlimentosVELK v JOIN main.mAlimentos a ON "
                                                 "a.id = v.ID AND a.Nombre = v.Alimento AND "
                                                 "a.idGrupoAlimentos = v.idGrupoAlimentos")),
                  CuentaFilas(db, QStringLiteral("main.mAlimentos")))
            << caso.cambio;
    }
    // Lo que se ve después es lo de la base: 70 kcal por 100 g y 200 g de
    // ración al 90 %, 70 × 200 × 0,9 / 100 = 126 kcal por ración.
    EXPECT_DOUBLE_EQ(ancha(QStringLiteral("mAlimentosVELK"), QStringLiteral("01077"), 1), 70);
    EXPECT_NEAR(ancha(QStringLiteral("mAlimentosVELK_RR"), QStringLiteral("01077"), 1), 126, 1e-9);
    EXPECT_EQ(ValorEscalar(
                  db, QStringLiteral("SELECT Nombre FROM velk2.mAlimentos WHERE Codigo = ?"), leche)
                  .toString(),
              QStringLiteral("LECHE DE VACA ENTERA, 3,25 % DE GRASA"));
}
