// La definición de menú sobre las ventanas reales (plataforma offscreen): el
// árbol del estudio, la composición de una toma con sus avisos al aporte, la
// grabación con el aprendiz de frecuencias, el cambio de nombre desde el
// árbol y el pegado de tomas.
#include <QLineEdit>
#include <QTableView>
#include <QToolBar>
#include <QTreeWidget>
#include <QtTest>

#include "core/basededatos.h"
#include "diets/presentadorcomposicion.h"
#include "foods/datosglobales.h"
#include "foods/seleccionalimentos.h"
#include "patients/pacientedeprueba.h"
#include "support/ventanasdeprueba.h"
#include "surveys/estudios.h"
#include "surveys/presentadorresumeningestas.h"
#include "ui/surveys/frmcomposicion.h"
#include "ui/surveys/frmresumenencuesta.h"
#include "ui/surveys/frmresumeningestas.h"
#include "ui/surveys/frmseleccionmenu.h"

using namespace trofalia;
using pruebas::BaseTemporal;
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

}  // namespace

class PruebasDefinicionMenu : public QObject {
    Q_OBJECT
private slots:
    void init() { foods::CierraDatosGlobales(); }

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
    }
};

QTEST_MAIN(PruebasDefinicionMenu)
#include "test_definicionmenu.moc"
