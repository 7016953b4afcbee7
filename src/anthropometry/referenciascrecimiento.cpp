/*
 * Loads the LMS terms from mCoeficientesLMS into two tables, one for WHO sources and one for the
 * rest, and caches them per connection name until OlvidaGlobales. selecciona adds up the terms
 * that apply at an age into L, M and S: with the WHO reference it uses the WHO terms at the age by
 * days and falls back to the others at the age by months. Percentile, value and z conversions all
 * start from that selection and two normal-distribution approximations, and every failure comes
 * back as -1 or nothing. ActualizaCoeficiente empties the cache, so the next Globales call reads
 * the table again.
 */
#include "anthropometry/referenciascrecimiento.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>

#include "core/basededatos.h"
#include "core/fechas.h"
#include "core/numeros.h"

namespace trofalia::anthropometry {

namespace {

// The lower bound is included, the upper excluded, and -1 leaves a side open. Example: a term for
// [2, 5) applies at 2 but not at 5; one with edadMinima -1 and edadMaxima 2 applies at 1.5.
bool aplica(const ReferenciasCrecimiento::Termino& t, double edad) {
    return (t.edadMinima == -1 && t.edadMaxima > edad) ||
           (t.edadMinima <= edad && edad < t.edadMaxima) ||
           (t.edadMinima <= edad && t.edadMaxima == -1);
}

// Medidas con la regla de las colas de la OMS (indicadores basados en el
// peso): peso e índice de masa corporal.
bool conColasOms(int medida) {
    return medida == 1 || medida == 19;
}

// The LMS value at deviation z, using the exponential form when L is 0. Example: L=1, M=10, S=0.1,
// z=2 gives 10 × 1.2 = 12.
double valorEnDesviacion(const CoeficientesLms& lms, double z) {
    return lms.L != 0 ? lms.M * std::pow(1 + lms.L * lms.S * z, 1 / lms.L)
                      : lms.M * std::exp(lms.S * z);
}

// Una copia por conexión (el programa usa una; las pruebas, varias).
std::map<QString, std::unique_ptr<ReferenciasCrecimiento>>& globales() {
    // Keyed by connection name; each entry stays alive until OlvidaGlobales clears the map.
    static std::map<QString, std::unique_ptr<ReferenciasCrecimiento>> porConexion;
    return porConexion;
}

}  // namespace

// porMeses is the month count from core::CalculaEdad divided by 12; porDias is the day count
// divided by 365.25, so 730 days gives about 1.9986.
EdadReferencia EdadReferencia::Entre(const QDate& nacimiento, const QDate& fecha) {
    return {core::CalculaEdad(nacimiento, true, fecha) / 12.0, nacimiento.daysTo(fecha) / 365.25};
}

// Expects a percentile in (0, 50] and returns z at or below 0. Example: 2.5 gives t ≈ 2.7162 and z
// ≈ -1.96, while 50 gives about 0.
double DesviacionNormalInferior(double percentil) {
    const double p = percentil / 100.0;
    const double t = std::sqrt(std::log(1.0 / (p * p)));
    const double z = t - (2.515517 + 0.802853 * t + 0.010328 * t * t) /
                             (1.0 + 1.432788 * t + 0.189269 * t * t + 0.001308 * t * t * t);
    return -z;
}

// Works on |z| and mirrors the result by sign. Example: z=0 gives t=1 and d ≈ 0.5, so it returns
// 100 − 50 = 50.
double PercentilDeDesviacion(double z) {
    const double x = std::fabs(z);
    const double t = 1.0 / (1.0 + 0.33267 * x);
    const double phi = std::exp(-x * x / 2.0) / std::sqrt(2.0 * 3.14159265);
    const double d = 1.0 - phi * (0.4361836 * t - 0.1201676 * t * t + 0.9372980 * t * t * t);
    return z > 0 ? 100.0 * d : 100.0 - 100.0 * d;
}

ReferenciasCrecimiento ReferenciasCrecimiento::Carga(const QSqlDatabase& db) {
    // Una base anterior a las fuentes (sin migrar, leída por la orden de
    // lotes) tiene solo las de siempre.
    const bool conFuentes =
        db.tables(QSql::Tables).contains(QStringLiteral("mFuentesLMS"), Qt::CaseInsensitive);
    // The LEFT JOIN keeps rows whose idFuente has no matching source. Their null f.OMS reads as
    // false, so they go to the non-WHO table.
    const core::Instantanea filas = core::AbreConsulta(
        db, conFuentes ? QStringLiteral("SELECT c.idMedida, c.idSexo, c.ID, c.L, c.M, c.S, "
                                        "c.edadMinima, c.EdadMaxima, c.idFuente, f.OMS FROM "
                                        "mCoeficientesLMS c LEFT JOIN mFuentesLMS f ON f.id = "
                                        "c.idFuente")
                       : QStringLiteral("SELECT idMedida, idSexo, ID, L, M, S, edadMinima, "
                                        "EdadMaxima FROM mCoeficientesLMS"));
    ReferenciasCrecimiento referencias;
    if (conFuentes) {
        const core::Instantanea fuentes =
            core::AbreConsulta(db, QStringLiteral("SELECT id, Nombre FROM mFuentesLMS"));
        // Source ids map to names; NombreFuente gives an empty text for an id that is not here.
        for (int i = 0; i < fuentes.filas(); ++i) {
            referencias.nombresFuentes_.insert(fuentes.valor(i, 0).toInt(),
                                               fuentes.valor(i, 1).toString());
        }
    }
    for (int i = 0; i < filas.filas(); ++i) {
        Termino t;
        // The ID column is read as the power of age the term is raised to.
        t.potencia = filas.valor(i, 2).toInt();
        t.L = filas.valor(i, 3).toDouble();
        t.M = filas.valor(i, 4).toDouble();
        t.S = filas.valor(i, 5).toDouble();
        t.edadMinima = filas.valor(i, 6).toDouble();
        t.edadMaxima = filas.valor(i, 7).toDouble();
        // Without mFuentesLMS, fuente stays 0 and oms stays false, so every row counts as a
        // non-WHO source.
        if (conFuentes) {
            t.fuente = filas.valor(i, 8).toInt();
            t.oms = filas.valor(i, 9).toBool();
        }
        referencias.Agrega(filas.valor(i, 0).toInt(), filas.valor(i, 1).toInt(), t);
    }
    return referencias;
}

const ReferenciasCrecimiento& ReferenciasCrecimiento::Globales(const QSqlDatabase& db) {
    // operator[] creates an empty pointer on the first request for a connection, which triggers
    // the load. The returned reference is valid only until OlvidaGlobales.
    std::unique_ptr<ReferenciasCrecimiento>& referencias = globales()[db.connectionName()];
    if (!referencias) {
        referencias = std::make_unique<ReferenciasCrecimiento>(Carga(db));
    }
    return *referencias;
}

void ReferenciasCrecimiento::OlvidaGlobales() {
    // Drops the cache of every connection, not only one.
    globales().clear();
}

// Terms are appended and never merged: a repeated row is added twice when the terms are summed.
void ReferenciasCrecimiento::Agrega(int medida, int sexo, const Termino& termino) {
    (termino.oms ? terminosOms_ : terminos_)[clave(medida, sexo)].push_back(termino);
}

bool ReferenciasCrecimiento::tieneMedida(int medida, int sexo) const {
    // Tells only whether some term exists for the measure and sex, at any age.
    return terminos_.contains(clave(medida, sexo)) || terminosOms_.contains(clave(medida, sexo));
}

const QVector<ReferenciasCrecimiento::Termino>& ReferenciasCrecimiento::terminosDe(int medida,
                                                                                   int sexo,
                                                                                   bool oms) const {
    // A static empty vector, so the returned reference stays valid when the key has no terms.
    static const QVector<Termino> ninguno;
    const auto& tabla = oms ? terminosOms_ : terminos_;
    const auto encontrados = tabla.constFind(clave(medida, sexo));
    return encontrados == tabla.constEnd() ? ninguno : encontrados.value();
}

QVector<ReferenciasCrecimiento::Termino> ReferenciasCrecimiento::TerminosQueAplican(
    int medida, int sexo, double edad) const {
    // A single age in years serves both rules, and the CDC is used.
    return TerminosQueAplican(medida, sexo, EdadReferencia::EnAnios(edad), Referencia::Cdc);
}

QVector<ReferenciasCrecimiento::Termino> ReferenciasCrecimiento::TerminosQueAplican(
    int medida, int sexo, const EdadReferencia& edad, Referencia referencia) const {
    const Seleccion seleccion = selecciona(medida, sexo, edad, referencia);
    QVector<Termino> resultado;
    // Filters with the same table and age that selecciona picked, so the list matches the terms
    // that are summed, sorted by ascending power.
    for (const Termino& t : terminosDe(medida, sexo, seleccion.oms)) {
        if (aplica(t, seleccion.edad)) {
            resultado.push_back(t);
        }
    }
    std::sort(resultado.begin(), resultado.end(),
              [](const Termino& a, const Termino& b) { return a.potencia < b.potencia; });
    return resultado;
}

int ReferenciasCrecimiento::ActualizaCoeficiente(const QSqlDatabase& db, QChar columna,
                                                 double anterior, double nuevo) {
    // El nombre de la columna sale de esta lista, nunca del argumento.
    QString nombre;
    if (columna == QLatin1Char('L')) {
        nombre = QStringLiteral("L");
    } else if (columna == QLatin1Char('M')) {
        nombre = QStringLiteral("M");
    } else if (columna == QLatin1Char('S')) {
        nombre = QStringLiteral("S");
    } else {
        // Any other column letter changes nothing and returns 0 without querying.
        return 0;
    }
    // Only the fixed name goes into %1; both values are bound. Rows match by exact equality with
    // `anterior`.
    QSqlQuery consulta = core::Ejecuta(
        db, QStringLiteral("UPDATE mCoeficientesLMS SET %1 = ? WHERE %1 = ?").arg(nombre),
        {nuevo, anterior});
    // Clears the cache even when no row changed; references obtained from Globales earlier must
    // not be used afterwards.
    OlvidaGlobales();
    return consulta.numRowsAffected();
}

ReferenciasCrecimiento::Seleccion ReferenciasCrecimiento::selecciona(int medida, int sexo,
                                                                     const EdadReferencia& edad,
                                                                     Referencia referencia) const {
    // Starts at zero and adds coefficient × age^power for each applicable term. Example: M terms
    // 50 (power 0) and 2 (power 1) at age 3 give M = 56. fuente is taken from the last term that
    // applies.
    const auto suma = [&](bool oms, double anios) {
        Seleccion s{{0, 0, 0}, 0, oms, anios};
        bool alguno = false;
        for (const Termino& t : terminosDe(medida, sexo, oms)) {
            if (!aplica(t, anios)) {
                continue;
            }
            alguno = true;
            s.fuente = t.fuente;
            const double potencia = t.potencia == 0 ? 1.0 : std::pow(anios, t.potencia);
            s.lms.L += t.L * potencia;
            s.lms.M += t.M * potencia;
            s.lms.S += t.S * potencia;
        }
        // With no applicable term, nothing is returned, so callers can tell "no terms" apart from
        // a sum of 0.
        return alguno ? std::optional<Seleccion>(s) : std::nullopt;
    };
    // The WHO is tried only when it is the chosen reference. A measure, sex or age without WHO
    // terms falls back to the other sources at the month-based age.
    if (referencia == Referencia::Oms) {
        if (const auto oms = suma(true, edad.porDias)) {
            return *oms;
        }
    }
    // With no terms at all, the default Seleccion holds L, M and S at -1, so disponibles() is
    // false and fuente is 0.
    return suma(false, edad.porMeses).value_or(Seleccion{});
}

CoeficientesLms ReferenciasCrecimiento::CoeficientesLMS(int medida, int sexo, double edad) const {
    return selecciona(medida, sexo, EdadReferencia::EnAnios(edad), Referencia::Cdc).lms;
}

CoeficientesLms ReferenciasCrecimiento::CoeficientesLMS(int medida, int sexo,
                                                        const EdadReferencia& edad,
                                                        Referencia referencia) const {
    return selecciona(medida, sexo, edad, referencia).lms;
}

int ReferenciasCrecimiento::Fuente(int medida, int sexo, const EdadReferencia& edad,
                                   Referencia referencia) const {
    return selecciona(medida, sexo, edad, referencia).fuente;
}

double ReferenciasCrecimiento::ValorPercentil(int medida, int sexo, double edad,
                                              double percentil) const {
    return ValorPercentil(medida, sexo, EdadReferencia::EnAnios(edad), percentil, Referencia::Cdc);
}

double ReferenciasCrecimiento::ValorPercentil(int medida, int sexo, const EdadReferencia& edad,
                                              double percentil, Referencia referencia) const {
    const CoeficientesLms lms = CoeficientesLMS(medida, sexo, edad, referencia);
    if (!lms.disponibles()) {
        return -1;
    }
    double p = percentil;
    bool superior = false;
    // Percentiles above 50 are mirrored and their z negated. Example: 97 becomes 3, z ≈ -1.88,
    // then +1.88.
    if (p > 50) {
        p = 100 - p;
        superior = true;
    } else if (p == 50) {
        // Exactly 50 is computed as 49.9999 on the lower-side formula, which gives a z close to 0.
        p = 49.9999;
    }
    double z = DesviacionNormalInferior(p);
    if (superior) {
        z = -z;
    }
    const double valor = valorEnDesviacion(lms, z);
    // A non-finite result, such as a negative base raised to a fractional power, also counts as
    // unavailable.
    return std::isfinite(valor) ? valor : -1;
}

std::optional<double> ReferenciasCrecimiento::Desviacion(int medida, int sexo,
                                                         const EdadReferencia& edad, double valor,
                                                         Referencia referencia) const {
    const Seleccion seleccion = selecciona(medida, sexo, edad, referencia);
    const CoeficientesLms& lms = seleccion.lms;
    if (!lms.disponibles()) {
        return std::nullopt;
    }
    // Inverts the LMS curve. Example: L=1, M=10, S=0.1 and value 12 give z = 2. A value of 0 or a
    // negative value/M ratio ends in a non-finite result and returns nothing.
    double z = lms.L != 0 ? (std::pow(valor / lms.M, lms.L) - 1) / (lms.L * lms.S)
                          : std::log(valor / lms.M) / lms.S;
    if (!std::isfinite(z)) {
        return std::nullopt;
    }
    // Applies only when the terms came from the WHO. Example: L=-1, M=10, S=0.1 and value 16 give
    // a raw z of 3.75. The curve is at 14.2857 at 3 and 12.5 at 2, so z becomes 3 + 1.7143 /
    // 1.7857 ≈ 3.96.
    if (seleccion.oms && conColasOms(medida) && std::fabs(z) > 3) {
        const double signo = z > 0 ? 1 : -1;
        const double en3 = valorEnDesviacion(lms, 3 * signo);
        const double en2 = valorEnDesviacion(lms, 2 * signo);
        z = signo * 3 + (valor - en3) / std::fabs(en3 - en2);
    }
    return z;
}

double ReferenciasCrecimiento::PercentilDeValor(int medida, int sexo, double edad,
                                                double valor) const {
    return PercentilDeValor(medida, sexo, EdadReferencia::EnAnios(edad), valor, Referencia::Cdc);
}

double ReferenciasCrecimiento::PercentilDeValor(int medida, int sexo, const EdadReferencia& edad,
                                                double valor, Referencia referencia) const {
    const std::optional<double> z = Desviacion(medida, sexo, edad, valor, referencia);
    // Without a z the result is -1.
    return z ? PercentilDeDesviacion(*z) : -1;
}

std::pair<double, double> ReferenciasCrecimiento::Limites(int medida, int sexo, double edad,
                                                          bool reducidos) const {
    return Limites(medida, sexo, EdadReferencia::EnAnios(edad), reducidos, Referencia::Cdc);
}

std::pair<double, double> ReferenciasCrecimiento::Limites(int medida, int sexo,
                                                          const EdadReferencia& edad,
                                                          bool reducidos,
                                                          Referencia referencia) const {
    // Each bound is -1 on its own when there are no coefficients.
    return {ValorPercentil(medida, sexo, edad, reducidos ? 15 : 3, referencia),
            ValorPercentil(medida, sexo, edad, reducidos ? 85 : 97, referencia)};
}

double ReferenciasCrecimiento::PercentilDeVisita(int medida, int sexo, double edad, double valor,
                                                 bool reducidos) const {
    return PercentilDeVisita(medida, sexo, EdadReferencia::EnAnios(edad), valor, reducidos,
                             Referencia::Cdc);
}

double ReferenciasCrecimiento::PercentilDeVisita(int medida, int sexo, const EdadReferencia& edad,
                                                 double valor, bool reducidos,
                                                 Referencia referencia) const {
    // The acceptance range (2–98) is wider than the limits Limites shows (3–97); with reduced
    // percentiles both use 15–85. Values on the bounds are accepted.
    const double minimo = ValorPercentil(medida, sexo, edad, reducidos ? 15 : 2, referencia);
    const double maximo = ValorPercentil(medida, sexo, edad, reducidos ? 85 : 98, referencia);
    if (minimo == -1 || maximo == -1 || valor < minimo || valor > maximo) {
        return -1;
    }
    const double percentil = PercentilDeValor(medida, sexo, edad, valor, referencia);
    // Rounded to a whole percentile with halves going to the even number, so 50.5 gives 50.
    return percentil == -1 ? -1 : core::RedondeaPar(percentil);
}

}  // namespace trofalia::anthropometry
