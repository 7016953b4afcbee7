// trofalia-cli: órdenes sin ventanas para investigación.
//   trofalia-cli percentiles FICHERO.csv [--base-de-datos RUTA] [--referencia oms|cdc]
// Lee filas "sexo,fecha_nacimiento,fecha,medida,valor" y escribe en la salida
// estándar las mismas filas con la edad en meses, los límites y el percentil.
// Usa las referencias de la base de datos del programa (o, si no existe, las
// que trae el programa, en memoria, sin crear ningún fichero), con la
// referencia de crecimiento elegida en ella o la de --referencia.

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>
#include <optional>

#include "anthropometry/percentileslote.h"
#include "anthropometry/referenciaelegida.h"
#include "anthropometry/repositoriovisitas.h"
#include "core/ayudaordenes.h"
#include "core/basededatos.h"
#include "core/esquema.h"
#include "core/ubicaciones.h"

using namespace trofalia;

int main(int argc, char** argv) {
    QCoreApplication aplicacion(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Trofalia"));
    QCoreApplication::setApplicationName(QStringLiteral("Trofalia"));
    QCommandLineParser opciones;
    const QCommandLineOption ayuda = core::OpcionAyuda();
    const QCommandLineOption baseDeDatos(
        QStringLiteral("base-de-datos"),
        QStringLiteral("Base de datos de la que leer las referencias."), QStringLiteral("RUTA"));
    const QCommandLineOption referencia(
        QStringLiteral("referencia"),
        QStringLiteral("Referencias de crecimiento: oms (OMS 0-5 años y OMS 2007 5-19 años) o "
                       "cdc (CDC 2000). Por omisión, la elegida en la configuración."),
        QStringLiteral("oms|cdc"));
    opciones.addOption(ayuda);
    opciones.addOption(baseDeDatos);
    opciones.addOption(referencia);
    const QString uso = QStringLiteral(
        "trofalia-cli percentiles FICHERO.csv [--base-de-datos RUTA] [--referencia oms|cdc]");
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
             {QStringLiteral("FICHERO.csv"),
              QStringLiteral("CSV sexo,fecha_nacimiento,fecha,medida,valor (coma o punto y "
                             "coma; campos entre comillas)")}});
        return 0;
    }
    const QStringList argumentos = opciones.positionalArguments();
    if (argumentos.size() != 2 || argumentos.at(0) != QLatin1String("percentiles")) {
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
        QSqlDatabase db = core::AbreSQLite(
            QFileInfo(ruta).isFile() ? ruta : QStringLiteral(":memory:"), conexion);
        if (db.databaseName() == QLatin1String(":memory:")) {
            core::PreparaBaseDeDatos(db);
        } else if (core::VersionEsquema(db) > core::VersionEsquemaDelPrograma() ||
                   core::VersionEsquema(db) == 0) {
            error << "La base de datos «" << ruta << "» no se puede usar con este programa.\n";
            return 2;
        }
        const auto referencias = anthropometry::ReferenciasCrecimiento::Carga(db);
        QVector<anthropometry::MedidaCatalogo> medidas;
        for (const auto& [medida, reducidos] :
             anthropometry::RepositorioVisitas(db).CatalogoMedidas()) {
            medidas.push_back({medida.id, medida.nombre, reducidos});
        }
        QTextStream entrada(&fichero);
        QTextStream salida(stdout);
        const auto resultado = anthropometry::CalculaPercentilesLote(
            entrada, salida, referencias, medidas,
            referenciaPedida.value_or(anthropometry::ReferenciaElegida(db)));
        for (const QString& linea : resultado.errores) {
            error << linea << '\n';
        }
        codigo = resultado.errores.isEmpty() ? 0 : 1;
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
