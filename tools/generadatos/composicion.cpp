#include "composicion.h"

#include <QDir>
#include <QTextStream>
#include <cmath>

#include "csv.h"

namespace {

// Estados de mGrasaCorporalEstado (escritos a mano en antropometria.sql).
int estadoDeCategoria(const QString& categoria) {
    if (categoria == QLatin1String("healthy"))
        return 1;
    if (categoria == QLatin1String("overweight"))
        return 2;
    if (categoria == QLatin1String("underfat"))
        return 3;
    if (categoria == QLatin1String("obese"))
        return 4;
    throw ErrorGenerador("categoría desconocida: " + categoria.toStdString());
}

QString limite(const QString& texto) {
    return texto.trimmed().isEmpty() ? QStringLiteral("-1") : texto.trimmed();
}

void grasaCorporal(const QString& carpeta, QTextStream& s) {
    const TablaCsv tabla =
        LeeCsv(QDir(carpeta).filePath(QStringLiteral("body-fat/gallagher2000_bodyfat_ranges.csv")));
    // Grupos por sexo y edad, en el orden del fichero; la edad máxima de cada
    // grupo es la mínima del siguiente (excluida) y el último queda abierto.
    struct Grupo {
        QString sexo;
        int minima;
        int maxima;
    };
    QVector<Grupo> grupos;
    QStringList rangos;
    for (int i = 0; i < tabla.filas.size(); ++i) {
        const QString sexo = tabla.filas[i].value(tabla.columna(QStringLiteral("sex")));
        const int minima = static_cast<int>(tabla.numero(i, QStringLiteral("age_min")));
        const int maxima = static_cast<int>(tabla.numero(i, QStringLiteral("age_max")));
        if (grupos.isEmpty() || grupos.last().sexo != sexo || grupos.last().minima != minima) {
            grupos.push_back({sexo, minima, maxima});
        }
        rangos
            << QStringLiteral("(%1, %2, %3, %4)")
                   .arg(grupos.size())
                   .arg(estadoDeCategoria(
                       tabla.filas[i].value(tabla.columna(QStringLiteral("category")))))
                   .arg(limite(tabla.filas[i].value(tabla.columna(QStringLiteral("pct_fat_min")))),
                        limite(tabla.filas[i].value(tabla.columna(QStringLiteral("pct_fat_max")))));
    }
    QStringList filasGrupos;
    for (int i = 0; i < grupos.size(); ++i) {
        const bool ultimoDelSexo = i + 1 == grupos.size() || grupos[i + 1].sexo != grupos[i].sexo;
        const int maxima = ultimoDelSexo ? -1 : grupos[i + 1].minima;
        filasGrupos << QStringLiteral("(%1, '%2', %3, %4)")
                           .arg(i + 1)
                           .arg(grupos[i].sexo)
                           .arg(grupos[i].minima)
                           .arg(maxima);
    }
    s << "INSERT INTO mGrasaCorporalGrupo (id, Sexo, EdadMinima, EdadMaxima) VALUES\n"
      << filasGrupos.join(QStringLiteral(",\n")) << ";\n";
    s << "INSERT INTO mGrasaCorporalRango (idGrupo, idEstado, Minimo, Maximo) VALUES\n"
      << rangos.join(QStringLiteral(",\n")) << ";\n";
}

struct PuntoPeso {
    double p3, p50, p97;
};

// Percentiles del peso en la edad de la rejilla del CDC (meses + 0,5: el punto
// medio del mes cumplido).
QHash<int, PuntoPeso> pesosPorMes(const TablaCsv& tabla, int sexo) {
    QHash<int, PuntoPeso> resultado;
    for (int i = 0; i < tabla.filas.size(); ++i) {
        if (static_cast<int>(tabla.numero(i, QStringLiteral("Sex"))) != sexo) {
            continue;
        }
        const double meses = tabla.numero(i, QStringLiteral("Agemos"));
        if (meses - std::floor(meses) != 0.5) {
            continue;
        }
        resultado.insert(
            static_cast<int>(std::floor(meses)),
            {tabla.numero(i, QStringLiteral("P3")), tabla.numero(i, QStringLiteral("P50")),
             tabla.numero(i, QStringLiteral("P97"))});
    }
    return resultado;
}

QString dosDecimales(double valor) {
    return QString::number(std::round(valor * 100.0) / 100.0, 'f', 2);
}

void pesoReferencia(const QString& carpeta, QTextStream& s) {
    const TablaCsv lactantes =
        LeeCsv(QDir(carpeta).filePath(QStringLiteral("cdc2000/wtageinf.csv")));
    const TablaCsv ninos = LeeCsv(QDir(carpeta).filePath(QStringLiteral("cdc2000/wtage.csv")));
    QStringList filas;
    for (int sexo = 1; sexo <= 2; ++sexo) {
        const QHash<int, PuntoPeso> infantil = pesosPorMes(lactantes, sexo);
        const QHash<int, PuntoPeso> infancia = pesosPorMes(ninos, sexo);
        for (int mes = 0; mes <= 221; ++mes) {
            const QHash<int, PuntoPeso>& origen = mes < 24 ? infantil : infancia;
            if (!origen.contains(mes)) {
                throw ErrorGenerador("falta el mes " + std::to_string(mes) +
                                     " del peso para la edad");
            }
            const PuntoPeso p = origen.value(mes);
            filas << QStringLiteral("(%1, 0, 0, %2, %3, %4, %5, %6)")
                         .arg(sexo)
                         .arg(mes)
                         .arg(mes + 1)
                         .arg(dosDecimales(p.p3), dosDecimales(p.p50), dosDecimales(p.p97));
        }
        // Adultos: IMC 22 para la complexión mediana, ±10 % para la pequeña y
        // la grande; límites de IMC 18,5 y 24,9.
        const double factores[] = {0.9, 1.0, 1.1};
        for (int talla = 120; talla <= 220; ++talla) {
            const double metros2 = (talla / 100.0) * (talla / 100.0);
            for (int complexion = 1; complexion <= 3; ++complexion) {
                filas << QStringLiteral("(%1, %2, %3, 222, -1, %4, %5, %6)")
                             .arg(sexo)
                             .arg(talla)
                             .arg(complexion)
                             .arg(dosDecimales(18.5 * metros2),
                                  dosDecimales(22.0 * metros2 * factores[complexion - 1]),
                                  dosDecimales(24.9 * metros2));
            }
        }
    }
    s << "INSERT INTO mPesoReferencia (idSEXO, Talla, idComplexion, EdadMinima, EdadMaxima, "
         "prMIN, prPESO, prMAX) VALUES\n"
      << filas.join(QStringLiteral(",\n")) << ";\n";
}

}  // namespace

QString GeneraComposicion(const QString& carpetaFuentes) {
    QString sql;
    QTextStream s(&sql);
    s << "-- Grasa corporal (Gallagher et al. 2000) y pesos de referencia (generado por "
         "tools/generadatos; no editar).\n";
    grasaCorporal(carpetaFuentes, s);
    pesoReferencia(carpetaFuentes, s);
    return sql;
}
