// La lista de pacientes con una consulta grande (práctica sintética de
// 100 000 pacientes): una tecla en el filtro hasta que la rejilla tiene su
// primera página, la lista sin filtro, la página siguiente al desplazarse, y
// el arranque hasta la ventana principal con 0 y con 100 000 pacientes con su
// memoria máxima (en un proceso hijo, para que no cuente la generación de la
// práctica).
//
//   bench_pacientes --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
#include <benchmark/benchmark.h>
#include <time.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QTableView>
#include <QTemporaryDir>
#include <QTextStream>
#include <algorithm>
#include <cstring>
#include <map>
#include <memory>

#include "core/arranque.h"
#include "core/basededatos.h"
#include "core/esquema.h"
#include "core/ubicaciones.h"
#include "foods/arranquealimentos.h"
#include "foods/datosglobales.h"
#include "practicasintetica.h"
#include "ui/common/frmprincipal.h"
#include "ui/patients/frmlistadepacientes.h"

using namespace trofalia;

namespace {

constexpr auto kOpcionArranque = "--arranca-y-mide";
constexpr int kGrande = 100000;

// Una instalación en carpetas temporales: la parte del sistema del árbol de
// recursos, la del usuario y la base con la práctica.
struct Instalacion {
    QTemporaryDir carpeta;
    core::OpcionesArranque opciones;
};

core::OpcionesArranque opcionesPara(const QString& raiz, const QString& rutaBase) {
    core::OpcionesArranque opciones;
    opciones.directorioPrograma = raiz;
    opciones.directorioSistema = raiz;
    opciones.directorioUsuario = QDir(raiz).filePath(QStringLiteral("usuario"));
    opciones.baseDeDatos = rutaBase;
    return opciones;
}

void cierraArranque() {
    foods::CierraDatosGlobales();
    core::CierraConexion(QString::fromLatin1(core::kNombreConexionGlobal));
}

// Lo que hace el programa antes de mostrar la ventana principal: el arranque
// del núcleo (base, almacén del explorador, datos globales) y la ventana con
// la primera página de la lista.
std::unique_ptr<ui::frmPRINCIPAL> arranca(const core::OpcionesArranque& opciones) {
    const core::ResultadoArranque resultado = foods::Inicio(opciones);
    if (!resultado.correcto()) {
        qFatal("El arranque falló: %s %s", qPrintable(resultado.problema->mensaje),
               qPrintable(resultado.problema->detalle));
    }
    auto principal =
        std::make_unique<ui::frmPRINCIPAL>(core::ConexionGlobal(), resultado.rutaBaseDeDatos);
    principal->Abrir();
    QCoreApplication::processEvents();
    return principal;
}

// La práctica de n pacientes, creada una vez por ejecución. El primer
// arranque sobre ella (fuera de la medición) construye el almacén del
// explorador, como en la primera vez que se abre el programa.
const Instalacion& instalacion(int pacientes) {
    static std::map<int, std::unique_ptr<Instalacion>> hechas;
    auto& hecha = hechas[pacientes];
    if (hecha) {
        return *hecha;
    }
    hecha = std::make_unique<Instalacion>();
    const QString raiz = hecha->carpeta.path();
    for (const QString& relativo : core::DirectoriosDeSistema()) {
        QDir(raiz).mkpath(relativo);
    }
    const QString ruta = QDir(raiz).filePath(QStringLiteral("Trofalia.db"));
    const QString conexion = QStringLiteral("generacion");
    {
        QSqlDatabase db = core::AbreSQLite(ruta, conexion);
        core::PreparaBaseDeDatos(db);
        bench::OpcionesPractica opciones;
        opciones.pacientes = pacientes;
        QElapsedTimer reloj;
        reloj.start();
        const bench::ResumenPractica resumen = bench::GeneraPracticaSintetica(db, opciones);
        QTextStream(stderr) << QStringLiteral(
                                   "Práctica: %1 pacientes (%2 de baja), %3 visitas, %4 medidas "
                                   "en %5 ms\n")
                                   .arg(resumen.pacientes)
                                   .arg(resumen.bajas)
                                   .arg(resumen.visitas)
                                   .arg(resumen.medidas)
                                   .arg(reloj.elapsed());
    }
    core::CierraConexion(conexion);
    hecha->opciones = opcionesPara(raiz, ruta);
    arranca(hecha->opciones).reset();
    cierraArranque();
    return *hecha;
}

// La ventana de la lista sobre la práctica grande, con su propia conexión,
// que se cierra al destruirla.
class ListaSobreLaPractica {
public:
    explicit ListaSobreLaPractica(const QString& conexion)
        : conexion_(conexion),
          db_(core::AbreSQLite(*instalacion(kGrande).opciones.baseDeDatos, conexion_)),
          lista_(std::make_unique<ui::frmListaDePacientes>(db_)) {
        lista_->resize(900, 600);
    }
    ~ListaSobreLaPractica() {
        lista_.reset();
        db_ = QSqlDatabase();
        core::CierraConexion(conexion_);
    }
    ui::frmListaDePacientes& lista() { return *lista_; }

private:
    QString conexion_;
    QSqlDatabase db_;
    std::unique_ptr<ui::frmListaDePacientes> lista_;
};

// Una tecla: el texto del filtro cambia y la rejilla queda con la primera
// página a la vista (la ventana procesa sus eventos de pintado).
void BM_TeclaEnElFiltro(benchmark::State& estado, const char* filtro) {
    ListaSobreLaPractica practica(QStringLiteral("lista"));
    ui::frmListaDePacientes& lista = practica.lista();
    lista.Abrir();
    QCoreApplication::processEvents();
    auto* texto = lista.findChild<QLineEdit*>(QStringLiteral("txtFiltro"));
    const QString tecleado = QString::fromUtf8(filtro);
    for (auto _ : estado) {
        texto->setText(tecleado);
        QCoreApplication::processEvents();
        estado.PauseTiming();
        estado.counters["filas"] = lista.filasVisibles();
        texto->clear();
        QCoreApplication::processEvents();
        estado.ResumeTiming();
    }
}
BENCHMARK_CAPTURE(BM_TeclaEnElFiltro, g, "g")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_TeclaEnElFiltro, ga, "ga")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_TeclaEnElFiltro, gar, "gar")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_TeclaEnElFiltro, garcia_lucia, "garcia lucia")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_TeclaEnElFiltro, sin_resultados, "xyz")->Unit(benchmark::kMillisecond);

// Volver a la lista sin filtro: la primera página de todos los visibles.
void BM_ListaSinFiltro(benchmark::State& estado) {
    ListaSobreLaPractica practica(QStringLiteral("sinfiltro"));
    ui::frmListaDePacientes& lista = practica.lista();
    for (auto _ : estado) {
        lista.Abrir();
        QCoreApplication::processEvents();
    }
    estado.counters["filas"] = lista.filasVisibles();
}
BENCHMARK(BM_ListaSinFiltro)->Unit(benchmark::kMillisecond);

// Desplazar la rejilla hasta el final de lo leído: la página siguiente.
void BM_PaginaSiguiente(benchmark::State& estado) {
    ListaSobreLaPractica practica(QStringLiteral("paginas"));
    ui::frmListaDePacientes& lista = practica.lista();
    lista.Abrir();
    auto* rejilla = lista.findChild<QTableView*>(QStringLiteral("grdPacientes"));
    for (auto _ : estado) {
        rejilla->scrollToBottom();
        QCoreApplication::processEvents();
    }
    estado.counters["filas"] = lista.filasVisibles();
}
BENCHMARK(BM_PaginaSiguiente)->Unit(benchmark::kMillisecond);

// Memoria residente máxima de este proceso en KiB (VmHWM). No se usa
// getrusage: su máximo sobrevive a exec y contaría la memoria del proceso
// que generó la práctica.
long picoDeMemoriaKiB() {
    QFile estado(QStringLiteral("/proc/self/status"));
    if (!estado.open(QIODevice::ReadOnly | QIODevice::Text)) {
        return -1;
    }
    for (QByteArray linea = estado.readLine(); !linea.isEmpty(); linea = estado.readLine()) {
        if (linea.startsWith("VmHWM:")) {
            return linea.mid(6).trimmed().split(' ').value(0).toLong();
        }
    }
    return -1;
}

// Tiempo de procesador de este proceso, en nanosegundos.
qint64 nanosegundosDeProcesador() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<qint64>(t.tv_sec) * 1000000000 + t.tv_nsec;
}

// El proceso hijo de BM_Arranque: arranca una vez y escribe cuánto tardó (ns
// de reloj y de procesador) y su memoria máxima (KiB).
int arrancaYMide(const QString& raiz, const QString& rutaBase) {
    QElapsedTimer reloj;
    reloj.start();
    const qint64 procesador = nanosegundosDeProcesador();
    auto principal = arranca(opcionesPara(raiz, rutaBase));
    const qint64 nanosegundos = reloj.nsecsElapsed();
    const qint64 nanosegundosProcesador = nanosegundosDeProcesador() - procesador;
    principal.reset();
    cierraArranque();
    QTextStream(stdout) << nanosegundos << ' ' << nanosegundosProcesador << ' '
                        << picoDeMemoriaKiB() << '\n';
    return 0;
}

// Cada iteración es un proceso nuevo, como un arranque de verdad, sin lo que
// la generación de la práctica dejó en la memoria de este. El tiempo es el
// que mide el hijo desde antes del arranque del núcleo hasta la lista
// pintada; "cpu_ms" es el tiempo de procesador de ese tramo (menos sensible
// a una máquina cargada) y "pico_MB" la memoria máxima del hijo.
void BM_Arranque(benchmark::State& estado) {
    const Instalacion& practica = instalacion(static_cast<int>(estado.range(0)));
    long picoKiB = 0;
    double procesadorMs = 0;
    for (auto _ : estado) {
        QProcess hijo;
        hijo.start(QCoreApplication::applicationFilePath(),
                   {QString::fromLatin1(kOpcionArranque), practica.carpeta.path(),
                    *practica.opciones.baseDeDatos});
        if (!hijo.waitForFinished(120000) || hijo.exitCode() != 0) {
            estado.SkipWithError("el proceso de arranque falló");
            return;
        }
        const QStringList medidas =
            QString::fromLatin1(hijo.readAllStandardOutput()).split(QLatin1Char(' '));
        estado.SetIterationTime(medidas.value(0).toDouble() / 1e9);
        procesadorMs += medidas.value(1).toDouble() / 1e6;
        picoKiB = std::max(picoKiB, medidas.value(2).trimmed().toLong());
    }
    estado.counters["cpu_ms"] =
        benchmark::Counter(procesadorMs, benchmark::Counter::kAvgIterations);
    estado.counters["pico_MB"] = static_cast<double>(picoKiB) / 1024.0;
}
BENCHMARK(BM_Arranque)->Arg(0)->Arg(kGrande)->UseManualTime()->Unit(benchmark::kMillisecond);

// La plataforma offscreen avisa de cada raise() o ajuste de tamaño que no
// sabe hacer; esos avisos taparían la tabla de resultados.
void filtraAvisosDeLaPlataforma(QtMsgType tipo, const QMessageLogContext& contexto,
                                const QString& mensaje) {
    if (tipo == QtWarningMsg && mensaje.startsWith(QLatin1String("This plugin does not support"))) {
        return;
    }
    QTextStream(stderr) << qFormatLogMessage(tipo, contexto, mensaje) << '\n';
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(filtraAvisosDeLaPlataforma);
    QApplication aplicacion(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Trofalia"));
    QApplication::setApplicationName(QStringLiteral("Trofalia-bench"));
    if (argc == 4 && std::strcmp(argv[1], kOpcionArranque) == 0) {
        return arrancaYMide(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
