// La base en un servidor PostgreSQL: crear una base con todos los datos de
// referencia, construir y comprobar desde ella el almacén local del explorador
// de tablas, y la tecla en el filtro de la lista de pacientes con la práctica
// sintética de 100 000 pacientes. Necesita un servidor con permiso para crear
// bases; la cadena de conexión (a una base de mantenimiento, p. ej.
// dbname=postgres) va en TROFALIA_BENCH_SERVIDOR o, si no, en
// TROFALIA_PRUEBAS_SERVIDOR, que pone scripts/servidorpruebas:
//
//   scripts/servidorpruebas build/bin/bench_servidor --benchmark_repetitions=5
//
// El servidor de usar y tirar de scripts/servidorpruebas no sincroniza con el
// disco (fsync=off): la carga de datos sale más rápida que en un servidor de
// verdad, la consulta de la lista no.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTextStream>
#include <memory>

#include "core/basededatos.h"
#include "core/dialecto.h"
#include "core/esquema.h"
#include "foods/almacenexplorador.h"
#include "practicasintetica.h"
#include "ui/patients/frmlistadepacientes.h"

using namespace trofalia;

namespace {

constexpr int kGrande = 100000;

QString cadenaServidor() {
    const QString propia = qEnvironmentVariable("TROFALIA_BENCH_SERVIDOR");
    return propia.isEmpty() ? qEnvironmentVariable("TROFALIA_PRUEBAS_SERVIDOR") : propia;
}

QSqlDatabase mantenimiento() {
    const QString nombre = QStringLiteral("bench_mantenimiento");
    QSqlDatabase db = QSqlDatabase::database(nombre, false);
    return db.isValid() && db.isOpen() ? db : core::AbrePostgreSQL(cadenaServidor(), nombre);
}

// Una base vacía nueva en el servidor (el nombre lo pone la medición; CREATE
// DATABASE no admite valores enlazados).
QSqlDatabase creaBase(const QString& base, const QString& conexion) {
    core::Ejecuta(mantenimiento(), QStringLiteral("DROP DATABASE IF EXISTS %1").arg(base));
    core::Ejecuta(mantenimiento(),
                  QStringLiteral("CREATE DATABASE %1 TEMPLATE template0").arg(base));
    return core::AbrePostgreSQL(core::ConClave(cadenaServidor(), QStringLiteral("dbname"), base),
                                conexion);
}

void borraBase(const QString& base, const QString& conexion) {
    core::CierraConexion(conexion);
    core::Ejecuta(mantenimiento(), QStringLiteral("DROP DATABASE IF EXISTS %1").arg(base));
}

// Crear una base del programa en el servidor: esquema, datos de referencia
// (alimentos, curvas, ingestas, actividades) y objetos de arranque.
void BM_BaseNuevaConDatosDeReferencia(benchmark::State& estado) {
    if (cadenaServidor().isEmpty()) {
        estado.SkipWithError("sin servidor: TROFALIA_BENCH_SERVIDOR o scripts/servidorpruebas");
        return;
    }
    const QString base = QStringLiteral("trofalia_bench_referencia");
    const QString conexion = QStringLiteral("bench_referencia");
    for (auto _ : estado) {
        QSqlDatabase db = creaBase(base, conexion);
        QElapsedTimer reloj;
        reloj.start();
        core::PreparaBaseDeDatos(db);
        estado.SetIterationTime(static_cast<double>(reloj.nsecsElapsed()) / 1e9);
        db = QSqlDatabase();
        borraBase(base, conexion);
    }
}
BENCHMARK(BM_BaseNuevaConDatosDeReferencia)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// El almacén del explorador de un puesto, construido a partir de una base del
// servidor con todos los datos de referencia (unos 5400 alimentos con sus 35
// componentes): el primer arranque del puesto, o tras cambiar los alimentos.
// Con `rehacer` falso, solo la comprobación de cada arranque.
void BM_AlmacenExploradorDesdeServidor(benchmark::State& estado, bool rehacer) {
    if (cadenaServidor().isEmpty()) {
        estado.SkipWithError("sin servidor: TROFALIA_BENCH_SERVIDOR o scripts/servidorpruebas");
        return;
    }
    const QString base = QStringLiteral("trofalia_bench_almacen");
    const QString conexion = QStringLiteral("bench_almacen");
    QTemporaryDir carpeta;
    const foods::AlmacenExplorador almacen(QStringLiteral("bench_almacen_explorador"));
    {
        QSqlDatabase db = creaBase(base, conexion);
        core::PreparaBaseDeDatos(db);
        const QString ruta = foods::RutaAlmacenExplorador(db, carpeta.path());
        almacen.prepara(db, ruta);
        for (auto _ : estado) {
            if (rehacer) {
                estado.PauseTiming();
                core::Ejecuta(db, QStringLiteral("UPDATE mAlimentosComponentes SET Valor = Valor "
                                                 "+ 1 WHERE idAlimento = 1 AND idComponente = 1"));
                estado.ResumeTiming();
            }
            const foods::EstadoAlmacen resultado = almacen.prepara(db, ruta);
            if (resultado !=
                (rehacer ? foods::EstadoAlmacen::Construido : foods::EstadoAlmacen::Vigente)) {
                estado.SkipWithError("el almacén no quedó como se esperaba");
                break;
            }
        }
    }
    almacen.cierra();
    borraBase(base, conexion);
}
BENCHMARK_CAPTURE(BM_AlmacenExploradorDesdeServidor, construye, true)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_AlmacenExploradorDesdeServidor, comprueba, false)
    ->Unit(benchmark::kMillisecond);

bool practicaCreada = false;

// La práctica grande en el servidor, creada una vez por ejecución.
const QString& basePractica() {
    static const QString base = [] {
        const QString nombre = QStringLiteral("trofalia_bench_practica");
        const QString conexion = QStringLiteral("bench_generacion");
        {
            QSqlDatabase db = creaBase(nombre, conexion);
            core::PreparaBaseDeDatos(db);
            bench::OpcionesPractica opciones;
            opciones.pacientes = kGrande;
            QElapsedTimer reloj;
            reloj.start();
            const bench::ResumenPractica resumen = bench::GeneraPracticaSintetica(db, opciones);
            QTextStream(stderr) << QStringLiteral(
                                       "Práctica en el servidor: %1 pacientes, %2 "
                                       "visitas en %3 ms\n")
                                       .arg(resumen.pacientes)
                                       .arg(resumen.visitas)
                                       .arg(reloj.elapsed());
            // Lo que el autovacuum del servidor haría tras una carga así: las
            // estadísticas y el mapa de visibilidad al día.
            core::Ejecuta(db, QStringLiteral("VACUUM ANALYZE"));
        }
        core::CierraConexion(conexion);
        practicaCreada = true;
        return nombre;
    }();
    return base;
}

// Una tecla: el texto del filtro cambia y la rejilla queda con su primera
// página a la vista, como en la medición sobre SQLite.
void BM_TeclaEnElFiltroServidor(benchmark::State& estado, const char* filtro) {
    if (cadenaServidor().isEmpty()) {
        estado.SkipWithError("sin servidor: TROFALIA_BENCH_SERVIDOR o scripts/servidorpruebas");
        return;
    }
    const QString conexion = QStringLiteral("bench_lista");
    {
        QSqlDatabase db = core::AbrePostgreSQL(
            core::ConClave(cadenaServidor(), QStringLiteral("dbname"), basePractica()), conexion);
        auto lista = std::make_unique<ui::frmListaDePacientes>(db);
        lista->resize(900, 600);
        lista->Abrir();
        QCoreApplication::processEvents();
        auto* texto = lista->findChild<QLineEdit*>(QStringLiteral("txtFiltro"));
        const QString tecleado = QString::fromUtf8(filtro);
        for (auto _ : estado) {
            texto->setText(tecleado);
            QCoreApplication::processEvents();
            estado.PauseTiming();
            estado.counters["filas"] = lista->filasVisibles();
            texto->clear();
            QCoreApplication::processEvents();
            estado.ResumeTiming();
        }
    }
    core::CierraConexion(conexion);
}
BENCHMARK_CAPTURE(BM_TeclaEnElFiltroServidor, g, "g")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_TeclaEnElFiltroServidor, gar, "gar")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_TeclaEnElFiltroServidor, garcia_lucia, "garcia lucia")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_TeclaEnElFiltroServidor, sin_resultados, "xyz")->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication aplicacion(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (practicaCreada) {
        borraBase(basePractica(), QStringLiteral("bench_lista"));
    }
    return 0;
}
