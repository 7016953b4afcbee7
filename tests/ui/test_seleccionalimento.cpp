// El panel de selección de alimentos manejado como lo haría el usuario sobre
// la ventana real (plataforma offscreen) y la base completa: buscar por
// nombre, elegir, decir la cantidad con el teclado y agregar.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabBar>
#include <QToolBar>
#include <QtTest>
#include <optional>

#include "core/configuracion.h"
#include "foods/datosglobales.h"
#include "foods/seleccionalimentos.h"
#include "support/ventanasdeprueba.h"
#include "ui/foods/frmseleccionalimento.h"

using namespace trofalia;
using pruebas::BaseTemporal;
using pruebas::Respondedor;

namespace {

// Ids de la tabla de alimentos de referencia.
constexpr int kLecheEntera = 1;  // ración 206 g, 100 % comestible
constexpr int kPanDeBarra = 46;  // ración 60 g, 100 % comestible
constexpr int kPlatano = 82;     // ración 184,4 g, 64 % comestible

// Guarda el título de cada caja de mensaje al mostrarse.
class TitulosDeMensajes : public QObject {
public:
    TitulosDeMensajes() { qApp->installEventFilter(this); }
    ~TitulosDeMensajes() override { qApp->removeEventFilter(this); }
    QStringList titulos;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override {
        if (evento->type() == QEvent::Show && qobject_cast<QMessageBox*>(objeto) != nullptr) {
            titulos << static_cast<QWidget*>(objeto)->windowTitle();
        }
        return false;
    }
};

// La base, las instantáneas de alimentos y el panel abierto para el desayuno.
class Escena {
public:
    Escena() {
        foods::CargaDatosGlobales(base.db());
        catalogo.emplace(foods::DatosGlobalesActuales());
        panel.emplace(base.db(), *catalogo);
        panel->Abrir(1);
        panel->activateWindow();
    }
    ~Escena() {
        panel.reset();
        foods::CierraDatosGlobales();
    }

    template <typename T>
    T* hijo(const QString& nombre) {
        auto* control = panel->findChild<T*>(nombre);
        if (control == nullptr) {
            qFatal("No está el control %s", qPrintable(nombre));
        }
        return control;
    }
    QLineEdit* casilla(const QString& nombre) { return hijo<QLineEdit>(nombre); }

    // Busca por nombre, marca el alimento en la lista y pasa a la cantidad
    // con Intro, como se hace con el teclado.
    void elige(const QString& busqueda, int idAlimento) {
        QTest::keyClicks(casilla(QStringLiteral("txtBuscar")), busqueda);
        auto* lista = hijo<QListView>(QStringLiteral("lstAlimentos"));
        const QModelIndexList filas = lista->model()->match(
            lista->model()->index(0, 0), Qt::UserRole, idAlimento, 1, Qt::MatchExactly);
        QVERIFY2(!filas.isEmpty(), qPrintable(busqueda));
        QVERIFY(lista->model()->rowCount() < catalogo->alimentos().size());
        lista->scrollTo(filas.first());
        QTest::mouseClick(lista->viewport(), Qt::LeftButton, {},
                          lista->visualRect(filas.first()).center());
        QCOMPARE(panel->seleccion().alimento()->id, idAlimento);
        QTest::keyClick(lista, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), casilla(QStringLiteral("txtIngesta")));
    }

    // Borra la casilla, teclea el texto y pulsa Intro.
    void teclea(const QString& nombre, const QString& texto) {
        QLineEdit* caja = casilla(nombre);
        caja->setFocus();
        caja->selectAll();
        QTest::keyClicks(caja, texto);
        QTest::keyClick(caja, Qt::Key_Return);
    }

    BaseTemporal base;
    std::optional<foods::CatalogoAlimentos> catalogo;
    std::optional<ui::frmSeleccionAlimento> panel;
};

}  // namespace

class PruebasSeleccionAlimento : public QObject {
    Q_OBJECT
private slots:
    void init() { core::CambiaPorcionComestible(0); }

    void agregaLoQueSeDiceEnCadaUnidad_data() {
        QTest::addColumn<QString>("busqueda");
        QTest::addColumn<int>("idAlimento");
        QTest::addColumn<QString>("casilla");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<double>("gramos");
        QTest::newRow("leche en gramos")
            << QStringLiteral("leche entera") << kLecheEntera << QStringLiteral("txtIngesta")
            << QStringLiteral("250") << 250.0;
        QTest::newRow("pan en raciones")
            << QStringLiteral("PAN blanco de barra") << kPanDeBarra
            << QStringLiteral("txtRacionTipo") << QStringLiteral("1") << 60.0;
        // 2 raciones de 184,4 g brutos.
        QTest::newRow("plátano sin tilde")
            << QStringLiteral("platano") << kPlatano << QStringLiteral("txtRacionTipo")
            << QStringLiteral("2") << 368.8;
    }
    void agregaLoQueSeDiceEnCadaUnidad() {
        QFETCH(QString, busqueda);
        QFETCH(int, idAlimento);
        QFETCH(QString, casilla);
        QFETCH(QString, texto);
        QFETCH(double, gramos);
        Escena escena;
        QVERIFY(QTest::qWaitForWindowActive(&*escena.panel));
        QSignalSpy agregados(&*escena.panel, &ui::frmSeleccionAlimento::agrega);
        escena.elige(busqueda, idAlimento);
        // Otra cantidad antes, para que la unidad del caso sea la que cuenta.
        escena.teclea(QStringLiteral("txtIngesta"), QStringLiteral("10"));
        auto* agrega = escena.hijo<QPushButton>(QStringLiteral("btnEnviar"));
        QCOMPARE(QApplication::focusWidget(), agrega);
        escena.teclea(casilla, texto);
        QTest::mouseClick(agrega, Qt::LeftButton);

        QCOMPARE(agregados.count(), 1);
        const auto elegido = agregados.at(0).at(0).value<foods::AlimentoElegido>();
        QCOMPARE(elegido.id, idAlimento);
        QCOMPARE(elegido.tipo, 'A');
        QCOMPARE(elegido.gramosBrutos, gramos);
        // Tras agregar, el panel queda listo para el siguiente alimento.
        QVERIFY(escena.casilla(QStringLiteral("txtIngesta"))->text().isEmpty());
        QVERIFY(!agrega->isEnabled());
        QCOMPARE(QApplication::focusWidget(),
                 escena.hijo<QListView>(QStringLiteral("lstAlimentos")));
    }

    void unTextoNoNumericoVuelveAlAnterior() {
        Escena escena;
        QVERIFY(QTest::qWaitForWindowActive(&*escena.panel));
        escena.elige(QStringLiteral("pan blanco de barra"), kPanDeBarra);
        escena.teclea(QStringLiteral("txtIngesta"), QStringLiteral("90"));
        escena.teclea(QStringLiteral("txtIngesta"), QStringLiteral("mucho"));
        QCOMPARE(escena.casilla(QStringLiteral("txtIngesta"))->text(), QStringLiteral("90.0"));
        // 90 / 60 = 1,5 raciones.
        escena.teclea(QStringLiteral("txtRacionTipo"), QStringLiteral("x"));
        QCOMPARE(escena.casilla(QStringLiteral("txtRacionTipo"))->text(), QStringLiteral("1.5"));
    }

    void cantidadCeroEsUnErrorYNoSeAgrega() {
        Escena escena;
        QVERIFY(QTest::qWaitForWindowActive(&*escena.panel));
        QSignalSpy agregados(&*escena.panel, &ui::frmSeleccionAlimento::agrega);
        escena.elige(QStringLiteral("leche entera"), kLecheEntera);
        QLineEdit* ingesta = escena.casilla(QStringLiteral("txtIngesta"));
        ingesta->selectAll();
        QTest::keyClicks(ingesta, QStringLiteral("0"));
        Respondedor usuario;
        TitulosDeMensajes titulos;
        QTest::mouseClick(escena.hijo<QPushButton>(QStringLiteral("btnEnviar")), Qt::LeftButton);
        QTRY_COMPARE(titulos.titulos, QStringList{QStringLiteral("ERROR")});
        QVERIFY(usuario.ultimo().endsWith(
            QStringLiteral("\n\nDebe ingresar una ración numérica (o válida)!")));
        QCOMPARE(agregados.count(), 0);
        QCOMPARE(escena.panel->focusWidget(), ingesta);
        QCOMPARE(ingesta->selectedText(), ingesta->text());
        QCOMPARE(escena.panel->seleccion().alimento()->id, kLecheEntera);
    }

    void laParteComestibleSeGuardaParaLaSesion() {
        Escena escena;
        QVERIFY(QTest::qWaitForWindowActive(&*escena.panel));
        QSignalSpy agregados(&*escena.panel, &ui::frmSeleccionAlimento::agrega);
        escena.elige(QStringLiteral("platano"), kPlatano);
        auto* comestible = escena.hijo<QCheckBox>(QStringLiteral("chkPorcionComestible"));
        auto* racionComestible = escena.hijo<QLabel>(QStringLiteral("lblRacionTipoAfectada"));
        QCOMPARE(comestible->text(),
                 QStringLiteral("Usar la parte comestible del alimento directamente (64 %)."));
        QVERIFY(!racionComestible->isVisible());
        comestible->click();
        QCOMPARE(core::UsarPorcionComestible(), 1);
        // 184,4 g brutos × 0,64 = 118,016 g comestibles.
        QCOMPARE(escena.casilla(QStringLiteral("txtIngesta"))->text(), QStringLiteral("118.0"));
        QVERIFY(racionComestible->isVisible());
        QCOMPARE(racionComestible->text(), QStringLiteral("118.0"));
        QTest::mouseClick(escena.hijo<QPushButton>(QStringLiteral("btnEnviar")), Qt::LeftButton);
        QCOMPARE(agregados.count(), 1);
        QCOMPARE(agregados.at(0).at(0).value<foods::AlimentoElegido>().gramosBrutos, 184.4);
    }

    void cadaPestanaUsaSuListaDeGrupos() {
        Escena escena;
        QVERIFY(QTest::qWaitForWindowActive(&*escena.panel));
        auto* pestanas = escena.hijo<QTabBar>(QStringLiteral("tbsComponentes"));
        auto* grupos = escena.hijo<QComboBox>(QStringLiteral("cmbGrupos"));
        auto* intercambio = escena.hijo<QComboBox>(QStringLiteral("cmbGrupos2"));
        auto* lista = escena.hijo<QListView>(QStringLiteral("lstAlimentos"));
        QVERIFY(!grupos->isEnabled());
        QCOMPARE(lista->model()->rowCount(), escena.catalogo->alimentos().size());
        escena.elige(QStringLiteral("leche entera"), kLecheEntera);

        pestanas->setCurrentIndex(1);
        // El primer grupo tras el de los más utilizados; el alimento se suelta.
        QVERIFY(grupos->isEnabled());
        QCOMPARE(grupos->currentIndex(), 1);
        QVERIFY(escena.casilla(QStringLiteral("txtBuscar"))->text().isEmpty());
        QVERIFY(escena.casilla(QStringLiteral("txtIngesta"))->text().isEmpty());
        QCOMPARE(escena.panel->seleccion().grupo(), grupos->currentData().toInt());
        QCOMPARE(lista->model()->rowCount(), escena.panel->seleccion().lista().size());

        pestanas->setCurrentIndex(2);
        QVERIFY(intercambio->isVisible());
        QVERIFY(!grupos->isVisible());
        intercambio->setCurrentIndex(intercambio->count() - 1);
        QCOMPARE(escena.panel->seleccion().grupo(), intercambio->currentData().toInt());
        QCOMPARE(lista->model()->rowCount(), escena.panel->seleccion().lista().size());
    }

    void laBarraPideVolverORecetas() {
        Escena escena;
        QSignalSpy cerrar(&*escena.panel, &ui::frmSeleccionAlimento::cerrar);
        QSignalSpy recetas(&*escena.panel, &ui::frmSeleccionAlimento::pideRecetas);
        auto* barra = escena.hijo<QToolBar>(QStringLiteral("tlbPrincipal"));
        const auto accion = [barra](const QString& clave) {
            return barra->findChild<QAction*>(clave);
        };
        accion(QStringLiteral("ArbolDeRecetas"))->trigger();
        accion(QStringLiteral("Salir"))->trigger();
        accion(QStringLiteral("Recetas"))->trigger();
        QCOMPARE(cerrar.count(), 2);
        QCOMPARE(recetas.count(), 1);
        Respondedor usuario;
        accion(QStringLiteral("Alimentos"))->trigger();
        QTRY_COMPARE(usuario.ultimo(), QStringLiteral("Uh!"));
        QVERIFY(accion(QStringLiteral("Alimentos"))->isChecked());
    }
};

int main(int argc, char** argv) {
    trofalia::pruebas::PreparaEntornoDePrueba();
    QApplication aplicacion(argc, argv);
    PruebasSeleccionAlimento pruebas;
    return QTest::qExec(&pruebas, argc, argv);
}

#include "test_seleccionalimento.moc"
