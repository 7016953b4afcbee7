// Pruebas de las ventanas comunes, con las ventanas reales (plataforma
// offscreen).
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include "core/registro.h"
#include "ui/common/frmpresentacion.h"
#include "ui/common/frmprincipal.h"
#include "ui/common/instanciaunica.h"
#include "ui/common/politicaerrores.h"

using namespace trofalia;

namespace {

// Pulsa el botón `boton` de la próxima caja de mensaje que aparezca y guarda
// su texto.
void respondeCaja(QMessageBox::StandardButton boton, QString* texto = nullptr,
                  QMessageBox::StandardButton* porDefecto = nullptr) {
    QTimer::singleShot(0, [=] {
        auto* caja = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!caja) {
            respondeCaja(boton, texto, porDefecto);
            return;
        }
        if (texto) {
            *texto = caja->text();
        }
        if (porDefecto) {
            *porDefecto = caja->standardButton(caja->defaultButton());
        }
        caja->button(boton)->click();
    });
}

}  // namespace

class PruebasVentanas : public QObject {
    Q_OBJECT
private slots:
    void presentacionMuestraVersionYHabilitaAceptarAlLlenarse() {
        ui::frmPresentacion presentacion;
        QCOMPARE(ui::frmPresentacion::TextoVersion(2, 3, 4), QStringLiteral("Versión 1.2.3.r4 "));
        auto* version = presentacion.findChild<QLabel*>(QStringLiteral("lblVersion"));
        QVERIFY(version);
        QVERIFY(version->text().startsWith(QStringLiteral("Versión 1.")));
        auto* aceptar = presentacion.findChild<QPushButton*>(QStringLiteral("btnAceptar"));
        auto* barra = presentacion.findChild<QProgressBar*>(QStringLiteral("prbBarra"));
        QVERIFY(!aceptar->isEnabled());
        presentacion.show();
        presentacion.IniciaProgreso();
        QTRY_VERIFY_WITH_TIMEOUT(aceptar->isEnabled(), 10000);
        QCOMPARE(barra->value(), 100);
        QVERIFY(barra->isVisible());
    }

    void presentacionAlternaLosPaneles() {
        ui::frmPresentacion presentacion;
        presentacion.show();
        auto* creditos = presentacion.findChild<QWidget*>(QStringLiteral("fraCreditos"));
        auto* entidades = presentacion.findChild<QWidget*>(QStringLiteral("fraEntidades"));
        auto* btnCreditos = presentacion.findChild<QPushButton*>(QStringLiteral("btnCreditos"));
        auto* btnEntidades = presentacion.findChild<QPushButton*>(QStringLiteral("btnEntidades"));
        QTest::mouseClick(btnCreditos, Qt::LeftButton);
        QVERIFY(creditos->isVisible() && !entidades->isVisible());
        QTest::mouseClick(btnEntidades, Qt::LeftButton);
        QVERIFY(!creditos->isVisible() && entidades->isVisible());
        QTest::mouseClick(btnEntidades, Qt::LeftButton);
        QVERIFY(!creditos->isVisible() && !entidades->isVisible());
    }

    void cerrarPreguntaSalvoCierreControlado() {
        ui::frmPRINCIPAL principal;
        principal.show();
        QString texto;
        QMessageBox::StandardButton porDefecto = QMessageBox::NoButton;
        respondeCaja(QMessageBox::No, &texto, &porDefecto);
        principal.close();
        QCOMPARE(texto, QStringLiteral("¿Está seguro que desea salir?"));
        QCOMPARE(porDefecto, QMessageBox::No);
        QVERIFY(principal.isVisible());

        respondeCaja(QMessageBox::Cancel);
        principal.close();
        QVERIFY(principal.isVisible());

        respondeCaja(QMessageBox::Yes);
        principal.close();
        QVERIFY(!principal.isVisible());

        principal.show();
        principal.Cerrar(true);  // sin pregunta: si la hubiera, la prueba se quedaría esperando
        QVERIFY(!principal.isVisible());
    }

    void politicaDeErroresAvisaRegistraYAbandona() {
        QFile::remove(core::RutaRegistro());
        QString texto;
        respondeCaja(QMessageBox::Ok, &texto);
        bool despues = false;
        const bool correcto =
            ui::EjecutaProtegido(nullptr, QStringLiteral("guardar la visita"), [&] {
                throw core::ErrorBaseDeDatos(QStringLiteral("INSERT INTO tVisitas (id) VALUES (?)"),
                                             QStringLiteral("database is locked"));
                despues = true;
            });
        QVERIFY(!correcto);
        QVERIFY(!despues);
        QVERIFY(texto.contains(QStringLiteral("«guardar la visita» se ha cancelado")));
        QFile registro(core::RutaRegistro());
        QVERIFY(registro.open(QIODevice::ReadOnly));
        const QString linea = QString::fromUtf8(registro.readAll());
        QVERIFY(linea.contains(QStringLiteral("database is locked")));
        QVERIFY(linea.contains(QStringLiteral("guardar la visita")));
    }

    void unaSegundaCopiaActivaLaPrimera() {
        const QString clave = QStringLiteral("prueba-%1").arg(QCoreApplication::applicationPid());
        ui::InstanciaUnica primera(clave);
        QVERIFY(primera.esPrimera());
        QSignalSpy activaciones(&primera, &ui::InstanciaUnica::activacionSolicitada);
        ui::InstanciaUnica segunda(clave);
        QVERIFY(!segunda.esPrimera());
        QVERIFY(segunda.activaLaOtra());
        QTRY_COMPARE(activaciones.count(), 1);
    }
};

int main(int argc, char** argv) {
    QApplication aplicacion(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Trofalia"));
    QApplication::setApplicationName(QStringLiteral("Trofalia"));
    PruebasVentanas pruebas;
    return QTest::qExec(&pruebas, argc, argv);
}

#include "test_ventanas.moc"
