#include "recetas.h"

#include <QFile>
#include <QHash>
#include <QLocale>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>
#include <QVector>
#include <cmath>

#include "csv.h"

namespace {

struct Alimento {
    QString nombre;
    double comestible = 0;
};

struct Ingrediente {
    QString codigo;
    double gramos = 0;
};

struct Receta {
    QString nombre;
    int grupo = 0;
    int raciones = 0;
    QString descripcion;
    QVector<Ingrediente> ingredientes;
};

QString literal(QString texto) {
    return QLatin1Char('\'') + texto.replace(QLatin1Char('\''), QStringLiteral("''")) +
           QLatin1Char('\'');
}

QString numero(double valor) {
    return QString::number(valor, 'g', QLocale::FloatingPointShortest);
}

QString unaDecima(double valor) {
    return numero(std::round(valor * 10) / 10);
}

// Las filas de mAlimentos del texto de alimentos.sql: código -> nombre y porción
// comestible.
QHash<QString, Alimento> leeAlimentos(const QString& sql) {
    const QRegularExpression fila(
        QStringLiteral("^\\(\\d+, '([^']*)', '((?:[^']|'')*)', [-0-9.]+, ([-0-9.]+), "));
    QHash<QString, Alimento> alimentos;
    bool dentro = false;
    for (const QString& linea : sql.split(QLatin1Char('\n'))) {
        if (linea.startsWith(QLatin1String("INSERT INTO mAlimentos ("))) {
            dentro = true;
            continue;
        }
        if (!dentro) {
            continue;
        }
        const QRegularExpressionMatch encaje = fila.match(linea);
        if (!encaje.hasMatch()) {
            throw ErrorGenerador("alimentos.sql: fila de mAlimentos inesperada: " +
                                 linea.left(80).toStdString());
        }
        alimentos.insert(encaje.captured(1),
                         {encaje.captured(2).replace(QStringLiteral("''"), QStringLiteral("'")),
                          encaje.captured(3).toDouble()});
        if (linea.endsWith(QLatin1Char(';'))) {
            break;
        }
    }
    if (alimentos.isEmpty()) {
        throw ErrorGenerador("alimentos.sql no tiene filas de mAlimentos");
    }
    return alimentos;
}

[[noreturn]] void falla(int linea, const std::string& motivo) {
    throw ErrorGenerador("recetas_es.csv, línea " + std::to_string(linea) + ": " + motivo);
}

double positivo(const QString& campo, int linea, const char* que) {
    bool esNumero = false;
    const double valor = campo.toDouble(&esNumero);
    if (!esNumero || !(valor > 0)) {
        falla(linea, std::string(que) + " tiene que ser un número mayor que 0");
    }
    return valor;
}

}  // namespace

QString GeneraRecetas(const QString& rutaCsv, const QString& sqlAlimentos) {
    const QHash<QString, Alimento> alimentos = leeAlimentos(sqlAlimentos);
    QFile fichero(rutaCsv);
    if (!fichero.open(QIODevice::ReadOnly | QIODevice::Text)) {
        throw ErrorGenerador("no se puede leer " + rutaCsv.toStdString());
    }
    const QStringList lineas = QString::fromUtf8(fichero.readAll()).split(QLatin1Char('\n'));
    QStringList grupos;
    QSet<int> idsGrupo;
    QSet<QString> nombres;
    QVector<Receta> recetas;
    for (int i = 0; i < lineas.size(); ++i) {
        const int numeroLinea = i + 1;
        const QString linea = lineas.at(i).trimmed();
        if (linea.isEmpty() || linea.startsWith(QLatin1Char('#'))) {
            continue;
        }
        const QString clase = linea.section(QLatin1Char(';'), 0, 0);
        if (clase == QLatin1String("G")) {
            const QStringList campos = linea.split(QLatin1Char(';'));
            bool esNumero = false;
            const int id = campos.size() == 4 ? campos.at(1).toInt(&esNumero) : 0;
            if (campos.size() != 4 || !esNumero || id != grupos.size() + 1 ||
                campos.at(2).trimmed().isEmpty()) {
                falla(numeroLinea, "se esperaba G;id (el siguiente);nombre;descripción");
            }
            idsGrupo.insert(id);
            grupos << QStringLiteral("(%1, %1, %2, %3)")
                          .arg(id)
                          .arg(literal(campos.at(2).trimmed()), literal(campos.at(3).trimmed()));
        } else if (clase == QLatin1String("R")) {
            // La descripción va la última y puede llevar punto y coma.
            const QStringList campos = linea.split(QLatin1Char(';'));
            if (campos.size() < 5 || campos.at(1).trimmed().isEmpty()) {
                falla(numeroLinea, "se esperaba R;nombre;grupo;raciones;descripción");
            }
            Receta receta;
            receta.nombre = campos.at(1).trimmed();
            receta.grupo = campos.at(2).toInt();
            receta.raciones = campos.at(3).toInt();
            receta.descripcion = campos.mid(4).join(QLatin1Char(';')).trimmed();
            if (!idsGrupo.contains(receta.grupo)) {
                falla(numeroLinea, "la receta está en un grupo que no se ha definido antes");
            }
            if (receta.raciones < 1) {
                falla(numeroLinea, "las raciones tienen que ser un entero mayor que 0");
            }
            if (nombres.contains(receta.nombre)) {
                falla(numeroLinea, "la receta «" + receta.nombre.toStdString() + "» está repetida");
            }
            nombres.insert(receta.nombre);
            recetas << receta;
        } else if (clase == QLatin1String("I")) {
            const QStringList campos = linea.split(QLatin1Char(';'));
            if (campos.size() < 4 || recetas.isEmpty()) {
                falla(numeroLinea, "se esperaba I;código;gramos;nombre tras una receta");
            }
            const QString codigo = campos.at(1).trimmed();
            const QString nombre = campos.mid(3).join(QLatin1Char(';')).trimmed();
            const auto alimento = alimentos.constFind(codigo);
            if (alimento == alimentos.constEnd()) {
                falla(numeroLinea,
                      "el código " + codigo.toStdString() + " no está en la tabla de alimentos");
            }
            if (alimento->nombre != nombre) {
                falla(numeroLinea, "el alimento " + codigo.toStdString() + " se llama «" +
                                       alimento->nombre.toStdString() + "», no «" +
                                       nombre.toStdString() + "»");
            }
            recetas.last().ingredientes
                << Ingrediente{codigo, positivo(campos.at(2), numeroLinea, "los gramos")};
        } else {
            falla(numeroLinea, "las líneas empiezan por G, R o I");
        }
    }
    if (recetas.isEmpty()) {
        throw ErrorGenerador("recetas_es.csv no tiene ninguna receta");
    }

    QStringList filasRecetas;
    QStringList filasGrupos;
    QStringList elementos;
    for (int i = 0; i < recetas.size(); ++i) {
        const Receta& receta = recetas.at(i);
        const int id = i + 1;
        if (receta.ingredientes.isEmpty()) {
            throw ErrorGenerador("recetas_es.csv: la receta «" + receta.nombre.toStdString() +
                                 "» no tiene ingredientes");
        }
        double bruto = 0;
        double neto = 0;
        elementos << QStringLiteral("-- ") + receta.nombre;
        for (const Ingrediente& ingrediente : receta.ingredientes) {
            bruto += ingrediente.gramos;
            neto += ingrediente.gramos * alimentos.value(ingrediente.codigo).comestible / 100;
            elementos << QStringLiteral(
                             "INSERT INTO tRecetaElemento (CodigoReceta, \"Codigo Elemento\", "
                             "\"Tipo Elemento\", Cantidad) SELECT %1, id, 'A', %2 FROM "
                             "mAlimentos WHERE Codigo = %3;")
                             .arg(id)
                             .arg(numero(ingrediente.gramos), literal(ingrediente.codigo));
        }
        filasRecetas << QStringLiteral("(%1, %1, %2, %3, %4, %5, 0)")
                            .arg(id)
                            .arg(literal(receta.nombre), literal(receta.descripcion),
                                 unaDecima(bruto / receta.raciones), unaDecima(neto / bruto * 100));
        filasGrupos << QStringLiteral("(%1, %2)").arg(id).arg(receta.grupo);
    }
    return QStringLiteral(
               "-- Generado por tools/generadatos desde data/fuentes/recetas_es.csv; no editar a "
               "mano.\n"
               "-- Recetario de partida compuesto por nosotros (ver data/PROCEDENCIA.md). Racion: "
               "gramos brutos de una\n"
               "-- ración; Comestible: porción comestible de la receta. Cada alimento se busca "
               "por su código al cargar.\n"
               "INSERT INTO mRecetasGrupos (id, Codigo, Nombre, Descripcion) VALUES\n") +
           grupos.join(QStringLiteral(",\n")) +
           QStringLiteral(
               ";\nINSERT INTO mRecetas (id, Codigo, Nombre, Descripcion, Racion, "
               "Comestible, EsHija) VALUES\n") +
           filasRecetas.join(QStringLiteral(",\n")) +
           QStringLiteral(";\nINSERT INTO tRecetaGrupo (idReceta, idGrupo) VALUES\n") +
           filasGrupos.join(QStringLiteral(",\n")) + QStringLiteral(";\n") +
           elementos.join(QLatin1Char('\n')) + QLatin1Char('\n');
}
