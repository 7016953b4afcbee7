#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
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

class CopiaSeguridadTest : public BaseDePrueba {};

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
