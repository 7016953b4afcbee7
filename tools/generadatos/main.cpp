// generadatos: produce las semillas de data/ a partir de las fuentes públicas
// de ../shared/data (o de --fuentes). Uso:
//   generadatos [--fuentes CARPETA] [--salida CARPETA_DATA]
// Escribe en CARPETA_DATA (por defecto, la carpeta data/ del repositorio):
//   semilla/crecimiento_cdc.sql, semilla/crecimiento_adultos.sql,
//   semilla/composicion.sql, semilla/ingestas.sql, semilla/alimentos.sql,
//   verificacion/alimentos_sr28.csv, verificacion/alimentos_fuera.csv,
//   verificacion/raciones_revisadas.csv, verificacion/alimentos_ciqual.csv,
//   verificacion/cdc2000_percentiles.csv,
//   verificacion/ajustes_lms.csv,
//   semilla/crecimiento_oms.sql, semilla/crecimiento_imc_cdc.sql,
//   verificacion/oms2007_z.csv, verificacion/cdc2000_imc_percentiles.csv,
//   semilla/recetas.sql, semilla/intercambios.sql

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTextStream>

#include "actividades.h"
#include "alimentos.h"
#include "complementos.h"
#include "composicion.h"
#include "crecimientoadultos.h"
#include "crecimientocdc.h"
#include "crecimientooms.h"
#include "csv.h"
#include "ingestas.h"
#include "patrones.h"
#include "recetas.h"

namespace {

void escribe(const QString& ruta, const QString& contenido) {
    QDir().mkpath(QFileInfo(ruta).absolutePath());
    QFile fichero(ruta);
    if (!fichero.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        throw ErrorGenerador("no se puede escribir " + ruta.toStdString());
    }
    fichero.write(contenido.toUtf8());
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication aplicacion(argc, argv);
    QCommandLineParser opciones;
    opciones.addHelpOption();
    const QCommandLineOption fuentes(QStringLiteral("fuentes"),
                                     QStringLiteral("Carpeta de las fuentes (shared/data)."),
                                     QStringLiteral("CARPETA"));
    const QCommandLineOption salida(QStringLiteral("salida"),
                                    QStringLiteral("Carpeta data/ donde escribir."),
                                    QStringLiteral("CARPETA"));
    opciones.addOption(fuentes);
    opciones.addOption(salida);
    opciones.process(aplicacion);

    const QString raiz = QStringLiteral(TROFALIA_RAIZ);
    const QString carpetaFuentes = opciones.isSet(fuentes)
                                       ? opciones.value(fuentes)
                                       : QDir(raiz).filePath(QStringLiteral("../shared/data"));
    const QString carpetaData = opciones.isSet(salida)
                                    ? opciones.value(salida)
                                    : QDir(raiz).filePath(QStringLiteral("data"));
    try {
        const SalidaCrecimiento cdc =
            GeneraCrecimientoCdc(QDir(carpetaFuentes).filePath(QStringLiteral("cdc2000")));
        escribe(QDir(carpetaData).filePath(QStringLiteral("semilla/crecimiento_cdc.sql")), cdc.sql);
        escribe(QDir(carpetaData).filePath(QStringLiteral("verificacion/cdc2000_percentiles.csv")),
                cdc.verificacion);
        escribe(QDir(carpetaData).filePath(QStringLiteral("semilla/composicion.sql")),
                GeneraComposicion(carpetaFuentes));
        const SalidaAdultos adultos = GeneraCrecimientoAdultos(carpetaFuentes);
        escribe(QDir(carpetaData).filePath(QStringLiteral("semilla/crecimiento_adultos.sql")),
                adultos.sql);
        escribe(QDir(carpetaData).filePath(QStringLiteral("verificacion/ajustes_lms.csv")),
                adultos.ajustes);
        escribe(QDir(carpetaData).filePath(QStringLiteral("semilla/ingestas.sql")),
                GeneraIngestasRecomendadas(carpetaFuentes));
        // Los nombres en español son entrada escrita por nosotros: se leen
        // siempre del repositorio.
        const SalidaAlimentos alimentos = GeneraAlimentos(
            carpetaFuentes, QDir(raiz).filePath(QStringLiteral("data/fuentes/alimentos_es.csv")),
            QDir(raiz).filePath(QStringLiteral("data/fuentes/raciones_es.csv")),
            QDir(raiz).filePath(QStringLiteral("data/fuentes/alimentos_ciqual_es.csv")));
        CompruebaNombresRevisados(
            QDir(raiz).filePath(QStringLiteral("data/fuentes/alimentos_es.csv")),
            QDir(raiz).filePath(QStringLiteral("data/verificacion/nombres_revisados.csv")));
        escribe(QDir(carpetaData).filePath(QStringLiteral("semilla/alimentos.sql")), alimentos.sql);
        escribe(QDir(carpetaData).filePath(QStringLiteral("verificacion/alimentos_sr28.csv")),
                alimentos.procedencia);
        escribe(QDir(carpetaData).filePath(QStringLiteral("verificacion/alimentos_fuera.csv")),
                alimentos.excluidos);
        escribe(QDir(carpetaData).filePath(QStringLiteral("verificacion/raciones_revisadas.csv")),
                alimentos.raciones);
        escribe(QDir(carpetaData).filePath(QStringLiteral("verificacion/alimentos_ciqual.csv")),
                alimentos.ciqual);
        // El recetario es nuestro: sus ingredientes se buscan en la tabla recién generada.
        escribe(QDir(carpetaData).filePath(QStringLiteral("semilla/recetas.sql")),
                GeneraRecetas(QDir(raiz).filePath(QStringLiteral("data/fuentes/recetas_es.csv")),
                              alimentos.sql));
        // Los patrones de intercambio son nuestros; los complementos salen de la
        // tabla recién generada.
        escribe(QDir(carpetaData).filePath(QStringLiteral("semilla/intercambios.sql")),
                GeneraPatrones(QDir(raiz).filePath(
                    QStringLiteral("data/fuentes/patrones_intercambio_es.csv"))) +
                    GeneraComplementos(alimentos.sql, alimentos.procedencia));
        escribe(QDir(carpetaData).filePath(QStringLiteral("semilla/actividades.sql")),
                GeneraActividades(
                    QDir(raiz).filePath(QStringLiteral("data/fuentes/actividades_es.csv"))));
        const SalidaOms oms =
            GeneraCrecimientoOms(QDir(carpetaFuentes).filePath(QStringLiteral("who-growth")));
        escribe(QDir(carpetaData).filePath(QStringLiteral("semilla/crecimiento_oms.sql")), oms.sql);
        escribe(QDir(carpetaData).filePath(QStringLiteral("verificacion/oms2007_z.csv")),
                oms.verificacion);
        const SalidaCrecimiento imcCdc =
            GeneraImcCdc(QDir(carpetaFuentes).filePath(QStringLiteral("cdc2000")));
        escribe(QDir(carpetaData).filePath(QStringLiteral("semilla/crecimiento_imc_cdc.sql")),
                imcCdc.sql);
        escribe(
            QDir(carpetaData).filePath(QStringLiteral("verificacion/cdc2000_imc_percentiles.csv")),
            imcCdc.verificacion);
    } catch (const ErrorGenerador& error) {
        QTextStream(stderr) << "generadatos: " << error.what() << '\n';
        return 1;
    }
    return 0;
}
