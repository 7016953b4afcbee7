// La historia clínica y la analítica, abiertas desde la ficha del paciente y
// manejadas como lo haría el usuario sobre las ventanas reales (plataforma
// offscreen): escribir, grabar, salir y volver a abrir.
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStandardItemModel>
#include <QTableView>
#include <QToolBar>
#include <QTreeWidget>
#include <QtTest>

#include "core/contexto.h"
#include "patients/analitica.h"
#include "patients/pacientedeprueba.h"
#include "support/ventanasdeprueba.h"
#include "ui/common/frmprincipal.h"
#include "ui/common/frmubicacionenencuesta.h"
#include "ui/patients/frmanalisis.h"
#include "ui/patients/frmhistoria.h"
#include "ui/patients/frmpaciente.h"
#include "ui/patients/modeloanalitica.h"

using namespace trofalia;
using pruebas::BaseTemporal;
using pruebas::hijo;
using pruebas::Respondedor;
using ui::ModeloAnalitica;

namespace {

void pulsa(QWidget* ventana, const QString& barra, const QString& clave) {
    QAction* accion = hijo<QToolBar>(ventana, barra)->findChild<QAction*>(clave);
    QVERIFY2(accion && accion->isEnabled(), qPrintable(clave));
    accion->trigger();
}

// La celda de la columna `columna` en la fila del parámetro `nombre`.
QModelIndex celdaDe(QTableView* rejilla, const QString& nombre, int columna) {
    const QAbstractItemModel* modelo = rejilla->model();
    for (int fila = 0; fila < modelo->rowCount(); ++fila) {
        if (modelo->index(fila, ModeloAnalitica::Parametro).data().toString() == nombre) {
            return modelo->index(fila, columna);
        }
    }
    qFatal("La tabla no tiene «%s»", qPrintable(nombre));
}

// Abre el editor del valor del parámetro, como al empezar a teclear en él.
QLineEdit* editorDeValor(QTableView* rejilla, const QString& parametro) {
    const QModelIndex celda = celdaDe(rejilla, parametro, ModeloAnalitica::Valor);
    rejilla->setCurrentIndex(celda);
    rejilla->edit(celda);
    // El editor de la celda anterior se borra después: se busca el último.
    const QList<QLineEdit*> editores = rejilla->findChildren<QLineEdit*>();
    return editores.isEmpty() ? nullptr : editores.constLast();
}

void tecleaValor(QTableView* rejilla, const QString& parametro, const QString& valor) {
    const QModelIndex celda = celdaDe(rejilla, parametro, ModeloAnalitica::Valor);
    QLineEdit* editor = editorDeValor(rejilla, parametro);
    QVERIFY2(editor, "la celda del valor no se puede editar");
    QTest::keyClicks(editor, valor);
    QTest::keyClick(editor, Qt::Key_Return);
    // El delegado pasa el valor al modelo en la siguiente vuelta del bucle.
    QTRY_COMPARE(celda.data().toString(), valor);
}

patients::LuzAnalitica luzDe(QTableView* rejilla, const QString& parametro) {
    return static_cast<patients::LuzAnalitica>(
        celdaDe(rejilla, parametro, ModeloAnalitica::Observacion)
            .data(ModeloAnalitica::kRolLuz)
            .toInt());
}

QString valorDe(QTableView* rejilla, const QString& parametro) {
    return celdaDe(rejilla, parametro, ModeloAnalitica::Valor).data().toString();
}

QTreeWidgetItem* nodoDe(QTreeWidget* arbol, const QString& texto) {
    const QList<QTreeWidgetItem*> nodos =
        arbol->findItems(texto, Qt::MatchExactly | Qt::MatchRecursive);
    if (nodos.size() != 1) {
        qFatal("El árbol no tiene «%s»", qPrintable(texto));
    }
    return nodos.constFirst();
}

void pulsaCelda(QTableView* rejilla, const QModelIndex& celda) {
    QTest::mouseClick(rejilla->viewport(), Qt::LeftButton, {}, rejilla->visualRect(celda).center());
}

int filaDeHallazgo(const QStandardItemModel* modelo, const QString& nombre) {
    for (int fila = 0; fila < modelo->rowCount(); ++fila) {
        if (modelo->item(fila, 1)->text() == nombre) {
            return fila;
        }
    }
    qFatal("No está el hallazgo «%s»", qPrintable(nombre));
}

}  // namespace

class PruebasClinica : public QObject {
    Q_OBJECT
private slots:
    void analiticaDeUnaMujerDe45() {
        BaseTemporal base;
        const int id = pruebas::CreaPaciente(
            base.db(), QDate::currentDate().addYears(-45).addMonths(-2), QStringLiteral("F"));
        ui::frmPRINCIPAL principal(base.db(), base.ruta());
        principal.Abrir();
        Respondedor usuario;
        principal.AbrePaciente(id);
        pulsa(principal.paciente(), QStringLiteral("tlbPie"), QStringLiteral("Analitica"));
        ui::frmAnalisis* ventana = principal.analisis();
        QVERIFY(ventana->isVisible());
        QVERIFY(!principal.paciente()->isVisible());
        QVERIFY(principal.franja()->textoEvento().startsWith(QStringLiteral("Analítica clínica")));
        auto* rejilla = hijo<QTableView>(ventana, QStringLiteral("grdAnalisis"));
        QCOMPARE(rejilla->model()->rowCount(), 60);

        tecleaValor(rejilla, QStringLiteral("Glucosa (ayunas)"), QStringLiteral("126"));
        tecleaValor(rejilla, QStringLiteral("Ferritina"), QStringLiteral("8"));
        QCOMPARE(luzDe(rejilla, QStringLiteral("Glucosa (ayunas)")), patients::LuzAnalitica::Roja);
        QCOMPARE(luzDe(rejilla, QStringLiteral("Ferritina")), patients::LuzAnalitica::Roja);
        QCOMPARE(celdaDe(rejilla, QStringLiteral("Ferritina"), ModeloAnalitica::Minimo)
                     .data()
                     .toString(),
                 QStringLiteral("11"));
        // El filtro de un grupo deja solo sus filas; al soltarlo vuelven todas.
        hijo<QToolBar>(ventana, QStringLiteral("tlbFiltro"))
            ->findChild<QAction*>(QStringLiteral("Urinario"))
            ->trigger();
        QCOMPARE(rejilla->model()->rowCount(), 6);
        hijo<QToolBar>(ventana, QStringLiteral("tlbFiltro"))
            ->findChild<QAction*>(QStringLiteral("Urinario"))
            ->trigger();
        QCOMPARE(rejilla->model()->rowCount(), 60);
        QTest::keyClicks(hijo<QLineEdit>(ventana, QStringLiteral("txtResumen")),
                         QStringLiteral("Glucemia alta y ferritina baja"));

        pulsa(ventana, QStringLiteral("tlbPrincipal"), QStringLiteral("Grabar"));
        QTRY_COMPARE(usuario.ultimo(), QStringLiteral("Analisis grabado."));
        pulsa(ventana, QStringLiteral("tlbPrincipal"), QStringLiteral("Salir"));
        QVERIFY(!ventana->isVisible());
        QVERIFY(principal.paciente()->isVisible());

        // Se vuelve a abrir desde la línea de tiempo de la ficha.
        auto* eventos = hijo<QTableView>(principal.paciente(), QStringLiteral("grdEventos"));
        QCOMPARE(eventos->model()->rowCount(), 1);
        QCOMPARE(eventos->model()->index(0, 1).data().toString().trimmed(),
                 QStringLiteral("Analítica"));
        QCOMPARE(eventos->model()->index(0, 2).data().toString(),
                 QStringLiteral("Glucemia alta y ferritina baja"));
        const QRect celda = eventos->visualRect(eventos->model()->index(0, 2));
        QTest::mouseClick(eventos->viewport(), Qt::LeftButton, {}, celda.center());
        QTest::mouseDClick(eventos->viewport(), Qt::LeftButton, {}, celda.center());
        QVERIFY(ventana->isVisible());
        QVERIFY(!hijo<QToolBar>(ventana, QStringLiteral("tlbPrincipal"))
                     ->findChild<QAction*>(QStringLiteral("Grabar"))
                     ->isEnabled());
        QCOMPARE(valorDe(rejilla, QStringLiteral("Glucosa (ayunas)")), QStringLiteral("126"));
        QCOMPARE(valorDe(rejilla, QStringLiteral("Ferritina")), QStringLiteral("8"));
        QCOMPARE(valorDe(rejilla, QStringLiteral("Sodio")), QString());
        QCOMPARE(luzDe(rejilla, QStringLiteral("Glucosa (ayunas)")), patients::LuzAnalitica::Roja);
        QCOMPARE(luzDe(rejilla, QStringLiteral("Ferritina")), patients::LuzAnalitica::Roja);
        QCOMPARE(hijo<QLineEdit>(ventana, QStringLiteral("txtResumen"))->text(),
                 QStringLiteral("Glucemia alta y ferritina baja"));

        // Cancelar con un valor cambiado pregunta y, con «Sí», lo descarta.
        pulsa(ventana, QStringLiteral("tlbPrincipal"), QStringLiteral("Editar"));
        tecleaValor(rejilla, QStringLiteral("Sodio"), QStringLiteral("150"));
        usuario.contesta(QMessageBox::Yes);
        pulsa(ventana, QStringLiteral("tlbPrincipal"), QStringLiteral("Cancelar"));
        QCOMPARE(usuario.ultimo(), QStringLiteral("¿Desea descartar los cambios de la analítica?"));
        QCOMPARE(valorDe(rejilla, QStringLiteral("Sodio")), QString());
        QVERIFY(ventana->isVisible());
        principal.Cerrar(true);
    }

    // Pulsar un filtro con un valor tecleado y aún sin Intro no lo pierde.
    void filtrarConUnValorAMedioTeclearLoConserva() {
        BaseTemporal base;
        const int id = pruebas::CreaPaciente(
            base.db(), QDate::currentDate().addYears(-45).addMonths(-2), QStringLiteral("F"));
        ui::frmPRINCIPAL principal(base.db(), base.ruta());
        principal.Abrir();
        Respondedor usuario;
        principal.AbrePaciente(id);
        pulsa(principal.paciente(), QStringLiteral("tlbPie"), QStringLiteral("Analitica"));
        ui::frmAnalisis* ventana = principal.analisis();
        auto* rejilla = hijo<QTableView>(ventana, QStringLiteral("grdAnalisis"));
        QLineEdit* editor = editorDeValor(rejilla, QStringLiteral("Glucosa (ayunas)"));
        QVERIFY(editor);
        QTest::keyClicks(editor, QStringLiteral("126"));
        hijo<QToolBar>(ventana, QStringLiteral("tlbFiltro"))
            ->findChild<QAction*>(QStringLiteral("Bioquímico"))
            ->trigger();
        QVERIFY(rejilla->model()->rowCount() < 60);
        QCOMPARE(valorDe(rejilla, QStringLiteral("Glucosa (ayunas)")), QStringLiteral("126"));
        QCOMPARE(luzDe(rejilla, QStringLiteral("Glucosa (ayunas)")), patients::LuzAnalitica::Roja);
        principal.Cerrar(true);
    }

    // Sin fecha de nacimiento no se muestra una edad inventada.
    void analiticaSinFechaDeNacimientoNoMuestraEdad() {
        BaseTemporal base;
        const int id = pruebas::CreaPaciente(base.db(), QDate(), QStringLiteral("M"));
        ui::frmPRINCIPAL principal(base.db(), base.ruta());
        principal.Abrir();
        Respondedor usuario;
        principal.AbrePaciente(id);
        pulsa(principal.paciente(), QStringLiteral("tlbPie"), QStringLiteral("Analitica"));
        ui::frmAnalisis* ventana = principal.analisis();
        QCOMPARE(hijo<QLabel>(ventana, QStringLiteral("lblFecha"))->text(),
                 QStringLiteral("Fecha: ") +
                     QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
        QVERIFY(hijo<QLabel>(ventana, QStringLiteral("lblNota"))
                    ->text()
                    .startsWith(QStringLiteral("El paciente no tiene fecha de nacimiento")));
        principal.Cerrar(true);
    }

    void historiaConUnaSubclaseYDosHallazgos() {
        BaseTemporal base;
        const int id = pruebas::CreaPaciente(base.db(), QDate(1980, 5, 20), QStringLiteral("M"),
                                             QStringLiteral("Luis"));
        ui::frmPRINCIPAL principal(base.db(), base.ruta());
        principal.Abrir();
        Respondedor usuario;
        principal.AbrePaciente(id);
        pulsa(principal.paciente(), QStringLiteral("tlbPie"), QStringLiteral("HClinica"));
        ui::frmHistoria* ventana = principal.historia();
        QVERIFY(ventana->isVisible());
        auto* arbol = hijo<QTreeWidget>(ventana, QStringLiteral("tvwHistoria"));
        QCOMPARE(arbol->topLevelItemCount(), 12);
        QCOMPARE(arbol->topLevelItem(0)->text(0),
                 QStringLiteral("ANTECEDENTES PERSONALES Y FAMILIARES"));
        QCOMPARE(hijo<QLabel>(ventana, QStringLiteral("lblTitulo"))->text(),
                 QStringLiteral("Antecedentes personales"));

        QTreeWidgetItem* diabetes = nodoDe(arbol, QStringLiteral("Diabetes y glucemia"));
        QTest::mouseClick(arbol->viewport(), Qt::LeftButton, {},
                          arbol->visualItemRect(diabetes).center());
        QCOMPARE(hijo<QLabel>(ventana, QStringLiteral("lblTitulo"))->text(),
                 QStringLiteral("Diabetes y glucemia"));
        QVERIFY(!diabetes->font(0).bold());
        auto* texto = hijo<QPlainTextEdit>(ventana, QStringLiteral("txtDescripcion"));
        texto->setFocus();
        QTest::keyClicks(texto, QStringLiteral("DM2 desde 2015 | metformina "));
        texto->insertPlainText(QStringLiteral("¤ 850 mg"));
        QVERIFY(diabetes->font(0).bold());
        auto* rejilla = hijo<QTableView>(ventana, QStringLiteral("grdPatologias"));
        auto* hallazgos = qobject_cast<QStandardItemModel*>(rejilla->model());
        QVERIFY(hallazgos);
        const int tipo2 = filaDeHallazgo(hallazgos, QStringLiteral("Diabetes tipo 2"));
        const int hipo = filaDeHallazgo(hallazgos, QStringLiteral("Hipoglucemias"));
        pulsaCelda(rejilla, hallazgos->index(tipo2, 1));
        pulsaCelda(rejilla, hallazgos->index(hipo, 2));

        pulsa(ventana, QStringLiteral("tlbPrincipal"), QStringLiteral("Grabar"));
        QTRY_COMPARE(usuario.ultimo(), QStringLiteral("Historia grabada."));
        pulsa(ventana, QStringLiteral("tlbPrincipal"), QStringLiteral("Salir"));
        QVERIFY(principal.paciente()->isVisible());

        pulsa(principal.paciente(), QStringLiteral("tlbPie"), QStringLiteral("HClinica"));
        QVERIFY(ventana->isVisible());
        QVERIFY(!hijo<QToolBar>(ventana, QStringLiteral("tlbPrincipal"))
                     ->findChild<QAction*>(QStringLiteral("Grabar"))
                     ->isEnabled());
        diabetes = nodoDe(arbol, QStringLiteral("Diabetes y glucemia"));
        QVERIFY(diabetes->font(0).bold());
        QVERIFY(!nodoDe(arbol, QStringLiteral("Antecedentes personales"))->font(0).bold());
        arbol->setCurrentItem(diabetes);
        QCOMPARE(texto->toPlainText(), QStringLiteral("DM2 desde 2015 | metformina ¤ 850 mg"));
        hallazgos = qobject_cast<QStandardItemModel*>(rejilla->model());
        for (int fila = 0; fila < hallazgos->rowCount(); ++fila) {
            QCOMPARE(hallazgos->item(fila, 2)->data(Qt::UserRole).toBool(),
                     fila == tipo2 || fila == hipo);
        }
        principal.Cerrar(true);
    }
};

int main(int argc, char** argv) {
    trofalia::pruebas::PreparaEntornoDePrueba();
    QApplication aplicacion(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Trofalia"));
    QApplication::setApplicationName(QStringLiteral("Trofalia"));
    PruebasClinica pruebas;
    return QTest::qExec(&pruebas, argc, argv);
}

#include "test_clinica.moc"
