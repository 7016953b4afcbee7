#include "crecimientooms.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QTextStream>
#include <algorithm>

#include "csv.h"

namespace {

// Ids de mDatosAntropometricos.
constexpr int kPeso = 1;
constexpr int kTalla = 2;
constexpr int kPerimetroCefalico = 3;
constexpr int kPerimetroBrazo = 9;
constexpr int kPliegueTricipital = 12;
constexpr int kPliegueSubescapular = 13;
constexpr int kImc = 19;

// Ids de mFuentesLMS.
constexpr int kFuentePatrones = 5;
constexpr int kFuenteReferencia2007 = 6;

// Los patrones terminan a los 60 meses (día 1826); desde ahí sigue la
// referencia de 2007, que empieza en el mes 60.
constexpr double kFinPatrones = 60.0 / 12.0;

struct Fila {
    int sexo;
    int edad;         // días o meses
    QString L, M, S;  // tal como los publica la OMS
    double l, m, s;
};

// Tabla separada por tabuladores con cabecera "sex age l m s [loh]".
QVector<Fila> leeTabla(const QString& ruta) {
    QFile fichero(ruta);
    if (!fichero.open(QIODevice::ReadOnly)) {
        throw ErrorGenerador("no se puede leer " + ruta.toStdString());
    }
    QVector<Fila> filas;
    bool cabecera = true;
    for (QByteArray linea : fichero.readAll().split('\n')) {
        linea = linea.trimmed();
        if (linea.isEmpty()) {
            continue;
        }
        const QStringList campos = QString::fromLatin1(linea).split(QLatin1Char('\t'));
        if (cabecera) {
            if (campos.value(0) != QLatin1String("sex") || campos.value(2) != QLatin1String("l")) {
                throw ErrorGenerador("cabecera inesperada en " + ruta.toStdString());
            }
            cabecera = false;
            continue;
        }
        Fila f;
        bool ok[5] = {};
        f.sexo = campos.value(0).toInt(&ok[0]);
        f.edad = campos.value(1).toInt(&ok[1]);
        f.L = campos.value(2);
        f.M = campos.value(3);
        f.S = campos.value(4);
        f.l = f.L.toDouble(&ok[2]);
        f.m = f.M.toDouble(&ok[3]);
        f.s = f.S.toDouble(&ok[4]);
        if (!std::all_of(std::begin(ok), std::end(ok), [](bool b) { return b; })) {
            throw ErrorGenerador("fila no numérica en " + ruta.toStdString());
        }
        filas.push_back(f);
    }
    std::stable_sort(filas.begin(), filas.end(), [](const Fila& a, const Fila& b) {
        return a.sexo != b.sexo ? a.sexo < b.sexo : a.edad < b.edad;
    });
    return filas;
}

const QString kInsercion = QStringLiteral(
    "INSERT INTO mCoeficientesLMS (ID, L, M, S, idMedida, idSexo, edadMinima, EdadMaxima, "
    "idFuente) VALUES\n");

void escribeValores(QTextStream& s, const QStringList& valores) {
    if (!valores.isEmpty()) {
        s << kInsercion << valores.join(QStringLiteral(",\n")) << ";\n";
    }
}

// Un tramo constante por día: [día / 365,25, (día + 1) / 365,25).
void patrones(QTextStream& s, const QString& ruta, int medida) {
    const QVector<Fila> filas = leeTabla(ruta);
    for (int sexo = 1; sexo <= 2; ++sexo) {
        QStringList valores;
        for (const Fila& f : filas) {
            if (f.sexo != sexo) {
                continue;
            }
            const double desde = f.edad / 365.25;
            const double hasta = std::min((f.edad + 1) / 365.25, kFinPatrones);
            valores << QStringLiteral("(0, %1, %2, %3, %4, %5, %6, %7, %8)")
                           .arg(f.L, f.M, f.S)
                           .arg(medida)
                           .arg(sexo)
                           .arg(Exacto(desde), Exacto(hasta))
                           .arg(kFuentePatrones);
        }
        if (valores.isEmpty()) {
            throw ErrorGenerador("tabla sin datos: " + ruta.toStdString());
        }
        escribeValores(s, valores);
    }
}

// Del mes m al m + 1, L, M y S son rectas en la edad en años.
void referencia2007(QTextStream& s, const QString& ruta, int medida) {
    const QVector<Fila> filas = leeTabla(ruta);
    for (int sexo = 1; sexo <= 2; ++sexo) {
        QVector<Fila> delSexo;
        std::copy_if(filas.begin(), filas.end(), std::back_inserter(delSexo),
                     [sexo](const Fila& f) { return f.sexo == sexo; });
        QStringList valores;
        for (int i = 0; i + 1 < delSexo.size(); ++i) {
            const Fila& a = delSexo.at(i);
            const Fila& b = delSexo.at(i + 1);
            if (b.edad != a.edad + 1) {
                throw ErrorGenerador("meses no consecutivos en " + ruta.toStdString());
            }
            const double x0 = a.edad / 12.0;
            const double x1 = b.edad / 12.0;
            const double pendienteL = (b.l - a.l) / (x1 - x0);
            const double pendienteM = (b.m - a.m) / (x1 - x0);
            const double pendienteS = (b.s - a.s) / (x1 - x0);
            const QString banda = QStringLiteral("%1, %2, %3, %4, %5")
                                      .arg(medida)
                                      .arg(sexo)
                                      .arg(Exacto(x0), Exacto(x1))
                                      .arg(kFuenteReferencia2007);
            valores << QStringLiteral("(0, %1, %2, %3, %4)")
                           .arg(Exacto(a.l - pendienteL * x0), Exacto(a.m - pendienteM * x0),
                                Exacto(a.s - pendienteS * x0), banda);
            valores << QStringLiteral("(1, %1, %2, %3, %4)")
                           .arg(Exacto(pendienteL), Exacto(pendienteM), Exacto(pendienteS), banda);
        }
        if (valores.isEmpty()) {
            throw ErrorGenerador("tabla sin datos: " + ruta.toStdString());
        }
        escribeValores(s, valores);
    }
}

QString fechaIso(const QString& texto) {
    const QDate fecha = QLocale::c().toDate(texto, QStringLiteral("d-MMM-yyyy"));
    if (!fecha.isValid()) {
        throw ErrorGenerador("fecha no válida en la encuesta de la OMS: " + texto.toStdString());
    }
    return fecha.toString(Qt::ISODate);
}

QString verificacion(const QString& ruta) {
    const TablaCsv tabla = LeeCsv(ruta);
    QString salida;
    QTextStream v(&salida);
    v << "sexo,nacimiento,fecha,edad_meses,peso,talla,zhfa,zwfa,zbfa,fhfa,fwfa,fbfa\n";
    const QStringList copiadas = {
        QStringLiteral("agemons"), QStringLiteral("weight"), QStringLiteral("height"),
        QStringLiteral("zhfa"),    QStringLiteral("zwfa"),   QStringLiteral("zbfa"),
        QStringLiteral("fhfa"),    QStringLiteral("fwfa"),   QStringLiteral("fbfa")};
    for (const QStringList& fila : tabla.filas) {
        v << fila.value(tabla.columna(QStringLiteral("sex"))) << ','
          << fechaIso(fila.value(tabla.columna(QStringLiteral("dob")))) << ','
          << fechaIso(fila.value(tabla.columna(QStringLiteral("dov"))));
        for (const QString& columna : copiadas) {
            v << ',' << fila.value(tabla.columna(columna));
        }
        v << '\n';
    }
    return salida;
}

}  // namespace

SalidaOms GeneraCrecimientoOms(const QString& carpetaOms) {
    const QDir carpeta(carpetaOms);
    QString sql;
    QTextStream s(&sql);
    s << "-- Coeficientes LMS de la OMS (generado por tools/generadatos; no editar).\n"
         "-- Patrones de crecimiento 2006, 0 a 5 años: un tramo constante por día "
         "(idFuente 5).\n"
         "-- Referencia 2007, 5 a 19 años: L, M y S rectos en la edad de un mes al "
         "siguiente (idFuente 6).\n";
    const std::pair<const char*, int> tablasPatrones[] = {
        {"weianthro.txt", kPeso},
        {"lenanthro.txt", kTalla},
        {"hcanthro.txt", kPerimetroCefalico},
        {"acanthro.txt", kPerimetroBrazo},
        {"tsanthro.txt", kPliegueTricipital},
        {"ssanthro.txt", kPliegueSubescapular},
        {"bmianthro.txt", kImc},
    };
    for (const auto& [fichero, medida] : tablasPatrones) {
        patrones(s, carpeta.filePath(QStringLiteral("standards-0-5/") + QLatin1String(fichero)),
                 medida);
    }
    const std::pair<const char*, int> tablas2007[] = {
        {"wfawho2007.txt", kPeso},
        {"hfawho2007.txt", kTalla},
        {"bfawho2007.txt", kImc},
    };
    for (const auto& [fichero, medida] : tablas2007) {
        referencia2007(s,
                       carpeta.filePath(QStringLiteral("reference-5-19/") + QLatin1String(fichero)),
                       medida);
    }
    return {sql, verificacion(carpeta.filePath(QStringLiteral("verificacion_who2007_z.csv")))};
}
