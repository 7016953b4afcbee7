#include <gtest/gtest.h>

#include <vector>

#include "core/basededatos.h"
#include "core/errorformulario.h"
#include "energy/presentadoractividadfisica.h"
#include "support/basedeprueba.h"
#include "visitadeprueba.h"

using namespace trofalia::energy;
using trofalia::core::ErrorFormulario;
using trofalia::core::ValorEscalar;
using trofalia::pruebas::BaseDePrueba;
using trofalia::pruebas::CreaVisitaDeGasto;
using trofalia::pruebas::CuentaFilas;
using trofalia::pruebas::IdActividad;

namespace {

// kcal = (Factor − 0.018) × peso × horas × 60 = (MET − 1.08) × peso × horas.
struct CasoKcal {
    const char* actividad;
    double peso;
    double horas;
    int kcal;
};

class KcalActividadTest : public BaseDePrueba, public ::testing::WithParamInterface<CasoKcal> {};

// Horas que se agregan una tras otra (todas caben), las de sueño que quedan y
// el mensaje al agregar después `rechazada` horas.
struct CasoHorasQueQuedan {
    std::vector<double> agregadas;
    double sueno;
    double rechazada;
    const char* mensaje;
};

class HorasQueQuedanTest : public BaseDePrueba,
                           public ::testing::WithParamInterface<CasoHorasQueQuedan> {};

using ActividadFisicaTest = BaseDePrueba;

// El texto del ErrorFormulario que lanza `accion`, o vacío si no lanza.
template <typename Accion>
QString errorDe(Accion accion) {
    try {
        accion();
    } catch (const ErrorFormulario& error) {
        return error.texto();
    }
    return {};
}

}  // namespace

TEST_P(KcalActividadTest, RedondeadasConLasMitadesAlPar) {
    PresentadorActividadFisica p(db);
    p.Abrir(CreaVisitaDeGasto(db, GetParam().peso));
    p.Agrega(IdActividad(db, GetParam().actividad), GetParam().horas);
    ASSERT_EQ(p.filas().size(), 1);
    EXPECT_EQ(p.filas().constFirst().kcal, GetParam().kcal);
}

INSTANTIATE_TEST_SUITE_P(Casos, KcalActividadTest,
                         ::testing::Values(
                             // factor 0.05 (3 MET): (3 − 1.08) × 70 × 2 = 268.8 → 269
                             CasoKcal{"Cuidar de niños de pie", 70, 2, 269},
                             // 2.5 MET: (2.5 − 1.08) × 50 × 0.5 = 35.5 → 36 (par)
                             CasoKcal{"Vestirse y desvestirse", 50, 0.5, 36},
                             // (2.5 − 1.08) × 50 × 1.5 = 106.5 → 106 (par)
                             CasoKcal{"Vestirse y desvestirse", 50, 1.5, 106}));

TEST_P(HorasQueQuedanTest, LoQueCabeJustoSeAceptaYLoQueQuedaSeEscribeLimpio) {
    PresentadorActividadFisica p(db);
    p.Abrir(CreaVisitaDeGasto(db, 70));
    const int oficina = IdActividad(db, "Trabajo de oficina sentado");
    for (const double horas : GetParam().agregadas) {
        EXPECT_EQ(errorDe([&] { p.Agrega(oficina, horas); }), QString()) << horas;
    }
    EXPECT_EQ(p.horasSueno(), GetParam().sueno);
    EXPECT_EQ(errorDe([&] { p.Agrega(oficina, GetParam().rechazada); }),
              QString::fromUtf8(GetParam().mensaje));
}

INSTANTIATE_TEST_SUITE_P(
    Sumas, HorasQueQuedanTest,
    ::testing::Values(
        CasoHorasQueQuedan{{8.3, 8.3, 7.4}, 0, 0.1, "No hay horas disponibles para ese ingreso!"},
        CasoHorasQueQuedan{{0.2, 19.9, 3.9}, 0, 0.1, "No hay horas disponibles para ese ingreso!"},
        CasoHorasQueQuedan{
            {8.3, 8.3},
            7.4,
            8,
            "No hay horas disponibles para ese ingreso!\nComo máximo dispone de 7.4"},
        CasoHorasQueQuedan{
            {0.2, 19.9},
            3.9,
            4,
            "No hay horas disponibles para ese ingreso!\nComo máximo dispone de 3.9"}));

TEST_F(ActividadFisicaTest, ListaVaciaTodoElDiaEsSueno) {
    PresentadorActividadFisica p(db);
    p.Abrir(CreaVisitaDeGasto(db, 70));
    EXPECT_TRUE(p.editando());
    EXPECT_FALSE(p.catalogo().isEmpty());
    EXPECT_DOUBLE_EQ(p.horasActividad(), 0);
    EXPECT_DOUBLE_EQ(p.horasSueno(), 24);
    // −(24 × 0.002 × 70 × 60) = −201.6 → −202
    EXPECT_EQ(p.gastoActividad(), -202);
    EXPECT_FALSE(p.Cancelar());
}

TEST_F(ActividadFisicaTest, LoQueNoSePuedeAgregar) {
    PresentadorActividadFisica p(db);
    p.Abrir(CreaVisitaDeGasto(db));
    const int oficina = IdActividad(db, "Trabajo de oficina sentado");
    EXPECT_EQ(errorDe([&] { p.Agrega(0, 2); }), QStringLiteral("Seleccione!"));
    EXPECT_EQ(errorDe([&] { p.Agrega(oficina, 0); }),
              QStringLiteral("Debe indicar una cantidad para las horas"));
    p.Agrega(oficina, 20);
    EXPECT_EQ(
        errorDe([&] { p.Agrega(oficina, 4.5); }),
        QStringLiteral("No hay horas disponibles para ese ingreso!\nComo máximo dispone de 4"));
    p.Agrega(oficina, 4);
    EXPECT_EQ(errorDe([&] { p.Agrega(oficina, 1); }),
              QStringLiteral("No hay horas disponibles para ese ingreso!"));
    EXPECT_EQ(p.filas().size(), 2) << "la misma actividad puede estar dos veces";
    EXPECT_EQ(errorDe([&] { p.Borra(2); }),
              QStringLiteral("Debe seleccionar una actividad a borrar"));
    EXPECT_EQ(p.ConfirmacionBorrado(1),
              QStringLiteral("Confirme la eliminacion de 4 horas de Trabajo de oficina sentado"));
    p.Borra(1);
    EXPECT_DOUBLE_EQ(p.horasSueno(), 4);
}

TEST_F(ActividadFisicaTest, SinPesoNiTallaNoHayCifrasNiSeGraba) {
    PresentadorActividadFisica p(db);
    p.Abrir(CreaVisitaDeGasto(db, 0));
    EXPECT_FALSE(p.datosCompletos());
    EXPECT_FALSE(p.Cifras().has_value());
    EXPECT_EQ(errorDe([&] { p.Grabar(); }), AvisoFaltanPesoYTalla());
    EXPECT_EQ(CuentaFilas(db, QStringLiteral("tPacienteGastoDetallado")), 0);
}

// Mujer de 60 kg (basal 1392.85 → 1392), dieta 50/15/35:
//   cuidar de niños de pie, 0.05: (3 − 1.08) × 60 × 2 = 230.4 → 230
//   correr a 8 km/h, 8.3 MET: (8.3 − 1.08) × 60 × 1 = 433.2 → 433
//   sueño 21 h: 21 × 0.002 × 60 × 60 = 151.2; 663 − 151.2 = 511.8 → 512
//   efecto térmico 0.0595 × (512 + 1392) = 113.288 → 113
//   total 1392 + 512 + 113 = 2017
// En la visita: 1741 ≤ 2017 < 2229 (puntos medios por el basal): grado 2.
// Manda sobre el estudio 8+8+8 que ya tenía la visita.
TEST_F(ActividadFisicaTest, CifrasGrabacionYTotalDeLaVisita) {
    const int idVisita = CreaVisitaDeGasto(db, 60, 165, 2, 2424);
    PresentadorActividadFisica p(db);
    p.Abrir(idVisita);
    p.Agrega(IdActividad(db, "Cuidar de niños de pie"), 2);
    p.Agrega(IdActividad(db, "Correr a 8 km/h"), 1);
    const std::optional<CifrasGasto> cifras = p.Cifras();
    ASSERT_TRUE(cifras.has_value());
    EXPECT_EQ(cifras->basal, 1392);
    EXPECT_EQ(cifras->actividad, 512);
    EXPECT_EQ(cifras->efectoTermico, 113);
    EXPECT_EQ(cifras->total, 2017);

    EXPECT_EQ(p.Grabar(), QStringLiteral("Actividad física grabada"));
    EXPECT_FALSE(p.editando());
    const auto visita = [&](const char* columna) {
        return ValorEscalar(db, QStringLiteral("SELECT %1 FROM tVisitas WHERE id = ?").arg(columna),
                            {idVisita})
            .toInt();
    };
    EXPECT_EQ(visita("GastoEnergetico"), 2017);
    EXPECT_EQ(visita("OrigenGastoEnergetico"), 3);
    EXPECT_EQ(visita("idActividadFisica"), 2);
    EXPECT_EQ(CuentaFilas(db, QStringLiteral("tPacienteGastoDetalladoActividades")), 2);

    // Se vuelve a abrir con sus actividades; actualizar reemplaza la lista.
    PresentadorActividadFisica otra(db);
    otra.Abrir(idVisita);
    EXPECT_TRUE(otra.hayEstudioGuardado());
    ASSERT_EQ(otra.filas().size(), 2);
    EXPECT_EQ(otra.Cifras()->total, 2017);
    otra.Editar();
    otra.Borra(1);
    EXPECT_EQ(otra.Grabar(), QStringLiteral("Actividad física actualizada"));
    EXPECT_EQ(CuentaFilas(db, QStringLiteral("tPacienteGastoDetallado")), 1);
    EXPECT_EQ(CuentaFilas(db, QStringLiteral("tPacienteGastoDetalladoActividades")), 1);
}

// Un estudio guardado con proteínas y grasas que pasan de 100 (hidratos
// negativos) se abre sin cifras y no se vuelve a grabar así.
TEST_F(ActividadFisicaTest, UnRepartoQuePasaDe100NoSeGraba) {
    const int idVisita = CreaVisitaDeGasto(db);
    trofalia::core::Ejecuta(
        db,
        QStringLiteral("INSERT INTO tPacienteGastoDetallado (idVisita, HorasSueno, HorasActividad, "
                       "EfectoTermicoHC, EfectoTermicoP, EfectoTermicoG, MetabolismoBasal, "
                       "GastoActividad, EfectoTermico, GETotal) VALUES (?, 24, 0, -10, 60, 50, "
                       "1392, -173, 0, 1219)"),
        {idVisita});
    PresentadorActividadFisica p(db);
    p.Abrir(idVisita);
    EXPECT_FALSE(p.Cifras().has_value());
    p.Editar();
    EXPECT_EQ(errorDe([&] { p.Grabar(); }), RepartoDieta::MensajeRepartoNoValido());
    EXPECT_EQ(errorDe([&] { p.FijaProteinas(55); }), RepartoDieta::MensajeRepartoNoValido());
    p.FijaGrasas(40);
    EXPECT_EQ(p.reparto().hidratos(), 0);
    EXPECT_EQ(p.Grabar(), QStringLiteral("Actividad física actualizada"));
    EXPECT_EQ(
        ValorEscalar(db, QStringLiteral("SELECT EfectoTermicoHC FROM tPacienteGastoDetallado"))
            .toInt(),
        0);
}

// 1.5 horas de actividad se guardan como 2 y 22.5 de sueño como 22 (al par).
TEST_F(ActividadFisicaTest, LasHorasDelEstudioSeRedondeanAlPar) {
    PresentadorActividadFisica p(db);
    p.Abrir(CreaVisitaDeGasto(db));
    p.Agrega(IdActividad(db, "Trabajo de oficina sentado"), 1.5);
    p.Grabar();
    EXPECT_EQ(ValorEscalar(db, QStringLiteral("SELECT HorasActividad FROM tPacienteGastoDetallado"))
                  .toInt(),
              2);
    EXPECT_EQ(
        ValorEscalar(db, QStringLiteral("SELECT HorasSueno FROM tPacienteGastoDetallado")).toInt(),
        22);
    EXPECT_DOUBLE_EQ(
        ValorEscalar(db, QStringLiteral("SELECT Horas FROM tPacienteGastoDetalladoActividades"))
            .toDouble(),
        1.5);
}
