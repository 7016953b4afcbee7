#pragma once
// Ayuda y errores de la línea de órdenes en español. QCommandLineParser
// escribe los suyos en inglés ("Usage:", "Options:", "Unknown option"), así
// que los programas declaran sus opciones con él pero muestran estos textos.

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QList>
#include <QString>

namespace trofalia::core {

struct ArgumentoOrden {
    QString nombre;
    QString descripcion;
};

// "Uso: ...", la descripción, las opciones con su valor y su descripción y,
// si hay, los argumentos.
QString TextoAyudaOrdenes(const QString& uso, const QString& descripcion,
                          const QList<QCommandLineOption>& opciones,
                          const QList<ArgumentoOrden>& argumentos = {});

// Por qué falló QCommandLineParser::parse, en español.
QString ErrorOpcionesOrdenes(const QCommandLineParser& analizador);

// Las opciones de ayuda y de versión con sus descripciones en español, para
// declararlas con addOption en lugar de addHelpOption/addVersionOption.
QCommandLineOption OpcionAyuda();
QCommandLineOption OpcionVersion();

}  // namespace trofalia::core
