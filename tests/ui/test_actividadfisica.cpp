// El estudio detallado manejado como lo haría el usuario sobre la ventana
// real (plataforma offscreen): agregar actividades con sus horas, borrar con
// confirmación, grabar y ver el total escrito en la visita.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>
#include <QtTest>

#include "core/basededatos.h"
#include "core/contexto.h"
#include "energy/visitadeprueba.h"
#include "support/ventanasdeprueba.h"
#include "ui/anthropometry/frmvisitas.h"
#include "ui/common/barraedicion.h"
#include "ui/common/frmprincipal.h"
#include "ui/energy/frmactividadfisica.h"

using namespace trofalia;
using pruebas::BaseTemporal;
using pruebas::Respondedor;

namespace {

void agrega(QWidget* ventana, const QString& actividad, const QString& horas) {
    auto* lista = ventana->findChild<QComboBox*>(QStringLiteral("cboActividad"));
    const int fila = lista->findText(actividad);
    QVERIFY2(fila >= 0, qPrintable(actividad));
    lista->setCurrentIndex(fila);
    auto* texto = ventana->findChild<QLineEdit*>(QStringLiteral("txtHoras"));
    texto->clear();
    QTest::keyClicks(texto, horas);
    QTest::mouseClick(ventana->findChild<QPushButton*>(QStringLiteral("btnAgregar")),
                      Qt::LeftButton);
}

QString total(QWidget* ventana) {
    return ventana->findChild<QLabel*>(QStringLiteral("lblTotal"))->text();
}

}  // namespace

class PruebasActividadFisica : public QObject {
    Q_OBJECT
private slots:
    void dosActividadesSeGrabanEnLaVisita() {
        BaseTemporal base;
        const int idVisita = pruebas::CreaVisitaDeGasto(base.db(), 60, 165, 2, 2424);
        auto* ventana = new ui::frmActividadFisica(base.db());
        QSignalSpy cerrada(ventana, &ui::frmActividadFisica::cerrada);
        QVERIFY(ventana->Abrir(idVisita));
        ventana->show();
        auto* detalle = ventana->findChild<QCheckBox*>(QStringLiteral("chkDetalle"));
        QVERIFY2(detalle->isHidden(), "sin actividad no hay desglose");

        Respondedor usuario;
        agrega(ventana, QStringLiteral("Cuidar de niños de pie"), QStringLiteral("2"));
        agrega(ventana, QStringLiteral("Correr a 8 km/h"), QStringLiteral("23"));
        QTRY_COMPARE(usuario.ultimo(),
                     QStringLiteral("No hay horas disponibles para ese ingreso!\nComo máximo "
                                    "dispone de 22"));
        agrega(ventana, QStringLiteral("Correr a 8 km/h"), QStringLiteral("1"));
        // El caso trabajado en las pruebas del presentador: 1392 + 512 + 113.
        QCOMPARE(total(ventana), QStringLiteral("G.E.T. = 2017 Kcal"));
        QVERIFY(!detalle->isHidden());
        detalle->setChecked(true);
        QCOMPARE(ventana->findChild<QLabel*>(QStringLiteral("lblDetalle"))->text(),
                 QStringLiteral("1392 + 512 + 113"));

        // Borrar pregunta con No por defecto; No deja la fila.
        auto* tabla = ventana->findChild<QTableView*>(QStringLiteral("tblActividades"));
        tabla->selectRow(1);
        usuario.contesta(QMessageBox::No);
        QTest::mouseClick(ventana->findChild<QPushButton*>(QStringLiteral("btnBorrar")),
                          Qt::LeftButton);
        QTRY_COMPARE(usuario.ultimo(),
                     QStringLiteral("Confirme la eliminacion de 1 horas de Correr a 8 km/h"));
        QCOMPARE(tabla->model()->rowCount(), 2);

        auto* barra = ventana->findChild<ui::BarraEdicion*>();
        barra->grabar()->trigger();
        QTRY_COMPARE(usuario.ultimo(), QStringLiteral("Actividad física grabada"));
        QVERIFY(barra->editar()->isEnabled());
        QCOMPARE(core::ValorEscalar(base.db(),
                                    QStringLiteral("SELECT GastoEnergetico FROM tVisitas WHERE "
                                                   "id = ?"),
                                    {idVisita})
                     .toInt(),
                 2017);
        QCOMPARE(core::ValorEscalar(base.db(),
                                    QStringLiteral("SELECT OrigenGastoEnergetico FROM tVisitas "
                                                   "WHERE id = ?"),
                                    {idVisita})
                     .toInt(),
                 3);
        barra->salir()->trigger();
        QCOMPARE(cerrada.count(), 1);
        // La ventana se borra al cerrarse: antes de cerrar la base.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Las proteínas tecleadas sin Intro se aplican al grabar, también si la
    // ventana se activa entre medias; en blanco, faltan datos.
    void lasProteinasSinIntroSeGraban() {
        BaseTemporal base;
        const int idVisita = pruebas::CreaVisitaDeGasto(base.db());
        auto* ventana = new ui::frmActividadFisica(base.db());
        QVERIFY(ventana->Abrir(idVisita));
        ventana->show();
        ventana->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(ventana));
        auto* proteinas = ventana->findChild<QLineEdit*>(QStringLiteral("txtProteinas"));
        proteinas->setFocus(Qt::TabFocusReason);
        proteinas->clear();
        Respondedor usuario;
        auto* barra = ventana->findChild<ui::BarraEdicion*>();
        barra->grabar()->trigger();
        QTRY_COMPARE(usuario.ultimo(), QStringLiteral("Faltan datos"));
        QCOMPARE(core::ValorEscalar(base.db(),
                                    QStringLiteral("SELECT COUNT(*) FROM tPacienteGastoDetallado"))
                     .toInt(),
                 0);

        ventana->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(ventana));
        QTest::keyClicks(proteinas, QStringLiteral("20"));
        QEvent activacion(QEvent::ActivationChange);
        QCoreApplication::sendEvent(ventana, &activacion);
        QCOMPARE(proteinas->text(), QStringLiteral("20"));
        barra->grabar()->trigger();
        QTRY_COMPARE(usuario.ultimo(), QStringLiteral("Actividad física grabada"));
        QCOMPARE(ventana->findChild<QLineEdit*>(QStringLiteral("txtHidratos"))->text(),
                 QStringLiteral("45"));
        QCOMPARE(core::ValorEscalar(base.db(), QStringLiteral("SELECT EfectoTermicoP FROM "
                                                              "tPacienteGastoDetallado"))
                     .toInt(),
                 20);
        ventana->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Abierto desde la visita, la franja nombra el estudio; al salir vuelve el
    // nombre de la visita.
    void laFranjaNombraElEstudioYLuegoLaVisita() {
        BaseTemporal base;
        const auto [idVisita, idPaciente] = pruebas::CreaVisitaDeGastoConPeso(base.db());
        ui::frmPRINCIPAL principal(base.db(), base.ruta());
        principal.Abrir();
        principal.AbrePaciente(idPaciente);
        Respondedor usuario;
        principal.visitas()->Abrir(idVisita, idPaciente, false);
        const core::ContextoActual& contexto = core::ContextoActual::instancia();
        QCOMPARE(contexto.textoEvento(), QStringLiteral("Datos básicos  "));
        QTest::mouseClick(
            principal.visitas()->findChild<QPushButton*>(QStringLiteral("btnPorActividad")),
            Qt::LeftButton);
        QVERIFY(principal.estudioActividad()->isVisible());
        QCOMPARE(contexto.textoEvento(),
                 QStringLiteral("Estudio detallado del gasto energético  "));
        // Sin estudio guardado, Cancelar lo cierra.
        principal.estudioActividad()->findChild<ui::BarraEdicion*>()->cancelar()->trigger();
        QVERIFY(principal.visitas()->isVisible());
        QCOMPARE(contexto.textoEvento(), QStringLiteral("Datos básicos  "));
        principal.Cerrar(true);
    }
};

int main(int argc, char** argv) {
    trofalia::pruebas::PreparaEntornoDePrueba();
    QApplication aplicacion(argc, argv);
    PruebasActividadFisica pruebas;
    return QTest::qExec(&pruebas, argc, argv);
}

#include "test_actividadfisica.moc"
