#include <gtest/gtest.h>

#include "core/basededatos.h"
#include "core/errorformulario.h"
#include "patients/historiaclinica.h"
#include "patients/pacientedeprueba.h"
#include "support/basedeprueba.h"

using namespace trofalia::core;
using namespace trofalia::patients;
using trofalia::pruebas::BaseDePrueba;
using trofalia::pruebas::CuentaFilas;

namespace {

// Subclases del catálogo de la semilla usadas en las pruebas: 6 (Diabetes y
// glucemia, hallazgos 29 a 32) y 1 (Antecedentes personales, 1 a 8).
constexpr int kDiabetes = 6;
constexpr int kAntecedentes = 1;

}  // namespace

class HistoriaClinicaTest : public BaseDePrueba {
protected:
    void SetUp() override {
        BaseDePrueba::SetUp();
        idPaciente = trofalia::pruebas::CreaPaciente(db, QDate(1970, 1, 1), QStringLiteral("F"));
    }
    int idPaciente = 0;
};

TEST_F(HistoriaClinicaTest, ElCatalogoTieneLoQueUnDietistaPregunta) {
    const QVector<ClaseHistoria> catalogo = LeeCatalogoHistoria(db);
    ASSERT_EQ(catalogo.size(), 12);
    EXPECT_EQ(catalogo.at(0).nombre, QStringLiteral("Antecedentes personales y familiares"));
    EXPECT_EQ(catalogo.at(11).nombre, QStringLiteral("Psicología y relación con la comida"));
    int hallazgos = 0;
    QStringList intolerancias;
    for (const ClaseHistoria& clase : catalogo) {
        EXPECT_FALSE(clase.subclases.isEmpty()) << clase.nombre.toStdString();
        for (const SubclaseHistoria& s : clase.subclases) {
            EXPECT_FALSE(s.hallazgos.isEmpty()) << s.nombre.toStdString();
            hallazgos += s.hallazgos.size();
            if (s.nombre == QStringLiteral("Intolerancias")) {
                for (const HallazgoHistoria& h : s.hallazgos) {
                    intolerancias << h.nombre;
                }
            }
        }
    }
    EXPECT_EQ(hallazgos, 109);
    EXPECT_TRUE(intolerancias.contains(QStringLiteral("Enfermedad celíaca")));
    EXPECT_TRUE(intolerancias.contains(QStringLiteral("Intolerancia a la lactosa")));
    PresentadorHistoria historia(db);
    historia.Abrir(idPaciente, 0);
    ASSERT_TRUE(historia.primeraSubclase().has_value());
    EXPECT_EQ(*historia.primeraSubclase(), kAntecedentes);
    ASSERT_NE(historia.subclase(kDiabetes), nullptr);
    EXPECT_EQ(historia.subclase(kDiabetes)->nombre, QStringLiteral("Diabetes y glucemia"));
}

// Lo que el usuario escribe vuelve tal cual, también los caracteres que
// otras formas de guardar usan como separadores.
struct CasoTexto {
    const char* nombre;
    const char* resumen;
    const char* texto;
    QVector<int> marcados;
};

class TextoDeHistoriaTest : public HistoriaClinicaTest,
                            public ::testing::WithParamInterface<CasoTexto> {};

TEST_P(TextoDeHistoriaTest, TextoYMarcasVuelvenExactos) {
    const CasoTexto& caso = GetParam();
    PresentadorHistoria historia(db);
    historia.Abrir(idPaciente, 0);
    EXPECT_TRUE(historia.editando());
    historia.FijaResumen(QString::fromUtf8(caso.resumen));
    historia.FijaTexto(kDiabetes, QString::fromUtf8(caso.texto));
    for (int hallazgo : caso.marcados) {
        historia.CambiaMarca(kDiabetes, hallazgo);
    }
    EXPECT_EQ(historia.Grabar(), QStringLiteral("Historia grabada."));
    EXPECT_FALSE(historia.editando());
    ASSERT_GT(historia.idHistoria(), 0);

    PresentadorHistoria releida(db);
    releida.Abrir(idPaciente, historia.idHistoria());
    EXPECT_FALSE(releida.editando());
    EXPECT_EQ(releida.resumen(), QString::fromUtf8(caso.resumen));
    EXPECT_EQ(releida.texto(kDiabetes), QString::fromUtf8(caso.texto));
    for (int hallazgo = 29; hallazgo <= 32; ++hallazgo) {
        EXPECT_EQ(releida.marcado(kDiabetes, hallazgo), caso.marcados.contains(hallazgo))
            << hallazgo;
    }
    EXPECT_TRUE(releida.tieneContenido(kDiabetes));
    EXPECT_FALSE(releida.tieneContenido(kAntecedentes));
}

INSTANTIATE_TEST_SUITE_P(
    Casos, TextoDeHistoriaTest,
    ::testing::Values(CasoTexto{"Sencillo", "Control de peso", "DM2 desde 2015", {30}},
                      CasoTexto{"Barras", "a|b", "HbA1c 7|8 %|", {29, 32}},
                      CasoTexto{"SeparadorDeMarca", "¤", "1¤0|35¤1", {}},
                      CasoTexto{"Apostrofo", "O'Donnell", "Dice: 'no tomo azúcar'", {31}},
                      CasoTexto{"SoloMarcas", "", "", {29, 30, 31, 32}}),
    [](const ::testing::TestParamInfo<CasoTexto>& info) { return info.param.nombre; });

TEST_F(HistoriaClinicaTest, SoloSeGrabanLasSubclasesConContenidoYUnaVez) {
    PresentadorHistoria historia(db);
    historia.Abrir(idPaciente, 0);
    historia.FijaTexto(kAntecedentes, QStringLiteral("Padre con HTA"));
    historia.FijaTexto(kDiabetes, QStringLiteral("   "));
    historia.Grabar();
    const int id = historia.idHistoria();
    // Antecedentes personales tiene 8 hallazgos: se graban todos, en "0".
    const auto cuenta = [this, id](const char* tabla, const char* condicion) {
        return ValorEscalar(db,
                            QStringLiteral("SELECT COUNT(*) FROM %1 WHERE idHistoria = ? %2")
                                .arg(QLatin1String(tabla), QLatin1String(condicion)),
                            {id})
            .toInt();
    };
    EXPECT_EQ(cuenta("tHistoriaDescripcion", ""), 1);
    EXPECT_EQ(cuenta("tHistoriaDescripcionAnalitica", "AND idSubClase = 1"), 8);
    EXPECT_EQ(cuenta("tHistoriaDescripcionAnalitica", "AND Descripcion = '0'"), 8);
    EXPECT_FALSE(historia.tieneContenido(kDiabetes));

    historia.Editar();
    historia.CambiaMarca(kAntecedentes, 2);
    historia.Grabar();
    EXPECT_EQ(historia.idHistoria(), id);
    EXPECT_EQ(CuentaFilas(db, QStringLiteral("tHistoria")), 1);
    EXPECT_EQ(cuenta("tHistoriaDescripcion", ""), 1);
    EXPECT_EQ(cuenta("tHistoriaDescripcionAnalitica", ""), 8);
    EXPECT_EQ(cuenta("tHistoriaDescripcionAnalitica", "AND Descripcion = '1'"), 1);
    EXPECT_TRUE(historia.marcado(kAntecedentes, 2));

    // Quitar el texto y la marca deja la subclase sin contenido: no se graba.
    historia.Editar();
    historia.FijaTexto(kAntecedentes, QString());
    historia.CambiaMarca(kAntecedentes, 2);
    historia.Grabar();
    EXPECT_EQ(cuenta("tHistoriaDescripcion", ""), 0);
    EXPECT_EQ(cuenta("tHistoriaDescripcionAnalitica", ""), 0);
}

TEST_F(HistoriaClinicaTest, CancelarDescartaLoNoGrabado) {
    PresentadorHistoria nueva(db);
    nueva.Abrir(idPaciente, 0);
    EXPECT_FALSE(nueva.Cancelar());
    nueva.FijaTexto(kDiabetes, QStringLiteral("Prediabetes"));
    nueva.Grabar();
    nueva.Editar();
    EXPECT_FALSE(nueva.HayCambios());
    // Una subclase tocada y dejada vacía no es un cambio.
    nueva.CambiaMarca(kAntecedentes, 1);
    nueva.CambiaMarca(kAntecedentes, 1);
    EXPECT_FALSE(nueva.HayCambios());
    nueva.FijaTexto(kDiabetes, QStringLiteral("Cambiado"));
    EXPECT_TRUE(nueva.HayCambios());
    nueva.FijaResumen(QStringLiteral("Cambiado"));
    EXPECT_TRUE(nueva.Cancelar());
    EXPECT_FALSE(nueva.HayCambios());
    EXPECT_FALSE(nueva.editando());
    EXPECT_EQ(nueva.texto(kDiabetes), QStringLiteral("Prediabetes"));
    EXPECT_EQ(nueva.resumen(), QString());
}

TEST_F(HistoriaClinicaTest, UnFalloDejaLaBaseComoEstaba) {
    PresentadorHistoria historia(db);
    historia.Abrir(idPaciente, 0);
    historia.FijaTexto(kDiabetes, QStringLiteral("DM1"));
    historia.Grabar();
    const int id = historia.idHistoria();
    historia.Editar();
    historia.FijaResumen(QStringLiteral("Nuevo resumen"));
    historia.FijaTexto(kAntecedentes, QStringLiteral("Obesidad"));
    trofalia::pruebas::ProvocaFallo(db, QStringLiteral("falloHistoria"), QStringLiteral("INSERT"),
                                    QStringLiteral("tHistoriaDescripcionAnalitica"),
                                    QStringLiteral("NEW.idSubClase = 6"));
    EXPECT_THROW(historia.Grabar(), ErrorBaseDeDatos);
    trofalia::pruebas::QuitaFallo(db, QStringLiteral("falloHistoria"),
                                  QStringLiteral("tHistoriaDescripcionAnalitica"));
    PresentadorHistoria releida(db);
    releida.Abrir(idPaciente, id);
    EXPECT_EQ(releida.resumen(), QString());
    EXPECT_EQ(releida.texto(kDiabetes), QStringLiteral("DM1"));
    EXPECT_FALSE(releida.tieneContenido(kAntecedentes));
}

TEST_F(HistoriaClinicaTest, TextosDemasiadoLargosSeAvisanSinGrabar) {
    PresentadorHistoria historia(db);
    historia.Abrir(idPaciente, 0);
    historia.FijaResumen(QString(251, QLatin1Char('a')));
    historia.FijaTexto(kDiabetes, QString(251, QLatin1Char('b')));
    try {
        historia.Grabar();
        FAIL() << "Debía rechazar los textos";
    } catch (const ErrorFormulario& error) {
        EXPECT_EQ(error.lineas(),
                  QStringList({QStringLiteral("El resumen no puede pasar de 250 caracteres."),
                               QStringLiteral("El texto de «Diabetes y glucemia» no puede pasar "
                                              "de 250 caracteres.")}));
    }
    EXPECT_EQ(CuentaFilas(db, QStringLiteral("tHistoria")), 0);
}

// Dos puestos abren la historia nueva del mismo paciente: el primero la crea;
// el segundo no crea otra (nunca se volvería a abrir) y se le dice qué hacer.
TEST_F(HistoriaClinicaTest, ElSegundoPuestoNoCreaOtraHistoria) {
    PresentadorHistoria primero(db);
    PresentadorHistoria segundo(db);
    primero.Abrir(idPaciente, 0);
    segundo.Abrir(idPaciente, 0);
    primero.FijaTexto(kDiabetes, QStringLiteral("DM2"));
    segundo.FijaTexto(kAntecedentes, QStringLiteral("Madre obesa"));
    segundo.FijaResumen(QStringLiteral("Del segundo"));
    EXPECT_EQ(primero.Grabar(), QStringLiteral("Historia grabada."));
    try {
        segundo.Grabar();
        FAIL() << "Debía rechazar una segunda historia";
    } catch (const ErrorFormulario& error) {
        EXPECT_EQ(error.lineas(),
                  QStringList({QStringLiteral("Otro puesto ha creado ya la historia clínica de "
                                              "este paciente: no se ha grabado nada."),
                               QStringLiteral("Salga de la historia clínica y vuelva a abrirla "
                                              "para ver la guardada y añadir en ella lo que "
                                              "haya escrito.")}));
    }
    EXPECT_EQ(CuentaFilas(db, QStringLiteral("tHistoria")), 1);
    EXPECT_EQ(segundo.idHistoria(), 0);
    PresentadorHistoria releida(db);
    releida.Abrir(idPaciente, primero.idHistoria());
    EXPECT_EQ(releida.texto(kDiabetes), QStringLiteral("DM2"));
    EXPECT_FALSE(releida.tieneContenido(kAntecedentes));
    EXPECT_EQ(releida.resumen(), QString());
}

// Lo guardado para una subclase o un hallazgo que el catálogo ya no tiene no
// se borra al grabar de nuevo la historia.
TEST_F(HistoriaClinicaTest, GrabarConservaLoQueElCatalogoYaNoTiene) {
    PresentadorHistoria historia(db);
    historia.Abrir(idPaciente, 0);
    historia.FijaTexto(kAntecedentes, QStringLiteral("Padre con HTA"));
    historia.FijaTexto(kDiabetes, QStringLiteral("DM2"));
    historia.FijaMarca(kDiabetes, 29, true);
    historia.FijaMarca(kDiabetes, 30, true);
    historia.Grabar();
    const int id = historia.idHistoria();
    Ejecuta(db, QStringLiteral("DELETE FROM mDetallesPorDescribir WHERE idSubClaseDetalle = ?"),
            {kAntecedentes});
    Ejecuta(db, QStringLiteral("DELETE FROM mSubClaseDetalle WHERE id = ?"), {kAntecedentes});
    Ejecuta(db, QStringLiteral("DELETE FROM mDetallesPorDescribir WHERE id = 29"));

    PresentadorHistoria otra(db);
    otra.Abrir(idPaciente, id);
    EXPECT_EQ(otra.subclase(kAntecedentes), nullptr);
    otra.Editar();
    otra.FijaResumen(QStringLiteral("Revisada"));
    otra.FijaMarca(kDiabetes, 30, false);
    otra.FijaMarca(kDiabetes, 31, true);
    EXPECT_EQ(otra.Grabar(), QStringLiteral("Historia grabada."));

    const Instantanea textos = AbreConsulta(
        db,
        QStringLiteral("SELECT idSubClase, Descripcion FROM tHistoriaDescripcion WHERE "
                       "idHistoria = ? ORDER BY idSubClase"),
        {id});
    ASSERT_EQ(textos.filas(), 2);
    EXPECT_EQ(textos.valor(0, QStringLiteral("Descripcion")).toString(),
              QStringLiteral("Padre con HTA"));
    EXPECT_EQ(textos.valor(1, QStringLiteral("Descripcion")).toString(), QStringLiteral("DM2"));
    const Instantanea marcas = AbreConsulta(
        db,
        QStringLiteral("SELECT idSubClase, idDetalleHistoria FROM tHistoriaDescripcionAnalitica "
                       "WHERE idHistoria = ? AND Descripcion = '1' ORDER BY idDetalleHistoria"),
        {id});
    ASSERT_EQ(marcas.filas(), 2);
    EXPECT_EQ(marcas.valor(0, QStringLiteral("idDetalleHistoria")).toInt(), 29);
    EXPECT_EQ(marcas.valor(1, QStringLiteral("idDetalleHistoria")).toInt(), 31);
    // Antecedentes personales conserva sus 8 hallazgos en "0".
    EXPECT_EQ(ValorEscalar(db,
                           QStringLiteral("SELECT COUNT(*) FROM tHistoriaDescripcionAnalitica "
                                          "WHERE idHistoria = ? AND idSubClase = ?"),
                           {id, kAntecedentes})
                  .toInt(),
              8);
}
