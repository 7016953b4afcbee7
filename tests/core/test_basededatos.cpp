#include <gtest/gtest.h>

#include <QDate>
#include <QFile>

#include "core/basededatos.h"
#include "core/registro.h"
#include "core/sqltransaction.h"
#include "support/basedeprueba.h"

using namespace trofalia::core;
using trofalia::pruebas::BaseDePrueba;
using trofalia::pruebas::CuentaFilas;

class BaseDeDatosTest : public BaseDePrueba {
protected:
    int insertaPaciente(const QString& apellidos, const QString& nombres, const QDate& nacimiento) {
        return InsertaYDevuelveClave(
            db,
            QStringLiteral("INSERT INTO tPaciente (Apellidos, Nombres, FechaNacimiento, "
                           "FechaAlta, Sexo, Visible) VALUES (?, ?, ?, ?, 'F', TRUE)"),
            {apellidos, nombres, nacimiento, QDate::currentDate()});
    }
};

TEST_F(BaseDeDatosTest, ApellidoConApostrofoSeGuardaYSeEncuentra) {
    const int id =
        insertaPaciente(QStringLiteral("d'Ors"), QStringLiteral("Eugeni"), QDate(1981, 9, 28));
    const Instantanea encontrados =
        AbreConsulta(db,
                     QStringLiteral("SELECT id, Apellidos FROM tPaciente WHERE Visible AND "
                                    "(Apellidos LIKE ? OR Nombres LIKE ?)"),
                     {QStringLiteral("%d'O%"), QStringLiteral("%d'O%")});
    ASSERT_EQ(encontrados.filas(), 1);
    EXPECT_EQ(encontrados.valor(0, QStringLiteral("id")).toInt(), id);
    EXPECT_EQ(encontrados.valor(0, QStringLiteral("Apellidos")).toString(),
              QStringLiteral("d'Ors"));
}

TEST_F(BaseDeDatosTest, UnTextoMaliciosoEsSoloUnValor) {
    const QString apellidos = QStringLiteral("x'); DROP TABLE tPaciente; --");
    insertaPaciente(apellidos, QStringLiteral("Nadie"), QDate(2000, 1, 1));
    EXPECT_EQ(ValorEscalar(db, QStringLiteral("SELECT Apellidos FROM tPaciente")).toString(),
              apellidos);
}

TEST_F(BaseDeDatosTest, El29DeFebreroVuelveIgual) {
    const int id =
        insertaPaciente(QStringLiteral("Bisiesto"), QStringLiteral("Ana"), QDate(2000, 2, 29));
    const QVariant leida = ValorEscalar(
        db, QStringLiteral("SELECT FechaNacimiento FROM tPaciente WHERE id = ?"), {id});
    EXPECT_EQ(leida.toDate(), QDate(2000, 2, 29));
    EXPECT_EQ(leida.toString(), QStringLiteral("2000-02-29"));
}

TEST_F(BaseDeDatosTest, LasClavesNuevasSeLeenDeLaMismaSentencia) {
    const int primero = insertaPaciente(QStringLiteral("Uno"), QStringLiteral("A"), {});
    const int segundo = insertaPaciente(QStringLiteral("Dos"), QStringLiteral("B"), {});
    EXPECT_EQ(segundo, primero + 1);
    QSqlQuery insercion =
        Ejecuta(db,
                QStringLiteral("INSERT INTO tPacienteTelefono (idPaciente, NumeroTelefono, "
                               "TelefonoPrincipal) VALUES (?, ?, TRUE)"),
                {primero, QStringLiteral("600 000 000")});
    EXPECT_GT(UltimoIdentificador(insercion), 0);
    EXPECT_EQ(InsertaYDevuelveClave(db,
                                    QStringLiteral("INSERT INTO tDieta (idEncuesta, Dia) "
                                                   "VALUES (1, 1)"),
                                    {}, QStringLiteral("Id")),
              1);
}

TEST_F(BaseDeDatosTest, UnaTransaccionSinConfirmarNoDejaNada) {
    {
        SqlTransaction transaccion(db);
        insertaPaciente(QStringLiteral("Temporal"), QStringLiteral("T"), {});
    }
    EXPECT_EQ(CuentaFilas(db, QStringLiteral("tPaciente")), 0);

    try {
        SqlTransaction transaccion(db);
        insertaPaciente(QStringLiteral("Primero"), QStringLiteral("P"), {});
        Ejecuta(db, QStringLiteral("INSERT INTO tablaQueNoExiste VALUES (1)"));
        transaccion.commit();
        FAIL() << "la sentencia debía fallar";
    } catch (const ErrorBaseDeDatos& error) {
        EXPECT_TRUE(error.sentencia().contains(QStringLiteral("tablaQueNoExiste")));
    }
    EXPECT_EQ(CuentaFilas(db, QStringLiteral("tPaciente")), 0);
}

TEST_F(BaseDeDatosTest, LasTransaccionesAnidadasUsanPuntosDeGuardado) {
    SqlTransaction exterior(db);
    insertaPaciente(QStringLiteral("Exterior"), QStringLiteral("E"), {});
    {
        SqlTransaction interior(db);
        insertaPaciente(QStringLiteral("Interior"), QStringLiteral("I"), {});
        // sin commit: se deshace solo lo interior
    }
    {
        SqlTransaction interior(db);
        insertaPaciente(QStringLiteral("Confirmado"), QStringLiteral("C"), {});
        interior.commit();
    }
    exterior.commit();
    const Instantanea filas =
        AbreConsulta(db, QStringLiteral("SELECT Apellidos FROM tPaciente ORDER BY id"));
    ASSERT_EQ(filas.filas(), 2);
    EXPECT_EQ(filas.valor(0, 0).toString(), QStringLiteral("Exterior"));
    EXPECT_EQ(filas.valor(1, 0).toString(), QStringLiteral("Confirmado"));

    // Tras cerrar la exterior, una nueva vuelve a ser exterior.
    {
        SqlTransaction otra(db);
        insertaPaciente(QStringLiteral("Descartado"), QStringLiteral("D"), {});
    }
    EXPECT_EQ(CuentaFilas(db, QStringLiteral("tPaciente")), 2);
}

TEST_F(BaseDeDatosTest, ElRegistroGuardaLaSentenciaPeroNoLosValores) {
    QFile::remove(RutaRegistro());
    try {
        Ejecuta(db, QStringLiteral("INSERT INTO tPaciente (id, Apellidos) VALUES (?, ?)"),
                {1, QStringLiteral("Secreto")});
        Ejecuta(db, QStringLiteral("INSERT INTO tPaciente (id, Apellidos) VALUES (?, ?)"),
                {1, QStringLiteral("Confidencial")});
        FAIL() << "la clave repetida debía fallar";
    } catch (const ErrorBaseDeDatos& error) {
        RegistraError(QStringLiteral("prueba"), error);
    }
    QFile registro(RutaRegistro());
    ASSERT_TRUE(registro.open(QIODevice::ReadOnly));
    const QString texto = QString::fromUtf8(registro.readAll());
    EXPECT_TRUE(texto.contains(QStringLiteral("INSERT INTO tPaciente")));
    EXPECT_FALSE(texto.contains(QStringLiteral("Confidencial")));
}

TEST_F(BaseDeDatosTest, LaInstantaneaSeLeePorNombreYPosicion) {
    const Instantanea filas = AbreConsulta(
        db, QStringLiteral("SELECT Codigo, Nombre FROM mIngestaGrupos ORDER BY Codigo"));
    ASSERT_EQ(filas.filas(), 7);
    EXPECT_EQ(filas.columnas(), 2);
    // PostgreSQL devuelve los nombres sin comillas en minúsculas: se buscan
    // igual con las mayúsculas del esquema.
    EXPECT_EQ(filas.nombreColumna(1).compare(QStringLiteral("Nombre"), Qt::CaseInsensitive), 0);
    EXPECT_EQ(filas.valor(6, QStringLiteral("Nombre")).toString(), QStringLiteral("Otro"));
    EXPECT_EQ(filas.valor(6, QStringLiteral("nombre")).toString(), QStringLiteral("Otro"));
    EXPECT_EQ(filas.valor(6, QStringLiteral("NOMBRE")).toString(), QStringLiteral("Otro"));
    EXPECT_THROW(filas.valor(0, QStringLiteral("NoExiste")), ErrorBaseDeDatos);
}
