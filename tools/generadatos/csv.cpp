#include "csv.h"

#include <QFile>

int TablaCsv::columna(const QString& nombre) const {
    const int indice = static_cast<int>(cabecera.indexOf(nombre));
    if (indice < 0) {
        throw ErrorGenerador("columna inexistente: " + nombre.toStdString());
    }
    return indice;
}

double TablaCsv::numero(int fila, const QString& nombre) const {
    bool ok = false;
    const double valor = filas.at(fila).value(columna(nombre)).toDouble(&ok);
    if (!ok) {
        throw ErrorGenerador("valor no numérico en la columna " + nombre.toStdString());
    }
    return valor;
}

TablaCsv LeeCsv(const QString& ruta) {
    QFile fichero(ruta);
    if (!fichero.open(QIODevice::ReadOnly)) {
        throw ErrorGenerador("no se puede leer " + ruta.toStdString());
    }
    TablaCsv tabla;
    const QList<QByteArray> lineas = fichero.readAll().split('\n');
    for (QByteArray linea : lineas) {
        linea = linea.trimmed();
        if (linea.isEmpty()) {
            continue;
        }
        const QStringList campos = QString::fromUtf8(linea).split(QLatin1Char(','));
        if (tabla.cabecera.isEmpty()) {
            tabla.cabecera = campos;
        } else if (campos != tabla.cabecera) {
            tabla.filas.push_back(campos);
        }
    }
    return tabla;
}

QString Exacto(double valor) {
    if (valor == 0.0) {
        return QStringLiteral("0");  // sin "-0"
    }
    return QString::number(valor, 'g', 17);
}
