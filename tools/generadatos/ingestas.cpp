#include "ingestas.h"

#include <QDir>
#include <QMap>
#include <QTextStream>
#include <cmath>

#include "csv.h"

namespace {

// Nutriente de la tabla NAS → componente y factor de la unidad.
struct Correspondencia {
    const char* nutriente;
    int componente;
    double factor;
};

const Correspondencia kNas[] = {
    {"water", 3, 1000},  // L → g
    {"protein", 4, 1},     {"fat", 5, 1},     {"carbohydrate", 10, 1}, {"fiber", 12, 1},
    {"calcium", 14, 1},    {"iron", 15, 1},   {"magnesium", 16, 1},    {"zinc", 17, 1},
    {"phosphorus", 20, 1}, {"iodine", 21, 1}, {"selenium", 22, 1},     {"vitA", 23, 1},
    {"vitD", 26, 1},       {"vitE", 27, 1},   {"thiamin", 28, 1},      {"riboflavin", 29, 1},
    {"niacin", 30, 1},     {"vitB6", 31, 1},  {"folate", 32, 1},       {"vitB12", 33, 1},
    {"vitC", 34, 1},       {"vitK", 35, 1},
};

struct Grupo {
    QString etiqueta;   // life_stage_group
    QString sexo;       // M, F, B
    double desde;       // años (edad mínima del grupo)
    double hasta;       // años (edad máxima del grupo)
    QString condicion;  // "", pregnancy, lactation
    bool enMeses;       // grupo de lactantes, con edades en meses
    QMap<int, double> valores;
};

QString intervalo(const Grupo& g) {
    const auto edades = [&g] {
        if (g.enMeses) {
            return QStringLiteral("%1-%2 meses").arg(g.desde * 12).arg(g.hasta * 12);
        }
        if (g.hasta >= 200) {
            return QStringLiteral("más de %1 años").arg(g.desde - 1);
        }
        return QStringLiteral("%1-%2 años").arg(g.desde).arg(g.hasta);
    };
    if (g.condicion == QLatin1String("pregnancy")) {
        return QStringLiteral("Gestación ") + edades();
    }
    if (g.condicion == QLatin1String("lactation")) {
        return QStringLiteral("Lactancia ") + edades();
    }
    if (g.enMeses) {
        return QStringLiteral("Lactantes ") + edades();
    }
    if (g.sexo == QLatin1String("B")) {
        return QStringLiteral("Niños ") + edades();
    }
    return (g.sexo == QLatin1String("M") ? QStringLiteral("Varones ")
                                         : QStringLiteral("Mujeres ")) +
           edades();
}

// Valor de la Guía para la edad `edad` y el sexo (o ambos).
std::optional<double> valorDga(const TablaCsv& dga, const QString& nutriente, const QString& sexo,
                               double edad) {
    for (int i = 0; i < dga.filas.size(); ++i) {
        const QStringList& f = dga.filas[i];
        if (f.value(dga.columna(QStringLiteral("nutrient"))) != nutriente ||
            !f.value(dga.columna(QStringLiteral("condition"))).isEmpty()) {
            continue;
        }
        const QString sexoFila = f.value(dga.columna(QStringLiteral("sex")));
        if (sexoFila != QLatin1String("B") && sexoFila != sexo) {
            continue;
        }
        const double minimo = dga.numero(i, QStringLiteral("age_min_y"));
        const double maximo = dga.numero(i, QStringLiteral("age_max_y"));
        if (edad >= minimo && edad <= maximo + 0.999) {
            bool ok = false;
            const double valor = f.value(dga.columna(QStringLiteral("goal"))).toDouble(&ok);
            if (ok) {
                return valor;
            }
        }
    }
    return std::nullopt;
}

QString numero(double valor) {
    return QString::number(std::round(valor * 1000.0) / 1000.0, 'g', 12);
}

}  // namespace

QString GeneraIngestasRecomendadas(const QString& carpetaFuentes) {
    const TablaCsv nas =
        LeeCsv(QDir(carpetaFuentes).filePath(QStringLiteral("dri/nas_dri_rda_ai_summary.csv")));
    const TablaCsv dga =
        LeeCsv(QDir(carpetaFuentes)
                   .filePath(QStringLiteral("dri/dga2020_appendix1_nutritional_goals.csv")));

    // Grupos en el orden en que aparecen.
    QVector<Grupo> grupos;
    QMap<QString, int> indice;
    for (int i = 0; i < nas.filas.size(); ++i) {
        const QStringList& f = nas.filas[i];
        const QString etiqueta = f.value(nas.columna(QStringLiteral("life_stage_group")));
        if (!indice.contains(etiqueta)) {
            const bool meses =
                f.value(nas.columna(QStringLiteral("age_unit"))) == QLatin1String("months");
            const double escala = meses ? 1.0 / 12.0 : 1.0;
            Grupo g{etiqueta,
                    f.value(nas.columna(QStringLiteral("sex"))),
                    nas.numero(i, QStringLiteral("age_min")) * escala,
                    nas.numero(i, QStringLiteral("age_max")) * escala,
                    f.value(nas.columna(QStringLiteral("condition"))),
                    meses,
                    {}};
            indice.insert(etiqueta, static_cast<int>(grupos.size()));
            grupos.push_back(g);
        }
        Grupo& g = grupos[indice.value(etiqueta)];
        const QString nutriente = f.value(nas.columna(QStringLiteral("nutrient")));
        bool ok = false;
        const double valor = f.value(nas.columna(QStringLiteral("value"))).toDouble(&ok);
        if (!ok) {
            continue;  // ND: no determinado
        }
        for (const Correspondencia& c : kNas) {
            if (nutriente == QLatin1String(c.nutriente)) {
                g.valores.insert(c.componente, valor * c.factor);
            }
        }
    }
    // Energía (1), sodio (18) y potasio (19) de las Guías para la edad de
    // comienzo de cada grupo; las embarazadas y lactantes, como la mujer de su
    // edad (no se les añade energía).
    for (Grupo& g : grupos) {
        const QString sexo = g.sexo == QLatin1String("B") ? QStringLiteral("F") : g.sexo;
        const std::pair<const char*, int> deDga[] = {
            {"Calorie level assessed", 1}, {"Sodium", 18}, {"Potassium", 19}};
        for (const auto& [nutriente, componente] : deDga) {
            const auto valor = valorDga(dga, QString::fromLatin1(nutriente), sexo, g.desde);
            if (valor) {
                g.valores.insert(componente, *valor);
            }
        }
    }

    QStringList filasGrupos;
    QStringList filasDetalle;
    for (int i = 0; i < grupos.size(); ++i) {
        const Grupo& g = grupos[i];
        const int id = i + 1;
        const bool gestante = g.condicion == QLatin1String("pregnancy");
        const bool lactante = g.condicion == QLatin1String("lactation");
        // Edad mínima excluida y máxima incluida, en años con fracción: el grupo
        // "1-3 y" va de 1 año (excluido) a 4 (incluido).
        const double minima = g.desde <= 0 ? -1 : g.desde;
        // Los grupos de lactantes ya dan el límite en meses (6 y 12).
        const double maxima = g.hasta >= 200 ? -1 : (g.enMeses ? g.hasta : g.hasta + 1);
        const int sexo = g.sexo == QLatin1String("M") ? 1 : g.sexo == QLatin1String("F") ? 2 : 3;
        filasGrupos << QStringLiteral("(%1, '%2', %3, %4, %5, 1, %6, %7)")
                           .arg(id)
                           .arg(intervalo(g))
                           .arg(numero(minima), numero(maxima))
                           .arg(sexo)
                           .arg(gestante ? QStringLiteral("TRUE") : QStringLiteral("FALSE"),
                                lactante ? QStringLiteral("TRUE") : QStringLiteral("FALSE"));
        QMap<int, double> valores = g.valores;
        if (gestante || lactante) {
            // Suplemento = valor de la situación − valor de la mujer de esa edad.
            const Grupo* base = nullptr;
            for (const Grupo& otro : grupos) {
                if (otro.condicion.isEmpty() && otro.sexo == QLatin1String("F") &&
                    otro.desde == g.desde && otro.hasta == g.hasta) {
                    base = &otro;
                }
            }
            if (!base) {
                throw ErrorGenerador("sin grupo base para " + g.etiqueta.toStdString());
            }
            for (auto it = valores.begin(); it != valores.end(); ++it) {
                it.value() -= base->valores.value(it.key(), it.value());
            }
        }
        for (auto it = valores.constBegin(); it != valores.constEnd(); ++it) {
            if ((gestante || lactante) && it.value() == 0) {
                continue;
            }
            filasDetalle
                << QStringLiteral("(%1, %2, %3)").arg(id).arg(it.key()).arg(numero(it.value()));
        }
    }

    QString sql;
    QTextStream s(&sql);
    s << "-- Ingestas recomendadas (generado por tools/generadatos; no editar).\n"
         "INSERT INTO mIngestasRecomendadasOrigen (id, Nombre) VALUES (1, 'Ingestas dietéticas "
         "de referencia (Academias Nacionales de EE. UU.)');\n"
         "INSERT INTO mIngestasRecomendadas (id, Intervalo, edadMinima, edadMaxima, idSexo, "
         "idOrigen, Gestante, Lactante) VALUES\n"
      << filasGrupos.join(QStringLiteral(",\n")) << ";\n"
      << "INSERT INTO mIngestasRecomendadasDetalle (idGrupoIngestas, idComponente, Valor) VALUES\n"
      << filasDetalle.join(QStringLiteral(",\n")) << ";\n";
    return sql;
}
