// trofalia-cli: órdenes sin ventanas para investigación.
//   trofalia-cli percentiles FICHERO.csv [--base-de-datos RUTA] [--referencia oms|cdc]
// Lee filas "sexo,fecha_nacimiento,fecha,medida,valor" y escribe en la salida
// estándar las mismas filas con la edad en meses, los límites y el percentil.
//   trofalia-cli nutrientes FICHERO.csv [--base-de-datos RUTA]
// Lee filas "comida,alimento,gramos[,comestible=si]" y escribe los 35
// nutrientes de cada comida y del total (app/nutrienteslote.h).
// Usa la base de datos del programa, abierta solo para leer (o, si no existe,
// una en memoria con los datos que trae el programa, sin crear ningún
// fichero); los percentiles, con la referencia de crecimiento elegida en ella
// o la de --referencia.

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QTextStream>
#include <optional>

#include "anthropometry/percentileslote.h"
#include "anthropometry/referenciaelegida.h"
#include "anthropometry/repositoriovisitas.h"
#include "app/nutrienteslote.h"
#include "core/ayudaordenes.h"
#include "core/basededatos.h"
#include "core/esquema.h"
#include "core/ubicaciones.h"

using namespace trofalia;

namespace {

// La base existente, abierta de modo que no se pueda escribir en ella.
QSqlDatabase abreSoloLectura(const QString& ruta, const QString& conexion) {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), conexion);
    db.setDatabaseName(ruta);
    db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_BUSY_TIMEOUT=5000"));
    if (!db.open()) {
        const QString detalle = db.lastError().text();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(conexion);
        throw core::ErrorBaseDeDatos(QString(), detalle);
    }
    return db;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication aplicacion(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Trofalia"));
    QCoreApplication::setApplicationName(QStringLiteral("Trofalia"));
    QCommandLineParser opciones;
    const QCommandLineOption ayuda = core::OpcionAyuda();
    const QCommandLineOption baseDeDatos(
        QStringLiteral("base-de-datos"),
        QStringLiteral("Base de datos de la que leer (no se escribe en ella)."),
        QStringLiteral("RUTA"));
    const QCommandLineOption referencia(
        QStringLiteral("referencia"),
        QStringLiteral("Referencias de crecimiento: oms (OMS 0-5 años y OMS 2007 5-19 años) o "
                       "cdc (CDC 2000). Por omisión, la elegida en la configuración."),
        QStringLiteral("oms|cdc"));
    opciones.addOption(ayuda);
    opciones.addOption(baseDeDatos);
    opciones.addOption(referencia);
    const QString uso = QStringLiteral(
        "trofalia-cli percentiles FICHERO.csv [--base-de-datos RUTA] [--referencia oms|cdc]\n"
        "     trofalia-cli nutrientes FICHERO.csv [--base-de-datos RUTA]");
    QTextStream error(stderr);
    if (!opciones.parse(QCoreApplication::arguments())) {
        error << core::ErrorOpcionesOrdenes(opciones) << "\nUso: " << uso << '\n';
        return 2;
    }
    if (opciones.isSet(ayuda)) {
        QTextStream(stdout) << core::TextoAyudaOrdenes(
            uso, QStringLiteral("Órdenes de Trofalia sin ventanas."),
            {ayuda, baseDeDatos, referencia},
            {{QStringLiteral("percentiles"),
              QStringLiteral("Añade a cada fila la edad en meses, los límites y el percentil.")},
             {QStringLiteral("nutrientes"),
              QStringLiteral("Escribe los 35 nutrientes de cada comida y del total.")},
             {QStringLiteral("FICHERO.csv"),
              QStringLiteral("CSV sexo,fecha_nacimiento,fecha,medida,valor para percentiles; "
                             "comida,alimento,gramos[,comestible=si] para nutrientes (alimento: "
                             "código o id; gramos brutos, o comestibles con comestible=si). "
                             "Coma o punto y coma; campos entre comillas.")}});
        return 0;
    }
    const QStringList argumentos = opciones.positionalArguments();
    const bool nutrientes = argumentos.value(0) == QLatin1String("nutrientes");
    if (argumentos.size() != 2 ||
        (argumentos.at(0) != QLatin1String("percentiles") && !nutrientes)) {
        error << "Uso: " << uso << '\n';
        return 2;
    }
    std::optional<anthropometry::Referencia> referenciaPedida;
    if (opciones.isSet(referencia)) {
        const QString valor = opciones.value(referencia).trimmed().toLower();
        if (valor == QLatin1String("oms")) {
            referenciaPedida = anthropometry::Referencia::Oms;
        } else if (valor == QLatin1String("cdc")) {
            referenciaPedida = anthropometry::Referencia::Cdc;
        } else {
            error << "Referencia desconocida «" << opciones.value(referencia)
                  << "»: escriba oms o cdc.\nUso: " << uso << '\n';
            return 2;
        }
    }
    QFile fichero(argumentos.at(1));
    if (!fichero.open(QIODevice::ReadOnly | QIODevice::Text)) {
        error << "No se puede leer «" << argumentos.at(1) << "».\n";
        return 2;
    }

    std::optional<QString> variable;
    if (qEnvironmentVariableIsSet("TROFALIA_DB")) {
        variable = qEnvironmentVariable("TROFALIA_DB");
    }
    std::optional<QString> opcion;
    if (opciones.isSet(baseDeDatos)) {
        opcion = opciones.value(baseDeDatos);
    }
    const QString ruta = core::UbicaBaseDeDatos(
        {QCoreApplication::applicationDirPath(), core::DirectorioDatosUsuario(), opcion, variable});
    const QString conexion = QStringLiteral("trofalia-cli");
    int codigo = 0;
    try {
        const bool existe = QFileInfo(ruta).isFile();
        QSqlDatabase db = existe ? abreSoloLectura(ruta, conexion)
                                 : core::AbreSQLite(QStringLiteral(":memory:"), conexion);
        if (!existe) {
            core::PreparaBaseDeDatos(db);
        } else if (core::VersionEsquema(db) > core::VersionEsquemaDelPrograma() ||
                   core::VersionEsquema(db) == 0) {
            error << "La base de datos «" << ruta << "» no se puede usar con este programa.\n";
            return 2;
        }
        QTextStream entrada(&fichero);
        QTextStream salida(stdout);
        QStringList errores;
        if (nutrientes) {
            errores = app::CalculaNutrientesLote(entrada, salida, db).errores;
        } else {
            const auto referencias = anthropometry::ReferenciasCrecimiento::Carga(db);
            QVector<anthropometry::MedidaCatalogo> medidas;
            for (const auto& [medida, reducidos] :
                 anthropometry::RepositorioVisitas(db).CatalogoMedidas()) {
                medidas.push_back({medida.id, medida.nombre, reducidos});
            }
            errores = anthropometry::CalculaPercentilesLote(
                          entrada, salida, referencias, medidas,
                          referenciaPedida.value_or(anthropometry::ReferenciaElegida(db)))
                          .errores;
        }
        for (const QString& linea : errores) {
            error << linea << '\n';
        }
        codigo = errores.isEmpty() ? 0 : 1;
    } catch (const core::ErrorBaseDeDatos& fallo) {
        error << "Error en la base de datos: " << fallo.detalle() << '\n';
        codigo = 2;
    } catch (const core::ErrorEsquema& fallo) {
        error << fallo.mensaje() << '\n';
        codigo = 2;
    }
    core::CierraConexion(conexion);
    return codigo;
}
