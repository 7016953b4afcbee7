// El estudio de antropometría para deportistas en la base: lo que propone uno
// nuevo, grabar dos veces (un solo estudio), la relectura, la validación, la
// actualización que no encuentra su fila y los estudios anteriores.
#include <gtest/gtest.h>

#include "anthropometry/presentadordeporte.h"
#include "core/basededatos.h"
#include "core/errorformulario.h"
#include "support/basedeprueba.h"

using namespace trofalia::anthropometry;
using trofalia::core::Ejecuta;
using trofalia::core::ErrorBaseDeDatos;
using trofalia::core::ErrorFormulario;
using trofalia::core::InsertaYDevuelveClave;
using trofalia::pruebas::BaseDePrueba;
using trofalia::pruebas::CuentaFilas;

namespace {

const QDate kHoy(2026, 12, 13);

// Las medidas del deportista de referencia de las pruebas del cálculo.
const std::pair<CampoDeporte, const char*> kMedidas[] = {
    {CampoDeporte::Peso, "70"},
    {CampoDeporte::Talla, "175"},
    {CampoDeporte::PliegueBiceps, "5"},
    {CampoDeporte::PliegueTriceps, "10"},
    {CampoDeporte::PliegueSubescapular, "12"},
    {CampoDeporte::PliegueSuprailiaco, "8"},
    {CampoDeporte::PlieguePierna, "7"},
    {CampoDeporte::PliegueAbdominal, "14"},
    {CampoDeporte::PliegueMuslo, "15"},
    {CampoDeporte::DiametroBiestiloideo, "5,6"},
    {CampoDeporte::DiametroHumero, "7"},
    {CampoDeporte::DiametroFemur, "9.6"},
    {CampoDeporte::PerimetroAntebrazo, "27"},
    {CampoDeporte::PerimetroBrazo, "33"},
    {CampoDeporte::PerimetroMuslo, "55"},
    {CampoDeporte::PerimetroPierna, "37"},
};

void Rellena(PresentadorDeporte& p) {
    for (const auto& [campo, texto] : kMedidas) {
        p.FijaTexto(campo, QString::fromLatin1(texto));
    }
}

}  // namespace

class PresentadorDeporteTest : public BaseDePrueba {
protected:
    void SetUp() override {
        BaseDePrueba::SetUp();
        idPaciente = InsertaYDevuelveClave(
            db,
            QStringLiteral("INSERT INTO tPaciente (Apellidos, Nombres, Sexo, FechaNacimiento, "
                           "Visible) VALUES ('Prueba', 'Atleta', 'F', ?, TRUE)"),
            {QDate(2000, 6, 13)});
    }
    int idPaciente = 0;
};

TEST_F(PresentadorDeporteTest, UnEstudioNuevoTomaElSexoYLaUltimaVisita) {
    for (const auto& [fecha, peso, talla] :
         {std::tuple{QDate(2026, 1, 10), 60.0, 160.0}, std::tuple{QDate(2026, 11, 2), 62.5, 161.0},
          std::tuple{kHoy, 99.0, 199.0}}) {
        const int visita = InsertaYDevuelveClave(
            db,
            QStringLiteral("INSERT INTO tVisitas (idPaciente, Fecha, Visible) VALUES (?, ?, TRUE)"),
            {idPaciente, fecha});
        for (const auto& [medida, valor] : {std::pair{1, peso}, std::pair{2, talla}}) {
            Ejecuta(db,
                    QStringLiteral("INSERT INTO tVisitasDatosAntropometricos (idVisita, "
                                   "idDatoAntropometrico, Valor) VALUES (?, ?, ?)"),
                    {visita, medida, valor});
        }
    }
    PresentadorDeporte p(db);
    p.Abrir(idPaciente, PresentadorDeporte::kEstudioNuevo, kHoy);
    EXPECT_EQ(p.sexo(), SexoDeportista::Mujer);
    EXPECT_EQ(p.texto(CampoDeporte::PorcentajeGraso), QStringLiteral("12"));
    EXPECT_EQ(p.texto(CampoDeporte::Peso), QStringLiteral("62.5"));
    EXPECT_EQ(p.texto(CampoDeporte::Talla), QStringLiteral("161"));
    EXPECT_EQ(p.edadAnios(), 26);
    EXPECT_TRUE(p.editando());
}

TEST_F(PresentadorDeporteTest, GrabarDosVecesEsUnSoloEstudio) {
    PresentadorDeporte p(db);
    p.Abrir(idPaciente, PresentadorDeporte::kEstudioNuevo, kHoy);
    Rellena(p);
    p.FijaResumen(QStringLiteral("Pretemporada d'hivern"));
    EXPECT_EQ(p.Grabar(), QStringLiteral("Estudio de antropometría grabado."));
    const int id = p.idEstudio();
    EXPECT_NE(id, PresentadorDeporte::kEstudioNuevo);
    EXPECT_FALSE(p.editando());
    p.Editar();
    p.FijaTexto(CampoDeporte::PorcentajeGraso, QStringLiteral("14"));
    EXPECT_EQ(p.Grabar(), QStringLiteral("Estudio de antropometría actualizado."));
    EXPECT_EQ(p.idEstudio(), id);
    EXPECT_EQ(CuentaFilas(db, QStringLiteral("tAntropometriaDeporte")), 1);

    PresentadorDeporte otra(db);
    otra.Abrir(idPaciente, id, kHoy.addDays(3));
    EXPECT_EQ(otra.fecha(), kHoy);
    EXPECT_EQ(otra.resumen(), QStringLiteral("Pretemporada d'hivern"));
    EXPECT_EQ(otra.texto(CampoDeporte::PorcentajeGraso), QStringLiteral("14"));
    EXPECT_EQ(otra.texto(CampoDeporte::DiametroBiestiloideo), QStringLiteral("5.6"));
    EXPECT_TRUE(otra.resultados().completo);
    EXPECT_NEAR(otra.resultados().somatotipo->mesomorfia, 5.2109, 1e-4);
    EXPECT_FALSE(otra.HayCambios());
}

TEST_F(PresentadorDeporteTest, LoQueFaltaOLoQueNoEsUnNumeroNoSeGraba) {
    PresentadorDeporte p(db);
    p.Abrir(idPaciente, PresentadorDeporte::kEstudioNuevo, kHoy);
    Rellena(p);
    p.FijaTexto(CampoDeporte::PliegueMuslo, QString());
    p.FijaTexto(CampoDeporte::Talla, QStringLiteral("alto"));
    p.FijaTexto(CampoDeporte::PliegueTriceps, QStringLiteral("1e155"));
    try {
        p.Grabar();
        FAIL() << "se esperaba un error del formulario";
    } catch (const ErrorFormulario& error) {
        EXPECT_EQ(
            error.lineas(),
            (QStringList{QStringLiteral("Complete los datos"),
                         QStringLiteral("«Talla (cm)» no es un número."),
                         QStringLiteral("«Pliegue tricipital (mm)» no puede pasar de 1000.")}));
    }
    EXPECT_EQ(CuentaFilas(db, QStringLiteral("tAntropometriaDeporte")), 0);
    EXPECT_TRUE(p.nuevo());
}

TEST_F(PresentadorDeporteTest, ActualizarUnEstudioQueYaNoEstaEsUnFallo) {
    PresentadorDeporte p(db);
    p.Abrir(idPaciente, PresentadorDeporte::kEstudioNuevo, kHoy);
    Rellena(p);
    p.Grabar();
    Ejecuta(db, QStringLiteral("DELETE FROM tAntropometriaDeporte"));
    p.Editar();
    EXPECT_THROW(p.Grabar(), ErrorBaseDeDatos);
    EXPECT_EQ(CuentaFilas(db, QStringLiteral("tAntropometriaDeporte")), 0);
}

TEST_F(PresentadorDeporteTest, LosEstudiosAnterioresCompletosVanALaSomatocarta) {
    for (int i = 0; i < 2; ++i) {
        PresentadorDeporte p(db);
        p.Abrir(idPaciente, PresentadorDeporte::kEstudioNuevo, kHoy.addDays(-30 + i));
        Rellena(p);
        p.Grabar();
    }
    // Uno oculto no cuenta.
    Ejecuta(db, QStringLiteral("UPDATE tAntropometriaDeporte SET Visible = FALSE WHERE fecha = ?"),
            {kHoy.addDays(-30)});
    PresentadorDeporte p(db);
    p.Abrir(idPaciente, PresentadorDeporte::kEstudioNuevo, kHoy);
    ASSERT_EQ(p.anteriores().size(), 1);
    EXPECT_EQ(p.anteriores().constFirst().fecha, kHoy.addDays(-29));
    EXPECT_NEAR(p.anteriores().constFirst().somatotipo.endomorfia, 2.97092, 1e-4);
}

TEST_F(PresentadorDeporteTest, UnEstudioAntiguoNoVeLosPosterioresComoAnteriores) {
    QVector<int> ids;
    for (const QDate& fecha : {kHoy.addDays(-60), kHoy.addDays(-30), kHoy.addDays(-30), kHoy}) {
        PresentadorDeporte p(db);
        p.Abrir(idPaciente, PresentadorDeporte::kEstudioNuevo, fecha);
        Rellena(p);
        p.Grabar();
        ids << p.idEstudio();
    }
    const auto idsAnteriores = [&](int idEstudio) {
        PresentadorDeporte p(db);
        p.Abrir(idPaciente, idEstudio, kHoy);
        QVector<int> vistos;
        for (const SomatotipoAnterior& anterior : p.anteriores()) {
            vistos << anterior.idEstudio;
        }
        return vistos;
    };
    // El de hace 30 días grabado primero ve solo el de hace 60; el segundo de
    // ese día ve también el primero; el de hoy, los tres.
    EXPECT_EQ(idsAnteriores(ids[1]), (QVector<int>{ids[0]}));
    EXPECT_EQ(idsAnteriores(ids[2]), (QVector<int>{ids[0], ids[1]}));
    EXPECT_EQ(idsAnteriores(ids[3]), (QVector<int>{ids[0], ids[1], ids[2]}));
    EXPECT_TRUE(idsAnteriores(ids[0]).isEmpty());
}

TEST_F(PresentadorDeporteTest, ElInformeLlevaLosValoresDelEstudio) {
    PresentadorDeporte p(db);
    p.Abrir(idPaciente, PresentadorDeporte::kEstudioNuevo, kHoy);
    Rellena(p);
    p.FijaTexto(CampoDeporte::PorcentajeGraso, QStringLiteral("10"));
    p.Grabar();
    const trofalia::core::ModeloInforme informe = p.Informe(QStringLiteral("Atleta Prueba"));
    QHash<QString, QString> campos;
    for (const auto& campo : informe.campos) {
        campos.insert(campo.etiqueta, campo.valor);
    }
    EXPECT_EQ(campos.value(QStringLiteral("Peso real")), QStringLiteral("70.0 kg"));
    EXPECT_EQ(campos.value(QStringLiteral("Peso óptimo")), QStringLiteral("68.0 kg"));
    EXPECT_EQ(campos.value(QStringLiteral("Sobrepeso")), QStringLiteral("2.0 kg"));
    EXPECT_EQ(campos.value(QStringLiteral("Porcentaje del peso ideal")),
              QStringLiteral("102.9 %"));  // 70 / 68.04389
    // Una mujer: 0.1548 × 66 + 3.58 = 13.7968.
    EXPECT_EQ(campos.value(QStringLiteral("Porcentaje graso (Yuhasz)")), QStringLiteral("13.8 %"));
    EXPECT_EQ(campos.value(QStringLiteral("Masa muscular (Martin)")), QStringLiteral("41.6 kg"));
    EXPECT_EQ(informe.filas.size(), 16);
}
