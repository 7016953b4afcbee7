// Crea la base de datos plantilla de las pruebas: el esquema completo con
// todos los datos de referencia, una vez por compilación. Cada prueba copia
// el fichero en lugar de volver a sembrar miles de alimentos.
//
// Con --servidor crea la plantilla en el servidor PostgreSQL de pruebas
// (TROFALIA_PRUEBAS_SERVIDOR); sin servidor termina con el código 77, que
// CTest cuenta como prueba saltada.
#include <QCoreApplication>
#include <QFile>
#include <cstdio>
#include <cstring>
#include <exception>

#include "core/basededatos.h"
#include "core/dialecto.h"
#include "core/esquema.h"
#include "support/entornodeprueba.h"

namespace {

constexpr int kSinServidor = 77;

int creaEnServidor() {
    using namespace trofalia;
    const QString cadena = pruebas::CadenaServidorPruebas();
    if (cadena.isEmpty()) {
        std::fprintf(stderr, "Sin servidor PostgreSQL de pruebas (scripts/servidorpruebas)\n");
        return kSinServidor;
    }
    const QString plantilla = QString::fromLatin1(pruebas::kPlantillaServidor);
    {
        QSqlDatabase admin = core::AbrePostgreSQL(cadena, QStringLiteral("administracion"));
        // Nombre fijo del programa: CREATE DATABASE no admite valores enlazados.
        core::Ejecuta(admin, QStringLiteral("DROP DATABASE IF EXISTS %1").arg(plantilla));
        core::Ejecuta(admin, QStringLiteral("CREATE DATABASE %1").arg(plantilla));
        {
            QSqlDatabase db =
                core::AbrePostgreSQL(core::ConClave(cadena, QStringLiteral("dbname"), plantilla),
                                     QStringLiteral("plantilla"));
            core::PreparaBaseDeDatos(db);
            db.close();
        }
        core::CierraConexion(QStringLiteral("plantilla"));
        core::Ejecuta(admin,
                      QStringLiteral("ALTER DATABASE %1 WITH IS_TEMPLATE true").arg(plantilla));
    }
    core::CierraConexion(QStringLiteral("administracion"));
    return 0;
}

int creaFichero(const QString& destino) {
    const QString temporal = destino + QStringLiteral(".nueva");
    QFile::remove(temporal);
    {
        QSqlDatabase db = trofalia::core::AbreSQLite(temporal, QStringLiteral("plantilla"));
        trofalia::core::PreparaBaseDeDatos(db);
        db.close();
    }
    trofalia::core::CierraConexion(QStringLiteral("plantilla"));
    QFile::remove(destino);
    if (!QFile::rename(temporal, destino)) {
        std::fprintf(stderr, "No se pudo dejar la plantilla en su sitio\n");
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication aplicacion(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "Uso: crea_plantilla_pruebas FICHERO | --servidor\n");
        return 2;
    }
    try {
        if (std::strcmp(argv[1], "--servidor") == 0) {
            return creaEnServidor();
        }
        return creaFichero(QString::fromLocal8Bit(argv[1]));
    } catch (const trofalia::core::ErrorBaseDeDatos& error) {
        std::fprintf(stderr, "No se pudo crear la plantilla: %s\n%s\n", qPrintable(error.detalle()),
                     qPrintable(error.sentencia()));
        return 1;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "No se pudo crear la plantilla: %s\n", error.what());
        return 1;
    }
}
