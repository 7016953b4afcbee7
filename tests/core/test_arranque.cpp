#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>

#include "core/arranque.h"
#include "core/basededatos.h"
#include "core/datosglobales.h"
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

TEST(Inicio, CreaLaBaseYVuelveAArrancarSobreElla) {
    QTemporaryDir programa;
    QTemporaryDir usuario;
    for (const QString& relativo : DirectoriosDeSistema()) {
        QDir(programa.path()).mkpath(relativo);
    }
    OpcionesArranque opciones;
    opciones.directorioPrograma = programa.path();
    opciones.directorioSistema = programa.path();
    opciones.directorioUsuario = usuario.path();

    for (bool primera : {true, false}) {
        const ResultadoArranque resultado = Inicio(opciones);
        ASSERT_TRUE(resultado.correcto()) << resultado.problema->mensaje.toStdString() << " "
                                          << resultado.problema->detalle.toStdString();
        EXPECT_EQ(resultado.preparacion.creada, primera);
        EXPECT_EQ(resultado.rutaBaseDeDatos,
                  QDir(usuario.path()).filePath(QStringLiteral("Trofalia.db")));
        EXPECT_TRUE(DatosGlobalesActuales().cargados);
        EXPECT_TRUE(ConexionGlobal().isOpen());
        CierraDatosGlobales();
        CierraConexion(QString::fromLatin1(kNombreConexionGlobal));
    }
    const auto permisos =
        QFile::permissions(QDir(usuario.path()).filePath(QStringLiteral("Trofalia.db")));
    EXPECT_FALSE(permisos & (QFileDevice::ReadGroup | QFileDevice::ReadOther));
}

TEST(Inicio, InformaDeLosProblemasEnEspanol) {
    QTemporaryDir programa;
    QTemporaryDir usuario;
    OpcionesArranque opciones;
    opciones.directorioPrograma = programa.path();
    opciones.directorioSistema = programa.path();  // sin Recursos/DeSistema
    opciones.directorioUsuario = usuario.path();

    ResultadoArranque resultado = Inicio(opciones);
    ASSERT_FALSE(resultado.correcto());
    EXPECT_EQ(resultado.problema->mensaje, kMensajeDirectorios);
    EXPECT_FALSE(ConexionGlobal().isValid()) << "la conexión se cierra";

    // Un fichero que no es una base de datos.
    const QString basura = QDir(usuario.path()).filePath(QStringLiteral("basura.db"));
    QFile fichero(basura);
    ASSERT_TRUE(fichero.open(QIODevice::WriteOnly));
    fichero.write(QByteArray(4096, 'x'));
    fichero.close();
    opciones.baseDeDatos = basura;
    resultado = Inicio(opciones);
    ASSERT_FALSE(resultado.correcto());
    EXPECT_FALSE(resultado.problema->mensaje.isEmpty());
    EXPECT_FALSE(ConexionGlobal().isValid());
}
