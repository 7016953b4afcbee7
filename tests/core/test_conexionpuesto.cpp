#include <gtest/gtest.h>

#include <QSettings>

#include "core/conexionpuesto.h"
#include "core/configuracion.h"
#include "support/basedeprueba.h"

using namespace trofalia::core;
using trofalia::pruebas::BaseDePrueba;

TEST(EleccionBase, LoQueSePuedeGuardar) {
    const struct {
        EleccionBase eleccion;
        bool valida;
        const char* caso;
    } casos[] = {
        {{false, QString(), QString(), false}, true, "la base local, sin más"},
        {{true, QStringLiteral("service=trofalia"), QString(), false}, true, "un servicio"},
        {{true, QStringLiteral("  "), QString(), false}, false, "servidor sin cadena"},
        {{true, QStringLiteral("host=s dbname=t password=x"), QString(), false},
         false,
         "la contraseña no va en la cadena"},
        {{true, QStringLiteral("host=s dbname=t"), QString(), true},
         false,
         "recordar sin contraseña"},
        {{true, QStringLiteral("host=s dbname=t"), QStringLiteral("x"), true},
         true,
         "recordar con contraseña"},
    };
    for (const auto& caso : casos) {
        EXPECT_EQ(ErrorEleccionBase(caso.eleccion).isEmpty(), caso.valida) << caso.caso;
    }
}

TEST(EleccionBase, SeGuardaSinContrasenaYSeVuelveALeer) {
    GuardaEleccionBase(
        {true, QStringLiteral("host=servidor dbname=trofalia"), QStringLiteral("secreta"), true});
    const EleccionBase leida = LeeEleccionBase();
    EXPECT_TRUE(leida.servidor);
    EXPECT_EQ(leida.cadena, QStringLiteral("host=servidor dbname=trofalia"));
    EXPECT_TRUE(leida.contrasena.isEmpty());
    EXPECT_TRUE(leida.recordar);
    // La contraseña no está en ningún ajuste.
    QSettings ajustes(QStringLiteral("Trofalia"), QStringLiteral("Trofalia"));
    for (const QString& clave : ajustes.allKeys()) {
        EXPECT_FALSE(ajustes.value(clave).toString().contains(QStringLiteral("secreta")))
            << clave.toStdString();
    }
    GuardaEleccionBase({});
    EXPECT_FALSE(LeeEleccionBase().servidor);
    EXPECT_FALSE(RecordarContrasenaServidor());
    EXPECT_TRUE(ServidorGuardado().isEmpty());
}

class PruebaConexionTest : public BaseDePrueba {};

TEST_F(PruebaConexionTest, DiceQueEncontroEnElServidor) {
    const QString inalcanzable =
        PruebaConexionServidor(QStringLiteral("host=/nonexistent-dir port=1 dbname=x"), QString());
    EXPECT_TRUE(inalcanzable.startsWith(QStringLiteral("No se pudo conectar con el servidor")))
        << inalcanzable.toStdString();
    if (enServidor()) {
        const QString encontrada = PruebaConexionServidor(db.connectOptions(), QString());
        EXPECT_TRUE(encontrada.startsWith(QStringLiteral("Conexión correcta")))
            << encontrada.toStdString();
        EXPECT_TRUE(encontrada.contains(QStringLiteral("base de Trofalia, esquema")));
    }
}
