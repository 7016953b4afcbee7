// El resumen de la dieta de un día y el informe gráfico de adecuación que se
// abre desde la gráfica del resumen de ingestas, sobre un estudio real
// (plataforma offscreen), con sus informes en PDF leídos con pdftotext.
#include <QAction>
#include <QAreaSeries>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QLabel>
#include <QLineSeries>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QStandardPaths>
#include <QTableView>
#include <QtTest>

#include "core/basededatos.h"
#include "foods/motorcomposicion.h"
#include "patients/pacientedeprueba.h"
#include "reports/generadorinformes.h"
#include "support/ventanasdeprueba.h"
#include "surveys/estudios.h"
#include "ui/diets/frmresumendieta.h"
#include "ui/foods/frmnewyork.h"
#include "ui/surveys/frmresumeningestas.h"

using namespace trofalia;
using pruebas::BaseTemporal;
using pruebas::hijo;
using surveys::TipoSeleccion;

namespace {

constexpr int kAlimento = 900001;
constexpr int kCalcio = 14;
// La paciente tiene 15 años: 1300 mg de calcio recomendados.
const QDate kFechaEvento(2025, 6, 1);

QString texto(QObject* ventana, const char* etiqueta) {
    return hijo<QLabel>(ventana, QString::fromLatin1(etiqueta))->text();
}

// Por 100 g: 200 kcal, 25 g de hidratos, 7.5 de proteínas, 7 de grasas (2
// saturadas, 3.5 mono y 1 poli) y 100 mg de calcio.
void CreaAlimento(const QSqlDatabase& db) {
    core::Ejecuta(db,
                  QStringLiteral("INSERT INTO mAlimentos (id, Codigo, Nombre, Racion, Comestible) "
                                 "VALUES (?, 'P900001', 'Plato de prueba', 100, 100)"),
                  {kAlimento});
    const std::pair<int, double> valores[] = {{1, 200}, {10, 25}, {4, 7.5}, {5, 7},
                                              {6, 2},   {7, 3.5}, {8, 1},   {kCalcio, 100}};
    for (const auto& [componente, valor] : valores) {
        core::Ejecuta(db,
                      QStringLiteral("INSERT INTO mAlimentosComponentes (idAlimento, idComponente, "
                                     "Valor) VALUES (?, ?, ?)"),
                      {kAlimento, componente, valor});
    }
}

struct DiaDePrueba {
    int idPaciente = 0;
    int idDieta = 0;
    QString titulo;
};

// Una dieta de un día con 1000 g del alimento en el desayuno: 2000 kcal.
DiaDePrueba CreaDia(const QSqlDatabase& db) {
    CreaAlimento(db);
    DiaDePrueba d;
    d.idPaciente = pruebas::CreaPaciente(db, QDate(2010, 1, 15), QStringLiteral("F"));
    surveys::RepositorioEstudios repositorio(db);
    const int idEncuesta = repositorio.Crea(d.idPaciente, QStringLiteral("Dieta"), QString(),
                                            surveys::TipoEstudio::DietaGramaje, kFechaEvento);
    surveys::EleccionIngestas eleccion =
        surveys::EleccionIngestas::Carga(db, idEncuesta, std::nullopt, 1);
    eleccion.Marca(1, true);
    d.idDieta = eleccion.Graba(db).value();
    const surveys::Estudio estudio = repositorio.Lee(idEncuesta).value();
    repositorio.GrabaToma(estudio.dias.at(0).tomas.at(0).id,
                          {{QChar('A'), kAlimento, 1000, 1, QString()}});
    d.titulo = core::ValorEscalar(db, QStringLiteral("SELECT Nombre FROM tDieta WHERE Id = ?"),
                                  {d.idDieta})
                   .toString();
    return d;
}

QString TextoDelPdf(const core::ModeloInforme& informe, const QString& carpeta) {
    const QString ruta = QDir(carpeta).filePath(QStringLiteral("informe.pdf"));
    if (!reports::EscribePdf(informe, ruta)) {
        return {};
    }
    QProcess proceso;
    proceso.start(QStringLiteral("pdftotext"),
                  {QStringLiteral("-layout"), ruta, QStringLiteral("-")});
    proceso.waitForFinished(30000);
    // pdftotext devuelve la ligadura «ﬁ» tal cual.
    return QString::fromUtf8(proceso.readAllStandardOutput())
        .replace(QChar(0xFB01), QStringLiteral("fi"));
}

}  // namespace

class PruebasResumenDieta : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) {
            QSKIP("falta pdftotext (poppler-utils)");
        }
    }

    void elResumenDelDiaYSuInforme() {
        BaseTemporal base;
        const DiaDePrueba dia = CreaDia(base.db());
        foods::MotorComposicion motor(base.db());
        ui::frmResumenIngestas ingestas(base.db(), motor);
        QVERIFY(ingestas.Abrir(dia.idPaciente, kFechaEvento, TipoSeleccion::Dia, dia.idDieta));
        ui::frmResumenDieta panel(base.db(), motor);
        QVERIFY(panel.Abrir(dia.idDieta, ingestas.presentador()));

        // 250 × 3.75 + 75 × 4 + 70 × 9 = 1867.5 kcal de 2000: 18.9 g de
        // alcohol por diferencia (6.63 %).
        QCOMPARE(texto(&panel, "lblTitulo"), dia.titulo);
        QCOMPARE(texto(&panel, "lblEnergia"), QStringLiteral("2000 kcal"));
        const std::pair<const char*, const char*> cifras[] = {{"lblCHR", "250"},
                                                              {"lblCHRp", "46,9"},
                                                              {"lblPR", "75"},
                                                              {"lblPRp", "15,0"},
                                                              {"lblGR", "70"},
                                                              {"lblGRp", "31,5"},
                                                              {"lblAlcR", "19"},
                                                              {"lblAlcRp", "6,63"},
                                                              {"lblCHS", "277"},
                                                              {"lblCHSp", "52"},
                                                              {"lblPS", "75"},
                                                              {"lblPSp", "15"},
                                                              {"lblGS", "73"},
                                                              {"lblGSp", "33"},
                                                              {"lblGrasaSatR", "180,00"},
                                                              {"lblGrasaSatS", "160,00"},
                                                              {"lblGrasaMonR", "315,00"},
                                                              {"lblGrasaPolS", "100,00"}};
        for (const auto& [etiqueta, valor] : cifras) {
            QCOMPARE(texto(&panel, etiqueta), QString::fromUtf8(valor));
        }
        QVERIFY(!hijo<QLabel>(&panel, QStringLiteral("lblNota"))->isVisible());
        hijo<QRadioButton>(&panel, QStringLiteral("optGramos"))->click();
        QVERIFY(!hijo<QLabel>(&panel, QStringLiteral("lblCHRp"))->isVisible());
        QVERIFY(hijo<QLabel>(&panel, QStringLiteral("lblCHR"))->isVisible());
        hijo<QRadioButton>(&panel, QStringLiteral("optPorcentaje"))->click();
        QVERIFY(hijo<QLabel>(&panel, QStringLiteral("lblCHRp"))->isVisible());

        const QString pdf = TextoDelPdf(panel.Informe().value(), base.carpeta());
        for (const QString& esperado :
             {QStringLiteral("Informe de ") + dia.titulo, QStringLiteral("Prueba, Ana"),
              QStringLiteral("Perfil calórico"), QStringLiteral("Perfil lipídico"),
              QStringLiteral("real 250 g (46,9 %) · sugerido 277 g (52 %)"),
              QStringLiteral("real 180,00 kcal · sugerida 160,00 kcal"),
              QStringLiteral("Ca (mg)")}) {
            QVERIFY2(pdf.contains(esperado), qPrintable(esperado));
        }
        // Calcio: 1000 mg frente a 1300.
        QVERIFY(pdf.contains(QRegularExpression(QStringLiteral("Ca \\(mg\\)\\s+1000\\s+1300"))));

        // Con una valoración por intercambios de 50/20/30 el sugerido es el
        // suyo: 2000 / 3.75 × 0.5 = 266.7 g de hidratos.
        const int plan = core::InsertaYDevuelveClave(
            base.db(),
            QStringLiteral("INSERT INTO tIntercambios (Nombre, Hc, P, G, E) VALUES ('Plan', 50, "
                           "20, 30, 2000)"),
            {});
        core::Ejecuta(base.db(),
                      QStringLiteral("UPDATE tDieta SET idIntercambioAsociado = ? WHERE Id = ?"),
                      {plan, dia.idDieta});
        QVERIFY(panel.Abrir(dia.idDieta, ingestas.presentador()));
        QVERIFY(hijo<QLabel>(&panel, QStringLiteral("lblNota"))->isVisible());
        QCOMPARE(texto(&panel, "lblCHSp"), QStringLiteral("50"));
        QCOMPARE(texto(&panel, "lblCHS"), QStringLiteral("266"));
        QCOMPARE(texto(&panel, "lblPS"), QStringLiteral("100"));
    }

    void elInformeGraficoDesdeLaGraficaDeIngestas() {
        BaseTemporal base;
        const DiaDePrueba dia = CreaDia(base.db());
        foods::MotorComposicion motor(base.db());
        ui::frmResumenIngestas ingestas(base.db(), motor);
        ingestas.resize(900, 400);
        ingestas.show();
        QVERIFY(ingestas.Abrir(dia.idPaciente, kFechaEvento, TipoSeleccion::Dia, dia.idDieta));
        auto* boton = hijo<QPushButton>(&ingestas, QStringLiteral("btnInformeGrafico"));
        QVERIFY(!boton->isVisible());
        hijo<QAction>(&ingestas, QStringLiteral("Gráfica"))->trigger();
        QVERIFY(boton->isVisible());
        QTest::mouseClick(boton, Qt::LeftButton);

        QPointer<ui::frmNewYork> ventana = ingestas.findChild<ui::frmNewYork*>();
        QVERIFY(ventana);
        QVERIFY(ventana->isVisible());
        QCOMPARE(ventana->windowModality(), Qt::ApplicationModal);
        // La referencia del resumen de ingestas (80 %) pasa a la ventana.
        QCOMPARE(hijo<QComboBox>(ventana, QStringLiteral("cmbPorcentaje"))->currentText(),
                 QStringLiteral("80%"));
        QCOMPARE(hijo<QSlider>(ventana, QStringLiteral("sldReferencia"))->value(), 45);

        // Calcio: 1000 mg de 1300 = 76.9 %, bajo la referencia del 80 %.
        const QVector<surveys::BarraAdecuacion> barras = ventana->presentador()->Barras();
        const auto calcio = std::find_if(barras.cbegin(), barras.cend(),
                                         [](const auto& b) { return b.idComponente == kCalcio; });
        QVERIFY(calcio != barras.cend());
        QCOMPARE(calcio->rotulo, QStringLiteral("76,9\n%"));
        QVERIFY(calcio->clara);
        QVERIFY(barras.size() <= 17);
        // Una barra por componente y las dos líneas (el 100 % y la referencia).
        QChart* grafica = hijo<QChartView>(ventana, QStringLiteral("grfAdecuacion"))->chart();
        QCOMPARE(grafica->series().size(), barras.size() + 2);
        const auto lineaReferencia = [&] {
            return qobject_cast<QLineSeries*>(grafica->series().constLast())->at(0).y();
        };
        QCOMPARE(lineaReferencia(), 80.0);

        hijo<QSlider>(ventana, QStringLiteral("sldReferencia"))->setValue(50);
        QCOMPARE(hijo<QComboBox>(ventana, QStringLiteral("cmbPorcentaje"))->currentText(),
                 QStringLiteral("75%"));
        QCOMPARE(lineaReferencia(), 75.0);
        QVERIFY(!ventana->presentador()->Barras().at(calcio->hueco).clara);

        auto* rejilla = hijo<QTableView>(ventana, QStringLiteral("grdAdecuacion"));
        QCOMPARE(rejilla->model()->index(3, kCalcio - 1).data().toString(),
                 QStringLiteral("1000,00"));
        QCOMPARE(rejilla->model()->headerData(4, Qt::Vertical).toString(),
                 QStringLiteral("Rec.Nutr."));

        const QString pdf = TextoDelPdf(ventana->Informe().value(), base.carpeta());
        for (const char* esperado :
             {"Informe gráfico", "Relativo a", "VELK", "Prueba, Ana", "Ca (mg)"}) {
            QVERIFY2(pdf.contains(QString::fromUtf8(esperado)), esperado);
        }

        hijo<QAction>(ventana, QStringLiteral("Salir"))->trigger();
        QTRY_VERIFY(!ventana);
    }
};

QTEST_MAIN(PruebasResumenDieta)
#include "test_resumendieta.moc"
