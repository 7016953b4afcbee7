#include "core/basededatos.h"

#include <QFile>
#include <QFileInfo>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlField>

#include "core/dialecto.h"

namespace trofalia::core {

ErrorBaseDeDatos::ErrorBaseDeDatos(const QString& sentencia, const QString& detalle)
    : std::runtime_error(detalle.toStdString()), sentencia_(sentencia), detalle_(detalle) {}

ErrorConflictoEdicion::ErrorConflictoEdicion(const QString& sentencia, int versionActual)
    : ErrorBaseDeDatos(sentencia, kMensajeConflictoEdicion), versionActual_(versionActual) {}

void RechazaGrabacionSinFilas(const QSqlDatabase& db, const QString& tabla, int id,
                              const QString& sentencia, const QString& mensajeNoExiste) {
    // `tabla` es una tabla del programa, nunca un texto de fuera.
    const QVariant version =
        ValorEscalar(db, QStringLiteral("SELECT Version FROM %1 WHERE id = ?").arg(tabla), {id});
    if (version.isNull()) {
        throw ErrorBaseDeDatos(sentencia, mensajeNoExiste);
    }
    throw ErrorConflictoEdicion(sentencia, version.toInt());
}

QSqlDatabase ConexionGlobal() {
    return QSqlDatabase::database(QString::fromLatin1(kNombreConexionGlobal), false);
}

QSqlDatabase AbreSQLite(const QString& ruta, const QString& nombreConexion) {
    const bool existia = QFileInfo::exists(ruta);
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), nombreConexion);
    db.setDatabaseName(ruta);
    db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000"));
    if (!db.open()) {
        const QString detalle = db.lastError().text();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(nombreConexion);
        throw ErrorBaseDeDatos(QString(), detalle);
    }
    if (!existia && ruta != QLatin1String(":memory:")) {
        // La base de datos contiene datos clínicos: solo su dueño la lee.
        QFile::setPermissions(ruta, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
    return db;
}

QSqlDatabase AbrePostgreSQL(const QString& cadenaConexion, const QString& nombreConexion,
                            const QString& contrasena) {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), nombreConexion);
    if (!db.isValid()) {
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(nombreConexion);
        throw ErrorBaseDeDatos(QString(), CausaFalloConexion(QStringLiteral("Driver not loaded")));
    }
    // QPSQL pasa las opciones de conexión tal cual a libpq.
    db.setConnectOptions(cadenaConexion);
    if (!contrasena.isEmpty()) {
        db.setPassword(contrasena);
    }
    if (!db.open()) {
        const QString detalle = db.lastError().text();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(nombreConexion);
        throw ErrorBaseDeDatos(QString(),
                               CausaFalloConexion(detalle) + QLatin1Char('\n') + detalle);
    }
    return db;
}

QString DescripcionBase(const QSqlDatabase& db) {
    if (MotorDe(db) != Motor::PostgreSQL) {
        return db.databaseName();
    }
    const Instantanea datos = AbreConsulta(
        db, QStringLiteral("SELECT current_database() AS base, "
                           "COALESCE(inet_server_addr()::text, 'socket local') AS servidor"));
    return QStringLiteral("%1 (servidor %2)")
        .arg(datos.valor(0, QStringLiteral("base")).toString(),
             datos.valor(0, QStringLiteral("servidor")).toString());
}

void CierraConexion(const QString& nombreConexion) {
    {
        QSqlDatabase db = QSqlDatabase::database(nombreConexion, false);
        if (db.isValid()) {
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(nombreConexion);
}

Instantanea::Instantanea(QSqlRecord cabecera, QVector<QSqlRecord> filas)
    : cabecera_(std::move(cabecera)), filas_(std::move(filas)) {}

QVariant Instantanea::valor(int fila, int columna) const {
    return filas_.at(fila).value(columna);
}

QVariant Instantanea::valor(int fila, const QString& columna) const {
    const QSqlRecord& registro = filas_.at(fila);
    const int indice = registro.indexOf(columna);
    if (indice < 0) {
        throw ErrorBaseDeDatos(QString(), QStringLiteral("Columna inexistente: %1").arg(columna));
    }
    return registro.value(indice);
}

QSqlQuery Ejecuta(const QSqlDatabase& db, const QString& sql, const QVariantList& valores) {
    QSqlQuery consulta(db);
    consulta.setForwardOnly(true);
    // PostgreSQL solo prepara consultas y cambios de filas, no órdenes de
    // esquema (CREATE, ALTER, DROP): lo que no lleva valores va directo.
    if (valores.isEmpty() && MotorDe(db) == Motor::PostgreSQL) {
        if (!consulta.exec(sql)) {
            throw ErrorBaseDeDatos(sql, consulta.lastError().text());
        }
        return consulta;
    }
    if (!consulta.prepare(sql)) {
        throw ErrorBaseDeDatos(sql, consulta.lastError().text());
    }
    for (const QVariant& valor : valores) {
        consulta.addBindValue(valor);
    }
    if (!consulta.exec()) {
        throw ErrorBaseDeDatos(sql, consulta.lastError().text());
    }
    return consulta;
}

Instantanea AbreConsulta(const QSqlDatabase& db, const QString& sql, const QVariantList& valores) {
    QSqlQuery consulta = Ejecuta(db, sql, valores);
    QVector<QSqlRecord> filas;
    while (consulta.next()) {
        filas.push_back(consulta.record());
    }
    if (consulta.lastError().isValid()) {
        throw ErrorBaseDeDatos(sql, consulta.lastError().text());
    }
    return Instantanea(consulta.record(), std::move(filas));
}

QVariant ValorEscalar(const QSqlDatabase& db, const QString& sql, const QVariantList& valores) {
    QSqlQuery consulta = Ejecuta(db, sql, valores);
    if (consulta.next()) {
        return consulta.value(0);
    }
    return {};
}

qint32 UltimoIdentificador(QSqlQuery& consulta) {
    if (consulta.isSelect() && consulta.next()) {
        return consulta.value(0).toInt();
    }
    const QVariant id = consulta.lastInsertId();
    if (!id.isValid()) {
        throw ErrorBaseDeDatos(consulta.lastQuery(),
                               QStringLiteral("No se pudo leer la clave de la fila insertada."));
    }
    return id.toInt();
}

qint32 InsertaYDevuelveClave(const QSqlDatabase& db, const QString& sqlInsert,
                             const QVariantList& valores, const QString& columnaClave) {
    QSqlQuery consulta =
        Ejecuta(db, sqlInsert + QStringLiteral(" RETURNING ") + columnaClave, valores);
    return UltimoIdentificador(consulta);
}

bool EsPostgreSQL(const QSqlDatabase& db) {
    return db.driver() && db.driver()->dbmsType() == QSqlDriver::PostgreSQL;
}

}  // namespace trofalia::core
