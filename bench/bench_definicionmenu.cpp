// Añadir un alimento (o una receta de diez ingredientes) a una toma en la
// definición de menú: la composición
// recibe el alimento, el árbol enseña la fila nueva bajo la toma y los dos
// paneles de resumen (el aporte de la toma y el resumen por días) se ponen al
// día. Sobre un estudio de 35 días × 6 tomas × 8 elementos de la práctica
// sintética, con las ventanas reales (plataforma offscreen). Cada vuelta
// añade el alimento y, fuera de la medición, lo quita para que la toma no
// crezca.
//
//   QT_QPA_PLATFORM=offscreen bench_definicionmenu --benchmark_repetitions=9
//   (con --benchmark_report_aggregates_only=true, solo la mediana y la media)
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>
#include <QTreeWidget>

#include "core/basededatos.h"
#include "core/esquema.h"
#include "diets/presentadorcomposicion.h"
#include "foods/datosglobales.h"
#include "foods/seleccionalimentos.h"
#include "practicasintetica.h"
#include "ui/surveys/frmcomposicion.h"
#include "ui/surveys/frmseleccionmenu.h"

using namespace trofalia;

namespace {

struct Practica {
    QTemporaryDir carpeta;
    QSqlDatabase db;
    int idEncuesta = 0;
};

// La primera toma del primer día del árbol.
QString primeraToma(const QTreeWidget* arbol) {
    const QTreeWidgetItem* raiz = arbol->topLevelItem(0);
    const QTreeWidgetItem* estudio = raiz->child(0);
    const QTreeWidgetItem* dia = estudio->child(0);
    return dia->child(0)->data(0, Qt::UserRole).toString();
}

void BM_AnadirAlimentoALaToma(benchmark::State& estado) {
    Practica practica;
    practica.db = core::AbreSQLite(practica.carpeta.filePath(QStringLiteral("t.db")),
                                   QStringLiteral("bench-definicionmenu"));
    core::PreparaBaseDeDatos(practica.db);
    bench::OpcionesPractica opciones;
    opciones.pacientes = 20;
    opciones.estudios = 1;
    bench::GeneraPracticaSintetica(practica.db, opciones);
    practica.idEncuesta =
        core::ValorEscalar(practica.db, QStringLiteral("SELECT MAX(id) FROM tEncuesta")).toInt();
    foods::CargaDatosGlobales(practica.db);
    {
        ui::frmSeleccionMenu ventana(practica.db);
        ventana.resize(1280, 800);
        if (!ventana.Abrir(practica.idEncuesta) ||
            !ventana.SeleccionaClave(primeraToma(ventana.arbol()))) {
            estado.SkipWithError("no se pudo abrir la toma");
            return;
        }
        const foods::CatalogoAlimentos catalogo(foods::DatosGlobalesActuales());
        // Leche entera (01077), un alimento que la toma aún no tiene.
        const foods::AlimentoSeleccionable* leche = nullptr;
        for (const foods::AlimentoSeleccionable& alimento : catalogo.alimentos()) {
            if (alimento.codigo == QLatin1String("01077")) {
                leche = &alimento;
            }
        }
        if (!leche) {
            estado.SkipWithError("la tabla no tiene la leche entera");
            return;
        }
        foods::AlimentoElegido elegido;
        elegido.id = leche->id;
        elegido.gramosBrutos = 250;
        const diets::EntradaElemento entrada = diets::EntradaDeAlimento(elegido, *leche);
        ui::frmComposicion* composicion = ventana.composicion();
        for (auto _ : estado) {
            composicion->Agrega(entrada);
            QApplication::processEvents();
            estado.PauseTiming();
            composicion->QuitaFila(static_cast<int>(composicion->presentador().Filas().size()) - 1);
            QApplication::processEvents();
            estado.ResumeTiming();
        }
        composicion->DescartaCambios();
    }
    practica.db = QSqlDatabase();
    core::CierraConexion(QStringLiteral("bench-definicionmenu"));
}
BENCHMARK(BM_AnadirAlimentoALaToma)->Unit(benchmark::kMillisecond)->Iterations(60);

// Lo mismo con una receta de 10 ingredientes: el aporte la calcula entera y
// el resumen del día la suma con el resto de sus tomas.
void BM_AnadirRecetaALaToma(benchmark::State& estado) {
    Practica practica;
    practica.db = core::AbreSQLite(practica.carpeta.filePath(QStringLiteral("t.db")),
                                   QStringLiteral("bench-definicionmenu"));
    core::PreparaBaseDeDatos(practica.db);
    bench::OpcionesPractica opciones;
    opciones.pacientes = 20;
    opciones.estudios = 1;
    bench::GeneraPracticaSintetica(practica.db, opciones);
    practica.idEncuesta =
        core::ValorEscalar(practica.db, QStringLiteral("SELECT MAX(id) FROM tEncuesta")).toInt();
    // Una receta nueva con los diez primeros alimentos de la tabla.
    const int idReceta =
        core::ValorEscalar(practica.db, QStringLiteral("SELECT MAX(id) + 1 FROM mRecetas")).toInt();
    core::Ejecuta(practica.db, QStringLiteral("INSERT INTO mRecetas (id, Nombre) VALUES (?, ?)"),
                  {idReceta, QStringLiteral("Receta de diez ingredientes")});
    core::Ejecuta(practica.db,
                  QStringLiteral("INSERT INTO tRecetaElemento (CodigoReceta, \"Codigo Elemento\", "
                                 "\"Tipo Elemento\", Cantidad) SELECT ?, id, 'A', 40 FROM "
                                 "mAlimentos WHERE id <= 10"),
                  {idReceta});
    foods::CargaDatosGlobales(practica.db);
    {
        ui::frmSeleccionMenu ventana(practica.db);
        ventana.resize(1280, 800);
        if (!ventana.Abrir(practica.idEncuesta) ||
            !ventana.SeleccionaClave(primeraToma(ventana.arbol()))) {
            estado.SkipWithError("no se pudo abrir la toma");
            return;
        }
        diets::EntradaElemento entrada;
        entrada.tipo = u'R';
        entrada.id = idReceta;
        entrada.nombre = QStringLiteral("Receta de diez ingredientes");
        entrada.cantidad = 250;
        ui::frmComposicion* composicion = ventana.composicion();
        for (auto _ : estado) {
            composicion->Agrega(entrada);
            QApplication::processEvents();
            estado.PauseTiming();
            composicion->QuitaFila(static_cast<int>(composicion->presentador().Filas().size()) - 1);
            QApplication::processEvents();
            estado.ResumeTiming();
        }
        composicion->DescartaCambios();
    }
    practica.db = QSqlDatabase();
    core::CierraConexion(QStringLiteral("bench-definicionmenu"));
}
BENCHMARK(BM_AnadirRecetaALaToma)->Unit(benchmark::kMillisecond)->Iterations(60);

}  // namespace

int main(int argc, char** argv) {
    QApplication aplicacion(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    foods::CierraDatosGlobales();
    return 0;
}
