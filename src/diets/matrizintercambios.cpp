#include "diets/matrizintercambios.h"

#include <algorithm>
#include <cmath>

#include "core/numeros.h"
#include "diets/tablasintercambio.h"

namespace trofalia::diets {

namespace {

// Un decimal, mitades alejándose de cero sobre la cifra impresa: el mismo
// valor que se ve en la celda.
double Redondea1(double valor) {
    return core::FormatoNumero(valor, QStringLiteral("0.0")).toDouble();
}

// Por debajo de esto una diferencia es ruido de coma flotante.
constexpr double kCasiCero = 1e-9;

bool Libre(const Celda& celda) {
    return celda.estado == EstadoCelda::Libre;
}

int IndiceProteina(int toma, int grupo) {
    return (grupo - 1) * kTomasDia + toma;
}

int GrupoDeProteina(int indice) {
    return (indice - 1) / kTomasDia + 1;
}

double ProteinaDeHidratos(int grupo) {
    return IntercambiosHidratos().numero(grupo, 1);
}

double GrasaDeHidratos(int grupo) {
    return IntercambiosHidratos().numero(grupo, 2);
}

double GrasaDeProteicos(int grupo) {
    return IntercambiosProteicos().numero(grupo, 2);
}

// Deja el vector en el objetivo `objetivo`: los bloqueos que lo superan se
// liberan, las celdas libres se escalan a lo que queda y, si estaban todas a
// cero, lo recibe entero la mayor libre; después se redondea.
void ReescalaResto(VectorIntercambios& v, double objetivo) {
    double bloqueadas = v.SumaBloqueadas();
    if (bloqueadas > objetivo) {
        for (int i = 1; i <= v.n(); ++i) {
            if (v.celda(i).estado == EstadoCelda::Bloqueada) {
                v.celda(i).estado = EstadoCelda::Libre;
            }
        }
        bloqueadas = 0;
    }
    const double libres = v.SumaLibres();
    const double factor = libres > kCasiCero ? (objetivo - bloqueadas) / libres : 1.0;
    for (int i = 1; i <= v.n(); ++i) {
        if (Libre(v.celda(i))) {
            v.celda(i).valor *= factor;
        }
    }
    if (const auto mayor = v.Maxima(false, true)) {
        v.celda(*mayor).valor += objetivo - v.SumaTodas();
    }
    for (int i = 1; i <= v.n(); ++i) {
        if (v.celda(i).estado != EstadoCelda::Bloqueada) {
            v.celda(i).valor = Redondea1(v.celda(i).valor);
        }
    }
}

// Reparto de una diferencia `delta` (positiva: se da; negativa: se quita)
// entre las celdas libres `otras`, en proporción a sus pesos por su valor, en
// su orden; ninguna baja de cero. Lo que no cabe queda en el resultado.
double RepartePonderado(VectorIntercambios& v, const std::vector<int>& otras,
                        const std::vector<double>& pesos, double delta) {
    double total = 0;
    for (std::size_t j = 0; j < otras.size(); ++j) {
        total += pesos[j] * v.celda(otras[j]).valor;
    }
    for (std::size_t j = 0; j < otras.size() && std::fabs(delta) > 0.001; ++j) {
        Celda& celda = v.celda(otras[j]);
        const double peso = pesos[j] * celda.valor;
        if (peso <= 0 || total <= 0) {
            continue;
        }
        const double s = delta * peso / total;
        if (celda.valor + s < 0) {
            delta += celda.valor;
            celda.valor = 0;
        } else {
            celda.valor = Redondea1(celda.valor + s);
            delta -= s;
        }
        total -= peso;
    }
    return delta;
}

}  // namespace

QString NombreToma(int toma) {
    static const char* const nombres[kTomasDia] = {"Desayuno", "Media mañana", "Comida", "Merienda",
                                                   "Cena",     "Resopón",      "Otro"};
    if (toma < 1 || toma > kTomasDia) {
        return {};
    }
    return QString::fromUtf8(nombres[toma - 1]);
}

bool ObjetivoTomaAceptable(double objetivo) {
    return objetivo >= 0 && objetivo <= kMaximoObjetivoToma;
}

QString MensajeCorreccionBloqueo(int toma) {
    return QStringLiteral("No se puede repartir con el bloqueo preexistente.") +
           QStringLiteral("\r\r") +
           QStringLiteral("Se va a proceder a liberar las celdas bloqueadas del menú número ") +
           QString::number(toma) + QLatin1Char('.');
}

AporteGrupo AporteDeGrupo(PosicionCelda posicion) {
    switch (posicion.tipo) {
        case TipoVector::Hidratos:
            return {1, ProteinaDeHidratos(posicion.grupo), GrasaDeHidratos(posicion.grupo)};
        case TipoVector::Proteinas:
            return {0, 1, GrasaDeProteicos(posicion.grupo)};
        case TipoVector::Grasas:
            break;
    }
    return {0, 0, 1};
}

// ---------------------------------------------------------------------------
// VectorIntercambios

VectorIntercambios::VectorIntercambios(int n) : celdas_(static_cast<std::size_t>(n) + 1) {}

double VectorIntercambios::SumaLibres() const {
    double suma = 0;
    for (int i = 1; i <= n(); ++i) {
        if (celda(i).estado == EstadoCelda::Libre) {
            suma += celda(i).valor;
        }
    }
    return suma;
}

double VectorIntercambios::SumaBloqueadas() const {
    double suma = 0;
    for (int i = 1; i <= n(); ++i) {
        if (celda(i).estado == EstadoCelda::Bloqueada) {
            suma += celda(i).valor;
        }
    }
    return suma;
}

double VectorIntercambios::SumaTodas() const {
    return SumaLibres() + SumaBloqueadas();
}

int VectorIntercambios::Bloqueadas() const {
    int cuenta = 0;
    for (int i = 1; i <= n(); ++i) {
        if (celda(i).estado == EstadoCelda::Bloqueada) {
            ++cuenta;
        }
    }
    return cuenta;
}

std::optional<int> VectorIntercambios::Maxima(bool bloqueadasCuentan, bool actualCuenta) const {
    std::optional<int> mayor;
    double mejor = -1;
    for (int i = 1; i <= n(); ++i) {
        const Celda& c = celda(i);
        if (c.estado == EstadoCelda::Inactiva ||
            (c.estado == EstadoCelda::Bloqueada && !bloqueadasCuentan) ||
            (i == actual && !actualCuenta)) {
            continue;
        }
        if (c.valor > mejor) {
            mejor = c.valor;
            mayor = i;
        }
    }
    return mayor;
}

void VectorIntercambios::Redondea(bool bloqueadasCuentan, bool actualCuenta) {
    const auto mayor = Maxima(bloqueadasCuentan, actualCuenta);
    if (!mayor) {
        return;
    }
    for (int i = 1; i <= n(); ++i) {
        if (celda(i).estado != EstadoCelda::Bloqueada) {
            celda(i).valor = Redondea1(celda(i).valor);
        }
    }
    Celda& absorbe = celda(*mayor);
    absorbe.valor = 0;
    absorbe.valor = Redondea1(objetivo() - SumaTodas());
    // Muchas celdas pequeñas redondeadas hacia arriba pueden dejar la mayor
    // por debajo de cero: lo que falta sale de las otras no bloqueadas, de
    // la mayor a la menor.
    while (absorbe.valor < 0) {
        std::optional<int> otra;
        for (int i = 1; i <= n(); ++i) {
            if (i != *mayor && Libre(celda(i)) && celda(i).valor > 0 &&
                (!otra || celda(i).valor > celda(*otra).valor)) {
                otra = i;
            }
        }
        if (!otra) {
            break;
        }
        const double parte = std::min(celda(*otra).valor, -absorbe.valor);
        celda(*otra).valor = Redondea1(celda(*otra).valor - parte);
        absorbe.valor = Redondea1(absorbe.valor + parte);
    }
}

bool VectorIntercambios::AlternaBloqueo(int i) {
    Celda& c = celda(i);
    if (c.estado == EstadoCelda::Inactiva) {
        return false;
    }
    if (c.estado == EstadoCelda::Bloqueada) {
        c.estado = EstadoCelda::Libre;
        return true;
    }
    // Siempre quedan al menos dos celdas libres donde repartir.
    int libres = 0;
    for (int j = 1; j <= n(); ++j) {
        libres += Libre(celda(j)) ? 1 : 0;
    }
    if (Bloqueadas() >= n() - 2 || libres <= 2) {
        return false;
    }
    c.estado = EstadoCelda::Bloqueada;
    return true;
}

// ---------------------------------------------------------------------------
// MatrizIntercambios

MatrizIntercambios::MatrizIntercambios()
    : proteinas_(kTomasDia * kGruposProteicos), grasas_(kTomasDia) {
    for (int toma = 1; toma <= kTomasDia; ++toma) {
        filas_[static_cast<std::size_t>(toma)] = VectorIntercambios(kGruposHidratos);
    }
    usadas_.fill(true);
}

VectorIntercambios& MatrizIntercambios::filaEditable(int toma) {
    return filas_.at(static_cast<std::size_t>(toma));
}

const VectorIntercambios& MatrizIntercambios::fila(int toma) const {
    return filas_.at(static_cast<std::size_t>(toma));
}

std::vector<QString> MatrizIntercambios::Reparte(int idPatron, const RepartoSugerido& sugerido,
                                                 const RepartoInicial& inicial) {
    if (patron_ != idPatron) {
        for (int toma = 1; toma <= kTomasDia; ++toma) {
            VectorIntercambios& f = filaEditable(toma);
            f.setObjetivo(0);
            for (int j = 1; j <= f.n(); ++j) {
                f.celda(j).valor = 0;
            }
            f.marca.reset();
        }
        patron_ = idPatron;
    }
    sugerido_ = sugerido;
    inicial_ = inicial;
    for (int toma = 1; toma <= kTomasDia; ++toma) {
        const bool usada = inicial.usada[static_cast<std::size_t>(toma - 1)];
        if (usada != tomaUsada(toma)) {
            ActivaToma(toma, usada);
        }
    }
    std::vector<QString> avisos;
    for (int toma = 1; toma <= kTomasDia; ++toma) {
        if (auto aviso =
                NuevoObjetivoToma(toma, inicial.hidratosToma[static_cast<std::size_t>(toma - 1)])) {
            avisos.push_back(*aviso);
        }
    }
    repartida_ = true;
    CalculaAportes();
    return avisos;
}

std::optional<QString> MatrizIntercambios::CambiaObjetivoToma(int toma, double objetivo) {
    auto aviso = NuevoObjetivoToma(toma, objetivo);
    if (repartida_) {
        CalculaAportes();
    }
    return aviso;
}

std::optional<QString> MatrizIntercambios::NuevoObjetivoToma(int toma, double objetivo) {
    VectorIntercambios& f = filaEditable(toma);
    if (f.marca && f.objetivo() == objetivo) {
        return std::nullopt;
    }
    f.setObjetivo(objetivo);
    std::optional<QString> aviso;
    if (!f.marca) {
        if (objetivo > 0) {
            for (int j = 1; j <= f.n(); ++j) {
                Celda& c = f.celda(j);
                if (c.estado == EstadoCelda::Inactiva) {
                    continue;
                }
                c.valor = objetivo *
                          sugerido_[static_cast<std::size_t>(j)][static_cast<std::size_t>(toma)];
                c.estado = EstadoCelda::Libre;
            }
            f.Redondea(false, false);
            f.marca = objetivo;
        }
        return aviso;
    }
    double bloqueadas = f.SumaBloqueadas();
    if (bloqueadas > objetivo) {
        aviso = MensajeCorreccionBloqueo(toma);
        for (int j = 1; j <= f.n(); ++j) {
            if (f.celda(j).estado == EstadoCelda::Bloqueada) {
                f.celda(j).estado = EstadoCelda::Libre;
            }
        }
        bloqueadas = 0;
    }
    if (objetivo <= 0) {
        for (int j = 1; j <= f.n(); ++j) {
            if (f.celda(j).estado != EstadoCelda::Inactiva) {
                f.celda(j).valor = 0;
            }
        }
        return aviso;
    }
    const double libres = f.SumaTodas() - bloqueadas;
    if (libres > kCasiCero) {
        const double factor = (objetivo - bloqueadas) / libres;
        for (int j = 1; j <= f.n(); ++j) {
            if (Libre(f.celda(j))) {
                f.celda(j).valor *= factor;
            }
        }
        f.Redondea(true, true);
        return aviso;
    }
    // La parte libre está vacía (la fila se vació con un objetivo 0): no hay
    // proporción que conservar, así que se vuelve a repartir según el patrón.
    double pesos = 0;
    int cuantas = 0;
    for (int j = 1; j <= f.n(); ++j) {
        if (Libre(f.celda(j))) {
            pesos += sugerido_[static_cast<std::size_t>(j)][static_cast<std::size_t>(toma)];
            ++cuantas;
        }
    }
    for (int j = 1; j <= f.n(); ++j) {
        if (!Libre(f.celda(j))) {
            continue;
        }
        const double peso =
            pesos > kCasiCero
                ? sugerido_[static_cast<std::size_t>(j)][static_cast<std::size_t>(toma)] / pesos
                : 1.0 / cuantas;
        f.celda(j).valor = (objetivo - bloqueadas) * peso;
    }
    f.Redondea(false, true);
    return aviso;
}

void MatrizIntercambios::OlvidaRepartoProteinas() {
    proteinas_.marca.reset();
}

void MatrizIntercambios::OlvidaRepartoGrasas() {
    grasas_.marca.reset();
}

void MatrizIntercambios::ActivaToma(int toma, bool usada) {
    if (toma < 1 || toma > kTomasDia) {
        return;
    }
    const EstadoCelda estado = usada ? EstadoCelda::Libre : EstadoCelda::Inactiva;
    VectorIntercambios& f = filaEditable(toma);
    for (int j = 1; j <= f.n(); ++j) {
        f.celda(j).estado = estado;
    }
    for (int grupo = 1; grupo <= kGruposProteicos; ++grupo) {
        proteinas_.celda(IndiceProteina(toma, grupo)).estado = estado;
    }
    grasas_.celda(toma).estado = estado;
    usadas_[static_cast<std::size_t>(toma)] = usada;
}

const VectorIntercambios& MatrizIntercambios::vectorDe(const PosicionCelda& p) const {
    switch (p.tipo) {
        case TipoVector::Hidratos:
            return fila(p.toma);
        case TipoVector::Proteinas:
            return proteinas_;
        case TipoVector::Grasas:
            break;
    }
    return grasas_;
}

VectorIntercambios& MatrizIntercambios::vectorDe(const PosicionCelda& p) {
    return const_cast<VectorIntercambios&>(std::as_const(*this).vectorDe(p));
}

int MatrizIntercambios::indice(const PosicionCelda& p) {
    switch (p.tipo) {
        case TipoVector::Hidratos:
            return p.grupo;
        case TipoVector::Proteinas:
            return IndiceProteina(p.toma, p.grupo);
        case TipoVector::Grasas:
            break;
    }
    return p.toma;
}

bool MatrizIntercambios::Valida(const PosicionCelda& p) {
    if (p.toma < 1 || p.toma > kTomasDia) {
        return false;
    }
    switch (p.tipo) {
        case TipoVector::Hidratos:
            return p.grupo >= 1 && p.grupo <= kGruposHidratos;
        case TipoVector::Proteinas:
            return p.grupo >= 1 && p.grupo <= kGruposProteicos;
        case TipoVector::Grasas:
            break;
    }
    return p.grupo == 1;
}

void MatrizIntercambios::Selecciona(const PosicionCelda& posicion) {
    if (!Valida(posicion)) {
        return;
    }
    seleccionada_ = posicion;
    vectorDe(posicion).actual = indice(posicion);
}

std::optional<double> MatrizIntercambios::LimiteSuperior(const PosicionCelda& posicion) const {
    if (!Valida(posicion) || estado(posicion) != EstadoCelda::Libre) {
        return std::nullopt;
    }
    const VectorIntercambios& v = vectorDe(posicion);
    const double limite = v.objetivo() - v.SumaBloqueadas();
    if (limite <= 0) {
        return std::nullopt;
    }
    return limite;
}

void MatrizIntercambios::CambiaCelda(const PosicionCelda& posicion, double nuevo) {
    const auto limite = LimiteSuperior(posicion);
    if (!limite || std::isnan(nuevo)) {
        return;
    }
    Selecciona(posicion);
    const int k = indice(posicion);
    const double anterior = vectorDe(posicion).celda(k).valor;
    nuevo = std::clamp(nuevo, 0.0, *limite);
    if (nuevo == anterior) {
        return;
    }
    switch (posicion.tipo) {
        case TipoVector::Hidratos:
            CambioEnCarbohidratos(posicion.toma, k, anterior, nuevo);
            CalculaAportes();
            break;
        case TipoVector::Proteinas:
            CambioEnProteinas(k, anterior, nuevo);
            CalculaContaminacionP();
            break;
        case TipoVector::Grasas:
            CambioEnGrasas(k, anterior, nuevo);
            break;
    }
}

void MatrizIntercambios::CambioEnCarbohidratos(int toma, int k, double anterior, double nuevo) {
    VectorIntercambios& f = filaEditable(toma);
    std::vector<int> otras;
    for (int j = 1; j <= f.n(); ++j) {
        if (j != k && Libre(f.celda(j))) {
            otras.push_back(j);
        }
    }
    // Sin redondear la diferencia: la fila conserva exactamente su suma.
    const double deltaInicial = anterior - nuevo;
    double delta = deltaInicial;
    double resto = f.SumaLibres() - anterior;
    const auto ligero = [](int grupo) {
        return (1 - ProteinaDeHidratos(grupo)) * (1 - GrasaDeHidratos(grupo));
    };
    const auto pesado = [](int grupo) {
        return ProteinaDeHidratos(grupo) * GrasaDeHidratos(grupo);
    };

    if (std::fabs(resto) <= kCasiCero) {
        double pesos = 0;
        for (const int j : otras) {
            pesos += ligero(j);
        }
        std::size_t quedan = otras.size();
        for (const int j : otras) {
            double s;
            if (optimizaReparto) {
                s = pesos > 0 ? delta * ligero(j) / pesos : 0;
                pesos -= ligero(j);
            } else {
                s = delta / static_cast<double>(quedan);
                --quedan;
            }
            f.celda(j).valor = s;
            delta -= s;
        }
    } else {
        double pesos = 0;
        for (const int j : otras) {
            const double v = f.celda(j).valor;
            if (v > 0) {
                pesos += v * (delta < 0 ? pesado(j) : ligero(j));
            }
        }
        struct Tentativa {
            int j;
            double tentativo;
            double original;
        };
        std::vector<Tentativa> tentativas;
        for (const int j : otras) {
            const double v = f.celda(j).valor;
            if (v == 0) {
                continue;
            }
            double s;
            if (optimizaReparto) {
                const double u = v * (deltaInicial < 0 ? pesado(j) : ligero(j));
                s = pesos > 0 ? delta * u / pesos : 0;
                pesos -= u;
                tentativas.push_back({j, v + s, v});
            } else {
                s = resto > kCasiCero ? delta * v / resto : 0;
                resto -= v;
            }
            f.celda(j).valor = v + s;
            delta -= s;
        }
        if (optimizaReparto && deltaInicial < 0) {
            // Lo que se quita sale antes de los grupos que más proteína y
            // grasa traen, sin dejar ninguno por debajo de cero.
            std::stable_sort(
                tentativas.begin(), tentativas.end(),
                [](const Tentativa& a, const Tentativa& b) { return a.tentativo < b.tentativo; });
            double resta = deltaInicial;
            double u = 0;
            for (const Tentativa& t : tentativas) {
                u += t.original * pesado(t.j);
            }
            for (const Tentativa& t : tentativas) {
                const double peso = t.original * pesado(t.j);
                double s = u > 0 ? resta * peso / u : 0;
                s = std::max(s, -t.original);
                f.celda(t.j).valor = t.original + s;
                u -= peso;
                resta -= s;
            }
            // Si el orden dejó algo sin quitar, sale de las que aún tienen.
            for (const Tentativa& t : tentativas) {
                if (resta >= -kCasiCero) {
                    break;
                }
                Celda& c = f.celda(t.j);
                const double s = std::max(resta, -c.valor);
                c.valor += s;
                resta -= s;
            }
        }
    }
    for (const int j : otras) {
        if (f.celda(j).valor < 0) {
            f.celda(j).valor = 0;
        }
    }
    f.celda(k).valor = nuevo;
    if (redondeo) {
        f.Redondea(false, false);
    }
}

void MatrizIntercambios::CambioEnProteinas(int k, double anterior, double nuevo) {
    VectorIntercambios& v = proteinas_;
    std::vector<int> otras;
    std::vector<double> pesos;
    for (int i = 1; i <= v.n(); ++i) {
        if (i != k && Libre(v.celda(i))) {
            otras.push_back(i);
            pesos.push_back(2 - GrasaDeProteicos(GrupoDeProteina(i)));
        }
    }
    const double delta = anterior - nuevo;
    const double resto = v.SumaLibres() - anterior;
    if (std::fabs(resto) <= kCasiCero) {
        double total = 0;
        for (const double w : pesos) {
            total += w;
        }
        for (std::size_t j = 0; j < otras.size(); ++j) {
            v.celda(otras[j]).valor = total > 0 ? delta * pesos[j] / total : 0;
        }
    } else {
        RepartePonderado(v, otras, pesos, delta);
    }
    v.celda(k).valor = nuevo;
    v.Redondea(false, false);
}

void MatrizIntercambios::CambioEnGrasas(int k, double anterior, double nuevo) {
    VectorIntercambios& v = grasas_;
    std::vector<int> otras;
    for (int i = 1; i <= v.n(); ++i) {
        if (i != k && Libre(v.celda(i))) {
            otras.push_back(i);
        }
    }
    const double delta = anterior - nuevo;
    const double resto = v.SumaLibres() - anterior;
    if (std::fabs(resto) <= kCasiCero) {
        for (const int i : otras) {
            v.celda(i).valor = delta / static_cast<double>(otras.size());
        }
    } else {
        RepartePonderado(v, otras, std::vector<double>(otras.size(), 1.0), delta);
    }
    v.celda(k).valor = nuevo;
    v.Redondea(false, false);
}

bool MatrizIntercambios::AlternaBloqueo(const PosicionCelda& posicion) {
    if (!Valida(posicion)) {
        return false;
    }
    return vectorDe(posicion).AlternaBloqueo(indice(posicion));
}

void MatrizIntercambios::CalculaAportes() {
    CalculaContaminacionHC();
    CalculaContaminacionP();
}

void MatrizIntercambios::CalculaContaminacionHC() {
    double proteinas = 0;
    double grasas = 0;
    for (int toma = 1; toma <= kTomasDia; ++toma) {
        const VectorIntercambios& f = fila(toma);
        for (int j = 1; j <= f.n(); ++j) {
            if (f.celda(j).estado != EstadoCelda::Inactiva) {
                proteinas += f.celda(j).valor * ProteinaDeHidratos(j);
                grasas += f.celda(j).valor * GrasaDeHidratos(j);
            }
        }
    }
    proteinasDeHidratos_ = Redondea1(proteinas);
    grasasDeHidratos_ = Redondea1(grasas);
    const double resto = inicial_.totalProteinas - proteinasDeHidratos_;
    NuevoResto(proteinas_, resto > 0 ? Redondea1(resto) : 0, errorProteinas_);
}

void MatrizIntercambios::CalculaContaminacionP() {
    double grasas = 0;
    for (int i = 1; i <= proteinas_.n(); ++i) {
        if (proteinas_.celda(i).estado != EstadoCelda::Inactiva) {
            grasas += proteinas_.celda(i).valor * GrasaDeProteicos(GrupoDeProteina(i));
        }
    }
    grasasDeProteinas_ = Redondea1(grasas);
    const double aportadas = Redondea1(grasasDeHidratos_ + grasasDeProteinas_);
    NuevoResto(grasas_, Redondea1(inicial_.totalGrasas - aportadas), errorGrasas_);
}

// Lo que queda de proteína o de grasa por repartir (`v` es el vector de
// proteínas o el de grasas; su celda de la toma m y el primer grupo es la
// misma fórmula en ambos). Se rehace en cada cálculo de aportes, cambie o no
// el resto: así un vector que dejó de sumar su objetivo (una toma que vuelve
// a usarse con sus valores de antes) queda corregido.
void MatrizIntercambios::NuevoResto(VectorIntercambios& v, double resto, bool& error) {
    const int principal1 = inicial_.principal1;
    const int principal2 = inicial_.principal2;
    if (resto <= 0) {
        v.setObjetivo(0);
        v.marca.reset();
        error = true;
        for (int i = 1; i <= v.n(); ++i) {
            if (v.celda(i).estado != EstadoCelda::Inactiva) {
                v.celda(i).valor = 0;
            }
        }
        return;
    }
    error = false;
    v.setObjetivo(resto);
    if (v.marca) {
        ReescalaResto(v, resto);
    } else {
        for (int i = 1; i <= v.n(); ++i) {
            if (v.celda(i).estado != EstadoCelda::Inactiva) {
                v.celda(i).valor = 0;
            }
        }
        const double s1 = principal1 >= 1 && principal1 <= kTomasDia
                              ? inicial_.porcentaje[static_cast<std::size_t>(principal1 - 1)]
                              : 0;
        const double s2 = principal2 >= 1 && principal2 <= kTomasDia
                              ? inicial_.porcentaje[static_cast<std::size_t>(principal2 - 1)]
                              : 0;
        if (s1 + s2 > 0) {
            if (s1 > 0 && v.celda(principal1).estado != EstadoCelda::Inactiva) {
                v.celda(principal1).valor = Redondea1(resto * s1 / (s1 + s2));
            }
            if (s2 > 0 && v.celda(principal2).estado != EstadoCelda::Inactiva) {
                v.celda(principal2).valor = Redondea1(resto * s2 / (s1 + s2));
            }
        }
        v.marca = resto;
    }
    v.Redondea(false, false);
}

bool MatrizIntercambios::errorProteinas() const {
    return errorProteinas_;
}

bool MatrizIntercambios::errorGrasas() const {
    return errorGrasas_;
}

double MatrizIntercambios::valor(const PosicionCelda& posicion) const {
    if (!Valida(posicion)) {
        return 0;
    }
    return vectorDe(posicion).celda(indice(posicion)).valor;
}

EstadoCelda MatrizIntercambios::estado(const PosicionCelda& posicion) const {
    if (!Valida(posicion)) {
        return EstadoCelda::Inactiva;
    }
    return vectorDe(posicion).celda(indice(posicion)).estado;
}

double MatrizIntercambios::objetivoToma(int toma) const {
    return fila(toma).objetivo();
}

bool MatrizIntercambios::tomaUsada(int toma) const {
    return usadas_.at(static_cast<std::size_t>(toma));
}

double MatrizIntercambios::SumaColumna(int columna) const {
    double suma = 0;
    if (columna >= 1 && columna <= kGruposHidratos) {
        for (int toma = 1; toma <= kTomasDia; ++toma) {
            const Celda& c = fila(toma).celda(columna);
            suma += c.estado == EstadoCelda::Inactiva ? 0 : c.valor;
        }
    } else if (columna > kGruposHidratos && columna <= kGruposHidratos + kGruposProteicos) {
        const int grupo = columna - kGruposHidratos;
        for (int toma = 1; toma <= kTomasDia; ++toma) {
            const Celda& c = proteinas_.celda(IndiceProteina(toma, grupo));
            suma += c.estado == EstadoCelda::Inactiva ? 0 : c.valor;
        }
    } else if (columna == kGruposHidratos + kGruposProteicos + 1) {
        suma = grasas_.SumaTodas();
    }
    return suma;
}

BarrasAporte MatrizIntercambios::Barras() const {
    BarrasAporte barras;
    const double totalP = inicial_.totalProteinas;
    const double r = totalP > 0 ? proteinasDeHidratos_ / totalP : 1.0;
    barras.proteinasCompletas = r >= 1;
    barras.proteinas = std::min(r, 1.0);

    const double aportadas = grasasDeHidratos_ + grasasDeProteinas_;
    const double totalG = inicial_.totalGrasas;
    barras.grasasCompletas = totalG <= 0 || aportadas / totalG >= 1;
    const double base = barras.grasasCompletas ? aportadas : totalG;
    if (base > 0) {
        barras.grasasDeHidratos = grasasDeHidratos_ / base;
        barras.grasasDeProteinas = grasasDeProteinas_ / base;
    }
    return barras;
}

ValoresMatriz MatrizIntercambios::Valores() const {
    ValoresMatriz valores;
    for (int toma = 1; toma <= kTomasDia; ++toma) {
        const auto t = static_cast<std::size_t>(toma);
        valores.usada[t] = tomaUsada(toma);
        const auto deCelda = [](const Celda& c) {
            return c.estado == EstadoCelda::Inactiva ? 0.0 : c.valor;
        };
        for (int j = 1; j <= kGruposHidratos; ++j) {
            valores.hidratos[t][static_cast<std::size_t>(j)] = deCelda(fila(toma).celda(j));
        }
        for (int grupo = 1; grupo <= kGruposProteicos; ++grupo) {
            valores.proteinas[static_cast<std::size_t>(grupo)][t] =
                deCelda(proteinas_.celda(IndiceProteina(toma, grupo)));
        }
        valores.grasas[t] = deCelda(grasas_.celda(toma));
    }
    return valores;
}

}  // namespace trofalia::diets
