// La ventana de antropometría para deportistas abierta desde la ficha del
// paciente y manejada como lo haría el usuario (plataforma offscreen):
// teclear las medidas, ver los resultados, grabar dos veces, volver a abrir
// el estudio desde la línea de tiempo y ver el anterior en la somatocarta.
#include <QChartView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QScatterSeries>
#include <QTableView>
#include <QToolBar>
#include <QtTest>

#include "core/basededatos.h"
#include "patients/pacientedeprueba.h"
#include "support/ventanasdeprueba.h"
#include "ui/anthropometry/frmantropometriadeporte.h"
#include "ui/common/frmprincipal.h"
#include "ui/common/frmubicacionenencuesta.h"
#include "ui/patients/frmpaciente.h"

using namespace trofalia;
using pruebas::BaseTemporal;
using pruebas::hijo;
using pruebas::Respondedor;

namespace {

void pulsa(QWidget* ventana, const QString& clave) {
    QAction* accion =
        hijo<QToolBar>(ventana, QStringLiteral("tlbPrincipal"))->findChild<QAction*>(clave);
    QVERIFY2(accion && accion->isEnabled(), qPrintable(clave));
    accion->trigger();
}

QString texto(QWidget* ventana, const QString& etiqueta) {
    return hijo<QLabel>(ventana, etiqueta)->text();
}

void teclea(QWidget* ventana, const QString& campo, const QString& valor) {
    auto* caja = hijo<QLineEdit>(ventana, campo);
    caja->selectAll();
    QTest::keyClicks(caja, valor);
}

// Abre un estudio nuevo con la entrada «Antrop.Deporte» del menú de visitas.
ui::frmAntropometriaDeporte* abreNuevo(ui::frmPRINCIPAL& principal) {
    QMenu* menu = hijo<QMenu>(principal.paciente(), QStringLiteral("mnuVIsitaS"));
    hijo<QAction>(menu, QStringLiteral("Antrop.Deporte"))->trigger();
    return principal.antropometriaDeporte();
}

QList<QPointF> puntos(QWidget* ventana, const QString& serie) {
    QChart* grafica = hijo<QChartView>(ventana, QStringLiteral("grfSomatocarta"))->chart();
    return hijo<QScatterSeries>(grafica, serie)->points();
}

// El deportista de referencia de las pruebas del cálculo (175 cm, 70 kg).
const std::pair<const char*, const char*> kMedidas[] = {
    {"txtPeso", "70"},
    {"txtTalla", "175"},
    {"txtPliegueBiceps", "5"},
    {"txtPliegueTriceps", "10"},
    {"txtPliegueSubescapular", "12"},
    {"txtPliegueSuprailiaco", "8"},
    {"txtPlieguePierna", "7"},
    {"txtPliegueAbdominal", "14"},
    {"txtPliegueMuslo", "15"},
    {"txtDiametroBiestiloideo", "5,6"},
    {"txtDiametroHumero", "7"},
    {"txtDiametroFemur", "9.6"},
    {"txtPerimetroAntebrazo", "27"},
    {"txtPerimetroBrazo", "33"},
    {"txtPerimetroMuslo", "55"},
    {"txtPerimetroPierna", "37"},
};

}  // namespace

class PruebasAntropometriaDeporte : public QObject {
    Q_OBJECT
private slots:
    void rellenarGrabarDosVecesYVolverAAbrir() {
        BaseTemporal base;
        const int id = pruebas::CreaPaciente(base.db(), QDate::currentDate().addYears(-30),
                                             QStringLiteral("M"));
        ui::frmPRINCIPAL principal(base.db(), base.ruta());
        principal.Abrir();
        Respondedor usuario;
        principal.AbrePaciente(id);

        ui::frmAntropometriaDeporte* ventana = abreNuevo(principal);
        QVERIFY(ventana->isVisible());
        QVERIFY(!principal.paciente()->isVisible());
        QVERIFY(principal.franja()->textoEvento().startsWith(
            QStringLiteral("Antropometría para deportistas")));
        QCOMPARE(texto(ventana, QStringLiteral("lblSexo")), QStringLiteral("Varón"));
        QCOMPARE(hijo<QLineEdit>(ventana, QStringLiteral("txtPorcentajeGraso"))->text(),
                 QStringLiteral("10"));

        for (const auto& [campo, valor] : kMedidas) {
            teclea(ventana, QString::fromLatin1(campo), QString::fromLatin1(valor));
        }
        QCOMPARE(texto(ventana, QStringLiteral("lblImc")), QStringLiteral("22.9"));
        QCOMPARE(texto(ventana, QStringLiteral("lblSumaSeisPliegues")), QStringLiteral("66"));
        QCOMPARE(texto(ventana, QStringLiteral("lblGrasaPorcentaje")), QStringLiteral("12.5"));
        QCOMPARE(texto(ventana, QStringLiteral("lblPesoIdeal")), QStringLiteral("68.0"));
        QCOMPARE(texto(ventana, QStringLiteral("lblEndomorfia")), QStringLiteral("2.97"));
        QCOMPARE(texto(ventana, QStringLiteral("lblMesomorfia")), QStringLiteral("5.21"));
        QCOMPARE(texto(ventana, QStringLiteral("lblEctomorfia")), QStringLiteral("2.50"));
        QCOMPARE(puntos(ventana, QStringLiteral("serieActual")).size(), 1);

        // Un pliegue a 0 deja solo el IMC.
        teclea(ventana, QStringLiteral("txtPliegueMuslo"), QStringLiteral("0"));
        QCOMPARE(texto(ventana, QStringLiteral("lblImc")), QStringLiteral("22.9"));
        QCOMPARE(texto(ventana, QStringLiteral("lblEndomorfia")), QString());
        QVERIFY(puntos(ventana, QStringLiteral("serieActual")).isEmpty());
        teclea(ventana, QStringLiteral("txtPliegueMuslo"), QStringLiteral("15"));
        QTest::keyClicks(hijo<QLineEdit>(ventana, QStringLiteral("txtResumen")),
                         QStringLiteral("Pretemporada d'invierno"));

        pulsa(ventana, QStringLiteral("Grabar"));
        QTRY_COMPARE(usuario.ultimo(), QStringLiteral("Estudio de antropometría grabado."));
        pulsa(ventana, QStringLiteral("Editar"));
        teclea(ventana, QStringLiteral("txtPorcentajeGraso"), QStringLiteral("12"));
        pulsa(ventana, QStringLiteral("Grabar"));
        QTRY_COMPARE(usuario.ultimo(), QStringLiteral("Estudio de antropometría actualizado."));
        QCOMPARE(core::ValorEscalar(base.db(),
                                    QStringLiteral("SELECT COUNT(*) FROM tAntropometriaDeporte"))
                     .toInt(),
                 1);
        pulsa(ventana, QStringLiteral("Salir"));
        QVERIFY(!ventana->isVisible());
        QVERIFY(principal.paciente()->isVisible());

        // Se vuelve a abrir desde la línea de tiempo de la ficha.
        auto* eventos = hijo<QTableView>(principal.paciente(), QStringLiteral("grdEventos"));
        QCOMPARE(eventos->model()->rowCount(), 1);
        QCOMPARE(eventos->model()->index(0, 1).data().toString().trimmed(),
                 QStringLiteral("Antrop.Deporte"));
        const QRect celda = eventos->visualRect(eventos->model()->index(0, 2));
        QTest::mouseClick(eventos->viewport(), Qt::LeftButton, {}, celda.center());
        QTest::mouseDClick(eventos->viewport(), Qt::LeftButton, {}, celda.center());
        QVERIFY(ventana->isVisible());
        QVERIFY(hijo<QLineEdit>(ventana, QStringLiteral("txtPeso"))->isReadOnly());
        QCOMPARE(hijo<QLineEdit>(ventana, QStringLiteral("txtPorcentajeGraso"))->text(),
                 QStringLiteral("12"));
        QCOMPARE(hijo<QLineEdit>(ventana, QStringLiteral("txtDiametroBiestiloideo"))->text(),
                 QStringLiteral("5.6"));
        QCOMPARE(hijo<QLineEdit>(ventana, QStringLiteral("txtResumen"))->text(),
                 QStringLiteral("Pretemporada d'invierno"));
        QCOMPARE(texto(ventana, QStringLiteral("lblMesomorfia")), QStringLiteral("5.21"));
        pulsa(ventana, QStringLiteral("Salir"));

        // Un estudio nuevo muestra el anterior como punto atenuado.
        abreNuevo(principal);
        QCOMPARE(puntos(ventana, QStringLiteral("serieAnteriores")).size(), 1);
        QVERIFY(puntos(ventana, QStringLiteral("serieActual")).isEmpty());
        principal.Cerrar(true);
    }
};

int main(int argc, char** argv) {
    trofalia::pruebas::PreparaEntornoDePrueba();
    QApplication aplicacion(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Trofalia"));
    QApplication::setApplicationName(QStringLiteral("Trofalia"));
    PruebasAntropometriaDeporte pruebas;
    return QTest::qExec(&pruebas, argc, argv);
}

#include "test_antropometriadeporte.moc"
