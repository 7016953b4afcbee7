#include "plieguesnhanes.h"

#include <QDir>
#include <QProcess>
#include <QTextStream>
#include <algorithm>
#include <cmath>

#include "ajustelms.h"
#include "csv.h"
#include "tramoslms.h"

namespace {

struct Observacion {
    int sexo;
    double edad;  // años
    double peso;  // peso muestral combinado 1999-2006
    double valor;
    bool excedeCalibre;  // el pliegue superaba la apertura del calibrador
};

QByteArray descomprime(const QString& ruta) {
    QProcess gzip;
    gzip.start(QStringLiteral("gzip"), {QStringLiteral("-dc"), ruta});
    if (!gzip.waitForFinished(60000) || gzip.exitCode() != 0) {
        throw ErrorGenerador("no se pudo descomprimir " + ruta.toStdString());
    }
    return gzip.readAllStandardOutput();
}

// Percentil ponderado: el menor valor cuyo peso acumulado alcanza p·total.
// Los pliegues que excedían el calibrador cuentan como mayores que todos los
// medidos; si el percentil cae en ellos no se usa (devuelve NaN).
double percentilPonderado(const QVector<Observacion>& datos, double p) {
    double total = 0;
    for (const Observacion& o : datos) {
        total += o.peso;
    }
    double acumulado = 0;
    for (const Observacion& o : datos) {
        acumulado += o.peso;
        if (acumulado >= p * total) {
            return o.excedeCalibre ? NAN : o.valor;
        }
    }
    return NAN;
}

}  // namespace

SalidaPliegues GeneraPlieguesNhanes(const QString& carpetaFuentes) {
    const char* ficheros[] = {
        "nhanes_1999_2000_bmx_demo.csv.gz", "nhanes_2001_2002_bmx_demo.csv.gz",
        "nhanes_2003_2004_bmx_demo.csv.gz", "nhanes_2005_2006_bmx_demo.csv.gz"};
    struct Pliegue {
        const char* columna;
        const char* comentario;
        int medida;
    };
    const Pliegue pliegues[] = {{"BMXTRI", "BMITRI", 12}, {"BMXSUB", "BMISUB", 13}};
    QVector<Observacion> observaciones[2][2];  // [pliegue][sexo - 1]

    for (int ciclo = 0; ciclo < 4; ++ciclo) {
        const QString ruta = QDir(carpetaFuentes)
                                 .filePath(QStringLiteral("nhanes-skinfolds/") +
                                           QString::fromLatin1(ficheros[ciclo]));
        const QList<QByteArray> lineas = descomprime(ruta).split('\n');
        QStringList cabecera;
        for (const QByteArray& linea : lineas) {
            if (linea.trimmed().isEmpty()) {
                continue;
            }
            const QStringList campos = QString::fromLatin1(linea.trimmed()).split(QLatin1Char(','));
            if (cabecera.isEmpty()) {
                cabecera = campos;
                continue;
            }
            const auto campo = [&](const char* nombre) {
                return campos.value(
                    static_cast<int>(cabecera.indexOf(QString::fromLatin1(nombre))));
            };
            if (campo("RIDEXPRG") == QLatin1String("1")) {
                continue;  // embarazadas fuera
            }
            // Pesos para 1999-2006: la mitad del de 4 años en 1999-2002 y la
            // cuarta parte del de 2 años en 2003-2006.
            const double peso =
                ciclo < 2 ? campo("WTMEC4YR").toDouble() / 2 : campo("WTMEC2YR").toDouble() / 4;
            if (!(peso > 0)) {
                continue;
            }
            double meses = campo("RIDAGEEX").toDouble();
            if (campo("RIDAGEEX").isEmpty()) {
                meses = campo("RIDAGEMN").isEmpty() ? campo("RIDAGEYR").toDouble() * 12
                                                    : campo("RIDAGEMN").toDouble();
            }
            const int sexo = campo("RIAGENDR").toInt();
            if (sexo < 1 || sexo > 2) {
                continue;
            }
            for (int i = 0; i < 2; ++i) {
                const QString texto = campo(pliegues[i].columna);
                const bool excede = campo(pliegues[i].comentario) == QLatin1String("2");
                if (texto.isEmpty() && !excede) {
                    continue;
                }
                observaciones[i][sexo - 1].push_back(
                    {sexo, meses / 12.0, peso, excede ? INFINITY : texto.toDouble(), excede});
            }
        }
    }

    // Grupos de edad: medio año a 1, después de año en año hasta 20, y de diez en
    // diez en adultos; 80 y más juntos (la edad se trunca a 85 en la fuente).
    QVector<std::pair<double, double>> grupos = {{0.5, 1}};
    for (int anio = 1; anio < 20; ++anio) {
        grupos.push_back({static_cast<double>(anio), anio + 1.0});
    }
    for (int decada = 20; decada < 80; decada += 10) {
        grupos.push_back({static_cast<double>(decada), decada + 10.0});
    }
    grupos.push_back({80, 200});
    const int percentiles[] = {3, 5, 10, 15, 25, 50, 75, 85, 90};

    SalidaPliegues salida;
    QTextStream a(&salida.ajustes);
    for (int i = 0; i < 2; ++i) {
        for (int sexo = 1; sexo <= 2; ++sexo) {
            QVector<GrupoLms> ajustados;
            for (const auto& [desde, hasta] : grupos) {
                QVector<Observacion> datos;
                for (const Observacion& o : observaciones[i][sexo - 1]) {
                    if (o.edad >= desde && o.edad < hasta) {
                        datos.push_back(o);
                    }
                }
                if (datos.size() < 50) {
                    throw ErrorGenerador("grupo con pocos datos");
                }
                std::stable_sort(
                    datos.begin(), datos.end(),
                    [](const Observacion& x, const Observacion& y) { return x.valor < y.valor; });
                QVector<std::pair<double, double>> puntos;
                for (int p : percentiles) {
                    const double valor = percentilPonderado(datos, p / 100.0);
                    if (std::isfinite(valor) && valor > 0) {
                        puntos.push_back({DesviacionDePercentil(p), valor});
                    }
                }
                const AjusteLms ajuste = AjustaLms(puntos);
                const double medio = hasta > 100 ? 85 : (desde + hasta) / 2;
                const QString etiqueta = hasta > 100
                                             ? QStringLiteral("80+")
                                             : QStringLiteral("%1-%2").arg(desde).arg(hasta);
                ajustados.push_back({desde, medio, ajuste});
                a << "NHANES 1999-2006," << pliegues[i].medida << ',' << sexo << ',' << etiqueta
                  << ',' << Exacto(ajuste.L) << ',' << Exacto(ajuste.M) << ',' << Exacto(ajuste.S)
                  << ',' << QString::number(ajuste.peorErrorRelativo, 'f', 4) << '\n';
            }
            EscribeTramos(pliegues[i].medida, sexo, 0.5, ajustados, salida.filas);
        }
    }
    return salida;
}
