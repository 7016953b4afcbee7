#include "support/basedeprueba.h"

#include <QUuid>

#include "core/basededatos.h"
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

int CuentaFilas(const QSqlDatabase& db, const QString& tabla) {
    return core::ValorEscalar(db, QStringLiteral("SELECT COUNT(*) FROM ") + tabla).toInt();
}

}  // namespace trofalia::pruebas

void PrintTo(const QString& texto, std::ostream* salida) {
    *salida << '"' << texto.toStdString() << '"';
}
