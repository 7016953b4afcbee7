#include <gtest/gtest.h>

#include <functional>

#include "core/basededatos.h"
#include "core/errorformulario.h"
#include "energy/presentadorgasto888.h"
#include "support/basedeprueba.h"
#include "visitadeprueba.h"

using namespace trofalia::energy;
using trofalia::core::Ejecuta;
using trofalia::core::ErrorBaseDeDatos;
using trofalia::core::ErrorFormulario;
using trofalia::core::ValorEscalar;
using trofalia::pruebas::BaseDePrueba;
using trofalia::pruebas::CreaVisitaDeGasto;
using trofalia::pruebas::CuentaFilas;
using trofalia::pruebas::IdActividad;

namespace {

struct CasoHoras {
    int sueno;
    int ocio;
    double horasSueno;
    double horasOcio;
    double horasTrabajo;
};

class Horas888Test : public BaseDePrueba, public ::testing::WithParamInterface<CasoHoras> {};

// Se teclean las proteínas y luego las grasas; lo que no se acepta deja el
// valor anterior (15 y 35) y avisa.
struct CasoReparto {
    double proteinas;
    double grasas;
    int hidratos;
    int avisos;
};

class Reparto888Test : public BaseDePrueba, public ::testing::WithParamInterface<CasoReparto> {};

using Gasto888Test = BaseDePrueba;

}  // namespace

// sueño = 5 + s / 2; ocio = 11 − w / 2; trabajo = 24 − sueño − ocio.
TEST_P(Horas888Test, HorasDeLasPosiciones) {
    PresentadorGasto888 p(db);
    p.Abrir(CreaVisitaDeGasto(db));
    p.FijaPosicionSueno(GetParam().sueno);
    p.FijaPosicionOcio(GetParam().ocio);
    EXPECT_DOUBLE_EQ(p.horasSueno(), GetParam().horasSueno);
    EXPECT_DOUBLE_EQ(p.horasOcio(), GetParam().horasOcio);
    EXPECT_DOUBLE_EQ(p.horasTrabajo(), GetParam().horasTrabajo);
}

INSTANTIATE_TEST_SUITE_P(Posiciones, Horas888Test,
                         ::testing::Values(CasoHoras{6, 6, 8, 8, 8}, CasoHoras{0, 0, 5, 11, 8},
                                           CasoHoras{5, 3, 7.5, 9.5, 7},
                                           CasoHoras{10, 16, 10, 3, 11},
                                           CasoHoras{40, -3, 10, 11, 3}));  // fuera: al tope

TEST_F(Gasto888Test, UnEstudioNuevoEmpiezaEn888ConLaPrimeraActividadDeCadaLista) {
    PresentadorGasto888 p(db);
    p.Abrir(CreaVisitaDeGasto(db));
    EXPECT_TRUE(p.editando());
    EXPECT_FALSE(p.hayEstudioGuardado());
    EXPECT_EQ(p.posicionSueno(), 6);
    EXPECT_EQ(p.posicionOcio(), 6);
    ASSERT_FALSE(p.actividadesTrabajo().isEmpty());
    EXPECT_EQ(p.idTrabajo(), p.actividadesTrabajo().constFirst().id);
    EXPECT_EQ(p.idOcio(), p.actividadesOcio().constFirst().id);
    EXPECT_EQ(p.reparto().proteinas(), 15);
    EXPECT_EQ(p.reparto().grasas(), 35);
    EXPECT_EQ(p.reparto().hidratos(), 50);
    EXPECT_FALSE(p.Cancelar()) << "sin estudio guardado, cancelar cierra";
}

TEST_F(Gasto888Test, ElDeporteSeRecortaAlTiempoLibre) {
    PresentadorGasto888 p(db);
    p.Abrir(CreaVisitaDeGasto(db));
    p.FijaHorasDeporte(10);  // ocio 8 h
    EXPECT_EQ(p.horasDeporte(), 8);
    p.FijaPosicionOcio(10);  // ocio 11 − 5 = 6 h
    EXPECT_EQ(p.horasDeporte(), 6);
    p.FijaPosicionOcio(0);  // más ocio no devuelve el deporte recortado
    EXPECT_EQ(p.horasDeporte(), 6);
    p.FijaHorasDeporte(-2);
    EXPECT_EQ(p.horasDeporte(), 0);
}

TEST_F(Gasto888Test, ElRepartoCortaAParteEnteraYLosHidratosCompletan100) {
    PresentadorGasto888 p(db);
    p.Abrir(CreaVisitaDeGasto(db));
    p.FijaProteinas(20);
    p.FijaGrasas(30);
    EXPECT_EQ(p.reparto().hidratos(), 50);
    p.FijaProteinas(20.7);
    EXPECT_EQ(p.reparto().proteinas(), 20);
    EXPECT_EQ(p.reparto().hidratos(), 50);
}

TEST_P(Reparto888Test, ProteinasYGrasasNoPasanDe100) {
    PresentadorGasto888 p(db);
    p.Abrir(CreaVisitaDeGasto(db));
    int avisos = 0;
    for (const auto& fija : {std::function<void()>([&] { p.FijaProteinas(GetParam().proteinas); }),
                             std::function<void()>([&] { p.FijaGrasas(GetParam().grasas); })}) {
        try {
            fija();
        } catch (const ErrorFormulario& error) {
            EXPECT_EQ(error.texto(), RepartoDieta::MensajeRepartoNoValido());
            ++avisos;
        }
    }
    EXPECT_EQ(avisos, GetParam().avisos);
    EXPECT_EQ(p.reparto().hidratos(), GetParam().hidratos);
    EXPECT_TRUE(p.Cifras().has_value());
}

INSTANTIATE_TEST_SUITE_P(Porcentajes, Reparto888Test,
                         ::testing::Values(CasoReparto{20, 30, 50, 0}, CasoReparto{65, 35, 0, 0},
                                           CasoReparto{60, 50, 5, 1},   // 60 + 35; 50 no
                                           CasoReparto{70, 35, 50, 1},  // 70 + 35 no
                                           CasoReparto{-5, 101, 50, 2}));

TEST_F(Gasto888Test, SinPesoOTallaNoSeAbre) {
    PresentadorGasto888 p(db);
    for (const int idVisita : {CreaVisitaDeGasto(db, 0, 165), CreaVisitaDeGasto(db, 60, 0)}) {
        try {
            p.Abrir(idVisita);
            ADD_FAILURE() << "se esperaba el aviso";
        } catch (const ErrorFormulario& error) {
            EXPECT_EQ(error.texto(), AvisoFaltanPesoYTalla());
        }
    }
}

// Oficina (1.5 MET, factor 0.025: grado 2, Factor8 1.5) y pádel (6 MET, 0.1:
// por encima del grado 4, 0.0875: grado 5, Factor8 7) con 1.5 h de deporte,
// día 8 + 8 + 8, dieta 50/15/35:
//   basal 1392.85 → 1392
//   horario = 8 × 0.9 + 8 × 1.5 + (8 − 1.5) × 1.5 + 1.5 × 7 = 7.2 + 12 + 9.75
//             + 10.5 = 39.45
//   actividad = 39.45 / 24 × 1392 − 1392 = 2288.1 − 1392 = 896.1 → 896
//   efecto térmico = 0.0595 × (896 + 1392) = 136.136 → 136
//   total = 1392 + 896 + 136 = 2424
// En la visita: puntos medios de los factores 1, 1.5, 1.7, 2, 2.4 por el basal
// 1392.85: 1741, 2229, 2577 (> 2424): grado 3.
TEST_F(Gasto888Test, CifrasGrabacionYTotalDeLaVisitaEnUnaTransaccion) {
    const int idVisita = CreaVisitaDeGasto(db);
    PresentadorGasto888 p(db);
    p.Abrir(idVisita);
    p.EligeTrabajo(IdActividad(db, "Trabajo de oficina sentado"));
    p.EligeOcio(IdActividad(db, "Pádel, partido entre amigos"));
    ASSERT_TRUE(p.gradoTrabajo().has_value());
    EXPECT_EQ(p.gradoTrabajo()->id, 2);
    EXPECT_EQ(p.gradoOcio()->id, 5);
    EXPECT_FALSE(p.descripcionOcio().isEmpty());
    p.FijaHorasDeporte(1.5);
    const std::optional<CifrasGasto> cifras = p.Cifras();
    ASSERT_TRUE(cifras.has_value());
    EXPECT_EQ(cifras->basal, 1392);
    EXPECT_EQ(cifras->actividad, 896);
    EXPECT_EQ(cifras->efectoTermico, 136);
    EXPECT_EQ(cifras->total, 2424);

    const auto visita = [&](const char* columna) {
        return ValorEscalar(db, QStringLiteral("SELECT %1 FROM tVisitas WHERE id = ?").arg(columna),
                            {idVisita})
            .toInt();
    };
    const int versionAntes = visita("Version");
    EXPECT_EQ(p.Grabar(), QStringLiteral("Gasto energético grabado"));
    EXPECT_FALSE(p.editando());
    EXPECT_EQ(visita("Version"), versionAntes + 1) << "otro puesto ve que la visita cambió";
    EXPECT_EQ(visita("GastoEnergetico"), 2424);
    EXPECT_EQ(visita("OrigenGastoEnergetico"), 2);
    EXPECT_EQ(visita("idActividadFisica"), 3);

    // Actualizar: dieta 20/30 → 50 % de hidratos, el mismo efecto térmico.
    p.Editar();
    p.FijaProteinas(20);
    p.FijaGrasas(30);
    EXPECT_EQ(p.Grabar(), QStringLiteral("Gasto energético Actualizado"));
    EXPECT_EQ(CuentaFilas(db, QStringLiteral("tPacienteGasto888")), 1);
    EXPECT_EQ(
        ValorEscalar(db, QStringLiteral("SELECT EfectoTermicoP FROM tPacienteGasto888")).toInt(),
        20);
}

TEST_F(Gasto888Test, LasMediasHorasSeVuelvenAAbrirIguales) {
    const int idVisita = CreaVisitaDeGasto(db);
    {
        PresentadorGasto888 p(db);
        p.Abrir(idVisita);
        p.FijaPosicionSueno(5);  // 7.5 h
        p.FijaPosicionOcio(3);   // 9.5 h
        p.FijaHorasDeporte(1.5);
        p.Grabar();
    }
    PresentadorGasto888 p(db);
    p.Abrir(idVisita);
    EXPECT_TRUE(p.hayEstudioGuardado());
    EXPECT_FALSE(p.editando());
    EXPECT_EQ(p.posicionSueno(), 5);
    EXPECT_EQ(p.posicionOcio(), 3);
    EXPECT_DOUBLE_EQ(p.horasSueno(), 7.5);
    EXPECT_DOUBLE_EQ(p.horasTrabajo(), 7);
    EXPECT_EQ(p.horasDeporte(), 1.5);
    EXPECT_DOUBLE_EQ(
        ValorEscalar(db, QStringLiteral("SELECT HorasSueno FROM tPacienteGasto888")).toDouble(),
        7.5);
}

TEST_F(Gasto888Test, NoSustituyeElTotalDeUnEstudioDetallado) {
    const int idVisita = CreaVisitaDeGasto(db, 60, 165, 3, 2700);
    PresentadorGasto888 p(db);
    p.Abrir(idVisita);
    p.Grabar();
    EXPECT_EQ(CuentaFilas(db, QStringLiteral("tPacienteGasto888")), 1);
    EXPECT_EQ(ValorEscalar(db, QStringLiteral("SELECT GastoEnergetico FROM tVisitas")).toInt(),
              2700);
    EXPECT_EQ(
        ValorEscalar(db, QStringLiteral("SELECT OrigenGastoEnergetico FROM tVisitas")).toInt(), 3);
}

TEST_F(Gasto888Test, SiFallaLaVisitaNoQuedaElEstudio) {
    const int idVisita = CreaVisitaDeGasto(db);
    PresentadorGasto888 p(db);
    p.Abrir(idVisita);
    Ejecuta(db, QStringLiteral("DELETE FROM tVisitas WHERE id = ?"), {idVisita});
    EXPECT_THROW(p.Grabar(), ErrorBaseDeDatos);
    EXPECT_EQ(CuentaFilas(db, QStringLiteral("tPacienteGasto888")), 0);
    EXPECT_TRUE(p.editando());
}

TEST_F(Gasto888Test, SinActividadFaltanDatos) {
    PresentadorGasto888 p(db);
    p.Abrir(CreaVisitaDeGasto(db));
    p.EligeOcio(-1);
    EXPECT_FALSE(p.Cifras().has_value());
    try {
        p.Grabar();
        ADD_FAILURE() << "se esperaba «Faltan datos»";
    } catch (const ErrorFormulario& error) {
        EXPECT_EQ(error.texto(), QStringLiteral("Faltan datos"));
    }
    EXPECT_EQ(CuentaFilas(db, QStringLiteral("tPacienteGasto888")), 0);
}

// Las horas de deporte o un porcentaje dejados en blanco: sin cifras, y no se
// graba.
TEST_F(Gasto888Test, UnaCajaEnBlancoFaltanDatos) {
    const std::function<void(PresentadorGasto888&)> enBlanco[] = {
        [](PresentadorGasto888& p) { p.FijaHorasDeporte(std::nullopt); },
        [](PresentadorGasto888& p) { p.FijaProteinas(std::nullopt); },
        [](PresentadorGasto888& p) { p.FijaGrasas(std::nullopt); }};
    const int idVisita = CreaVisitaDeGasto(db);
    for (const auto& deja : enBlanco) {
        PresentadorGasto888 p(db);
        p.Abrir(idVisita);
        deja(p);
        EXPECT_FALSE(p.Cifras().has_value());
        try {
            p.Grabar();
            ADD_FAILURE() << "se esperaba «Faltan datos»";
        } catch (const ErrorFormulario& error) {
            EXPECT_EQ(error.texto(), QStringLiteral("Faltan datos"));
        }
    }
    EXPECT_EQ(CuentaFilas(db, QStringLiteral("tPacienteGasto888")), 0);
}
