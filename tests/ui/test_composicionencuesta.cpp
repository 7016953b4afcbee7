// La ventana de un estudio abierta desde la ficha del paciente y manejada
// como lo haría el usuario (plataforma offscreen): grabar el estudio, elegir
// las ingestas de un día en el calendario, los apuntes del día, copiar y pegar
// días, y lo que se rechaza.
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QToolBar>
#include <QtTest>

#include "core/basededatos.h"
#include "patients/pacientedeprueba.h"
#include "support/ventanasdeprueba.h"
#include "surveys/estudios.h"
#include "ui/common/frmprincipal.h"
#include "ui/common/frmubicacionenencuesta.h"
#include "ui/diets/frmdietasintercambios.h"
#include "ui/patients/frmpaciente.h"
#include "ui/surveys/calendarioencuesta.h"
#include "ui/surveys/frmcomposicionencuesta.h"
#include "ui/surveys/frmeligeingestas.h"

using namespace trofalia;
using pruebas::BaseTemporal;
using pruebas::hijo;
using pruebas::Respondedor;
using ui::ModeloCalendarioEncuesta;

namespace {

void pulsa(QWidget* ventana, const QString& barra, const QString& clave) {
    QAction* accion = hijo<QToolBar>(ventana, barra)->findChild<QAction*>(clave);
    QVERIFY2(accion && accion->isEnabled() && accion->isVisible(), qPrintable(clave));
    accion->trigger();
}

// Crea desde el menú de la ficha un estudio nuevo de la clase dada.
ui::frmComposicionEncuesta* nuevoEstudio(ui::frmPRINCIPAL& principal, const QString& menu,
                                         const QString& clase) {
    hijo<QMenu>(principal.paciente(), menu)->findChild<QAction*>(clase)->trigger();
    return principal.composicionEncuesta();
}

QTableView* calendario(QWidget* ventana) {
    return hijo<QTableView>(ventana, QStringLiteral("grdEncuesta"));
}

QModelIndex celdaDelDia(QWidget* ventana, int dia) {
    return calendario(ventana)->model()->index((dia - 1) / 7, (dia - 1) % 7);
}

void pulsaDia(QWidget* ventana, int dia, Qt::MouseButton boton = Qt::LeftButton) {
    QTableView* rejilla = calendario(ventana);
    QTest::mouseClick(rejilla->viewport(), boton, {},
                      rejilla->visualRect(celdaDelDia(ventana, dia)).center());
}

QString titulo(QWidget* ventana) {
    return hijo<QLabel>(ventana, QStringLiteral("lblTitulo"))->text();
}

// Abre la elección de ingestas del día elegido; el diálogo lo maneja la prueba.
ui::frmEligeIngestas* abreIngestas(QWidget* ventana, Respondedor& usuario) {
    pulsa(ventana, QStringLiteral("tlbCalendario"), QStringLiteral("Encuesta"));
    auto* dialogo = ventana->findChild<ui::frmEligeIngestas*>();
    if (dialogo) {
        usuario.ignora(dialogo);
    }
    return dialogo;
}

// La plataforma de pruebas no devuelve la activación al cerrar una caja: los
// atajos de teclado necesitan la ventana activa.
void activa(QWidget* principal) {
    principal->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(principal));
}

QListWidgetItem* ingesta(ui::frmEligeIngestas* dialogo, const QString& nombre) {
    const auto elementos = hijo<QListWidget>(dialogo, QStringLiteral("lstIngestas"))
                               ->findItems(nombre, Qt::MatchExactly);
    if (elementos.size() != 1) {
        qFatal("No está la ingesta %s", qPrintable(nombre));
    }
    return elementos.constFirst();
}

}  // namespace

class PruebasComposicionEncuesta : public QObject {
    Q_OBJECT
private slots:
    void recordatorioConDosIngestasElLunes() {
        BaseTemporal base;
        const int id = pruebas::CreaPaciente(base.db(), QDate(1990, 3, 14), QStringLiteral("F"));
        ui::frmPRINCIPAL principal(base.db(), base.ruta());
        principal.Abrir();
        Respondedor usuario;
        principal.AbrePaciente(id);
        ui::frmComposicionEncuesta* ventana = nuevoEstudio(
            principal, QStringLiteral("mnuEvaluacionEstadoNutricional"), QStringLiteral("Rec.24h"));
        QVERIFY(ventana->isVisible());
        QVERIFY(!principal.paciente()->isVisible());
        QVERIFY(
            principal.franja()->textoEvento().startsWith(QStringLiteral("Recordatorio 24 horas")));
        QVERIFY(!calendario(ventana)->isEnabled());
        QVERIFY(!hijo<QToolBar>(ventana, QStringLiteral("tlbCalendario"))
                     ->findChild<QAction*>(QStringLiteral("Intercambio"))
                     ->isVisible());

        auto* nombre = hijo<QLineEdit>(ventana, QStringLiteral("txtNombre"));
        activa(&principal);
        QTest::keyClicks(nombre, QStringLiteral("Recordatorio del domingo"));
        QTest::keyClick(nombre, Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(usuario.ultimo(), QStringLiteral("Datos grabados. Proceda con su definición"));
        QVERIFY(calendario(ventana)->isEnabled());
        QCOMPARE(titulo(ventana), QStringLiteral("0 días definidos."));
        pulsa(ventana, QStringLiteral("tlbCalendario"), QStringLiteral("Confeccionar"));
        QCOMPARE(usuario.ultimo(),
                 QStringLiteral("¡No se han definido elementos en el plan dietético!"));
        QVERIFY(ventana->isVisible());

        pulsaDia(ventana, 1);
        QCOMPARE(hijo<QLabel>(ventana, QStringLiteral("lblDiaEnCalendario"))->text(),
                 QStringLiteral("Lunes de la 1º semana."));
        QVERIFY(!hijo<QToolBar>(ventana, QStringLiteral("tlbDescripcionDieta"))->isEnabled());
        ui::frmEligeIngestas* dialogo = abreIngestas(ventana, usuario);
        QVERIFY(dialogo && dialogo->isModal());
        QCOMPARE(dialogo->windowTitle(), QStringLiteral("-= INGESTAS =-"));
        QCOMPARE(hijo<QLabel>(dialogo, QStringLiteral("lblCabecera"))->text(),
                 QStringLiteral("Elija las ingestas que corresponderán a la dieta del Lunes de la "
                                "1º semana."));
        ingesta(dialogo, QStringLiteral("Desayuno"))->setCheckState(Qt::Checked);
        ingesta(dialogo, QStringLiteral("Comida"))->setCheckState(Qt::Checked);
        QTest::mouseClick(hijo<QPushButton>(dialogo, QStringLiteral("cmdAceptar")), Qt::LeftButton);
        QTRY_VERIFY(!ventana->findChild<ui::frmEligeIngestas*>());
        QCOMPARE(titulo(ventana), QStringLiteral("1 día definido."));
        const QModelIndex lunes = celdaDelDia(ventana, 1);
        QCOMPARE(lunes.data().toString(), QStringLiteral("2"));
        QCOMPARE(lunes.data(ModeloCalendarioEncuesta::kRolTomas).toList(),
                 (QVariantList{true, false, true, false, false, false, false}));
        QVERIFY(lunes.data(ModeloCalendarioEncuesta::kRolActual).toBool());
        QCOMPARE(lunes.data(Qt::ToolTipRole).toString(),
                 QStringLiteral("Lunes de la 1º semana.\nDesayuno, Comida"));
        QVERIFY(celdaDelDia(ventana, 2).data().toString().isEmpty());

        // Los apuntes del día se graban y se vuelven a leer al elegirlo otra vez.
        QCOMPARE(hijo<QLineEdit>(ventana, QStringLiteral("txtNombreDieta"))->text(),
                 QStringLiteral("Lunes de la 1 semana"));
        auto* apuntes = hijo<QPlainTextEdit>(ventana, QStringLiteral("txtDescripcionDieta"));
        QVERIFY(apuntes->isEnabled());
        QTest::keyClicks(apuntes, QStringLiteral("Desayuno fuera de casa"));
        pulsa(ventana, QStringLiteral("tlbDescripcionDieta"), QStringLiteral("Grabar"));
        pulsaDia(ventana, 9);
        QCOMPARE(hijo<QLabel>(ventana, QStringLiteral("lblDiaEnCalendario"))->text(),
                 QStringLiteral("Martes de la 2º semana."));
        QVERIFY(apuntes->toPlainText().isEmpty());
        QVERIFY(!apuntes->isEnabled());
        pulsaDia(ventana, 1);
        QCOMPARE(apuntes->toPlainText(), QStringLiteral("Desayuno fuera de casa"));

        // Con un alimento en el desayuno, desmarcarlo se rechaza.
        const int idEncuesta = *ventana->presentador().idEncuesta();
        const auto estudio = surveys::RepositorioEstudios(base.db()).Lee(idEncuesta);
        QVERIFY(estudio && estudio->dias.size() == 1 && estudio->dias[0].tomas.size() == 2);
        const int idAlimento =
            core::ValorEscalar(base.db(), QStringLiteral("SELECT MIN(id) FROM mAlimentos")).toInt();
        surveys::RepositorioEstudios(base.db()).GrabaToma(estudio->dias[0].tomas[0].id,
                                                          {{QChar(u'A'), idAlimento, 250, 1, {}}});
        dialogo = abreIngestas(ventana, usuario);
        QVERIFY(dialogo);
        QListWidgetItem* desayuno = ingesta(dialogo, QStringLiteral("Desayuno"));
        QCOMPARE(desayuno->checkState(), Qt::Checked);
        desayuno->setCheckState(Qt::Unchecked);
        QCOMPARE(usuario.ultimo(), QStringLiteral("La ingesta del Lunes de la 1º semana "
                                                  "(Desayuno) contiene elementos y no se puede "
                                                  "desmarcar."));
        QCOMPARE(desayuno->checkState(), Qt::Checked);
        QTest::mouseClick(hijo<QPushButton>(dialogo, QStringLiteral("cmdCancelar")),
                          Qt::LeftButton);
        QTRY_VERIFY(!ventana->findChild<ui::frmEligeIngestas*>());

        // El menú del botón derecho copia el lunes y pega su estructura en el
        // martes.
        pulsaDia(ventana, 1, Qt::RightButton);
        auto* menu = hijo<QMenu>(ventana, QStringLiteral("mnuEncuestaCopiarPegar"));
        QTRY_VERIFY(menu->isVisible());
        menu->hide();
        menu->findChild<QAction*>(QStringLiteral("CopiarDia"))->trigger();
        pulsaDia(ventana, 2, Qt::RightButton);
        QTRY_VERIFY(menu->isVisible());
        menu->hide();
        QCOMPARE(hijo<QLabel>(ventana, QStringLiteral("lblDiaEnCalendario"))->text(),
                 QStringLiteral("Martes de la 1º semana."));
        usuario.contesta(QMessageBox::Yes);
        menu->findChild<QAction*>(QStringLiteral("PegarEstructura"))->trigger();
        QCOMPARE(usuario.ultimo(), QStringLiteral("Pegar el esquema del dia 1 al dia 2?"));
        QCOMPARE(titulo(ventana), QStringLiteral("2 días definidos."));
        QCOMPARE(celdaDelDia(ventana, 2).data().toString(), QStringLiteral("2"));
        usuario.contesta(QMessageBox::Yes);
        menu->findChild<QAction*>(QStringLiteral("EliminarDia"))->trigger();
        QCOMPARE(usuario.ultimo(), QStringLiteral("Confirme eliminacion del día 2"));
        QCOMPARE(titulo(ventana), QStringLiteral("1 día definido."));
        QVERIFY(celdaDelDia(ventana, 2).data().toString().isEmpty());

        QTest::mouseClick(hijo<QPushButton>(ventana, QStringLiteral("cmdRecetasEncuesta")),
                          Qt::LeftButton);
        QCOMPARE(usuario.ultimo(), QStringLiteral("No hay recetas en la distribución actual"));

        // Con días definidos, "Confección" pide el árbol de menús del estudio.
        QSignalSpy confeccion(ventana, &ui::frmComposicionEncuesta::pideConfeccion);
        pulsa(ventana, QStringLiteral("tlbCalendario"), QStringLiteral("Confeccionar"));
        QCOMPARE(confeccion.count(), 1);
        QCOMPARE(confeccion.constFirst().constFirst().toInt(), idEncuesta);
        ventana->show();

        pulsa(ventana, QStringLiteral("tlbPrincipal"), QStringLiteral("Salir"));
        QVERIFY(!ventana->isVisible());
        QVERIFY(principal.paciente()->isVisible());
        auto* eventos = hijo<QTableView>(principal.paciente(), QStringLiteral("grdEventos"));
        QCOMPARE(eventos->model()->rowCount(), 1);
        QCOMPARE(eventos->model()->index(0, 1).data().toString().trimmed(),
                 QStringLiteral("Rec.24h"));
        principal.Cerrar(true);
    }

    void dietaPorIntercambiosAbreElAsistente() {
        BaseTemporal base;
        const int id = pruebas::CreaPaciente(base.db(), QDate(1975, 8, 2), QStringLiteral("M"));
        ui::frmPRINCIPAL principal(base.db(), base.ruta());
        principal.Abrir();
        Respondedor usuario;
        principal.AbrePaciente(id);
        ui::frmComposicionEncuesta* ventana =
            nuevoEstudio(principal, QStringLiteral("mnuElaboracionDietas"),
                         QStringLiteral("Dieta Intercambios"));
        QVERIFY(ventana->isVisible());
        QVERIFY(!hijo<QToolBar>(ventana, QStringLiteral("tlbCalendario"))
                     ->findChild<QAction*>(QStringLiteral("Encuesta"))
                     ->isVisible());
        pulsa(ventana, QStringLiteral("tlbPrincipal"), QStringLiteral("Grabar"));
        QCOMPARE(usuario.ultimo(), QStringLiteral("Datos grabados. Proceda con su definición"));
        pulsa(ventana, QStringLiteral("tlbCalendario"), QStringLiteral("Intercambio"));
        QCOMPARE(usuario.ultimo(), QStringLiteral("Antes debe seleccionar un día del calendario."));
        pulsaDia(ventana, 3);
        pulsa(ventana, QStringLiteral("tlbCalendario"), QStringLiteral("Intercambio"));
        // El asistente ocupa el lugar del estudio; cerrarlo sin terminar lo
        // devuelve sin escribir nada.
        auto* asistente = ventana->findChild<ui::frmDietasIntercambios*>();
        QVERIFY(asistente && asistente->isVisible());
        QVERIFY(!ventana->isVisible());
        hijo<QPushButton>(asistente, QStringLiteral("btnSalir0"))->click();
        QVERIFY(!asistente->isVisible());
        QVERIFY(ventana->isVisible());
        QCOMPARE(
            core::ValorEscalar(base.db(), QStringLiteral("SELECT COUNT(*) FROM tDieta")).toInt(),
            0);

        // Cancelar la edición de un estudio ya grabado lo vuelve a leer.
        pulsa(ventana, QStringLiteral("tlbPrincipal"), QStringLiteral("Editar"));
        activa(&principal);
        QTest::keyClicks(hijo<QLineEdit>(ventana, QStringLiteral("txtNombre")),
                         QStringLiteral("Sin grabar"));
        QTest::keyClick(hijo<QLineEdit>(ventana, QStringLiteral("txtNombre")), Qt::Key_Escape);
        QVERIFY(hijo<QLineEdit>(ventana, QStringLiteral("txtNombre"))->text().isEmpty());
        QVERIFY(ventana->isVisible());
        QVERIFY(calendario(ventana)->isEnabled());
        principal.Cerrar(true);
    }
};

int main(int argc, char** argv) {
    trofalia::pruebas::PreparaEntornoDePrueba();
    QApplication aplicacion(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Trofalia"));
    QApplication::setApplicationName(QStringLiteral("Trofalia"));
    PruebasComposicionEncuesta pruebas;
    return QTest::qExec(&pruebas, argc, argv);
}

#include "test_composicionencuesta.moc"
