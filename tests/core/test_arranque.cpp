#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>

#include "core/arranque.h"
#include "core/basededatos.h"
#include "core/esquema.h"
#include "core/ubicaciones.h"
#include "support/basedeprueba.h"

using namespace trofalia::core;
using trofalia::pruebas::BaseDePrueba;

namespace {

void tocaFichero(const QString& ruta) {
    QDir().mkpath(QFileInfo(ruta).absolutePath());
    QFile fichero(ruta);
    ASSERT_TRUE(fichero.open(QIODevice::WriteOnly));
}

}  // namespace

TEST(UbicaBaseDeDatos, SigueElOrdenDePreferencia) {
    QTemporaryDir programa;
    QTemporaryDir usuario;
    const QString junto = QDir(programa.path()).filePath(QStringLiteral("Trofalia.db"));
    const QString enBD = QDir(programa.path()).filePath(QStringLiteral("BD/Trofalia.db"));
    const QString deUsuario = QDir(usuario.path()).filePath(QStringLiteral("Trofalia.db"));
    OrigenesBaseDeDatos origenes{programa.path(), usuario.path(), std::nullopt, std::nullopt};

    EXPECT_EQ(UbicaBaseDeDatos(origenes), deUsuario) << "sin ninguna: la del usuario";
    tocaFichero(enBD);
    EXPECT_EQ(UbicaBaseDeDatos(origenes), enBD) << "solo en BD/";
    tocaFichero(junto);
    EXPECT_EQ(UbicaBaseDeDatos(origenes), junto) << "junto al programa gana a BD/";

    origenes.variableEntorno = QStringLiteral("/tmp/entorno.db");
    EXPECT_EQ(UbicaBaseDeDatos(origenes), QStringLiteral("/tmp/entorno.db"));
    origenes.opcionLineaDeOrdenes = QStringLiteral("/tmp/opcion.db");
    EXPECT_EQ(UbicaBaseDeDatos(origenes), QStringLiteral("/tmp/opcion.db"))
        << "la opción gana a la variable";
    origenes.opcionLineaDeOrdenes = QString();
    EXPECT_EQ(UbicaBaseDeDatos(origenes), QStringLiteral("/tmp/entorno.db"))
        << "una opción vacía no cuenta";
}

TEST(VerificaDirectorios, CreaLaParteDeUsuarioYExigeLaDelSistema) {
    QTemporaryDir sistema;
    QTemporaryDir usuario;
    for (const QString& relativo : DirectoriosDeSistema()) {
        QDir(sistema.path()).mkpath(relativo);
    }
    EXPECT_EQ(VerificaDirectorios(sistema.path(), usuario.path()), QString());
    EXPECT_TRUE(QFileInfo(QDir(usuario.path()).filePath(QStringLiteral("Recursos/DeUsuario/Foto")))
                    .isDir());
    EXPECT_TRUE(
        QFileInfo(QDir(usuario.path()).filePath(QStringLiteral("CopiaDeSeguridad"))).isDir());

    const QString falta =
        QDir(sistema.path()).filePath(QStringLiteral("Recursos/DeSistema/Habitos"));
    QDir(falta).removeRecursively();
    EXPECT_EQ(VerificaDirectorios(sistema.path(), usuario.path()), falta);
}

class ArranqueTest : public BaseDePrueba {};

TEST_F(ArranqueTest, ElSeparadorDecimalNoDependeDeLaConfiguracionRegional) {
    const QLocale anterior;
    QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain));
    EXPECT_TRUE(VerificaSeparadorDecimal(db));
    QLocale::setDefault(anterior);

    const std::pair<const char*, bool> valores[] = {
        {"0.5", true}, {"0,5", false}, {"0", false}, {"-0.5", false}, {"", false}};
    for (const auto& [valor, correcto] : valores) {
        Ejecuta(db,
                QStringLiteral("UPDATE mConfiguracion SET Valor = ? WHERE NombreParametro = "
                               "'ValorDeControl'"),
                {QString::fromUtf8(valor)});
        EXPECT_EQ(VerificaSeparadorDecimal(db), correcto) << valor;
    }
}

TEST(Inicio, EjecutaLosPasosDeEncimaEnSuSitio) {
    trofalia::pruebas::ArranqueDePrueba arranque;
    OpcionesArranque& opciones = arranque.opciones;

    QStringList orden;
    PasosArranque pasos;
    pasos.preparaDerivados = [&](const QSqlDatabase& db, const QString& directorioUsuario) {
        // Ya con el esquema preparado y antes de comprobar las carpetas.
        orden << QStringLiteral("derivados");
        EXPECT_GT(VersionEsquema(db), 0);
        EXPECT_EQ(directorioUsuario, arranque.usuario.path());
        EXPECT_FALSE(
            QFileInfo(QDir(arranque.usuario.path()).filePath(QStringLiteral("CopiaDeSeguridad")))
                .isDir());
        return false;
    };
    pasos.cargaDatosGlobales = [&](const QSqlDatabase&) {
        orden << QStringLiteral("datos");
        throw ErrorBaseDeDatos(QStringLiteral("SELECT"), QStringLiteral("fallo simulado"));
    };
    const ResultadoArranque resultado = Inicio(opciones, pasos);
    EXPECT_EQ(orden, (QStringList{QStringLiteral("derivados"), QStringLiteral("datos")}));
    EXPECT_FALSE(resultado.derivadosPreparados);
    ASSERT_FALSE(resultado.correcto()) << "sin datos globales no se arranca";
    EXPECT_TRUE(resultado.problema->mensaje.startsWith(
        QStringLiteral("No se pudieron leer los datos de referencia")));
    EXPECT_EQ(resultado.problema->detalle, QStringLiteral("fallo simulado"));
    EXPECT_FALSE(ConexionGlobal().isValid());
}
