// El estudio 8+8+8 manejado como lo haría el usuario sobre la ventana real
// (plataforma offscreen): elegir actividades, teclear el deporte, grabar y
// ver el total escrito en la visita.
#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSlider>
#include <QtTest>

#include "core/basededatos.h"
#include "core/contexto.h"
#include "energy/visitadeprueba.h"
#include "support/ventanasdeprueba.h"
#include "ui/anthropometry/frmvisitas.h"
#include "ui/common/barraedicion.h"
#include "ui/common/frmprincipal.h"
#include "ui/energy/frmgastoenergetico.h"

using namespace trofalia;
using pruebas::BaseTemporal;
using pruebas::Respondedor;

namespace {

void elige(QComboBox* lista, const QString& nombre) {
    const int fila = lista->findText(nombre);
    QVERIFY2(fila >= 0, qPrintable(nombre));
    lista->setCurrentIndex(fila);
}

}  // namespace

class PruebasGastoEnergetico : public QObject {
    Q_OBJECT
private slots:
    void oficinaYPadelSeGrabanEnLaVisita() {
        BaseTemporal base;
        const int idVisita = pruebas::CreaVisitaDeGasto(base.db());
        auto* ventana = new ui::frmGastoEnergetico(base.db());
        QSignalSpy cerrada(ventana, &ui::frmGastoEnergetico::cerrada);
        QVERIFY(ventana->Abrir(idVisita));
        ventana->show();
        QCOMPARE(ventana->windowTitle(), QStringLiteral("Form1"));
        QCOMPARE(ventana->findChild<QLabel*>(QStringLiteral("lblHoras"))->text(),
                 QStringLiteral("Sueño 8.0 h · Trabajo 8.0 h · Tiempo libre 8.0 h"));
        // El sueño y el tiempo libre con la descripción de sus grados (Factor 1
        // y 1.5 del catálogo).
        QCOMPARE(ventana->findChild<QLabel*>(QStringLiteral("lblSueno"))->text(),
                 QStringLiteral("Sueño y reposo."));
        QCOMPARE(ventana->findChild<QLabel*>(QStringLiteral("lblTiempoLibre"))->text(),
                 QStringLiteral("Tiempo libre sin deporte: leer, ver la televisión, pasear "
                                "despacio."));
        QCOMPARE(ventana->findChild<QSlider*>(QStringLiteral("sldSueno"))->toolTip(),
                 QStringLiteral("Sueño y reposo."));
        elige(ventana->findChild<QComboBox*>(QStringLiteral("cboTrabajo")),
              QStringLiteral("Trabajo de oficina sentado"));
        elige(ventana->findChild<QComboBox*>(QStringLiteral("cboOcio")),
              QStringLiteral("Pádel, partido entre amigos"));
        auto* deporte = ventana->findChild<QLineEdit*>(QStringLiteral("txtDeporte"));
        deporte->clear();
        QTest::keyClicks(deporte, QStringLiteral("1.5"));
        QTest::keyClick(deporte, Qt::Key_Return);
        // Las cifras del caso trabajado en las pruebas del presentador.
        QCOMPARE(ventana->findChild<QLabel*>(QStringLiteral("lblBasal"))->text(),
                 QStringLiteral("1392"));
        QCOMPARE(ventana->findChild<QLabel*>(QStringLiteral("lblTotal"))->text(),
                 QStringLiteral("2424"));

        Respondedor usuario;
        auto* barra = ventana->findChild<ui::BarraEdicion*>();
        barra->grabar()->trigger();
        QTRY_COMPARE(usuario.ultimo(), QStringLiteral("Gasto energético grabado"));
        QVERIFY(!barra->grabar()->isEnabled());
        QVERIFY(barra->editar()->isEnabled());
        QCOMPARE(core::ValorEscalar(base.db(),
                                    QStringLiteral("SELECT GastoEnergetico FROM tVisitas WHERE "
                                                   "id = ?"),
                                    {idVisita})
                     .toInt(),
                 2424);
        QCOMPARE(core::ValorEscalar(base.db(),
                                    QStringLiteral("SELECT OrigenGastoEnergetico FROM tVisitas "
                                                   "WHERE id = ?"),
                                    {idVisita})
                     .toInt(),
                 2);
        barra->salir()->trigger();
        QCOMPARE(cerrada.count(), 1);
        QCOMPARE(cerrada.at(0).at(0).toInt(), idVisita);
        // La ventana se borra al cerrarse: antes de cerrar la base.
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
        QTest::mouseClick(principal.visitas()->findChild<QPushButton*>(QStringLiteral("btn888")),
                          Qt::LeftButton);
        QVERIFY(principal.estudio888()->isVisible());
        QCOMPARE(contexto.textoEvento(), QStringLiteral("Estudio del gasto energético 8+8+8  "));
        // Sin estudio guardado, Cancelar lo cierra.
        principal.estudio888()->findChild<ui::BarraEdicion*>()->cancelar()->trigger();
        QVERIFY(principal.visitas()->isVisible());
        QCOMPARE(contexto.textoEvento(), QStringLiteral("Datos básicos  "));
        principal.Cerrar(true);
    }

    // Lo tecleado sin Intro no se pierde: activar la ventana no lo pisa y
    // Grabar lo aplica antes de grabar; dejar la caja sin Intro recupera lo
    // aceptado; un porcentaje en blanco no se graba.
    void loTecleadoSinIntroSeGrabaComoSeVe() {
        BaseTemporal base;
        const int idVisita = pruebas::CreaVisitaDeGasto(base.db());
        auto* ventana = new ui::frmGastoEnergetico(base.db());
        QVERIFY(ventana->Abrir(idVisita));
        ventana->show();
        ventana->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(ventana));
        elige(ventana->findChild<QComboBox*>(QStringLiteral("cboTrabajo")),
              QStringLiteral("Trabajo de oficina sentado"));
        elige(ventana->findChild<QComboBox*>(QStringLiteral("cboOcio")),
              QStringLiteral("Pádel, partido entre amigos"));
        auto* deporte = ventana->findChild<QLineEdit*>(QStringLiteral("txtDeporte"));
        auto* proteinas = ventana->findChild<QLineEdit*>(QStringLiteral("txtProteinas"));
        auto* grasas = ventana->findChild<QLineEdit*>(QStringLiteral("txtGrasas"));
        auto* hidratos = ventana->findChild<QLineEdit*>(QStringLiteral("txtHidratos"));
        auto* total = ventana->findChild<QLabel*>(QStringLiteral("lblTotal"));

        // Dejar la caja sin Intro recupera el valor aceptado.
        grasas->setFocus(Qt::TabFocusReason);
        grasas->selectAll();
        QTest::keyClicks(grasas, QStringLiteral("40"));
        proteinas->setFocus(Qt::TabFocusReason);
        QCOMPARE(grasas->text(), QStringLiteral("35"));

        // Un porcentaje en blanco con Intro: sin hidratos ni cifras.
        proteinas->clear();
        QTest::keyClick(proteinas, Qt::Key_Return);
        QCOMPARE(hidratos->text(), QString());
        QCOMPARE(total->text(), QString());
        Respondedor usuario;
        auto* barra = ventana->findChild<ui::BarraEdicion*>();
        barra->grabar()->trigger();
        QTRY_COMPARE(usuario.ultimo(), QStringLiteral("Faltan datos"));
        QCOMPARE(
            core::ValorEscalar(base.db(), QStringLiteral("SELECT COUNT(*) FROM tPacienteGasto888"))
                .toInt(),
            0);
        ventana->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(ventana));
        QTest::keyClicks(proteinas, QStringLiteral("15"));
        QTest::keyClick(proteinas, Qt::Key_Return);
        QCOMPARE(hidratos->text(), QStringLiteral("50"));

        // 1.5 horas sin Intro: activar la ventana no las pisa y se graban.
        deporte->setFocus(Qt::TabFocusReason);
        deporte->selectAll();
        QTest::keyClicks(deporte, QStringLiteral("1.5"));
        QEvent activacion(QEvent::ActivationChange);
        QCoreApplication::sendEvent(ventana, &activacion);
        QCOMPARE(deporte->text(), QStringLiteral("1.5"));
        barra->grabar()->trigger();
        QTRY_COMPARE(usuario.ultimo(), QStringLiteral("Gasto energético grabado"));
        QCOMPARE(total->text(), QStringLiteral("2424"));
        QCOMPARE(core::ValorEscalar(base.db(),
                                    QStringLiteral("SELECT HorasDeporte FROM tPacienteGasto888"))
                     .toDouble(),
                 1.5);
        ventana->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void sinPesoAvisaYNoSeAbre() {
        BaseTemporal base;
        const int idVisita = pruebas::CreaVisitaDeGasto(base.db(), 0);
        Respondedor usuario;
        ui::frmGastoEnergetico ventana(base.db());
        ventana.setAttribute(Qt::WA_DeleteOnClose, false);
        QVERIFY(!ventana.Abrir(idVisita));
        QCOMPARE(
            usuario.ultimo(),
            QStringLiteral("No ha definido los datos de peso y talla para la visita asociada"));
    }
};

int main(int argc, char** argv) {
    trofalia::pruebas::PreparaEntornoDePrueba();
    QApplication aplicacion(argc, argv);
    PruebasGastoEnergetico pruebas;
    return QTest::qExec(&pruebas, argc, argv);
}

#include "test_gastoenergetico.moc"
