#include "support/basedeprueba.h"

#include <QDir>
#include <QUuid>

#include "core/basededatos.h"
#include "core/ubicaciones.h"
#include "support/entornodeprueba.h"

namespace trofalia::pruebas {

void BaseDePrueba::SetUp() {
    ASSERT_TRUE(carpeta.isValid());
    const QString conexion = QUuid::createUuid().toString(QUuid::WithoutBraces);
    conexiones_ << conexion;
    db = AbreBaseCompleta(carpeta.filePath(QStringLiteral("Trofalia.db")), conexion);
}

QSqlDatabase BaseDePrueba::abreVacia(const QString& nombreFichero) {
    const QString conexion = QUuid::createUuid().toString(QUuid::WithoutBraces);
    conexiones_ << conexion;
    return core::AbreSQLite(carpeta.filePath(nombreFichero), conexion);
}

void BaseDePrueba::TearDown() {
    db = QSqlDatabase();
    for (const QString& conexion : conexiones_) {
        core::CierraConexion(conexion);
    }
}

ArranqueDePrueba::ArranqueDePrueba(bool conSistema) {
    if (conSistema) {
        for (const QString& relativo : core::DirectoriosDeSistema()) {
            QDir(programa.path()).mkpath(relativo);
        }
    }
    opciones.directorioPrograma = programa.path();
    opciones.directorioSistema = programa.path();
    opciones.directorioUsuario = usuario.path();
}

int CuentaFilas(const QSqlDatabase& db, const QString& tabla) {
    return core::ValorEscalar(db, QStringLiteral("SELECT COUNT(*) FROM ") + tabla).toInt();
}

}  // namespace trofalia::pruebas

void PrintTo(const QString& texto, std::ostream* salida) {
    *salida << '"' << texto.toStdString() << '"';
}
