// trofalia-cli percentiles sobre un fichero de 10.000 filas: lectura de las
// referencias de una base nueva y cálculo del lote.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QTemporaryDir>
#include <QTextStream>

#include "anthropometry/percentileslote.h"
#include "anthropometry/repositoriovisitas.h"
#include "core/basededatos.h"
#include "core/esquema.h"

using namespace trofalia;

namespace {

QString loteDePrueba(int filas) {
    QString texto = QStringLiteral("sexo,fecha_nacimiento,fecha,medida,valor\n");
    const char* medidas[] = {"1", "2", "7", "Peso", "Talla"};
    const double valores[] = {30.5, 140, 65, 70, 175};
    for (int i = 0; i < filas; ++i) {
        texto += QStringLiteral("%1,%2-%3-15,2026-06-01,%4,%5\n")
                     .arg(i % 2 ? QStringLiteral("M") : QStringLiteral("F"))
                     .arg(1950 + i % 70)
                     .arg(1 + i % 12, 2, 10, QLatin1Char('0'))
                     .arg(QString::fromLatin1(medidas[i % 5]))
                     .arg(valores[i % 5] + (i % 7));
    }
    return texto;
}

void BM_PercentilesLote10000(benchmark::State& estado) {
    QTemporaryDir carpeta;
    const QString conexion = QStringLiteral("benchLote");
    {
        QSqlDatabase db = core::AbreSQLite(carpeta.filePath(QStringLiteral("t.db")), conexion);
        core::PreparaBaseDeDatos(db);
        const QString lote = loteDePrueba(10000);
        for (auto _ : estado) {
            const auto referencias = anthropometry::ReferenciasCrecimiento::Carga(db);
            QVector<anthropometry::MedidaCatalogo> medidas;
            for (const auto& [m, reducidos] :
                 anthropometry::RepositorioVisitas(db).CatalogoMedidas()) {
                medidas.push_back({m.id, m.nombre, reducidos});
            }
            QString entradaTexto = lote;
            QString salidaTexto;
            QTextStream entrada(&entradaTexto);
            QTextStream salida(&salidaTexto);
            const auto resultado =
                anthropometry::CalculaPercentilesLote(entrada, salida, referencias, medidas);
            benchmark::DoNotOptimize(resultado.filas);
        }
    }
    core::CierraConexion(conexion);
}
BENCHMARK(BM_PercentilesLote10000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication aplicacion(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
