#include "diets/disenointercambios.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "core/numeros.h"
#include "foods/factoresenergia.h"

namespace trofalia::diets {

namespace {

constexpr std::array<double, 3> kKcalPorGramo{
    foods::kKcalPorGramoHidratos, foods::kKcalPorGramoProteinas, foods::kKcalPorGramoGrasas};
using foods::kKcalPorGramoAlcohol;
// El asistente redondea los kilojulios con 4,18 (el resumen de ingestas, 4,186).
constexpr double kKjPorKcal = 4.18;
// Ningún macronutriente baja del 5 % de la energía.
constexpr double kPorcentajeMinimo = 5;
// Ancho mínimo de un tramo de la barra de porcentajes (fracción de la barra).
constexpr double kTramoMinimo = 0.05;
// Hidratos de los complementos: gramos × 4 / 3,75.
constexpr double kAjusteHidratosComplementos =
    foods::kKcalPorGramoProteinas / foods::kKcalPorGramoHidratos;

double UnDecimal(double valor) {
    return core::ValorAlInicio(core::FormatoNumero(valor, QStringLiteral("0.0;-0.0")));
}

double DosDecimales(double valor) {
    return core::ValorAlInicio(core::FormatoNumero(valor, QStringLiteral("0.00;-0.00")));
}

double Entero(double valor) {
    return core::ValorAlInicio(core::FormatoNumero(valor, QStringLiteral("0;-0")));
}

int Indice(Macro macro) {
    return static_cast<int>(macro);
}

bool TomaValida(int toma) {
    return toma >= 1 && toma <= kTomasDia;
}

// Los dos macronutrientes que reparten el resto cuando se teclea uno, en el
// orden en que se calculan.
std::pair<int, int> Otros(Macro macro) {
    switch (macro) {
        case Macro::Hidratos:
            return {1, 2};
        case Macro::Proteinas:
            return {0, 2};
        case Macro::Grasas:
            return {1, 0};
    }
    return {1, 2};
}

}  // namespace

// ---------------------------------------------------------------- complementos

std::optional<QString> ListaComplementos::Agrega(const ComplementoCatalogo& complemento,
                                                 double cantidad, int toma) {
    if (!(cantidad > 0)) {
        return kIngreseCantidad;
    }
    if (!TomaValida(toma)) {
        return kElijaToma;
    }
    const double factor = cantidad / 100;
    filas_.append(FilaComplemento{complemento.id, complemento.nombre, cantidad, toma,
                                  complemento.kcal * factor, complemento.hc * factor,
                                  complemento.p * factor, complemento.g * factor});
    return std::nullopt;
}

QString ListaComplementos::PreguntaElimina(int fila) const {
    if (fila < 0 || fila >= filas_.size()) {
        return {};
    }
    const FilaComplemento& f = filas_.at(fila);
    return QStringLiteral("Confirme la eliminación de %1 g de %2 asociado a %3")
        .arg(core::NumeroATexto(f.cantidad), f.nombre, NombreToma(f.toma));
}

void ListaComplementos::Elimina(int fila) {
    if (fila >= 0 && fila < filas_.size()) {
        filas_.removeAt(fila);
    }
}

TotalesComplementos ListaComplementos::Totales() const {
    TotalesComplementos t;
    for (const FilaComplemento& f : filas_) {
        t.kcal += f.kcal;
        t.hc += f.hc;
        t.p += f.p;
        t.g += f.g;
    }
    t.hc *= kAjusteHidratosComplementos;
    return t;
}

std::array<bool, kTomasDia> ListaComplementos::TomasConComplementos() const {
    std::array<bool, kTomasDia> tomas{};
    for (const FilaComplemento& f : filas_) {
        tomas[static_cast<std::size_t>(f.toma - 1)] = true;
    }
    return tomas;
}

// ---------------------------------------------------------------- patrón

void CalculoDieta::CargaPatron(const Patron& patron) {
    alcoholEnGramos_ = false;
    const double alcohol = patron.e > 0 ? patron.ea / patron.e * 100 : 0;
    alcoholPorcentaje_ = alcohol;
    porcentajes_ = {UnDecimal(patron.hc), UnDecimal(patron.p), UnDecimal(patron.g)};
    FijaPorcentaje(Macro::Hidratos, patron.hc);
    FijaEnergia(patron.e);
    FijaAlcoholPorcentaje(alcohol);
    usadas_ = {};
    repartos_ = {};
    for (std::size_t i = 0; i < usadas_.size(); ++i) {
        if (patron.d[i] > 0) {
            usadas_[i] = true;
            repartos_[i] = Entero(patron.d[i]);
        }
    }
    CalculaResumen();
}

// ---------------------------------------------------------------- energía y alcohol

std::optional<Aviso> CalculoDieta::FijaEnergia(double kcal) {
    if (!(kcal >= 100 && kcal <= 10000)) {
        return Aviso{kTituloValorErroneo, kEnergiaFueraDeRango};
    }
    energia_ = Entero(kcal);
    if (alcoholEnGramos_) {
        FijaAlcoholGramos(alcoholGramos_);
    } else {
        FijaAlcoholPorcentaje(alcoholPorcentaje_);
    }
    CalculaResumen();
    return std::nullopt;
}

double CalculoDieta::kj() const {
    return Entero(energia_ * kKjPorKcal);
}

void CalculoDieta::FijaAlcoholPorcentaje(double porcentaje) {
    alcoholPorcentaje_ = UnDecimal(std::clamp(porcentaje, 0.0, 100.0));
    alcoholGramos_ = UnDecimal(alcoholPorcentaje_ / 100 * energia_ / kKcalPorGramoAlcohol);
    CalculaResumen();
}

void CalculoDieta::FijaAlcoholGramos(double gramos) {
    alcoholGramos_ = UnDecimal(std::clamp(gramos, 0.0, energia_ / kKcalPorGramoAlcohol));
    alcoholPorcentaje_ = energia_ > 0 ? UnDecimal(alcoholKcal() / energia_ * 100) : 0;
    CalculaResumen();
}

double CalculoDieta::alcoholKcal() const {
    return Entero(alcoholGramos_ * kKcalPorGramoAlcohol);
}

double CalculoDieta::energiaMacro() const {
    return energia_ - alcoholKcal();
}

// ---------------------------------------------------------------- perfil

void CalculoDieta::FijaPorcentaje(Macro macro, double porcentaje) {
    const int editado = Indice(macro);
    if (bloqueos_[editado]) {
        return;
    }
    double disponible = 100;
    bool hayBloqueo = false;
    for (int i = 0; i < 3; ++i) {
        if (bloqueos_[i]) {
            disponible -= porcentajes_[i];
            hayBloqueo = true;
        }
    }
    if (!hayBloqueo) {
        disponible = 100 - kPorcentajeMinimo;
    }
    const double valor = std::max(kPorcentajeMinimo,
                                  std::min(UnDecimal(porcentaje), disponible - kPorcentajeMinimo));
    porcentajes_[editado] = valor;

    const auto [primero, segundo] = Otros(macro);
    if (!bloqueos_[primero] && !bloqueos_[segundo]) {
        const double resto = 100 - valor;
        const double suma = porcentajes_[primero] + porcentajes_[segundo];
        double a = UnDecimal(suma > 0 ? resto * porcentajes_[primero] / suma : resto / 2);
        double b = UnDecimal(resto - a);
        if (a <= b && a < kPorcentajeMinimo) {
            a = kPorcentajeMinimo;
            b = UnDecimal(resto - kPorcentajeMinimo);
        } else if (b < a && b < kPorcentajeMinimo) {
            b = kPorcentajeMinimo;
            a = UnDecimal(resto - kPorcentajeMinimo);
        }
        porcentajes_[primero] = a;
        porcentajes_[segundo] = b;
    } else {
        const int libre = bloqueos_[primero] ? segundo : primero;
        porcentajes_[libre] = UnDecimal(disponible - valor);
    }
    CalculaResumen();
}

double CalculoDieta::porcentaje(Macro macro) const {
    return porcentajes_[Indice(macro)];
}

double CalculoDieta::gramos(Macro macro) const {
    const int i = Indice(macro);
    return UnDecimal(energiaMacro() * porcentajes_[i] / 100 / kKcalPorGramo[i]);
}

void CalculoDieta::AlternaBloqueo(Macro macro) {
    const int i = Indice(macro);
    bloqueos_[i] = !bloqueos_[i];
    if (std::count(bloqueos_.begin(), bloqueos_.end(), false) == 1) {
        bloqueos_.fill(bloqueos_[i]);
    }
}

bool CalculoDieta::bloqueado(Macro macro) const {
    return bloqueos_[Indice(macro)];
}

bool CalculoDieta::BarraMovible() const {
    return !std::all_of(bloqueos_.begin(), bloqueos_.end(), [](bool b) { return b; });
}

std::optional<Aviso> CalculoDieta::ArrastraBorde(int borde, double posicion) {
    if (borde != 1 && borde != 2) {
        return std::nullopt;
    }
    if ((borde == 1 && bloqueos_[0]) || (borde == 2 && bloqueos_[2])) {
        return Aviso{kTituloAviso, kRegionFijada};
    }
    const double suma = porcentajes_[0] + porcentajes_[1] + porcentajes_[2];
    if (!(suma > 0)) {
        return std::nullopt;
    }
    const double x = std::clamp(posicion, 0.0, 1.0);
    double hc = porcentajes_[0] / suma;
    double p = porcentajes_[1] / suma;
    double g = porcentajes_[2] / suma;
    if (bloqueos_[1]) {
        // Las proteínas fijas arrastran el otro borde con ellas.
        if (borde == 1) {
            hc = std::clamp(x, kTramoMinimo, 1.0);
            const double resto = 1 - hc - p;
            if (resto <= kTramoMinimo) {
                return std::nullopt;
            }
            g = resto;
        } else {
            g = 1 - std::clamp(x, 0.0, 1 - kTramoMinimo);
            const double resto = 1 - p - g;
            if (resto <= kTramoMinimo) {
                return std::nullopt;
            }
            hc = resto;
        }
    } else if (borde == 1) {
        const double borde2 = hc + p;
        hc = std::clamp(x, kTramoMinimo, borde2 - kTramoMinimo);
        p = borde2 - hc;
    } else {
        const double borde2 = std::clamp(x, hc + kTramoMinimo, 1 - kTramoMinimo);
        p = borde2 - hc;
        g = 1 - borde2;
    }
    const double total = hc + p + g;
    porcentajes_ = {UnDecimal(hc / total * 100), UnDecimal(p / total * 100),
                    UnDecimal(g / total * 100)};
    // El tramo que se calcula por diferencia se queda con lo que se pierde al
    // redondear a un decimal, para que los tres sigan sumando 100.
    const std::size_t porDiferencia = !bloqueos_[1] ? 1 : (borde == 1 ? 2 : 0);
    double otros = 0;
    for (std::size_t i = 0; i < porcentajes_.size(); ++i) {
        if (i != porDiferencia) {
            otros += porcentajes_[i];
        }
    }
    porcentajes_[porDiferencia] = UnDecimal(100 - otros);
    CalculaResumen();
    return std::nullopt;
}

// ---------------------------------------------------------------- tomas

std::optional<Aviso> CalculoDieta::MarcaToma(int toma, bool usada) {
    if (!TomaValida(toma)) {
        return std::nullopt;
    }
    const auto i = static_cast<std::size_t>(toma - 1);
    if (usada) {
        usadas_[i] = true;
        return std::nullopt;
    }
    if (!usadas_[i]) {
        return std::nullopt;
    }
    if (std::count(usadas_.begin(), usadas_.end(), true) == 1) {
        return Aviso{kTituloError, kUltimaToma};
    }
    usadas_[i] = false;
    repartos_[i] = 0;
    return std::nullopt;
}

std::optional<Aviso> CalculoDieta::FijaReparto(int toma, double porcentaje) {
    if (!TomaValida(toma)) {
        return std::nullopt;
    }
    const auto i = static_cast<std::size_t>(toma - 1);
    const double valor = Entero(porcentaje);
    if (valor > 100) {
        return Aviso{kTituloError, kRepartoSupera100};
    }
    if (valor <= 0) {
        return MarcaToma(toma, false);
    }
    usadas_[i] = true;
    repartos_[i] = valor;
    return std::nullopt;
}

bool CalculoDieta::tomaUsada(int toma) const {
    return TomaValida(toma) && usadas_[static_cast<std::size_t>(toma - 1)];
}

double CalculoDieta::reparto(int toma) const {
    return TomaValida(toma) ? repartos_[static_cast<std::size_t>(toma - 1)] : 0;
}

int CalculoDieta::SumaReparto() const {
    double suma = 0;
    for (double r : repartos_) {
        suma = Entero(suma + r);
    }
    return static_cast<int>(suma);
}

void CalculoDieta::Reparte100() {
    const int suma = SumaReparto();
    if (suma <= 0) {
        return;
    }
    const double factor = 1 + static_cast<double>(100 - suma) / suma;
    for (double& r : repartos_) {
        r = Entero(r * factor);
    }
    std::size_t mayor = 0;
    for (std::size_t i = 1; i < repartos_.size(); ++i) {
        if (repartos_[i] > repartos_[mayor]) {
            mayor = i;
        }
    }
    double otros = 0;
    for (std::size_t i = 0; i < repartos_.size(); ++i) {
        if (i != mayor) {
            otros += repartos_[i];
        }
    }
    FijaReparto(static_cast<int>(mayor) + 1, 100 - otros);
}

// ---------------------------------------------------------------- complementos y resumen

void CalculoDieta::FijaComplementos(const TotalesComplementos& totales,
                                    const std::array<bool, kTomasDia>& tomas) {
    complementos_ = {totales.kcal, UnDecimal(totales.hc), UnDecimal(totales.p),
                     UnDecimal(totales.g)};
    tomasComplementos_ = tomas;
    CalculaResumen();
}

bool CalculoDieta::tomaConComplementos(int toma) const {
    return TomaValida(toma) && tomasComplementos_[static_cast<std::size_t>(toma - 1)];
}

double CalculoDieta::energiaACompletar() const {
    return energiaMacro() - complementos_.kcal;
}

double CalculoDieta::gramosACompletar(Macro macro) const {
    const std::array<double, 3> deComplementos{complementos_.hc, complementos_.p, complementos_.g};
    return gramos(macro) - deComplementos[static_cast<std::size_t>(Indice(macro))];
}

double CalculoDieta::perfilACompletar(Macro macro) const {
    return perfilACompletar_[Indice(macro)];
}

void CalculoDieta::CalculaResumen() {
    std::array<double, 3> energias{};
    double total = 0;
    for (int i = 0; i < 3; ++i) {
        energias[i] = gramosACompletar(static_cast<Macro>(i)) * kKcalPorGramo[i];
        total += energias[i];
    }
    if (total > 0) {
        for (int i = 0; i < 3; ++i) {
            perfilACompletar_[i] = UnDecimal(energias[i] / total * 100);
        }
    }
}

// ---------------------------------------------------------------- reparto inicial

RepartoInicial CalculoDieta::Reparto1() const {
    RepartoInicial r;
    const double energia = energiaACompletar();
    const double hidratos = perfilACompletar_[0];
    std::vector<int> usadas;
    for (std::size_t i = 0; i < usadas_.size(); ++i) {
        r.usada[i] = usadas_[i];
        r.porcentaje[i] = repartos_[i];
        r.hidratosToma[i] = UnDecimal(energia * hidratos * repartos_[i] / 375000);
        if (usadas_[i]) {
            usadas.push_back(static_cast<int>(i));
        }
    }
    r.totalHidratos = UnDecimal(gramosACompletar(Macro::Hidratos) / 10);
    r.totalProteinas = UnDecimal(gramosACompletar(Macro::Proteinas) / 10);
    r.totalGrasas = UnDecimal(gramosACompletar(Macro::Grasas) / 10);
    std::stable_sort(usadas.begin(), usadas.end(), [&r](int a, int b) {
        return r.hidratosToma[static_cast<std::size_t>(a)] >
               r.hidratosToma[static_cast<std::size_t>(b)];
    });
    if (!usadas.empty()) {
        r.principal1 = usadas[0] + 1;
    }
    if (usadas.size() > 1) {
        r.principal2 = usadas[1] + 1;
    }
    return r;
}

namespace {

// Reparte un total entre las dos tomas principales según su parte de la
// energía; sin segunda toma (o sin reparto), todo va a la primera.
std::array<double, 2> EntrePrincipales(double total, const RepartoInicial& r) {
    if (r.principal1 == 0) {
        return {0, 0};
    }
    const double s1 = r.porcentaje[static_cast<std::size_t>(r.principal1 - 1)];
    const double s2 =
        r.principal2 == 0 ? 0 : r.porcentaje[static_cast<std::size_t>(r.principal2 - 1)];
    if (!(s1 + s2 > 0)) {
        return {total, 0};
    }
    return {UnDecimal(total * s1 / (s1 + s2)), UnDecimal(total * s2 / (s1 + s2))};
}

}  // namespace

std::array<double, 2> CalculoDieta::ProteinasPrincipales() const {
    const RepartoInicial r = Reparto1();
    return EntrePrincipales(r.totalProteinas, r);
}

std::array<double, 2> CalculoDieta::GrasasPrincipales() const {
    const RepartoInicial r = Reparto1();
    return EntrePrincipales(r.totalGrasas, r);
}

ResumenReparto CalculoDieta::Resumen() const {
    ResumenReparto r;
    r.energia = energia_;
    r.kj = kj();
    double energiaMacros = 0;
    for (int i = 0; i < 3; ++i) {
        const double g = gramosACompletar(static_cast<Macro>(i));
        r.energiaMacro[i] = g * kKcalPorGramo[i];
        r.gramos[i] = DosDecimales(g);
        energiaMacros += r.energiaMacro[i];
    }
    const double alcohol = std::max(0.0, energia_ - complementos_.kcal - energiaMacros);
    r.gramos[3] = UnDecimal(alcohol / kKcalPorGramoAlcohol);
    if (energia_ > 0) {
        for (int i = 0; i < 3; ++i) {
            r.porcentaje[i] = DosDecimales(r.energiaMacro[i] * 100 / energia_);
        }
        r.porcentaje[3] = DosDecimales(alcohol * 100 / energia_);
    }
    return r;
}

Patron CalculoDieta::ValoresAGrabar() const {
    Patron v;
    v.hc = porcentajes_[0];
    v.p = porcentajes_[1];
    v.g = porcentajes_[2];
    v.e = energia_;
    v.ea = alcoholKcal();
    for (std::size_t i = 0; i < usadas_.size(); ++i) {
        v.d[i] = usadas_[i] ? repartos_[i] : 0;
    }
    return v;
}

}  // namespace trofalia::diets
