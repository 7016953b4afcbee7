// Abrir la «Lista de Recetas» sobre 200 recetas de 6 ingredientes en 8
// grupos (la práctica sintética): leer los grupos, las recetas con sus
// grupos y sus gramos, y llenar la lista y el combo, con la ventana real
// (plataforma offscreen).
//
//   QT_QPA_PLATFORM=offscreen bench_recetas --benchmark_repetitions=9
//       --benchmark_report_aggregates_only=true   (en una sola línea)
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>

#include "core/basededatos.h"
#include "core/esquema.h"
#include "foods/motorcomposicion.h"
#include "practicasintetica.h"
#include "ui/diets/frmseleccionreceta.h"

using namespace trofalia;

namespace {

constexpr int kRecetas = 200;
constexpr int kGrupos = 8;

void BM_AbrirListaDeRecetas(benchmark::State& estado) {
    QTemporaryDir carpeta;
    QSqlDatabase db =
        core::AbreSQLite(carpeta.filePath(QStringLiteral("r.db")), QStringLiteral("bench-recetas"));
    core::PreparaBaseDeDatos(db);
    bench::OpcionesPractica opciones;
    opciones.pacientes = 20;
    opciones.estudios = 1;
    opciones.recetas = kRecetas;
    bench::GeneraPracticaSintetica(db, opciones);
    for (int g = 1; g <= kGrupos; ++g) {
        core::Ejecuta(db,
                      QStringLiteral("INSERT INTO mRecetasGrupos (id, Codigo, Nombre) VALUES (?, "
                                     "?, ?)"),
                      {g, g, QStringLiteral("Grupo %1").arg(g)});
    }
    core::Ejecuta(db,
                  QStringLiteral("INSERT INTO tRecetaGrupo (idReceta, idGrupo) SELECT id, 1 + id "
                                 "% ? FROM mRecetas"),
                  {kGrupos});
    {
        foods::MotorComposicion motor(db);
        ui::frmSeleccionReceta panel(db, motor);
        panel.resize(520, 640);
        panel.Abrir(3);
        if (panel.seleccion().lista().size() != kRecetas) {
            estado.SkipWithError("la práctica no tiene las recetas pedidas");
            return;
        }
        for (auto _ : estado) {
            panel.Abrir(3);
            QApplication::processEvents();
        }
    }
    db = QSqlDatabase();
    core::CierraConexion(QStringLiteral("bench-recetas"));
}
BENCHMARK(BM_AbrirListaDeRecetas)->Unit(benchmark::kMillisecond)->Iterations(40);

}  // namespace

int main(int argc, char** argv) {
    QApplication aplicacion(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
