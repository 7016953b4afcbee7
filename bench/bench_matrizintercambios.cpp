// Un cambio de celda de la matriz de intercambios de un día completo (siete
// tomas, todas usadas, con algunas celdas bloqueadas): reparto de la
// diferencia en la fila, aportes de proteína y grasa y nuevo reparto de los
// vectores de proteínas y grasas. El argumento elige las opciones:
// 0 ninguna, 1 "Optimizar reparto", 2 "R.", 3 las dos.
#include <benchmark/benchmark.h>

#include "diets/matrizintercambios.h"

using namespace trofalia::diets;

namespace {

MatrizIntercambios MatrizDelDia() {
    RepartoSugerido sugerido{};
    // Un reparto de hidratos por grupos que suma 1 en cada toma.
    const double factores[kGruposHidratos] = {0.15, 0.1,  0.1, 0.1,  0.15,
                                              0.05, 0.15, 0.1, 0.05, 0.05};
    for (int g = 1; g <= kGruposHidratos; ++g) {
        for (int t = 1; t <= kTomasDia; ++t) {
            sugerido[g][t] = factores[g - 1];
        }
    }
    RepartoInicial inicial;
    inicial.hidratosToma = {5, 2, 8, 2, 6, 1, 1};
    inicial.usada.fill(true);
    inicial.porcentaje = {20, 10, 30, 10, 20, 5, 5};
    inicial.totalHidratos = 25;
    inicial.totalProteinas = 12;
    inicial.totalGrasas = 9;
    inicial.principal1 = 3;
    inicial.principal2 = 5;

    MatrizIntercambios m;
    m.Reparte(1, sugerido, inicial);
    for (int t = 1; t <= kTomasDia; ++t) {
        m.AlternaBloqueo({TipoVector::Hidratos, t, 2});
        m.AlternaBloqueo({TipoVector::Hidratos, t, 8});
    }
    m.AlternaBloqueo({TipoVector::Proteinas, 1, 1});
    m.AlternaBloqueo({TipoVector::Grasas, 6, 1});
    return m;
}

void BM_CambioDeCeldaDeHidratos(benchmark::State& estado) {
    MatrizIntercambios m = MatrizDelDia();
    m.optimizaReparto = (estado.range(0) & 1) != 0;
    m.redondeo = (estado.range(0) & 2) != 0;
    const PosicionCelda celda{TipoVector::Hidratos, 3, 7};
    const double valores[2] = {3.4, 0.6};
    int i = 0;
    for (auto _ : estado) {
        m.CambiaCelda(celda, valores[i]);
        i = 1 - i;
        benchmark::DoNotOptimize(m.restoGrasas());
    }
}
BENCHMARK(BM_CambioDeCeldaDeHidratos)
    ->DenseRange(0, 3)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
