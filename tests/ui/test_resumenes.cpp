// Los dos paneles de resumen del árbol del menú sobre un estudio real
// (plataforma offscreen): la ingesta de un día o una toma frente a las
// recomendaciones de la paciente, los elementos que se añaden y se quitan, la
// gráfica, la configuración de los componentes y la tabla día a día.
#include <QAction>
#include <QAreaSeries>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QSlider>
#include <QTableView>
#include <QtTest>

#include "core/basededatos.h"
#include "foods/motorcomposicion.h"
#include "patients/pacientedeprueba.h"
#include "support/ventanasdeprueba.h"
#include "surveys/estudios.h"
#include "ui/surveys/frmresumenencuesta.h"
#include "ui/surveys/frmresumeningestas.h"

using namespace trofalia;
using pruebas::BaseTemporal;
using pruebas::hijo;
using pruebas::Respondedor;
using surveys::FilaResumen;
using surveys::TipoSeleccion;

namespace {

constexpr int kCalcio = 14;
constexpr int kMagnesio = 16;  // no se muestra al empezar
constexpr int kYodo = 21;      // la leche no tiene dato
// Un evento en el que la paciente, nacida el 15/01/2010, tiene 15 años.
const QDate kNacimiento(2010, 1, 15);
const QDate kFechaEvento(2025, 6, 1);

int idAlimento(const QSqlDatabase& db, const QString& codigo) {
    return core::ValorEscalar(db, QStringLiteral("SELECT id FROM mAlimentos WHERE Codigo = ?"),
                              {codigo})
        .toInt();
}

// Leche de vaca entera (SR28 01077): 113 mg de calcio por 100 g, sin
// desperdicio y sin dato de yodo.
int idLeche(const QSqlDatabase& db) {
    return idAlimento(db, QStringLiteral("01077"));
}

struct EstudioDePrueba {
    int idPaciente = 0;
    int idEncuesta = 0;
    QVector<int> dietas;  // por día
    QVector<int> tomas;   // el desayuno de cada día
};

// Un recordatorio con un desayuno por día y en cada uno la leche de
// `gramos`, grabado como lo hace la ventana del estudio.
EstudioDePrueba CreaEstudio(const QSqlDatabase& db, const QVector<double>& gramos) {
    EstudioDePrueba e;
    e.idPaciente = pruebas::CreaPaciente(db, kNacimiento, QStringLiteral("F"));
    surveys::RepositorioEstudios repositorio(db);
    e.idEncuesta = repositorio.Crea(e.idPaciente, QStringLiteral("Recordatorio"), QString(),
                                    surveys::TipoEstudio::Recordatorio24h, kFechaEvento);
    for (int dia = 1; dia <= gramos.size(); ++dia) {
        surveys::EleccionIngestas eleccion =
            surveys::EleccionIngestas::Carga(db, e.idEncuesta, std::nullopt, dia);
        eleccion.Marca(1, true);
        e.dietas << eleccion.Graba(db).value();
    }
    const surveys::Estudio estudio = repositorio.Lee(e.idEncuesta).value();
    for (int i = 0; i < gramos.size(); ++i) {
        const int idMenu = estudio.dias.at(i).tomas.at(0).id;
        repositorio.GrabaToma(idMenu, {{QChar('A'), idLeche(db), gramos.at(i), 1, QString()}});
        e.tomas << idMenu;
    }
    return e;
}

QString celda(QTableView* tabla, int fila, int columna) {
    return tabla->model()->index(fila, columna).data().toString();
}

QString celda(QTableView* tabla, FilaResumen fila, int columna) {
    return celda(tabla, static_cast<int>(fila), columna);
}

QList<QAreaSeries*> barras(QWidget* panel) {
    QList<QAreaSeries*> areas;
    for (QAbstractSeries* serie :
         hijo<QChartView>(panel, QStringLiteral("grfIngestas"))->chart()->series()) {
        if (auto* area = qobject_cast<QAreaSeries*>(serie)) {
            areas << area;
        }
    }
    return areas;
}

}  // namespace

class PruebasResumenes : public QObject {
    Q_OBJECT
private slots:
    void laLecheDelDiaFrenteALaRecomendacion() {
        BaseTemporal base;
        const EstudioDePrueba estudio = CreaEstudio(base.db(), {250});
        foods::MotorComposicion motor(base.db());
        ui::frmResumenIngestas panel(base.db(), motor);
        auto* tabla = hijo<QTableView>(&panel, QStringLiteral("grdResumen"));
        struct Caso {
            TipoSeleccion tipo;
            int id;
        };
        const Caso casos[] = {{TipoSeleccion::Dia, estudio.dietas.at(0)},
                              {TipoSeleccion::Toma, estudio.tomas.at(0)},
                              {TipoSeleccion::Estudio, estudio.idEncuesta}};
        for (const Caso& caso : casos) {
            QVERIFY(panel.Abrir(estudio.idPaciente, kFechaEvento, caso.tipo, caso.id));
            QCOMPARE(tabla->model()->rowCount(), 6);
            QCOMPARE(tabla->model()->columnCount(), 36);
            QCOMPARE(celda(tabla, FilaResumen::Componente, kCalcio), QStringLiteral("Ca (mg)"));
            QCOMPARE(celda(tabla, FilaResumen::Cobertura, 0), QStringLiteral("%IR cubierto"));
            // 113 mg / 100 g × 250 g; sin complementos.
            QCOMPARE(celda(tabla, FilaResumen::Ingesta, kCalcio), QStringLiteral("282,50"));
            QCOMPARE(celda(tabla, FilaResumen::Complementos, kCalcio), QStringLiteral("-"));
            QCOMPARE(celda(tabla, FilaResumen::Total, kCalcio), QStringLiteral("282,50"));
            // Mujeres de 14 a 18 años: 1300 mg; 282,5 / 1300 = 21,7 %.
            QCOMPARE(celda(tabla, FilaResumen::Recomendacion, kCalcio), QStringLiteral("1300,00"));
            QCOMPARE(celda(tabla, FilaResumen::Cobertura, kCalcio), QStringLiteral("21,7 %"));
            QCOMPARE(celda(tabla, FilaResumen::Ingesta, kYodo), QStringLiteral("[-]"));
            QVERIFY(!tabla->isColumnHidden(kCalcio));
            QVERIFY(tabla->isColumnHidden(kMagnesio));
        }
    }

    void anadirYQuitarUnAlimentoDejaLaTomaComoEstaba() {
        BaseTemporal base;
        const EstudioDePrueba estudio = CreaEstudio(base.db(), {250});
        foods::MotorComposicion motor(base.db());
        ui::frmResumenIngestas panel(base.db(), motor);
        auto* tabla = hijo<QTableView>(&panel, QStringLiteral("grdResumen"));
        QVERIFY(panel.Abrir(estudio.idPaciente, kFechaEvento, TipoSeleccion::Toma,
                            estudio.tomas.at(0)));
        const auto textos = [&] {
            QStringList filas;
            for (int fila = 1; fila < 6; ++fila) {
                for (int columna = 1; columna < 36; ++columna) {
                    filas << celda(tabla, fila, columna);
                }
            }
            return filas;
        };
        const QStringList antes = textos();
        const int pan = idAlimento(base.db(), QStringLiteral("18029"));
        panel.AplicaElemento(100, 60, pan);
        QVERIFY(celda(tabla, FilaResumen::Ingesta, kCalcio) != QStringLiteral("282,50"));
        // Otra vez la leche: 282,5 + 282,5.
        panel.AplicaElemento(100, 250, idLeche(base.db()));
        panel.AplicaElemento(100, -60, pan);
        QCOMPARE(celda(tabla, FilaResumen::Ingesta, kCalcio), QStringLiteral("565,00"));
        panel.AplicaElemento(100, -250, idLeche(base.db()));
        QCOMPARE(textos(), antes);
    }

    void laGraficaYSuReferencia() {
        BaseTemporal base;
        const EstudioDePrueba estudio = CreaEstudio(base.db(), {250});
        // 200 g de un complemento con 100 mg de calcio por 100 g en el desayuno.
        core::Ejecuta(base.db(), QStringLiteral("INSERT INTO mEnteralesAlimentos (id, Nombre) "
                                                "VALUES (1, 'Fórmula de prueba')"));
        core::Ejecuta(base.db(),
                      QStringLiteral("INSERT INTO mEnteralesComponentesAlimentos "
                                     "(idAlimento, idComponente, Valor) VALUES (1, ?, "
                                     "100)"),
                      {kCalcio});
        core::Ejecuta(base.db(),
                      QStringLiteral("INSERT INTO tMenuElemento (idMenu, idElemento, \"Tipo "
                                     "Elemento\", Cantidad, Orden) VALUES (?, 1, 'C', 200, 2)"),
                      {estudio.tomas.at(0)});
        foods::MotorComposicion motor(base.db());
        ui::frmResumenIngestas panel(base.db(), motor);
        QVERIFY(panel.Abrir(estudio.idPaciente, kFechaEvento, TipoSeleccion::Dia,
                            estudio.dietas.at(0)));
        auto* tabla = hijo<QTableView>(&panel, QStringLiteral("grdResumen"));
        QCOMPARE(celda(tabla, FilaResumen::Complementos, kCalcio), QStringLiteral("200,00"));
        QCOMPARE(celda(tabla, FilaResumen::Total, kCalcio), QStringLiteral("482,50"));
        QCOMPARE(celda(tabla, FilaResumen::Complementos, kYodo), QStringLiteral("0,00"));
        QVERIFY(hijo<QAction>(&panel, QStringLiteral("Numérica"))->isChecked());
        hijo<QAction>(&panel, QStringLiteral("Gráfica"))->trigger();
        QVERIFY(hijo<QChartView>(&panel, QStringLiteral("grfIngestas"))->isVisible());
        QVERIFY(hijo<QComboBox>(&panel, QStringLiteral("cmbFiltraColumnas"))->isVisible());
        QAreaSeries* calcio = nullptr;
        for (QAreaSeries* barra : barras(&panel)) {
            if (barra->name() == QStringLiteral("Ca")) {
                calcio = barra;
            }
        }
        QVERIFY(calcio);
        // 482,5 / 1300 = 37,1 %; la barra fina, los 200 mg del complemento.
        QCOMPARE(calcio->property("ayuda").toString(), QStringLiteral(" 482,50 mg   (37,1 %) "));
        QStringList complementos;
        for (QAreaSeries* barra : barras(&panel)) {
            if (barra->property("ayuda").toString().endsWith(QStringLiteral("Nutricionales."))) {
                complementos << barra->property("ayuda").toString();
            }
        }
        QCOMPARE(
            complementos,
            QStringList(QStringLiteral("Calcio: 200,00 aportado por Complementos Nutricionales.")));
        // Una barra por componente mostrado con recomendación: el
        // colesterol no la tiene.
        QVERIFY(!barras(&panel).isEmpty());
        for (QAreaSeries* barra : barras(&panel)) {
            QVERIFY(barra->name() != QStringLiteral("Colest."));
        }

        auto* porcentaje = hijo<QComboBox>(&panel, QStringLiteral("cmbPorcentaje"));
        auto* deslizador = hijo<QSlider>(&panel, QStringLiteral("sldReferencia"));
        QCOMPARE(porcentaje->currentText(), QStringLiteral("80%"));
        QCOMPARE(deslizador->value(), 120);
        porcentaje->setFocus();
        porcentaje->lineEdit()->selectAll();
        QTest::keyClicks(porcentaje, QStringLiteral("75"));
        QTest::keyClick(porcentaje, Qt::Key_Return);
        QCOMPARE(deslizador->value(), 125);
        QCOMPARE(porcentaje->currentText(), QStringLiteral("75%"));
        deslizador->setValue(50);
        QCOMPARE(porcentaje->currentText(), QStringLiteral("150%"));
    }

    void salirDeConfigurarPreguntaSiGrabar_data() {
        QTest::addColumn<QMessageBox::StandardButton>("respuesta");
        QTest::addColumn<bool>("seVe");
        QTest::addColumn<bool>("grabado");
        QTest::newRow("Sí") << QMessageBox::Yes << true << true;
        QTest::newRow("No") << QMessageBox::No << true << false;
        QTest::newRow("Cancelar") << QMessageBox::Cancel << false << false;
    }
    void salirDeConfigurarPreguntaSiGrabar() {
        QFETCH(QMessageBox::StandardButton, respuesta);
        QFETCH(bool, seVe);
        QFETCH(bool, grabado);
        BaseTemporal base;
        const EstudioDePrueba estudio = CreaEstudio(base.db(), {250});
        foods::MotorComposicion motor(base.db());
        ui::frmResumenIngestas panel(base.db(), motor);
        panel.show();
        QVERIFY(panel.Abrir(estudio.idPaciente, kFechaEvento, TipoSeleccion::Dia,
                            estudio.dietas.at(0)));
        hijo<QAction>(&panel, QStringLiteral("Configurar"))->trigger();
        QVERIFY(!hijo<QComboBox>(&panel, QStringLiteral("cmbFiltraColumnas"))->isVisible());
        auto* lista = hijo<QListWidget>(&panel, QStringLiteral("lstComponentes"));
        const QList<QListWidgetItem*> magnesio =
            lista->findItems(QStringLiteral("Mg"), Qt::MatchExactly);
        QCOMPARE(magnesio.size(), 1);
        QCOMPARE(magnesio.at(0)->checkState(), Qt::Unchecked);
        magnesio.at(0)->setCheckState(Qt::Checked);

        Respondedor usuario;
        usuario.contesta(respuesta);
        hijo<QAction>(&panel, QStringLiteral("Numérica"))->trigger();
        QCOMPARE(usuario.ultimo(), QStringLiteral("Desea grabar la configuración?"));
        QCOMPARE(!hijo<QTableView>(&panel, QStringLiteral("grdResumen"))->isColumnHidden(kMagnesio),
                 seVe);
        QCOMPARE(magnesio.at(0)->checkState() == Qt::Checked, seVe);
        QCOMPARE(core::ValorEscalar(base.db(),
                                    QStringLiteral("SELECT PreMostrado FROM mComponentes "
                                                   "WHERE id = ?"),
                                    {kMagnesio})
                     .toBool(),
                 grabado);
    }

    void gruposDeNutrientesYOrigenDeLasRecomendaciones() {
        BaseTemporal base;
        const EstudioDePrueba estudio = CreaEstudio(base.db(), {250});
        // Otro origen con 1000 mg de calcio para las chicas de 14 a 18 años.
        core::Ejecuta(base.db(), QStringLiteral("INSERT INTO mIngestasRecomendadasOrigen (id, "
                                                "Nombre) VALUES (2, 'Tablas del centro')"));
        core::Ejecuta(
            base.db(),
            QStringLiteral("INSERT INTO mIngestasRecomendadas (id, Intervalo, "
                           "edadMinima, edadMaxima, idSexo, idOrigen, Gestante, "
                           "Lactante) VALUES (901, 'Chicas', 14, 19, 2, 2, FALSE, FALSE)"));
        core::Ejecuta(base.db(),
                      QStringLiteral("INSERT INTO mIngestasRecomendadasDetalle "
                                     "(idGrupoIngestas, idComponente, Valor) VALUES "
                                     "(901, ?, 1000)"),
                      {kCalcio});
        foods::MotorComposicion motor(base.db());
        ui::frmResumenIngestas panel(base.db(), motor);
        panel.show();
        QVERIFY(panel.Abrir(estudio.idPaciente, kFechaEvento, TipoSeleccion::Dia,
                            estudio.dietas.at(0)));
        auto* tabla = hijo<QTableView>(&panel, QStringLiteral("grdResumen"));

        auto* filtro = hijo<QComboBox>(&panel, QStringLiteral("cmbFiltraColumnas"));
        QCOMPARE(filtro->currentText(), QStringLiteral("Seleccionados"));
        QCOMPARE(filtro->itemText(1), QStringLiteral("Minerales"));
        filtro->setCurrentIndex(1);
        QVERIFY(!tabla->isColumnHidden(kMagnesio));
        QVERIFY(tabla->isColumnHidden(1));  // la energía es un macronutriente
        filtro->setCurrentIndex(filtro->count() - 1);
        QVERIFY(tabla->isColumnHidden(kMagnesio));
        QVERIFY(!tabla->isColumnHidden(1));

        hijo<QAction>(&panel, QStringLiteral("Configurar"))->trigger();
        auto* origenes = hijo<QComboBox>(&panel, QStringLiteral("cmbOrigenes"));
        QCOMPARE(origenes->count(), 2);
        origenes->setCurrentIndex(1);
        QVERIFY(hijo<QAction>(&panel, QStringLiteral("Numérica"))->isChecked());
        QVERIFY(tabla->isVisible());
        QCOMPARE(celda(tabla, FilaResumen::Recomendacion, kCalcio), QStringLiteral("1000,00"));
        QCOMPARE(celda(tabla, FilaResumen::Cobertura, kCalcio), QStringLiteral("28,3 %"));
    }

    void laTablaDiaADiaConMediaYDesviacion() {
        BaseTemporal base;
        // 113 mg / 100 g: 282,5 mg el lunes y 169,5 mg el martes.
        const EstudioDePrueba estudio = CreaEstudio(base.db(), {250, 150});
        foods::MotorComposicion motor(base.db());
        ui::frmResumenEncuesta panel(base.db(), motor);
        QVERIFY(!panel.Abrir(0));
        QVERIFY(panel.Abrir(estudio.idEncuesta));
        QCOMPARE(panel.windowTitle(), QStringLiteral("Resumen de la Encuesta"));
        auto* tabla = hijo<QTableView>(&panel, QStringLiteral("grdResumenEncuesta"));
        const QAbstractItemModel* modelo = tabla->model();
        QStringList cabeceras;
        for (int columna = 0; columna < modelo->columnCount(); ++columna) {
            cabeceras << modelo->headerData(columna, Qt::Horizontal).toString();
        }
        QCOMPARE(cabeceras, QStringList({"Componentes", "Lunes de la 1 semana",
                                         "Martes de la 1 semana", "Media", "DE", ""}));
        const int fila = kCalcio - 1;
        QCOMPARE(celda(tabla, fila, 0), QStringLiteral("Ca"));
        QCOMPARE(celda(tabla, fila, 1), QStringLiteral("282,50"));
        QCOMPARE(celda(tabla, fila, 2), QStringLiteral("169,50"));
        // Media (282,5 + 169,5) / 2 = 226; DE = √(2 × 56,5²) / 1 = 79,90.
        QCOMPARE(celda(tabla, fila, 3), QStringLiteral("226,00"));
        QCOMPARE(celda(tabla, fila, 4), QStringLiteral("79,90"));
        QCOMPARE(celda(tabla, fila, 5), QStringLiteral("mg"));
        QCOMPARE(celda(tabla, kYodo - 1, 3), QStringLiteral("[-]"));
        QVERIFY(!tabla->isColumnHidden(4));

        // El estudio entero en el otro panel: la media por día definido.
        ui::frmResumenIngestas ingestas(base.db(), motor);
        QVERIFY(ingestas.Abrir(estudio.idPaciente, kFechaEvento, TipoSeleccion::Estudio,
                               estudio.idEncuesta));
        QCOMPARE(celda(hijo<QTableView>(&ingestas, QStringLiteral("grdResumen")),
                       FilaResumen::Ingesta, kCalcio),
                 QStringLiteral("226,00"));

        // Con un solo día no hay desviación que mostrar.
        const EstudioDePrueba unDia = CreaEstudio(base.db(), {250});
        QVERIFY(panel.Abrir(unDia.idEncuesta));
        QCOMPARE(modelo->columnCount(), 5);
        QVERIFY(tabla->isColumnHidden(3));
        QVERIFY(!tabla->isColumnHidden(1));
    }

    void unaRecetaQueSeContieneASiMismaSeAvisa() {
        BaseTemporal base;
        const EstudioDePrueba estudio = CreaEstudio(base.db(), {250});
        core::Ejecuta(base.db(), QStringLiteral("INSERT INTO mRecetas (id, Nombre) VALUES "
                                                "(9001, 'Sopa infinita')"));
        core::Ejecuta(base.db(), QStringLiteral("INSERT INTO tRecetaElemento (CodigoReceta, "
                                                "\"Codigo Elemento\", \"Tipo Elemento\", "
                                                "Cantidad) VALUES (9001, 9001, 'R', 100)"));
        foods::MotorComposicion motor(base.db());
        const QString mensaje = QStringLiteral("La receta «Sopa infinita» se contiene a sí misma.");
        Respondedor usuario;
        ui::frmResumenIngestas ingestas(base.db(), motor);
        QVERIFY(ingestas.Abrir(estudio.idPaciente, kFechaEvento, TipoSeleccion::Toma,
                               estudio.tomas.at(0)));
        ingestas.AplicaElemento(200, 100, 9001);
        QTRY_COMPARE(usuario.ultimo(), mensaje);
        QCOMPARE(celda(hijo<QTableView>(&ingestas, QStringLiteral("grdResumen")),
                       FilaResumen::Ingesta, kCalcio),
                 QStringLiteral("282,50"));

        surveys::RepositorioEstudios(base.db()).GrabaToma(estudio.tomas.at(0),
                                                          {{QChar('R'), 9001, 100, 1, QString()}});
        usuario.olvida();
        QVERIFY(!ingestas.Abrir(estudio.idPaciente, kFechaEvento, TipoSeleccion::Toma,
                                estudio.tomas.at(0)));
        QTRY_COMPARE(usuario.ultimo(), mensaje);
        usuario.olvida();
        ui::frmResumenEncuesta encuesta(base.db(), motor);
        QVERIFY(!encuesta.Abrir(estudio.idEncuesta));
        QTRY_COMPARE(usuario.ultimo(), mensaje);
    }

    void unFalloDeLaBaseSeAvisa() {
        BaseTemporal base;
        const EstudioDePrueba estudio = CreaEstudio(base.db(), {250});
        foods::MotorComposicion motor(base.db());
        core::Ejecuta(base.db(), QStringLiteral("DROP TABLE mIngestasRecomendadasOrigen"));
        ui::frmResumenIngestas panel(base.db(), motor);
        Respondedor usuario;
        QVERIFY(!panel.Abrir(estudio.idPaciente, kFechaEvento, TipoSeleccion::Dia,
                             estudio.dietas.at(0)));
        QTRY_VERIFY(usuario.ultimo().startsWith(
            QStringLiteral("Se ha producido un error inesperado al acceder a la base de datos.")));
    }
};

int main(int argc, char** argv) {
    trofalia::pruebas::PreparaEntornoDePrueba();
    QApplication aplicacion(argc, argv);
    PruebasResumenes pruebas;
    return QTest::qExec(&pruebas, argc, argv);
}

#include "test_resumenes.moc"
