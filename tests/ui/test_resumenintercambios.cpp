// El resumen de intercambios junto a la composición de una toma, sobre el
// árbol real del menú (plataforma offscreen): un día con valoración por
// intercambios lo enseña, los alimentos que entran en la toma suman sus
// intercambios y "Grabar Ingesta" graba los reales con la toma; un día sin
// valoración no lo enseña.
#include <QAction>
#include <QCheckBox>
#include <QRadioButton>
#include <QTableView>
#include <QToolBar>
#include <QtTest>

#include "core/basededatos.h"
#include "diets/presentadorcomposicion.h"
#include "foods/datosglobales.h"
#include "foods/seleccionalimentos.h"
#include "patients/pacientedeprueba.h"
#include "support/ventanasdeprueba.h"
#include "surveys/estudios.h"
#include "surveys/presentadorresumeningestas.h"
#include "ui/diets/frmresumenintercambios.h"
#include "ui/surveys/frmcomposicion.h"
#include "ui/surveys/frmresumenencuesta.h"
#include "ui/surveys/frmresumeningestas.h"
#include "ui/surveys/frmseleccionmenu.h"

using namespace trofalia;
using pruebas::BaseTemporal;
using pruebas::hijo;
using pruebas::Respondedor;

namespace {

// Manzana con piel: 90 % comestible, 11.41 g de hidratos por 100 g.
constexpr int kManzana = 81;
constexpr int kComida = 3;
constexpr int kFrutas = 7;

struct DiaConValoracion {
    int idEncuesta = 0;
    int idLunes = 0;  // con valoración; su comida
    int idComida = 0;
    int idMartes = 0;  // sin valoración; su cena
    int idCena = 0;
    int idValoracion = 0;
};

DiaConValoracion CreaDia(const QSqlDatabase& db) {
    DiaConValoracion d;
    const int paciente = pruebas::CreaPaciente(db, QDate(1980, 3, 1), QStringLiteral("F"));
    surveys::RepositorioEstudios repositorio(db);
    d.idEncuesta = repositorio.Crea(paciente, QStringLiteral("Dieta por intercambios"), {},
                                    surveys::TipoEstudio::DietaIntercambios, QDate(2025, 6, 1));
    const auto elige = [&](int dia, int codigo) {
        surveys::EleccionIngestas eleccion =
            surveys::EleccionIngestas::Carga(db, d.idEncuesta, std::nullopt, dia);
        eleccion.Marca(codigo, true);
        return *eleccion.Graba(db);
    };
    d.idLunes = elige(1, kComida);
    d.idMartes = elige(2, 5);
    const surveys::Estudio estudio = *repositorio.Lee(d.idEncuesta);
    d.idComida = estudio.dias.at(0).tomas.at(0).id;
    d.idCena = estudio.dias.at(1).tomas.at(0).id;

    d.idValoracion = core::InsertaYDevuelveClave(
        db,
        QStringLiteral("INSERT INTO tIntercambios (Nombre, Descripcion, DeUsuario, Hc, P, G, E, "
                       "EA, D1, D2, D3, D4, D5, D6, D7) VALUES (?, 'Distribución del Usuario', "
                       "TRUE, 50, 20, 30, 1800, 0, 0, 0, 100, 0, 0, 0, 0)"),
        {QStringLiteral("%1 - %2").arg(paciente).arg(d.idLunes)});
    // La comida: 3 de cereales, 2 de fruta, 2 proteicos magros, 1 de grasas
    // y 1 de proteínas de otros grupos.
    const QHash<int, double> objetivos = {{1, 3}, {kFrutas, 2}, {11, 2}, {14, 1}, {16, 1}};
    for (int toma = 1; toma <= 7; ++toma) {
        for (int grupo = 1; grupo <= 17; ++grupo) {
            core::Ejecuta(
                db,
                QStringLiteral("INSERT INTO tIntercambiosDetalle (id, idMenu, "
                               "idGrupoIntercambio, ValorObjetivo, ValorReal) VALUES "
                               "(?, ?, ?, ?, 0)"),
                {d.idValoracion, toma, grupo, toma == kComida ? objetivos.value(grupo) : 0.0});
        }
    }
    core::Ejecuta(db, QStringLiteral("UPDATE tDieta SET idIntercambioAsociado = ? WHERE Id = ?"),
                  {d.idValoracion, d.idLunes});
    return d;
}

const foods::AlimentoSeleccionable& alimento(const foods::CatalogoAlimentos& catalogo, int id) {
    const foods::AlimentoSeleccionable* a = catalogo.Busca(id);
    if (!a) {
        qFatal("La tabla no tiene el alimento %d", id);
    }
    return *a;
}

diets::EntradaElemento entradaDe(const foods::AlimentoSeleccionable& a, double gramos) {
    foods::AlimentoElegido elegido;
    elegido.id = a.id;
    elegido.gramosBrutos = gramos;
    return diets::EntradaDeAlimento(elegido, a);
}

// Lo que enseña la tabla del panel en la fila real (o del objetivo) de la
// toma y el grupo.
QString celda(ui::frmResumenIntercambios* panel, int toma, int grupo, bool objetivo = false) {
    const QAbstractItemModel* modelo =
        hijo<QTableView>(panel, QStringLiteral("grdIntercambios"))->model();
    return modelo->index(2 * (toma - 1) + (objetivo ? 1 : 0), grupo - 1).data().toString();
}

}  // namespace

class PruebasResumenIntercambios : public QObject {
    Q_OBJECT
private slots:
    void init() { foods::CierraDatosGlobales(); }

    void laComidaDeUnDiaPorIntercambios() {
        BaseTemporal base;
        const DiaConValoracion d = CreaDia(base.db());
        ui::frmSeleccionMenu ventana(base.db());
        ventana.resize(1280, 900);
        Respondedor usuario;
        QVERIFY(ventana.Abrir(d.idEncuesta));
        ui::frmResumenIntercambios* panel = ventana.resumenIntercambios();
        QVERIFY(!panel->isVisible());

        const QString claveEstudio = QStringLiteral("RAIZ%1E").arg(d.idEncuesta);
        const QString claveLunes = claveEstudio + QString::number(d.idLunes) + u'D';
        const QString claveComida = claveLunes + QString::number(d.idComida) + u'M';
        QVERIFY(ventana.SeleccionaClave(claveComida));
        ui::frmComposicion* composicion = ventana.composicion();
        QVERIFY(composicion->isVisible());
        QVERIFY(panel->isVisible());
        QVERIFY(!ventana.resumenEncuesta()->isVisible());
        QCOMPARE(panel->toma(), kComida);
        QVERIFY(hijo<QRadioButton>(composicion, QStringLiteral("optIntercambios"))->isEnabled());
        auto* informa = hijo<QCheckBox>(composicion, QStringLiteral("chkIntercambios"));
        QVERIFY(informa->isChecked());
        QCOMPARE(celda(panel, kComida, kFrutas, true), QStringLiteral("2.0"));
        QCOMPARE(celda(panel, kComida, kFrutas), QStringLiteral(" "));

        // 200 g brutos de manzana: 180 g comestibles × 11.41 / 1000 = 2.05
        // intercambios de hidratos, que se guardan como 2.1. Sus proteínas y
        // grasas no cuentan por ser fruta.
        const foods::CatalogoAlimentos catalogo(foods::DatosGlobalesActuales());
        const foods::AlimentoSeleccionable& manzana = alimento(catalogo, kManzana);
        composicion->Agrega(entradaDe(manzana, 200));
        QCOMPARE(celda(panel, kComida, kFrutas), QStringLiteral("2.1"));
        QCOMPARE(celda(panel, kComida, 16), QStringLiteral(" "));
        QCOMPARE(celda(panel, kComida, 17), QStringLiteral(" "));
        QCOMPARE(panel->resumen().Figuras(kComida).tomaHc.real, 2.1);

        hijo<QToolBar>(composicion, QStringLiteral("tlbComposicion"))
            ->findChild<QAction*>(QStringLiteral("GrabarIngesta"))
            ->trigger();
        QVERIFY(!composicion->cambiada());
        const auto realGrabado = [&](int grupo) {
            return core::ValorEscalar(base.db(),
                                      QStringLiteral("SELECT ValorReal FROM tIntercambiosDetalle "
                                                     "WHERE id = ? AND idMenu = ? AND "
                                                     "idGrupoIntercambio = ?"),
                                      {d.idValoracion, kComida, grupo})
                .toDouble();
        };
        QCOMPARE(realGrabado(kFrutas), 2.1);
        QCOMPARE(realGrabado(16), 0.0);
        // Tras grabar, la toma se vuelve a elegir y el panel a leer.
        QCOMPARE(ventana.claveActual(), claveComida);
        QCOMPARE(celda(panel, kComida, kFrutas), QStringLiteral("2.1"));
        QVERIFY(!ventana.resumenEncuesta()->isVisible());

        // Sin "Intercambios" marcado, lo que entra no cuenta.
        informa->click();
        composicion->Agrega(entradaDe(manzana, 100));
        QCOMPARE(celda(panel, kComida, kFrutas), QStringLiteral("2.1"));
        composicion->DescartaCambios();

        // El día enseña su resumen sin toma elegida; el estudio, no.
        QVERIFY(ventana.SeleccionaClave(claveLunes));
        QVERIFY(panel->isVisible());
        QCOMPARE(panel->toma(), 0);
        // La recomendación del día es la de su valoración: 1800 kcal y
        // 1800 × 50 / 100 / 3.75 = 240 g de hidratos.
        const surveys::PresentadorResumenIngestas& aporte =
            ventana.resumenIngestas()->presentador();
        QCOMPARE(aporte.Recomendacion(1), 1800.0);
        QCOMPARE(aporte.Recomendacion(10), 240.0);
        QVERIFY(ventana.SeleccionaClave(claveEstudio));
        QVERIFY(!panel->isVisible());

        // Un día sin valoración no lo enseña.
        const QString claveCena =
            claveEstudio + QString::number(d.idMartes) + u'D' + QString::number(d.idCena) + u'M';
        QVERIFY(ventana.SeleccionaClave(claveCena));
        QVERIFY(!panel->isVisible());
        QVERIFY(!panel->abierto());
        QVERIFY(!hijo<QRadioButton>(composicion, QStringLiteral("optIntercambios"))->isEnabled());
    }
};

QTEST_MAIN(PruebasResumenIntercambios)
#include "test_resumenintercambios.moc"
