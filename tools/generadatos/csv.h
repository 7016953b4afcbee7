#pragma once
// Lectura de CSV con cabecera (campos entre comillas admitidos) y escritura de
// números con todas sus cifras.

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVector>
#include <stdexcept>

struct TablaCsv {
    QStringList cabecera;
    QVector<QStringList> filas;

    int columna(const QString& nombre) const;
    double numero(int fila, const QString& nombre) const;
};

// Campos de una línea CSV separada por `separador`; admite campos entre
// comillas con el separador dentro.
QStringList SeparaCampos(const QString& linea, QChar separador = QLatin1Char(','));

// Lee `ruta`; las líneas vacías y las que repiten la cabecera se saltan.
TablaCsv LeeCsv(const QString& ruta);

// Un double con 17 cifras significativas: al leerlo se recupera exactamente.
QString Exacto(double valor);

struct ErrorGenerador : std::runtime_error {
    using std::runtime_error::runtime_error;
};
