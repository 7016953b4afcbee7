// Una tecla en el nombre del alimento: filtrar toda la tabla de alimentos
// (la real de la base nueva) por lo tecleado hasta ese momento, sin
// mayúsculas ni tildes, como la ventana de selección al escribir "leche
// semidesnatada" letra a letra.
//
//   bench_seleccion --benchmark_repetitions=9 --benchmark_report_aggregates_only=true
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QTemporaryDir>

#include "core/basededatos.h"
#include "core/esquema.h"
#include "foods/datosglobales.h"
#include "foods/seleccionalimentos.h"

using namespace trofalia::core;
using namespace trofalia::foods;

namespace {

// La base nueva con su tabla de alimentos y los datos globales cargados,
// preparada una sola vez para todas las repeticiones.
struct BaseReal {
    BaseReal() {
        db =
            AbreSQLite(carpeta.filePath(QStringLiteral("t.db")), QStringLiteral("bench-seleccion"));
        PreparaBaseDeDatos(db);
        CargaDatosGlobales(db);
    }
    QTemporaryDir carpeta;
    QSqlDatabase db;
};

const BaseReal& baseReal() {
    static const BaseReal base;
    return base;
}

void BM_TeclaEnElNombre(benchmark::State& estado) {
    const CatalogoAlimentos catalogo(DatosGlobalesActuales());
    SeleccionAlimento seleccion(baseReal().db, catalogo, Declaracion::Bruta);
    const QString escrito = QStringLiteral("leche semidesnatada");
    qsizetype letras = 0;
    qsizetype encontrados = 0;
    for (auto _ : estado) {
        letras = letras % escrito.size() + 1;
        seleccion.BuscaPorNombre(escrito.left(letras));
        encontrados += seleccion.lista().size();
        benchmark::DoNotOptimize(seleccion.lista().constData());
    }
    estado.counters["alimentos"] = static_cast<double>(catalogo.alimentos().size());
    estado.counters["encontrados_por_tecla"] =
        benchmark::Counter(static_cast<double>(encontrados), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_TeclaEnElNombre)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication aplicacion(argc, argv);
    baseReal();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
