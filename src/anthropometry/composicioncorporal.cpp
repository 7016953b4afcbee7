#include "anthropometry/composicioncorporal.h"

#include <cmath>

#include "core/basededatos.h"
#include "core/numeros.h"

namespace trofalia::anthropometry {

namespace {

constexpr double kPi = 3.14159265358979;

// Valor tal como se muestra ("0.0", o "0.00"), y vacío si no es mayor que 0.
ValorIndicador conValor(double valor, const QString& formato = QStringLiteral("0.0")) {
    if (!(valor > 0) || !std::isfinite(valor)) {
        return {};
    }
    ValorIndicador indicador;
    indicador.texto = core::FormatoNumero(valor, formato);
    return indicador;
}

double mostrado(const ValorIndicador& v) {
    return core::ValorAlInicio(v.texto);
}

}  // namespace

TablasComposicion TablasComposicion::Carga(const QSqlDatabase& db) {
    TablasComposicion t;
    const core::Instantanea grupos = core::AbreConsulta(
        db, QStringLiteral("SELECT id, Sexo, EdadMinima, EdadMaxima FROM mGrasaCorporalGrupo "
                           "ORDER BY id"));
    for (int i = 0; i < grupos.filas(); ++i) {
        t.grupos.push_back({grupos.valor(i, QStringLiteral("id")).toInt(),
                            grupos.valor(i, QStringLiteral("Sexo")).toString(),
                            grupos.valor(i, QStringLiteral("EdadMinima")).toInt(),
                            grupos.valor(i, QStringLiteral("EdadMaxima")).toInt()});
    }
    // El orden de la tabla decide qué rango se toma primero.
    const core::Instantanea rangos = core::AbreConsulta(
        db, QStringLiteral("SELECT idGrupo, idEstado, Minimo, Maximo FROM mGrasaCorporalRango"));
    for (int i = 0; i < rangos.filas(); ++i) {
        t.rangos.push_back({rangos.valor(i, QStringLiteral("idGrupo")).toInt(),
                            rangos.valor(i, QStringLiteral("idEstado")).toInt(),
                            rangos.valor(i, QStringLiteral("Minimo")).toDouble(),
                            rangos.valor(i, QStringLiteral("Maximo")).toDouble()});
    }
    const core::Instantanea bandas = core::AbreConsulta(
        db, QStringLiteral("SELECT id, Minimo, Maximo FROM mCoeficientesCalculoGrasaEdad"));
    for (int i = 0; i < bandas.filas(); ++i) {
        t.bandas.push_back({bandas.valor(i, QStringLiteral("id")).toInt(),
                            bandas.valor(i, QStringLiteral("Minimo")).toDouble(),
                            bandas.valor(i, QStringLiteral("Maximo")).toDouble()});
    }
    const core::Instantanea coeficientes =
        core::AbreConsulta(db, QStringLiteral("SELECT idEdad, idSexo, SumaIdPliegues, C, M FROM "
                                              "mCoeficientesCalculoGrasaDetalle"));
    for (int i = 0; i < coeficientes.filas(); ++i) {
        t.coeficientes.push_back({coeficientes.valor(i, QStringLiteral("idEdad")).toInt(),
                                  coeficientes.valor(i, QStringLiteral("idSexo")).toInt(),
                                  coeficientes.valor(i, QStringLiteral("SumaIdPliegues")).toInt(),
                                  coeficientes.valor(i, QStringLiteral("C")).toDouble(),
                                  coeficientes.valor(i, QStringLiteral("M")).toDouble()});
    }
    return t;
}

const TablasComposicion::Grupo* TablasComposicion::grupoDe(const QString& sexo, int edad) const {
    int mayorEdadMaxima = -1;
    for (const Grupo& g : grupos) {
        if (g.sexo == sexo) {
            mayorEdadMaxima = std::max(mayorEdadMaxima, g.edadMaxima);
        }
    }
    for (const Grupo& g : grupos) {
        if (g.sexo != sexo || g.edadMinima > edad) {
            continue;
        }
        if (edad < mayorEdadMaxima ? g.edadMaxima > edad : g.edadMaxima == -1) {
            return &g;
        }
    }
    return nullptr;
}

Semaforo TablasComposicion::ClasificaGrasa(const QString& sexo, int edad, int porcentaje) const {
    const Grupo* grupo = grupoDe(sexo, edad);
    if (!grupo) {
        return Semaforo::Apagado;
    }
    const double v = porcentaje;
    for (const Rango& r : rangos) {
        if (r.idGrupo != grupo->id) {
            continue;
        }
        if ((r.minimo == -1 && r.maximo > v) || (r.minimo <= v && r.maximo > v) ||
            (r.minimo <= v && r.maximo == -1)) {
            switch (r.idEstado) {
                case 1:
                    return Semaforo::Verde;
                case 2:
                    return Semaforo::Ambar;
                case 3:
                case 4:
                    return Semaforo::Rojo;
                default:
                    return Semaforo::Apagado;
            }
        }
    }
    return Semaforo::Apagado;
}

std::optional<LimitesGrasa> TablasComposicion::LimitesSanos(const QString& sexo, int edad) const {
    const Grupo* grupo = grupoDe(sexo, edad);
    if (!grupo) {
        return std::nullopt;
    }
    for (const Rango& r : rangos) {
        if (r.idGrupo == grupo->id && r.idEstado == 1) {
            return LimitesGrasa{r.minimo, r.maximo};
        }
    }
    return std::nullopt;
}

std::optional<std::pair<double, double>> TablasComposicion::Coeficientes(int edad, int sexoCodigo,
                                                                         int sumaIdPliegues) const {
    for (const BandaEdad& banda : bandas) {
        if (banda.minimo < edad && banda.maximo >= edad) {
            for (const Coeficiente& c : coeficientes) {
                if (c.idEdad == banda.id && c.idSexo == sexoCodigo &&
                    c.sumaIdPliegues == sumaIdPliegues) {
                    return std::make_pair(c.C, c.M);
                }
            }
            return std::nullopt;
        }
    }
    return std::nullopt;
}

QHash<int, ValorIndicador> CalculaIndicadores(const QVector<int>& filas, const MedidasVisita& m,
                                              const QString& sexo, int edadAnios, bool detallada,
                                              const TablasComposicion& tablas) {
    using namespace medida;
    QHash<int, ValorIndicador> r;
    for (int id : filas) {
        r.insert(id, {});
    }
    const auto pon = [&r](int id, ValorIndicador valor) {
        if (r.contains(id)) {
            r[id] = std::move(valor);
        }
    };
    const bool adulto = edadAnios > 18;

    if (m.listada(kPeso) && m.listada(kTalla) && m.valor(kPeso) * m.valor(kTalla) > 0) {
        ValorIndicador imc = conValor(m.valor(kPeso) / std::pow(m.valor(kTalla) / 100.0, 2));
        if (!imc.texto.isEmpty() && adulto) {
            const double v = mostrado(imc);
            imc.estado = v < 18   ? Semaforo::Rojo
                         : v < 20 ? Semaforo::Ambar
                         : v < 25 ? Semaforo::Verde
                         : v < 30 ? Semaforo::Ambar
                                  : Semaforo::Rojo;
        }
        pon(indicador::kImc, imc);
    }
    if (m.listada(kCintura) && m.listada(kCadera)) {
        ValorIndicador icc;
        if (m.valor(kCintura) * m.valor(kCadera) > 0) {
            icc = conValor(m.valor(kCintura) / m.valor(kCadera));
        }
        if (!icc.texto.isEmpty() && adulto) {
            const double v = mostrado(icc);
            const bool verde =
                sexo == QLatin1String("M") ? (v >= 0.8 && v < 1) : (v >= 0.7 && v < 0.9);
            icc.estado = verde ? Semaforo::Verde : Semaforo::Rojo;
        }
        pon(indicador::kCinturaCadera, icc);
    }
    if (m.listada(kCintura)) {
        ValorIndicador cintura = conValor(m.valor(kCintura));
        if (!cintura.texto.isEmpty() && adulto) {
            const double limite = sexo == QLatin1String("M") ? 102 : 90;
            cintura.estado = m.valor(kCintura) < limite ? Semaforo::Verde : Semaforo::Rojo;
        }
        pon(indicador::kCintura, cintura);
    }
    if (!detallada) {
        return r;
    }

    const double brazo = m.valor(kBrazo);
    if (brazo > 0) {
        pon(indicador::kAreaBrazo, conValor(brazo * brazo / (4 * kPi)));
    }
    ValorIndicador subisquiatica;
    if (m.listada(kTalla) && m.listada(kTallaSentado) &&
        m.valor(kTalla) * m.valor(kTallaSentado) > 0) {
        subisquiatica = conValor(m.valor(kTalla) - m.valor(kTallaSentado));
        pon(indicador::kLongitudSubisquiatica, subisquiatica);
    }
    ValorIndicador areaMuscular;
    if (m.listada(kBrazo) && m.listada(kTriceps) && brazo * m.valor(kTriceps) > 0) {
        // El pliegue se mide en mm y la fórmula lo usa en cm.
        const double pliegueCm = m.valor(kTriceps) / 10.0;
        const double k = sexo == QLatin1String("M") ? 9.7 : sexo == QLatin1String("F") ? 6.5 : 0;
        areaMuscular = conValor((kPi / 4) * std::pow(brazo / kPi - pliegueCm, 2) - k);
        pon(indicador::kAreaMuscularBrazo, areaMuscular);
    }
    if (mostrado(areaMuscular) > 0 && m.valor(kPeso) > 0 && m.valor(kTalla) > 0) {
        // Heymsfield et al. 1982: masa muscular (kg) = talla (cm) × (0,0264 +
        // 0,0029 × área muscular corregida).
        pon(indicador::kMasaMuscular,
            conValor(m.valor(kTalla) * (0.0264 + 0.0029 * mostrado(areaMuscular))));
    }
    const bool diametros = m.listada(kBiacromial) && m.listada(kBiiliaco) &&
                           m.valor(kBiacromial) * m.valor(kBiiliaco) > 0;
    if (diametros) {
        pon(indicador::kAndroginia1, conValor(3 * m.valor(kBiacromial) - m.valor(kBiiliaco)));
        if (mostrado(subisquiatica) > 0) {
            pon(indicador::kAndroginia2,
                conValor(4 * m.valor(kBiacromial) - 2 * m.valor(kBiiliaco) +
                         mostrado(subisquiatica)));
        }
    }

    if (const auto slaughter =
            GrasaSlaughter(sexo, edadAnios, m.valor(kTriceps), m.valor(kPliegue13))) {
        pon(indicador::kGrasaPliegues, conValor(*slaughter, QStringLiteral("0.00")));
        return r;
    }
    double suma = 0;
    int clave = 0;
    for (int pliegue : {kPliegue11, kTriceps, kPliegue13}) {
        if (m.listada(pliegue)) {
            suma += m.valor(pliegue);
            if (m.valor(pliegue) > 0) {
                clave += pliegue;
            }
        }
    }
    if (clave > 0 && suma > 0) {
        const int sexoCodigo = sexo == QLatin1String("M") ? 1 : 2;
        const auto cm = tablas.Coeficientes(edadAnios, sexoCodigo, clave);
        if (cm && cm->first != 0 && cm->second != 0) {
            const double densidad = cm->first - cm->second * std::log10(suma);
            ValorIndicador grasa = conValor((4.95 / densidad - 4.5) * 100, QStringLiteral("0.00"));
            if (!grasa.texto.isEmpty()) {
                grasa.estado = tablas.ClasificaGrasa(
                    sexo, edadAnios, static_cast<int>(core::RedondeaPar(mostrado(grasa))));
            }
            pon(indicador::kGrasaPliegues, grasa);
        }
    }
    return r;
}

std::optional<double> GrasaSlaughter(const QString& sexo, int edadAnios, double triceps,
                                     double subescapular) {
    if (edadAnios < 8 || edadAnios > 18 || !(triceps > 0) || !(subescapular > 0)) {
        return std::nullopt;
    }
    const double suma = triceps + subescapular;
    if (sexo == QLatin1String("M")) {
        if (suma > 35) {
            return 0.783 * suma + 1.6;
        }
        const double madurez = edadAnios < 12 ? 1.7 : edadAnios < 14 ? 3.4 : 5.5;
        return 1.21 * suma - 0.008 * suma * suma - madurez;
    }
    if (suma > 35) {
        return 0.546 * suma + 9.7;
    }
    return 1.33 * suma - 0.013 * suma * suma - 2.5;
}

std::optional<PropuestaPeso> PropuestaPesoReferencia(const QSqlDatabase& db, int sexoCodigo,
                                                     int complexion, int tallaCm, int edadMeses) {
    const QString columnas = QStringLiteral("SELECT prMIN, prPESO, prMAX FROM mPesoReferencia ");
    core::Instantanea fila;
    if (edadMeses > 221) {
        if (tallaCm <= 0) {
            return std::nullopt;
        }
        const QString base = QStringLiteral("WHERE idSEXO = ? AND idComplexion = ? AND ");
        const QVariantList valores = {sexoCodigo, complexion, tallaCm};
        fila =
            core::AbreConsulta(db, columnas + base + QStringLiteral("Talla = ? LIMIT 1"), valores);
        if (fila.vacia()) {
            fila = core::AbreConsulta(
                db, columnas + base + QStringLiteral("Talla <= ? ORDER BY Talla DESC LIMIT 1"),
                valores);
        }
        if (fila.vacia()) {
            fila = core::AbreConsulta(
                db, columnas + base + QStringLiteral("Talla >= ? ORDER BY Talla LIMIT 1"), valores);
        }
    } else {
        fila = core::AbreConsulta(
            db,
            columnas + QStringLiteral("WHERE idSEXO = ? AND EdadMinima <= ? AND EdadMaxima > ? "
                                      "LIMIT 1"),
            {sexoCodigo, edadMeses, edadMeses});
    }
    if (fila.vacia()) {
        return std::nullopt;
    }
    return PropuestaPeso{fila.valor(0, QStringLiteral("prMIN")).toDouble(),
                         fila.valor(0, QStringLiteral("prPESO")).toDouble(),
                         fila.valor(0, QStringLiteral("prMAX")).toDouble()};
}

}  // namespace trofalia::anthropometry
