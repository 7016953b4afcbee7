// La definición de menú sobre las ventanas reales (plataforma offscreen): el
// camino entero de un recordatorio de 24 horas desde un paciente nuevo, el
// árbol del estudio, la composición de una toma con sus avisos al aporte, la
// grabación con el aprendiz de frecuencias, el cambio de nombre desde el
// árbol y el pegado de tomas.
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QSlider>
#include <QStackedWidget>
#include <QStandardPaths>
#include <QTableView>
#include <QToolBar>
#include <QTreeWidget>
#include <QtTest>

#include "core/basededatos.h"
#include "diets/presentadorcomposicion.h"
#include "foods/datosglobales.h"
#include "foods/seleccionalimentos.h"
#include "patients/pacientedeprueba.h"
#include "reports/generadorinformes.h"
#include "support/ventanasdeprueba.h"
#include "surveys/estudios.h"
#include "surveys/presentadorresumeningestas.h"
#include "ui/common/editorfecha.h"
#include "ui/common/frmprincipal.h"
#include "ui/diets/frmdietasintercambios.h"
#include "ui/diets/frmenteral.h"
#include "ui/diets/frmgruposrecetas.h"
#include "ui/diets/frmresumendieta.h"
#include "ui/diets/frmresumenintercambios.h"
#include "ui/diets/frmseleccionreceta.h"
#include "ui/foods/frmseleccionalimento.h"
#include "ui/patients/frmlistadepacientes.h"
#include "ui/patients/frmpaciente.h"
#include "ui/surveys/frmcomposicion.h"
#include "ui/surveys/frmcomposicionencuesta.h"
#include "ui/surveys/frmeligeingestas.h"
#include "ui/surveys/frmresumenencuesta.h"
#include "ui/surveys/frmresumeningestas.h"
#include "ui/surveys/frmseleccionmenu.h"

using namespace trofalia;
using pruebas::BaseTemporal;
using pruebas::hijo;
using pruebas::ManejaAlMostrarse;
using pruebas::Respondedor;

namespace {

// Un recordatorio con el lunes de la primera semana (desayuno y comida) y el
// martes (cena).
struct EstudioDePrueba {
    int idPaciente = 0;
    int idEncuesta = 0;
    int idLunes = 0;
};

EstudioDePrueba CreaEstudio(const QSqlDatabase& db) {
    EstudioDePrueba e;
    e.idPaciente = pruebas::CreaPaciente(db, QDate::currentDate().addYears(-30).addMonths(-1),
                                         QStringLiteral("F"), QStringLiteral("Lucía"));
    surveys::RepositorioEstudios repositorio(db);
    e.idEncuesta = repositorio.Crea(e.idPaciente, QStringLiteral("Recordatorio de prueba"), {},
                                    surveys::TipoEstudio::Recordatorio24h, QDate::currentDate());
    const auto elige = [&](int dia, std::initializer_list<int> codigos) {
        surveys::EleccionIngestas eleccion =
            surveys::EleccionIngestas::Carga(db, e.idEncuesta, std::nullopt, dia);
        for (int codigo : codigos) {
            eleccion.Marca(codigo, true);
        }
        return *eleccion.Graba(db);
    };
    e.idLunes = elige(1, {1, 3});
    elige(2, {5});
    return e;
}

const foods::AlimentoSeleccionable& alimentoDeCodigo(const foods::CatalogoAlimentos& catalogo,
                                                     const QString& codigo) {
    for (const foods::AlimentoSeleccionable& alimento : catalogo.alimentos()) {
        if (alimento.codigo == codigo) {
            return alimento;
        }
    }
    qFatal("La tabla no tiene el alimento %s", qPrintable(codigo));
}

diets::EntradaElemento entradaDe(const foods::AlimentoSeleccionable& alimento, double gramos) {
    foods::AlimentoElegido elegido;
    elegido.id = alimento.id;
    elegido.gramosBrutos = gramos;
    return diets::EntradaDeAlimento(elegido, alimento);
}

QTreeWidgetItem* itemDeClave(QTreeWidget* arbol, const QString& clave) {
    for (QTreeWidgetItem* item :
         arbol->findItems(QStringLiteral("*"), Qt::MatchWildcard | Qt::MatchRecursive)) {
        if (item->data(0, Qt::UserRole).toString() == clave) {
            return item;
        }
    }
    return nullptr;
}

QStringList hijos(const QTreeWidgetItem* item) {
    QStringList textos;
    for (int i = 0; i < item->childCount(); ++i) {
        textos << item->child(i)->text(0);
    }
    return textos;
}

void pulsa(QWidget* ventana, const QString& barra, const QString& clave) {
    QAction* accion = hijo<QToolBar>(ventana, barra)->findChild<QAction*>(clave);
    QVERIFY2(accion && accion->isEnabled() && accion->isVisible(), qPrintable(clave));
    accion->trigger();
}

// Teclea como el usuario; lo que no es ASCII entra como con un método de
// entrada.
void escribe(QLineEdit* caja, const QString& texto) {
    caja->setFocus();
    caja->selectAll();
    for (const QChar c : texto) {
        if (c.unicode() < 128) {
            QTest::keyClick(caja, c.toLatin1());
        } else {
            caja->insert(QString(c));
        }
    }
}

// Busca el alimento por su nombre en la selección, lo elige en la lista y
// pasa a la cantidad con Intro.
void eligeAlimento(QWidget* panel, const QString& busqueda, const QString& nombre) {
    auto* buscar = hijo<QLineEdit>(panel, QStringLiteral("txtBuscar"));
    buscar->clear();
    QTest::keyClicks(buscar, busqueda);
    auto* lista = hijo<QListView>(panel, QStringLiteral("lstAlimentos"));
    const QModelIndexList filas = lista->model()->match(
        lista->model()->index(0, 0), Qt::DisplayRole, nombre, 1, Qt::MatchExactly);
    QVERIFY2(!filas.isEmpty(), qPrintable(nombre));
    lista->scrollTo(filas.first());
    QTest::mouseClick(lista->viewport(), Qt::LeftButton, {},
                      lista->visualRect(filas.first()).center());
    QTest::keyClick(lista, Qt::Key_Return);
}

void tecleaCasilla(QWidget* panel, const QString& nombre, const QString& texto) {
    auto* caja = hijo<QLineEdit>(panel, nombre);
    caja->setFocus();
    caja->selectAll();
    QTest::keyClicks(caja, texto);
    QTest::keyClick(caja, Qt::Key_Return);
}

// Pulsa el nodo del árbol con ese texto, como el usuario.
void pulsaNodo(ui::frmSeleccionMenu* ventana, const QString& texto) {
    QTreeWidget* arbol = ventana->arbol();
    const QList<QTreeWidgetItem*> nodos =
        arbol->findItems(texto, Qt::MatchExactly | Qt::MatchRecursive);
    QVERIFY2(nodos.size() == 1, qPrintable(texto));
    arbol->scrollToItem(nodos.first());
    QTest::mouseClick(arbol->viewport(), Qt::LeftButton, {},
                      arbol->visualItemRect(nodos.first()).center());
    const QString clave = nodos.first()->data(0, Qt::UserRole).toString();
    QTRY_COMPARE(ventana->claveActual(), clave);
}

}  // namespace

class PruebasDefinicionMenu : public QObject {
    Q_OBJECT
private slots:
    void init() { foods::CierraDatosGlobales(); }

    // Paciente nuevo → recordatorio de 24 horas → desayuno y comida del lunes
    // → leche entera 250 g y pan en raciones → grabar → la ingesta del día y
    // el % de la recomendación de calcio → volver a abrir y encontrar lo
    // mismo.
    void unRecordatorioDesdeUnPacienteNuevo() {
        BaseTemporal base;
        ui::frmPRINCIPAL principal(base.db(), base.ruta());
        principal.Abrir();
        Respondedor usuario;

        hijo<QPushButton>(principal.lista(), QStringLiteral("btnNuevoPaciente"))->click();
        ui::frmPaciente* ficha = principal.paciente();
        escribe(hijo<QLineEdit>(ficha, QStringLiteral("txtNombres")), QStringLiteral("Lucía"));
        escribe(hijo<QLineEdit>(ficha, QStringLiteral("txtApellidos")),
                QStringLiteral("García Pérez"));
        auto* sexo = hijo<QComboBox>(ficha, QStringLiteral("cmbSexo"));
        sexo->setCurrentIndex(sexo->findText(QStringLiteral("Mujer")));
        auto* nacimiento = hijo<ui::EditorFecha>(ficha, QStringLiteral("dtpFechaNacimiento"));
        nacimiento->setFocus();
        QTest::keyClicks(nacimiento, QDate::currentDate().addYears(-30).addMonths(-2).toString(
                                         QStringLiteral("dd/MM/yyyy")));
        pulsa(ficha, QStringLiteral("tlbPrincipal"), QStringLiteral("Grabar"));
        QCOMPARE(usuario.ultimo(), QStringLiteral("El paciente ha sido grabado correctamente."));

        hijo<QMenu>(ficha, QStringLiteral("mnuEvaluacionEstadoNutricional"))
            ->findChild<QAction*>(QStringLiteral("Rec.24h"))
            ->trigger();
        ui::frmComposicionEncuesta* estudio = principal.composicionEncuesta();
        QVERIFY(estudio->isVisible());
        escribe(hijo<QLineEdit>(estudio, QStringLiteral("txtNombre")),
                QStringLiteral("Recordatorio del lunes"));
        pulsa(estudio, QStringLiteral("tlbPrincipal"), QStringLiteral("Grabar"));
        QCOMPARE(usuario.ultimo(), surveys::kGrabadoNuevo);

        // El lunes de la primera semana: desayuno y comida.
        auto* calendario = hijo<QTableView>(estudio, QStringLiteral("grdEncuesta"));
        QTest::mouseClick(calendario->viewport(), Qt::LeftButton, {},
                          calendario->visualRect(calendario->model()->index(0, 0)).center());
        pulsa(estudio, QStringLiteral("tlbCalendario"), QStringLiteral("Encuesta"));
        auto* ingestas = estudio->findChild<ui::frmEligeIngestas*>();
        QVERIFY(ingestas);
        usuario.ignora(ingestas);
        auto* lista = hijo<QListWidget>(ingestas, QStringLiteral("lstIngestas"));
        for (const QString& nombre : {QStringLiteral("Desayuno"), QStringLiteral("Comida")}) {
            lista->findItems(nombre, Qt::MatchExactly).constFirst()->setCheckState(Qt::Checked);
        }
        QTest::mouseClick(hijo<QPushButton>(ingestas, QStringLiteral("cmdAceptar")),
                          Qt::LeftButton);
        QTRY_VERIFY(!estudio->findChild<ui::frmEligeIngestas*>());

        pulsa(estudio, QStringLiteral("tlbCalendario"), QStringLiteral("Confeccionar"));
        ui::frmSeleccionMenu* menu = principal.seleccionMenu();
        QVERIFY(menu->isVisible());
        QVERIFY(!estudio->isVisible());

        // El desayuno: leche entera en gramos y pan de barra en raciones.
        pulsaNodo(menu, QStringLiteral("Desayuno"));
        pulsa(menu, QStringLiteral("tlbArbol"), QStringLiteral("Alimentos"));
        ui::frmSeleccionAlimento* panel = menu->seleccionAlimento();
        QVERIFY(panel->isVisible());
        eligeAlimento(panel, QStringLiteral("leche entera"),
                      QStringLiteral("Leche de vaca entera, 3,25 % de grasa"));
        tecleaCasilla(panel, QStringLiteral("txtIngesta"), QStringLiteral("250"));
        QTest::mouseClick(hijo<QPushButton>(panel, QStringLiteral("btnEnviar")), Qt::LeftButton);
        eligeAlimento(panel, QStringLiteral("pan blanco de barra"),
                      QStringLiteral("Pan blanco de barra"));
        tecleaCasilla(panel, QStringLiteral("txtRacionTipo"), QStringLiteral("2"));
        QTest::mouseClick(hijo<QPushButton>(panel, QStringLiteral("btnEnviar")), Qt::LeftButton);
        const QVector<diets::FilaComposicion>& filas = menu->composicion()->presentador().Filas();
        QCOMPARE(filas.size(), 2);
        QCOMPARE(filas.at(0).bruto, 250.0);
        QCOMPARE(filas.at(1).bruto, 120.0);

        // De vuelta al árbol se graba la toma.
        usuario.contesta(QMessageBox::Yes);
        pulsa(panel, QStringLiteral("tlbPrincipal"), QStringLiteral("ArbolDeRecetas"));
        QCOMPARE(usuario.ultimo(), diets::kPreguntaGrabarAlVolver);
        QVERIFY(!panel->isVisible());
        QVERIFY(!menu->composicion()->cambiada());

        // El día: 250 g de leche (113 mg/100 g) y 120 g de pan (52 mg/100 g)
        // son 344,9 mg de calcio, el 34,5 % de los 1000 mg recomendados a una
        // mujer de 30 años.
        constexpr int kCalcio = 14;
        const auto compruebaDia = [&] {
            pulsaNodo(menu, QStringLiteral("Lunes de la 1 semana"));
            const surveys::PresentadorResumenIngestas& aporte =
                menu->resumenIngestas()->presentador();
            QCOMPARE(aporte.Texto(surveys::FilaResumen::Ingesta, kCalcio),
                     QStringLiteral("344,90"));
            QCOMPARE(aporte.Recomendacion(kCalcio), 1000.0);
            QCOMPARE(aporte.Texto(surveys::FilaResumen::Cobertura, kCalcio),
                     QStringLiteral("34,5 %"));
        };
        compruebaDia();

        // Salir del árbol vuelve al estudio, y del estudio a la ficha; el
        // estudio se vuelve a abrir desde la línea de tiempo.
        pulsa(menu, QStringLiteral("tlbArbol"), QStringLiteral("Salir"));
        QVERIFY(estudio->isVisible());
        pulsa(estudio, QStringLiteral("tlbPrincipal"), QStringLiteral("Salir"));
        QVERIFY(ficha->isVisible());
        ficha->AbreEventoDeFila(0);
        QVERIFY(estudio->isVisible());
        pulsa(estudio, QStringLiteral("tlbCalendario"), QStringLiteral("Confeccionar"));
        QVERIFY(menu->isVisible());
        compruebaDia();
        pulsaNodo(menu, QStringLiteral("Desayuno"));
        QCOMPARE(menu->composicion()->presentador().Filas().size(), 2);
        QCOMPARE(menu->composicion()->presentador().Filas().at(1).nombre,
                 QStringLiteral("Pan blanco de barra"));

        // Cerrar el programa con la toma cambiada pregunta si se graba.
        menu->composicion()->QuitaFila(1);
        usuario.contesta(QMessageBox::Yes);
        usuario.contesta(QMessageBox::Yes);
        QVERIFY(principal.close());
        QCOMPARE(usuario.ultimo(), diets::kPreguntaGrabarCambios);
        QCOMPARE(core::ValorEscalar(base.db(), QStringLiteral("SELECT COUNT(*) FROM tMenuElemento"))
                     .toInt(),
                 1);
    }

    // Un día de 1800 kcal diseñado por intercambios desde el patrón estándar,
    // con un complemento en la merienda, una celda bloqueada y otra cambiada;
    // después la comida se compone con alimentos y se mira frente al plan.
    void unDiaPorIntercambiosDesdeUnPatron() {
        BaseTemporal base;
        const int idPaciente = pruebas::CreaPaciente(base.db(), QDate::currentDate().addYears(-40),
                                                     QStringLiteral("F"), QStringLiteral("Carmen"));
        ui::frmPRINCIPAL principal(base.db(), base.ruta());
        principal.Abrir();
        Respondedor usuario;
        principal.AbrePaciente(idPaciente);
        hijo<QMenu>(principal.paciente(), QStringLiteral("mnuElaboracionDietas"))
            ->findChild<QAction*>(QStringLiteral("Dieta Intercambios"))
            ->trigger();
        ui::frmComposicionEncuesta* estudio = principal.composicionEncuesta();
        escribe(hijo<QLineEdit>(estudio, QStringLiteral("txtNombre")),
                QStringLiteral("Plan de 1800 kcal"));
        pulsa(estudio, QStringLiteral("tlbPrincipal"), QStringLiteral("Grabar"));
        auto* calendario = hijo<QTableView>(estudio, QStringLiteral("grdEncuesta"));
        const auto pulsaLunes = [&] {
            QTest::mouseClick(calendario->viewport(), Qt::LeftButton, {},
                              calendario->visualRect(calendario->model()->index(0, 0)).center());
        };
        pulsaLunes();
        pulsa(estudio, QStringLiteral("tlbCalendario"), QStringLiteral("Intercambio"));
        auto* asistente = estudio->findChild<ui::frmDietasIntercambios*>();
        QVERIFY(asistente && asistente->isVisible());
        const auto pagina = [&] {
            return hijo<QStackedWidget>(asistente, QStringLiteral("paginas"))->currentIndex();
        };

        auto* patrones = hijo<QListWidget>(asistente, QStringLiteral("lstRepartos"));
        patrones->setCurrentItem(
            patrones->findItems(QStringLiteral("Estándar 1800 kcal"), Qt::MatchExactly).value(0));
        QVERIFY(patrones->currentItem());
        hijo<QPushButton>(asistente, QStringLiteral("btnInicio"))->click();
        QCOMPARE(pagina(), 1);
        QCOMPARE(hijo<QLineEdit>(asistente, QStringLiteral("txtKCalOriginal"))->text(),
                 QStringLiteral("1800"));
        // 1800 × 52 % / 3.75 = 249.6 g de hidratos.
        QCOMPARE(hijo<QLineEdit>(asistente, QStringLiteral("txtgHc"))->text(),
                 QStringLiteral("249.6"));

        // 250 g de Ensure en la merienda: 262.5 kcal y 42.2 g de hidratos,
        // que se cuentan × 4 / 3.75 = 45.0 g.
        ManejaAlMostrarse<ui::frmEnteral> complementos(usuario, [](ui::frmEnteral* enteral) {
            auto* lista = hijo<QListWidget>(enteral, QStringLiteral("lstEnterales"));
            lista->setCurrentItem(
                lista
                    ->findItems(QStringLiteral("Suplemento nutricional completo Ensure, listo "
                                               "para tomar (Abbott)"),
                                Qt::MatchExactly)
                    .value(0));
            auto* tomas = hijo<QComboBox>(enteral, QStringLiteral("cmbFraccionDia"));
            tomas->setCurrentIndex(tomas->findData(4));
            QTest::keyClicks(hijo<QLineEdit>(enteral, QStringLiteral("txtCantidad")),
                             QStringLiteral("250"));
            hijo<QPushButton>(enteral, QStringLiteral("btnAgregar"))->click();
            hijo<QPushButton>(enteral, QStringLiteral("btnSalir"))->click();
        });
        hijo<QPushButton>(asistente, QStringLiteral("btnEnteral"))->click();
        QCOMPARE(complementos.veces(), 1);
        QVERIFY(hijo<QLabel>(asistente, QStringLiteral("lDisNombre4"))->font().bold());
        QCOMPARE(hijo<QLineEdit>(asistente, QStringLiteral("txtgHcE"))->text(),
                 QStringLiteral("45.0"));
        QCOMPARE(hijo<QLabel>(asistente, QStringLiteral("lblKcaloriasRepartir"))->text(),
                 QStringLiteral("1538 Kcal"));

        hijo<QPushButton>(asistente, QStringLiteral("btnPrimerReparto"))->click();
        QCOMPARE(pagina(), 2);
        hijo<QPushButton>(asistente, QStringLiteral("btnSegundoReparto"))->click();
        QCOMPARE(pagina(), 3);

        // La comida (35 %): 1537.5 kcal × 49.9 % de hidratos por completar ×
        // 35 / 375000 = 7.2 intercambios, repartidos con los factores del
        // patrón (cereales 0.2, tubérculos 0.1, verduras 0.1, legumbres 0.15,
        // panes 0.25 y frutas 0.2); el pan, la mayor, recibe el redondeo.
        auto* matriz =
            hijo<QTableView>(hijo<QWidget>(asistente, QStringLiteral("frmMatrizIntercambios")),
                             QStringLiteral("grdMatriz"));
        constexpr int kFilaComida = 2;
        constexpr int kCereales = 1;
        constexpr int kFrutas = 7;
        const auto texto = [&](int columna) {
            return matriz->model()->index(kFilaComida, columna).data().toString();
        };
        QCOMPARE(texto(0), QStringLiteral("7.2"));
        const QStringList esperados = {QStringLiteral("1.4"), QStringLiteral("0.7"),
                                       QStringLiteral("0.7"), QStringLiteral("1.1"),
                                       QStringLiteral("1.9"), QStringLiteral(" "),
                                       QStringLiteral("1.4")};
        for (int columna = 1; columna <= esperados.size(); ++columna) {
            QCOMPARE(texto(columna), esperados.at(columna - 1));
        }
        const auto centro = [&](int columna) {
            return matriz->visualRect(matriz->model()->index(kFilaComida, columna)).center();
        };
        // La fruta se bloquea (doble clic) y los cereales suben a 2.0: lo que
        // falta sale de las otras celdas libres; la fruta no cambia y la toma
        // sigue sumando 7.2.
        QTest::mouseClick(matriz->viewport(), Qt::LeftButton, {}, centro(kFrutas));
        QTest::mouseDClick(matriz->viewport(), Qt::LeftButton, {}, centro(kFrutas));
        QTest::mouseClick(matriz->viewport(), Qt::LeftButton, {}, centro(kCereales));
        hijo<QSlider>(asistente, QStringLiteral("sldLimites"))->setValue(20);
        QCOMPARE(texto(kCereales), QStringLiteral("2.0"));
        QCOMPARE(texto(kFrutas), QStringLiteral("1.4"));
        const diets::VectorIntercambios& comida = asistente->presentador().matriz().fila(3);
        QVERIFY(comida.celda(kFrutas).estado == diets::EstadoCelda::Bloqueada);
        QVERIFY2(qAbs(comida.SumaTodas() - 7.2) < 1e-9,
                 qPrintable(QString::number(comida.SumaTodas())));

        hijo<QPushButton>(asistente, QStringLiteral("Command4"))->click();
        QVERIFY(!asistente->isVisible());
        QVERIFY(estudio->isVisible());
        const int idDieta =
            core::ValorEscalar(base.db(), QStringLiteral("SELECT Id FROM tDieta")).toInt();
        const int idPlan = core::ValorEscalar(base.db(),
                                              QStringLiteral("SELECT idIntercambioAsociado FROM "
                                                             "tDieta WHERE Id = ?"),
                                              {idDieta})
                               .toInt();
        QVERIFY(idPlan > 0);

        // La comida con 200 g de manzana (la configuración de partida lee los
        // gramos tecleados como porción comestible): 200 × 11.41 g / 100 g =
        // 2.28 intercambios de fruta, que se guardan como 2.3 frente a los 1.4
        // del plan.
        pulsaLunes();
        pulsa(estudio, QStringLiteral("tlbCalendario"), QStringLiteral("Confeccionar"));
        ui::frmSeleccionMenu* menu = principal.seleccionMenu();
        QVERIFY(menu->isVisible());
        pulsaNodo(menu, QStringLiteral("COMIDA"));
        ui::frmResumenIntercambios* resumen = menu->resumenIntercambios();
        QVERIFY(resumen->isVisible());
        constexpr int kComida = 3;
        QCOMPARE(resumen->resumen().objetivo(kComida, kCereales), 2.0);
        QCOMPARE(resumen->resumen().objetivo(kComida, kFrutas), 1.4);
        pulsa(menu, QStringLiteral("tlbArbol"), QStringLiteral("Alimentos"));
        ui::frmSeleccionAlimento* panel = menu->seleccionAlimento();
        eligeAlimento(panel, QStringLiteral("manzana con piel"),
                      QStringLiteral("Manzana con piel"));
        tecleaCasilla(panel, QStringLiteral("txtIngesta"), QStringLiteral("200"));
        QTest::mouseClick(hijo<QPushButton>(panel, QStringLiteral("btnEnviar")), Qt::LeftButton);
        QCOMPARE(resumen->resumen().real(kComida, kFrutas), 2.3);
        const QAbstractItemModel* rejilla =
            hijo<QTableView>(resumen, QStringLiteral("grdIntercambios"))->model();
        const int filaReal = 2 * (kComida - 1);
        QCOMPARE(rejilla->index(filaReal, kFrutas - 1).data().toString(), QStringLiteral("2.3"));
        QCOMPARE(rejilla->index(filaReal + 1, kFrutas - 1).data().toString(),
                 QStringLiteral("1.4"));
        usuario.contesta(QMessageBox::Yes);
        pulsa(panel, QStringLiteral("tlbPrincipal"), QStringLiteral("ArbolDeRecetas"));
        QCOMPARE(usuario.ultimo(), diets::kPreguntaGrabarAlVolver);
        QCOMPARE(core::ValorEscalar(base.db(),
                                    QStringLiteral("SELECT ValorReal FROM tIntercambiosDetalle "
                                                   "WHERE id = ? AND idMenu = ? AND "
                                                   "idGrupoIntercambio = ?"),
                                    {idPlan, kComida, kFrutas})
                     .toDouble(),
                 2.3);

        // El aporte del día se mide frente al plan: 1800 kcal y 1800 × 52 /
        // 100 / 3.75 = 249.6 g de hidratos.
        pulsaNodo(menu, QStringLiteral("Intercambio del dia 1."));
        const surveys::PresentadorResumenIngestas& aporte = menu->resumenIngestas()->presentador();
        QCOMPARE(aporte.Recomendacion(1), 1800.0);
        QCOMPARE(aporte.Recomendacion(10), 249.6);
        principal.Cerrar(true);
    }

    // Una «Tortilla francesa» (2 huevos y 5 g de aceite) se compone en la
    // cena, se graba como receta, se añaden 120 g de ella a la cena, su
    // energía se lee en el aporte y el resumen de la dieta del día se imprime.
    void unaTortillaFrancesaComoReceta() {
        BaseTemporal base;
        const EstudioDePrueba e = CreaEstudio(base.db());
        ui::frmSeleccionMenu ventana(base.db());
        ventana.resize(1280, 860);
        QVERIFY(ventana.Abrir(e.idEncuesta));
        const QList<QTreeWidgetItem*> cenas = ventana.arbol()->findItems(
            QStringLiteral("Cena"), Qt::MatchExactly | Qt::MatchRecursive);
        QCOMPARE(cenas.size(), 1);
        const QString claveCena = cenas.first()->data(0, Qt::UserRole).toString();
        QVERIFY(ventana.SeleccionaClave(claveCena));
        ui::frmComposicion* composicion = ventana.composicion();
        const foods::CatalogoAlimentos catalogo(foods::DatosGlobalesActuales());
        composicion->Agrega(entradaDe(alimentoDeCodigo(catalogo, QStringLiteral("01123")), 120));
        composicion->Agrega(entradaDe(alimentoDeCodigo(catalogo, QStringLiteral("04053")), 5));

        Respondedor usuario;
        // El diálogo de grabación lo maneja la prueba: nombre, descripción,
        // grupo y «Grabar».
        ManejaAlMostrarse<ui::frmGruposRecetas> dialogo(
            usuario, [](ui::frmGruposRecetas* grabacion) {
                QTest::keyClicks(
                    hijo<QComboBox>(grabacion, QStringLiteral("cmbNombreRecetas"))->lineEdit(),
                    QStringLiteral("Tortilla francesa"));
                hijo<QPlainTextEdit>(grabacion, QStringLiteral("txtDescripcionReceta"))
                    ->setPlainText(QStringLiteral("Dos huevos batidos y cuajados en aceite."));
                const QList<QListWidgetItem*> huevos =
                    hijo<QListWidget>(grabacion, QStringLiteral("lstGrupos"))
                        ->findItems(QStringLiteral("Huevos"), Qt::MatchExactly);
                QVERIFY(huevos.size() == 1);
                huevos.first()->setCheckState(Qt::Checked);
                hijo<QPushButton>(grabacion, QStringLiteral("btnAceptar"))->click();
            });
        hijo<QToolBar>(composicion, QStringLiteral("tlbComposicion"))
            ->findChild<QAction*>(QStringLiteral("GrabarReceta"))
            ->trigger();
        QCOMPARE(dialogo.veces(), 1);
        const int idReceta =
            core::ValorEscalar(base.db(),
                               QStringLiteral("SELECT id FROM mRecetas WHERE Nombre = ?"),
                               {QStringLiteral("Tortilla francesa")})
                .toInt();
        QVERIFY(idReceta > 0);
        QCOMPARE(core::ValorEscalar(base.db(),
                                    QStringLiteral("SELECT COUNT(*) FROM tRecetaElemento WHERE "
                                                   "CodigoReceta = ?"),
                                    {idReceta})
                     .toInt(),
                 2);

        // La cena se queda solo con 120 g de la receta, elegida en la lista.
        composicion->QuitaFila(1);
        composicion->QuitaFila(0);
        pulsa(&ventana, QStringLiteral("tlbArbol"), QStringLiteral("Recetas"));
        ui::frmSeleccionReceta* recetas = ventana.seleccionReceta();
        QVERIFY(recetas->isVisible());
        QTest::keyClicks(hijo<QLineEdit>(recetas, QStringLiteral("txtBuscar")),
                         QStringLiteral("tortilla francesa"));
        auto* lista = hijo<QListView>(recetas, QStringLiteral("lstRecetas"));
        const QModelIndexList filas =
            lista->model()->match(lista->model()->index(0, 0), Qt::DisplayRole,
                                  QStringLiteral("Tortilla francesa"), 1, Qt::MatchExactly);
        QCOMPARE(filas.size(), 1);
        lista->setCurrentIndex(filas.first());
        tecleaCasilla(recetas, QStringLiteral("txtIngesta"), QStringLiteral("120"));
        hijo<QPushButton>(recetas, QStringLiteral("btnEnviar"))->click();
        QCOMPARE(composicion->presentador().Filas().size(), 1);
        QCOMPARE(composicion->presentador().Filas().at(0).tipo, u'R');
        QCOMPARE(composicion->presentador().Filas().at(0).bruto, 120.0);

        // Huevo 143 kcal/100 g con el 88 % comestible y aceite 884 kcal/100 g:
        // 120 g de huevo y 5 g de aceite son 151,008 + 44,2 = 195,208 kcal en
        // 125 g; 120 g de tortilla, 187,40 kcal.
        const surveys::PresentadorResumenIngestas& aporte =
            ventana.resumenIngestas()->presentador();
        QCOMPARE(aporte.Texto(surveys::FilaResumen::Ingesta, 1), QStringLiteral("187,40"));
        QVERIFY(composicion->Graba());

        // El día: su resumen de la dieta, impreso en PDF.
        QTreeWidgetItem* cena = itemDeClave(ventana.arbol(), claveCena);
        QVERIFY(cena && cena->parent());
        const QString claveDia = cena->parent()->data(0, Qt::UserRole).toString();
        QCOMPARE(hijos(cena), QStringList{QStringLiteral("Tortilla francesa")});
        QCOMPARE(cena->child(0)->childCount(), 2);
        QVERIFY(ventana.SeleccionaClave(claveDia));
        QVERIFY(ventana.resumenDieta()->isVisible());
        const std::optional<core::ModeloInforme> informe = ventana.resumenDieta()->Informe();
        QVERIFY(informe);
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) {
            QSKIP("falta pdftotext (poppler-utils)");
        }
        const QString ruta = QDir(base.carpeta()).filePath(QStringLiteral("dieta.pdf"));
        QVERIFY(reports::EscribePdf(*informe, ruta));
        QProcess proceso;
        proceso.start(QStringLiteral("pdftotext"), {ruta, QStringLiteral("-")});
        QVERIFY(proceso.waitForFinished(30000));
        const QString texto = QString::fromUtf8(proceso.readAllStandardOutput());
        QVERIFY2(texto.contains(QStringLiteral("Martes de la 1 semana")), qPrintable(texto));
        QVERIFY2(texto.contains(QStringLiteral("187")), qPrintable(texto));
    }

    void componerGrabarYVolverATomar() {
        BaseTemporal base;
        const EstudioDePrueba e = CreaEstudio(base.db());
        ui::frmSeleccionMenu ventana(base.db());
        Respondedor usuario;
        QVERIFY(ventana.Abrir(e.idEncuesta));

        // El árbol: el paciente en mayúsculas, el estudio, sus dos días y sus
        // tomas; empieza en el estudio.
        QTreeWidget* arbol = ventana.arbol();
        QCOMPARE(arbol->topLevelItemCount(), 1);
        QCOMPARE(arbol->topLevelItem(0)->text(0), QStringLiteral("LUCÍA PRUEBA"));
        const QString claveEstudio = QStringLiteral("RAIZ%1E").arg(e.idEncuesta);
        QCOMPARE(ventana.claveActual(), claveEstudio);
        QTreeWidgetItem* estudio = itemDeClave(arbol, claveEstudio);
        QCOMPARE(estudio->childCount(), 2);
        const QString claveLunes = claveEstudio + QString::number(e.idLunes) + u'D';
        QTreeWidgetItem* lunes = itemDeClave(arbol, claveLunes);
        QCOMPARE(hijos(lunes), (QStringList{QStringLiteral("Desayuno"), QStringLiteral("Comida")}));
        QVERIFY(!ventana.findChild<QToolBar*>(QStringLiteral("tlbArbol"))
                     ->findChild<QAction*>(QStringLiteral("Alimentos"))
                     ->isEnabled());

        // El desayuno: la leche entera entra en la composición, bajo la toma
        // del árbol y en el aporte de la toma.
        const QString claveDesayuno = lunes->child(0)->data(0, Qt::UserRole).toString();
        QVERIFY(ventana.SeleccionaClave(claveDesayuno));
        ui::frmComposicion* composicion = ventana.composicion();
        QVERIFY(composicion->isVisible());
        QCOMPARE(composicion->presentador().nombre(), QStringLiteral("Desayuno"));
        const foods::CatalogoAlimentos catalogo(foods::DatosGlobalesActuales());
        const foods::AlimentoSeleccionable& leche =
            alimentoDeCodigo(catalogo, QStringLiteral("01077"));
        const surveys::PresentadorResumenIngestas& aporte =
            ventana.resumenIngestas()->presentador();
        constexpr int kCalcio = 14;
        QCOMPARE(aporte.Ingesta(kCalcio).cantidad(), 0.0);
        // El resumen por días: la fila del calcio, la columna del lunes.
        const surveys::PresentadorResumenEncuesta& porDias =
            ventana.resumenEncuesta()->presentador();
        QCOMPARE(porDias.Texto(kCalcio - 1, 1), QStringLiteral("0,00"));
        composicion->Agrega(entradaDe(leche, 200));
        composicion->Agrega(entradaDe(leche, 50));
        QCOMPARE(composicion->presentador().Filas().size(), 1);
        QCOMPARE(composicion->presentador().Filas().at(0).bruto, 250.0);
        QCOMPARE(hijos(itemDeClave(arbol, claveDesayuno)), QStringList{leche.nombre});
        // 250 g de leche entera: 113 mg de calcio por 100 g.
        const double calcio = aporte.Ingesta(kCalcio).cantidad();
        QCOMPARE(calcio, 282.5);
        QCOMPARE(porDias.Texto(kCalcio - 1, 1), QStringLiteral("282,50"));

        // Cambiar de nodo con la toma sin grabar: se pregunta; "Sí" graba.
        usuario.contesta(QMessageBox::Yes);
        QVERIFY(ventana.SeleccionaClave(claveLunes));
        QCOMPARE(usuario.ultimo(), diets::kPreguntaGrabarCambios);
        QCOMPARE(core::ValorEscalar(base.db(),
                                    QStringLiteral("SELECT Cantidad FROM tMenuElemento e JOIN "
                                                   "tMenu m ON m.id = e.idMenu WHERE m.idDieta = "
                                                   "? AND m.idIngesta = 1"),
                                    {e.idLunes})
                     .toDouble(),
                 250.0);
        QCOMPARE(core::ValorEscalar(base.db(),
                                    QStringLiteral("SELECT FrecuenciaAcumulada FROM "
                                                   "tTablaFrecuencias WHERE CodigoControl = '1'"))
                     .toInt(),
                 1);
        QCOMPARE(hijos(itemDeClave(ventana.arbol(), claveDesayuno)), QStringList{leche.nombre});

        // Volver a la toma la carga de la base con lo grabado, y el aporte es
        // el mismo que al componerla.
        QVERIFY(ventana.SeleccionaClave(claveDesayuno));
        QCOMPARE(composicion->presentador().Filas().size(), 1);
        QVERIFY(!composicion->cambiada());
        QCOMPARE(aporte.Ingesta(kCalcio).cantidad(), calcio);

        // Quitar el único alimento vuelve el aporte a 0 exacto.
        composicion->QuitaFila(0);
        QCOMPARE(aporte.Ingesta(kCalcio).cantidad(), 0.0);
        QVERIFY(hijos(itemDeClave(ventana.arbol(), claveDesayuno)).isEmpty());
        composicion->DescartaCambios();
    }

    // Con la cena del martes en la composición, elegir en el árbol el
    // alimento del desayuno del lunes no cambia de toma: lo añadido después
    // va bajo la cena y a la columna del martes.
    void elAlimentoDeOtraTomaNoSeLlevaLaComposicion() {
        BaseTemporal base;
        const EstudioDePrueba e = CreaEstudio(base.db());
        const int idDesayuno =
            diets::PresentadorComposicion::IdMenu(base.db(), e.idEncuesta, e.idLunes, 1).value();
        surveys::RepositorioEstudios(base.db()).GrabaToma(idDesayuno, {{u'A', 1, 100, 1, {}}});
        ui::frmSeleccionMenu ventana(base.db());
        Respondedor usuario;
        QVERIFY(ventana.Abrir(e.idEncuesta));
        QTreeWidgetItem* estudio =
            itemDeClave(ventana.arbol(), QStringLiteral("RAIZ%1E").arg(e.idEncuesta));
        const QString claveDesayuno = estudio->child(0)->child(0)->data(0, Qt::UserRole).toString();
        const QString claveCena = estudio->child(1)->child(0)->data(0, Qt::UserRole).toString();
        QVERIFY(ventana.SeleccionaClave(claveCena));
        QVERIFY(ventana.SeleccionaClave(claveDesayuno + QStringLiteral("1A")));
        ui::frmComposicion* composicion = ventana.composicion();
        QCOMPARE(composicion->presentador().nombre(), QStringLiteral("Cena"));

        const foods::CatalogoAlimentos catalogo(foods::DatosGlobalesActuales());
        const foods::AlimentoSeleccionable& leche =
            alimentoDeCodigo(catalogo, QStringLiteral("01077"));
        composicion->Agrega(entradaDe(leche, 200));
        QCOMPARE(hijos(itemDeClave(ventana.arbol(), claveCena)), QStringList{leche.nombre});
        QCOMPARE(hijos(itemDeClave(ventana.arbol(), claveDesayuno)), QStringList{leche.nombre});
        // Calcio: 113 mg por 100 g de leche entera; 100 g el lunes y 200 g en
        // la cena del martes.
        constexpr int kCalcio = 14;
        const surveys::PresentadorResumenEncuesta& porDias =
            ventana.resumenEncuesta()->presentador();
        QCOMPARE(porDias.Texto(kCalcio - 1, 1), QStringLiteral("113,00"));
        QCOMPARE(porDias.Texto(kCalcio - 1, 2), QStringLiteral("226,00"));
        composicion->DescartaCambios();
    }

    // Cambiar un nombre desde el árbol vuelve a leer el resumen por días sin
    // enseñarlo junto al resumen del día y sin perder la toma sin grabar.
    void renombrarNoCambiaLosPaneles() {
        BaseTemporal base;
        const EstudioDePrueba e = CreaEstudio(base.db());
        ui::frmSeleccionMenu ventana(base.db());
        Respondedor usuario;
        QVERIFY(ventana.Abrir(e.idEncuesta));
        const QString claveEstudio = QStringLiteral("RAIZ%1E").arg(e.idEncuesta);
        const QString claveLunes = claveEstudio + QString::number(e.idLunes) + u'D';
        QVERIFY(ventana.SeleccionaClave(claveLunes));
        QVERIFY(ventana.resumenEncuesta()->isHidden());
        usuario.contesta(QMessageBox::Yes);
        itemDeClave(ventana.arbol(), claveLunes)->setText(0, QStringLiteral("Lunes de fiesta"));
        QCOMPARE(ventana.arbol()->currentItem()->text(0), QStringLiteral("Lunes de fiesta"));
        QVERIFY(ventana.resumenEncuesta()->isHidden());

        // 200 g de leche entera sin grabar en el desayuno: 226 mg de calcio
        // en la columna del lunes, también tras cambiar el nombre del estudio.
        const QString claveDesayuno =
            itemDeClave(ventana.arbol(), claveLunes)->child(0)->data(0, Qt::UserRole).toString();
        QVERIFY(ventana.SeleccionaClave(claveDesayuno));
        const foods::CatalogoAlimentos catalogo(foods::DatosGlobalesActuales());
        ventana.composicion()->Agrega(
            entradaDe(alimentoDeCodigo(catalogo, QStringLiteral("01077")), 200));
        constexpr int kCalcio = 14;
        const surveys::PresentadorResumenEncuesta& porDias =
            ventana.resumenEncuesta()->presentador();
        QCOMPARE(porDias.Texto(kCalcio - 1, 1), QStringLiteral("226,00"));
        usuario.contesta(QMessageBox::Yes);
        itemDeClave(ventana.arbol(), claveEstudio)->setText(0, QStringLiteral("Otro nombre"));
        QCOMPARE(core::ValorEscalar(base.db(),
                                    QStringLiteral("SELECT Nombre FROM tEncuesta WHERE id = ?"),
                                    {e.idEncuesta})
                     .toString(),
                 QStringLiteral("Otro nombre"));
        QCOMPARE(porDias.Texto(kCalcio - 1, 1), QStringLiteral("226,00"));
        QVERIFY(ventana.composicion()->cambiada());
        ventana.composicion()->DescartaCambios();
    }

    void renombrarYPegarTomas() {
        BaseTemporal base;
        const EstudioDePrueba e = CreaEstudio(base.db());
        const int idDesayuno =
            diets::PresentadorComposicion::IdMenu(base.db(), e.idEncuesta, e.idLunes, 1).value();
        surveys::RepositorioEstudios(base.db()).GrabaToma(idDesayuno, {{u'A', 1, 100, 1, {}}});
        ui::frmSeleccionMenu ventana(base.db());
        Respondedor usuario;
        QVERIFY(ventana.Abrir(e.idEncuesta));
        QTreeWidget* arbol = ventana.arbol();
        const QString claveLunes = QStringLiteral("RAIZ%1E%2D").arg(e.idEncuesta).arg(e.idLunes);

        // El nombre del día se cambia desde el árbol tras confirmarlo.
        QTreeWidgetItem* lunes = itemDeClave(arbol, claveLunes);
        usuario.contesta(QMessageBox::Yes);
        lunes->setText(0, QStringLiteral("Lunes de fiesta"));
        QVERIFY(usuario.ultimo().startsWith(QStringLiteral("Confirme el cambio de ")));
        QCOMPARE(core::ValorEscalar(base.db(),
                                    QStringLiteral("SELECT Nombre FROM tDieta WHERE "
                                                   "Id = ?"),
                                    {e.idLunes})
                     .toString(),
                 QStringLiteral("Lunes de fiesta"));
        // "No" deja el nombre como estaba.
        lunes = itemDeClave(arbol, claveLunes);
        usuario.contesta(QMessageBox::No);
        lunes->setText(0, QStringLiteral("Otro nombre"));
        QCOMPARE(lunes->text(0), QStringLiteral("Lunes de fiesta"));

        // El desayuno (con un elemento) no se pega sobre una toma con elementos
        // (él mismo), y sí sobre la comida vacía.
        lunes = itemDeClave(arbol, claveLunes);
        const QString claveDesayuno = lunes->child(0)->data(0, Qt::UserRole).toString();
        const QString claveComida = lunes->child(1)->data(0, Qt::UserRole).toString();
        ventana.CopiaToma(claveDesayuno);
        ventana.PegaToma(claveDesayuno);
        QCOMPARE(usuario.ultimo(), diets::kTomaConElementos);
        usuario.contesta(QMessageBox::Yes);
        ventana.PegaToma(claveComida);
        QVERIFY(usuario.ultimo().startsWith(QStringLiteral("Confirme el pegado de ")));
        QCOMPARE(core::ValorEscalar(base.db(),
                                    QStringLiteral("SELECT COUNT(*) FROM tMenuElemento e JOIN "
                                                   "tMenu m ON m.id = e.idMenu WHERE m.idDieta = "
                                                   "? AND m.idIngesta = 3"),
                                    {e.idLunes})
                     .toInt(),
                 1);
        QCOMPARE(itemDeClave(ventana.arbol(), claveComida)->childCount(), 1);

        // Con la cena del martes abierta y un alimento sin grabar, pegar sobre
        // ella ofrece antes grabarlo; grabado, la cena ya tiene elementos y no
        // se pega nada encima.
        const QString claveCena =
            itemDeClave(ventana.arbol(), QStringLiteral("RAIZ%1E").arg(e.idEncuesta))
                ->child(1)
                ->child(0)
                ->data(0, Qt::UserRole)
                .toString();
        QVERIFY(ventana.SeleccionaClave(claveCena));
        const foods::CatalogoAlimentos catalogo(foods::DatosGlobalesActuales());
        ventana.composicion()->Agrega(
            entradaDe(alimentoDeCodigo(catalogo, QStringLiteral("01077")), 100));
        usuario.olvida();
        usuario.contesta(QMessageBox::Yes);
        ventana.PegaToma(claveCena);
        QCOMPARE(usuario.textos(),
                 (QStringList{diets::kPreguntaGrabarCambios, diets::kTomaConElementos}));
        QCOMPARE(core::ValorEscalar(base.db(),
                                    QStringLiteral("SELECT COUNT(*) FROM tMenuElemento e JOIN "
                                                   "tMenu m ON m.id = e.idMenu WHERE "
                                                   "m.idEncuesta = ? AND m.idIngesta = 5"),
                                    {e.idEncuesta})
                     .toInt(),
                 1);
    }
};

QTEST_MAIN(PruebasDefinicionMenu)
#include "test_definicionmenu.moc"
