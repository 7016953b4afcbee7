// Los informes de pacientes y el de antropometría para deportistas
// producidos como PDF sin ventanas.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "anthropometry/presentadordeporte.h"
#include "core/basededatos.h"
#include "core/informe.h"
#include "patients/informespacientes.h"
#include "reports/generadorinformes.h"
#include "support/basedeprueba.h"
#include "support/entornodeprueba.h"

using namespace trofalia;
using pruebas::BaseDePrueba;

namespace {

// Texto del PDF (pdftotext de poppler-utils).
QString textoDelPdf(const QString& ruta) {
    QProcess proceso;
    proceso.start(QStringLiteral("pdftotext"),
                  {QStringLiteral("-layout"), ruta, QStringLiteral("-")});
    if (!proceso.waitForFinished(30000)) {
        return {};
    }
    return QString::fromUtf8(proceso.readAllStandardOutput());
}

}  // namespace

class InformesTest : public BaseDePrueba {
protected:
    void SetUp() override {
        BaseDePrueba::SetUp();
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) {
            GTEST_SKIP() << "falta pdftotext (poppler-utils)";
        }
        core::GrabaDatosEspecialista(
            db, {QStringLiteral("Marta Ibáñez"), QStringLiteral("Nutrición <Clínica> & Salud"),
                 QStringLiteral("944 000 000"), QStringLiteral("marta@ejemplo.es")});
        idPaciente = core::InsertaYDevuelveClave(
            db,
            QStringLiteral("INSERT INTO tPaciente (Apellidos, Nombres, Sexo, FechaNacimiento, "
                           "FechaAlta, Ciudad, Observaciones, Visible) VALUES ('Núñez d''Ors', "
                           "'Íñigo', 'M', '1975-04-30', '2026-01-02', 'Bilbao', 'Hipertensión', "
                           "TRUE)"),
            {});
        core::Ejecuta(db, QStringLiteral("INSERT INTO tPaciente (Apellidos, Nombres, Visible) "
                                         "VALUES ('Oculto', 'Nadie', FALSE)"));
        core::Ejecuta(db,
                      QStringLiteral("INSERT INTO tVisitas (idPaciente, Fecha, Resumen, "
                                     "Detallada, Visible) VALUES (?, '2026-02-03', "
                                     "'Primera consulta', FALSE, TRUE)"),
                      {idPaciente});
    }
    int idPaciente = 0;
};

TEST_F(InformesTest, ListaDePacientesEnPdf) {
    const core::ModeloInforme informe = patients::InformeListaPacientes(db);
    ASSERT_EQ(informe.filas.size(), 1) << "los ocultos no salen";
    const QString pdf = carpeta.filePath(QStringLiteral("lista.pdf"));
    ASSERT_TRUE(reports::EscribePdf(informe, pdf));
    const QString texto = textoDelPdf(pdf);
    EXPECT_TRUE(texto.contains(QStringLiteral("Lista de pacientes")));
    EXPECT_TRUE(texto.contains(QStringLiteral("Núñez d'Ors, Íñigo")));
    EXPECT_TRUE(texto.contains(QStringLiteral("Marta Ibáñez")));
    EXPECT_TRUE(texto.contains(QStringLiteral("Nutrición <Clínica> & Salud")));
    EXPECT_TRUE(texto.contains(QStringLiteral("30/04/1975")));
    EXPECT_FALSE(texto.contains(QStringLiteral("Oculto")));
}

TEST_F(InformesTest, EventosDelPacienteEnPdfConFoto) {
    const QString foto = carpeta.filePath(QStringLiteral("foto.jpg"));
    QImage imagen(30, 40, QImage::Format_RGB32);
    imagen.fill(Qt::blue);
    ASSERT_TRUE(imagen.save(foto));
    const core::ModeloInforme informe = patients::InformeEventosPaciente(
        db, idPaciente, QStringLiteral("Ficha de Paciente  "), foto);
    EXPECT_EQ(informe.titulo, QStringLiteral("Informe de Ficha de Paciente"));
    EXPECT_TRUE(reports::GeneraHtml(informe).contains(QStringLiteral("<img")));
    EXPECT_TRUE(reports::GeneraHtml(informe).contains(QStringLiteral("&lt;Clínica&gt;")));
    const QString pdf = carpeta.filePath(QStringLiteral("eventos.pdf"));
    ASSERT_TRUE(reports::EscribePdf(informe, pdf));
    const QString texto = textoDelPdf(pdf);
    EXPECT_TRUE(texto.contains(QStringLiteral("Núñez d'Ors, Íñigo")));
    EXPECT_TRUE(texto.contains(QStringLiteral("Hipertensión")));
    EXPECT_TRUE(texto.contains(QStringLiteral("Primera consulta")));
    EXPECT_TRUE(texto.contains(QStringLiteral("Varón")));
    EXPECT_TRUE(texto.contains(QStringLiteral("marta@ejemplo.es")));
}

TEST_F(InformesTest, AntropometriaParaDeportistasEnPdf) {
    anthropometry::PresentadorDeporte estudio(db);
    estudio.Abrir(idPaciente, anthropometry::PresentadorDeporte::kEstudioNuevo,
                  QDate(2026, 12, 13));
    using anthropometry::CampoDeporte;
    const std::pair<CampoDeporte, const char*> medidas[] = {
        {CampoDeporte::Peso, "70"},
        {CampoDeporte::Talla, "175"},
        {CampoDeporte::PliegueBiceps, "5"},
        {CampoDeporte::PliegueTriceps, "10"},
        {CampoDeporte::PliegueSubescapular, "12"},
        {CampoDeporte::PliegueSuprailiaco, "8"},
        {CampoDeporte::PlieguePierna, "7"},
        {CampoDeporte::PliegueAbdominal, "14"},
        {CampoDeporte::PliegueMuslo, "15"},
        {CampoDeporte::DiametroBiestiloideo, "5.6"},
        {CampoDeporte::DiametroHumero, "7"},
        {CampoDeporte::DiametroFemur, "9.6"},
        {CampoDeporte::PerimetroAntebrazo, "27"},
        {CampoDeporte::PerimetroBrazo, "33"},
        {CampoDeporte::PerimetroMuslo, "55"},
        {CampoDeporte::PerimetroPierna, "37"},
    };
    for (const auto& [campo, valor] : medidas) {
        estudio.FijaTexto(campo, QString::fromLatin1(valor));
    }
    estudio.FijaResumen(QStringLiteral("Pretemporada d'invierno"));
    estudio.Grabar();
    const QString pdf = carpeta.filePath(QStringLiteral("deporte.pdf"));
    ASSERT_TRUE(reports::EscribePdf(estudio.Informe(QStringLiteral("Íñigo Núñez d'Ors")), pdf));
    const QString texto = textoDelPdf(pdf);
    EXPECT_TRUE(texto.contains(QStringLiteral("Antropometría para deportistas")));
    EXPECT_TRUE(texto.contains(QStringLiteral("Íñigo Núñez d'Ors")));
    EXPECT_TRUE(texto.contains(QStringLiteral("68.0 kg")));  // (70 - 8.7605) / 0.9
    EXPECT_TRUE(texto.contains(QStringLiteral("2.97 - 5.21 - 2.50")));
    EXPECT_TRUE(texto.contains(QStringLiteral("Pretemporada d'invierno")));
    EXPECT_TRUE(texto.contains(QStringLiteral("Marta Ibáñez")));
}

TEST(RellenaPlantilla, UnaSolaPasadaSinVolverAExaminarLosValores) {
    const QHash<QString, QString> valores{{QStringLiteral("nombre"), QStringLiteral("{{tabla}}")},
                                          {QStringLiteral("tabla"), QStringLiteral("<table>")},
                                          {QStringLiteral("vacio"), QString()}};
    const struct {
        const char* plantilla;
        const char* esperado;
    } casos[] = {
        {"Paciente: {{nombre}}", "Paciente: {{tabla}}"},
        {"{{nombre}}{{tabla}}", "{{tabla}}<table>"},
        {"{{tabla}} y {{tabla}}", "<table> y <table>"},
        {"{{desconocido}} {{vacio}}.", "{{desconocido}} ."},
        {"sin marcadores", "sin marcadores"},
        {"abierto {{tabla", "abierto {{tabla"},
        {"{{{tabla}}}", "{{{tabla}}}"},
        {"", ""},
    };
    for (const auto& caso : casos) {
        EXPECT_EQ(reports::RellenaPlantilla(QString::fromUtf8(caso.plantilla), valores),
                  QString::fromUtf8(caso.esperado))
            << caso.plantilla;
    }
}

TEST(GeneraHtml, UnNombreConMarcadoresNoSeExpande) {
    core::ModeloInforme informe;
    informe.titulo = QStringLiteral("Informe de {{tabla}}");
    informe.campos = {{QStringLiteral("Paciente"), QStringLiteral("Pérez {{fecha}}")}};
    informe.columnas = {QStringLiteral("Columna única")};
    const QString html = reports::GeneraHtml(informe);
    EXPECT_TRUE(html.contains(QStringLiteral("Informe de {{tabla}}")));
    EXPECT_TRUE(html.contains(QStringLiteral("Pérez {{fecha}}")));
    EXPECT_EQ(html.count(QStringLiteral("Columna única")), 1) << "la tabla sale una sola vez";
}

TEST(GeneraHtml, LaNotaDeLaTablaVaDebajoDeElla) {
    core::ModeloInforme informe;
    informe.columnas = {QStringLiteral("Medida")};
    informe.filas = {{QStringLiteral("Peso")}};
    EXPECT_FALSE(reports::GeneraHtml(informe).contains(QStringLiteral("class=\"nota\"")));
    informe.notaTabla = QStringLiteral("Referencias <OMS>");
    const QString html = reports::GeneraHtml(informe);
    const auto nota = html.indexOf(QStringLiteral("<p class=\"nota\">Referencias &lt;OMS&gt;</p>"));
    ASSERT_GE(nota, 0);
    EXPECT_GT(nota, html.indexOf(QStringLiteral("</table>")));
}

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    trofalia::pruebas::PreparaEntornoDePrueba();
    QGuiApplication aplicacion(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
