// El panel «Lista de Recetas» y el diálogo «Grabación de Receta» manejados
// como lo haría el usuario sobre las ventanas reales (plataforma offscreen)
// y la base completa: buscar una receta, agregarla a la toma entera y por
// alimentos, renombrarla, eliminarla y grabar una receta nueva.
#include <QAction>
#include <QComboBox>
#include <QInputDialog>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QToolBar>
#include <QtTest>
#include <functional>

#include "core/basededatos.h"
#include "diets/recetas.h"
#include "foods/motorcomposicion.h"
#include "support/ventanasdeprueba.h"
#include "ui/diets/frmgruposrecetas.h"
#include "ui/diets/frmseleccionreceta.h"

using namespace trofalia;
using pruebas::BaseTemporal;
using pruebas::hijo;

namespace {

// Ids de la tabla de alimentos de referencia (los dos, 100 % comestibles).
constexpr int kLecheEntera = 1;
constexpr int kPanDeBarra = 46;
constexpr int kSopa = 900050;
constexpr int kMigas = 900051;

// Contesta lo que aparezca por orden: cada paso recibe la ventana modal
// (una caja de mensaje o el diálogo de un nombre) y la contesta. Guarda el
// texto de cada caja. Una ventana sin paso hace fallar la prueba. La ventana
// modal que la prueba ya maneja al crear el guion no es de él: entre una caja
// que se cierra y la siguiente que se abre, es ella la modal activa.
class Guion : public QObject {
public:
    using Paso = std::function<void(QWidget*)>;
    explicit Guion(QList<Paso> pasos)
        : propia_(QApplication::activeModalWidget()), pasos_(std::move(pasos)) {
        connect(&reloj_, &QTimer::timeout, this, [this] { revisa(); });
        reloj_.start(5);
    }
    ~Guion() override {
        if (!pasos_.isEmpty()) {
            QTest::qFail("El guion esperaba más ventanas", __FILE__, __LINE__);
        }
    }
    QStringList textos;

    static Paso Boton(QMessageBox::StandardButton boton) {
        return [boton](QWidget* w) {
            auto* caja = qobject_cast<QMessageBox*>(w);
            QVERIFY(caja != nullptr);
            QMetaObject::invokeMethod(caja->button(boton), "click", Qt::QueuedConnection);
        };
    }
    static Paso Nombre(const QString& texto) {
        return [texto](QWidget* w) {
            auto* dialogo = qobject_cast<QInputDialog*>(w);
            QVERIFY(dialogo != nullptr);
            dialogo->setTextValue(texto);
            QMetaObject::invokeMethod(dialogo, "accept", Qt::QueuedConnection);
        };
    }

private:
    void revisa() {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal == nullptr || modal == propia_ || modal->property("contestada").toBool()) {
            return;
        }
        modal->setProperty("contestada", true);
        if (auto* caja = qobject_cast<QMessageBox*>(modal)) {
            textos << caja->text();
        }
        if (pasos_.isEmpty()) {
            QTest::qFail("Ventana inesperada", __FILE__, __LINE__);
            QMetaObject::invokeMethod(modal, "close", Qt::QueuedConnection);
            return;
        }
        pasos_.takeFirst()(modal);
    }

    QPointer<QWidget> propia_;
    QTimer reloj_;
    QList<Paso> pasos_;
};

QStringList filas(const QAbstractItemModel* modelo) {
    QStringList textos;
    for (int i = 0; i < modelo->rowCount(); ++i) {
        textos << modelo->index(i, 0).data().toString();
    }
    return textos;
}

QStringList lineas(const QListWidget* lista) {
    QStringList textos;
    for (int i = 0; i < lista->count(); ++i) {
        textos << lista->item(i)->text();
    }
    return textos;
}

// Dos recetas de la tabla de referencia en dos grupos, sin el recetario de
// partida.
void CreaRecetas(const QSqlDatabase& db) {
    for (const char* tabla : {"tRecetaElemento", "tRecetaGrupo", "mRecetas", "mRecetasGrupos"}) {
        core::Ejecuta(db, QStringLiteral("DELETE FROM %1").arg(QLatin1String(tabla)));
    }
    core::Ejecuta(db, QStringLiteral("INSERT INTO mRecetasGrupos (id, Codigo, Nombre) VALUES (1, "
                                     "1, 'Sopas'), (2, 2, 'Platos de cuchara')"));
    core::Ejecuta(db, QStringLiteral("INSERT INTO mRecetas (id, Codigo, Nombre) VALUES (900050, 1, "
                                     "'Sopa de ajo'), (900051, 2, 'Migas extremeñas')"));
    core::Ejecuta(db, QStringLiteral("INSERT INTO tRecetaGrupo (idReceta, idGrupo) VALUES (900050, "
                                     "1), (900051, 2)"));
    core::Ejecuta(db, QStringLiteral("INSERT INTO tRecetaElemento (CodigoReceta, \"Codigo "
                                     "Elemento\", \"Tipo Elemento\", Cantidad) VALUES (900050, 46, "
                                     "'A', 300), (900050, 1, 'A', 100), (900051, 46, 'A', 250)"));
}

}  // namespace

class PruebasRecetas : public QObject {
    Q_OBJECT
private slots:
    void buscarAgregarRenombrarYEliminar() {
        BaseTemporal base;
        CreaRecetas(base.db());
        foods::MotorComposicion motor(base.db());
        ui::frmSeleccionReceta panel(base.db(), motor);
        panel.resize(520, 640);
        panel.Abrir(3);
        QVERIFY(QTest::qWaitForWindowExposed(&panel));
        QSignalSpy agregados(&panel, &ui::frmSeleccionReceta::agrega);
        QSignalSpy cargadas(&panel, &ui::frmSeleccionReceta::recetaCargada);
        QSignalSpy cambiadas(&panel, &ui::frmSeleccionReceta::recetasCambiadas);

        auto* lista = hijo<QListView>(&panel, QStringLiteral("lstRecetas"));
        auto* buscar = hijo<QLineEdit>(&panel, QStringLiteral("txtBuscar"));
        auto* cantidad = hijo<QLineEdit>(&panel, QStringLiteral("txtIngesta"));
        auto* ingredientes = hijo<QListWidget>(&panel, QStringLiteral("lstAlimentosDeReceta"));
        QCOMPARE(filas(lista->model()), (QStringList{"Sopa de ajo", "Migas extremeñas"}));

        // Buscar sin tilde, bajar a la lista y pasar a la cantidad con Intro.
        QTest::keyClicks(buscar, QStringLiteral("EXTREMENAS"));
        QCOMPARE(filas(lista->model()), QStringList{"Migas extremeñas"});
        buscar->clear();
        QTest::keyClicks(buscar, QStringLiteral("sopa"));
        QTest::keyClick(buscar, Qt::Key_Down);
        QCOMPARE(panel.seleccion().receta()->id, kSopa);
        QCOMPARE(cantidad->text(), QStringLiteral("400"));
        QTest::keyClick(lista, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), cantidad);
        cantidad->selectAll();
        QTest::keyClicks(cantidad, QStringLiteral("200"));
        QTest::keyClick(cantidad, Qt::Key_Return);
        QCOMPARE(lineas(ingredientes),
                 (QStringList{"- Pan blanco de barra - 150 g",
                              "- Leche de vaca entera, 3,25 % de grasa - 50 g"}));

        // «Agrega alimentos»: cada alimento con la mitad de sus gramos.
        QTest::mouseClick(hijo<QPushButton>(&panel, QStringLiteral("Command1")), Qt::LeftButton);
        QCOMPARE(agregados.size(), 2);
        const auto pan = agregados.at(0).at(0).value<diets::EntradaElemento>();
        const auto leche = agregados.at(1).at(0).value<diets::EntradaElemento>();
        QCOMPARE(pan.tipo, QChar(u'A'));
        QCOMPARE(pan.id, kPanDeBarra);
        QCOMPARE(pan.cantidad, 150.0);
        QCOMPARE(leche.id, kLecheEntera);
        QCOMPARE(leche.cantidad, 50.0);
        QCOMPARE(cargadas.size(), 1);
        QCOMPARE(cargadas.at(0).at(0).toInt(), kSopa);
        QVERIFY(lineas(ingredientes).isEmpty());

        // «Agrega»: la receta entera, de la lista por el ratón.
        const QModelIndex sopa = lista->model()->index(0, 0);
        QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, lista->visualRect(sopa).center());
        cantidad->setText(QStringLiteral("250"));
        QTest::mouseClick(hijo<QPushButton>(&panel, QStringLiteral("btnEnviar")), Qt::LeftButton);
        QCOMPARE(agregados.size(), 3);
        const auto entera = agregados.at(2).at(0).value<diets::EntradaElemento>();
        QCOMPARE(entera.tipo, QChar(u'R'));
        QCOMPARE(entera.id, kSopa);
        QCOMPARE(entera.cantidad, 250.0);
        QCOMPARE(entera.nombre, QStringLiteral("Sopa de ajo"));

        // Renombrar la sopa.
        buscar->clear();
        QTest::mouseClick(lista->viewport(), Qt::LeftButton, {},
                          lista->visualRect(lista->model()->index(0, 0)).center());
        auto* recetas = hijo<QToolBar>(&panel, QStringLiteral("tlbRecetas"));
        {
            Guion guion(
                {Guion::Nombre(QStringLiteral("Sopa castellana")), Guion::Boton(QMessageBox::Ok)});
            recetas->findChild<QAction*>(QStringLiteral("Renombrar"))->trigger();
            QCOMPARE(guion.textos, QStringList{diets::kRecetaRenombrada});
        }
        QCOMPARE(filas(lista->model()), (QStringList{"Sopa castellana", "Migas extremeñas"}));
        QCOMPARE(cambiadas.size(), 1);

        // Eliminar las migas, que ninguna toma usa.
        QTest::mouseClick(lista->viewport(), Qt::LeftButton, {},
                          lista->visualRect(lista->model()->index(1, 0)).center());
        {
            Guion guion({Guion::Boton(QMessageBox::Yes), Guion::Boton(QMessageBox::Ok)});
            recetas->findChild<QAction*>(QStringLiteral("Eliminar"))->trigger();
            QCOMPARE(guion.textos,
                     (QStringList{QStringLiteral("Confirme la eliminación de \n\nMigas extremeñas"),
                                  diets::kRecetaEliminada}));
        }
        QCOMPARE(filas(lista->model()), QStringList{"Sopa castellana"});
        QCOMPARE(cambiadas.size(), 2);
        QCOMPARE(core::ValorEscalar(base.db(),
                                    QStringLiteral("SELECT COUNT(*) FROM mRecetas "
                                                   "WHERE id = ?"),
                                    {kMigas})
                     .toInt(),
                 0);
    }

    void grabarUnaRecetaNueva() {
        BaseTemporal base;
        CreaRecetas(base.db());
        ui::frmGruposRecetas dialogo(base.db());
        QVERIFY(dialogo.Abrir(std::nullopt,
                              {diets::FilaComposicion{kLecheEntera, u'A', 1, 0, {}, 120}}));
        auto* nombre = hijo<QComboBox>(&dialogo, QStringLiteral("cmbNombreRecetas"));
        auto* grupos = hijo<QListWidget>(&dialogo, QStringLiteral("lstGrupos"));
        QCOMPARE(grupos->count(), 2);
        dialogo.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialogo));
        QTest::keyClicks(nombre->lineEdit(), QStringLiteral("Tortilla francesa"));
        {
            Guion guion({Guion::Boton(QMessageBox::Ok)});
            QTest::mouseClick(hijo<QPushButton>(&dialogo, QStringLiteral("btnAceptar")),
                              Qt::LeftButton);
            QTRY_COMPARE(guion.textos,
                         QStringList{"Debe seleccionar al menos un grupo para la receta"});
        }
        grupos->item(1)->setCheckState(Qt::Checked);
        {
            Guion guion({Guion::Boton(QMessageBox::No), Guion::Boton(QMessageBox::Ok)});
            QTest::mouseClick(hijo<QPushButton>(&dialogo, QStringLiteral("btnAceptar")),
                              Qt::LeftButton);
            QTRY_COMPARE(guion.textos,
                         (QStringList{diets::kPreguntaDescripcion, diets::kRecetaGrabada}));
        }
        QCOMPARE(dialogo.result(), int(QDialog::Accepted));
        const std::optional<int> id = dialogo.recetaGrabada();
        QVERIFY(id.has_value());
        const std::optional<diets::DatosReceta> datos = diets::LeeDatosReceta(base.db(), *id);
        QVERIFY(datos.has_value());
        QCOMPARE(datos->nombre, QStringLiteral("Tortilla francesa"));
        QCOMPARE(datos->grupos, QVector<int>{2});
        QCOMPARE(diets::LeeElementosReceta(base.db(), *id).value(*id).size(), 1);
    }
};

QTEST_MAIN(PruebasRecetas)
#include "test_recetas.moc"
