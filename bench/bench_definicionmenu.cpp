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
#include <algorithm>
#include <optional>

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

// La práctica con su estudio de 35 días, una receta de diez ingredientes y la
// definición de menú abierta en la primera toma.
class Escena {
public:
    Escena() {
        db_ = core::AbreSQLite(carpeta_.filePath(QStringLiteral("t.db")), kConexion);
        core::PreparaBaseDeDatos(db_);
        bench::OpcionesPractica opciones;
        opciones.pacientes = 20;
        opciones.estudios = 1;
        bench::GeneraPracticaSintetica(db_, opciones);
        const int idEncuesta =
            core::ValorEscalar(db_, QStringLiteral("SELECT MAX(id) FROM tEncuesta")).toInt();
        // Una receta nueva con los diez primeros alimentos de la tabla.
        idReceta_ =
            core::ValorEscalar(db_, QStringLiteral("SELECT MAX(id) + 1 FROM mRecetas")).toInt();
        core::Ejecuta(db_, QStringLiteral("INSERT INTO mRecetas (id, Nombre) VALUES (?, ?)"),
                      {idReceta_, QStringLiteral("Receta de diez ingredientes")});
        core::Ejecuta(db_,
                      QStringLiteral("INSERT INTO tRecetaElemento (CodigoReceta, \"Codigo "
                                     "Elemento\", \"Tipo Elemento\", Cantidad) SELECT ?, id, "
                                     "'A', 40 FROM mAlimentos WHERE id <= 10"),
                      {idReceta_});
        foods::CargaDatosGlobales(db_);
        ventana_.emplace(db_);
        ventana_->resize(1280, 800);
        abierta_ = ventana_->Abrir(idEncuesta) && ventana_->SeleccionaClave(primeraToma());
    }
    ~Escena() {
        if (ventana_) {
            ventana_->composicion()->DescartaCambios();
        }
        ventana_.reset();
        foods::CierraDatosGlobales();
        db_ = QSqlDatabase();
        core::CierraConexion(kConexion);
    }

    bool abierta() const { return abierta_; }
    int idReceta() const { return idReceta_; }
    ui::frmComposicion* composicion() { return ventana_->composicion(); }

    // Cada vuelta añade el elemento y, fuera de la medición, lo quita.
    void Mide(benchmark::State& estado, const diets::EntradaElemento& entrada) {
        ui::frmComposicion* toma = composicion();
        for (auto _ : estado) {
            toma->Agrega(entrada);
            QApplication::processEvents();
            estado.PauseTiming();
            toma->QuitaFila(static_cast<int>(toma->presentador().Filas().size()) - 1);
            QApplication::processEvents();
            estado.ResumeTiming();
        }
    }

private:
    // La primera toma del primer día del árbol.
    QString primeraToma() const {
        const QTreeWidgetItem* raiz = ventana_->arbol()->topLevelItem(0);
        const QTreeWidgetItem* dia = raiz->child(0)->child(0);
        return dia->child(0)->data(0, Qt::UserRole).toString();
    }

    static inline const QString kConexion = QStringLiteral("bench-definicionmenu");
    QTemporaryDir carpeta_;
    QSqlDatabase db_;
    int idReceta_ = 0;
    std::optional<ui::frmSeleccionMenu> ventana_;
    bool abierta_ = false;
};

void BM_AnadirAlimentoALaToma(benchmark::State& estado) {
    Escena escena;
    if (!escena.abierta()) {
        estado.SkipWithError("no se pudo abrir la toma");
        return;
    }
    // Leche entera (01077), un alimento que la toma aún no tiene.
    const foods::CatalogoAlimentos catalogo(foods::DatosGlobalesActuales());
    const auto leche = std::find_if(
        catalogo.alimentos().begin(), catalogo.alimentos().end(),
        [](const foods::AlimentoSeleccionable& a) { return a.codigo == QLatin1String("01077"); });
    if (leche == catalogo.alimentos().end()) {
        estado.SkipWithError("la tabla no tiene la leche entera");
        return;
    }
    foods::AlimentoElegido elegido;
    elegido.id = leche->id;
    elegido.gramosBrutos = 250;
    escena.Mide(estado, diets::EntradaDeAlimento(elegido, *leche));
}
BENCHMARK(BM_AnadirAlimentoALaToma)->Unit(benchmark::kMillisecond)->Iterations(60);

// Lo mismo con una receta de 10 ingredientes: el aporte la calcula entera y
// el resumen del día la suma con el resto de sus tomas.
void BM_AnadirRecetaALaToma(benchmark::State& estado) {
    Escena escena;
    if (!escena.abierta()) {
        estado.SkipWithError("no se pudo abrir la toma");
        return;
    }
    diets::EntradaElemento entrada;
    entrada.tipo = u'R';
    entrada.id = escena.idReceta();
    entrada.nombre = QStringLiteral("Receta de diez ingredientes");
    entrada.cantidad = 250;
    escena.Mide(estado, entrada);
}
BENCHMARK(BM_AnadirRecetaALaToma)->Unit(benchmark::kMillisecond)->Iterations(60);

}  // namespace

int main(int argc, char** argv) {
    QApplication aplicacion(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
