// La grabación de una visita: inserción con su fecha, actualización y
// relectura con valores escritos a mano, el origen del gasto que decide qué se
// conserva, la medida sin fila guardada, la visita que ya no existe y un fallo
// provocado que no deja nada escrito.
#include <gtest/gtest.h>

#include "anthropometry/repositoriovisitas.h"
#include "core/basededatos.h"
#include "support/basedeprueba.h"

using namespace trofalia::anthropometry;
using trofalia::core::Ejecuta;
using trofalia::core::ErrorBaseDeDatos;
using trofalia::core::ValorEscalar;
using trofalia::pruebas::BaseDePrueba;
using trofalia::pruebas::CuentaFilas;

namespace {

// Date of the visit first stored in every test; updates must keep it.
const QDate kAlta(2026, 3, 2);

// Builds a measure row with only id, valor, minimo, maximo and percentil set.
FilaMedida medida(int id, double valor, double minimo, double maximo, double percentil) {
    FilaMedida m;
    m.id = id;
    m.valor = valor;
    m.minimo = minimo;
    m.maximo = maximo;
    m.percentil = percentil;
    return m;
}

// Las tres medidas de la rejilla, sin lo guardado.
QVector<FilaMedida> rejilla() {
    // Carga fills this template from the stored rows, so medidas[0], [1] and [2] always hold ids
    // 1, 2 and 7.
    return {medida(1, 0, 0, 0, 0), medida(2, 0, 0, 0, 0), medida(7, 0, 0, 0, 0)};
}

}  // namespace

class RepositorioVisitasTest : public BaseDePrueba {
protected:
    // Gives every field a value other than its default, so each one is seen to survive the round
    // trip. The surrounding spaces in resumen test trimming, and the height's minimo of -1 tests a
    // missing limit.
    void SetUp() override {
        BaseDePrueba::SetUp();
        // Visits need a stored patient; InsertaYDevuelveClave returns its generated key.
        idPaciente = trofalia::core::InsertaYDevuelveClave(
            db,
            QStringLiteral("INSERT INTO tPaciente (Apellidos, Nombres, Sexo, FechaNacimiento, "
                           "Visible) VALUES ('Prueba', 'Visita', 'F', ?, TRUE)"),
            {QDate(1990, 1, 10)});
        visita.idPaciente = idPaciente;
        visita.fecha = kAlta;
        visita.estado = EstadoFisiologico::Gestacion;
        visita.gasto = 2100;
        visita.idActividad = 3;
        visita.grasa = 24.5;
        visita.complexion = 2;
        visita.resumen = QStringLiteral("  Control mensual ");
        visita.pesoReferencia = 61.25;
        visita.pesoFijado = true;
        visita.pesoHabitual = 70.5;
        visita.edadDeMedida = 30;
        visita.pesoObjetivo = 65;
        visita.meses = 6.5;
        // La talla tiene límite superior pero no inferior (-1: no disponible).
        visita.medidas = {medida(1, 70, 50.1, 90.2, 50), medida(2, 0, -1, 190.5, 0),
                          medida(7, 82.5, 60, 88, 71)};
    }

    // Reloads through a fresh repository. A missing visit fails the test but yields a default
    // DatosVisita, so the checks that follow still run.
    DatosVisita relee(int id) const {
        const auto leida = RepositorioVisitas(db).Carga(id, rejilla());
        EXPECT_TRUE(leida.has_value());
        return leida.value_or(DatosVisita());
    }

    int idPaciente = 0;
    DatosVisita visita;
};

// Storing a visit that is not yet saved inserts it and returns its new id.
TEST_F(RepositorioVisitasTest, InsertaYReleeLoGrabado) {
    const int id = RepositorioVisitas(db).Graba(visita);
    const DatosVisita v = relee(id);
    EXPECT_EQ(v.idPaciente, idPaciente);
    EXPECT_EQ(v.fecha, kAlta);
    EXPECT_EQ(v.estado, EstadoFisiologico::Gestacion);
    // origen is not set in SetUp, yet a new visit is read back as EstimacionVisita.
    EXPECT_EQ(v.origen, OrigenGasto::EstimacionVisita);
    EXPECT_EQ(v.gasto, 2100);
    EXPECT_EQ(v.idActividad, 3);
    EXPECT_EQ(v.grasa, 24.5);
    EXPECT_EQ(v.complexion, 2);
    // Leading and trailing spaces are removed when the visit is stored.
    EXPECT_EQ(v.resumen, QStringLiteral("Control mensual"));
    EXPECT_EQ(v.pesoReferencia, 61.25);
    EXPECT_TRUE(v.pesoFijado);
    EXPECT_EQ(v.pesoHabitual, 70.5);
    EXPECT_EQ(v.edadDeMedida, 30);
    EXPECT_EQ(v.pesoObjetivo, 65);
    EXPECT_EQ(v.meses, 6.5);
    ASSERT_EQ(v.medidas.size(), 3);
    EXPECT_EQ(v.medidas[0].valor, 70);
    EXPECT_EQ(v.medidas[0].minimo, 50.1);
    EXPECT_EQ(v.medidas[0].maximo, 90.2);
    EXPECT_EQ(v.medidas[0].percentil, 50);
    EXPECT_EQ(v.medidas[1].valor, 0);
    // A -1 limit is stored as NULL, as checked below, and read back as -1.
    EXPECT_EQ(v.medidas[1].minimo, -1) << "un límite que no había se relee como que no hay";
    EXPECT_EQ(v.medidas[1].maximo, 190.5);
    EXPECT_EQ(v.medidas[2].valor, 82.5);
    EXPECT_EQ(v.medidas[2].percentil, 71);
    EXPECT_TRUE(
        ValorEscalar(db, QStringLiteral("SELECT min FROM tVisitasDatosAntropometricos WHERE "
                                        "idDatoAntropometrico = 2"))
            .isNull())
        << "sin límite se guarda NULL, no 0";
}

// Only the first Graba stores a row; a null date throws ErrorBaseDeDatos before any header is left
// behind.
TEST_F(RepositorioVisitasTest, UnaVisitaNuevaSeGrabaConSuFechaYSinFechaNo) {
    visita.fecha = QDate(2025, 11, 20);
    EXPECT_EQ(relee(RepositorioVisitas(db).Graba(visita)).fecha, QDate(2025, 11, 20));
    visita.fecha = QDate();
    EXPECT_THROW(RepositorioVisitas(db).Graba(visita), ErrorBaseDeDatos);
    EXPECT_EQ(CuentaFilas(db, QStringLiteral("tVisitas")), 1);
}

struct CasoActualizacion {
    OrigenGasto origen;
    int gastoReleido;
    int gradoReleido;
};

class ActualizacionVisitaTest : public RepositorioVisitasTest,
                                public ::testing::WithParamInterface<CasoActualizacion> {};

// After the insert, the origin is set directly in SQL to simulate each source; then an edited copy
// is saved.
TEST_P(ActualizacionVisitaTest, ElOrigenDecideSiSeEscribeElGasto) {
    const CasoActualizacion& caso = GetParam();
    const int id = RepositorioVisitas(db).Graba(visita);
    Ejecuta(db, QStringLiteral("UPDATE tVisitas SET OrigenGastoEnergetico = ? WHERE id = ?"),
            {static_cast<int>(caso.origen), id});
    DatosVisita cambiada = relee(id);
    cambiada.estado = EstadoFisiologico::Lactancia;
    cambiada.gasto = 2500;
    cambiada.idActividad = 4;
    cambiada.resumen = QStringLiteral("Revisión");
    cambiada.pesoFijado = false;
    cambiada.medidas[0].valor = 72;
    cambiada.medidas[0].percentil = 55;
    // The date change must be ignored, as checked below.
    cambiada.fecha = kAlta.addMonths(1);
    // Saving an existing visit updates it and returns the same id.
    EXPECT_EQ(RepositorioVisitas(db).Graba(cambiada), id);

    const DatosVisita v = relee(id);
    EXPECT_EQ(v.fecha, kAlta) << "actualizar no cambia la fecha";
    EXPECT_EQ(v.estado, EstadoFisiologico::Lactancia);
    EXPECT_EQ(v.resumen, QStringLiteral("Revisión"));
    EXPECT_FALSE(v.pesoFijado);
    EXPECT_EQ(v.origen, caso.origen);
    // Only with EstimacionVisita do gasto and idActividad take the new 2500 and 4; with either
    // study origin they stay at 2100 and 3.
    EXPECT_EQ(v.gasto, caso.gastoReleido);
    EXPECT_EQ(v.idActividad, caso.gradoReleido);
    EXPECT_EQ(v.medidas[0].valor, 72);
    EXPECT_EQ(v.medidas[0].percentil, 55);
    EXPECT_EQ(v.medidas[1].minimo, -1);
    // The three measure rows are updated in place, not duplicated.
    EXPECT_EQ(CuentaFilas(db, QStringLiteral("tVisitasDatosAntropometricos")), 3);
}

INSTANTIATE_TEST_SUITE_P(
    PorOrigen, ActualizacionVisitaTest,
    ::testing::Values(CasoActualizacion{OrigenGasto::EstimacionVisita, 2500, 4},
                      CasoActualizacion{OrigenGasto::Estudio888, 2100, 3},
                      CasoActualizacion{OrigenGasto::EstudioDetallado, 2100, 3}));

TEST_F(RepositorioVisitasTest, UnaMedidaSinFilaGuardadaSeInserta) {
    const int id = RepositorioVisitas(db).Graba(visita);
    // Removes the stored height row, so the next save must insert it and not update it.
    Ejecuta(db, QStringLiteral("DELETE FROM tVisitasDatosAntropometricos WHERE "
                               "idDatoAntropometrico = 2"));
    DatosVisita cambiada = relee(id);
    cambiada.medidas[1].valor = 165;
    cambiada.medidas[1].percentil = 40;
    RepositorioVisitas(db).Graba(cambiada);
    const DatosVisita v = relee(id);
    EXPECT_EQ(v.medidas[1].valor, 165);
    EXPECT_EQ(v.medidas[1].percentil, 40);
    // Back to exactly three rows after the reinsert.
    EXPECT_EQ(CuentaFilas(db, QStringLiteral("tVisitasDatosAntropometricos")), 3);
}

TEST_F(RepositorioVisitasTest, ActualizarUnaVisitaQueYaNoExisteEsUnFallo) {
    const int id = RepositorioVisitas(db).Graba(visita);
    DatosVisita borrada = relee(id);
    // Only one visit exists, so id + 1 names no stored row.
    borrada.id = id + 1;
    borrada.resumen = QStringLiteral("No debe quedar");
    EXPECT_THROW(RepositorioVisitas(db).Graba(borrada), ErrorBaseDeDatos);
    // Nothing was inserted or changed: the counts and the summary match the first save, and Carga
    // finds no visit id + 1.
    EXPECT_EQ(CuentaFilas(db, QStringLiteral("tVisitas")), 1);
    EXPECT_EQ(CuentaFilas(db, QStringLiteral("tVisitasDatosAntropometricos")), 3);
    EXPECT_EQ(relee(id).resumen, QStringLiteral("Control mensual"));
    EXPECT_FALSE(RepositorioVisitas(db).Carga(id + 1, rejilla()).has_value());
}

TEST_F(RepositorioVisitasTest, UnFalloAMitadNoDejaNadaEscrito) {
    const int id = RepositorioVisitas(db).Graba(visita);
    for (const char* suceso : {"INSERT", "UPDATE"}) {
        // Adds INSERT and UPDATE triggers, named falla_insert and falla_update, that fail on
        // measure 7, the third in the list, so ids 1 and 2 are already written when the error
        // occurs.
        trofalia::pruebas::ProvocaFallo(
            db, QStringLiteral("falla_") + QString::fromLatin1(suceso).toLower(),
            QString::fromLatin1(suceso), QStringLiteral("tVisitasDatosAntropometricos"),
            QStringLiteral("NEW.idDatoAntropometrico = 7"));
    }
    // Una visita nueva: la cabecera y las dos primeras medidas se deshacen.
    EXPECT_THROW(RepositorioVisitas(db).Graba(visita), ErrorBaseDeDatos);
    // The counts are still those from the save before the triggers, so the header and both
    // measures were undone.
    EXPECT_EQ(CuentaFilas(db, QStringLiteral("tVisitas")), 1);
    EXPECT_EQ(CuentaFilas(db, QStringLiteral("tVisitasDatosAntropometricos")), 3);
    // Una visita guardada: la cabecera y el peso quedan como estaban.
    DatosVisita cambiada = relee(id);
    cambiada.resumen = QStringLiteral("No debe quedar");
    cambiada.medidas[0].valor = 99;
    // On the update path the header and the weight are restored as well.
    EXPECT_THROW(RepositorioVisitas(db).Graba(cambiada), ErrorBaseDeDatos);
    const DatosVisita v = relee(id);
    EXPECT_EQ(v.resumen, QStringLiteral("Control mensual"));
    EXPECT_EQ(v.medidas[0].valor, 70);
}

// Una visita abierta en dos puestos: la segunda grabación, hecha sobre la
// versión ya superada, se rechaza y no cambia ni la cabecera ni las medidas.
TEST_F(RepositorioVisitasTest, LaGrabacionSobreUnaVersionSuperadaSeRechaza) {
    // otraConexion opens a second connection to the same database, as a second workstation would.
    const int id = RepositorioVisitas(db).Graba(visita);
    const QSqlDatabase otroPuesto = otraConexion();
    DatosVisita enPrimero = relee(id);
    DatosVisita enSegundo = *RepositorioVisitas(otroPuesto).Carga(id, rejilla());
    enPrimero.resumen = QStringLiteral("Primero");
    RepositorioVisitas(db).Graba(enPrimero);
    // Each save raises version by one, so the second copy is now one version behind.
    EXPECT_EQ(relee(id).version, enSegundo.version + 1);

    enSegundo.resumen = QStringLiteral("Segundo");
    enSegundo.medidas[0].valor = 99;
    // Saving over an outdated version throws ErrorConflictoEdicion and leaves the first
    // workstation's data untouched.
    EXPECT_THROW(RepositorioVisitas(otroPuesto).Graba(enSegundo),
                 trofalia::core::ErrorConflictoEdicion);
    const DatosVisita v = relee(id);
    EXPECT_EQ(v.resumen, QStringLiteral("Primero"));
    EXPECT_EQ(v.medidas[0].valor, 70);
}
