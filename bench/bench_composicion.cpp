// La composición de un estudio entero de la práctica sintética (35 días × 6
// tomas × 8 elementos, una cuarta parte recetas de 6 ingredientes, una de
// ellas con otra dentro), con el motor de composición y con la forma
// ingenua que lee la base en cada llamada, una consulta por elemento y
// nivel. Las dos, en la misma base y el mismo proceso; al terminar se
// escribe la razón entre ambas.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <array>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>

#include "core/basededatos.h"
#include "core/esquema.h"
#include "foods/funcionesalimentos.h"
#include "foods/motorcomposicion.h"
#include "practicasintetica.h"

using namespace trofalia;

namespace {

// La forma ingenua: cada nivel vuelve a leer la base, con valores de
// nutriente como números (-1 sin dato, -2 trazas) sumados con
// SumaValorNutriente. Los tipos de elemento son los de la aritmética de
// alimentos: 100 alimento, 200 receta, 300 toma, 400 día, 500 estudio.
namespace ingenua {

using Vector = std::array<double, foods::kNumeroComponentes>;

void suma(Vector& total, const Vector& sumando) {
    for (int i = 0; i < foods::kNumeroComponentes; ++i) {
        foods::SumaValorNutriente(total[i], sumando[i]);
    }
}

Vector calcula(const QSqlDatabase& db, int id, int tipo, double cantidad, double& escala);

Vector elementoDeLista(const QSqlDatabase& db, const QString& tipo, int id, double cantidad) {
    double escala = -1;
    if (tipo == QLatin1String("A")) {
        return calcula(db, id, 100, cantidad, escala);
    }
    if (tipo == QLatin1String("R")) {
        return calcula(db, id, 200, cantidad, escala);
    }
    return Vector{};
}

Vector calcula(const QSqlDatabase& db, int id, int tipo, double cantidad, double& escala) {
    Vector resultado{};
    double sinEscala = -1;
    switch (tipo) {
        case 100: {
            const double e =
                core::ValorEscalar(
                    db, QStringLiteral("SELECT Comestible FROM mAlimentos WHERE id = ?"), {id})
                    .toDouble() /
                100;
            QSqlQuery filas = core::Ejecuta(
                db,
                QStringLiteral("SELECT idComponente, Valor FROM mAlimentosComponentes WHERE "
                               "idAlimento = ? ORDER BY idComponente"),
                {id});
            while (filas.next()) {
                const int componente = filas.value(0).toInt();
                const double valor = filas.value(1).toDouble();
                const double x = valor * (e * cantidad);
                resultado[componente - 1] = x > 0 ? x / 100 : (valor < 0 ? valor : 0);
            }
            break;
        }
        case 200: {
            const double total =
                core::ValorEscalar(db,
                                   QStringLiteral("SELECT SUM(Cantidad) FROM tRecetaElemento "
                                                  "WHERE CodigoReceta = ?"),
                                   {id})
                    .toDouble();
            if (total == 0) {
                escala = 0;
                break;
            }
            const double r = cantidad / total;
            escala = r;
            QSqlQuery filas = core::Ejecuta(
                db,
                QStringLiteral("SELECT \"Codigo Elemento\", \"Tipo Elemento\", Cantidad FROM "
                               "tRecetaElemento WHERE CodigoReceta = ? ORDER BY \"Tipo "
                               "Elemento\""),
                {id});
            while (filas.next()) {
                suma(resultado,
                     elementoDeLista(db, filas.value(1).toString(), filas.value(0).toInt(),
                                     r * filas.value(2).toDouble()));
            }
            break;
        }
        case 300: {
            QSqlQuery filas = core::Ejecuta(
                db,
                QStringLiteral("SELECT idElemento, \"Tipo Elemento\", Cantidad FROM "
                               "tMenuElemento WHERE idMenu = ? ORDER BY \"Tipo Elemento\""),
                {id});
            while (filas.next()) {
                suma(resultado, elementoDeLista(db, filas.value(1).toString(),
                                                filas.value(0).toInt(), filas.value(2).toDouble()));
            }
            break;
        }
        case 400: {
            QSqlQuery filas =
                core::Ejecuta(db, QStringLiteral("SELECT id FROM tMenu WHERE idDieta = ?"), {id});
            while (filas.next()) {
                suma(resultado, calcula(db, filas.value(0).toInt(), 300, 0, sinEscala));
            }
            break;
        }
        case 500: {
            QSqlQuery filas = core::Ejecuta(
                db, QStringLiteral("SELECT Id FROM tDieta WHERE idEncuesta = ?"), {id});
            while (filas.next()) {
                suma(resultado, calcula(db, filas.value(0).toInt(), 400, 0, sinEscala));
            }
            break;
        }
        default:
            break;
    }
    return resultado;
}

}  // namespace ingenua

// La base con la práctica y un estudio, compartida por las mediciones.
struct Practica {
    QTemporaryDir carpeta;
    QSqlDatabase db;
    int idEncuesta = 0;
    bench::ResumenPractica resumen;
};
std::unique_ptr<Practica> practica;

void preparaPractica() {
    practica = std::make_unique<Practica>();
    practica->db =
        core::AbreSQLite(practica->carpeta.filePath(QStringLiteral("t.db")), "benchComposicion");
    core::PreparaBaseDeDatos(practica->db);
    bench::OpcionesPractica opciones;
    opciones.pacientes = 20;
    opciones.estudios = 1;
    practica->resumen = bench::GeneraPracticaSintetica(practica->db, opciones);
    practica->idEncuesta =
        core::ValorEscalar(practica->db, QStringLiteral("SELECT MAX(id) FROM tEncuesta")).toInt();
}

// Las dos formas tienen que dar lo mismo; si no, no hay nada que comparar.
bool mismoResultado() {
    const foods::MotorComposicion motor(practica->db);
    const foods::VectorNutrientes rapido = motor.Estudio(practica->idEncuesta);
    double escala = -1;
    const ingenua::Vector lento =
        ingenua::calcula(practica->db, practica->idEncuesta, 500, 0, escala);
    for (int i = 0; i < foods::kNumeroComponentes; ++i) {
        const double a = rapido[i].Codigo();
        const double b = lento[i];
        if (std::abs(a - b) > 1e-9 * std::max(1.0, std::abs(b))) {
            std::fprintf(stderr, "Componente %d: motor %.12g, forma ingenua %.12g\n", i + 1, a, b);
            return false;
        }
    }
    return true;
}

void BM_EstudioMotor(benchmark::State& estado) {
    const foods::MotorComposicion motor(practica->db);
    for (auto _ : estado) {
        benchmark::DoNotOptimize(motor.Estudio(practica->idEncuesta));
    }
    estado.counters["elementos"] = practica->resumen.elementos;
}
BENCHMARK(BM_EstudioMotor)->Unit(benchmark::kMicrosecond);

// Con la lectura de toda la composición y el desarrollo de las recetas: lo
// que cuesta la primera vez o tras Recarga().
void BM_EstudioMotorRecienCargado(benchmark::State& estado) {
    for (auto _ : estado) {
        const foods::MotorComposicion motor(practica->db);
        benchmark::DoNotOptimize(motor.Estudio(practica->idEncuesta));
    }
}
BENCHMARK(BM_EstudioMotorRecienCargado)->Unit(benchmark::kMicrosecond);

void BM_EstudioIngenuo(benchmark::State& estado) {
    for (auto _ : estado) {
        double escala = -1;
        benchmark::DoNotOptimize(
            ingenua::calcula(practica->db, practica->idEncuesta, 500, 0, escala));
    }
}
BENCHMARK(BM_EstudioIngenuo)->Unit(benchmark::kMicrosecond);

// La salida de siempre y, al final, el tiempo de cada forma y su razón: la
// mediana si se repite la medición (--benchmark_repetitions), si no la única.
class InformeConRazon : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            const bool mediana =
                run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            Tiempo& tiempo = tiempos_[run.run_name.function_name];
            if (mediana || (run.run_type == Run::RT_Iteration && !tiempo.mediana)) {
                const double aMs = 1000 / benchmark::GetTimeUnitMultiplier(run.time_unit);
                tiempo = {run.GetAdjustedRealTime() * aMs, run.GetAdjustedCPUTime() * aMs, mediana};
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        const auto motor = tiempos_.find("BM_EstudioMotor");
        const auto ingenuo = tiempos_.find("BM_EstudioIngenuo");
        if (motor != tiempos_.end() && ingenuo != tiempos_.end() && motor->second.real > 0 &&
            motor->second.cpu > 0) {
            const Tiempo& m = motor->second;
            const Tiempo& i = ingenuo->second;
            std::printf(
                "Estudio de %d elementos (%d recetas):\n"
                "  tiempo real: motor %.3f ms, forma ingenua %.3f ms, razón %.0f×\n"
                "  tiempo de CPU: motor %.3f ms, forma ingenua %.3f ms, razón %.0f×\n",
                practica->resumen.elementos, practica->resumen.elementosReceta, m.real, i.real,
                i.real / m.real, m.cpu, i.cpu, i.cpu / m.cpu);
        }
    }

private:
    struct Tiempo {
        double real = 0;  // milisegundos
        double cpu = 0;
        bool mediana = false;
    };
    std::map<std::string, Tiempo> tiempos_;
};

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication aplicacion(argc, argv);
    benchmark::Initialize(&argc, argv);
    preparaPractica();
    if (!mismoResultado()) {
        std::fprintf(stderr, "El motor y la forma ingenua no dan lo mismo.\n");
        return 1;
    }
    InformeConRazon informe;
    benchmark::RunSpecifiedBenchmarks(&informe);
    benchmark::Shutdown();
    practica->db = QSqlDatabase();
    practica.reset();
    core::CierraConexion(QStringLiteral("benchComposicion"));
    return 0;
}
