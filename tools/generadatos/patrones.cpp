#include "patrones.h"

#include <QFile>
#include <QHash>
#include <QLocale>
#include <QSet>
#include <QStringList>
#include <QVector>
#include <array>
#include <cmath>

#include "csv.h"

namespace {

constexpr int kTomas = 7;
constexpr int kGruposHidratos = 10;
constexpr double kTolerancia = 1e-9;

const char* const kNombresTomas[kTomas] = {"Desayuno", "Media mañana", "Comida", "Merienda",
                                           "Cena",     "Resopón",      "Otro"};

using Factores = std::array<double, kGruposHidratos>;

struct Patron {
    int linea = 0;
    QString nombre;
    QString reparto;
    double hc = 0;
    double p = 0;
    double g = 0;
    double e = 0;
    std::array<int, kTomas> tomas{};
    QString descripcion;
};

QString literal(QString texto) {
    return QLatin1Char('\'') + texto.replace(QLatin1Char('\''), QStringLiteral("''")) +
           QLatin1Char('\'');
}

QString numero(double valor) {
    return QString::number(valor, 'g', QLocale::FloatingPointShortest);
}

[[noreturn]] void falla(int linea, const std::string& motivo) {
    throw ErrorGenerador("patrones_intercambio_es.csv, línea " + std::to_string(linea) + ": " +
                         motivo);
}

std::string nombreToma(int toma) {
    return std::to_string(toma) + " (" + kNombresTomas[toma - 1] + ")";
}

double leeNumero(const QString& campo, int linea, const std::string& que) {
    bool esNumero = false;
    const double valor = campo.trimmed().toDouble(&esNumero);
    if (!esNumero || !std::isfinite(valor) || valor < 0) {
        falla(linea, que + " tiene que ser un número no negativo");
    }
    return valor;
}

int leeEntero(const QString& campo, int linea, const std::string& que) {
    bool esNumero = false;
    const int valor = campo.trimmed().toInt(&esNumero);
    if (!esNumero || valor < 0) {
        falla(linea, que + " tiene que ser un entero no negativo");
    }
    return valor;
}

// R;reparto;toma;diez factores
void leeReparto(const QStringList& campos, int linea,
                QHash<QString, QHash<int, Factores>>& repartos, QHash<QString, int>& lineaReparto) {
    if (campos.size() != 3 + kGruposHidratos || campos.at(1).trimmed().isEmpty()) {
        falla(linea,
              "se esperaba R;reparto;toma;y un factor por cada uno de los diez grupos de "
              "hidratos");
    }
    const QString reparto = campos.at(1).trimmed();
    const int toma = leeEntero(campos.at(2), linea, "la toma");
    if (toma < 1 || toma > kTomas) {
        falla(linea, "la toma tiene que estar entre 1 y 7");
    }
    if (repartos.value(reparto).contains(toma)) {
        falla(linea,
              "el reparto «" + reparto.toStdString() + "» repite la toma " + nombreToma(toma));
    }
    Factores factores{};
    double suma = 0;
    for (int grupo = 0; grupo < kGruposHidratos; ++grupo) {
        factores[std::size_t(grupo)] = leeNumero(
            campos.at(3 + grupo), linea, "el factor del grupo " + std::to_string(grupo + 1));
        suma += factores[std::size_t(grupo)];
    }
    if (std::abs(suma - 1) > kTolerancia) {
        falla(linea, "los diez factores de la toma " + nombreToma(toma) + " suman " +
                         numero(suma).toStdString() + ", no 1");
    }
    repartos[reparto].insert(toma, factores);
    lineaReparto.insert(reparto, linea);
}

// P;nombre;reparto;Hc;P;G;E;D1..D7;descripción (la descripción puede llevar punto y coma)
Patron leePatron(const QStringList& campos, int linea) {
    constexpr int kCampos = 7 + kTomas;
    if (campos.size() < kCampos + 1 || campos.at(1).trimmed().isEmpty() ||
        campos.at(2).trimmed().isEmpty()) {
        falla(linea, "se esperaba P;nombre;reparto;Hc;P;G;E;D1;D2;D3;D4;D5;D6;D7;descripción");
    }
    Patron patron;
    patron.linea = linea;
    patron.nombre = campos.at(1).trimmed();
    patron.reparto = campos.at(2).trimmed();
    patron.hc = leeNumero(campos.at(3), linea, "Hc");
    patron.p = leeNumero(campos.at(4), linea, "P");
    patron.g = leeNumero(campos.at(5), linea, "G");
    patron.e = leeNumero(campos.at(6), linea, "E");
    patron.descripcion = campos.mid(kCampos).join(QLatin1Char(';')).trimmed();
    if (patron.nombre.size() > 100 || patron.descripcion.isEmpty() ||
        patron.descripcion.size() > 250) {
        falla(linea, "el nombre (hasta 100 letras) y la descripción (de 1 a 250) no caben");
    }
    if (std::abs(patron.hc + patron.p + patron.g - 100) > kTolerancia) {
        falla(linea, "Hc + P + G suman " + numero(patron.hc + patron.p + patron.g).toStdString() +
                         ", no 100");
    }
    if (patron.e < 1200 || patron.e > 3000) {
        falla(linea, "la energía tiene que estar entre 1200 y 3000 kcal");
    }
    int suma = 0;
    for (int toma = 0; toma < kTomas; ++toma) {
        patron.tomas[std::size_t(toma)] =
            leeEntero(campos.at(7 + toma), linea, "D" + std::to_string(toma + 1));
        suma += patron.tomas[std::size_t(toma)];
    }
    if (suma != 100) {
        falla(linea, "las tomas D1..D7 suman " + std::to_string(suma) + ", no 100");
    }
    return patron;
}

}  // namespace

QString GeneraPatrones(const QString& rutaCsv) {
    QFile fichero(rutaCsv);
    if (!fichero.open(QIODevice::ReadOnly | QIODevice::Text)) {
        throw ErrorGenerador("no se puede leer " + rutaCsv.toStdString());
    }
    const QStringList lineas = QString::fromUtf8(fichero.readAll()).split(QLatin1Char('\n'));
    QHash<QString, QHash<int, Factores>> repartos;
    QHash<QString, int> lineaReparto;
    QVector<Patron> patrones;
    QSet<QString> nombres;
    for (int i = 0; i < lineas.size(); ++i) {
        const QString linea = lineas.at(i).trimmed();
        if (linea.isEmpty() || linea.startsWith(QLatin1Char('#'))) {
            continue;
        }
        const QStringList campos = linea.split(QLatin1Char(';'));
        if (campos.at(0) == QLatin1String("R")) {
            leeReparto(campos, i + 1, repartos, lineaReparto);
        } else if (campos.at(0) == QLatin1String("P")) {
            const Patron patron = leePatron(campos, i + 1);
            if (nombres.contains(patron.nombre)) {
                falla(i + 1, "el patrón «" + patron.nombre.toStdString() + "» está repetido");
            }
            nombres.insert(patron.nombre);
            patrones << patron;
        } else {
            falla(i + 1, "las líneas empiezan por R o P");
        }
    }
    if (patrones.isEmpty()) {
        throw ErrorGenerador("patrones_intercambio_es.csv no tiene ningún patrón");
    }

    QSet<QString> repartosUsados;
    QStringList cabeceras;
    QStringList detalles;
    for (int i = 0; i < patrones.size(); ++i) {
        const Patron& patron = patrones.at(i);
        const int id = i + 1;
        const auto reparto = repartos.constFind(patron.reparto);
        if (reparto == repartos.constEnd()) {
            falla(patron.linea, "el reparto «" + patron.reparto.toStdString() + "» no existe");
        }
        repartosUsados.insert(patron.reparto);
        QStringList tomas;
        for (int toma = 1; toma <= kTomas; ++toma) {
            const bool usada = patron.tomas[std::size_t(toma - 1)] > 0;
            tomas << QString::number(patron.tomas[std::size_t(toma - 1)]);
            if (usada != reparto->contains(toma)) {
                falla(patron.linea,
                      usada ? "el patrón usa la toma " + nombreToma(toma) + " y el reparto «" +
                                  patron.reparto.toStdString() + "» no la reparte"
                            : "el patrón no usa la toma " + nombreToma(toma) + " y el reparto «" +
                                  patron.reparto.toStdString() + "» le da factores");
            }
            if (!usada) {
                continue;
            }
            const Factores& factores = reparto->value(toma);
            for (int grupo = 1; grupo <= kGruposHidratos; ++grupo) {
                detalles << QStringLiteral("(%1, %2, %3, %4)")
                                .arg(id)
                                .arg(toma)
                                .arg(grupo)
                                .arg(numero(factores[std::size_t(grupo - 1)]));
            }
        }
        cabeceras << QStringLiteral("(%1, %2, %3, FALSE, %4, %5, %6, %7, 0, %8)")
                         .arg(id)
                         .arg(literal(patron.nombre), literal(patron.descripcion),
                              numero(patron.hc), numero(patron.p), numero(patron.g),
                              numero(patron.e), tomas.join(QStringLiteral(", ")));
    }
    for (auto reparto = lineaReparto.constBegin(); reparto != lineaReparto.constEnd(); ++reparto) {
        if (!repartosUsados.contains(reparto.key())) {
            falla(reparto.value(),
                  "el reparto «" + reparto.key().toStdString() + "» no lo usa ningún patrón");
        }
    }
    return QStringLiteral(
               "-- Generado por tools/generadatos desde data/fuentes/patrones_intercambio_es.csv; "
               "no editar a mano.\n"
               "-- Patrones de intercambio de partida escritos por nosotros (ver "
               "data/PROCEDENCIA.md): sin alcohol,\n"
               "-- del sistema, y con el reparto del hidrato de cada toma usada entre los diez "
               "grupos de hidratos.\n"
               "INSERT INTO mPatronesIntercambio (id, Nombre, Descripcion, DeUsuario, Hc, P, G, "
               "E, EA, D1, D2, D3, D4, D5, D6, D7) VALUES\n") +
           cabeceras.join(QStringLiteral(",\n")) +
           QStringLiteral(
               ";\nINSERT INTO mPatronesIntercambioDetalle (id, idMenu, idGrupoIntercambio, "
               "Factor) VALUES\n") +
           detalles.join(QStringLiteral(",\n")) + QStringLiteral(";\n");
}
