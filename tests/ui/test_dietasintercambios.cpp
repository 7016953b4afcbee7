// El asistente de la dieta por intercambios manejado como lo haría el usuario
// (plataforma offscreen): elegir un patrón, fijar la energía, añadir un
// complemento, los dos repartos y terminar el diseño del día.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTabBar>
#include <QTableView>
#include <QToolBar>
#include <QtTest>
#include <functional>

#include "core/basededatos.h"
#include "patients/pacientedeprueba.h"
#include "support/ventanasdeprueba.h"
#include "ui/common/frmprincipal.h"
#include "ui/diets/frmdietasintercambios.h"
#include "ui/diets/frmenteral.h"
#include "ui/patients/frmpaciente.h"
#include "ui/surveys/frmcomposicionencuesta.h"

using namespace trofalia;
using pruebas::BaseTemporal;
using pruebas::hijo;
using pruebas::ManejaAlMostrarse;
using pruebas::Respondedor;

namespace {

const QString kPatron = QStringLiteral("Patrón de la prueba");

void Teclea(QWidget* ventana, const QString& caja, const QString& texto) {
    auto* linea = hijo<QLineEdit>(ventana, caja);
    linea->setFocus();
    linea->selectAll();
    QTest::keyClicks(linea, texto);
    QTest::keyClick(linea, Qt::Key_Return);
}

int Pagina(QWidget* ventana) {
    return hijo<QStackedWidget>(ventana, QStringLiteral("paginas"))->currentIndex();
}

int Cuenta(const QSqlDatabase& db, const QString& sql, const QVariantList& valores = {}) {
    return core::ValorEscalar(db, sql, valores).toInt();
}

// 2000 kcal, 50/20/30, sin alcohol, en Desayuno, Media mañana, Comida y Cena
// (la Merienda sin usar); los hidratos de cada toma, mitad cereales, 30 %
// fruta y 20 % lácteos magros. Un batido de 400 kcal, 50 g de hidratos, 15
// de proteínas y 10 de grasas por 100 g.
void PreparaCatalogos(const QSqlDatabase& db) {
    core::Ejecuta(db,
                  QStringLiteral("INSERT INTO mPatronesIntercambio (Nombre, Descripcion, "
                                 "DeUsuario, Hc, P, G, E, EA, D1, D2, D3, D4, D5, D6, D7) VALUES "
                                 "(?, 'Cuatro tomas', FALSE, 50, 20, 30, 2000, 0, 25, 10, 40, 0, "
                                 "25, 0, 0)"),
                  {kPatron});
    const int id = Cuenta(
        db, QStringLiteral("SELECT id FROM mPatronesIntercambio WHERE Nombre = ?"), {kPatron});
    for (int toma : {1, 2, 3, 5}) {
        core::Ejecuta(db,
                      QStringLiteral("INSERT INTO mPatronesIntercambioDetalle (id, idMenu, "
                                     "idGrupoIntercambio, Factor) VALUES (?, ?, 1, 0.5), "
                                     "(?, ?, 7, 0.3), (?, ?, 8, 0.2)"),
                      {id, toma, id, toma, id, toma});
    }
    core::Ejecuta(db, QStringLiteral("INSERT INTO mEnteralesAlimentos (id, Nombre) "
                                     "SELECT COALESCE(MAX(id), 0) + 1, 'Batido de prueba' "
                                     "FROM mEnteralesAlimentos"));
    const int batido = Cuenta(db, QStringLiteral("SELECT MAX(id) FROM mEnteralesAlimentos"));
    core::Ejecuta(db,
                  QStringLiteral("INSERT INTO mEnteralesComponentesAlimentos (idAlimento, "
                                 "idComponente, Valor) VALUES (?, 1, 400), (?, 10, 50), "
                                 "(?, 4, 15), (?, 5, 10)"),
                  {batido, batido, batido, batido});
}

}  // namespace

class PruebasDietasIntercambios : public QObject {
    Q_OBJECT

private slots:
    void disenaUnDiaDe1800KcalConUnComplemento() {
        BaseTemporal base;
        PreparaCatalogos(base.db());
        core::Ejecuta(base.db(), QStringLiteral("INSERT INTO tEncuesta (idPaciente, Nombre, Tipo) "
                                                "VALUES (1, 'Plan', 'I')"));
        const int idEncuesta = Cuenta(base.db(), QStringLiteral("SELECT MAX(id) FROM tEncuesta"));
        Respondedor usuario;
        ui::frmDietasIntercambios ventana(base.db());
        QSignalSpy terminado(&ventana, &ui::frmDietasIntercambios::terminado);
        QVERIFY(ventana.Abrir(1, idEncuesta, 3));
        QVERIFY(ventana.isVisible());
        QCOMPARE(ventana.windowTitle(), QStringLiteral("Dieta por Intercambios"));
        QCOMPARE(Pagina(&ventana), 0);
        QVERIFY(!hijo<QPushButton>(&ventana, QStringLiteral("btnSiguienteTab"))->isEnabled());

        // Las pestañas no cambian de página.
        auto* pestanas = hijo<QTabBar>(&ventana, QStringLiteral("tabWizard"));
        QTest::mouseClick(pestanas, Qt::LeftButton, {}, pestanas->tabRect(2).center());
        QCOMPARE(Pagina(&ventana), 0);

        auto* patrones = hijo<QListWidget>(&ventana, QStringLiteral("lstRepartos"));
        const QList<QListWidgetItem*> elegido = patrones->findItems(kPatron, Qt::MatchExactly);
        QCOMPARE(elegido.size(), 1);
        patrones->setCurrentItem(elegido.constFirst());
        QCOMPARE(hijo<QPlainTextEdit>(&ventana, QStringLiteral("txtDescripcion"))->toPlainText(),
                 QStringLiteral("Cuatro tomas"));
        hijo<QPushButton>(&ventana, QStringLiteral("btnInicio"))->click();
        QCOMPARE(Pagina(&ventana), 1);
        QCOMPARE(hijo<QLineEdit>(&ventana, QStringLiteral("txtKCalOriginal"))->text(),
                 QStringLiteral("2000"));

        // Lo que no es un número, o se sale del rango, se avisa y no cambia nada.
        Teclea(&ventana, QStringLiteral("txtKCalOriginal"), QStringLiteral("mil"));
        QCOMPARE(usuario.ultimo(), diets::kValorNoNumerico);
        Teclea(&ventana, QStringLiteral("txtKCalOriginal"), QStringLiteral("50"));
        QCOMPARE(usuario.ultimo(), diets::kEnergiaFueraDeRango);
        QCOMPARE(hijo<QLineEdit>(&ventana, QStringLiteral("txtKCalOriginal"))->text(),
                 QStringLiteral("2000"));
        // Lo escrito en una caja que se deja sin pulsar Intro no se aplica.
        ventana.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&ventana));
        auto* energia = hijo<QLineEdit>(&ventana, QStringLiteral("txtKCalOriginal"));
        energia->setFocus();
        energia->selectAll();
        QTest::keyClicks(energia, QStringLiteral("2500"));
        hijo<QLineEdit>(&ventana, QStringLiteral("txtAlcohol"))->setFocus();
        QCOMPARE(energia->text(), QStringLiteral("2000"));
        QCOMPARE(ventana.presentador().calculo().energia(), 2000.0);
        Teclea(&ventana, QStringLiteral("txtKCalOriginal"), QStringLiteral("1800"));
        // 1800 × 4.18 = 7524 kJ; 1800 × 20 % / 4 = 90 g de proteínas.
        QCOMPARE(hijo<QLineEdit>(&ventana, QStringLiteral("TxtKjuliosOriginal"))->text(),
                 QStringLiteral("7524"));
        QCOMPARE(hijo<QLineEdit>(&ventana, QStringLiteral("txtgP"))->text(),
                 QStringLiteral("90.0"));

        // Un batido de 100 g en la merienda, que no se usa en el patrón. La
        // ventana de complementos se aparta del Respondedor al mostrarse,
        // antes de que él la vea.
        // Antes, una cantidad vacía se rechaza y una fila añadida de más se
        // elimina (la pregunta con «No» por defecto).
        pruebas::BotonesPorDefecto botones;
        usuario.contesta(QMessageBox::Yes);
        ManejaAlMostrarse<ui::frmEnteral> complementos(usuario, [&usuario](
                                                                    ui::frmEnteral* enteral) {
            auto* lista = hijo<QListWidget>(enteral, QStringLiteral("lstEnterales"));
            lista->setCurrentItem(
                lista->findItems(QStringLiteral("Batido de prueba"), Qt::MatchExactly).value(0));
            auto* agregar = hijo<QPushButton>(enteral, QStringLiteral("btnAgregar"));
            auto* cantidad = hijo<QLineEdit>(enteral, QStringLiteral("txtCantidad"));
            agregar->click();
            QCOMPARE(usuario.ultimo(), diets::kIngreseCantidad);
            auto* tomas = hijo<QComboBox>(enteral, QStringLiteral("cmbFraccionDia"));
            for (const auto& [toma, gramos] : {std::pair(4, "100"), std::pair(3, "50")}) {
                tomas->setCurrentIndex(tomas->findData(toma));
                QTest::keyClicks(cantidad, QString::fromLatin1(gramos));
                agregar->click();
            }
            auto* rejilla = hijo<QTableView>(enteral, QStringLiteral("grdEnterales"));
            QCOMPARE(rejilla->model()->rowCount(), 2);
            rejilla->setCurrentIndex(rejilla->model()->index(1, 0));
            hijo<QPushButton>(enteral, QStringLiteral("btnEliminar"))->click();
            QCOMPARE(rejilla->model()->rowCount(), 1);
            hijo<QPushButton>(enteral, QStringLiteral("btnSalir"))->click();
        });
        hijo<QPushButton>(&ventana, QStringLiteral("btnEnteral"))->click();
        QCOMPARE(complementos.veces(), 1);
        QCOMPARE(botones.de(QStringLiteral("Confirme la eliminación de 50 g de Batido de prueba "
                                           "asociado a Comida")),
                 QMessageBox::No);
        QCOMPARE(hijo<QLineEdit>(&ventana, QStringLiteral("txtAporteEnteral"))->text(),
                 QStringLiteral("400"));
        QVERIFY(hijo<QLabel>(&ventana, QStringLiteral("lDisNombre4"))->font().bold());
        QVERIFY(!hijo<QLabel>(&ventana, QStringLiteral("lDisNombre3"))->font().bold());
        // 1800 − 400 kcal por completar.
        QCOMPARE(hijo<QLabel>(&ventana, QStringLiteral("lblKcaloriasRepartir"))->text(),
                 QStringLiteral("1400 Kcal"));

        auto* primerReparto = hijo<QPushButton>(&ventana, QStringLiteral("btnPrimerReparto"));
        QVERIFY(primerReparto->isEnabled());
        primerReparto->click();
        QCOMPARE(Pagina(&ventana), 2);
        // (90 − 15) g de proteínas por completar = 7.5 intercambios.
        QCOMPARE(hijo<QLineEdit>(&ventana, QStringLiteral("txtIntercambiosProteinas"))->text(),
                 QStringLiteral("7.5"));
        hijo<QPushButton>(&ventana, QStringLiteral("btnSegundoReparto"))->click();
        QCOMPARE(Pagina(&ventana), 3);
        // La comida: 1400 kcal × 48.3 % (perfil por completar) × 40 % / 375000 =
        // 7.2 intercambios de hidratos, la mitad de cereales.
        auto* matriz =
            hijo<QTableView>(hijo<QWidget>(&ventana, QStringLiteral("frmMatrizIntercambios")),
                             QStringLiteral("grdMatriz"));
        QCOMPARE(matriz->model()->index(2, 0).data().toString(), QStringLiteral("7.2"));
        QCOMPARE(matriz->model()->index(2, 1).data().toString(), QStringLiteral("3.6"));

        // «Grabar matriz»: un nombre que ya existe se vuelve a pedir.
        QStringList nombres = {kPatron, QStringLiteral("Mi patrón")};
        ManejaAlMostrarse<QInputDialog> nombre(usuario, [&nombres](QInputDialog* dialogo) {
            dialogo->setTextValue(nombres.takeFirst());
            dialogo->accept();
        });
        hijo<QPushButton>(&ventana, QStringLiteral("btnGraba"))->click();
        QCOMPARE(nombre.veces(), 2);
        QCOMPARE(usuario.textos().mid(usuario.textos().size() - 2),
                 QStringList({QStringLiteral("El nombre elegido 'Patrón de la prueba' ya existe en "
                                             "la base de patrones. Elija otro por favor."),
                              QStringLiteral("El patrón 'Mi patrón' ha sido grabado e incorporado "
                                             "correctamente.")}));
        QCOMPARE(patrones->currentItem()->text(), QStringLiteral("Mi patrón"));

        hijo<QPushButton>(&ventana, QStringLiteral("Command4"))->click();
        QCOMPARE(terminado.count(), 1);
        QVERIFY(!ventana.isVisible());
        const QSqlDatabase& db = base.db();
        const int idDieta =
            Cuenta(db, QStringLiteral("SELECT Id FROM tDieta WHERE idEncuesta = ? AND Dia = 3"),
                   {idEncuesta});
        QVERIFY(idDieta > 0);
        // Las cuatro tomas usadas y la merienda, que lleva el batido.
        QCOMPARE(Cuenta(db, QStringLiteral("SELECT Ingestas FROM tDieta WHERE Id = ?"), {idDieta}),
                 5);
        QCOMPARE(
            Cuenta(db, QStringLiteral("SELECT COUNT(*) FROM tMenu WHERE idDieta = ?"), {idDieta}),
            5);
        QCOMPARE(Cuenta(db,
                        QStringLiteral("SELECT COUNT(*) FROM tMenuElemento e JOIN tMenu m "
                                       "ON m.id = e.idMenu WHERE m.idDieta = ? AND m.idIngesta = 4 "
                                       "AND e.\"Tipo Elemento\" = 'C' AND e.Cantidad = 100"),
                        {idDieta}),
                 1);
        const int idIntercambio = Cuenta(
            db, QStringLiteral("SELECT idIntercambioAsociado FROM tDieta WHERE Id = ?"), {idDieta});
        QCOMPARE(
            Cuenta(db, QStringLiteral("SELECT E FROM tIntercambios WHERE id = ?"), {idIntercambio}),
            1800);
        QCOMPARE(
            Cuenta(db, QStringLiteral("SELECT COUNT(*) FROM tIntercambiosDetalle WHERE id = ?"),
                   {idIntercambio}),
            119);
    }

    // Cerrar la ventana del asistente (su botón de cierre, Alt+F4) es como
    // «Cerrar el Asistente»: el estudio vuelve y no se escribe nada.
    void cerrarLaVentanaDevuelveElEstudio() {
        BaseTemporal base;
        const int id = pruebas::CreaPaciente(base.db(), QDate(1975, 8, 2), QStringLiteral("M"));
        ui::frmPRINCIPAL principal(base.db(), base.ruta());
        principal.Abrir();
        Respondedor usuario;
        principal.AbrePaciente(id);
        hijo<QMenu>(principal.paciente(), QStringLiteral("mnuElaboracionDietas"))
            ->findChild<QAction*>(QStringLiteral("Dieta Intercambios"))
            ->trigger();
        ui::frmComposicionEncuesta* estudio = principal.composicionEncuesta();
        const auto pulsa = [estudio](const QString& barra, const QString& clave) {
            hijo<QToolBar>(estudio, barra)->findChild<QAction*>(clave)->trigger();
        };
        pulsa(QStringLiteral("tlbPrincipal"), QStringLiteral("Grabar"));
        auto* calendario = hijo<QTableView>(estudio, QStringLiteral("grdEncuesta"));
        QTest::mouseClick(calendario->viewport(), Qt::LeftButton, {},
                          calendario->visualRect(calendario->model()->index(0, 2)).center());
        pulsa(QStringLiteral("tlbCalendario"), QStringLiteral("Intercambio"));
        auto* asistente = estudio->findChild<ui::frmDietasIntercambios*>();
        QVERIFY(asistente && asistente->isVisible());
        QVERIFY(!estudio->isVisible());
        QSignalSpy cerrado(asistente, &ui::frmDietasIntercambios::cerrado);

        QVERIFY(asistente->close());
        QVERIFY(!asistente->isVisible());
        QVERIFY(estudio->isVisible());
        QCOMPARE(cerrado.count(), 1);
        QCOMPARE(Cuenta(base.db(), QStringLiteral("SELECT COUNT(*) FROM tDieta")), 0);

        // «Cerrar el Asistente» avisa una vez; cerrar después la ventana ya
        // oculta no vuelve a avisar.
        pulsa(QStringLiteral("tlbCalendario"), QStringLiteral("Intercambio"));
        QVERIFY(asistente->isVisible());
        hijo<QPushButton>(asistente, QStringLiteral("btnSalir0"))->click();
        asistente->close();
        QCOMPARE(cerrado.count(), 2);
        QVERIFY(estudio->isVisible());
        principal.Cerrar(true);
    }
};

QTEST_MAIN(PruebasDietasIntercambios)
#include "test_dietasintercambios.moc"
