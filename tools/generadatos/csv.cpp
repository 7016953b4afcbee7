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

QStringList SeparaCampos(const QString& linea, QChar separador) {
    QStringList campos;
    QString actual;
    bool entreComillas = false;
    for (qsizetype i = 0; i < linea.size(); ++i) {
        const QChar c = linea.at(i);
        if (c == QLatin1Char('"')) {
            if (entreComillas && i + 1 < linea.size() && linea.at(i + 1) == QLatin1Char('"')) {
                actual += c;  // "" dentro de un campo entre comillas
                ++i;
            } else {
                entreComillas = !entreComillas;
            }
        } else if (c == separador && !entreComillas) {
            campos << actual;
            actual.clear();
        } else {
            actual += c;
        }
    }
    campos << actual;
    return campos;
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
        const QStringList campos = SeparaCampos(QString::fromUtf8(linea));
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
