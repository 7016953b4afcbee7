#include <gtest/gtest.h>

#include <QDate>
#include <algorithm>

#include "core/basededatos.h"
#include "support/basedeprueba.h"
#include "surveys/recomendaciones.h"

using namespace trofalia::surveys;
using trofalia::anthropometry::EstadoFisiologico;
using trofalia::core::Ejecuta;
using trofalia::core::InsertaYDevuelveClave;
using trofalia::foods::Componente;
using trofalia::foods::VectorNutrientes;
using trofalia::pruebas::BaseDePrueba;

namespace {

double Valor(const Recomendaciones& r, int id) {
    return Componente(r.valores, id).cantidad();
}

}  // namespace

class RecomendacionesTest : public BaseDePrueba {
protected:
    void SetUp() override {
        BaseDePrueba::SetUp();
        if (IsSkipped()) {
            return;  // sin servidor de pruebas
        }
        // Un origen propio (2) con grupos que se solapan: por edad, por sexo,
        // de gestación y de lactancia, y los dos extremos abiertos. El 108 es
        // de otro origen.
        Ejecuta(db, QStringLiteral("INSERT INTO mIngestasRecomendadasOrigen (id, Nombre) VALUES "
                                   "(2, 'Pruebas'), (3, 'Otras')"));
        Ejecuta(db, QStringLiteral(
                        "INSERT INTO mIngestasRecomendadas (id, Intervalo, edadMinima, edadMaxima, "
                        "idSexo, idOrigen, Gestante, Lactante) VALUES "
                        "(101, 'Adultos 18-50', 18, 50, 3, 2, FALSE, FALSE), "
                        "(102, 'Mujeres 18-50', 18, 50, 2, 2, FALSE, FALSE), "
                        "(103, 'Gestación 18-50', 18, 50, 2, 2, TRUE, FALSE), "
                        "(104, 'Desde 65', 65, -1, 3, 2, FALSE, FALSE), "
                        "(105, 'Hasta 3', -1, 3, 3, 2, FALSE, FALSE), "
                        "(106, 'Varones 18-50', 18, 50, 1, 2, FALSE, FALSE), "
                        "(107, 'Lactancia 18-50', 18, 50, 2, 2, FALSE, TRUE), "
                        "(108, 'Mujeres de otro origen', 18, 50, 2, 3, FALSE, FALSE)"));
        Ejecuta(db, QStringLiteral("INSERT INTO mIngestasRecomendadasDetalle (idGrupoIngestas, "
                                   "idComponente, Valor) VALUES "
                                   "(101, 1, 2000), (101, 14, 800), "
                                   "(102, 1, 1900), (102, 14, 1000), (102, 15, 18), "
                                   "(103, 1, 300), (103, 14, 200), (103, 15, 9), "
                                   "(104, 1, 1700), (105, 1, 1000), (106, 1, 2500), "
                                   "(107, 1, 500), (107, 14, 400), (108, 1, 1234)"));
    }

    // Mujer nacida el 15/06/1990: 30 años el 15/06/2020.
    int CreaPaciente(const char* sexo = "F") {
        return InsertaYDevuelveClave(
            db,
            QStringLiteral("INSERT INTO tPaciente (Apellidos, Nombres, FechaNacimiento, Sexo, "
                           "Visible) VALUES ('Prueba', 'Ana', ?, ?, TRUE)"),
            {QDate(1990, 6, 15), QString::fromLatin1(sexo)});
    }
    void CreaVisita(int idPaciente, QDate fecha, EstadoFisiologico estado, int gasto,
                    int actividad = 3, bool visible = true) {
        Ejecuta(db,
                QStringLiteral("INSERT INTO tVisitas (idPaciente, Fecha, idEstado, "
                               "GastoEnergetico, idActividadFisica, Visible) VALUES "
                               "(?, ?, ?, ?, ?, ?)"),
                {idPaciente, fecha, static_cast<int>(estado), gasto, actividad, visible});
    }
};

TEST_F(RecomendacionesTest, UnaMujerDe30ConLasTablasDeReferencia) {
    const Recomendaciones r = CalculaRecomendaciones(db, {30, 2, std::nullopt, 1}, 1);
    ASSERT_TRUE(r.grupo);
    EXPECT_EQ(r.grupo->id, 14);
    EXPECT_EQ(r.grupo->intervalo, QStringLiteral("Mujeres 19-30 años"));
    EXPECT_FALSE(r.suplemento);
    EXPECT_DOUBLE_EQ(r.energia, 2000);
    // Lo que reparte la energía: 1 × E, 4.186 × E, 0.0375 × E (proteínas) y
    // 0.1386̅ × E = 277.3̅, que se guarda con una cifra decimal.
    EXPECT_DOUBLE_EQ(Valor(r, 1), 2000);
    EXPECT_DOUBLE_EQ(Valor(r, 2), 8372);
    EXPECT_DOUBLE_EQ(Valor(r, 4), 75);
    EXPECT_DOUBLE_EQ(Valor(r, 10), 277.3);
    // Lo demás, de la tabla: calcio, hierro y la ingesta adecuada de sodio.
    EXPECT_DOUBLE_EQ(Valor(r, 14), 1000);
    EXPECT_DOUBLE_EQ(Valor(r, 15), 18);
    EXPECT_DOUBLE_EQ(Valor(r, 18), 1500);
    EXPECT_DOUBLE_EQ(Valor(r, 9), 0) << "el colesterol no tiene recomendación";
}

TEST_F(RecomendacionesTest, GrupoPorEdadSexoYOrigen) {
    struct Caso {
        double edad;
        int sexo;
        int grupo;  // 0: ninguno
        const char* motivo;
    };
    const Caso casos[] = {
        {30, 2, 102, "el id más alto que no es de gestación, lactancia ni de otro origen"},
        {30, 1, 106, "varón"},
        {50, 2, 102, "el límite superior entra"},
        {18, 2, 0, "el límite inferior no entra"},
        {70, 1, 104, "sin límite superior"},
        {65, 2, 104, "sin límite superior, el inferior entra"},
        {2, 1, 105, "sin límite inferior"},
        {3, 2, 105, "sin límite inferior, el superior entra"},
        {55, 2, 0, "ningún grupo"},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.motivo);
        const Recomendaciones r = CalculaRecomendaciones(db, {caso.edad, caso.sexo, {}, 1}, 2);
        EXPECT_EQ(r.grupo ? r.grupo->id : 0, caso.grupo) << caso.edad << " años";
    }
    const Recomendaciones nada = CalculaRecomendaciones(db, {55, 2, {}, 1}, 2);
    EXPECT_TRUE(std::all_of(nada.valores.begin(), nada.valores.end(),
                            [](const auto& v) { return v.esCantidad() && v.cantidad() == 0; }));
}

TEST_F(RecomendacionesTest, ElFactorDeActividadSoloEnLaEnergia) {
    // 1900 kcal × 1.2 = 2280; el calcio no admite el factor.
    const Recomendaciones r = CalculaRecomendaciones(db, {30, 2, {}, 1.2}, 2);
    EXPECT_DOUBLE_EQ(r.energia, 2280);
    EXPECT_DOUBLE_EQ(Valor(r, 1), 2280);
    EXPECT_DOUBLE_EQ(Valor(r, 14), 1000);
    EXPECT_DOUBLE_EQ(Valor(r, 4), 85.5);    // 0.0375 × 2280
    EXPECT_DOUBLE_EQ(Valor(r, 2), 9544.1);  // 4.186 × 2280 = 9544.08
}

TEST_F(RecomendacionesTest, UnaCuotaDeEnergiaDe5PorCiento) {
    Ejecuta(db, QStringLiteral("UPDATE mComponentes SET fEnergia = 0.05 WHERE id = 12"));
    const Recomendaciones r = CalculaRecomendaciones(
        db, {30, 2, VisitaRecomendacion{EstadoFisiologico::Ninguna, 2000}, 1}, 2);
    EXPECT_DOUBLE_EQ(r.energia, 2000) << "el gasto de la visita sustituye a los 1900 del grupo";
    EXPECT_DOUBLE_EQ(Valor(r, 12), 100);  // 2000 × 0.05
}

TEST_F(RecomendacionesTest, GestacionYLactanciaSumanSuSuplemento) {
    struct Caso {
        EstadoFisiologico estado;
        int gasto;
        int suplemento;  // 0: ninguno
        double energia;
        double proteinas;  // 0.0375 × E con una cifra decimal
        double calcio;
        double hierro;
    };
    const Caso casos[] = {
        // Base 102 (calcio 1000, hierro 18) + gestación 103 (+300 kcal, +200, +9) sobre el
        // gasto de la visita.
        {EstadoFisiologico::Gestacion, 2100, 103, 2400, 90, 1200, 27},
        // Lactancia 107: +500 kcal, +400 de calcio.
        {EstadoFisiologico::Lactancia, 2100, 107, 2600, 97.5, 1400, 18},
        // Sin gasto en la visita: la energía del grupo, 1900.
        {EstadoFisiologico::Gestacion, 0, 103, 2200, 82.5, 1200, 27},
        // 78.75 se guarda como 78.8.
        {EstadoFisiologico::Ninguna, 2100, 0, 2100, 78.8, 1000, 18},
    };
    for (const Caso& caso : casos) {
        const int paciente = CreaPaciente();
        CreaVisita(paciente, QDate(2020, 5, 1), caso.estado, caso.gasto);
        const Recomendaciones r = CargaRecomendaciones(db, paciente, QDate(2020, 6, 15), 2);
        SCOPED_TRACE(caso.suplemento);
        ASSERT_TRUE(r.grupo);
        EXPECT_EQ(r.grupo->id, 102);
        EXPECT_EQ(r.suplemento ? r.suplemento->id : 0, caso.suplemento);
        EXPECT_DOUBLE_EQ(r.energia, caso.energia);
        EXPECT_DOUBLE_EQ(Valor(r, 1), caso.energia);
        EXPECT_DOUBLE_EQ(Valor(r, 4), caso.proteinas);
        EXPECT_DOUBLE_EQ(Valor(r, 14), caso.calcio);
        EXPECT_DOUBLE_EQ(Valor(r, 15), caso.hierro);
    }
}

TEST_F(RecomendacionesTest, CuentaLaUltimaVisitaVisibleHastaLaFecha) {
    const int paciente = CreaPaciente();
    const QDate evento(2020, 6, 15);
    EXPECT_DOUBLE_EQ(CargaRecomendaciones(db, paciente, evento, 2).energia, 1900) << "sin visita";
    CreaVisita(paciente, QDate(2020, 1, 10), EstadoFisiologico::Ninguna, 0, 5);
    EXPECT_DOUBLE_EQ(CargaRecomendaciones(db, paciente, evento, 2).energia, 2280)
        << "actividad 5: 1900 × 1.2";
    CreaVisita(paciente, QDate(2020, 3, 1), EstadoFisiologico::Gestacion, 2100, 3, false);
    CreaVisita(paciente, QDate(2020, 7, 1), EstadoFisiologico::Lactancia, 2100, 3);
    const Recomendaciones r = CargaRecomendaciones(db, paciente, evento, 2);
    EXPECT_FALSE(r.suplemento) << "la oculta y la posterior no cuentan";
    EXPECT_DOUBLE_EQ(r.energia, 2280);

    const int varon = CreaPaciente("M");
    EXPECT_EQ(CargaRecomendaciones(db, varon, evento, 2).grupo->id, 106);
    EXPECT_FALSE(CargaRecomendaciones(db, 9999, evento, 2).grupo) << "paciente inexistente";
}

TEST_F(RecomendacionesTest, PlanDelDiaYComplementosDeLaSeleccion) {
    Ejecuta(db, QStringLiteral("INSERT INTO tIntercambios (id, Nombre, Hc, P, G, E) VALUES "
                               "(50, 'Plan', 50, 20, 30, 1800)"));
    Ejecuta(db, QStringLiteral("INSERT INTO tDieta (Id, idEncuesta, Dia, Nombre, Ingestas, "
                               "idIntercambioAsociado) VALUES (10, 1, 1, 'Lunes', 2, 50), "
                               "(11, 1, 2, 'Martes', 1, 0)"));
    Ejecuta(db, QStringLiteral("INSERT INTO tMenu (id, idEncuesta, idDieta, idIngesta, Nombre) "
                               "VALUES (100, 1, 10, 1, 'Desayuno'), (102, 1, 10, 3, 'Comida'), "
                               "(101, 1, 11, 1, 'Desayuno')"));
    Ejecuta(db, QStringLiteral("INSERT INTO tMenuElemento (idMenu, idElemento, \"Tipo Elemento\", "
                               "Cantidad) VALUES (100, 7, 'C', 200), (100, 5, 'A', 100), "
                               "(102, 8, 'C', 50), (101, 9, 'C', 30)"));

    const std::optional<PlanIntercambio> plan = PlanDeSeleccion(db, TipoSeleccion::Toma, 100);
    ASSERT_TRUE(plan);
    EXPECT_DOUBLE_EQ(plan->energia, 1800);
    EXPECT_DOUBLE_EQ(plan->hidratos, 50);
    EXPECT_TRUE(PlanDeSeleccion(db, TipoSeleccion::Dia, 10));
    EXPECT_FALSE(PlanDeSeleccion(db, TipoSeleccion::Dia, 11)) << "día sin plan";
    EXPECT_FALSE(PlanDeSeleccion(db, TipoSeleccion::Toma, 999)) << "toma inexistente";
    EXPECT_FALSE(PlanDeSeleccion(db, TipoSeleccion::Estudio, 1));

    VectorNutrientes recomendados{};
    AplicaPlan(recomendados, *plan);
    EXPECT_DOUBLE_EQ(Componente(recomendados, 10).cantidad(), 240);  // 1800 × 50 / 100 / 3.75
    EXPECT_DOUBLE_EQ(Componente(recomendados, 1).cantidad(), 1800);
    EXPECT_DOUBLE_EQ(Componente(recomendados, 2).cantidad(), 7534.8);  // × 4.186
    EXPECT_DOUBLE_EQ(Componente(recomendados, 4).cantidad(), 90);      // 1800 × 20 / 100 / 4
    EXPECT_DOUBLE_EQ(Componente(recomendados, 5).cantidad(), 60);      // 1800 × 30 / 100 / 9

    const auto ids = [](QVector<ComplementoEnToma> complementos) {
        std::vector<std::pair<int, double>> pares;
        for (const ComplementoEnToma& c : complementos) {
            pares.emplace_back(c.idComplemento, c.cantidad);
        }
        std::sort(pares.begin(), pares.end());
        return pares;
    };
    using Pares = std::vector<std::pair<int, double>>;
    EXPECT_EQ(ids(ComplementosDeSeleccion(db, TipoSeleccion::Toma, 100)), (Pares{{7, 200}}));
    EXPECT_EQ(ids(ComplementosDeSeleccion(db, TipoSeleccion::Dia, 10)), (Pares{{7, 200}, {8, 50}}));
    EXPECT_TRUE(ComplementosDeSeleccion(db, TipoSeleccion::Estudio, 1).isEmpty());
}

TEST_F(RecomendacionesTest, OrigenesPorId) {
    const QVector<OrigenRecomendaciones> origenes = LeeOrigenesRecomendaciones(db);
    ASSERT_EQ(origenes.size(), 3);
    EXPECT_EQ(origenes[0].id, 1);
    EXPECT_EQ(origenes[1].nombre, QStringLiteral("Pruebas"));
}

TEST_F(RecomendacionesTest, UnFalloDeLaBaseLlegaComoErrorBaseDeDatos) {
    Ejecuta(db, QStringLiteral("DROP TABLE mIngestasRecomendadasDetalle"));
    EXPECT_THROW(CalculaRecomendaciones(db, {30, 2, {}, 1}, 2), trofalia::core::ErrorBaseDeDatos);
}
