#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QUuid>

#include "core/basededatos.h"
#include "core/copiaseguridad.h"
#include "core/esquema.h"
#include "support/basedeprueba.h"

using namespace trofalia::core;
using trofalia::pruebas::BaseDePrueba;
using trofalia::pruebas::CuentaFilas;

TEST(NombreCopiaDelDia, MesDiaAnio) {
    EXPECT_EQ(NombreCopiaDelDia(QDate(2026, 12, 3)), QStringLiteral("QBD-12.03.26.bkp"));
}

class CopiaSeguridadTest : public BaseDePrueba {
protected:
    void SetUp() override {
        if (enServidor()) {
            GTEST_SKIP() << "La copia de seguridad del programa es la del fichero SQLite";
        }
        BaseDePrueba::SetUp();
    }
};

TEST_F(CopiaSeguridadTest, CopiaCambiaYRestaura) {
    Ejecuta(db,
            QStringLiteral("INSERT INTO tPaciente (Apellidos, Visible) VALUES ('Antes', TRUE)"));
    const QString copia = carpeta.filePath(QStringLiteral("copias/QBD-01.02.26.bkp"));
    HazCopiaDeSeguridad(db, copia);
    EXPECT_TRUE(QFileInfo(copia).isFile());
    EXPECT_FALSE(QFile::permissions(copia) & QFileDevice::ReadOther);
    EXPECT_EQ(MotivoCopiaNoValida(copia), QString());
    EXPECT_EQ(ListaCopias(carpeta.filePath(QStringLiteral("copias"))),
              QStringList{QStringLiteral("QBD-01.02.26.bkp")});

    Ejecuta(db, QStringLiteral("UPDATE tPaciente SET Apellidos = 'Despues'"));
    const QString ruta = db.databaseName();
    const QString conexion = db.connectionName();
    db = QSqlDatabase();
    CierraConexion(conexion);
    const QString anterior = RestauraCopiaDeSeguridad(copia, ruta);
    db = abreVacia(QStringLiteral("Trofalia.db"));
    EXPECT_EQ(ValorEscalar(db, QStringLiteral("SELECT Apellidos FROM tPaciente")).toString(),
              QStringLiteral("Antes"));
    EXPECT_TRUE(QFileInfo(anterior).isFile()) << "la base sustituida se guarda";
}

TEST_F(CopiaSeguridadTest, RechazaLoQueNoEsUnaCopiaValida) {
    const QString basura = carpeta.filePath(QStringLiteral("basura.bkp"));
    QFile fichero(basura);
    ASSERT_TRUE(fichero.open(QIODevice::WriteOnly));
    fichero.write(QByteArray(8192, 'z'));
    fichero.close();
    EXPECT_FALSE(MotivoCopiaNoValida(basura).isEmpty());
    EXPECT_FALSE(MotivoCopiaNoValida(carpeta.filePath(QStringLiteral("no-existe.bkp"))).isEmpty());

    QSqlDatabase ajena = abreVacia(QStringLiteral("ajena.bkp"));
    Ejecuta(ajena, QStringLiteral("CREATE TABLE clientes (id INTEGER)"));
    EXPECT_FALSE(MotivoCopiaNoValida(ajena.databaseName()).isEmpty());

    QSqlDatabase futura = abreVacia(QStringLiteral("futura.bkp"));
    PreparaBaseDeDatos(futura);
    Ejecuta(futura, QStringLiteral("INSERT INTO VersionEsquema (Version) VALUES (9999)"));
    EXPECT_TRUE(MotivoCopiaNoValida(futura.databaseName()).contains(QStringLiteral("reciente")));

    Ejecuta(db, QStringLiteral("INSERT INTO tPaciente (Apellidos) VALUES ('Intacto')"));
    const QString ruta = db.databaseName();
    EXPECT_THROW(RestauraCopiaDeSeguridad(basura, ruta), ErrorCopiaSeguridad);
    EXPECT_EQ(ValorEscalar(db, QStringLiteral("SELECT Apellidos FROM tPaciente")).toString(),
              QStringLiteral("Intacto"));
    EXPECT_EQ(QDir(carpeta.path()).entryList({QStringLiteral("*antes-de-restaurar*")}).size(), 0);
}

TEST_F(CopiaSeguridadTest, DosRestauracionesSeguidasGuardanCadaUnaSuBaseAnterior) {
    const QString copia = carpeta.filePath(QStringLiteral("copias/QBD-01.02.26.bkp"));
    HazCopiaDeSeguridad(db, copia);
    const QString ruta = db.databaseName();
    const QString conexion = db.connectionName();
    db = QSqlDatabase();
    CierraConexion(conexion);

    // Seguidas caen casi siempre en el mismo segundo, que es el caso que fallaba.
    const QString primera = RestauraCopiaDeSeguridad(copia, ruta);
    const QString segunda = RestauraCopiaDeSeguridad(copia, ruta);
    EXPECT_NE(primera, segunda);
    EXPECT_TRUE(QFileInfo(primera).isFile());
    EXPECT_TRUE(QFileInfo(segunda).isFile());
    EXPECT_EQ(QDir(carpeta.path()).entryList({QStringLiteral("*antes-de-restaurar*")}).size(), 2);
}

TEST(NombreLibreParaBaseAnterior, AnadeUnContadorSiElNombreYaExiste) {
    QTemporaryDir carpeta;
    const QString base = QDir(carpeta.path()).filePath(QStringLiteral("Trofalia.db"));
    const QDateTime momento(QDate(2026, 3, 4), QTime(5, 6, 7));
    const QString esperado = base + QStringLiteral(".antes-de-restaurar-20260304-050607");
    EXPECT_EQ(NombreLibreParaBaseAnterior(base, momento), esperado);
    for (const QString& ocupado : {esperado, esperado + QStringLiteral("-2")}) {
        QFile fichero(ocupado);
        ASSERT_TRUE(fichero.open(QIODevice::WriteOnly));
    }
    EXPECT_EQ(NombreLibreParaBaseAnterior(base, momento), esperado + QStringLiteral("-3"));
}

class CopiaSeguridadServidorTest : public BaseDePrueba {
protected:
    void SetUp() override {
        if (!enServidor()) {
            GTEST_SKIP() << "La copia con pg_dump es la de una base de un servidor";
        }
        BaseDePrueba::SetUp();
    }
};

TEST_F(CopiaSeguridadServidorTest, LaBaseDelServidorSeCopiaConPgDump) {
    const QString copia = carpeta.filePath(QStringLiteral("copias/QBD-01.02.26.bkp"));
    HazCopiaDeSeguridad(db, copia);
    QFile fichero(copia);
    ASSERT_TRUE(fichero.open(QIODevice::ReadOnly));
    EXPECT_EQ(fichero.read(5), QByteArray("PGDMP")) << "formato propio de pg_dump";
    EXPECT_FALSE(QFile::permissions(copia) & QFileDevice::ReadOther);
    EXPECT_FALSE(QFileInfo::exists(copia + QStringLiteral(".tmp")));
    // Una copia del servidor no se restaura como base SQLite.
    EXPECT_FALSE(MotivoCopiaNoValida(copia).isEmpty());
}
