#include "surveys/presentadorresumeningestas.h"

#include <algorithm>
#include <cmath>

#include "core/basededatos.h"
#include "core/funcionesgenerales.h"
#include "core/numeros.h"
#include "foods/componentes.h"

namespace trofalia::surveys {

using core::AbreConsulta;
using core::Instantanea;
using foods::ValorNutriente;
using foods::VectorNutrientes;

namespace {

QString TextoNumero(double valor, int decimales) {
    // La mitad se redondea como en toda cifra impresa del programa (28,25
    // da 28,3), y sin "-0,00" para un cero negativo.
    const double redondeado = core::ValorAlInicio(
        core::FormatoNumero(valor, QStringLiteral("0.") + QString(decimales, QLatin1Char('0'))));
    return ValorNutriente::Cantidad(redondeado == 0 ? 0.0 : redondeado).Texto(decimales);
}

// Un valor con dos decimales, o su código.
QString TextoValor(const ValorNutriente& valor) {
    return valor.esCantidad() ? TextoNumero(valor.cantidad(), 2) : valor.Texto(2);
}

// La cifra tal como se ve con dos decimales.
double ConDosDecimales(double valor) {
    return core::ValorAlInicio(core::FormatoNumero(valor, QStringLiteral("0.00")));
}

// La fila de la ingesta y la de los complementos guardan la cifra que se ve:
// lo que luego se suma o se resta parte de ella.
VectorNutrientes ConDosDecimales(VectorNutrientes vector) {
    for (ValorNutriente& valor : vector) {
        if (valor.esCantidad()) {
            valor = ValorNutriente::Cantidad(ConDosDecimales(valor.cantidad()));
        }
    }
    return vector;
}

double Acota(double proporcion) {
    if (proporcion > 1.25) {
        return 1.25;
    }
    if (proporcion > 0 && proporcion < 0.01) {
        return 0.01;
    }
    return proporcion;
}

}  // namespace

QString ComponenteResumen::Titulo() const {
    return descCorta + QStringLiteral(" (") + unidades + QLatin1Char(')');
}

QVector<ComponenteResumen> LeeComponentesResumen(const QSqlDatabase& db) {
    const Instantanea filas = AbreConsulta(
        db, QStringLiteral("SELECT id, Nombre, DescCorta, Unidades, idGrupoIngesta, PreMostrado "
                           "FROM mComponentes ORDER BY id"));
    QVector<ComponenteResumen> componentes;
    for (int i = 0; i < filas.filas(); ++i) {
        componentes.push_back({filas.valor(i, QStringLiteral("id")).toInt(),
                               filas.valor(i, QStringLiteral("Nombre")).toString(),
                               filas.valor(i, QStringLiteral("DescCorta")).toString(),
                               filas.valor(i, QStringLiteral("Unidades")).toString(),
                               filas.valor(i, QStringLiteral("idGrupoIngesta")).toInt(),
                               filas.valor(i, QStringLiteral("PreMostrado")).toBool()});
    }
    return componentes;
}

QVector<GrupoNutrientes> LeeGruposNutrientes(const QSqlDatabase& db) {
    const Instantanea filas =
        AbreConsulta(db, QStringLiteral("SELECT id, Nombre FROM mGrupoIngesta ORDER BY id"));
    QVector<GrupoNutrientes> grupos;
    for (int i = 0; i < filas.filas(); ++i) {
        grupos.push_back({filas.valor(i, QStringLiteral("id")).toInt(),
                          core::Capitaliza(filas.valor(i, QStringLiteral("Nombre")).toString())});
    }
    return grupos;
}

// ---------------------------------------------------------------------------
// Resumen de ingestas

PresentadorResumenIngestas::PresentadorResumenIngestas(QVector<ComponenteResumen> componentes)
    : componentes_(std::move(componentes)) {}

void PresentadorResumenIngestas::AbrePaciente(const QSqlDatabase& db, int idPaciente,
                                              const QDate& fecha, int idOrigen) {
    if (idPaciente_ == idPaciente) {
        return;
    }
    PonRecomendaciones(CargaRecomendaciones(db, idPaciente, fecha, idOrigen));
    idPaciente_ = idPaciente;
    fecha_ = fecha;
    idOrigen_ = idOrigen;
}

void PresentadorResumenIngestas::CambiaOrigen(const QSqlDatabase& db, int idOrigen) {
    if (idPaciente_) {
        PonRecomendaciones(CargaRecomendaciones(db, *idPaciente_, fecha_, idOrigen));
    }
    idOrigen_ = idOrigen;
}

void PresentadorResumenIngestas::Cierra() {
    idPaciente_.reset();
}

void PresentadorResumenIngestas::PonRecomendaciones(const Recomendaciones& recomendaciones) {
    recomendacionesPaciente_ = recomendaciones.valores;
    CalculaRecomendados();
}

void PresentadorResumenIngestas::CalculaRecomendados() {
    recomendaciones_ = recomendacionesPaciente_;
    if (plan_) {
        AplicaPlan(recomendaciones_, *plan_);
    }
}

void PresentadorResumenIngestas::MuestraEstudio(const QVector<VectorNutrientes>& dias) {
    VectorNutrientes suma{};
    for (const VectorNutrientes& dia : dias) {
        suma += dia;
    }
    if (!dias.isEmpty()) {
        for (ValorNutriente& valor : suma) {
            valor = valor.Por(1.0 / dias.size());
        }
    }
    ingesta_ = ConDosDecimales(suma);
    complementos_.reset();
    plan_.reset();
    CalculaRecomendados();
}

void PresentadorResumenIngestas::MuestraIngesta(const VectorNutrientes& ingesta,
                                                const std::optional<VectorNutrientes>& complementos,
                                                const std::optional<PlanIntercambio>& plan) {
    ingesta_ = ConDosDecimales(ingesta);
    complementos_.reset();
    if (complementos) {
        complementos_ = ConDosDecimales(*complementos);
    }
    plan_ = plan;
    CalculaRecomendados();
}

void PresentadorResumenIngestas::AplicaElemento(const VectorNutrientes& aporte, double cantidad) {
    const double signo = cantidad < 0 ? -1.0 : 1.0;
    for (int i = 0; i < foods::kNumeroComponentes; ++i) {
        if (!aporte[i].esCantidad()) {
            continue;
        }
        const double cambio = signo * ConDosDecimales(aporte[i].cantidad());
        if (!ingesta_[i].esCantidad()) {
            // Un código solo cede ante una cantidad que llega.
            if (cambio > 0) {
                ingesta_[i] = ValorNutriente::Cantidad(cambio);
            }
            continue;
        }
        double nuevo = ConDosDecimales(ConDosDecimales(ingesta_[i].cantidad()) + cambio);
        // Quitar lo que se añadió no deja un resto ni un negativo.
        if (nuevo < 0.009) {
            nuevo = 0;
        }
        ingesta_[i] = ValorNutriente::Cantidad(nuevo);
    }
}

QString PresentadorResumenIngestas::Cabecera(FilaResumen fila) {
    switch (fila) {
        case FilaResumen::Componente:
            return QStringLiteral("Componente");
        case FilaResumen::Ingesta:
            return QStringLiteral("Aporte Ingesta");
        case FilaResumen::Complementos:
            return QStringLiteral("Complementos");
        case FilaResumen::Total:
            return QStringLiteral("Aporte Total");
        case FilaResumen::Recomendacion:
            return QStringLiteral("Rec.Nutr.");
        case FilaResumen::Cobertura:
            return QStringLiteral("%IR cubierto");
    }
    return {};
}

QString PresentadorResumenIngestas::Texto(FilaResumen fila, int columna) const {
    if (columna == 0) {
        return Cabecera(fila);
    }
    const int id = columna;
    switch (fila) {
        case FilaResumen::Componente:
            return DatosDe(id).Titulo();
        case FilaResumen::Ingesta:
            return TextoValor(Ingesta(id));
        case FilaResumen::Complementos: {
            const std::optional<ValorNutriente> complementos = Complementos(id);
            return complementos ? TextoValor(*complementos) : QStringLiteral("-");
        }
        case FilaResumen::Total:
            return TextoValor(Total(id));
        case FilaResumen::Recomendacion: {
            // Sin plan, una recomendación 0 se ve como "-".
            const double recomendacion = Recomendacion(id);
            return recomendacion == 0 && !plan_ ? QStringLiteral("-")
                                                : TextoNumero(recomendacion, 2);
        }
        case FilaResumen::Cobertura: {
            const std::optional<double> cobertura = Cobertura(id);
            return cobertura ? TextoNumero(*cobertura, 1) + QStringLiteral(" %")
                             : QStringLiteral("-");
        }
    }
    return {};
}

ValorNutriente PresentadorResumenIngestas::Ingesta(int idComponente) const {
    return foods::Componente(ingesta_, idComponente);
}

std::optional<ValorNutriente> PresentadorResumenIngestas::Complementos(int idComponente) const {
    if (!complementos_) {
        return std::nullopt;
    }
    return foods::Componente(*complementos_, idComponente);
}

ValorNutriente PresentadorResumenIngestas::Total(int idComponente) const {
    ValorNutriente total = Ingesta(idComponente);
    if (complementos_) {
        total += foods::Componente(*complementos_, idComponente);
    }
    return total;
}

double PresentadorResumenIngestas::Recomendacion(int idComponente) const {
    return foods::Componente(recomendaciones_, idComponente).cantidad();
}

std::optional<double> PresentadorResumenIngestas::Cobertura(int idComponente) const {
    const double recomendacion = Recomendacion(idComponente);
    if (recomendacion <= 0) {
        return std::nullopt;
    }
    const ValorNutriente total = Total(idComponente);
    if (!total.esCantidad()) {
        return 0.0;
    }
    return ConDosDecimales(total.cantidad()) / recomendacion * 100;
}

QVector<BarraGrafica> PresentadorResumenIngestas::Barras(const QSet<int>& mostrados,
                                                         double porcentajeReferencia) const {
    QVector<BarraGrafica> barras;
    for (const ComponenteResumen& componente : componentes_) {
        if (barras.size() == kMaximoBarras) {
            break;
        }
        const double recomendacion = Recomendacion(componente.id);
        if (!mostrados.contains(componente.id) || recomendacion <= 0) {
            continue;
        }
        const ValorNutriente total = Total(componente.id);
        const double cantidadTotal = ConDosDecimales(total.cantidad());
        const std::optional<ValorNutriente> complementos = Complementos(componente.id);
        const double cantidadComplementos =
            complementos ? ConDosDecimales(complementos->cantidad()) : 0.0;
        const double porcentaje = cantidadTotal / recomendacion * 100;

        BarraGrafica barra;
        barra.idComponente = componente.id;
        barra.etiqueta = componente.descCorta;
        barra.proporcion = Acota(cantidadTotal / recomendacion);
        barra.proporcionComplementos = Acota(cantidadComplementos / recomendacion);
        barra.clara = porcentaje < porcentajeReferencia && porcentaje < 100;
        barra.conBorde = porcentaje > 100;
        // Un 0 % se deja en blanco.
        const QString textoPorcentaje = porcentaje == 0 ? QString() : TextoNumero(porcentaje, 1);
        barra.ayuda = QStringLiteral(" ") + TextoValor(total) + QLatin1Char(' ') +
                      componente.unidades + QStringLiteral("   (") + textoPorcentaje +
                      QStringLiteral(" %) ");
        barra.ayudaComplementos = componente.nombre + QStringLiteral(": ") +
                                  TextoNumero(cantidadComplementos, 2) +
                                  QStringLiteral(" aportado por Complementos Nutricionales.");
        barras.push_back(barra);
    }
    return barras;
}

const ComponenteResumen& PresentadorResumenIngestas::DatosDe(int idComponente) const {
    static const ComponenteResumen ninguno;
    const auto encontrado =
        std::find_if(componentes_.cbegin(), componentes_.cend(),
                     [idComponente](const ComponenteResumen& c) { return c.id == idComponente; });
    return encontrado == componentes_.cend() ? ninguno : *encontrado;
}

// ---------------------------------------------------------------------------
// Resumen de la encuesta, día a día

PresentadorResumenEncuesta::PresentadorResumenEncuesta(QVector<ComponenteResumen> componentes)
    : componentes_(std::move(componentes)) {}

void PresentadorResumenEncuesta::PonDias(QVector<DiaResumen> dias) {
    dias_ = std::move(dias);
}

QStringList PresentadorResumenEncuesta::Cabeceras() const {
    QStringList cabeceras{QStringLiteral("Componentes")};
    for (const DiaResumen& dia : dias_) {
        cabeceras << dia.titulo;
    }
    cabeceras << QStringLiteral("Media") << QStringLiteral("DE") << QString();
    return cabeceras;
}

QString PresentadorResumenEncuesta::Texto(int fila, int columna) const {
    const ComponenteResumen& componente = componentes_.at(fila);
    const int numeroDias = static_cast<int>(dias_.size());
    if (columna == 0) {
        return componente.descCorta;
    }
    if (columna <= numeroDias) {
        return TextoValor(foods::Componente(dias_.at(columna - 1).ingesta, componente.id));
    }
    if (columna == numeroDias + 1) {
        return TextoValor(Media(componente.id));
    }
    if (columna == numeroDias + 2) {
        const std::optional<double> desviacion = DesviacionTipica(componente.id);
        return desviacion ? TextoNumero(*desviacion, 2) : QString();
    }
    return componente.unidades;
}

ValorNutriente PresentadorResumenEncuesta::Media(int idComponente) const {
    ValorNutriente suma;
    for (const DiaResumen& dia : dias_) {
        suma += foods::Componente(dia.ingesta, idComponente);
    }
    return dias_.isEmpty() ? suma : suma.Por(1.0 / dias_.size());
}

std::optional<double> PresentadorResumenEncuesta::DesviacionTipica(int idComponente) const {
    const ValorNutriente media = Media(idComponente);
    if (!muestraDesviacion() || !media.esCantidad()) {
        return std::nullopt;
    }
    double cuadrados = 0;
    for (const DiaResumen& dia : dias_) {
        const double diferencia =
            foods::Componente(dia.ingesta, idComponente).cantidad() - media.cantidad();
        cuadrados += diferencia * diferencia;
    }
    const double varianza = cuadrados / (dias_.size() - 1);
    return varianza > 0 ? std::sqrt(varianza) : 0.0;
}

// ---------------------------------------------------------------------------
// Línea de referencia

QStringList LineaReferencia::Opciones() {
    return {QStringLiteral("80%"), QStringLiteral("66%"), QStringLiteral("33%")};
}

QString LineaReferencia::textoLista() const {
    return QString::number(porcentaje_) + '%';
}

void LineaReferencia::PonDeslizador(int valor) {
    porcentaje_ = 200 - std::clamp(valor, 0, 200);
}

bool LineaReferencia::PonTexto(const QString& texto) {
    const std::optional<double> numero = core::NumeroTecleado(texto);
    if (!numero) {
        return false;
    }
    porcentaje_ = static_cast<int>(std::lround(std::clamp(*numero, 0.0, 200.0)));
    return true;
}

// ---------------------------------------------------------------------------
// Componentes mostrados

ConfiguracionComponentes::ConfiguracionComponentes(QVector<ComponenteResumen> componentes)
    : componentes_(std::move(componentes)) {
    MuestraSeleccionados();
}

void ConfiguracionComponentes::MuestraGrupo(int idGrupoIngesta) {
    mostrados_.clear();
    for (const ComponenteResumen& componente : componentes_) {
        if (componente.idGrupoIngesta == idGrupoIngesta) {
            mostrados_.insert(componente.id);
        }
    }
}

void ConfiguracionComponentes::MuestraSeleccionados() {
    mostrados_.clear();
    for (const ComponenteResumen& componente : componentes_) {
        if (componente.preMostrado) {
            mostrados_.insert(componente.id);
        }
    }
}

void ConfiguracionComponentes::Marca(int idComponente, bool marcado) {
    if (marcado) {
        mostrados_.insert(idComponente);
    } else {
        mostrados_.remove(idComponente);
    }
    tocada_ = true;
}

void ConfiguracionComponentes::Graba(const QSqlDatabase& db) {
    QVector<foods::ComponenteVisible> marcas;
    for (const ComponenteResumen& componente : componentes_) {
        marcas.push_back({componente.id, componente.nombre, componente.idGrupoIngesta,
                          mostrados_.contains(componente.id)});
    }
    foods::GrabaComponentesPreMostrados(db, marcas);
    for (ComponenteResumen& componente : componentes_) {
        componente.preMostrado = mostrados_.contains(componente.id);
    }
    tocada_ = false;
}

void ConfiguracionComponentes::Aplica() {
    tocada_ = false;
}

void ConfiguracionComponentes::Cancela() {
    MuestraSeleccionados();
    tocada_ = false;
}

}  // namespace trofalia::surveys
