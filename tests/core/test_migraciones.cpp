// Una base guardada con la primera versión del esquema (tests/datos) se
// actualiza con el programa actual sin perder nada de lo que el usuario había
// escrito. Cada migración nueva tiene que pasar por aquí.
#include <gtest/gtest.h>

#include <QFile>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QUuid>
#include <algorithm>

#include "core/basededatos.h"
#include "core/esquema.h"

using namespace trofalia::core;

namespace {

const QString kBaseVersion1 = QStringLiteral(TROFALIA_DATOS_PRUEBAS "/esquema-v1.db");

class Conexion {
public:
    explicit Conexion(const QString& ruta)
        : nombre_(QUuid::createUuid().toString(QUuid::WithoutBraces)),
          db_(AbreSQLite(ruta, nombre_)) {}
    ~Conexion() {
        db_ = QSqlDatabase();
        CierraConexion(nombre_);
    }
    const QSqlDatabase& db() const { return db_; }

private:
    QString nombre_;
    QSqlDatabase db_;
};

// Las tablas del usuario (pacientes, eventos, estudios, datos del
// especialista): lo que una migración nunca puede perder ni cambiar. Las de
// referencia (m...) sí pueden corregirse con una migración.
QStringList TablasDelUsuario(const QSqlDatabase& db) {
    QStringList tablas;
    for (const QString& tabla : db.tables(QSql::Tables)) {
        if (tabla.startsWith(QLatin1Char('t')) || tabla.startsWith(QLatin1Char('s'))) {
            if (!tabla.startsWith(QLatin1String("sqlite"))) {
                tablas << tabla;
            }
        }
    }
    tablas.sort();
    return tablas;
}

// Todas las filas de la tabla con las columnas dadas, como texto y en un
// orden fijo, para comparar dos bases.
QStringList Filas(const QSqlDatabase& db, const QString& tabla, const QStringList& columnas) {
    QStringList citadas;
    for (const QString& columna : columnas) {
        citadas << QLatin1Char('"') + columna + QLatin1Char('"');
    }
    const Instantanea filas =
        AbreConsulta(db, QStringLiteral("SELECT %1 FROM \"%2\"").arg(citadas.join(u','), tabla));
    QStringList resultado;
    for (int i = 0; i < filas.filas(); ++i) {
        QStringList valores;
        for (int c = 0; c < filas.columnas(); ++c) {
            const QVariant valor = filas.valor(i, c);
            valores << (valor.isNull() ? QStringLiteral("<nulo>") : valor.toString());
        }
        resultado << valores.join(QStringLiteral(" | "));
    }
    resultado.sort();
    return resultado;
}

TEST(Migraciones, LaBaseDeLaVersion1SeActualizaSinPerderDatos) {
    ASSERT_TRUE(QFile::exists(kBaseVersion1)) << kBaseVersion1.toStdString();
    // Dos copias: una se queda como estaba, la otra se actualiza. El fichero
    // guardado no se abre nunca.
    QTemporaryDir carpeta;
    QStringList copias;
    for (const QString& nombre : {QStringLiteral("antes.db"), QStringLiteral("Trofalia.db")}) {
        copias << carpeta.filePath(nombre);
        ASSERT_TRUE(QFile::copy(kBaseVersion1, copias.constLast()));
        QFile::setPermissions(copias.constLast(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
    Conexion antes(copias.at(0));
    Conexion despues(copias.at(1));
    ASSERT_EQ(VersionEsquema(antes.db()), 1);

    const PreparacionBaseDeDatos preparacion = PreparaBaseDeDatos(despues.db());
    EXPECT_FALSE(preparacion.creada);
    // Todas las migraciones posteriores a la 1 (la numeración puede tener huecos).
    const auto posteriores = std::count_if(Migraciones().cbegin(), Migraciones().cend(),
                                           [](const Migracion& m) { return m.version > 1; });
    EXPECT_EQ(preparacion.migracionesAplicadas.size(), posteriores);
    EXPECT_EQ(VersionEsquema(despues.db()), VersionEsquemaDelPrograma());

    const QStringList tablas = TablasDelUsuario(antes.db());
    ASSERT_TRUE(tablas.contains(QStringLiteral("tPaciente")));
    int filasComparadas = 0;
    for (const QString& tabla : tablas) {
        const QSqlRecord cabecera = antes.db().record(tabla);
        QStringList columnas;
        for (int c = 0; c < cabecera.count(); ++c) {
            columnas << cabecera.fieldName(c);
        }
        const QStringList filasAntes = Filas(antes.db(), tabla, columnas);
        // A una base sin recetas le llega el recetario de partida: sus elementos y
        // sus grupos son filas nuevas, no datos del usuario cambiados.
        if (filasAntes.isEmpty() &&
            (tabla == QLatin1String("tRecetaElemento") || tabla == QLatin1String("tRecetaGrupo"))) {
            continue;
        }
        EXPECT_EQ(Filas(despues.db(), tabla, columnas), filasAntes) << tabla.toStdString();
        filasComparadas += static_cast<int>(filasAntes.size());
    }
    // La base guardada tiene pacientes, teléfonos, visitas con medidas y un
    // recordatorio con sus días, ingestas y alimentos.
    EXPECT_GE(filasComparadas, 20);

    EXPECT_EQ(ValorEscalar(despues.db(), QStringLiteral("SELECT COUNT(*) FROM mRecetas")).toInt(),
              42);

    // Y el programa actual la lee como antes.
    EXPECT_EQ(ValorEscalar(despues.db(),
                           QStringLiteral("SELECT Apellidos || ', ' || Nombres FROM tPaciente "
                                          "WHERE id = 2"))
                  .toString(),
              QStringLiteral("Muñoz Álvarez, Íñigo"));
    // Una base con pacientes sigue con las referencias de crecimiento que ya
    // usaba.
    EXPECT_EQ(ValorEscalar(despues.db(), QStringLiteral("SELECT Valor FROM sPreferencias WHERE "
                                                        "Clave = 'ReferenciasCrecimiento'"))
                  .toString(),
              QStringLiteral("CDC"));
}

}  // namespace

namespace {

TEST(Migraciones, LaTablaDeAlimentosSeCorrigeSinCambiarIdsNiTocarLosDelUsuario) {
    QTemporaryDir carpeta;
    const QString ruta = carpeta.filePath(QStringLiteral("Trofalia.db"));
    ASSERT_TRUE(QFile::copy(kBaseVersion1, ruta));
    QFile::setPermissions(ruta, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    Conexion conexion(ruta);
    const QSqlDatabase& db = conexion.db();
    const auto escalar = [&db](const QString& sql, const QVariantList& valores = {}) {
        return ValorEscalar(db, sql, valores);
    };
    const int idPlatano =
        escalar(QStringLiteral("SELECT id FROM mAlimentos WHERE Codigo = '09040'")).toInt();
    const int referenciaAntes = escalar(QStringLiteral("SELECT COUNT(*) FROM mAlimentos")).toInt();
    // Un alimento del usuario en el primer id libre, el que una base nueva da al
    // primer alimento que la semilla añade.
    const int idUsuario = escalar(QStringLiteral("SELECT MAX(id) + 1 FROM mAlimentos")).toInt();
    Ejecuta(
        db,
        QStringLiteral("INSERT INTO mAlimentos (id, Codigo, Nombre, Racion, Comestible, "
                       "idGrupoAlimentos, idGrupo2) VALUES (?, '9999', 'Bizcocho De La Abuela', "
                       "80, 100, 14, 6)"),
        {idUsuario});
    Ejecuta(db,
            QStringLiteral("INSERT INTO mAlimentosComponentes (idAlimento, idComponente, Valor) "
                           "VALUES (?, 1, 390)"),
            {idUsuario});

    PreparaBaseDeDatos(db);

    // Los alimentos de referencia conservan su id y toman los datos revisados:
    // la ración bruta de una pieza de 118 g comestibles al 64 % y el nombre nuevo.
    EXPECT_EQ(escalar(QStringLiteral("SELECT id FROM mAlimentos WHERE Codigo = '09040'")).toInt(),
              idPlatano);
    EXPECT_DOUBLE_EQ(
        escalar(QStringLiteral("SELECT Racion FROM mAlimentos WHERE id = ?"), {idPlatano})
            .toDouble(),
        184.4);
    EXPECT_EQ(
        escalar(QStringLiteral("SELECT Nombre FROM mAlimentos WHERE Codigo = '01228'")).toString(),
        QStringLiteral("Queso fresco tipo latinoamericano"));
    EXPECT_EQ(escalar(QStringLiteral("SELECT idMedidaCasera FROM mMedidaCaseraAlimento WHERE "
                                     "idAlimento = ? AND Habitual"),
                      {idPlatano})
                  .toInt(),
              27);
    // El del usuario sigue como estaba, con su composición.
    EXPECT_EQ(escalar(QStringLiteral("SELECT Nombre FROM mAlimentos WHERE id = ?"), {idUsuario})
                  .toString(),
              QStringLiteral("Bizcocho De La Abuela"));
    EXPECT_EQ(escalar(QStringLiteral("SELECT Valor FROM mAlimentosComponentes WHERE idAlimento = "
                                     "? AND idComponente = 1"),
                      {idUsuario})
                  .toDouble(),
              390);
    // Cada alimento que la semilla añade recibe un id libre y sus 35 valores.
    const int total = escalar(QStringLiteral("SELECT COUNT(*) FROM mAlimentos")).toInt();
    EXPECT_GE(total, referenciaAntes + 1);
    EXPECT_EQ(
        escalar(QStringLiteral("SELECT COUNT(*) FROM mAlimentos WHERE Codigo <> '9999'")).toInt(),
        total - 1);
    EXPECT_EQ(escalar(QStringLiteral("SELECT COUNT(*) FROM mAlimentosComponentes")).toInt(),
              (total - 1) * 35 + 1);
    EXPECT_EQ(escalar(QStringLiteral("SELECT COUNT(DISTINCT id) FROM mAlimentos")).toInt(), total);
    // Catálogo de medidas e ingestas, también corregidos.
    EXPECT_EQ(
        escalar(QStringLiteral("SELECT Nombre FROM mMedidasCaseras WHERE ID = 28")).toString(),
        QStringLiteral("Unidad de yogur"));
    EXPECT_EQ(escalar(QStringLiteral("SELECT COUNT(*) FROM mMedidaCaseraAlimento WHERE Habitual "
                                     "AND idMedidaCasera = 1"))
                  .toInt(),
              0);
    EXPECT_EQ(escalar(QStringLiteral("SELECT d.Valor FROM mIngestasRecomendadasDetalle d JOIN "
                                     "mIngestasRecomendadas g ON g.id = d.idGrupoIngestas WHERE "
                                     "g.Intervalo = 'Mujeres 19-30 años' AND d.idComponente = 18"))
                  .toDouble(),
              1500);
}

}  // namespace
