#include <gtest/gtest.h>

#include <QMap>

#include "core/basededatos.h"
#include "core/errorformulario.h"
#include "patients/analitica.h"
#include "patients/pacientedeprueba.h"
#include "support/basedeprueba.h"

using namespace trofalia::core;
using namespace trofalia::patients;
using trofalia::pruebas::BaseDePrueba;
using trofalia::pruebas::CuentaFilas;

namespace {

// Parámetros de la semilla usados en las pruebas.
constexpr int kGlucosa = 1;     // mujeres adultas 70-99 mg/dL
constexpr int kFerritina = 16;  // mujeres adultas 11-307 ng/mL
constexpr int kFosfatasa = 32;

const FilaAnalitica& filaDe(const PresentadorAnalitica& analitica, int idParametro) {
    for (const FilaAnalitica& fila : analitica.filas()) {
        if (fila.idParametro == idParametro) {
            return fila;
        }
    }
    throw std::runtime_error("parámetro sin fila");
}

}  // namespace

// La luz de un valor frente a su intervalo, con los extremos incluidos y los
// intervalos de un solo lado.
struct CasoLuz {
    std::optional<double> valor;
    std::optional<double> minimo;
    std::optional<double> maximo;
    bool conIntervalo;
    LuzAnalitica luz;
    const char* observacion;
};

class LuzDeValorTest : public ::testing::TestWithParam<CasoLuz> {};

TEST_P(LuzDeValorTest, LuzYObservacion) {
    const CasoLuz& caso = GetParam();
    std::optional<IntervaloReferencia> intervalo;
    if (caso.conIntervalo) {
        intervalo = IntervaloReferencia{QStringLiteral("mg/dL"), caso.minimo, caso.maximo};
    }
    EXPECT_EQ(LuzDeValor(caso.valor, intervalo), caso.luz);
    EXPECT_EQ(ObservacionDeValor(caso.valor, intervalo), QString::fromUtf8(caso.observacion));
}

INSTANTIATE_TEST_SUITE_P(
    Casos, LuzDeValorTest,
    ::testing::Values(
        CasoLuz{69.9, 70, 99, true, LuzAnalitica::Roja, ""},
        CasoLuz{70, 70, 99, true, LuzAnalitica::Verde, ""},
        CasoLuz{85, 70, 99, true, LuzAnalitica::Verde, ""},
        CasoLuz{99, 70, 99, true, LuzAnalitica::Verde, ""},
        CasoLuz{126, 70, 99, true, LuzAnalitica::Roja, ""},
        CasoLuz{0, std::nullopt, 199, true, LuzAnalitica::Verde, ""},
        CasoLuz{200, std::nullopt, 199, true, LuzAnalitica::Roja, ""},
        CasoLuz{39, 40, std::nullopt, true, LuzAnalitica::Roja, ""},
        CasoLuz{400, 40, std::nullopt, true, LuzAnalitica::Verde, ""},
        CasoLuz{std::nullopt, 70, 99, true, LuzAnalitica::Ninguna, ""},
        CasoLuz{5, std::nullopt, std::nullopt, true, LuzAnalitica::Ninguna, "sin intervalo"},
        CasoLuz{5, std::nullopt, std::nullopt, false, LuzAnalitica::Ninguna, "sin intervalo"},
        CasoLuz{std::nullopt, std::nullopt, std::nullopt, false, LuzAnalitica::Ninguna, ""}));

// El sujeto de una edad (años) y un sexo con los tramos de la semilla:
// 1-2 hasta 1 año, 3-4 de 1 a 12, 5-6 de 12 a 18, 7-8 desde 18 (impares
// varones). Cada tramo incluye su máximo; el abierto incluye su mínimo.
class SujetoTest : public BaseDePrueba {};

TEST_F(SujetoTest, TramoDeEdadYSexo) {
    struct Caso {
        double edad;
        int sexo;
        int sujeto;
    };
    const Caso casos[] = {{0, 1, 1},     {0.5, 2, 2}, {1, 1, 1},     {1.01, 2, 4}, {12, 1, 3},
                          {17.99, 2, 6}, {18, 1, 5},  {18.01, 1, 7}, {45.2, 2, 8}, {104, 1, 7}};
    for (const Caso& caso : casos) {
        EXPECT_EQ(SujetoDeAnalisis(db, caso.edad, caso.sexo), std::optional<int>(caso.sujeto))
            << caso.edad << " años, sexo " << caso.sexo;
    }
}

class AnaliticaTest : public BaseDePrueba {
protected:
    void SetUp() override {
        BaseDePrueba::SetUp();
        idMujer = trofalia::pruebas::CreaPaciente(
            db, QDate::currentDate().addYears(-45).addMonths(-2), QStringLiteral("F"));
    }
    int idMujer = 0;
};

TEST_F(AnaliticaTest, SujetosConExtremosAbiertosYParaAmbosSexos) {
    Ejecuta(db, QStringLiteral("DELETE FROM mParametrosSujetosDeAnalisis"));
    Ejecuta(db, QStringLiteral("INSERT INTO mParametrosSujetosDeAnalisis (id, edadMIN, edadMAX, "
                               "idSexo) VALUES (1, -1, 2, 1), (2, 5, -1, 3), (3, 5, 10, 2)"));
    EXPECT_EQ(SujetoDeAnalisis(db, 0, 1), std::optional<int>(1));
    EXPECT_EQ(SujetoDeAnalisis(db, 2, 1), std::optional<int>(1));
    EXPECT_EQ(SujetoDeAnalisis(db, 0, 2), std::nullopt);
    EXPECT_EQ(SujetoDeAnalisis(db, 3, 1), std::nullopt);
    EXPECT_EQ(SujetoDeAnalisis(db, 5, 2), std::optional<int>(2));
    EXPECT_EQ(SujetoDeAnalisis(db, 7, 2), std::optional<int>(2));
    EXPECT_EQ(SujetoDeAnalisis(db, 80, 1), std::optional<int>(2));
}

TEST_F(AnaliticaTest, LaReferenciaCubreATodosSinSolapesNiHuecos) {
    EXPECT_EQ(CuentaFilas(db, QStringLiteral("mParametrosPorAnalizar")), 60);
    const Instantanea grupos = AbreConsulta(
        db, QStringLiteral("SELECT idGrupo, COUNT(*) AS n FROM mParametrosPorAnalizar GROUP BY "
                           "idGrupo ORDER BY idGrupo"));
    ASSERT_EQ(grupos.filas(), 4);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(grupos.valor(i, QStringLiteral("idGrupo")).toInt(), i + 1);
    }
    // Cada sujeto lleva todos los parámetros.
    EXPECT_EQ(ValorEscalar(db, QStringLiteral("SELECT COUNT(*) FROM mParametrosPorSujeto")).toInt(),
              60 * CuentaFilas(db, QStringLiteral("mParametrosSujetosDeAnalisis")));
    for (int sexo : {1, 2}) {
        const std::optional<int> adulto = SujetoDeAnalisis(db, 30, sexo);
        ASSERT_TRUE(adulto.has_value());
        EXPECT_EQ(ValorEscalar(db,
                               QStringLiteral("SELECT COUNT(DISTINCT idParametro) FROM "
                                              "mParametrosPorSujetosLaboratorios WHERE idSujeto "
                                              "= ? AND idLaboratorio = 1 AND (Minimo IS NOT NULL "
                                              "OR \"Máximo\" IS NOT NULL)"),
                               {*adulto})
                      .toInt(),
                  60)
            << "sexo " << sexo;
    }
    // Para cada parámetro y sexo, los tramos con intervalo van seguidos: cada
    // uno empieza donde acaba el anterior y el último no tiene fin.
    const Instantanea tramos = AbreConsulta(
        db, QStringLiteral("SELECT r.idParametro, s.idSexo, s.edadMIN, s.edadMAX, r.Minimo, "
                           "r.\"Máximo\" FROM mParametrosPorSujetosLaboratorios r, "
                           "mParametrosSujetosDeAnalisis s WHERE r.idSujeto = s.id AND "
                           "r.idLaboratorio = 1 ORDER BY r.idParametro, s.idSexo, s.edadMIN"));
    QMap<std::pair<int, int>, QVector<std::pair<double, double>>> porParametroYSexo;
    for (int i = 0; i < tramos.filas(); ++i) {
        const std::optional<double> minimo =
            tramos.valor(i, QStringLiteral("Minimo")).isNull()
                ? std::nullopt
                : std::optional<double>(tramos.valor(i, QStringLiteral("Minimo")).toDouble());
        const std::optional<double> maximo =
            tramos.valor(i, QStringLiteral("Máximo")).isNull()
                ? std::nullopt
                : std::optional<double>(tramos.valor(i, QStringLiteral("Máximo")).toDouble());
        EXPECT_TRUE(minimo || maximo);
        if (minimo && maximo) {
            EXPECT_LT(*minimo, *maximo) << tramos.valor(i, 0).toInt();
        }
        porParametroYSexo[{tramos.valor(i, 0).toInt(), tramos.valor(i, 1).toInt()}].push_back(
            {tramos.valor(i, 2).toDouble(), tramos.valor(i, 3).toDouble()});
    }
    EXPECT_EQ(porParametroYSexo.size(), 120);
    for (auto it = porParametroYSexo.cbegin(); it != porParametroYSexo.cend(); ++it) {
        const auto& lista = it.value();
        for (int i = 1; i < lista.size(); ++i) {
            EXPECT_EQ(lista.at(i).first, lista.at(i - 1).second)
                << "parámetro " << it.key().first << " sexo " << it.key().second;
        }
        EXPECT_EQ(lista.constLast().second, -1) << "parámetro " << it.key().first;
    }
}

TEST_F(AnaliticaTest, MujerDe45ConGlucosaAltaYFerritinaBaja) {
    PresentadorAnalitica analitica(db);
    analitica.Abrir(idMujer, PresentadorAnalitica::kAnalisisNuevo);
    EXPECT_TRUE(analitica.editando());
    EXPECT_EQ(analitica.sujeto(), std::optional<int>(8));
    EXPECT_EQ(analitica.filas().size(), 60);
    EXPECT_EQ(analitica.idLaboratorio(), 1);
    EXPECT_EQ(analitica.nota(), QString());
    const FilaAnalitica& glucosa = filaDe(analitica, kGlucosa);
    ASSERT_TRUE(glucosa.intervalo.has_value());
    EXPECT_EQ(glucosa.intervalo->unidades, QStringLiteral("mg/dL"));
    EXPECT_EQ(glucosa.intervalo->minimo, std::optional<double>(70));
    EXPECT_EQ(glucosa.intervalo->maximo, std::optional<double>(99));
    // Los de adulto, no los pediátricos de CALIPER.
    EXPECT_EQ(filaDe(analitica, kFosfatasa).intervalo->maximo, std::optional<double>(130));

    analitica.FijaValor(kGlucosa, QStringLiteral("126"));
    analitica.FijaValor(kFerritina, QStringLiteral("8"));
    analitica.FijaValor(kFosfatasa, QStringLiteral("alta"));
    EXPECT_EQ(filaDe(analitica, kGlucosa).luz(), LuzAnalitica::Roja);
    EXPECT_EQ(filaDe(analitica, kFerritina).luz(), LuzAnalitica::Roja);
    EXPECT_EQ(filaDe(analitica, kFosfatasa).valor, std::nullopt);
    analitica.FijaResumen(QStringLiteral("Glucemia alterada; ferropenia"));
    EXPECT_EQ(analitica.Grabar(), QStringLiteral("Analisis grabado."));
    EXPECT_FALSE(analitica.editando());
    const int id = analitica.idAnalisis();
    ASSERT_GT(id, 0);
    EXPECT_EQ(CuentaFilas(db, QStringLiteral("tAnalisisDetalle")), 2);

    PresentadorAnalitica releida(db);
    releida.Abrir(idMujer, id);
    EXPECT_FALSE(releida.editando());
    EXPECT_FALSE(releida.HayCambios());
    EXPECT_EQ(releida.fecha(), QDate::currentDate());
    EXPECT_EQ(releida.resumen(), QStringLiteral("Glucemia alterada; ferropenia"));
    EXPECT_EQ(filaDe(releida, kGlucosa).valor, std::optional<double>(126));
    EXPECT_EQ(filaDe(releida, kFerritina).valor, std::optional<double>(8));
    EXPECT_EQ(filaDe(releida, kFerritina).luz(), LuzAnalitica::Roja);
    releida.Editar();
    releida.FijaValor(kFerritina, QStringLiteral("9"));
    EXPECT_TRUE(releida.HayCambios());
    EXPECT_TRUE(releida.Cancelar());
    EXPECT_FALSE(releida.HayCambios());
    EXPECT_EQ(filaDe(releida, kFerritina).valor, std::optional<double>(8));
    int conValor = 0;
    for (const FilaAnalitica& fila : releida.filas()) {
        conValor += fila.valor.has_value();
    }
    EXPECT_EQ(conValor, 2);
}

TEST_F(AnaliticaTest, ElLaboratorioSeGuardaPorSuIdYSiFaltaSeUsaElPrimero) {
    Ejecuta(db, QStringLiteral("INSERT INTO mParametrosLaboratoriosDeAnalisis (id, Nombre) "
                               "VALUES (5, 'laboratorio de la consulta')"));
    Ejecuta(db, QStringLiteral("INSERT INTO mParametrosPorSujetosLaboratorios (idSujeto, "
                               "idParametro, idLaboratorio, Unidades, Minimo, \"Máximo\") VALUES "
                               "(8, 1, 5, 'mg/dL', 74, 106)"));
    PresentadorAnalitica analitica(db);
    analitica.Abrir(idMujer, PresentadorAnalitica::kAnalisisNuevo);
    ASSERT_EQ(analitica.laboratorios().size(), 2);
    EXPECT_EQ(analitica.laboratorios().at(1).nombre, QStringLiteral("Laboratorio de la consulta"));
    analitica.EligeLaboratorio(5);
    EXPECT_EQ(filaDe(analitica, kGlucosa).intervalo->maximo, std::optional<double>(106));
    // Sin intervalo en ese laboratorio: sin luz y "sin intervalo".
    EXPECT_FALSE(filaDe(analitica, kFerritina).intervalo.has_value());
    analitica.FijaValor(kGlucosa, QStringLiteral("101,5"));
    analitica.FijaValor(kFerritina, QStringLiteral("8"));
    EXPECT_EQ(filaDe(analitica, kGlucosa).luz(), LuzAnalitica::Verde);
    EXPECT_EQ(filaDe(analitica, kFerritina).luz(), LuzAnalitica::Ninguna);
    EXPECT_EQ(filaDe(analitica, kFerritina).observacion(), QStringLiteral("sin intervalo"));
    analitica.Grabar();
    const int id = analitica.idAnalisis();

    PresentadorAnalitica releida(db);
    releida.Abrir(idMujer, id);
    EXPECT_EQ(releida.idLaboratorio(), 5);
    EXPECT_EQ(filaDe(releida, kGlucosa).valor, std::optional<double>(101.5));
    EXPECT_EQ(releida.nota(), QString());

    Ejecuta(db, QStringLiteral("DELETE FROM mParametrosLaboratoriosDeAnalisis WHERE id = 5"));
    releida.Abrir(idMujer, id);
    EXPECT_EQ(releida.idLaboratorio(), 1);
    EXPECT_TRUE(releida.nota().startsWith(
        QStringLiteral("El laboratorio de esta analítica ya no está en la lista")));
    EXPECT_EQ(filaDe(releida, kGlucosa).luz(), LuzAnalitica::Roja);
}

TEST_F(AnaliticaTest, ActualizarNoTocaOtrasAnaliticasYUnFalloNoDejaNada) {
    PresentadorAnalitica primera(db);
    primera.Abrir(idMujer, PresentadorAnalitica::kAnalisisNuevo);
    primera.FijaResumen(QStringLiteral("Primera"));
    primera.FijaValor(kGlucosa, QStringLiteral("90"));
    primera.Grabar();
    PresentadorAnalitica segunda(db);
    segunda.Abrir(idMujer, PresentadorAnalitica::kAnalisisNuevo);
    segunda.FijaResumen(QStringLiteral("Segunda"));
    segunda.Grabar();

    segunda.Editar();
    segunda.FijaResumen(QStringLiteral("Segunda revisada"));
    segunda.FijaValor(kFerritina, QStringLiteral("40"));
    EXPECT_EQ(segunda.Grabar(), QStringLiteral("Analisis actualizado."));
    EXPECT_EQ(ValorEscalar(db, QStringLiteral("SELECT Resumen FROM tAnalisis WHERE id = ?"),
                           {primera.idAnalisis()})
                  .toString(),
              QStringLiteral("Primera"));
    EXPECT_EQ(segunda.resumen(), QStringLiteral("Segunda revisada"));

    segunda.Editar();
    segunda.FijaResumen(QStringLiteral("No debe quedar"));
    segunda.FijaValor(kFerritina, QStringLiteral("12"));
    trofalia::pruebas::ProvocaFallo(db, QStringLiteral("falloAnalisis"), QStringLiteral("INSERT"),
                                    QStringLiteral("tAnalisisDetalle"));
    EXPECT_THROW(segunda.Grabar(), ErrorBaseDeDatos);
    trofalia::pruebas::QuitaFallo(db, QStringLiteral("falloAnalisis"),
                                  QStringLiteral("tAnalisisDetalle"));
    PresentadorAnalitica releida(db);
    releida.Abrir(idMujer, segunda.idAnalisis());
    EXPECT_EQ(releida.resumen(), QStringLiteral("Segunda revisada"));
    EXPECT_EQ(filaDe(releida, kFerritina).valor, std::optional<double>(40));
}

// Grabar una analítica ya guardada sustituye solo los valores de la tabla:
// sin fecha de nacimiento no hay tabla, y el sujeto de la paciente puede no
// llevar un parámetro que se guardó antes.
TEST_F(AnaliticaTest, GrabarConservaLosValoresQueLaTablaNoMuestra) {
    struct Caso {
        const char* nombre;
        bool conNacimiento;
        int filas;
        double glucosaFinal;
    };
    const Caso casos[] = {{"sin fecha de nacimiento", false, 0, 126},
                          {"parámetro que el sujeto no lleva", true, 59, 100}};
    Ejecuta(db,
            QStringLiteral("DELETE FROM mParametrosPorSujeto WHERE idSujeto = 8 AND "
                           "idParametro = ?"),
            {kFerritina});
    for (const Caso& caso : casos) {
        const int idPaciente =
            caso.conNacimiento ? idMujer
                               : trofalia::pruebas::CreaPaciente(db, QDate(), QStringLiteral("F"));
        const int id = InsertaYDevuelveClave(
            db,
            QStringLiteral("INSERT INTO tAnalisis (idPaciente, Fecha, Resumen, "
                           "idReferenciaAnalitica, Visible) VALUES (?, ?, 'Antes', 1, TRUE)"),
            {idPaciente, QDate::currentDate()});
        Ejecuta(db,
                QStringLiteral("INSERT INTO tAnalisisDetalle (idParametro, idAnalisis, Valor) "
                               "VALUES (?, ?, 126), (?, ?, 8)"),
                {kGlucosa, id, kFerritina, id});
        PresentadorAnalitica analitica(db);
        analitica.Abrir(idPaciente, id);
        EXPECT_EQ(analitica.filas().size(), caso.filas) << caso.nombre;
        analitica.Editar();
        analitica.FijaResumen(QStringLiteral("Después"));
        analitica.FijaValor(kGlucosa, QStringLiteral("100"));
        EXPECT_EQ(analitica.Grabar(), QStringLiteral("Analisis actualizado.")) << caso.nombre;
        const Instantanea detalle = AbreConsulta(
            db,
            QStringLiteral("SELECT idParametro, Valor FROM tAnalisisDetalle WHERE idAnalisis = ? "
                           "ORDER BY idParametro"),
            {id});
        ASSERT_EQ(detalle.filas(), 2) << caso.nombre;
        EXPECT_EQ(detalle.valor(0, QStringLiteral("idParametro")).toInt(), kGlucosa);
        EXPECT_EQ(detalle.valor(0, QStringLiteral("Valor")).toDouble(), caso.glucosaFinal)
            << caso.nombre;
        EXPECT_EQ(detalle.valor(1, QStringLiteral("idParametro")).toInt(), kFerritina);
        EXPECT_EQ(detalle.valor(1, QStringLiteral("Valor")).toDouble(), 8) << caso.nombre;
    }
}

TEST_F(AnaliticaTest, ElFiltroMuestraLosGruposPulsadosOTodos) {
    PresentadorAnalitica analitica(db);
    analitica.Abrir(idMujer, PresentadorAnalitica::kAnalisisNuevo);
    EXPECT_EQ(analitica.filasVisibles().size(), 60);
    analitica.FijaFiltro(GrupoAnalitica::Urinario, true);
    EXPECT_EQ(analitica.filasVisibles().size(), 6);
    analitica.FijaFiltro(GrupoAnalitica::Hormonal, true);
    const QVector<int> visibles = analitica.filasVisibles();
    ASSERT_EQ(visibles.size(), 11);
    EXPECT_EQ(analitica.filas().at(visibles.first()).grupo, GrupoAnalitica::Hormonal);
    EXPECT_EQ(analitica.filas().at(visibles.last()).grupo, GrupoAnalitica::Urinario);
    analitica.FijaFiltro(GrupoAnalitica::Bioquimico, true);
    analitica.FijaFiltro(GrupoAnalitica::Hematologico, true);
    EXPECT_EQ(analitica.filasVisibles().size(), 60);
    for (GrupoAnalitica grupo : kGruposAnalitica) {
        analitica.FijaFiltro(grupo, false);
    }
    EXPECT_EQ(analitica.filasVisibles().size(), 60);
}

TEST_F(AnaliticaTest, SinFechaDeNacimientoLaTablaQuedaVaciaConAviso) {
    const int id = trofalia::pruebas::CreaPaciente(db, QDate(), QStringLiteral("M"));
    PresentadorAnalitica analitica(db);
    analitica.Abrir(id, PresentadorAnalitica::kAnalisisNuevo);
    EXPECT_TRUE(analitica.filas().isEmpty());
    EXPECT_EQ(analitica.edadAnios(), std::nullopt);
    EXPECT_FALSE(analitica.nota().isEmpty());
    EXPECT_THROW(analitica.Abrir(id, 999), ErrorFormulario);
}
