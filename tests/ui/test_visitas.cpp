// La visita manejada como lo haría el usuario sobre la ventana real
// (plataforma offscreen): medidas, percentiles, indicadores y semáforos,
// peso de referencia fijado, grabación y reapertura, y una visita pasada.
#include <QChartView>
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTableView>
#include <QTableWidget>
#include <QToolBar>
#include <QVBoxLayout>
#include <QValueAxis>
#include <QtTest>
#include <cmath>

#include "anthropometry/referenciaelegida.h"
#include "anthropometry/referenciascrecimiento.h"
#include "core/basededatos.h"
#include "core/contexto.h"
#include "energy/visitadeprueba.h"
#include "patients/clasesevento.h"
#include "support/ventanasdeprueba.h"
#include "ui/anthropometry/frmexperimento.h"
#include "ui/anthropometry/frmgraficacrecimiento.h"
#include "ui/anthropometry/frmvisitas.h"
#include "ui/common/barraedicion.h"
#include "ui/common/editorfecha.h"
#include "ui/common/frmconfiguracion.h"
#include "ui/common/frmprincipal.h"
#include "ui/common/traducciones.h"
#include "ui/common/visorinforme.h"
#include "ui/energy/frmactividadfisica.h"
#include "ui/energy/frmgastoenergetico.h"
#include "ui/patients/frmpaciente.h"

using namespace trofalia;
using pruebas::BaseTemporal;
using pruebas::Respondedor;

namespace {

const QDate kAlta(2026, 1, 15);

int insertaPaciente(const QSqlDatabase& db, const QString& sexo, const QDate& nacimiento) {
    return core::InsertaYDevuelveClave(
        db,
        QStringLiteral("INSERT INTO tPaciente (Apellidos, Nombres, Sexo, FechaNacimiento, "
                       "FechaAlta, Visible) VALUES ('Prueba', 'Visita', ?, ?, ?, TRUE)"),
        {sexo, nacimiento, kAlta});
}

// Abre una visita guardada como lo hace la línea de tiempo de la ficha.
void abreVisita(ui::frmPRINCIPAL& principal, int idVisita, const QString& clase) {
    const patients::ClaseEvento* evento = patients::BuscaClaseEvento(clase);
    QVERIFY(evento);
    QVERIFY(principal.paciente()->abridores().Abre(patients::AperturaDeClase(*evento, idVisita)));
}

// Escribe `texto` en el editor de la celda de valor de la medida y lo
// confirma con Intro, como el usuario.
void tecleaMedida(ui::frmVisitas* visita, int idMedida, const QString& texto) {
    auto* rejilla = visita->findChild<QTableWidget*>(QStringLiteral("grdMedidas"));
    for (int fila = 0; fila < rejilla->rowCount(); ++fila) {
        if (rejilla->item(fila, 0)->data(Qt::UserRole).toInt() == idMedida) {
            rejilla->setCurrentCell(fila, 2);
            rejilla->editItem(rejilla->item(fila, 2));
            auto* editor =
                qobject_cast<QLineEdit*>(rejilla->indexWidget(rejilla->model()->index(fila, 2)));
            QVERIFY2(editor, "la celda no se puede editar");
            editor->selectAll();
            QTest::keyClicks(editor, texto);
            QTest::keyClick(editor, Qt::Key_Return);
            // La rejilla recoge el valor del editor en una llamada diferida.
            QCoreApplication::processEvents();
            return;
        }
    }
    QFAIL(qPrintable(QStringLiteral("la medida %1 no está en la visita").arg(idMedida)));
}

// Escribe en un campo de texto y lo confirma con Intro.
void teclea(QWidget* ventana, const QString& campo, const QString& texto) {
    auto* linea = ventana->findChild<QLineEdit*>(campo);
    QVERIFY2(linea, qPrintable(campo));
    linea->selectAll();
    QTest::keyClicks(linea, texto);
    QTest::keyClick(linea, Qt::Key_Return);
}

// El editor abierto en la celda de valor de la fila, o nulo.
QLineEdit* editorDeFila(QTableWidget* rejilla, int fila) {
    return qobject_cast<QLineEdit*>(rejilla->indexWidget(rejilla->model()->index(fila, 2)));
}

// Abre desde el menú de la ficha una visita nueva ("Datos Básicos"...).
ui::frmVisitas* abreVisitaNueva(ui::frmPRINCIPAL& principal, const QString& texto) {
    const auto opciones =
        principal.paciente()->findChild<QMenu*>(QStringLiteral("mnuVIsitaS"))->actions();
    for (QAction* opcion : opciones) {
        if (opcion->text() == texto) {
            opcion->trigger();
        }
    }
    return principal.visitas();
}

// La columna se ve entera en la rejilla, sin desplazarla a lo ancho.
void seVeEntera(QTableView* rejilla, int columna) {
    QVERIFY(!rejilla->isColumnHidden(columna));
    QCOMPARE(rejilla->horizontalScrollBar()->maximum(), 0);
    const int derecha = rejilla->columnViewportPosition(columna) + rejilla->columnWidth(columna);
    QVERIFY2(
        rejilla->columnViewportPosition(columna) >= 0 && derecha <= rejilla->viewport()->width(),
        qPrintable(QStringLiteral("columna %1: hasta %2 de %3")
                       .arg(columna)
                       .arg(derecha)
                       .arg(rejilla->viewport()->width())));
}

QValueAxis* eje(QWidget* grafica, Qt::Orientation orientacion) {
    return qobject_cast<QValueAxis*>(
        grafica->findChild<QChartView*>()->chart()->axes(orientacion).constFirst());
}

// Cierra cada vista previa al mostrarse, sin imprimir, y guarda el nombre del
// fichero que propone.
class CierraVistasPrevias : public QObject {
public:
    explicit CierraVistasPrevias(Respondedor& usuario) : usuario_(usuario) {
        qApp->installEventFilter(this);
    }
    ~CierraVistasPrevias() override { qApp->removeEventFilter(this); }
    QStringList ficheros;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override {
        if (evento->type() == QEvent::Show) {
            if (auto* vista = qobject_cast<QPrintPreviewDialog*>(objeto)) {
                usuario_.ignora(vista);
                ficheros << QFileInfo(vista->printer()->outputFileName()).fileName();
                QMetaObject::invokeMethod(vista, "reject", Qt::QueuedConnection);
            }
        }
        return false;
    }

private:
    Respondedor& usuario_;
};
// Escribe la fecha en el campo de la fecha de la visita y la confirma con
// Intro.
void tecleaFechaVisita(ui::frmVisitas* visita, const QDate& fecha) {
    auto* campo = visita->findChild<ui::EditorFecha*>(QStringLiteral("dtpFecha"));
    QVERIFY(campo);
    campo->setFocus();
    campo->selectAll();
    QTest::keyClick(campo, Qt::Key_Delete);
    QTest::keyClicks(campo, fecha.toString(QStringLiteral("dd/MM/yyyy")));
    QTest::keyClick(campo, Qt::Key_Return);
}

// Las líneas de "Últimas 5 medidas" de la medida.
QStringList ultimasMedidas(ui::frmVisitas* visita, int idMedida) {
    auto* rejilla = visita->findChild<QTableWidget*>(QStringLiteral("grdMedidas"));
    for (int fila = 0; fila < rejilla->rowCount(); ++fila) {
        if (rejilla->item(fila, 0)->data(Qt::UserRole).toInt() == idMedida) {
            rejilla->setCurrentCell(fila, 1);
        }
    }
    QTest::mouseClick(visita->findChild<QPushButton*>(QStringLiteral("btnUltimas")),
                      Qt::LeftButton);
    auto* lista = visita->findChild<QListWidget*>(QStringLiteral("lstUltimas"));
    QStringList lineas;
    for (int i = 0; i < lista->count(); ++i) {
        lineas << lista->item(i)->text();
    }
    return lineas;
}

QString corta(const QDate& fecha) {
    return fecha.toString(QStringLiteral("dd/MM/yyyy"));
}

QAction* accion(QWidget* ventana, const QString& clave) {
    return ventana->findChild<QToolBar*>(QStringLiteral("tlbPrincipal"))
        ->findChild<QAction*>(clave);
}

// Pulsa el botón de la barra (un botón deshabilitado no hace nada).
void pulsa(QWidget* ventana, const QString& clave) {
    auto* barra = ventana->findChild<QToolBar*>(QStringLiteral("tlbPrincipal"));
    QTest::mouseClick(barra->widgetForAction(accion(ventana, clave)), Qt::LeftButton);
}

}  // namespace

class PruebasVisitas : public QObject {
    Q_OBJECT
private slots:
    void visitaBasicaDeUnaMujerAdultaSeGrabaYSeReabre() {
        BaseTemporal base;
        const int id = insertaPaciente(base.db(), QStringLiteral("F"), QDate(1990, 1, 10));
        ui::frmPRINCIPAL principal(base.db(), base.ruta());
        principal.Abrir();
        principal.AbrePaciente(id);
        Respondedor usuario;
        principal.paciente()
            ->findChild<QMenu*>(QStringLiteral("mnuVIsitaS"))
            ->findChild<QAction*>(QStringLiteral("Datos Básicos"))
            ->trigger();
        ui::frmVisitas* visita = principal.visitas();
        QVERIFY(visita->isVisible());
        QVERIFY(visita->enEdicion());
        QVERIFY(!accion(visita, QStringLiteral("Informe"))->isEnabled());
        QVERIFY(!accion(visita, QStringLiteral("Editar"))->isEnabled());
        QCOMPARE(core::ContextoActual::instancia().textoEvento(),
                 QStringLiteral("Datos básicos  "));
        for (int medida : {1, 2, 7, 8, 9}) {
            QVERIFY2(visita->tieneMedida(medida), qPrintable(QString::number(medida)));
        }
        QVERIFY2(!visita->tieneMedida(3), "sin perímetro cefálico a los 35 años");
        QVERIFY2(!visita->tieneMedida(12), "los pliegues no tienen referencia");
        QCOMPARE(visita->findChild<QComboBox*>(QStringLiteral("cmbEstado"))->count(), 3);

        tecleaMedida(visita, 1, QStringLiteral("70"));
        tecleaMedida(visita, 2, QStringLiteral("175"));
        tecleaMedida(visita, 7, QStringLiteral("82,5"));  // con coma, como se teclea
        tecleaMedida(visita, 8, QStringLiteral("100"));
        tecleaMedida(visita, 9, QStringLiteral("abc"));
        QCOMPARE(visita->textoIndicador(1), QStringLiteral("22.9"));
        QCOMPARE(visita->estadoIndicador(1), 1);
        QCOMPARE(visita->textoIndicador(2), QStringLiteral("0.8"));
        QCOMPARE(visita->estadoIndicador(2), 1);
        QCOMPARE(visita->textoIndicador(11), QStringLiteral("82.5"));
        QCOMPARE(visita->estadoIndicador(11), 1);
        const QString percentilPeso = visita->textoPercentil(1);
        QVERIFY(percentilPeso.toInt() >= 1 && percentilPeso.toInt() <= 100);
        QCOMPARE(visita->textoPercentil(9), QString());  // "un texto borra el valor"
        tecleaMedida(visita, 2, QStringLiteral("250"));
        QCOMPARE(visita->textoPercentil(2), QStringLiteral("N/D"));
        tecleaMedida(visita, 2, QStringLiteral("175"));

        QCOMPARE(visita->pesoReferencia(), QStringLiteral("67.38"));  // 22 × 1,75²
        QVERIFY(!visita->pesoFijado());
        QVERIFY(visita->gastoTotal() > 1000);
        teclea(visita, QStringLiteral("txtPesoReferencia"), QStringLiteral("65"));
        QCOMPARE(visita->pesoReferencia(), QStringLiteral("65.00"));
        QVERIFY(visita->pesoFijado());
        visita->findChild<QComboBox*>(QStringLiteral("cmbComplexion"))->setCurrentIndex(2);
        QCOMPARE(visita->pesoReferencia(),
                 QStringLiteral("65.00"));  // "el peso fijado se mantiene"
        // El peso habitual se lee como las medidas: "70,5" es 70,5.
        teclea(visita, QStringLiteral("txtPesoHabitual"), QStringLiteral("70,5"));
        const int gasto = visita->gastoTotal();

        pulsa(visita, QStringLiteral("Grabar"));
        QCOMPARE(usuario.ultimo(), QStringLiteral("Visita Grabada."));
        const int idVisita = visita->idVisita();
        QVERIFY(idVisita > 0);
        QVERIFY(!visita->enEdicion());
        QVERIFY(accion(visita, QStringLiteral("Informe"))->isEnabled());
        QCOMPARE(
            core::ValorEscalar(base.db(),
                               QStringLiteral("SELECT COUNT(*) FROM "
                                              "tVisitasDatosAntropometricos WHERE idVisita = ?"),
                               {idVisita})
                .toInt(),
            5);

        pulsa(visita, QStringLiteral("Salir"));
        QVERIFY(principal.paciente()->isVisible());
        abreVisita(principal, idVisita, QStringLiteral("Datos Básicos"));
        QVERIFY(visita->isVisible());
        QCOMPARE(visita->textoPercentil(1), percentilPeso);
        QCOMPARE(visita->textoIndicador(1), QStringLiteral("22.9"));
        QCOMPARE(visita->pesoReferencia(), QStringLiteral("65.00"));
        QVERIFY(visita->pesoFijado());
        QCOMPARE(visita->gastoTotal(), gasto);
        QCOMPARE(visita->textoPercentil(9), QString());
        QCOMPARE(visita->findChild<QLineEdit*>(QStringLiteral("txtPesoHabitual"))->text(),
                 QStringLiteral("70.5"));

        // Cancelar con cambios pregunta, y al descartarlos vuelve lo guardado.
        pulsa(visita, QStringLiteral("Editar"));
        QVERIFY(visita->enEdicion());
        tecleaMedida(visita, 1, QStringLiteral("72"));
        usuario.contesta(QMessageBox::Yes);
        pulsa(visita, QStringLiteral("Cancelar"));
        QCOMPARE(usuario.ultimo(), QStringLiteral("¿Desea descartar los cambios de la visita?"));
        QVERIFY(!visita->enEdicion());
        QCOMPARE(visita->textoPercentil(1), percentilPeso);

        // Si la visita desaparece mientras se edita, grabar no dice que se
        // actualizó.
        pulsa(visita, QStringLiteral("Editar"));
        core::Ejecuta(base.db(), QStringLiteral("DELETE FROM tVisitas WHERE id = ?"), {idVisita});
        pulsa(visita, QStringLiteral("Grabar"));
        QVERIFY(usuario.ultimo().contains(QStringLiteral("«grabar la visita»")));
        QVERIFY(!usuario.textos().contains(QStringLiteral("Visita actualizada!.")));

        // Y abrir una visita que ya no existe lo dice y no abre nada.
        abreVisita(principal, idVisita, QStringLiteral("Datos Básicos"));
        QCOMPARE(usuario.ultimo(), QStringLiteral("La visita que se quiere abrir ya no existe."));
        QVERIFY(!visita->isVisible());
        principal.Cerrar(true);
    }

    void unaVisitaPasadaQuedaEnSuSitio() {
        BaseTemporal base;
        const QDate hoy = QDate::currentDate();
        const QDate nacimiento = hoy.addYears(-14);
        const QDate haceSeisMeses = hoy.addMonths(-6);
        const QDate haceTresMeses = hoy.addMonths(-3);
        const int id = insertaPaciente(base.db(), QStringLiteral("F"), nacimiento);
        core::Ejecuta(base.db(),
                      QStringLiteral("INSERT INTO tVisitas (id, idPaciente, Fecha, Detallada, "
                                     "Visible) VALUES (1, ?, ?, FALSE, TRUE), (2, ?, ?, FALSE, "
                                     "TRUE)"),
                      {id, haceSeisMeses, id, hoy});
        core::Ejecuta(base.db(),
                      QStringLiteral("INSERT INTO tVisitasDatosAntropometricos (idVisita, "
                                     "idDatoAntropometrico, Valor) VALUES (1, 1, 40), (2, 1, 44)"));
        ui::frmPRINCIPAL principal(base.db(), base.ruta());
        principal.Abrir();
        principal.AbrePaciente(id);
        Respondedor usuario;
        principal.paciente()
            ->findChild<QMenu*>(QStringLiteral("mnuVIsitaS"))
            ->findChild<QAction*>(QStringLiteral("Datos Básicos"))
            ->trigger();
        ui::frmVisitas* visita = principal.visitas();
        auto* campo = visita->findChild<ui::EditorFecha*>(QStringLiteral("dtpFecha"));
        QCOMPARE(campo->text(), corta(hoy));
        QVERIFY(campo->isEnabled());

        // Ni mañana ni antes de nacer: se dice y la fecha sigue siendo hoy.
        tecleaFechaVisita(visita, hoy.addDays(1));
        QVERIFY(usuario.ultimo().contains(QStringLiteral("no puede ser posterior a hoy")));
        QCOMPARE(campo->text(), corta(hoy));
        tecleaFechaVisita(visita, nacimiento.addDays(-1));
        QVERIFY(usuario.ultimo().contains(QStringLiteral("anterior al nacimiento")));
        QCOMPARE(campo->text(), corta(hoy));
        QCOMPARE(usuario.textos().size(), 2);

        tecleaFechaVisita(visita, haceTresMeses);
        QCOMPARE(usuario.textos().size(), 2);
        QCOMPARE(campo->text(), corta(haceTresMeses));
        QCOMPARE(core::ContextoActual::instancia().FechaEventoActual(), haceTresMeses);
        QCOMPARE(ultimasMedidas(visita, 1), QStringList{corta(haceSeisMeses) + ": 40.00"});
        tecleaMedida(visita, 1, QStringLiteral("42"));
        pulsa(visita, QStringLiteral("Grabar"));
        QCOMPARE(usuario.ultimo(), QStringLiteral("Visita Grabada."));
        const int idNueva = visita->idVisita();
        QCOMPARE(core::ValorEscalar(base.db(),
                                    QStringLiteral("SELECT Fecha FROM tVisitas WHERE "
                                                   "id = ?"),
                                    {idNueva})
                     .toDate(),
                 haceTresMeses);
        QVERIFY2(!campo->isEnabled(), "grabada, la fecha es fija");
        pulsa(visita, QStringLiteral("Editar"));
        QVERIFY(!campo->isEnabled());
        pulsa(visita, QStringLiteral("Cancelar"));

        // En la línea de tiempo, entre las otras dos.
        pulsa(visita, QStringLiteral("Salir"));
        auto* eventos = principal.paciente()->findChild<QTableView*>(QStringLiteral("grdEventos"));
        QStringList fechas;
        QStringList ids;
        for (int fila = 0; fila < eventos->model()->rowCount(); ++fila) {
            fechas << eventos->model()->index(fila, 3).data().toString();
            ids << eventos->model()->index(fila, 4).data().toString();
        }
        QCOMPARE(fechas, (QStringList{corta(hoy), corta(haceTresMeses), corta(haceSeisMeses)}));
        QCOMPARE(ids,
                 (QStringList{QStringLiteral("2"), QString::number(idNueva), QStringLiteral("1")}));

        // La visita de hoy la ve entre sus últimas medidas, en su orden.
        abreVisita(principal, 2, QStringLiteral("Datos Básicos"));
        QCOMPARE(ultimasMedidas(visita, 1),
                 (QStringList{corta(haceTresMeses) + ": 42.00", corta(haceSeisMeses) + ": 40.00"}));
        principal.Cerrar(true);
    }

    // Desde la visita grabada, "8 + 8 + 8" abre el estudio en el marco; al
    // grabarlo y salir se vuelve a la visita con el total del estudio.
    void elEstudio888SeAbreDesdeLaVisitaYVuelveConSuTotal() {
        BaseTemporal base;
        const auto [idVisita, idPaciente] = pruebas::CreaVisitaDeGastoConPeso(base.db());
        ui::frmPRINCIPAL principal(base.db(), base.ruta());
        principal.Abrir();
        principal.AbrePaciente(idPaciente);
        Respondedor usuario;
        abreVisita(principal, idVisita, QStringLiteral("Datos Básicos"));
        ui::frmVisitas* visita = principal.visitas();
        QVERIFY(visita->isVisible());

        QTest::mouseClick(visita->findChild<QPushButton*>(QStringLiteral("btn888")),
                          Qt::LeftButton);
        ui::frmGastoEnergetico* estudio = principal.estudio888();
        QVERIFY(estudio->isVisible());
        QVERIFY(!visita->isVisible());
        for (const auto& [combo, actividad] :
             {std::pair{"cboTrabajo", "Trabajo de oficina sentado"},
              std::pair{"cboOcio", "Pádel, partido entre amigos"}}) {
            auto* lista = estudio->findChild<QComboBox*>(QString::fromLatin1(combo));
            const int fila = lista->findText(QString::fromUtf8(actividad));
            QVERIFY2(fila >= 0, actividad);
            lista->setCurrentIndex(fila);
        }
        auto* deporte = estudio->findChild<QLineEdit*>(QStringLiteral("txtDeporte"));
        deporte->clear();
        QTest::keyClicks(deporte, QStringLiteral("1.5"));
        QTest::keyClick(deporte, Qt::Key_Return);
        auto* barra = estudio->findChild<ui::BarraEdicion*>();
        barra->grabar()->trigger();
        QTRY_COMPARE(usuario.ultimo(), QStringLiteral("Gasto energético grabado"));
        barra->salir()->trigger();

        QVERIFY(!estudio->isVisible());
        QVERIFY(visita->isVisible());
        QCOMPARE(visita->idVisita(), idVisita);
        QCOMPARE(visita->gastoTotal(), 2424);
        QCOMPARE(visita->findChild<QLabel*>(QStringLiteral("lblOrigen"))->text(),
                 QStringLiteral("Según cálculo 8+8+8."));

        // "Por Actividad": dos actividades que llenan el día con el sueño y el
        // resto del tiempo; el total detallado sustituye al del 8+8+8.
        QTest::mouseClick(visita->findChild<QPushButton*>(QStringLiteral("btnPorActividad")),
                          Qt::LeftButton);
        ui::frmActividadFisica* detallado = principal.estudioActividad();
        QVERIFY(detallado->isVisible());
        QVERIFY(!visita->isVisible());
        for (const auto& [actividad, horas] :
             {std::pair{"Cuidar de niños de pie", "2"}, std::pair{"Correr a 8 km/h", "1"}}) {
            auto* lista = detallado->findChild<QComboBox*>(QStringLiteral("cboActividad"));
            const int fila = lista->findText(QString::fromUtf8(actividad));
            QVERIFY2(fila >= 0, actividad);
            lista->setCurrentIndex(fila);
            auto* texto = detallado->findChild<QLineEdit*>(QStringLiteral("txtHoras"));
            texto->clear();
            QTest::keyClicks(texto, QString::fromLatin1(horas));
            QTest::mouseClick(detallado->findChild<QPushButton*>(QStringLiteral("btnAgregar")),
                              Qt::LeftButton);
        }
        auto* barraDetallado = detallado->findChild<ui::BarraEdicion*>();
        barraDetallado->grabar()->trigger();
        QTRY_COMPARE(usuario.ultimo(), QStringLiteral("Actividad física grabada"));
        barraDetallado->salir()->trigger();
        QVERIFY(!detallado->isVisible());
        QVERIFY(visita->isVisible());
        QCOMPARE(visita->gastoTotal(), 2017);
        QCOMPARE(visita->findChild<QLabel*>(QStringLiteral("lblOrigen"))->text(),
                 QStringLiteral("Según cálculo Detallado."));
        principal.Cerrar(true);
    }

    void visitaDeUnNinoConPercentilesYSemaforoDeImcDelCdc() {
        BaseTemporal base;
        anthropometry::GuardaReferencia(base.db(), anthropometry::Referencia::Cdc);
        const int id = insertaPaciente(base.db(), QStringLiteral("M"), QDate(2019, 6, 1));
        // Una visita detallada del 1-6-2024 (5 años) guardada sin medidas.
        const int idVisita = core::InsertaYDevuelveClave(
            base.db(),
            QStringLiteral("INSERT INTO tVisitas (idPaciente, Fecha, idEstado, "
                           "OrigenGastoEnergetico, GastoEnergetico, idActividadFisica, "
                           "Complexion, Detallada, Visible) VALUES (?, ?, 1, 1, 0, 2, 1, TRUE, "
                           "TRUE)"),
            {id, QDate(2024, 6, 1)});
        ui::frmPRINCIPAL principal(base.db(), base.ruta());
        principal.Abrir();
        principal.AbrePaciente(id);
        Respondedor usuario;
        abreVisita(principal, idVisita, QStringLiteral("Antrop. y GE"));
        ui::frmVisitas* visita = principal.visitas();
        QVERIFY(!visita->enEdicion());
        QVERIFY2(!visita->tieneMedida(3), "el perímetro cefálico acaba a los 3 años");
        QVERIFY(visita->tieneMedida(7));
        QVERIFY2(!visita->tieneMedida(5), "sin diámetros en niños");
        QCOMPARE(visita->findChild<QComboBox*>(QStringLiteral("cmbEstado"))->count(), 1);

        pulsa(visita, QStringLiteral("Editar"));
        QVERIFY(visita->enEdicion());
        QVERIFY(!accion(visita, QStringLiteral("Salir"))->isEnabled());
        tecleaMedida(visita, 1, QStringLiteral("18.4"));
        tecleaMedida(visita, 2, QStringLiteral("110"));
        const int percentil = visita->textoPercentil(1).toInt();
        QVERIFY2(percentil > 30 && percentil < 70, qPrintable(visita->textoPercentil(1)));
        QCOMPARE(visita->textoIndicador(1), QStringLiteral("15.2"));
        // El IMC de un niño se clasifica por su percentil del CDC: 15.2 a los 60
        // meses es el P 42 (entre P5 y P85, peso saludable).
        QCOMPARE(visita->estadoIndicador(1), 1);
        tecleaMedida(visita, 1, QStringLiteral("40"));
        QCOMPARE(visita->textoPercentil(1), QStringLiteral("N/D"));
        QVERIFY2(!visita->pesoReferencia().isEmpty(), "propuesta por edad");
        // Una grasa que no es un número no se graba: se avisa y se sigue editando.
        auto* grasa = visita->findChild<QLineEdit*>(QStringLiteral("txtGrasa"));
        QTest::keyClicks(grasa, QStringLiteral("x"));
        pulsa(visita, QStringLiteral("Grabar"));
        QVERIFY2(usuario.ultimo().startsWith(QStringLiteral("Corrija estos datos de la visita:")),
                 qPrintable(usuario.ultimo()));
        QVERIFY(visita->enEdicion());
        grasa->clear();
        pulsa(visita, QStringLiteral("Grabar"));
        QCOMPARE(usuario.ultimo(), QStringLiteral("Visita actualizada!."));
        // Las medidas que no tenían fila se guardan con la visita.
        QCOMPARE(
            core::ValorEscalar(base.db(),
                               QStringLiteral("SELECT Percentil FROM tVisitasDatosAntropometricos "
                                              "WHERE idVisita = ? AND idDatoAntropometrico = 1"),
                               {idVisita})
                .toInt(),
            -1);
        QCOMPARE(visita->textoPercentil(1), QStringLiteral("N/D"));
        principal.Cerrar(true);
    }

    // Intro confirma el valor y abre el de la medida siguiente; Escape en la
    // celda solo la deja, en la visita pregunta ("No" por defecto); Ctrl+S
    // graba también lo que se está tecleando; Tab sale de la rejilla.
    void tecladoEnLaVisita() {
        BaseTemporal base;
        const int id = insertaPaciente(base.db(), QStringLiteral("F"), QDate(1990, 1, 10));
        ui::frmPRINCIPAL principal(base.db(), base.ruta());
        principal.Abrir();
        principal.AbrePaciente(id);
        QVERIFY(QTest::qWaitForWindowActive(&principal));
        Respondedor usuario;
        pruebas::BotonesPorDefecto defecto;
        ui::frmVisitas* visita = abreVisitaNueva(principal, QStringLiteral("Datos Básicos"));
        auto* rejilla = visita->findChild<QTableWidget*>(QStringLiteral("grdMedidas"));
        QCOMPARE(rejilla->item(0, 0)->data(Qt::UserRole).toInt(), 1);  // peso
        QCOMPARE(rejilla->item(1, 0)->data(Qt::UserRole).toInt(), 2);  // talla
        const int tercera = rejilla->item(2, 0)->data(Qt::UserRole).toInt();

        rejilla->setCurrentCell(0, 2);
        rejilla->editItem(rejilla->item(0, 2));
        QLineEdit* editor = editorDeFila(rejilla, 0);
        QVERIFY(editor);
        QTest::keyClicks(editor, QStringLiteral("70"));
        QTest::keyClick(editor, Qt::Key_Return);
        editor = editorDeFila(rejilla, 1);
        QVERIFY2(editor, "Intro abre el valor de la fila siguiente");
        QCOMPARE(rejilla->currentRow(), 1);
        QTest::keyClicks(editor, QStringLiteral("165"));
        QTest::keyClick(editor, Qt::Key_Enter);
        QCOMPARE(rejilla->item(0, 2)->text(), QStringLiteral("70"));
        QCOMPARE(rejilla->item(1, 2)->text(), QStringLiteral("165"));
        QCOMPARE(visita->textoIndicador(1), QStringLiteral("25.7"));  // 70 / 1,65² = 25,71

        // Escape en la celda la deja sin preguntar nada.
        editor = editorDeFila(rejilla, 2);
        QVERIFY(editor);
        QTest::keyClick(editor, Qt::Key_Escape);
        QTRY_VERIFY(!editorDeFila(rejilla, 2));
        QVERIFY(usuario.textos().isEmpty());
        QVERIFY(visita->enEdicion());
        // Tab sale de la rejilla.
        rejilla->setFocus();
        QTest::keyClick(rejilla, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(),
                 visita->findChild<QWidget*>(QStringLiteral("btnUltimas")));

        // Escape en la visita con cambios pregunta; "No" sigue editando.
        usuario.contesta(QMessageBox::No);
        QTest::keyClick(rejilla, Qt::Key_Escape);
        QCOMPARE(usuario.ultimo(), QStringLiteral("¿Desea descartar los cambios de la visita?"));
        QCOMPARE(defecto.de(usuario.ultimo()), QMessageBox::No);
        QVERIFY(visita->enEdicion());

        // (La plataforma de pruebas no devuelve la activación al cerrar la caja.)
        principal.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&principal));
        // Los datos de la visita se recorren con Tab de arriba abajo.
        auto* estado = visita->findChild<QWidget*>(QStringLiteral("cmbEstado"));
        estado->setFocus();
        for (const char* siguiente :
             {"cmbComplexion", "txtGrasa", "txtPesoReferencia", "btnPropuesta", "txtPesoHabitual",
              "txtEdadDeMedida", "txtPesoObjetivo", "spnMeses", "txtResumen"}) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget()->objectName(), QString::fromLatin1(siguiente));
        }

        // Ctrl+S con la tercera medida a medio teclear la graba también.
        rejilla->setCurrentCell(2, 2);
        rejilla->editItem(rejilla->item(2, 2));
        editor = editorDeFila(rejilla, 2);
        QVERIFY(editor);
        QTest::keyClicks(editor, QStringLiteral("80"));
        QTest::keyClick(editor, Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(usuario.ultimo(), QStringLiteral("Visita Grabada."));
        QVERIFY(!visita->enEdicion());
        QCOMPARE(
            core::ValorEscalar(base.db(),
                               QStringLiteral("SELECT Valor FROM tVisitasDatosAntropometricos "
                                              "WHERE idVisita = ? AND idDatoAntropometrico = ?"),
                               {visita->idVisita(), tercera})
                .toDouble(),
            80.0);
        principal.Cerrar(true);
    }

    // Al tamaño inicial la visita detallada enseña el percentil y los
    // indicadores sin desplazar las rejillas; maximizada, las rejillas se
    // llevan el espacio.
    void laVisitaDetalladaCabeYSeMaximiza() {
        BaseTemporal base;
        const int id = insertaPaciente(base.db(), QStringLiteral("F"), QDate(2016, 3, 15));
        ui::frmPRINCIPAL principal(base.db(), base.ruta());
        principal.Abrir();
        principal.AbrePaciente(id);
        Respondedor usuario;
        QCOMPARE(principal.size(),
                 ui::frmPRINCIPAL::TamanoInicial(principal.logicalDpiX(),
                                                 principal.screen()->availableSize()));
        ui::frmVisitas* visita =
            abreVisitaNueva(principal, QStringLiteral("Antropometría y Gasto energético"));
        tecleaMedida(visita, 1, QStringLiteral("30"));
        tecleaMedida(visita, 2, QStringLiteral("135"));
        const QString percentil = visita->textoPercentil(1);
        QVERIFY2(percentil.toInt() >= 1 && percentil.toInt() <= 100, qPrintable(percentil));
        auto* medidas = visita->findChild<QTableWidget*>(QStringLiteral("grdMedidas"));
        auto* indicadores = visita->findChild<QTableWidget*>(QStringLiteral("grdIndicadores"));
        QCoreApplication::processEvents();
        for (int columna : {2, 3, 4, 5, 6}) {
            seVeEntera(medidas, columna);
        }
        seVeEntera(indicadores, 2);
        seVeEntera(indicadores, 3);

        const int anchoInicial = medidas->viewport()->width();
        principal.showMaximized();
        QTRY_VERIFY(principal.windowState() & Qt::WindowMaximized);
        QTRY_VERIFY(medidas->viewport()->width() > anchoInicial + 200);
        seVeEntera(medidas, 6);
        seVeEntera(indicadores, 3);
        QCOMPARE(visita->textoPercentil(1), percentil);
        usuario.contesta(QMessageBox::Yes);
        pulsa(visita, QStringLiteral("Cancelar"));
        principal.Cerrar(true);
    }

    // Sin impresora se avisa una vez en toda la ejecución; la vista previa
    // propone guardar el PDF con el informe, el paciente y la fecha. (Es el
    // único informe de este programa de pruebas: el aviso aún no ha salido.)
    void informeDeLaVisitaSinImpresora() {
        if (!QPrinterInfo::defaultPrinter().isNull()) {
            QSKIP("hay una impresora predeterminada: no hay aviso que contar");
        }
        BaseTemporal base;
        const int id = insertaPaciente(base.db(), QStringLiteral("F"), QDate(1990, 1, 10));
        ui::frmPRINCIPAL principal(base.db(), base.ruta());
        principal.Abrir();
        principal.AbrePaciente(id);
        QVERIFY(QTest::qWaitForWindowActive(&principal));
        Respondedor usuario;
        CierraVistasPrevias vistas(usuario);
        ui::frmVisitas* visita = abreVisitaNueva(principal, QStringLiteral("Datos Básicos"));
        tecleaMedida(visita, 1, QStringLiteral("70"));
        pulsa(visita, QStringLiteral("Grabar"));
        QCOMPARE(usuario.ultimo(), QStringLiteral("Visita Grabada."));
        auto* rejilla = visita->findChild<QTableWidget*>(QStringLiteral("grdMedidas"));
        for (int vez = 0; vez < 2; ++vez) {
            // La plataforma de pruebas no devuelve la activación al cerrar un
            // diálogo.
            principal.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&principal));
            QTest::keyClick(rejilla, Qt::Key_P, Qt::ControlModifier);
        }
        QCOMPARE(usuario.textos().count(ui::kSinImpresora), 1);
        const QString nombre = QStringLiteral("Visita - Prueba, Visita - %1.pdf")
                                   .arg(QDate::currentDate().toString(Qt::ISODate));
        QCOMPARE(vistas.ficheros, (QStringList{nombre, nombre}));
        principal.Cerrar(true);
    }

    void barraDeEdicionConSusAtajos() {
        QWidget ventana;
        auto* barra = new ui::BarraEdicion(&ventana);
        auto* campo = new QLineEdit(&ventana);
        auto* disposicion = new QVBoxLayout(&ventana);
        disposicion->addWidget(barra);
        disposicion->addWidget(campo);
        ventana.show();
        ventana.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&ventana));
        campo->setFocus();
        QSignalSpy grabar(barra, &ui::BarraEdicion::grabarPulsado);
        QSignalSpy cancelar(barra, &ui::BarraEdicion::cancelarPulsado);
        QSignalSpy informe(barra, &ui::BarraEdicion::informePulsado);

        barra->ModoEdicion(false, true);
        QVERIFY(barra->editar()->isEnabled() && barra->informe()->isEnabled() &&
                barra->salir()->isEnabled());
        QVERIFY(!barra->grabar()->isEnabled() && !barra->cancelar()->isEnabled());
        QTest::keyClick(campo, Qt::Key_P, Qt::ControlModifier);
        QTest::keyClick(campo, Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(informe.count(), 1);
        QCOMPARE(grabar.count(), 0);  // al ver no se graba

        barra->ModoEdicion(true, true);
        QVERIFY(!barra->editar()->isEnabled() && !barra->informe()->isEnabled() &&
                !barra->salir()->isEnabled());
        QTest::keyClick(campo, Qt::Key_S, Qt::ControlModifier);
        QTest::keyClick(campo, Qt::Key_Escape);
        QTest::keyClick(campo, Qt::Key_P, Qt::ControlModifier);
        QCOMPARE(grabar.count(), 1);
        QCOMPARE(cancelar.count(), 1);
        QCOMPARE(informe.count(), 1);

        barra->ModoEdicion(false, false);
        QVERIFY2(!barra->informe()->isEnabled(), "sin nada guardado no hay informe");
    }

    // La referencia de crecimiento se cambia en la configuración y las
    // visitas la siguen al volver a abrirse: de dónde sale cada percentil y
    // la categoría del IMC de un niño de 4 años y de una niña de 12.
    void referenciaDeCrecimientoElegidaEnLaConfiguracion() {
        BaseTemporal base;
        const QDate fecha(2025, 3, 1);
        const int nino = insertaPaciente(base.db(), QStringLiteral("M"), QDate(2021, 3, 1));
        const int nina = insertaPaciente(base.db(), QStringLiteral("F"), QDate(2013, 3, 1));
        const QString nuevaVisita = QStringLiteral(
            "INSERT INTO tVisitas (idPaciente, Fecha, idEstado, OrigenGastoEnergetico, "
            "GastoEnergetico, idActividadFisica, Complexion, Detallada, Visible) VALUES (?, ?, 1, "
            "1, 0, 2, 1, TRUE, TRUE)");
        const int visitaNino = core::InsertaYDevuelveClave(base.db(), nuevaVisita, {nino, fecha});
        const int visitaNina = core::InsertaYDevuelveClave(base.db(), nuevaVisita, {nina, fecha});
        // 19 kg y 103 cm a los 1461 días (IMC 17.91); 48.5 kg y 150 cm a los
        // 144,0 meses (IMC 21.56).
        core::Ejecuta(base.db(),
                      QStringLiteral("INSERT INTO tVisitasDatosAntropometricos (idVisita, "
                                     "idDatoAntropometrico, Valor) VALUES (?, 1, 19), (?, 2, 103), "
                                     "(?, 1, 48.5), (?, 2, 150)"),
                      {visitaNino, visitaNino, visitaNina, visitaNina});
        ui::frmPRINCIPAL principal(base.db(), base.ruta());
        principal.Abrir();
        Respondedor usuario;
        struct Lectura {
            QString fuentePeso, fuenteTalla, detalleImc, categoria;
            int luz;
        };
        const auto lee = [&](int paciente, int idVisita) {
            principal.AbrePaciente(paciente);
            abreVisita(principal, idVisita, QStringLiteral("Antrop. y GE"));
            ui::frmVisitas* visita = principal.visitas();
            auto* indicadores = visita->findChild<QTableWidget*>(QStringLiteral("grdIndicadores"));
            QString categoria;
            for (int fila = 0; fila < indicadores->rowCount(); ++fila) {
                if (indicadores->item(fila, 0)->data(Qt::UserRole).toInt() == 1) {
                    categoria = indicadores->item(fila, 3)->text();
                }
            }
            Lectura lectura{visita->fuentePercentil(1), visita->fuentePercentil(2),
                            visita->detalleIndicador(1), categoria, visita->estadoIndicador(1)};
            visita->Cerrar();
            return lectura;
        };

        // Una base nueva usa la OMS. El peso de la OMS acaba a los 10 años: el
        // de la niña de 12 sigue con el CDC.
        Lectura l = lee(nino, visitaNino);
        QCOMPARE(l.fuentePeso, QStringLiteral("Referencia: OMS 2006 (0-5 años)"));
        QCOMPARE(l.fuenteTalla, QStringLiteral("Referencia: OMS 2006 (0-5 años)"));
        QCOMPARE(l.detalleImc,
                 QStringLiteral("P 96.7 · z +1.83 · Normal\nReferencia: OMS 2006 (0-5 años)"));
        QCOMPARE(l.categoria, QStringLiteral("Normal"));
        QCOMPARE(l.luz, 1);
        l = lee(nina, visitaNina);
        QCOMPARE(l.fuentePeso, QStringLiteral("Referencia: CDC 2000"));
        QCOMPARE(l.fuenteTalla, QStringLiteral("Referencia: OMS 2007 (5-19 años)"));
        QCOMPARE(l.detalleImc,
                 QStringLiteral("P 88.8 · z +1.21 · Sobrepeso\nReferencia: OMS 2007 (5-19 años)"));
        QCOMPARE(l.categoria, QStringLiteral("Sobrepeso"));
        QCOMPARE(l.luz, 2);

        // La gráfica de la OMS: el IMC para la edad con el punto de la visita;
        // a los 12 años, sin peso para la edad.
        {
            ui::frmGraficaCrecimiento grafica(base.db(), nino, fecha);
            QCOMPARE(grafica.medidasOfrecidas(), (QList<int>{1, 2, 3, 19}));
            grafica.MuestraMedida(19);
            QCOMPARE(grafica.curvas(), 5);
            QCOMPARE(grafica.puntos(), 1);
            ui::frmGraficaCrecimiento mayor(base.db(), nina, fecha);
            QCOMPARE(mayor.medidasOfrecidas(), (QList<int>{2, 19}));
        }

        // Se elige el CDC 2000 en la configuración.
        {
            ui::frmConfiguracion configuracion(base.db(), base.ruta());
            configuracion.show();
            auto* referencias =
                configuracion.findChild<QComboBox*>(QStringLiteral("cmbReferencias"));
            QCOMPARE(referencias->currentText(),
                     QStringLiteral("OMS (0–5 años) y OMS 2007 (5–19 años)"));
            referencias->setCurrentIndex(referencias->findText(QStringLiteral("CDC 2000")));
            QTest::mouseClick(configuracion.findChild<QPushButton*>(QStringLiteral("btnAceptar")),
                              Qt::LeftButton);
            QVERIFY(!configuracion.isVisible());
        }
        l = lee(nino, visitaNino);
        QCOMPARE(l.fuentePeso, QStringLiteral("Referencia: CDC 2000"));
        QCOMPARE(l.fuenteTalla, QStringLiteral("Referencia: CDC 2000"));
        QCOMPARE(l.detalleImc, QStringLiteral("P 95.4 · z +1.69 · Obesidad\nReferencia: CDC 2000"));
        QCOMPARE(l.categoria, QStringLiteral("Obesidad"));
        QCOMPARE(l.luz, 3);
        l = lee(nina, visitaNina);
        QCOMPARE(l.fuentePeso, QStringLiteral("Referencia: CDC 2000"));
        QCOMPARE(l.fuenteTalla, QStringLiteral("Referencia: CDC 2000"));
        QCOMPARE(l.detalleImc,
                 QStringLiteral("P 84.2 · z +1.00 · Peso saludable\nReferencia: CDC 2000"));
        QCOMPARE(l.categoria, QStringLiteral("Peso saludable"));
        QCOMPARE(l.luz, 1);
        principal.Cerrar(true);
    }

    void graficaDeCrecimientoConLasMedidasDelPaciente() {
        BaseTemporal base;
        anthropometry::GuardaReferencia(base.db(), anthropometry::Referencia::Cdc);
        const QDate nacimiento(2019, 9, 1);
        const int id = insertaPaciente(base.db(), QStringLiteral("F"), nacimiento);
        // Dos visitas visibles con peso y una oculta.
        core::Ejecuta(
            base.db(),
            QStringLiteral("INSERT INTO tVisitas (id, idPaciente, Fecha, Visible) VALUES "
                           "(1, ?, ?, TRUE), (2, ?, ?, TRUE), (3, ?, ?, FALSE)"),
            {id, nacimiento.addYears(2), id, nacimiento.addYears(4), id, nacimiento.addYears(5)});
        core::Ejecuta(base.db(),
                      QStringLiteral("INSERT INTO tVisitasDatosAntropometricos (idVisita, "
                                     "idDatoAntropometrico, Valor) VALUES (1, 1, 12), (2, 1, 16), "
                                     "(3, 1, 18), (1, 3, 47)"));
        // A los 2 años (24 meses) aún hay perímetro cefálico.
        ui::frmGraficaCrecimiento grafica(base.db(), id, nacimiento.addYears(2));
        grafica.show();
        QCOMPARE(grafica.medidasOfrecidas(), (QList<int>{1, 2, 3, 19}));
        QCOMPARE(grafica.curvas(), 5);
        QCOMPARE(grafica.puntos(), 2);
        // Peso de 0 a 20 años: de unos 2 kg a unos 90 kg, marcas de 10 en 10
        // desde 0; la edad de 2 en 2 años.
        QValueAxis* peso = eje(&grafica, Qt::Vertical);
        QCOMPARE(peso->tickType(), QValueAxis::TicksDynamic);
        QCOMPARE(peso->tickInterval(), 10.0);
        QCOMPARE(peso->tickAnchor(), 0.0);
        QCOMPARE(peso->min(), 0.0);
        QCOMPARE(std::fmod(peso->max(), 10.0), 0.0);
        QCOMPARE(eje(&grafica, Qt::Horizontal)->tickInterval(), 2.0);
        grafica.MuestraMedida(3);
        QCOMPARE(grafica.puntos(), 1);
        grafica.MuestraMedida(2);
        QCOMPARE(grafica.puntos(), 0);

        // A los 37 meses ya no: la primera medida ocupa su lugar.
        ui::frmGraficaCrecimiento mayor(base.db(), id, nacimiento.addMonths(37));
        QCOMPARE(mayor.medidasOfrecidas(), (QList<int>{1, 2, 19}));
        mayor.MuestraMedida(3);
        QCOMPARE(mayor.puntos(), 2);
    }

    void inspeccionDeLasReferenciasYEdicionDeUnCoeficiente() {
        BaseTemporal base;
        anthropometry::GuardaReferencia(base.db(), anthropometry::Referencia::Cdc);
        anthropometry::ReferenciasCrecimiento::OlvidaGlobales();
        ui::frmExperimento inspeccion(base.db());
        inspeccion.show();
        QCOMPARE(inspeccion.windowTitle(), QStringLiteral("Form1"));
        inspeccion.Selecciona(1, 1);
        inspeccion.Grafica();
        QCOMPARE(inspeccion.puntosDibujados(), 5 * 15);
        inspeccion.GeneraTabla();
        QCOMPARE(inspeccion.tabla()->rowCount(), 80);
        double anterior = 0;
        for (int c = 0; c < 9; ++c) {
            const double valor = inspeccion.tabla()->item(9, c)->text().toDouble();
            QVERIFY(valor > anterior);
            anterior = valor;
        }
        const double p50 = inspeccion.tabla()->item(9, 4)->text().toDouble();
        QVERIFY2(p50 > 28 && p50 < 40, qPrintable(QString::number(p50)));
        inspeccion.EligeFila(9);
        QVERIFY(inspeccion.textoLms().startsWith(QStringLiteral("L = ")));
        QCOMPARE(inspeccion.terminos()->rowCount(), 2);  // términos 0 y 1 del tramo del CDC
        Respondedor usuario;
        const int cambiadas = inspeccion.CambiaCoeficiente(0, 2, 99.5);
        QCOMPARE(cambiadas, 1);
        QCOMPARE(core::ValorEscalar(base.db(),
                                    QStringLiteral("SELECT COUNT(*) FROM mCoeficientesLMS WHERE "
                                                   "M = 99.5"))
                     .toInt(),
                 1);
        QCOMPARE(inspeccion.terminos()->item(0, 2)->data(Qt::UserRole).toDouble(), 99.5);
        anthropometry::ReferenciasCrecimiento::OlvidaGlobales();
    }
};

int main(int argc, char** argv) {
    trofalia::pruebas::PreparaEntornoDePrueba();
    trofalia::pruebas::UsaPantallaDe(QSize(1366, 768));
    QApplication aplicacion(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Trofalia"));
    QApplication::setApplicationName(QStringLiteral("Trofalia"));
    trofalia::ui::InstalaTraduccionesQt(aplicacion);
    PruebasVisitas pruebas;
    return QTest::qExec(&pruebas, argc, argv);
}

#include "test_visitas.moc"
