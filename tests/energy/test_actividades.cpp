#include <gtest/gtest.h>

#include <QSet>

#include "core/basededatos.h"
#include "energy/actividades.h"
#include "support/basedeprueba.h"

using namespace trofalia::energy;
using trofalia::core::Ejecuta;
using trofalia::core::ValorEscalar;
using trofalia::pruebas::BaseDePrueba;
using trofalia::pruebas::CuentaFilas;

namespace {

GradoActividad grado(int id, double correspondencia) {
    GradoActividad g;
    g.id = id;
    g.factorDeCorrespondencia = correspondencia;
    return g;
}

struct CasoGrado {
    double factor;
    int grado;
};

class GradoEquivalenteTest : public ::testing::TestWithParam<CasoGrado> {};

}  // namespace

// Grados en desorden, como podrían venir de la tabla: se buscan por
// FactorDeCorrespondencia ascendente.
TEST_P(GradoEquivalenteTest, PrimerGradoQueLlegaAlFactor) {
    const QVector<GradoActividad> grados = {grado(3, 0.0438), grado(1, 0.0175), grado(2, 0.0263),
                                            grado(5, 0.12), grado(4, 0.0875)};
    const std::optional<GradoActividad> resultado = GradoEquivalente(grados, GetParam().factor);
    ASSERT_TRUE(resultado.has_value());
    EXPECT_EQ(resultado->id, GetParam().grado);
}

INSTANTIATE_TEST_SUITE_P(
    Casos, GradoEquivalenteTest,
    ::testing::Values(CasoGrado{0.0158, 1},   // dormir, 0.95 MET
                      CasoGrado{0.0175, 1},   // justo en el grado: lo incluye
                      CasoGrado{0.025, 2},    // oficina, 1.5 MET
                      CasoGrado{0.0876, 5},   // apenas por encima del grado 4
                      CasoGrado{0.2133, 5}),  // 12.8 MET, por encima de todos: el más alto
    [](const ::testing::TestParamInfo<CasoGrado>& info) {
        return "caso" + std::to_string(info.index);
    });

TEST(GradoEquivalente, SinGradosNoHayEquivalente) {
    EXPECT_FALSE(GradoEquivalente({}, 0.03).has_value());
}

using CatalogoActividadesTest = BaseDePrueba;

TEST_F(CatalogoActividadesTest, CadaGradoTieneUnTrabajoYUnOcioEquivalentes) {
    const QVector<GradoActividad> grados = LeeGradosActividad(db);
    ASSERT_EQ(grados.size(), 5);
    for (const ListaActividades lista : {ListaActividades::Trabajo, ListaActividades::Ocio}) {
        QSet<int> cubiertos;
        for (const ActividadDetallada& actividad : LeeActividades(db, lista)) {
            cubiertos.insert(GradoEquivalente(grados, actividad.factor)->id);
        }
        EXPECT_EQ(cubiertos, (QSet<int>{1, 2, 3, 4, 5})) << static_cast<int>(lista);
    }
}

TEST_F(CatalogoActividadesTest, ElCatalogoTraeLasListasYLosFactoresDelCompendium) {
    EXPECT_GE(CuentaFilas(db, QStringLiteral("mActividadesDetalladas")), 120);
    const auto factor = [this](const char* nombre) {
        return ValorEscalar(db,
                            QStringLiteral("SELECT Factor FROM mActividadesDetalladas WHERE "
                                           "Nombre = ?"),
                            {QString::fromUtf8(nombre)})
            .toDouble();
    };
    // Compendium 2011: oficina sentado 1.5 MET (11580), correr a 8 km/h 8.3
    // MET; 1.5 / 60 = 0.025 y 8.3 / 60 = 0.138333...
    EXPECT_DOUBLE_EQ(factor("Trabajo de oficina sentado"), 0.025);
    EXPECT_NEAR(factor("Correr a 8 km/h"), 0.1383333, 1e-7);
    const QVector<ActividadDetallada> trabajo = LeeActividades(db, ListaActividades::Trabajo);
    ASSERT_FALSE(trabajo.isEmpty());
    for (int i = 1; i < trabajo.size(); ++i) {
        EXPECT_LE(trabajo.at(i - 1).nombre, trabajo.at(i).nombre) << "por Nombre";
        EXPECT_TRUE(trabajo.at(i).trabajo);
    }
    const int soloDetallado =
        ValorEscalar(db,
                     QStringLiteral("SELECT COUNT(*) FROM mActividadesDetalladas WHERE "
                                    "Detallado = ? AND Trabajo = ? AND Ocio = ?"),
                     {true, false, false})
            .toInt();
    EXPECT_GT(soloDetallado, 20) << "la vida diaria solo se ofrece en el estudio detallado";
}

TEST_F(CatalogoActividadesTest, LasHorasDelEstudio888GuardanLaMediaHora) {
    // SQLite guardaría 7.5 aunque la columna fuera entera; la misma prueba
    // sobre PostgreSQL es la que exige que las columnas sean decimales.
    Ejecuta(db,
            QStringLiteral("INSERT INTO tPacienteGasto888 (idVisita, HorasSueno, HorasTrabajo, "
                           "HorasOcio, HorasDeporte) VALUES (?, ?, ?, ?, ?)"),
            {1, 7.5, 8.5, 8.0, 1.5});
    EXPECT_DOUBLE_EQ(
        ValorEscalar(db, QStringLiteral("SELECT HorasSueno FROM tPacienteGasto888")).toDouble(),
        7.5);
    EXPECT_DOUBLE_EQ(
        ValorEscalar(db, QStringLiteral("SELECT HorasDeporte FROM tPacienteGasto888")).toDouble(),
        1.5);
}
