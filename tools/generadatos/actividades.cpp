#include "actividades.h"

#include <QFile>
#include <QLocale>
#include <QRegularExpression>
#include <QStringList>

#include "csv.h"

namespace {

QString bandera(const QString& campo, int linea) {
    if (campo == QLatin1String("1")) {
        return QStringLiteral("TRUE");
    }
    if (campo == QLatin1String("0")) {
        return QStringLiteral("FALSE");
    }
    throw ErrorGenerador("actividades_es.csv, línea " + std::to_string(linea) +
                         ": las listas se marcan con 0 o 1");
}

QString literal(QString texto) {
    return QLatin1Char('\'') + texto.replace(QLatin1Char('\''), QStringLiteral("''")) +
           QLatin1Char('\'');
}

}  // namespace

QString GeneraActividades(const QString& rutaCsv) {
    QFile fichero(rutaCsv);
    if (!fichero.open(QIODevice::ReadOnly | QIODevice::Text)) {
        throw ErrorGenerador("no se puede leer " + rutaCsv.toStdString());
    }
    const QStringList lineas = QString::fromUtf8(fichero.readAll()).split(QLatin1Char('\n'));
    const QRegularExpression codigoValido(QStringLiteral("^(\\d{5})?$"));
    QStringList filas;
    for (int i = 0; i < lineas.size(); ++i) {
        const QString linea = lineas.at(i).trimmed();
        if (linea.isEmpty() || linea.startsWith(QLatin1Char('#'))) {
            continue;
        }
        // El nombre va el último: puede llevar comas, nunca punto y coma.
        const QStringList campos = linea.split(QLatin1Char(';'));
        bool esNumero = false;
        const double met = campos.size() == 6 ? campos.at(1).toDouble(&esNumero) : 0;
        if (campos.size() != 6 || !esNumero || !(met > 0) ||
            !codigoValido.match(campos.at(0)).hasMatch() || campos.at(5).trimmed().isEmpty()) {
            throw ErrorGenerador("actividades_es.csv, línea " + std::to_string(i + 1) +
                                 ": se esperaba código;MET;Trabajo;Ocio;Detallado;nombre");
        }
        // La forma más corta que se relee exactamente como MET / 60.
        const QString factor = QString::number(met / 60, 'g', QLocale::FloatingPointShortest);
        filas << QStringLiteral("(%1, %2, %3, %4, %5, %6)")
                     .arg(filas.size() + 1)
                     .arg(literal(campos.at(5).trimmed()), factor, bandera(campos.at(2), i + 1),
                          bandera(campos.at(3), i + 1), bandera(campos.at(4), i + 1));
    }
    if (filas.isEmpty()) {
        throw ErrorGenerador("actividades_es.csv no tiene ninguna actividad");
    }
    return QStringLiteral(
               "-- Generado por tools/generadatos desde data/fuentes/actividades_es.csv; no "
               "editar a mano.\n"
               "-- Factor = MET / 60 (kcal/kg/min) con los MET del Compendium of Physical "
               "Activities (2011).\n"
               "INSERT INTO mActividadesDetalladas (id, Nombre, Factor, Trabajo, Ocio, "
               "Detallado) VALUES\n") +
           filas.join(QStringLiteral(",\n")) + QStringLiteral(";\n");
}
