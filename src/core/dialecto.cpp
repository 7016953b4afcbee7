#include "core/dialecto.h"

#include <QRegularExpression>
#include <QSqlDriver>

#include "core/basededatos.h"

namespace trofalia::core {

Motor MotorDe(const QSqlDatabase& db) {
    return db.driver() && db.driver()->dbmsType() == QSqlDriver::PostgreSQL ? Motor::PostgreSQL
                                                                            : Motor::SQLite;
}

QString TraduceAlMotor(Motor motor, QString sentencia) {
    sentencia.replace(QStringLiteral("{CLAVE}"),
                      motor == Motor::PostgreSQL
                          ? QStringLiteral("SERIAL PRIMARY KEY")
                          : QStringLiteral("INTEGER PRIMARY KEY AUTOINCREMENT"));
    return sentencia;
}

void AjustaSecuencias(const QSqlDatabase& db) {
    if (MotorDe(db) != Motor::PostgreSQL) {
        return;
    }
    // Las columnas con secuencia propia son las claves {CLAVE} del esquema.
    const Instantanea claves = AbreConsulta(
        db, QStringLiteral("SELECT c.relname AS tabla, a.attname AS columna, "
                           "pg_get_serial_sequence(quote_ident(c.relname), a.attname) AS secuencia "
                           "FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace "
                           "JOIN pg_attribute a ON a.attrelid = c.oid AND a.attnum > 0 "
                           "WHERE n.nspname = current_schema() AND c.relkind = 'r' "
                           "AND pg_get_serial_sequence(quote_ident(c.relname), a.attname) "
                           "IS NOT NULL"));
    for (int i = 0; i < claves.filas(); ++i) {
        const QString tabla = claves.valor(i, QStringLiteral("tabla")).toString();
        const QString columna = claves.valor(i, QStringLiteral("columna")).toString();
        // Nombres leídos del catálogo, citados: no llegan de fuera.
        ValorEscalar(db,
                     QStringLiteral("SELECT setval(?, COALESCE((SELECT MAX(\"%2\") FROM \"%1\"), "
                                    "0) + 1, false)")
                         .arg(tabla, columna),
                     {claves.valor(i, QStringLiteral("secuencia"))});
    }
}

QSqlRecord ColumnasDeTabla(const QSqlDatabase& db, const QString& tabla) {
    return db.record(MotorDe(db) == Motor::PostgreSQL ? tabla.toLower() : tabla);
}

QString CausaFalloConexion(const QString& textoControlador) {
    const QString texto = textoControlador.toLower();
    const auto contiene = [&texto](const char* trozo) {
        return texto.contains(QLatin1String(trozo));
    };
    if (contiene("password authentication failed") || contiene("no password supplied") ||
        contiene("authentication failed") || contiene("no pg_hba.conf entry") ||
        (contiene("role") && contiene("does not exist"))) {
        return QStringLiteral(
            "El servidor rechazó el inicio de sesión: revise el usuario y la "
            "contraseña (~/.pgpass o pg_service.conf).");
    }
    if (contiene("database") && contiene("does not exist")) {
        return QStringLiteral(
            "La base de datos indicada no existe en el servidor: pida a quien "
            "administra el servidor que la cree.");
    }
    if (contiene("service") && (contiene("not found") || contiene("definition"))) {
        return QStringLiteral("El servicio indicado no está definido en pg_service.conf.");
    }
    if (contiene("invalid connection option") || contiene("missing \"=\"") ||
        (contiene("invalid") && contiene("option"))) {
        return QStringLiteral("La cadena de conexión del servidor no es válida.");
    }
    if (contiene("driver not loaded")) {
        return QStringLiteral("Falta el controlador de PostgreSQL de Qt (libqt6sql6-psql).");
    }
    return QStringLiteral(
        "No se pudo llegar al servidor de base de datos: compruebe la "
        "dirección, el puerto y que el servidor esté en marcha.");
}

QString ConClave(const QString& cadenaConexion, const QString& clave, const QString& valor) {
    QString escapado = valor;
    escapado.replace(QLatin1Char('\\'), QStringLiteral("\\\\"))
        .replace(QLatin1Char('\''), QStringLiteral("\\'"));
    return cadenaConexion.trimmed() + QLatin1Char(' ') + clave + QStringLiteral("='") + escapado +
           QLatin1Char('\'');
}

std::pair<QString, QString> SeparaContrasena(QString cadena) {
    static const QRegularExpression clave(
        QStringLiteral("\\bpassword\\s*=\\s*('((?:[^'\\\\]|\\\\.)*)'|(\\S*))"));
    const QRegularExpressionMatch encontrada = clave.match(cadena);
    if (!encontrada.hasMatch())
        return {cadena, QString()};
    QString contrasena =
        encontrada.captured(2).isNull() ? encontrada.captured(3) : encontrada.captured(2);
    contrasena.replace(QStringLiteral("\\'"), QStringLiteral("'"));
    contrasena.replace(QStringLiteral("\\\\"), QStringLiteral("\\"));
    cadena.remove(encontrada.capturedStart(), encontrada.capturedLength());
    return {cadena.simplified(), contrasena};
}

}  // namespace trofalia::core
