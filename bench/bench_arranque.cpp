// Cuánto cuesta preparar una base nueva (con su almacén del explorador) y
// cargar los datos globales del arranque con una tabla de alimentos del tamaño
// real (unos 5000 alimentos con sus 35 componentes).
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QTemporaryDir>

#include "core/basededatos.h"
#include "core/esquema.h"
#include "core/sqltransaction.h"
#include "foods/almacenexplorador.h"
#include "foods/datosglobales.h"

using namespace trofalia::core;
using namespace trofalia::foods;

namespace {

void llenaAlimentos(const QSqlDatabase& db, int alimentos) {
    SqlTransaction transaccion(db);
    // Una tabla sintética del tamaño real en lugar de la que trae la base.
    Ejecuta(db, QStringLiteral("DELETE FROM mAlimentosComponentes"));
    Ejecuta(db, QStringLiteral("DELETE FROM mAlimentos"));
    for (int id = 1; id <= alimentos; ++id) {
        Ejecuta(db,
                QStringLiteral("INSERT INTO mAlimentos (id, Codigo, Nombre, Racion, Comestible, "
                               "idGrupoAlimentos, idGrupo2) VALUES (?, ?, ?, 100, 100, 1, 1)"),
                {id, QString::number(id), QStringLiteral("Alimento %1").arg(id)});
        for (int componente = 1; componente <= 35; ++componente) {
            Ejecuta(db, QStringLiteral("INSERT INTO mAlimentosComponentes VALUES (?, ?, ?)"),
                    {id, componente, componente * 0.5});
        }
    }
    transaccion.commit();
}

// Una base nueva en una carpeta temporal con una tabla sintética de
// `alimentos` alimentos; la conexión se cierra al destruirla.
class BaseConAlimentos {
public:
    BaseConAlimentos(const QString& conexion, int alimentos) : conexion_(conexion) {
        db_ = AbreSQLite(carpeta_.filePath(QStringLiteral("t.db")), conexion_);
        PreparaBaseDeDatos(db_);
        llenaAlimentos(db_, alimentos);
    }
    ~BaseConAlimentos() {
        db_ = QSqlDatabase();
        CierraConexion(conexion_);
    }
    const QSqlDatabase& db() const { return db_; }
    QString rutaAlmacen() const { return RutaAlmacenExplorador(db_, carpeta_.path()); }

private:
    QTemporaryDir carpeta_;
    QString conexion_;
    QSqlDatabase db_;
};

void BM_CreaBaseNueva(benchmark::State& estado) {
    int n = 0;
    for (auto _ : estado) {
        QTemporaryDir carpeta;
        const QString conexion = QStringLiteral("bench%1").arg(++n);
        {
            QSqlDatabase db = AbreSQLite(carpeta.filePath(QStringLiteral("t.db")), conexion);
            PreparaBaseDeDatos(db);
        }
        CierraConexion(conexion);
    }
}
BENCHMARK(BM_CreaBaseNueva)->Unit(benchmark::kMillisecond);

// Construir el almacén del explorador a partir de una base con n alimentos
// (el primer arranque, o tras cambiar la tabla de alimentos).
void BM_ConstruyeAlmacenExplorador(benchmark::State& estado) {
    const BaseConAlimentos base(QStringLiteral("bench-almacen"), static_cast<int>(estado.range(0)));
    const QString ruta = base.rutaAlmacen();
    const AlmacenExplorador almacen(QStringLiteral("bench-almacen-explorador"));
    almacen.prepara(base.db(), ruta);
    for (auto _ : estado) {
        // Un cambio en la base principal obliga a rehacerlo.
        estado.PauseTiming();
        Ejecuta(base.db(), QStringLiteral("UPDATE mAlimentosComponentes SET Valor = Valor + 1 "
                                          "WHERE idAlimento = 1 AND idComponente = 1"));
        estado.ResumeTiming();
        almacen.prepara(base.db(), ruta);
    }
    almacen.cierra();
}
BENCHMARK(BM_ConstruyeAlmacenExplorador)->Arg(5000)->Unit(benchmark::kMillisecond);

// Comprobar al arrancar que el almacén sigue correspondiendo a la base (la
// huella de cada tabla de origen), sin nada que rehacer.
void BM_CompruebaAlmacenVigente(benchmark::State& estado) {
    const BaseConAlimentos base(QStringLiteral("bench-vigente"), static_cast<int>(estado.range(0)));
    const QString ruta = base.rutaAlmacen();
    const AlmacenExplorador almacen(QStringLiteral("bench-vigente-explorador"));
    almacen.prepara(base.db(), ruta);
    for (auto _ : estado) {
        if (almacen.prepara(base.db(), ruta) != EstadoAlmacen::Vigente) {
            estado.SkipWithError("el almacén se rehízo sin cambios en la base");
            break;
        }
    }
    almacen.cierra();
}
BENCHMARK(BM_CompruebaAlmacenVigente)->Arg(5400)->Unit(benchmark::kMillisecond);

void BM_CargaDatosGlobales(benchmark::State& estado) {
    const BaseConAlimentos base(QStringLiteral("benchCarga"), static_cast<int>(estado.range(0)));
    for (auto _ : estado) {
        CargaDatosGlobales(base.db());
        benchmark::DoNotOptimize(DatosGlobalesActuales().alimentosMacros.filas());
    }
    CierraDatosGlobales();
}
BENCHMARK(BM_CargaDatosGlobales)->Arg(5000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication aplicacion(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
