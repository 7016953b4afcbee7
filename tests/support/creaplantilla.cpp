// Crea la base de datos plantilla de las pruebas: el esquema completo con
// todos los datos de referencia, una vez por compilación. Cada prueba copia
// el fichero en lugar de volver a sembrar miles de alimentos.
#include <QCoreApplication>
#include <QFile>
#include <cstdio>
#include <exception>

#include "core/basededatos.h"
#include "core/esquema.h"

int main(int argc, char** argv) {
    QCoreApplication aplicacion(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "Uso: crea_plantilla_pruebas FICHERO\n");
        return 2;
    }
    const QString destino = QString::fromLocal8Bit(argv[1]);
    const QString temporal = destino + QStringLiteral(".nueva");
    QFile::remove(temporal);
    try {
        {
            QSqlDatabase db = trofalia::core::AbreSQLite(temporal, QStringLiteral("plantilla"));
            trofalia::core::PreparaBaseDeDatos(db);
            db.close();
        }
        trofalia::core::CierraConexion(QStringLiteral("plantilla"));
    } catch (const std::exception& error) {
        std::fprintf(stderr, "No se pudo crear la plantilla: %s\n", error.what());
        return 1;
    }
    QFile::remove(destino);
    if (!QFile::rename(temporal, destino)) {
        std::fprintf(stderr, "No se pudo dejar la plantilla en su sitio\n");
        return 1;
    }
    return 0;
}
