#include "crecimientocdc.h"

#include <QDir>
#include <QTextStream>
#include <algorithm>

#include "csv.h"

namespace {

// Ids de mDatosAntropometricos.
constexpr int kPeso = 1;
constexpr int kTalla = 2;
constexpr int kPerimetroCefalico = 3;
constexpr int kImc = 19;

// Id de mFuentesLMS.
constexpr int kFuenteCdc = 1;

struct PuntoLms {
    double meses;
    double L, M, S;
    double p3, p50, p97;
};

// Un tramo de la tabla: los puntos de un sexo cuya edad en meses está en
// [desde, hasta).
struct Tramo {
    const char* fichero;
    int medida;
    double desdeMeses;
    double hastaMeses;
    // Edad final del último tramo (exclusiva). Si vale más que la última edad
    // de la rejilla, el último tramo lineal se prolonga hasta ella.
    double finMeses;
};

QVector<PuntoLms> puntos(const TablaCsv& tabla, int sexo) {
    QVector<PuntoLms> resultado;
    for (int i = 0; i < tabla.filas.size(); ++i) {
        if (static_cast<int>(tabla.numero(i, QStringLiteral("Sex"))) != sexo) {
            continue;
        }
        resultado.push_back(
            {tabla.numero(i, QStringLiteral("Agemos")), tabla.numero(i, QStringLiteral("L")),
             tabla.numero(i, QStringLiteral("M")), tabla.numero(i, QStringLiteral("S")),
             tabla.numero(i, QStringLiteral("P3")), tabla.numero(i, QStringLiteral("P50")),
             tabla.numero(i, QStringLiteral("P97"))});
    }
    std::sort(resultado.begin(), resultado.end(),
              [](const PuntoLms& a, const PuntoLms& b) { return a.meses < b.meses; });
    return resultado;
}

// Escribe los tramos de `tramos`; con `fuente` > 0, cada fila lleva además
// su idFuente.
void escribeTramos(QTextStream& s, QTextStream& v, const QString& carpetaCdc,
                   const QVector<Tramo>& tramos, int fuente) {
    const QString columnas = fuente > 0 ? QStringLiteral(", idFuente") : QString();
    const QString valorFuente = fuente > 0 ? QStringLiteral(", %1").arg(fuente) : QString();
    for (const Tramo& tramo : tramos) {
        const TablaCsv tabla =
            LeeCsv(QDir(carpetaCdc).filePath(QString::fromLatin1(tramo.fichero)));
        for (int sexo = 1; sexo <= 2; ++sexo) {
            const QVector<PuntoLms> todos = puntos(tabla, sexo);
            QVector<PuntoLms> usados;
            for (const PuntoLms& p : todos) {
                if (p.meses >= tramo.desdeMeses && p.meses < tramo.hastaMeses) {
                    usados.push_back(p);
                }
            }
            if (usados.size() < 2) {
                throw ErrorGenerador(std::string("tabla sin datos: ") + tramo.fichero);
            }
            // El tramo que cruza el límite usa el punto siguiente de la misma
            // tabla para la pendiente, pero termina en el límite.
            QVector<PuntoLms> conSiguiente = usados;
            for (const PuntoLms& p : todos) {
                if (p.meses >= tramo.hastaMeses) {
                    conSiguiente.push_back(p);
                    break;
                }
            }
            s << "INSERT INTO mCoeficientesLMS (ID, L, M, S, idMedida, idSexo, edadMinima, "
                 "EdadMaxima"
              << columnas << ") VALUES\n";
            QStringList valores;
            for (int i = 0; i < usados.size(); ++i) {
                const PuntoLms& a = usados.at(i);
                const bool ultimo = i + 1 >= conSiguiente.size();
                const PuntoLms& b = ultimo ? conSiguiente.at(i - 1) : conSiguiente.at(i + 1);
                const double x0 = a.meses / 12.0;
                const double x1 = b.meses / 12.0;
                const double hasta =
                    ultimo ? tramo.finMeses / 12.0 : std::min(x1, tramo.hastaMeses / 12.0);
                const double pendienteL = (b.L - a.L) / (x1 - x0);
                const double pendienteM = (b.M - a.M) / (x1 - x0);
                const double pendienteS = (b.S - a.S) / (x1 - x0);
                const QString banda = QStringLiteral("%1, %2, %3, %4")
                                          .arg(tramo.medida)
                                          .arg(sexo)
                                          .arg(Exacto(x0), Exacto(hasta)) +
                                      valorFuente;
                valores << QStringLiteral("(0, %1, %2, %3, %4)")
                               .arg(Exacto(a.L - pendienteL * x0), Exacto(a.M - pendienteM * x0),
                                    Exacto(a.S - pendienteS * x0), banda);
                valores << QStringLiteral("(1, %1, %2, %3, %4)")
                               .arg(Exacto(pendienteL), Exacto(pendienteM), Exacto(pendienteS),
                                    banda);
                v << tramo.medida << ',' << sexo << ',' << Exacto(a.meses) << ',' << Exacto(a.p3)
                  << ',' << Exacto(a.p50) << ',' << Exacto(a.p97) << '\n';
            }
            s << valores.join(QStringLiteral(",\n")) << ";\n";
        }
    }
}

}  // namespace

SalidaCrecimiento GeneraCrecimientoCdc(const QString& carpetaCdc) {
    // Se pasa de las tablas de lactantes a las de 2 a 20 años a los 24 meses,
    // como recomienda el CDC; el perímetro cefálico solo tiene la de lactantes.
    const QVector<Tramo> tramos = {
        {"wtageinf.csv", kPeso, 0, 24, 24},
        {"wtage.csv", kPeso, 24, 241, 240.5},
        {"lenageinf.csv", kTalla, 0, 24, 24},
        {"statage.csv", kTalla, 24, 241, 240.5},
        {"hcageinf.csv", kPerimetroCefalico, 0, 37, 36.5},
    };
    QString sql;
    QTextStream s(&sql);
    s << "-- Coeficientes LMS de las curvas de crecimiento CDC 2000 (generado por "
         "tools/generadatos; no editar).\n"
         "-- Un tramo por intervalo de la rejilla; L, M y S lineales en la edad (años).\n";
    QString verificacion;
    QTextStream v(&verificacion);
    v << "idMedida,idSexo,edadMeses,P3,P50,P97\n";
    escribeTramos(s, v, carpetaCdc, tramos, 0);
    return {sql, verificacion};
}

SalidaCrecimiento GeneraImcCdc(const QString& carpetaCdc) {
    const QVector<Tramo> tramos = {{"bmiagerev.csv", kImc, 24, 241, 240.5}};
    QString sql;
    QTextStream s(&sql);
    s << "-- Coeficientes LMS del índice de masa corporal para la edad, CDC 2000, 2 a 20 años\n"
         "-- (generado por tools/generadatos; no editar). Tramos como los del peso y la "
         "talla.\n";
    QString verificacion;
    QTextStream v(&verificacion);
    v << "idMedida,idSexo,edadMeses,P3,P50,P97\n";
    escribeTramos(s, v, carpetaCdc, tramos, kFuenteCdc);
    return {sql, verificacion};
}
