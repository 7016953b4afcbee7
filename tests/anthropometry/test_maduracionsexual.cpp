// La maduración sexual sin ventana: edad de cada posición de los
// deslizadores con las escalas de referencia, marcas de los extremos, edad
// mínima para empezar y grabación.
#include <gtest/gtest.h>

#include "anthropometry/presentadormaduracion.h"
#include "core/basededatos.h"
#include "core/errorformulario.h"
#include "support/basedeprueba.h"

using namespace trofalia::anthropometry;
using trofalia::core::ErrorFormulario;
using trofalia::core::InsertaYDevuelveClave;
using trofalia::pruebas::BaseDePrueba;
using trofalia::pruebas::CuentaFilas;

namespace {

const QDate kHoy(2026, 3, 1);

}  // namespace

class MaduracionSexualTest : public BaseDePrueba {
protected:
    int paciente(const char* sexo, const QDate& nacimiento) {
        return InsertaYDevuelveClave(
            db,
            QStringLiteral("INSERT INTO tPaciente (Apellidos, Nombres, Sexo, FechaNacimiento, "
                           "Visible) VALUES ('Prueba', 'Maduración', ?, ?, TRUE)"),
            {QString::fromLatin1(sexo), nacimiento});
    }
};

TEST(PosicionesMaduracion, ImparEsEstadioYParEstaEntreDos) {
    EXPECT_EQ(EstadiosDePosicion(1), QVector<int>({1}));
    EXPECT_EQ(EstadiosDePosicion(4), QVector<int>({2, 3}));
    EXPECT_EQ(EstadiosDePosicion(9), QVector<int>({5}));
    EXPECT_TRUE(EstadiosDePosicion(10).isEmpty());
    EXPECT_EQ(PosicionDeEstadio(3), 5);
    EXPECT_EQ(PosicionTrasEstadio(3), 6);
}

// Edades medias de Marshall y Tanner; el estadio 1 vale 9 años en los niños y
// 8 en las niñas. Las medias están hechas a mano.
TEST_F(MaduracionSexualTest, EdadBiologicaDePosicionesParesEImpares) {
    struct Caso {
        const char* sexo;
        int genital;
        int piloso;
        double edad;
        const char* texto;
        const char* marca;
    };
    const Caso casos[] = {
        // G2 11.64; entre P2 13.44 y P3 13.90 = 13.67
        {"M", 3, 4, 12.655, "12.7", ""},
        // entre G1 9 y G2 11.64 = 10.32; P4 14.36
        {"M", 2, 7, 12.34, "12.3", ""},
        // entre M3 12.15 y M4 13.11 = 12.63; P3 12.36
        {"F", 6, 5, 12.495, "12.5", ""},
        {"F", 1, 1, 8.0, "8.0", "<="},
        // M5 15.33; P5 14.41
        {"F", 9, 9, 14.87, "14.9", ">="},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(QStringLiteral("%1 %2/%3")
                         .arg(caso.sexo)
                         .arg(caso.genital)
                         .arg(caso.piloso)
                         .toStdString());
        PresentadorMaduracionSexual maduracion(db);
        maduracion.Abrir(paciente(caso.sexo, QDate(2013, 1, 15)),
                         PresentadorMaduracionSexual::kNueva, kHoy);
        ASSERT_TRUE(maduracion.editando());
        maduracion.FijaPosicion(EscalaMaduracion::Genital, caso.genital);
        maduracion.FijaPosicion(EscalaMaduracion::Piloso, caso.piloso);
        ASSERT_TRUE(maduracion.edadBiologica().has_value());
        EXPECT_NEAR(*maduracion.edadBiologica(), caso.edad, 1e-9);
        EXPECT_EQ(maduracion.textoEdadBiologica(), QString::fromUtf8(caso.texto));
        EXPECT_EQ(maduracion.marca(), QString::fromUtf8(caso.marca));
    }
}

TEST_F(MaduracionSexualTest, CadaSexoVeSusCincoEstadiosPorEscala) {
    PresentadorMaduracionSexual maduracion(db);
    maduracion.Abrir(paciente("F", QDate(2013, 1, 15)), PresentadorMaduracionSexual::kNueva, kHoy);
    const auto& mamas = maduracion.estadios(EscalaMaduracion::Genital);
    ASSERT_EQ(mamas.size(), kEstadiosMaduracion);
    EXPECT_TRUE(mamas.at(1).nombre.startsWith(QStringLiteral("M2")));
    EXPECT_DOUBLE_EQ(mamas.at(1).edad, 11.15);
    EXPECT_FALSE(mamas.at(1).descripcion.isEmpty());
    ASSERT_EQ(maduracion.estadios(EscalaMaduracion::Piloso).size(), kEstadiosMaduracion);
}

TEST_F(MaduracionSexualTest, FueraDeCincoAVeintiCincoAniosNoSeEmpieza) {
    const struct {
        QDate nacimiento;
        bool puede;
    } casos[] = {{QDate(2022, 1, 10), false},  // 4 años
                 {QDate(2021, 3, 10), true},   // 5 años justos
                 {QDate(2000, 1, 10), false},  // 26 años
                 {QDate(), false}};
    for (const auto& caso : casos) {
        PresentadorMaduracionSexual maduracion(db);
        maduracion.Abrir(paciente("M", caso.nacimiento), PresentadorMaduracionSexual::kNueva, kHoy);
        EXPECT_EQ(maduracion.puedeEditar(), caso.puede) << caso.nacimiento.toString().toStdString();
        EXPECT_EQ(maduracion.editando(), caso.puede);
        EXPECT_EQ(maduracion.edadAnios().has_value(), caso.nacimiento.isValid());
        if (!caso.puede) {
            EXPECT_FALSE(maduracion.nota().isEmpty());
            EXPECT_THROW(maduracion.Grabar(), ErrorFormulario);
        }
    }
    EXPECT_EQ(CuentaFilas(db, QStringLiteral("tPacienteMaduracionSexual")), 0);
}

TEST_F(MaduracionSexualTest, GrabarDosVecesEsUnaValoracionQueSeVuelveALeer) {
    const int id = paciente("M", QDate(2012, 6, 1));
    PresentadorMaduracionSexual maduracion(db);
    maduracion.Abrir(id, PresentadorMaduracionSexual::kNueva, kHoy);
    maduracion.FijaPosicion(EscalaMaduracion::Genital, 3);
    maduracion.FijaPosicion(EscalaMaduracion::Piloso, 4);
    EXPECT_EQ(maduracion.Grabar(), QStringLiteral("Estadio grabado"));
    EXPECT_FALSE(maduracion.editando());
    maduracion.Editar();
    maduracion.FijaPosicion(EscalaMaduracion::Piloso, 6);
    EXPECT_EQ(maduracion.Grabar(), QStringLiteral("Estadio Actualizado"));
    EXPECT_EQ(CuentaFilas(db, QStringLiteral("tPacienteMaduracionSexual")), 1);

    PresentadorMaduracionSexual reabierta(db);
    reabierta.Abrir(id, maduracion.idEvento(), QDate(2027, 1, 1));
    EXPECT_FALSE(reabierta.editando());
    EXPECT_EQ(reabierta.fecha(), kHoy);
    EXPECT_EQ(reabierta.posicion(EscalaMaduracion::Genital), 3);
    EXPECT_EQ(reabierta.posicion(EscalaMaduracion::Piloso), 6);
    reabierta.FijaPosicion(EscalaMaduracion::Genital, 9);  // al ver no cambia
    EXPECT_EQ(reabierta.posicion(EscalaMaduracion::Genital), 3);
}
