#include "support/basedeprueba.h"

#include <QDir>
#include <QUuid>

#include "core/basededatos.h"
#include "core/dialecto.h"
#include "core/ubicaciones.h"
#include "support/entornodeprueba.h"

namespace trofalia::pruebas {

void BaseDePrueba::SetUp() {
    if (PruebasEnServidor() && CadenaServidorPruebas().isEmpty()) {
        GTEST_SKIP() << "Sin servidor PostgreSQL de pruebas (scripts/servidorpruebas)";
    }
    ASSERT_TRUE(carpeta.isValid());
    const QString conexion = QUuid::createUuid().toString(QUuid::WithoutBraces);
    conexiones_ << conexion;
    db = AbreBaseCompleta(carpeta.filePath(QStringLiteral("Trofalia.db")), conexion);
}

QSqlDatabase BaseDePrueba::abreVacia(const QString& nombreFichero) {
    const QString conexion = QUuid::createUuid().toString(QUuid::WithoutBraces);
    conexiones_ << conexion;
    return AbreBaseVacia(carpeta.filePath(nombreFichero), conexion);
}

QSqlDatabase BaseDePrueba::otraConexion() {
    const QString conexion = QUuid::createUuid().toString(QUuid::WithoutBraces);
    conexiones_ << conexion;
    return AbreOtraConexion(db, conexion);
}

void BaseDePrueba::TearDown() {
    db = QSqlDatabase();
    for (const QString& conexion : conexiones_) {
        CierraBaseDePrueba(conexion);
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

void ProvocaFallo(const QSqlDatabase& db, const QString& nombre, const QString& suceso,
                  const QString& tabla, const QString& condicion) {
    if (core::MotorDe(db) == core::Motor::PostgreSQL) {
        core::Ejecuta(db, QStringLiteral("CREATE FUNCTION %1_f() RETURNS trigger LANGUAGE plpgsql "
                                         "AS $$BEGIN RAISE EXCEPTION 'fallo provocado'; END$$")
                              .arg(nombre));
        core::Ejecuta(
            db,
            QStringLiteral("CREATE TRIGGER %1 BEFORE %2 ON %3 FOR EACH ROW %4 "
                           "EXECUTE FUNCTION %1_f()")
                .arg(nombre, suceso, tabla,
                     condicion.isEmpty() ? QString() : QStringLiteral("WHEN (%1)").arg(condicion)));
        return;
    }
    core::Ejecuta(
        db, QStringLiteral("CREATE TRIGGER %1 BEFORE %2 ON %3 %4 BEGIN SELECT "
                           "RAISE(ABORT, 'fallo provocado'); END")
                .arg(nombre, suceso, tabla,
                     condicion.isEmpty() ? QString() : QStringLiteral("WHEN %1").arg(condicion)));
}

void QuitaFallo(const QSqlDatabase& db, const QString& nombre, const QString& tabla) {
    if (core::MotorDe(db) == core::Motor::PostgreSQL) {
        core::Ejecuta(db, QStringLiteral("DROP TRIGGER %1 ON %2").arg(nombre, tabla));
        core::Ejecuta(db, QStringLiteral("DROP FUNCTION %1_f()").arg(nombre));
        return;
    }
    core::Ejecuta(db, QStringLiteral("DROP TRIGGER %1").arg(nombre));
}

int CuentaFilas(const QSqlDatabase& db, const QString& tabla) {
    return core::ValorEscalar(db, QStringLiteral("SELECT COUNT(*) FROM ") + tabla).toInt();
}

}  // namespace trofalia::pruebas

void PrintTo(const QString& texto, std::ostream* salida) {
    *salida << '"' << texto.toStdString() << '"';
}
