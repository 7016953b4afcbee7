// La edad ósea sin ventana: importación de la tabla de puntuaciones (entera o
// nada), edades RUS, carpo y TW20 según los estadios y el sexo, edad mínima
// para empezar y grabación del estudio con sus veinte filas.
//
// La tabla de prueba (puntuaciones_inventadas.csv) es inventada: estadios A a C
// de los veinte elementos; un varón puntúa 10·s en RUS (elementos 1 a 13),
// 20·s en CARP (14 a 20) y 15·s en TW20 por el estadio s; una mujer 11·s,
// 21·s y 16·s. Las edades esperadas son los polinomios publicados evaluados a
// mano para esas sumas.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "anthropometry/presentadoredadosea.h"
#include "core/basededatos.h"
#include "core/errorformulario.h"
#include "support/basedeprueba.h"

using namespace trofalia::anthropometry;
using trofalia::core::ErrorFormulario;
using trofalia::core::InsertaYDevuelveClave;
using trofalia::core::ValorEscalar;
using trofalia::pruebas::BaseDePrueba;
using trofalia::pruebas::CuentaFilas;
using trofalia::pruebas::ProvocaFallo;

namespace {

const QDate kHoy(2026, 3, 1);

QString tablaInventada() {
    QFile fichero(QStringLiteral(TROFALIA_PRUEBAS "/puntuaciones_inventadas.csv"));
    EXPECT_TRUE(fichero.open(QIODevice::ReadOnly | QIODevice::Text));
    return QString::fromUtf8(fichero.readAll());
}

EstadiosOseos todos(int estadio) {
    EstadiosOseos estadios;
    estadios.fill(estadio);
    return estadios;
}

}  // namespace

class EdadOseaTest : public BaseDePrueba {
protected:
    int paciente(const char* sexo, const QDate& nacimiento) {
        return InsertaYDevuelveClave(
            db,
            QStringLiteral("INSERT INTO tPaciente (Apellidos, Nombres, Sexo, FechaNacimiento, "
                           "Visible) VALUES ('Prueba', 'Ósea', ?, ?, TRUE)"),
            {QString::fromLatin1(sexo), nacimiento});
    }
};

TEST_F(EdadOseaTest, LosVeinteElementosVienenConSuNombre) {
    const QStringList nombres = LeeElementosOseos(db);
    ASSERT_EQ(nombres.size(), kElementosOseos);
    EXPECT_EQ(nombres.at(0), QStringLiteral("Radio"));
    EXPECT_EQ(nombres.at(12), QStringLiteral("Falange distal V"));
    EXPECT_EQ(nombres.at(13), QStringLiteral("Hueso grande"));
    EXPECT_EQ(CuentaFilas(db, QStringLiteral("mOseoEstadio")), 0);
}

TEST(DibujosOseos, LosQueTraeLaInstalacionEnSuCarpeta) {
    QTemporaryDir sistema;
    ASSERT_TRUE(QDir(sistema.path()).mkpath(QStringLiteral("Recursos/DeSistema/EstudioOseo")));
    const QDir carpeta(sistema.filePath(QStringLiteral("Recursos/DeSistema/EstudioOseo")));
    for (const char* nombre : {"ElementoOseo03.png", "ElementoOseo14.gif", "3_B_2.svg"}) {
        QFile fichero(carpeta.filePath(QLatin1String(nombre)));
        ASSERT_TRUE(fichero.open(QIODevice::WriteOnly));
    }
    EXPECT_EQ(RutaDibujoElementoOseo(3, sistema.path()),
              carpeta.filePath(QStringLiteral("ElementoOseo03.png")));
    EXPECT_EQ(RutaDibujoElementoOseo(14, sistema.path()),
              carpeta.filePath(QStringLiteral("ElementoOseo14.gif")));
    EXPECT_TRUE(RutaDibujoElementoOseo(4, sistema.path()).isEmpty());
    EXPECT_EQ(RutaDibujoEstadioOseo(3, 2, 2, sistema.path()),
              carpeta.filePath(QStringLiteral("3_B_2.svg")));
    EXPECT_TRUE(RutaDibujoEstadioOseo(3, 2, 1, sistema.path()).isEmpty());
    EXPECT_TRUE(RutaDibujoEstadioOseo(3, 3, 2, sistema.path()).isEmpty());
}

TEST(EdadesOseas, SegunLosEstadiosElegidosYElSexo) {
    TablaPuntuaciones tabla;
    for (int mujer = 0; mujer < 2; ++mujer) {
        for (int elemento = 1; elemento <= kElementosOseos; ++elemento) {
            for (int s = 1; s <= 3; ++s) {
                tabla.Anade(elemento, s, mujer == 1,
                            {QString(), elemento <= kElementosRUS ? (mujer ? 11.0 : 10.0) * s : 0,
                             elemento >= kPrimerCarpiano ? (mujer ? 21.0 : 20.0) * s : 0,
                             (mujer ? 16.0 : 15.0) * s});
            }
        }
    }
    EstadiosOseos faltaUnoRUS = todos(3);
    faltaUnoRUS[4] = 0;
    EstadiosOseos faltaCarpo = todos(3);
    faltaCarpo[19] = 0;
    EstadiosOseos conEstadioSinPuntuar = todos(3);
    conEstadioSinPuntuar[0] = 9;
    struct Caso {
        const char* nombre;
        EstadiosOseos estadios;
        bool mujer;
        std::optional<double> rus, carp, tw20;
        const char* textoRUS;
        const char* textoTW20;
    };
    const Caso casos[] = {
        // RUS 390 -> 11.7636, CARP 420 -> 6.8535, TW20 900 -> 14.2989 (varón)
        {"veinte en C, varón", todos(3), false, 11.7636, 6.8535, 14.2989, "11.8", "14.3"},
        // La mujer con sus puntuaciones y sus polinomios: RUS 286 -> 5.9315,
        // CARP 294 -> 3.9382, TW20 640 -> 8.8781 (con los del varón serían
        // 9.2 y 10.5).
        {"veinte en B, mujer", todos(2), true, 5.9315, 3.9382, 8.8781, "5.9", "8.9"},
        {"doce de trece RUS", faltaUnoRUS, false, std::nullopt, 6.8535, std::nullopt,
         "Faltan estadios", "Faltan estadios"},
        {"sin un carpiano", faltaCarpo, false, 11.7636, std::nullopt, std::nullopt, "11.8",
         "Faltan estadios"},
        {"estadio sin puntuación", conEstadioSinPuntuar, false, std::nullopt, 6.8535, std::nullopt,
         "Falta la puntuación de un estadio", "Falta la puntuación de un estadio"},
    };
    const auto comprueba = [](const EdadSistemaOseo& calculada, std::optional<double> esperada) {
        ASSERT_EQ(calculada.edad.has_value(), esperada.has_value());
        if (esperada) {
            EXPECT_NEAR(*calculada.edad, *esperada, 1e-4);
        }
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        const EdadesOseas edades = CalculaEdadesOseas(caso.estadios, tabla, caso.mujer);
        comprueba(edades.rus, caso.rus);
        comprueba(edades.carp, caso.carp);
        comprueba(edades.tw20, caso.tw20);
        EXPECT_EQ(edades.rus.texto, QString::fromUtf8(caso.textoRUS));
        EXPECT_EQ(edades.tw20.texto, QString::fromUtf8(caso.textoTW20));
    }
    const EdadesOseas sinTabla = CalculaEdadesOseas(todos(3), TablaPuntuaciones(), false);
    EXPECT_FALSE(sinTabla.rus.edad.has_value());
    EXPECT_EQ(sinTabla.tw20.texto, QStringLiteral("Sin tabla de puntuaciones"));
}

TEST_F(EdadOseaTest, ImportaUnaTablaBuenaEntera) {
    EXPECT_EQ(ImportaTablaPuntuaciones(db, tablaInventada()), 120);
    EXPECT_EQ(CuentaFilas(db, QStringLiteral("mOseoEstadio")), 120);
    const TablaPuntuaciones tabla = TablaPuntuaciones::Lee(db);
    const PuntuacionEstadio* b = tabla.Busca(14, 2, true);
    ASSERT_NE(b, nullptr);
    EXPECT_DOUBLE_EQ(b->carp, 42);
    EXPECT_DOUBLE_EQ(b->tw20, 32);
    EXPECT_EQ(b->descripcion,
              QStringLiteral("Estadio B inventado para pruebas./ Segundo párrafo."));
    EXPECT_EQ(tabla.Busca(14, 4, true), nullptr);
}

TEST_F(EdadOseaTest, UnaFilaMalaRechazaElFicheroEnteroNombrandoSuLinea) {
    ASSERT_EQ(ImportaTablaPuntuaciones(db, tablaInventada()), 120);
    const QString cabecera = QStringLiteral("elemento;estadio;sexo;descripcion;rus;carp;tw20\n");
    const QString buena = QStringLiteral("1;A;1;Uno;1;0;1\n");
    const QString otraBuena = QStringLiteral("5;A;2;Cinco;1;0;1\n");
    const struct {
        QString linea;
        int numero;
    } casos[] = {
        {QStringLiteral("2;B;1;Faltan campos;1;0\n"), 3},
        {QStringLiteral("21;A;1;Elemento que no existe;1;0;1\n"), 3},
        {QStringLiteral("2;J;1;Estadio que no existe;1;0;1\n"), 3},
        {QStringLiteral("2;A;3;Sexo que no existe;1;0;1\n"), 3},
        {QStringLiteral("2;A;1;Negativa;-1;0;1\n"), 3},
        {QStringLiteral("2;A;1;Con texto;1;0;7 puntos\n"), 3},
        {QStringLiteral("1;A;1;Repetida;1;0;1\n"), 3},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.linea.toStdString());
        try {
            ImportaTablaPuntuaciones(db, cabecera + buena + caso.linea + otraBuena);
            ADD_FAILURE() << "se importó un fichero con una fila mala";
        } catch (const ErrorFormulario& error) {
            EXPECT_TRUE(error.texto().contains(QStringLiteral("línea %1 ").arg(caso.numero)))
                << error.texto().toStdString();
        }
        EXPECT_EQ(CuentaFilas(db, QStringLiteral("mOseoEstadio")), 120);
    }
    EXPECT_THROW(ImportaTablaPuntuaciones(db, cabecera), ErrorFormulario);
    // Una fila buena en la codificación de Windows ("Osificación" con ó = F3).
    EXPECT_THROW(ImportaTablaPuntuaciones(
                     db, (cabecera + buena).toUtf8() + QByteArray("2;B;1;Osificaci\xF3n;1;0;1\n")),
                 ErrorFormulario);
    EXPECT_EQ(CuentaFilas(db, QStringLiteral("mOseoEstadio")), 120);
    EXPECT_EQ(ImportaTablaPuntuaciones(
                  db, (cabecera + buena).toUtf8() + QByteArray("2;B;1;Osificaci\xC3\xB3n;1;0;1\n")),
              2);
}

TEST_F(EdadOseaTest, UnNinoDeCuatroAniosNoEmpiezaUnEstudio) {
    PresentadorEdadOsea estudio(db);
    estudio.Abrir(paciente("M", QDate(2021, 9, 1)), PresentadorEdadOsea::kNuevo, kHoy);
    EXPECT_FALSE(estudio.puedeEditar());
    EXPECT_FALSE(estudio.editando());
    estudio.FijaEstadio(1, 3);
    EXPECT_EQ(estudio.estadio(1), 0);
    EXPECT_THROW(estudio.Grabar(), ErrorFormulario);
    EXPECT_EQ(CuentaFilas(db, QStringLiteral("tPacienteEdadOsea")), 0);
}

TEST_F(EdadOseaTest, GrabaElEstudioConSusVeinteFilasYLoVuelveALeer) {
    ImportaTablaPuntuaciones(db, tablaInventada());
    const int id = paciente("M", QDate(2014, 5, 20));
    PresentadorEdadOsea estudio(db);
    estudio.Abrir(id, PresentadorEdadOsea::kNuevo, kHoy);
    ASSERT_TRUE(estudio.editando());
    for (int elemento = 1; elemento <= kElementosOseos; ++elemento) {
        estudio.FijaEstadio(elemento, 3);
    }
    EXPECT_EQ(estudio.Grabar(), QStringLiteral("Elemento grabado"));
    estudio.Editar();
    EXPECT_EQ(estudio.Grabar(), QStringLiteral("Elemento Actualizado"));
    EXPECT_EQ(CuentaFilas(db, QStringLiteral("tPacienteEdadOsea")), 1);
    EXPECT_EQ(CuentaFilas(db, QStringLiteral("tPacienteEdadOseaDetalles")), kElementosOseos);
    // Se guardan las sumas de las que salen las edades, y la del carpo.
    const auto columna = [this, &estudio](const char* nombre) {
        return ValorEscalar(db,
                            QStringLiteral("SELECT %1 FROM tPacienteEdadOsea WHERE id = ?")
                                .arg(QString::fromLatin1(nombre)),
                            {estudio.idEstudio()})
            .toDouble();
    };
    EXPECT_DOUBLE_EQ(columna("PuntajeRUS"), 390);
    EXPECT_DOUBLE_EQ(columna("PuntajeCARP"), 420);
    EXPECT_DOUBLE_EQ(columna("PuntajeTW20"), 900);
    EXPECT_NEAR(columna("EdadCARP"), 6.8535, 1e-4);

    PresentadorEdadOsea reabierto(db);
    reabierto.Abrir(id, estudio.idEstudio(), QDate(2027, 1, 1));
    EXPECT_EQ(reabierto.fecha(), kHoy);
    EXPECT_EQ(reabierto.estadio(20), 3);
    EXPECT_EQ(reabierto.edades().rus.texto, QStringLiteral("11.8"));
    EXPECT_EQ(reabierto.edades().tw20.texto, QStringLiteral("14.3"));
}

TEST_F(EdadOseaTest, UnFalloAlGrabarNoDejaMedioEstudio) {
    const int id = paciente("F", QDate(2014, 5, 20));
    PresentadorEdadOsea estudio(db);
    estudio.Abrir(id, PresentadorEdadOsea::kNuevo, kHoy);
    estudio.FijaEstadio(7, 2);
    ProvocaFallo(db, QStringLiteral("falloDetalle"), QStringLiteral("INSERT"),
                 QStringLiteral("tPacienteEdadOseaDetalles"),
                 QStringLiteral("NEW.idElementoOseo = 20"));
    EXPECT_ANY_THROW(estudio.Grabar());
    EXPECT_EQ(CuentaFilas(db, QStringLiteral("tPacienteEdadOsea")), 0);
    EXPECT_EQ(CuentaFilas(db, QStringLiteral("tPacienteEdadOseaDetalles")), 0);
    EXPECT_EQ(estudio.idEstudio(), PresentadorEdadOsea::kNuevo);
}
