#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QUuid>

#include "core/basededatos.h"
#include "foods/almacenexplorador.h"
#include "support/basedeprueba.h"

using namespace trofalia::core;
using namespace trofalia::foods;
using trofalia::pruebas::BaseDePrueba;
using trofalia::pruebas::CuentaFilas;

QString conexionNueva() {
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

// El almacén de la base de la prueba, en su propia conexión, con la carpeta
// de la prueba como carpeta de datos del usuario.
class AlmacenExploradorTest : public BaseDePrueba {
protected:
    void TearDown() override {
        almacen.cierra();
        BaseDePrueba::TearDown();
    }

    QString ruta() const { return RutaAlmacenExplorador(db, carpeta.path()); }
    EstadoAlmacen prepara() { return almacen.prepara(db, ruta()); }

    // Valor de la columna de un componente en una tabla ancha del almacén.
    double ancha(const QString& tabla, const QString& ndb, int componente) {
        return ValorEscalar(almacen.db(),
                            QStringLiteral("SELECT t.\"%1\" FROM %2 t JOIN mAlimentos a "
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
    // Id, grupo y nombre de cada alimento, por id: de la base principal o de
    // la tabla ancha del almacén.
    static QStringList alimentos(const QSqlDatabase& base, const QString& sql) {
        const Instantanea filas = AbreConsulta(base, sql);
        QStringList lista;
        for (int i = 0; i < filas.filas(); ++i) {
            lista << QStringLiteral("%1|%2|%3")
                         .arg(filas.valor(i, 0).toString(), filas.valor(i, 1).toString(),
                              filas.valor(i, 2).toString());
        }
        return lista;
    }
    QStringList alimentosPrincipal() {
        return alimentos(
            db, QStringLiteral("SELECT id, idGrupoAlimentos, Nombre FROM mAlimentos ORDER BY id"));
    }
    QStringList alimentosAlmacen() {
        return alimentos(almacen.db(), QStringLiteral("SELECT ID, idGrupoAlimentos, Alimento "
                                                      "FROM mAlimentosVELK ORDER BY ID"));
    }

    AlmacenExplorador almacen{conexionNueva()};
};

TEST_F(AlmacenExploradorTest, SeConstruyeLaPrimeraVezYDespuesSeReutiliza) {
    // Junto al fichero de la base, o uno por base del servidor en la carpeta
    // del usuario, con un nombre que no lleva nada de la cadena de conexión.
    const QFileInfo fichero(ruta());
    EXPECT_EQ(fichero.absolutePath(), QFileInfo(carpeta.path()).absoluteFilePath());
    EXPECT_TRUE(QRegularExpression(enServidor() ? QStringLiteral("^velk2-[0-9a-f]{16}\\.dll$")
                                                : QStringLiteral("^velk2\\.dll$"))
                    .match(fichero.fileName())
                    .hasMatch())
        << fichero.fileName().toStdString();

    EXPECT_EQ(prepara(), EstadoAlmacen::Construido);
    EXPECT_TRUE(QFile::exists(ruta()));
    // El segundo arranque (otra conexión del almacén) lo encuentra vigente.
    const AlmacenExplorador segundo(conexionNueva());
    EXPECT_EQ(segundo.prepara(db, ruta()), EstadoAlmacen::Vigente);
    segundo.cierra();

    const QSqlDatabase guardado = almacen.db();
    ASSERT_GT(CuentaFilas(db, QStringLiteral("mAlimentos")), 0);
    for (const char* tabla : {"mAlimentos", "mAlimentosComponentes", "mComponentes",
                              "mIngestasRecomendadasDetalle", "mGrupoAlimentos"}) {
        EXPECT_EQ(CuentaFilas(guardado, QString::fromLatin1(tabla)),
                  CuentaFilas(db, QString::fromLatin1(tabla)))
            << tabla;
    }
    EXPECT_EQ(CuentaFilas(guardado, QStringLiteral("mAlimentosVELK_RR")),
              CuentaFilas(db, QStringLiteral("mAlimentos")));
    EXPECT_EQ(CuentaFilas(guardado, QStringLiteral("mIngestasRecomendadasSexo")), 3);
    // Mismo id, grupo y nombre en las tablas anchas que en la base principal.
    EXPECT_EQ(alimentosAlmacen(), alimentosPrincipal());
}

TEST_F(AlmacenExploradorTest, ValoresPorCienGramosYPorRacion) {
    prepara();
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
    prepara();
    for (TablaComposicion tabla : {TablaComposicion::PorCienGramos, TablaComposicion::PorRacion}) {
        const Instantanea t = ConsultaTablaComposicion(almacen, tabla);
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
    prepara();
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

    // Al volver a arrancar (otra conexión a la misma base) se rehace.
    const QSqlDatabase otra = otraConexion();
    const AlmacenExplorador rehecho(conexionNueva());
    EXPECT_EQ(rehecho.prepara(otra, RutaAlmacenExplorador(otra, carpeta.path())),
              EstadoAlmacen::Construido);
    const Instantanea fila = AbreConsulta(
        rehecho.db(), QStringLiteral("SELECT \"1\", \"4\" FROM mAlimentosVELK_RR WHERE ID = ?"),
        {id});
    rehecho.cierra();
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
    EXPECT_EQ(prepara(), EstadoAlmacen::Sustituido);
    EXPECT_EQ(
        QDir(carpeta.path())
            .entryList({QFileInfo(ruta()).fileName() + QStringLiteral(".danado-*")}, QDir::Files)
            .size(),
        1);
    EXPECT_EQ(alimentosAlmacen(), alimentosPrincipal());
}

TEST_F(AlmacenExploradorTest, UnAlmacenConstruidoConOtroMotorSeRehace) {
    ASSERT_EQ(prepara(), EstadoAlmacen::Construido);
    // Las huellas de otro motor no se comparan con las de este, aunque
    // coincidieran.
    Ejecuta(almacen.db(), QStringLiteral("UPDATE HuellaOrigen SET Motor = ?"),
            {enServidor() ? QStringLiteral("SQLite") : QStringLiteral("PostgreSQL")});
    EXPECT_EQ(prepara(), EstadoAlmacen::Construido);
    EXPECT_EQ(prepara(), EstadoAlmacen::Vigente);
}

TEST_F(AlmacenExploradorTest, SeRehaceConCualquierCambioDeLoQueCopia) {
    ASSERT_EQ(prepara(), EstadoAlmacen::Construido);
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
         "UPDATE mIngestasRecomendadasDetalle SET Valor = Valor + 1 WHERE idComponente = 1 AND "
         "idGrupoIngestas = (SELECT MIN(idGrupoIngestas) FROM mIngestasRecomendadasDetalle "
         "WHERE idComponente = 1)",
         {}},
        {"nombre de un grupo",
         "UPDATE mGrupoAlimentos SET Nombre = Nombre || '.' WHERE id = 2",
         {}},
        {"nombre de un componente",
         "UPDATE mComponentes SET Nombre = Nombre || '.' WHERE id = 1",
         {}},
        {"nombre de un sexo", "UPDATE mSexo SET Nombre01 = Nombre01 || '.' WHERE id = 1", {}},
    };
    for (const auto& caso : casos) {
        EXPECT_EQ(prepara(), EstadoAlmacen::Vigente)
            << "sin cambios se reutiliza, antes de: " << caso.cambio;
        EXPECT_GT(Ejecuta(db, QString::fromUtf8(caso.sql), caso.valores).numRowsAffected(), 0)
            << caso.cambio;
        EXPECT_EQ(prepara(), EstadoAlmacen::Construido) << caso.cambio;
        EXPECT_EQ(alimentosAlmacen(), alimentosPrincipal()) << caso.cambio;
    }
    // Lo que se ve después es lo de la base: 70 kcal por 100 g y 200 g de
    // ración al 90 %, 70 × 200 × 0,9 / 100 = 126 kcal por ración.
    EXPECT_DOUBLE_EQ(ancha(QStringLiteral("mAlimentosVELK"), QStringLiteral("01077"), 1), 70);
    EXPECT_NEAR(ancha(QStringLiteral("mAlimentosVELK_RR"), QStringLiteral("01077"), 1), 126, 1e-9);
    EXPECT_EQ(ValorEscalar(almacen.db(),
                           QStringLiteral("SELECT Nombre FROM mAlimentos WHERE Codigo = ?"), leche)
                  .toString(),
              QStringLiteral("LECHE DE VACA ENTERA, 3,25 % DE GRASA"));
}
