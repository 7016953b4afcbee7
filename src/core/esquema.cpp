#include "core/esquema.h"

#include <QDate>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <algorithm>
#include <initializer_list>
#include <limits>

#include "core/basededatos.h"
#include "core/dialecto.h"
#include "core/revisionalimentos.h"
#include "core/sqltransaction.h"
#include "core/textobusqueda.h"

namespace trofalia::core {

ErrorEsquema::ErrorEsquema(const QString& mensaje)
    : std::runtime_error(mensaje.toStdString()), mensaje_(mensaje) {}

namespace {

const QString kTablaVersiones = QStringLiteral("VersionEsquema");

QString leeRecurso(const QString& ruta) {
    QFile fichero(ruta);
    if (!fichero.open(QIODevice::ReadOnly | QIODevice::Text)) {
        throw ErrorEsquema(
            QStringLiteral("Falta un recurso interno del programa (%1). Reinstale Trofalia.")
                .arg(ruta));
    }
    return QString::fromUtf8(fichero.readAll());
}

bool existeTabla(const QSqlDatabase& db, const QString& nombre) {
    return db.tables(QSql::Tables).contains(nombre, Qt::CaseInsensitive);
}

bool existeVista(const QSqlDatabase& db, const QString& nombre) {
    return db.tables(QSql::Views).contains(nombre, Qt::CaseInsensitive);
}

void creaTablaVersiones(const QSqlDatabase& db) {
    Ejecuta(db, QStringLiteral("CREATE TABLE VersionEsquema (Version INTEGER PRIMARY KEY, "
                               "Descripcion VARCHAR(250), Aplicada DATE)"));
}

void aplicaMigracion(const QSqlDatabase& db, const Migracion& migracion) {
    if (!migracion.recurso.isEmpty()) {
        EjecutaGuion(db, leeRecurso(migracion.recurso));
    }
    for (const QString& semilla : migracion.semillas) {
        EjecutaGuion(db, leeRecurso(QStringLiteral(":/semilla/") + semilla));
    }
    if (migracion.paso) {
        migracion.paso(db);
    }
    AjustaSecuencias(db);
    Ejecuta(db,
            QStringLiteral(
                "INSERT INTO VersionEsquema (Version, Descripcion, Aplicada) VALUES (?, ?, ?)"),
            {migracion.version, migracion.descripcion, QDate::currentDate()});
}

// Los cinco objetos de arranque. Su definición vive solo aquí.
const QString kCreaAntropometriaDeporte = QStringLiteral(
    "CREATE TABLE tAntropometriaDeporte (id {CLAVE}, idPaciente INTEGER, fecha DATE, "
    "Peso DOUBLE PRECISION, Talla DOUBLE PRECISION, pliegueBiceps DOUBLE PRECISION, "
    "pliegueTriceps DOUBLE PRECISION, pliegueSubescapular DOUBLE PRECISION, "
    "pliegueSuprailiaco DOUBLE PRECISION, plieguePierna DOUBLE PRECISION, "
    "pliegueAbdominal DOUBLE PRECISION, pliegueMuslo DOUBLE PRECISION, "
    "pliegueBiestilo DOUBLE PRECISION, pliegueBiepihumero DOUBLE PRECISION, "
    "pliegueBiepifemur DOUBLE PRECISION, perimetroAntebrazo DOUBLE PRECISION, "
    "perimetroBrazo DOUBLE PRECISION, perimetroMuslo DOUBLE PRECISION, "
    "perimetroPierna DOUBLE PRECISION, porcentajeGraso DOUBLE PRECISION, "
    "Resumen VARCHAR(250), Visible BOOLEAN)");

const QString kVistaMenu = QStringLiteral(
    "CREATE VIEW _Extrae_Elementos_de_Menu AS "
    "SELECT tMenuElemento.idMenu, tMenuElemento.idElemento, mRecetas.Nombre, "
    "tMenuElemento.\"Tipo Elemento\", tMenuElemento.Cantidad, tMenuElemento.Orden "
    "FROM mRecetas, tMenuElemento "
    "WHERE mRecetas.id = tMenuElemento.idElemento AND tMenuElemento.\"Tipo Elemento\" = 'R' "
    "UNION "
    "SELECT tMenuElemento.idMenu, tMenuElemento.idElemento, mAlimentos.Nombre, "
    "tMenuElemento.\"Tipo Elemento\", tMenuElemento.Cantidad, tMenuElemento.Orden "
    "FROM mAlimentos, tMenuElemento "
    "WHERE tMenuElemento.idElemento = mAlimentos.id AND tMenuElemento.\"Tipo Elemento\" = 'A'");

// Las vistas no admiten parámetros: la receta se filtra por CodigoReceta, que
// va como columna adicional al final.
const QString kVistaReceta = QStringLiteral(
    "CREATE VIEW _Extrae_Elementos_de_Receta AS "
    "SELECT tRecetaElemento.\"Codigo Elemento\", mRecetas.Nombre, "
    "tRecetaElemento.\"Tipo Elemento\", tRecetaElemento.Cantidad, tRecetaElemento.CodigoReceta "
    "FROM mRecetas, tRecetaElemento "
    "WHERE mRecetas.id = tRecetaElemento.\"Codigo Elemento\" "
    "AND tRecetaElemento.\"Tipo Elemento\" = 'R' "
    "UNION "
    "SELECT tRecetaElemento.\"Codigo Elemento\", mAlimentos.Nombre, "
    "tRecetaElemento.\"Tipo Elemento\", tRecetaElemento.Cantidad, tRecetaElemento.CodigoReceta "
    "FROM mAlimentos, tRecetaElemento "
    "WHERE tRecetaElemento.\"Codigo Elemento\" = mAlimentos.id "
    "AND tRecetaElemento.\"Tipo Elemento\" = 'A'");

const QString kVistaAlimentosRecetas = QStringLiteral(
    "CREATE VIEW Alimentos_Recetas AS "
    "SELECT tMenuElemento.idMenu, mAlimentos.Nombre AS NombreElemento, "
    "tMenuElemento.Cantidad AS CantidadElemento, 'Alimento' AS TipoElemento "
    "FROM tMenuElemento, mAlimentos "
    "WHERE tMenuElemento.idElemento = mAlimentos.id AND tMenuElemento.\"Tipo Elemento\" = 'A' "
    "UNION "
    "SELECT tMenuElemento.idMenu, mRecetas.Nombre AS NombreElemento, "
    "tMenuElemento.Cantidad AS CantidadElemento, 'Alimento' AS TipoElemento "
    "FROM tMenuElemento, mRecetas "
    "WHERE tMenuElemento.idElemento = mRecetas.id AND tMenuElemento.\"Tipo Elemento\" = 'R'");

// Rellena ClaveBusqueda de los pacientes que no la tienen, por tandas de ids
// para no tener en memoria una consulta de toda la tabla.
void rellenaClavesBusquedaPacientes(const QSqlDatabase& db) {
    constexpr int kTanda = 1000;
    QSqlQuery actualiza(db);
    if (!actualiza.prepare(QStringLiteral("UPDATE tPaciente SET ClaveBusqueda = ? WHERE id = ?"))) {
        throw ErrorBaseDeDatos(actualiza.lastQuery(), actualiza.lastError().text());
    }
    int ultimo = std::numeric_limits<int>::min();
    for (;;) {
        const Instantanea filas = AbreConsulta(
            db,
            QStringLiteral("SELECT id, Apellidos, Nombres FROM tPaciente WHERE ClaveBusqueda IS "
                           "NULL AND id > ? ORDER BY id LIMIT ?"),
            {ultimo, kTanda});
        for (int i = 0; i < filas.filas(); ++i) {
            ultimo = filas.valor(i, QStringLiteral("id")).toInt();
            actualiza.addBindValue(
                ClaveDeBusqueda({filas.valor(i, QStringLiteral("Apellidos")).toString(),
                                 filas.valor(i, QStringLiteral("Nombres")).toString()}));
            actualiza.addBindValue(ultimo);
            if (!actualiza.exec()) {
                throw ErrorBaseDeDatos(actualiza.lastQuery(), actualiza.lastError().text());
            }
        }
        if (filas.filas() < kTanda) {
            return;
        }
    }
}

QString traduceDialecto(const QSqlDatabase& db, const QString& sentencia) {
    return TraduceAlMotor(MotorDe(db), sentencia);
}

// El recetario de partida entra solo en una base que no tiene recetas ni grupos
// de recetas (ni filas sueltas de ellos): nunca pisa ni mezcla los del usuario.
void cargaRecetario(const QSqlDatabase& db) {
    for (const char* tabla : {"mRecetas", "mRecetasGrupos", "tRecetaElemento", "tRecetaGrupo"}) {
        if (ValorEscalar(db, QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(tabla)))
                .toInt() > 0) {
            return;
        }
    }
    EjecutaGuion(db, leeRecurso(QStringLiteral(":/semilla/recetas.sql")));
}

// Los patrones de intercambio y los complementos de partida entran cada uno solo
// en una base que no tiene ninguno (ni filas sueltas de su detalle): nunca se
// mezclan con los que el usuario ya tiene.
void cargaIntercambios(const QSqlDatabase& db) {
    const auto vacias = [&db](std::initializer_list<const char*> tablas) {
        return std::all_of(tablas.begin(), tablas.end(), [&db](const char* tabla) {
            return ValorEscalar(db,
                                QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(tabla)))
                       .toInt() == 0;
        });
    };
    const bool cargaPatrones = vacias({"mPatronesIntercambio", "mPatronesIntercambioDetalle"});
    const bool cargaComplementos =
        vacias({"mEnteralesAlimentos", "mEnteralesComponentesAlimentos"});
    for (const QString& sentencia :
         SeparaSentencias(leeRecurso(QStringLiteral(":/semilla/intercambios.sql")))) {
        const bool dePatrones = sentencia.startsWith(
            QLatin1String("INSERT INTO mPatronesIntercambio"), Qt::CaseInsensitive);
        const bool deComplementos =
            sentencia.startsWith(QLatin1String("INSERT INTO mEnterales"), Qt::CaseInsensitive);
        if (!dePatrones && !deComplementos) {
            throw ErrorEsquema(
                QStringLiteral("El recurso interno de los patrones de intercambio "
                               "está dañado. Reinstale Trofalia."));
        }
        if ((dePatrones && cargaPatrones) || (deComplementos && cargaComplementos)) {
            Ejecuta(db, traduceDialecto(db, sentencia));
        }
    }
}

}  // namespace

const QVector<Migracion>& Migraciones() {
    static const QVector<Migracion> lista = {
        {1,
         QStringLiteral("Esquema inicial y datos de referencia"),
         QStringLiteral(":/esquema/migraciones/0001_inicial.sql"),
         {QStringLiteral("nucleo.sql"), QStringLiteral("antropometria.sql"),
          QStringLiteral("crecimiento_cdc.sql"), QStringLiteral("crecimiento_adultos.sql"),
          QStringLiteral("composicion.sql"), QStringLiteral("componentes.sql"),
          QStringLiteral("ingestas.sql")}},
        {2,
         QStringLiteral("Clave de búsqueda de los pacientes sin mayúsculas ni tildes"),
         QStringLiteral(":/esquema/migraciones/0002_clave_busqueda_pacientes.sql"),
         {},
         rellenaClavesBusquedaPacientes},
        {3,
         QStringLiteral("Versión de los pacientes y las visitas para editar desde varios puestos"),
         QStringLiteral(":/esquema/migraciones/0003_version_registros.sql"),
         {}},
        {4,
         QStringLiteral("Catálogo de actividades y horas del estudio 8+8+8 con decimales"),
         QStringLiteral(":/esquema/migraciones/0004_actividades.sql"),
         {QStringLiteral("actividades.sql")}},
        {5,
         QStringLiteral("Tabla de alimentos revisada: raciones, medidas caseras españolas, "
                        "nombres, grupos, alimentos españoles e ingestas recomendadas"),
         QStringLiteral(":/esquema/migraciones/0005_tabla_alimentos_revisada.sql"),
         {},
         [](const QSqlDatabase& db) {
             RevisaAlimentosDeReferencia(db, leeRecurso(QStringLiteral(":/semilla/alimentos.sql")));
             RevisaIngestasRecomendadas(db, leeRecurso(QStringLiteral(":/semilla/ingestas.sql")));
         }},
        {6,
         QStringLiteral("Referencias de crecimiento de la OMS, índice de masa corporal para la "
                        "edad y elección de la referencia"),
         QStringLiteral(":/esquema/migraciones/0006_referencias_oms.sql"),
         {QStringLiteral("crecimiento_imc_cdc.sql"), QStringLiteral("crecimiento_oms.sql")}},
        {8,
         QStringLiteral("Catálogo de la historia clínica y parámetros de la analítica con sus "
                        "intervalos de referencia"),
         QString(),
         {QStringLiteral("historiaclinica.sql"), QStringLiteral("analitica.sql")}},
        {9,
         QStringLiteral("Recetario de partida de platos españoles"),
         QString(),
         {},
         cargaRecetario},
        {10,
         QStringLiteral("Escalas de maduración sexual con las edades de sus estadios y elementos "
                        "de la edad ósea"),
         QString(),
         {QStringLiteral("maduracion.sql")}},
        {11,
         QStringLiteral("Recetas ocultas: la receta eliminada que usa alguna toma se conserva"),
         QStringLiteral(":/esquema/migraciones/0011_recetas_ocultas.sql"),
         {}},
        {12,
         QStringLiteral("Patrones de intercambio y complementos de partida"),
         QString(),
         {},
         cargaIntercambios},
    };
    return lista;
}

int VersionEsquemaDelPrograma() {
    return Migraciones().isEmpty() ? 0 : Migraciones().constLast().version;
}

bool BaseVacia(const QSqlDatabase& db) {
    return db.tables(QSql::Tables).isEmpty() && db.tables(QSql::Views).isEmpty();
}

int VersionEsquema(const QSqlDatabase& db) {
    if (!existeTabla(db, kTablaVersiones)) {
        return 0;
    }
    return ValorEscalar(db, QStringLiteral("SELECT MAX(Version) FROM VersionEsquema")).toInt();
}

QStringList SeparaSentencias(const QString& guion) {
    QStringList sentencias;
    QString actual;
    bool enCadena = false;
    bool enIdentificador = false;
    for (qsizetype i = 0; i < guion.size(); ++i) {
        const QChar c = guion.at(i);
        if (!enCadena && !enIdentificador && c == QLatin1Char('-') && i + 1 < guion.size() &&
            guion.at(i + 1) == QLatin1Char('-')) {
            while (i < guion.size() && guion.at(i) != QLatin1Char('\n')) {
                ++i;
            }
            actual += QLatin1Char('\n');
            continue;
        }
        if (c == QLatin1Char('\'') && !enIdentificador) {
            enCadena = !enCadena;  // '' dentro de una cadena se lee como cerrar y abrir
        } else if (c == QLatin1Char('"') && !enCadena) {
            enIdentificador = !enIdentificador;
        }
        if (c == QLatin1Char(';') && !enCadena && !enIdentificador) {
            if (!actual.trimmed().isEmpty()) {
                sentencias << actual.trimmed();
            }
            actual.clear();
            continue;
        }
        actual += c;
    }
    if (!actual.trimmed().isEmpty()) {
        sentencias << actual.trimmed();
    }
    return sentencias;
}

void EjecutaGuion(const QSqlDatabase& db, const QString& guion) {
    for (const QString& sentencia : SeparaSentencias(guion)) {
        Ejecuta(db, traduceDialecto(db, sentencia));
    }
}

QStringList ActualizaBaseDeDatos(const QSqlDatabase& db) {
    QStringList creados;
    SqlTransaction transaccion(db);
    if (!ColumnasDeTabla(db, QStringLiteral("tMenuElemento")).contains(QStringLiteral("Orden"))) {
        Ejecuta(db, QStringLiteral("ALTER TABLE tMenuElemento ADD COLUMN Orden INTEGER"));
        creados << QStringLiteral("tMenuElemento.Orden");
    }
    if (!existeTabla(db, QStringLiteral("tAntropometriaDeporte"))) {
        Ejecuta(db, traduceDialecto(db, kCreaAntropometriaDeporte));
        creados << QStringLiteral("tAntropometriaDeporte");
    }
    const std::pair<QString, QString> vistas[] = {
        {QStringLiteral("_Extrae_Elementos_de_Menu"), kVistaMenu},
        {QStringLiteral("_Extrae_Elementos_de_Receta"), kVistaReceta},
        {QStringLiteral("Alimentos_Recetas"), kVistaAlimentosRecetas},
    };
    for (const auto& [nombre, sentencia] : vistas) {
        if (!existeVista(db, nombre)) {
            Ejecuta(db, sentencia);
            creados << nombre;
        }
    }
    transaccion.commit();
    return creados;
}

PreparacionBaseDeDatos PreparaBaseDeDatos(const QSqlDatabase& db) {
    return PreparaBaseDeDatos(db, VersionEsquemaDelPrograma());
}

PreparacionBaseDeDatos PreparaBaseDeDatos(const QSqlDatabase& db, int hastaVersion) {
    PreparacionBaseDeDatos resultado;
    const bool vacia = BaseVacia(db);
    if (!vacia && !existeTabla(db, kTablaVersiones)) {
        throw ErrorEsquema((MotorDe(db) == Motor::PostgreSQL
                                ? QStringLiteral("La base «%1» del servidor no es una base de "
                                                 "datos de Trofalia.")
                                : QStringLiteral("El fichero «%1» no es una base de datos de "
                                                 "Trofalia."))
                               .arg(DescripcionBase(db)));
    }
    const int version = vacia ? 0 : VersionEsquema(db);
    if (version > VersionEsquemaDelPrograma()) {
        throw ErrorEsquema(
            QStringLiteral("La base de datos «%1» es de una versión más reciente de Trofalia "
                           "(esquema %2; este programa conoce hasta el %3). Instale la versión "
                           "actual del programa para abrirla.")
                .arg(DescripcionBase(db))
                .arg(version)
                .arg(VersionEsquemaDelPrograma()));
    }
    if (vacia) {
        SqlTransaction transaccion(db);
        creaTablaVersiones(db);
        for (const Migracion& migracion : Migraciones()) {
            if (migracion.version <= hastaVersion) {
                aplicaMigracion(db, migracion);
                resultado.migracionesAplicadas << migracion.descripcion;
            }
        }
        resultado.objetosCreados = ActualizaBaseDeDatos(db);
        transaccion.commit();
        resultado.creada = true;
        return resultado;
    }
    for (const Migracion& migracion : Migraciones()) {
        if (migracion.version > version && migracion.version <= hastaVersion) {
            SqlTransaction transaccion(db);
            aplicaMigracion(db, migracion);
            transaccion.commit();
            resultado.migracionesAplicadas << migracion.descripcion;
        }
    }
    resultado.objetosCreados = ActualizaBaseDeDatos(db);
    return resultado;
}

}  // namespace trofalia::core
