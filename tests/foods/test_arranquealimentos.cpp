#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "core/basededatos.h"
#include "core/ubicaciones.h"
#include "foods/almacenexplorador.h"
#include "foods/arranquealimentos.h"
#include "foods/datosglobales.h"
#include "support/basedeprueba.h"

using namespace trofalia::core;
using trofalia::foods::AlmacenExplorador;
using trofalia::foods::CierraDatosGlobales;
using trofalia::foods::DatosGlobalesActuales;
using trofalia::foods::Inicio;

TEST(Inicio, CreaLaBaseYVuelveAArrancarSobreElla) {
    trofalia::pruebas::ArranqueDePrueba arranque;
    OpcionesArranque& opciones = arranque.opciones;

    for (bool primera : {true, false}) {
        const ResultadoArranque resultado = Inicio(opciones);
        ASSERT_TRUE(resultado.correcto()) << resultado.problema->mensaje.toStdString() << " "
                                          << resultado.problema->detalle.toStdString();
        EXPECT_EQ(resultado.preparacion.creada, primera);
        EXPECT_EQ(resultado.rutaBaseDeDatos,
                  QDir(arranque.usuario.path()).filePath(QStringLiteral("Trofalia.db")));
        EXPECT_TRUE(resultado.derivadosPreparados) << "el almacén del explorador queda preparado";
        EXPECT_TRUE(
            QFileInfo::exists(QDir(arranque.usuario.path()).filePath(QStringLiteral("velk2.dll"))));
        EXPECT_TRUE(DatosGlobalesActuales().cargados);
        EXPECT_TRUE(ConexionGlobal().isOpen());
        EXPECT_TRUE(AlmacenExplorador().db().isOpen());
        AlmacenExplorador().cierra();
        CierraDatosGlobales();
        CierraConexion(QString::fromLatin1(kNombreConexionGlobal));
    }
    const auto permisos =
        QFile::permissions(QDir(arranque.usuario.path()).filePath(QStringLiteral("Trofalia.db")));
    EXPECT_FALSE(permisos & (QFileDevice::ReadGroup | QFileDevice::ReadOther));
}

TEST(Inicio, InformaDeLosProblemasEnEspanol) {
    trofalia::pruebas::ArranqueDePrueba arranque(false);  // sin Recursos/DeSistema
    OpcionesArranque& opciones = arranque.opciones;

    ResultadoArranque resultado = Inicio(opciones);
    ASSERT_FALSE(resultado.correcto());
    EXPECT_EQ(resultado.problema->mensaje, kMensajeDirectorios);
    EXPECT_FALSE(ConexionGlobal().isValid()) << "la conexión se cierra";

    // Un fichero que no es una base de datos.
    const QString basura = QDir(arranque.usuario.path()).filePath(QStringLiteral("basura.db"));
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
