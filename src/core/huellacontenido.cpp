#include "core/huellacontenido.h"

#include <sqlite3.h>

#include <QRegularExpression>
#include <QStringList>
#include <cstring>

#include "core/basededatos.h"
#include "core/dialecto.h"
#include "core/manejadorsqlite.h"

namespace trofalia::core {

namespace {

constexpr auto kFuncion = "trofalia_huella";

// FNV-1a de 64 bits.
constexpr quint64 kFnvInicio = 14695981039346656037ULL;
constexpr quint64 kFnvPrimo = 1099511628211ULL;

quint64 mezclaBytes(quint64 h, const void* datos, std::size_t n) {
    const auto* bytes = static_cast<const unsigned char*>(datos);
    for (std::size_t i = 0; i < n; ++i) {
        h ^= bytes[i];
        h *= kFnvPrimo;
    }
    return h;
}

// Mezcla final (la de splitmix64): reparte los bits de la huella de una fila
// antes de sumarla, para que filas parecidas no se compensen en la suma.
quint64 dispersa(quint64 x) {
    x ^= x >> 30;
    x *= 0xbf58476d1ce4e5b9ULL;
    x ^= x >> 27;
    x *= 0x94d049bb133111ebULL;
    x ^= x >> 31;
    return x;
}

struct Acumulado {
    quint64 suma = 0;
    quint64 filas = 0;
};

// Huella de una fila: cada valor con su tipo y su longitud, para que ("ab",
// "c") y ("a", "bc") o 1 y "1" no den lo mismo. Las filas se suman: el orden
// en que SQLite las recorra no importa.
void paso(sqlite3_context* contexto, int argumentos, sqlite3_value** valores) {
    auto* acumulado =
        static_cast<Acumulado*>(sqlite3_aggregate_context(contexto, sizeof(Acumulado)));
    if (!acumulado) {
        sqlite3_result_error_nomem(contexto);
        return;
    }
    quint64 h = kFnvInicio;
    for (int i = 0; i < argumentos; ++i) {
        const unsigned char tipo = static_cast<unsigned char>(sqlite3_value_type(valores[i]));
        h = mezclaBytes(h, &tipo, 1);
        switch (tipo) {
            case SQLITE_INTEGER: {
                const sqlite3_int64 entero = sqlite3_value_int64(valores[i]);
                h = mezclaBytes(h, &entero, sizeof entero);
                break;
            }
            case SQLITE_FLOAT: {
                const double real = sqlite3_value_double(valores[i]);
                h = mezclaBytes(h, &real, sizeof real);
                break;
            }
            case SQLITE_TEXT:
            case SQLITE_BLOB: {
                const void* datos = tipo == SQLITE_TEXT
                                        ? static_cast<const void*>(sqlite3_value_text(valores[i]))
                                        : sqlite3_value_blob(valores[i]);
                const int longitud = sqlite3_value_bytes(valores[i]);
                h = mezclaBytes(h, &longitud, sizeof longitud);
                h = mezclaBytes(h, datos, static_cast<std::size_t>(longitud));
                break;
            }
            default:
                break;  // NULL: solo su tipo
        }
    }
    acumulado->suma += dispersa(h);
    ++acumulado->filas;
}

void final(sqlite3_context* contexto) {
    auto* acumulado = static_cast<Acumulado*>(sqlite3_aggregate_context(contexto, 0));
    const Acumulado total = acumulado ? *acumulado : Acumulado{};
    const quint64 huella = dispersa(total.suma ^ dispersa(total.filas));
    sqlite3_int64 resultado = 0;
    std::memcpy(&resultado, &huella, sizeof resultado);
    sqlite3_result_int64(contexto, resultado);
}

void registraFuncion(const QSqlDatabase& db) {
    sqlite3* manejador = ManejadorSQLite(db);
    if (!manejador) {
        throw ErrorBaseDeDatos(QString::fromLatin1(kFuncion),
                               QStringLiteral("La huella del contenido solo existe en SQLite."));
    }
    if (sqlite3_create_function_v2(manejador, kFuncion, -1, SQLITE_UTF8 | SQLITE_DETERMINISTIC,
                                   nullptr, nullptr, &paso, &final, nullptr) != SQLITE_OK) {
        throw ErrorBaseDeDatos(QString::fromLatin1(kFuncion),
                               QString::fromUtf8(sqlite3_errmsg(manejador)));
    }
}

QString entreComillas(const QString& identificador) {
    return QLatin1Char('"') +
           QString(identificador).replace(QLatin1Char('"'), QStringLiteral("\"\"")) +
           QLatin1Char('"');
}

// En PostgreSQL: la huella de cada fila son los primeros 64 bits del md5 de
// su texto (la fila entera, como la escribe el servidor), sumados módulo 2^64
// en el propio servidor; el resultado vuelve ya como un entero de 64 bits con
// signo. El alias de la fila no es el nombre de ninguna columna del programa.
quint64 huellaEnPostgreSQL(const QSqlDatabase& db, const QString& tabla) {
    static const QRegularExpression identificador(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    if (!identificador.match(tabla).hasMatch()) {
        throw ErrorBaseDeDatos(tabla, QStringLiteral("Nombre de tabla no válido: %1.").arg(tabla));
    }
    const Instantanea r = AbreConsulta(
        db, QStringLiteral("SELECT filas, (CASE WHEN u >= 9223372036854775808 THEN u - "
                           "18446744073709551616 ELSE u END)::bigint AS suma FROM (SELECT filas, "
                           "mod(mod(s, 18446744073709551616) + 18446744073709551616, "
                           "18446744073709551616) AS u FROM (SELECT COUNT(*) AS filas, "
                           "COALESCE(SUM(('x' || substr(md5(huella_fila::text), 1, "
                           "16))::bit(64)::bigint), 0) AS s FROM %1 AS huella_fila) AS total) "
                           "AS plegada")
                .arg(tabla));
    const quint64 suma = static_cast<quint64>(r.valor(0, QStringLiteral("suma")).toLongLong());
    const quint64 filas = static_cast<quint64>(r.valor(0, QStringLiteral("filas")).toLongLong());
    return dispersa(suma ^ dispersa(filas));
}

}  // namespace

quint64 HuellaContenido(const QSqlDatabase& db, const QString& tabla) {
    if (MotorDe(db) == Motor::PostgreSQL) {
        return huellaEnPostgreSQL(db, tabla);
    }
    registraFuncion(db);
    const QString esquema = QStringLiteral("main");
    const QString origen = entreComillas(esquema) + QLatin1Char('.') + entreComillas(tabla);
    const Instantanea columnas =
        AbreConsulta(db, QStringLiteral("SELECT name FROM pragma_table_info(?, ?) ORDER BY cid"),
                     {tabla, esquema});
    if (columnas.vacia()) {
        throw ErrorBaseDeDatos(origen, QStringLiteral("No existe la tabla %1.").arg(origen));
    }
    QStringList nombres;
    for (int i = 0; i < columnas.filas(); ++i) {
        nombres << entreComillas(columnas.valor(i, QStringLiteral("name")).toString());
    }
    const QVariant huella = ValorEscalar(
        db, QStringLiteral("SELECT %1(%2) FROM %3")
                .arg(QString::fromLatin1(kFuncion), nombres.join(QStringLiteral(", ")), origen));
    return static_cast<quint64>(huella.toLongLong());
}

}  // namespace trofalia::core
