#include "core/ayudaordenes.h"

#include <QStringList>
#include <algorithm>

namespace trofalia::core {

namespace {

QString nombreDeOpcion(const QString& nombre) {
    return (nombre.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + nombre;
}

// Filas "  nombre   descripción" con la descripción alineada en una columna.
QString columnas(const QList<QPair<QString, QString>>& filas) {
    qsizetype ancho = 0;
    for (const auto& [nombre, descripcion] : filas) {
        ancho = std::max(ancho, nombre.size());
    }
    QString texto;
    for (const auto& [nombre, descripcion] : filas) {
        texto += QStringLiteral("  ") + nombre.leftJustified(ancho) + QStringLiteral("  ") +
                 descripcion + QLatin1Char('\n');
    }
    return texto;
}

}  // namespace

QString TextoAyudaOrdenes(const QString& uso, const QString& descripcion,
                          const QList<QCommandLineOption>& opciones,
                          const QList<ArgumentoOrden>& argumentos) {
    QString texto = QStringLiteral("Uso: ") + uso + QStringLiteral("\n\n");
    if (!descripcion.isEmpty()) {
        texto += descripcion + QStringLiteral("\n\n");
    }
    QList<QPair<QString, QString>> filas;
    for (const QCommandLineOption& opcion : opciones) {
        QStringList nombres;
        for (const QString& nombre : opcion.names()) {
            nombres << nombreDeOpcion(nombre);
        }
        QString nombre = nombres.join(QStringLiteral(", "));
        if (!opcion.valueName().isEmpty()) {
            nombre += QStringLiteral(" <") + opcion.valueName() + QLatin1Char('>');
        }
        filas.append({nombre, opcion.description()});
    }
    texto += QStringLiteral("Opciones:\n") + columnas(filas);
    if (!argumentos.isEmpty()) {
        filas.clear();
        for (const ArgumentoOrden& argumento : argumentos) {
            filas.append({argumento.nombre, argumento.descripcion});
        }
        texto += QStringLiteral("\nArgumentos:\n") + columnas(filas);
    }
    return texto;
}

QString ErrorOpcionesOrdenes(const QCommandLineParser& analizador) {
    const QStringList desconocidas = analizador.unknownOptionNames();
    if (!desconocidas.isEmpty()) {
        QStringList nombres;
        for (const QString& nombre : desconocidas) {
            nombres << QStringLiteral("«") + nombreDeOpcion(nombre) + QStringLiteral("»");
        }
        return (nombres.size() == 1 ? QStringLiteral("Opción desconocida: ")
                                    : QStringLiteral("Opciones desconocidas: ")) +
               nombres.join(QStringLiteral(", ")) + QLatin1Char('.');
    }
    return QStringLiteral("Falta el valor de una opción, o sobra en una que no lo lleva.");
}

QCommandLineOption OpcionAyuda() {
    return QCommandLineOption({QStringLiteral("h"), QStringLiteral("help")},
                              QStringLiteral("Muestra esta ayuda."));
}

QCommandLineOption OpcionVersion() {
    return QCommandLineOption({QStringLiteral("v"), QStringLiteral("version")},
                              QStringLiteral("Muestra la versión del programa."));
}

}  // namespace trofalia::core
