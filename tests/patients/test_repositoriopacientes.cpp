#include <gtest/gtest.h>

#include "core/basededatos.h"
#include "patients/repositoriopacientes.h"
#include "support/basedeprueba.h"

using namespace trofalia::core;
using namespace trofalia::patients;
using trofalia::pruebas::BaseDePrueba;
using trofalia::pruebas::CuentaFilas;

TEST(ValidaFicha, JuntaTodasLasFaltasEnUnAviso) {
    const QDate hoy(2026, 12, 12);
    struct Caso {
        const char* nombres;
        const char* apellidos;
        QDate nacimiento;
        QString esperado;
    };
    const Caso casos[] = {
        {"Ana", "Gil", hoy, QString()},  // hoy se acepta
        {"  ", "", hoy, QStringLiteral("\r - Faltan Nombres\r - Faltan Apellidos")},
        {"Ana", "", hoy.addDays(1), QStringLiteral("\r - Faltan Apellidos\r - Error en Fecha")},
        {"", "Gil", QDate(1950, 1, 1), QStringLiteral("\r - Faltan Nombres")},
        {"Ana", "Gil", QDate(), QStringLiteral("\r - Error en Fecha")},
    };
    for (const Caso& caso : casos) {
        FichaPaciente ficha;
        ficha.nombres = QString::fromUtf8(caso.nombres);
        ficha.apellidos = QString::fromUtf8(caso.apellidos);
        ficha.fechaNacimiento = caso.nacimiento;
        EXPECT_EQ(RepositorioPacientes::Valida(ficha, hoy), caso.esperado);
    }
}

class RepositorioPacientesTest : public BaseDePrueba {
protected:
    FichaPaciente ficha(const QString& apellidos, const QString& nombres) {
        FichaPaciente f;
        f.apellidos = apellidos;
        f.nombres = nombres;
        f.fechaNacimiento = QDate(2000, 2, 29);
        f.sexo = QStringLiteral("F");
        f.estadoCivil = 2;
        return f;
    }
};

TEST_F(RepositorioPacientesTest, AltaYActualizacionConTelefonoPrincipal) {
    RepositorioPacientes repositorio(db);
    const int id = repositorio.Inserta(ficha(QStringLiteral("  d'Ors "), QStringLiteral("Eugeni")),
                                       QStringLiteral("600 000 001"));
    auto leida = repositorio.Carga(id);
    ASSERT_TRUE(leida.has_value());
    EXPECT_EQ(leida->apellidos, QStringLiteral("d'Ors"));
    EXPECT_EQ(leida->fechaNacimiento, QDate(2000, 2, 29));
    EXPECT_EQ(leida->fechaAlta, QDate::currentDate());
    EXPECT_EQ(leida->estadoCivil, 2);
    EXPECT_EQ(repositorio.TelefonoPrincipal(id), QStringLiteral("600 000 001"));

    // El mismo número como principal otra vez no se duplica; otro número pasa
    // a principal y el anterior se queda como secundario.
    leida->ciudad = QStringLiteral("Girona");
    // Cada grabación devuelve la versión nueva, la que exige la siguiente.
    leida->version = repositorio.Actualiza(*leida, QStringLiteral("600 000 001"));
    EXPECT_EQ(leida->version, 1);
    EXPECT_EQ(repositorio.Telefonos(id).size(), 1);
    repositorio.Actualiza(*leida, QStringLiteral("972 000 002"));
    const auto telefonos = repositorio.Telefonos(id);
    ASSERT_EQ(telefonos.size(), 2);
    EXPECT_EQ(telefonos.at(0).numero, QStringLiteral("972 000 002"));
    EXPECT_TRUE(telefonos.at(0).principal);
    EXPECT_FALSE(telefonos.at(1).principal);
    EXPECT_EQ(repositorio.Carga(id)->ciudad, QStringLiteral("Girona"));
    EXPECT_EQ(repositorio.Carga(id)->fechaAlta, QDate::currentDate()) << "el alta no cambia";
    EXPECT_FALSE(repositorio.Carga(999).has_value());
}

TEST_F(RepositorioPacientesTest, UnFalloAlGrabarNoDejaMediaFicha) {
    RepositorioPacientes repositorio(db);
    trofalia::pruebas::ProvocaFallo(db, QStringLiteral("fallo"), QStringLiteral("INSERT"),
                                    QStringLiteral("tPacienteTelefono"));
    EXPECT_THROW(repositorio.Inserta(ficha(QStringLiteral("Roto"), QStringLiteral("R")),
                                     QStringLiteral("600")),
                 ErrorBaseDeDatos);
    EXPECT_EQ(CuentaFilas(db, QStringLiteral("tPaciente")), 0);
}

TEST_F(RepositorioPacientesTest, CambiarUnPacienteQueNoExisteEsUnFallo) {
    RepositorioPacientes repositorio(db);
    const int id = repositorio.Inserta(ficha(QStringLiteral("Real"), QStringLiteral("R")), {});
    FichaPaciente fantasma = ficha(QStringLiteral("Fantasma"), QStringLiteral("F"));
    fantasma.id = id + 1;
    EXPECT_THROW(repositorio.Actualiza(fantasma, QStringLiteral("600")), ErrorBaseDeDatos);
    EXPECT_EQ(CuentaFilas(db, QStringLiteral("tPacienteTelefono")), 0) << "ni su teléfono";
    EXPECT_THROW(repositorio.GrabaObservaciones(id + 1, QStringLiteral("x"), 0), ErrorBaseDeDatos);
    EXPECT_THROW(repositorio.DaDeBaja(id + 1), ErrorBaseDeDatos);
    EXPECT_NO_THROW(repositorio.DaDeBaja(id));
}

TEST_F(RepositorioPacientesTest, ReglasDeLosTelefonos) {
    RepositorioPacientes repositorio(db);
    const int id = repositorio.Inserta(ficha(QStringLiteral("Tel"), QStringLiteral("T")), {});
    const int otro = repositorio.Inserta(ficha(QStringLiteral("Otro"), QStringLiteral("O")),
                                         QStringLiteral("555"));
    repositorio.AgregaTelefono(id, QStringLiteral("1"), false);
    repositorio.AgregaTelefono(id, QStringLiteral("2"), false);
    repositorio.AgregaTelefono(id, QStringLiteral("3"), true);
    auto telefonos = repositorio.Telefonos(id);
    ASSERT_EQ(telefonos.size(), 3);
    EXPECT_EQ(telefonos.at(0).numero, QStringLiteral("3"));
    EXPECT_EQ(CuentaFilas(db, QStringLiteral("tPacienteTelefono WHERE TelefonoPrincipal AND "
                                             "idPaciente = ") +
                                  QString::number(id)),
              1);

    repositorio.EstablecePrincipal(id, telefonos.at(2).id);
    EXPECT_EQ(repositorio.TelefonoPrincipal(id), telefonos.at(2).numero);
    // Otro paciente no se puede tocar con un id ajeno.
    repositorio.EstablecePrincipal(otro, telefonos.at(0).id);
    EXPECT_EQ(repositorio.TelefonoPrincipal(otro), QStringLiteral("555"));

    repositorio.EliminaTelefono(id, repositorio.Telefonos(id).at(0).id);
    EXPECT_EQ(repositorio.Telefonos(id).size(), 2);
    EXPECT_EQ(repositorio.TelefonoPrincipal(id), QStringLiteral("1")) << "el primero que queda";
    repositorio.EliminaTelefono(id, repositorio.Telefonos(id).at(1).id);
    EXPECT_EQ(repositorio.TelefonoPrincipal(id), QStringLiteral("1"));
    repositorio.EliminaTelefono(id, repositorio.Telefonos(id).at(0).id);
    EXPECT_TRUE(repositorio.Telefonos(id).isEmpty());
    EXPECT_EQ(repositorio.TelefonoPrincipal(otro), QStringLiteral("555"));
}

TEST_F(RepositorioPacientesTest, ListasDeApoyoEIndicadores) {
    RepositorioPacientes repositorio(db);
    const auto sexos = repositorio.Sexos();
    ASSERT_EQ(sexos.size(), 2);
    EXPECT_EQ(sexos.at(0).nombre, QStringLiteral("Varón"));
    EXPECT_EQ(repositorio.EstadosCiviles().size(), 6);
    EXPECT_TRUE(repositorio.Ciudades().contains(QStringLiteral("Ávila")));
    const int id = repositorio.Inserta(ficha(QStringLiteral("H"), QStringLiteral("H")), {});
    EXPECT_EQ(repositorio.IdHistoria(id), 0);
    EXPECT_FALSE(repositorio.TieneHabitos(id));
    Ejecuta(db, QStringLiteral("INSERT INTO tHistoria (id, idPaciente) VALUES (42, ?)"), {id});
    Ejecuta(db, QStringLiteral("INSERT INTO tPacienteHabitos (idPaciente) VALUES (?)"), {id});
    EXPECT_EQ(repositorio.IdHistoria(id), 42);
    EXPECT_TRUE(repositorio.TieneHabitos(id));
}

// Dos puestos abren el mismo paciente; el primero graba. El segundo no pisa
// ese cambio: recibe el conflicto con la versión que hay ahora, y solo al
// grabar con ella (seguir editando, a sabiendas) sustituye los datos.
TEST_F(RepositorioPacientesTest, DosPuestosEditandoUnPacienteNoSePisan) {
    const int id =
        RepositorioPacientes(db).Inserta(ficha(QStringLiteral("Gil"), QStringLiteral("Ana")), {});
    const QSqlDatabase otroPuesto = otraConexion();
    RepositorioPacientes primero(db);
    RepositorioPacientes segundo(otroPuesto);
    FichaPaciente enPrimero = *primero.Carga(id);
    FichaPaciente enSegundo = *segundo.Carga(id);
    EXPECT_EQ(enPrimero.version, 0);
    EXPECT_EQ(enSegundo.version, 0);

    enPrimero.ciudad = QStringLiteral("Girona");
    primero.Actualiza(enPrimero, {});
    enSegundo.ciudad = QStringLiteral("Lleida");
    enSegundo.dni = QStringLiteral("123");
    try {
        segundo.Actualiza(enSegundo, QStringLiteral("600"));
        ADD_FAILURE() << "la grabación del segundo puesto debía rechazarse";
    } catch (const ErrorConflictoEdicion& conflicto) {
        EXPECT_EQ(conflicto.versionActual(), 1);
        EXPECT_TRUE(conflicto.detalle().startsWith(
            QStringLiteral("Otro puesto ha modificado estos datos")));
    }
    FichaPaciente guardada = *primero.Carga(id);
    EXPECT_EQ(guardada.ciudad, QStringLiteral("Girona"));
    EXPECT_EQ(guardada.dni, QString());
    EXPECT_EQ(guardada.version, 1);
    EXPECT_EQ(CuentaFilas(db, QStringLiteral("tPacienteTelefono")), 0) << "ni su teléfono";

    enSegundo.version = 1;
    segundo.Actualiza(enSegundo, {});
    guardada = *primero.Carga(id);
    EXPECT_EQ(guardada.ciudad, QStringLiteral("Lleida"));
    EXPECT_EQ(guardada.version, 2);

    // Las observaciones, con su botón, también exigen la versión leída.
    EXPECT_EQ(segundo.GrabaObservaciones(id, QStringLiteral("Celíaca"), 2), 3);
    EXPECT_THROW(primero.GrabaObservaciones(id, QStringLiteral("Sin gluten"), 2),
                 ErrorConflictoEdicion);
    EXPECT_EQ(primero.Carga(id)->observaciones, QStringLiteral("Celíaca"));
    EXPECT_EQ(primero.Carga(id)->version, 3);
}
