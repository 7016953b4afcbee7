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
// `condicion` vacía para la población general; "pregnancy" o "lactation" para
// las filas de embarazo (por trimestre) o lactancia (por meses tras el parto),
// de las que vale la primera: el potasio es el mismo en todas.
std::optional<double> valorDga(const TablaCsv& dga, const QString& nutriente, const QString& sexo,
                               double edad, const QString& condicion = {}) {
    for (int i = 0; i < dga.filas.size(); ++i) {
        const QStringList& f = dga.filas[i];
        const QString condicionFila = f.value(dga.columna(QStringLiteral("condition")));
        const bool condicionCasa =
            condicion.isEmpty() ? condicionFila.isEmpty() : condicionFila.startsWith(condicion);
        if (f.value(dga.columna(QStringLiteral("nutrient"))) != nutriente || !condicionCasa) {
            continue;
        }
        const QString sexoFila = f.value(dga.columna(QStringLiteral("sex")));
        if (sexoFila != QLatin1String("B") && sexoFila != sexo) {
            continue;
        }
        // Los grupos llegan hasta el final del año de su edad máxima: «1-1.99»
        // acaba a los 2 años y «0.5-0.99» al año, sin solaparse con el siguiente.
        const double minimo = dga.numero(i, QStringLiteral("age_min_y"));
        const double maximo = dga.numero(i, QStringLiteral("age_max_y"));
        if (edad >= minimo && edad < std::floor(maximo) + 1) {
            bool ok = false;
            const double valor = f.value(dga.columna(QStringLiteral("goal"))).toDouble(&ok);
            if (ok) {
                return valor;
            }
        }
    }
    return std::nullopt;
}

// Ingesta adecuada de sodio (mg/día) por edad en años, de «Dietary Reference
// Intakes for Sodium and Potassium» (Academias Nacionales, 2019): 110 mg de 0 a
// 6 meses, 370 mg de 7 a 12 meses, 800 mg de 1 a 3 años, 1.000 mg de 4 a 8,
// 1.200 mg de 9 a 13 y 1.500 mg desde los 14, también en el embarazo y la
// lactancia. Las Guías traen solo el límite (2.300 mg en el adulto).
double sodioAdecuado(double edad) {
    if (edad < 0.5)
        return 110;
    if (edad < 1)
        return 370;
    if (edad < 4)
        return 800;
    if (edad < 9)
        return 1000;
    if (edad < 14)
        return 1200;
    return 1500;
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
    // La energía de las Guías distingue el sexo desde los 4 años: el grupo de
    // niños de 4 a 8 años se parte en varones y mujeres, con el resto de sus
    // valores iguales.
    for (int i = 0; i < grupos.size(); ++i) {
        if (grupos[i].sexo == QLatin1String("B") && grupos[i].condicion.isEmpty() &&
            !grupos[i].enMeses && grupos[i].desde >= 4) {
            Grupo mujeres = grupos[i];
            mujeres.sexo = QStringLiteral("F");
            grupos[i].sexo = QStringLiteral("M");
            grupos.insert(i + 1, mujeres);
        }
    }
    // Energía (1) y potasio (19) de las Guías para la edad de comienzo de cada
    // grupo; las embarazadas y lactantes toman el potasio de sus filas (la
    // energía no se les añade). El sodio (18) es la ingesta adecuada de 2019,
    // no el límite para reducir el riesgo de enfermedad crónica que dan las
    // Guías: así «%IR cubierto» mide lo mismo en todas las filas.
    for (Grupo& g : grupos) {
        const QString sexo = g.sexo == QLatin1String("B") ? QStringLiteral("F") : g.sexo;
        const QString condicion = g.condicion;
        const auto energia = valorDga(dga, QStringLiteral("Calorie level assessed"), sexo, g.desde);
        if (energia) {
            g.valores.insert(1, *energia);
        }
        const auto potasio = valorDga(dga, QStringLiteral("Potassium"), sexo, g.desde, condicion);
        if (potasio) {
            g.valores.insert(19, *potasio);
        }
        g.valores.insert(18, sodioAdecuado(g.desde));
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
