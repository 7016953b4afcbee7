#include "crecimientoadultos.h"

#include <QDir>
#include <QTextStream>
#include <algorithm>

#include "ajustelms.h"
#include "csv.h"
#include "plieguesnhanes.h"
#include "tramoslms.h"

namespace {

// Primera edad (años) sin curva del CDC: el último tramo del CDC termina a los
// 240,5 meses.
const double kFinCdc = 240.5 / 12.0;

const int kPercentilesNchs[] = {5, 10, 15, 25, 50, 75, 85, 90, 95};
const int kPercentilesAnsur[] = {3, 5, 10, 15, 25, 50, 75, 85, 90, 95, 97};

// "2-3" → [2, 4) con punto medio 3; "20-29" → [20, 30), 25; "80+" → 85.
std::pair<double, double> edadesDeGrupo(const QString& etiqueta) {
    if (etiqueta.endsWith(QLatin1Char('+'))) {
        const double desde = etiqueta.chopped(1).toDouble();
        return {desde, desde + 5};
    }
    const QStringList partes = etiqueta.split(QLatin1Char('-'));
    const double desde = partes.value(0).toDouble();
    const double hasta = partes.value(1).toDouble() + 1;
    return {desde, (desde + hasta) / 2};
}

AjusteLms ajustaFila(const TablaCsv& tabla, int fila, const int* percentiles, int cuantos) {
    QVector<std::pair<double, double>> puntos;
    for (int i = 0; i < cuantos; ++i) {
        const QString texto =
            tabla.filas[fila].value(tabla.columna(QStringLiteral("p%1").arg(percentiles[i])));
        bool ok = false;
        const double valor = texto.toDouble(&ok);
        if (ok) {
            puntos.push_back({DesviacionDePercentil(percentiles[i]), valor});
        }
    }
    return AjustaLms(puntos);
}

struct MedidaFuente {
    const char* nombre;  // columna "measure" de la fuente
    int medida;          // id de mDatosAntropometricos
    bool soloAdultos;    // niños ya cubiertos por el CDC
};

}  // namespace

SalidaAdultos GeneraCrecimientoAdultos(const QString& carpetaFuentes) {
    QStringList filas;
    QString ajustes;
    QTextStream a(&ajustes);
    a << "fuente,medida,sexo,grupo,L,M,S,peorErrorRelativo\n";

    const TablaCsv nchs =
        LeeCsv(QDir(carpetaFuentes)
                   .filePath(QStringLiteral(
                       "nchs-anthropometry/nchs_sr3_no50_2021_2023_percentiles.csv")));
    const MedidaFuente medidasNchs[] = {
        {"weight", 1, true}, {"height", 2, true}, {"waist", 7, false},
        {"hip", 8, false},   {"muac", 9, false},
    };
    for (const MedidaFuente& m : medidasNchs) {
        for (int sexo = 1; sexo <= 2; ++sexo) {
            const QString letra = sexo == 1 ? QStringLiteral("M") : QStringLiteral("F");
            QVector<GrupoLms> grupos;
            for (int i = 0; i < nchs.filas.size(); ++i) {
                const QStringList& f = nchs.filas[i];
                const QString etiqueta = f.value(nchs.columna(QStringLiteral("age_group")));
                if (f.value(nchs.columna(QStringLiteral("measure"))) != QLatin1String(m.nombre) ||
                    f.value(nchs.columna(QStringLiteral("sex"))) != letra ||
                    etiqueta == QLatin1String("20+")) {
                    continue;
                }
                const auto [desde, medio] = edadesDeGrupo(etiqueta);
                if (m.soloAdultos && desde < 20) {
                    continue;
                }
                const AjusteLms ajuste = ajustaFila(nchs, i, kPercentilesNchs, 9);
                grupos.push_back({desde, medio, ajuste});
                a << "NCHS," << m.medida << ',' << sexo << ',' << etiqueta << ','
                  << Exacto(ajuste.L) << ',' << Exacto(ajuste.M) << ',' << Exacto(ajuste.S) << ','
                  << QString::number(ajuste.peorErrorRelativo, 'f', 4) << '\n';
            }
            if (grupos.isEmpty()) {
                throw ErrorGenerador(std::string("sin grupos NCHS para ") + m.nombre);
            }
            const double inicio = m.soloAdultos
                                      ? kFinCdc
                                      : std::min_element(grupos.begin(), grupos.end(),
                                                         [](const GrupoLms& x, const GrupoLms& y) {
                                                             return x.desde < y.desde;
                                                         })
                                            ->desde;
            EscribeTramos(m.medida, sexo, inicio, grupos, filas);
        }
    }

    const TablaCsv ansur =
        LeeCsv(QDir(carpetaFuentes).filePath(QStringLiteral("ansur2/ansur2_percentiles.csv")));
    const MedidaFuente medidasAnsur[] = {
        {"biacromialbreadth", 5, true},  {"bicristalbreadth", 6, true},
        {"sittingheight", 18, true},     {"thighcircumference", 4, true},
        {"calfcircumference", 10, true},
    };
    for (const MedidaFuente& m : medidasAnsur) {
        for (int sexo = 1; sexo <= 2; ++sexo) {
            const QString letra = sexo == 1 ? QStringLiteral("M") : QStringLiteral("F");
            for (int i = 0; i < ansur.filas.size(); ++i) {
                const QStringList& f = ansur.filas[i];
                if (f.value(ansur.columna(QStringLiteral("measure"))) != QLatin1String(m.nombre) ||
                    f.value(ansur.columna(QStringLiteral("sex"))) != letra ||
                    f.value(ansur.columna(QStringLiteral("age_band"))) != QLatin1String("all")) {
                    continue;
                }
                const AjusteLms ajuste = ajustaFila(ansur, i, kPercentilesAnsur, 11);
                filas << QStringLiteral("(0, %1, %2, %3, %4, %5, %6, -1)")
                             .arg(Exacto(ajuste.L), Exacto(ajuste.M), Exacto(ajuste.S))
                             .arg(m.medida)
                             .arg(sexo)
                             .arg(Exacto(kFinCdc));
                a << "ANSUR II," << m.medida << ',' << sexo << ",17-58," << Exacto(ajuste.L) << ','
                  << Exacto(ajuste.M) << ',' << Exacto(ajuste.S) << ','
                  << QString::number(ajuste.peorErrorRelativo, 'f', 4) << '\n';
            }
        }
    }

    const SalidaPliegues pliegues = GeneraPlieguesNhanes(carpetaFuentes);
    filas << pliegues.filas;
    a << pliegues.ajustes;

    QString sql;
    QTextStream s(&sql);
    s << "-- Coeficientes LMS ajustados a percentiles de NCHS 2021-2023 y ANSUR II y a los "
         "microdatos de NHANES 1999-2006 (generado por tools/generadatos; no editar).\n"
         "INSERT INTO mCoeficientesLMS (ID, L, M, S, idMedida, idSexo, edadMinima, EdadMaxima) "
         "VALUES\n"
      << filas.join(QStringLiteral(",\n")) << ";\n";
    return {sql, ajustes};
}
