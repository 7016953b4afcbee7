// Terminar el diseño de una dieta por intercambios: el día, sus siete tomas
// con dos complementos, la valoración con sus 119 filas de objetivos y el
// enlace del día, en una transacción sobre la base de la práctica sintética
// (un estudio de 35 días × 6 tomas × 8 elementos ya grabado). Cada vuelta
// termina el diseño en un día nuevo de un estudio por intercambios.
//
//   bench_almacenintercambios --benchmark_repetitions=9
//       --benchmark_report_aggregates_only=true   (en una sola línea)
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QTemporaryDir>

#include "core/basededatos.h"
#include "core/esquema.h"
#include "diets/almacenintercambios.h"
#include "practicasintetica.h"

using namespace trofalia;

namespace {

const QString kConexion = QStringLiteral("bench-almacenintercambios");

// Siete tomas usadas, con hidratos, proteicos y grasas en todas.
diets::ValoresMatriz MatrizCompleta() {
    diets::ValoresMatriz m;
    for (int toma = 1; toma <= diets::kTomasDia; ++toma) {
        m.usada[toma] = true;
        for (int grupo = 1; grupo <= diets::kGruposHidratos; ++grupo) {
            m.hidratos[toma][grupo] = 0.5 * ((toma + grupo) % 3);
        }
        for (int grupo = 1; grupo <= diets::kGruposProteicos; ++grupo) {
            m.proteinas[grupo][toma] = 0.5 * grupo;
        }
        m.grasas[toma] = 1;
    }
    return m;
}

void BM_TerminaDiseno(benchmark::State& estado) {
    QTemporaryDir carpeta;
    QSqlDatabase db = core::AbreSQLite(carpeta.filePath(QStringLiteral("i.db")), kConexion);
    core::PreparaBaseDeDatos(db);
    bench::OpcionesPractica opciones;
    opciones.pacientes = 200;
    opciones.estudios = 1;
    bench::GeneraPracticaSintetica(db, opciones);
    const int idPaciente =
        core::ValorEscalar(db, QStringLiteral("SELECT MIN(id) FROM tPaciente")).toInt();
    const int idEncuesta = core::InsertaYDevuelveClave(
        db,
        QStringLiteral("INSERT INTO tEncuesta (Nombre, idPaciente, Tipo, Visible) VALUES (?, ?, "
                       "'I', TRUE)"),
        {QStringLiteral("Dieta por intercambios"), idPaciente});
    core::Ejecuta(db,
                  QStringLiteral("INSERT INTO mEnteralesAlimentos (id, Nombre) VALUES "
                                 "(990001, 'Batido hiperproteico'), (990002, 'Zumo enriquecido')"));

    diets::Patron patron;
    patron.hc = 50;
    patron.p = 20;
    patron.g = 30;
    patron.e = 1800;
    patron.d = {15, 10, 30, 10, 25, 5, 5};
    const diets::ValoresMatriz matriz = MatrizCompleta();
    diets::FilaComplemento batido;
    batido.id = 990001;
    batido.cantidad = 200;
    batido.toma = 2;
    diets::FilaComplemento zumo;
    zumo.id = 990002;
    zumo.cantidad = 125;
    zumo.toma = 4;
    const QVector<diets::FilaComplemento> complementos{batido, zumo};

    int dia = 0;
    for (auto _ : estado) {
        const diets::DiaDisenado hecho =
            diets::TerminaDiseno(db, idPaciente, idEncuesta, ++dia, patron, matriz, complementos);
        if (hecho.ingestas != diets::kTomasDia) {
            estado.SkipWithError("el día no tiene sus siete tomas");
            break;
        }
    }
    db = QSqlDatabase();
    core::CierraConexion(kConexion);
}
BENCHMARK(BM_TerminaDiseno)->Unit(benchmark::kMillisecond)->Iterations(30);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication aplicacion(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
