#include "diets/almacenintercambios.h"

#include <QSqlError>
#include <QSqlQuery>
#include <algorithm>
#include <array>

#include "core/basededatos.h"
#include "core/errorformulario.h"
#include "core/sqltransaction.h"
#include "diets/tablasintercambio.h"
#include "foods/nutrientes.h"

namespace trofalia::diets {

using foods::kComponenteEnergia;
using foods::kComponenteGrasas;
using foods::kComponenteHidratos;
using foods::kComponenteProteinas;

using core::AbreConsulta;
using core::Ejecuta;
using core::ErrorBaseDeDatos;
using core::Instantanea;

namespace {

const QString kColumnasCabecera = QStringLiteral("Hc, P, G, E, EA, D1, D2, D3, D4, D5, D6, D7");

QVariantList ValoresCabecera(const Patron& v) {
    QVariantList valores{v.hc, v.p, v.g, v.e, v.ea};
    for (const double d : v.d) {
        valores << d;
    }
    return valores;
}

// Intercambios de hidratos de una toma. Una toma sin usar no tiene, aunque sus
// celdas guarden valores de cuando se usaba.
double TotalHidratos(const ValoresMatriz& matriz, int toma) {
    if (!matriz.usada[toma]) {
        return 0;
    }
    double total = 0;
    for (int grupo = 1; grupo <= kGruposHidratos; ++grupo) {
        total += matriz.hidratos[toma][grupo];
    }
    return total;
}

// Una sentencia preparada una vez y ejecutada con valores distintos cada vez:
// las filas de detalle se graban sin volver a preparar nada.
class SentenciaRepetida {
public:
    SentenciaRepetida(const QSqlDatabase& db, QString sql) : consulta_(db), sql_(std::move(sql)) {
        if (!consulta_.prepare(sql_)) {
            throw ErrorBaseDeDatos(sql_, consulta_.lastError().text());
        }
    }

    void Ejecuta(const QVariantList& valores) {
        for (int i = 0; i < valores.size(); ++i) {
            consulta_.bindValue(i, valores.at(i));
        }
        if (!consulta_.exec()) {
            throw ErrorBaseDeDatos(sql_, consulta_.lastError().text());
        }
    }

private:
    QSqlQuery consulta_;
    QString sql_;
};

// Un UPDATE que debe cambiar exactamente una fila; si no, es un fallo.
void ActualizaUnaFila(const QSqlDatabase& db, const QString& sql, const QVariantList& valores,
                      const QString& mensaje) {
    if (Ejecuta(db, sql, valores).numRowsAffected() != 1) {
        throw ErrorBaseDeDatos(sql, mensaje);
    }
}

void CompruebaTomas(const QVector<FilaComplemento>& complementos) {
    for (const FilaComplemento& c : complementos) {
        if (c.toma < 1 || c.toma > kTomasDia) {
            throw core::ErrorFormulario(
                {QStringLiteral("El complemento «%1» no está asignado a ninguna de las siete "
                                "tomas del día.")
                     .arg(c.nombre)});
        }
    }
}

// Comprobaciones dentro de la transacción: el estudio existe y el día está
// libre.
void CompruebaDiaLibre(const QSqlDatabase& db, int idEncuesta, int dia) {
    const QString estudio = QStringLiteral("SELECT id FROM tEncuesta WHERE id = ?");
    if (core::ValorEscalar(db, estudio, {idEncuesta}).isNull()) {
        throw core::ErrorFormulario(
            {QStringLiteral("El estudio ya no existe: no se ha grabado el diseño de la dieta.")});
    }
    const QString ocupado =
        QStringLiteral("SELECT Id FROM tDieta WHERE idEncuesta = ? AND Dia = ?");
    if (!core::ValorEscalar(db, ocupado, {idEncuesta, dia}).isNull()) {
        throw core::ErrorFormulario({QStringLiteral("El día %1 del estudio ya tiene dieta: el "
                                                    "diseño de una dieta debe hacerse en un día "
                                                    "sin fracciones asignadas. No se ha grabado "
                                                    "nada.")
                                         .arg(dia)});
    }
}

}  // namespace

QVector<ResumenPatron> LeePatrones(const QSqlDatabase& db) {
    const Instantanea filas = AbreConsulta(
        db, QStringLiteral("SELECT id, Nombre, Descripcion FROM mPatronesIntercambio ORDER BY "
                           "Nombre, id"));
    QVector<ResumenPatron> patrones;
    patrones.reserve(filas.filas());
    for (int i = 0; i < filas.filas(); ++i) {
        patrones.push_back({filas.valor(i, QStringLiteral("id")).toInt(),
                            filas.valor(i, QStringLiteral("Nombre")).toString(),
                            filas.valor(i, QStringLiteral("Descripcion")).toString()});
    }
    return patrones;
}

std::optional<Patron> LeePatron(const QSqlDatabase& db, int idPatron) {
    const Instantanea filas = AbreConsulta(
        db,
        QStringLiteral("SELECT id, Nombre, Descripcion, DeUsuario, ") + kColumnasCabecera +
            QStringLiteral(" FROM mPatronesIntercambio WHERE id = ?"),
        {idPatron});
    if (filas.vacia()) {
        return std::nullopt;
    }
    const auto numero = [&](const QString& columna) { return filas.valor(0, columna).toDouble(); };
    Patron patron;
    patron.id = filas.valor(0, QStringLiteral("id")).toInt();
    patron.nombre = filas.valor(0, QStringLiteral("Nombre")).toString();
    patron.descripcion = filas.valor(0, QStringLiteral("Descripcion")).toString();
    patron.deUsuario = filas.valor(0, QStringLiteral("DeUsuario")).toBool();
    patron.hc = numero(QStringLiteral("Hc"));
    patron.p = numero(QStringLiteral("P"));
    patron.g = numero(QStringLiteral("G"));
    patron.e = numero(QStringLiteral("E"));
    patron.ea = numero(QStringLiteral("EA"));
    for (int toma = 1; toma <= kTomasDia; ++toma) {
        patron.d[static_cast<std::size_t>(toma - 1)] = numero(QStringLiteral("D%1").arg(toma));
    }
    return patron;
}

RepartoLeido LeeRepartoSugerido(const QSqlDatabase& db, int idPatron) {
    const Instantanea filas =
        AbreConsulta(db,
                     QStringLiteral("SELECT idMenu, idGrupoIntercambio, Factor FROM "
                                    "mPatronesIntercambioDetalle WHERE id = ?"),
                     {idPatron});
    RepartoLeido leido;
    leido.sinReparto = filas.vacia();
    for (int i = 0; i < filas.filas(); ++i) {
        const int toma = filas.valor(i, QStringLiteral("idMenu")).toInt();
        const int grupo = filas.valor(i, QStringLiteral("idGrupoIntercambio")).toInt();
        // Solo hay reparto de los grupos de hidratos en las siete tomas.
        if (toma < 1 || toma > kTomasDia || grupo < 1 || grupo > kGruposHidratos) {
            continue;
        }
        leido.factores[grupo][toma] = filas.valor(i, QStringLiteral("Factor")).toDouble();
    }
    return leido;
}

QString MensajePatronSinReparto(const QString& nombrePatron) {
    return QStringLiteral(
               "El patrón «%1» no tiene reparto de los hidratos entre grupos de "
               "alimentos: las tomas quedan sin repartir por grupos hasta que las "
               "edite.")
        .arg(nombrePatron);
}

QVector<ComplementoCatalogo> LeeComplementos(const QSqlDatabase& db) {
    const Instantanea filas = AbreConsulta(
        db,
        QStringLiteral("SELECT a.id, a.Nombre, "
                       "MAX(CASE WHEN c.idComponente = ? THEN c.Valor END) AS Kcal, "
                       "MAX(CASE WHEN c.idComponente = ? THEN c.Valor END) AS Hc, "
                       "MAX(CASE WHEN c.idComponente = ? THEN c.Valor END) AS P, "
                       "MAX(CASE WHEN c.idComponente = ? THEN c.Valor END) AS G "
                       "FROM mEnteralesAlimentos a LEFT JOIN mEnteralesComponentesAlimentos c ON "
                       "c.idAlimento = a.id GROUP BY a.id, a.Nombre ORDER BY a.Nombre, a.id"),
        {kComponenteEnergia, kComponenteHidratos, kComponenteProteinas, kComponenteGrasas});
    // Un valor que falta, o los códigos "sin dato" (-1) y "trazas" (-2),
    // cuentan 0.
    const auto valor = [&](int fila, const QString& columna) {
        return std::max(filas.valor(fila, columna).toDouble(), 0.0);
    };
    QVector<ComplementoCatalogo> complementos;
    complementos.reserve(filas.filas());
    for (int i = 0; i < filas.filas(); ++i) {
        ComplementoCatalogo c;
        c.id = filas.valor(i, QStringLiteral("id")).toInt();
        c.nombre = filas.valor(i, QStringLiteral("Nombre")).toString();
        c.kcal = valor(i, QStringLiteral("Kcal"));
        c.hc = valor(i, QStringLiteral("Hc"));
        c.p = valor(i, QStringLiteral("P"));
        c.g = valor(i, QStringLiteral("G"));
        complementos.push_back(c);
    }
    return complementos;
}

QString MensajeNombreRepetido(const QString& nombre) {
    return QStringLiteral(
               "El nombre elegido '%1' ya existe en la base de patrones. Elija otro "
               "por favor.")
        .arg(nombre);
}

QString MensajePatronGrabado(const QString& nombre) {
    return QStringLiteral("El patrón '%1' ha sido grabado e incorporado correctamente.")
        .arg(nombre);
}

RepartoSugerido FactoresDeMatriz(const ValoresMatriz& matriz) {
    RepartoSugerido factores{};
    for (int toma = 1; toma <= kTomasDia; ++toma) {
        const double total = TotalHidratos(matriz, toma);
        for (int grupo = 1; grupo <= kGruposHidratos; ++grupo) {
            if (total > 0) {
                factores[grupo][toma] = matriz.hidratos[toma][grupo] / total;
            } else {
                factores[grupo][toma] = grupo == 1 ? 1 : 0;
            }
        }
    }
    return factores;
}

std::optional<int> GrabaPatron(const QSqlDatabase& db, const QString& nombre, const Patron& valores,
                               const ValoresMatriz& matriz) {
    const QString limpio = nombre.trimmed();
    if (limpio.isEmpty()) {
        throw core::ErrorFormulario({QStringLiteral("Escriba un nombre para el patrón.")});
    }
    const RepartoSugerido factores = FactoresDeMatriz(matriz);

    core::SqlTransaction transaccion(db);
    // Los nombres se comparan aquí y no con LOWER() de SQL: SQLite solo pasa
    // a minúsculas las letras ASCII, y «Dieta Ñ» debe chocar con «dieta ñ».
    const Instantanea nombres =
        AbreConsulta(db, QStringLiteral("SELECT Nombre FROM mPatronesIntercambio"));
    for (int i = 0; i < nombres.filas(); ++i) {
        if (nombres.valor(i, QStringLiteral("Nombre"))
                .toString()
                .trimmed()
                .compare(limpio, Qt::CaseInsensitive) == 0) {
            return std::nullopt;
        }
    }
    const int id = core::InsertaYDevuelveClave(
        db,
        QStringLiteral("INSERT INTO mPatronesIntercambio (Nombre, Descripcion, DeUsuario, ") +
            kColumnasCabecera +
            QStringLiteral(") VALUES (?, ?, TRUE, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        QVariantList{limpio, kDescripcionUsuario} + ValoresCabecera(valores));
    SentenciaRepetida detalle(db,
                              QStringLiteral("INSERT INTO mPatronesIntercambioDetalle (id, idMenu, "
                                             "idGrupoIntercambio, Factor) VALUES (?, ?, ?, ?)"));
    for (int toma = 1; toma <= kTomasDia; ++toma) {
        for (int grupo = 1; grupo <= kGruposHidratos; ++grupo) {
            detalle.Ejecuta({id, toma, grupo, factores[grupo][toma]});
        }
    }
    transaccion.commit();
    return id;
}

DiaDisenado TerminaDiseno(const QSqlDatabase& db, int idPaciente, int idEncuesta, int dia,
                          const Patron& valores, const ValoresMatriz& matriz,
                          const QVector<FilaComplemento>& complementos) {
    CompruebaTomas(complementos);
    std::array<QVector<const FilaComplemento*>, kTomasDia + 1> complementosDe;
    for (const FilaComplemento& c : complementos) {
        complementosDe[c.toma].push_back(&c);
    }
    bool algunaToma = false;
    for (int toma = 1; toma <= kTomasDia; ++toma) {
        algunaToma = algunaToma || matriz.usada[toma] || !complementosDe[toma].isEmpty();
    }
    if (!algunaToma) {
        throw core::ErrorFormulario(
            {QStringLiteral("El diseño no usa ninguna toma: no hay nada que grabar.")});
    }

    core::SqlTransaction transaccion(db);
    CompruebaDiaLibre(db, idEncuesta, dia);
    try {
        DiaDisenado resultado;
        resultado.idDieta = core::InsertaYDevuelveClave(
            db, QStringLiteral("INSERT INTO tDieta (idEncuesta, Dia, Nombre) VALUES (?, ?, ?)"),
            {idEncuesta, dia, QStringLiteral("Intercambio del dia %1.").arg(dia)},
            QStringLiteral("Id"));

        SentenciaRepetida elemento(
            db, QStringLiteral("INSERT INTO tMenuElemento (idMenu, idElemento, \"Tipo Elemento\", "
                               "Cantidad, Orden) VALUES (?, ?, 'C', ?, ?)"));
        for (int toma = 1; toma <= kTomasDia; ++toma) {
            if (!matriz.usada[toma] && complementosDe[toma].isEmpty()) {
                continue;
            }
            const int idMenu = core::InsertaYDevuelveClave(
                db,
                QStringLiteral("INSERT INTO tMenu (idEncuesta, idDieta, idIngesta, Nombre) VALUES "
                               "(?, ?, ?, ?)"),
                {idEncuesta, resultado.idDieta, toma, NombreToma(toma).toUpper()});
            int orden = 0;
            for (const FilaComplemento* c : complementosDe[toma]) {
                elemento.Ejecuta({idMenu, c->id, c->cantidad, ++orden});
            }
            ++resultado.ingestas;
        }
        const QString diaDesaparecido =
            QStringLiteral("El día recién creado ya no está en la base.");
        ActualizaUnaFila(db, QStringLiteral("UPDATE tDieta SET Ingestas = ? WHERE Id = ?"),
                         {resultado.ingestas, resultado.idDieta}, diaDesaparecido);

        resultado.idIntercambio = core::InsertaYDevuelveClave(
            db,
            QStringLiteral("INSERT INTO tIntercambios (Nombre, Descripcion, DeUsuario, ") +
                kColumnasCabecera +
                QStringLiteral(") VALUES (?, ?, TRUE, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            QVariantList{QStringLiteral("%1 - %2").arg(idPaciente).arg(resultado.idDieta),
                         kDescripcionUsuario} +
                ValoresCabecera(valores));

        // Las 119 filas de objetivos: hidratos, proteicos, grasas y, por toma,
        // lo que los intercambios de unos grupos traen de los otros
        // macronutrientes.
        SentenciaRepetida detalle(
            db, QStringLiteral("INSERT INTO tIntercambiosDetalle (id, idMenu, idGrupoIntercambio, "
                               "ValorObjetivo, ValorReal) VALUES (?, ?, ?, ?, 0)"));
        const int idPlan = resultado.idIntercambio;
        std::array<double, kTomasDia + 1> proteinasAportadas{};
        std::array<double, kTomasDia + 1> grasasAportadas{};
        const TablaIntercambio& hidratos = IntercambiosHidratos();
        for (int toma = 1; toma <= kTomasDia; ++toma) {
            const bool conHidratos = TotalHidratos(matriz, toma) > 0;
            for (int grupo = 1; grupo <= kGruposHidratos; ++grupo) {
                const double valor = conHidratos ? matriz.hidratos[toma][grupo] : 0;
                detalle.Ejecuta({idPlan, toma, grupo, valor});
                proteinasAportadas[toma] += valor * hidratos.numero(grupo, 1);
                grasasAportadas[toma] += valor * hidratos.numero(grupo, 2);
            }
        }
        const TablaIntercambio& proteicos = IntercambiosProteicos();
        for (int grupo = 1; grupo <= kGruposProteicos; ++grupo) {
            for (int toma = 1; toma <= kTomasDia; ++toma) {
                const double valor = matriz.proteinas[grupo][toma];
                detalle.Ejecuta({idPlan, toma, kPrimerGrupoProteico + grupo - 1, valor});
                grasasAportadas[toma] += valor * proteicos.numero(grupo, 2);
            }
        }
        for (int toma = 1; toma <= kTomasDia; ++toma) {
            detalle.Ejecuta({idPlan, toma, kGrupoGrasas, matriz.grasas[toma]});
        }
        for (int toma = 1; toma <= kTomasDia; ++toma) {
            detalle.Ejecuta({idPlan, toma, kGrupoHidratosAportados, 0.0});
            detalle.Ejecuta({idPlan, toma, kGrupoProteinasAportadas, proteinasAportadas[toma]});
            detalle.Ejecuta({idPlan, toma, kGrupoGrasasAportadas, grasasAportadas[toma]});
        }

        ActualizaUnaFila(db,
                         QStringLiteral("UPDATE tDieta SET idIntercambioAsociado = ? WHERE Id = ?"),
                         {idPlan, resultado.idDieta}, diaDesaparecido);
        transaccion.commit();
        return resultado;
    } catch (const ErrorBaseDeDatos& error) {
        throw ErrorBaseDeDatos(
            error.sentencia(),
            QStringLiteral("No se ha podido terminar el diseño de la dieta: no se ha grabado "
                           "nada.\n") +
                error.detalle());
    }
}

}  // namespace trofalia::diets
