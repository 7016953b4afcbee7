#include "complementos.h"

#include <QHash>
#include <QMap>
#include <QRegularExpression>
#include <QStringList>
#include <QVector>
#include <algorithm>

#include "csv.h"

namespace {

struct Componente {
    int id = 0;
    QString valor;  // el texto de la semilla, para copiarlo sin redondeos
};

QString literal(QString texto) {
    return QLatin1Char('\'') + texto.replace(QLatin1Char('\''), QStringLiteral("''")) +
           QLatin1Char('\'');
}

// Productos de nutrición oral o enteral por su descripción en SR28.
const QRegularExpression& productoDeNutricion() {
    static const QRegularExpression expresion(
        QStringLiteral("supplement|protein powder|whey protein|meal replacement|nutritional "
                       "(shake|drink)|\\bshake mix|protein shake|ENSURE|PEDIASURE"),
        QRegularExpression::CaseInsensitiveOption);
    return expresion;
}

// Ids de los alimentos de SR28 que son complementos, en orden.
QVector<int> idsDeComplementos(const QString& procedenciaSr28) {
    QVector<int> ids;
    const QStringList lineas = procedenciaSr28.split(QLatin1Char('\n'));
    for (int i = 1; i < lineas.size(); ++i) {
        if (lineas.at(i).trimmed().isEmpty()) {
            continue;
        }
        const QStringList campos = SeparaCampos(lineas.at(i), QLatin1Char(';'));
        bool esNumero = false;
        const int id = campos.size() == 5 ? campos.at(0).toInt(&esNumero) : 0;
        if (!esNumero) {
            throw ErrorGenerador("alimentos_sr28.csv: línea inesperada: " +
                                 lineas.at(i).left(80).toStdString());
        }
        if (campos.at(3).contains(productoDeNutricion())) {
            ids << id;
        }
    }
    std::sort(ids.begin(), ids.end());
    return ids;
}

// Las filas de un INSERT de alimentos.sql, desde su cabecera hasta el ";".
QStringList filasDe(const QStringList& lineas, const QString& cabecera) {
    QStringList filas;
    bool dentro = false;
    for (const QString& linea : lineas) {
        if (!dentro) {
            dentro = linea.startsWith(cabecera);
            continue;
        }
        filas << linea;
        if (linea.endsWith(QLatin1Char(';'))) {
            return filas;
        }
    }
    throw ErrorGenerador("alimentos.sql no tiene filas de " + cabecera.toStdString());
}

}  // namespace

QString GeneraComplementos(const QString& sqlAlimentos, const QString& procedenciaSr28) {
    const QVector<int> ids = idsDeComplementos(procedenciaSr28);
    if (ids.isEmpty()) {
        throw ErrorGenerador("la tabla de alimentos no tiene ningún complemento nutricional");
    }
    const QStringList lineas = sqlAlimentos.split(QLatin1Char('\n'));

    const QRegularExpression filaAlimento(
        QStringLiteral("^\\((\\d+), '[^']*', '((?:[^']|'')*)', "));
    QHash<int, QString> nombres;
    for (const QString& fila : filasDe(lineas, QStringLiteral("INSERT INTO mAlimentos ("))) {
        const QRegularExpressionMatch encaje = filaAlimento.match(fila);
        if (!encaje.hasMatch()) {
            throw ErrorGenerador("alimentos.sql: fila de mAlimentos inesperada: " +
                                 fila.left(80).toStdString());
        }
        nombres.insert(encaje.captured(1).toInt(),
                       encaje.captured(2).replace(QStringLiteral("''"), QStringLiteral("'")));
    }

    const QRegularExpression filaComponente(
        QStringLiteral("^\\((\\d+), (\\d+), (-?[0-9.eE+-]+)\\)[,;]$"));
    QMap<int, QVector<Componente>> componentes;
    for (const QString& fila :
         filasDe(lineas, QStringLiteral("INSERT INTO mAlimentosComponentes ("))) {
        const QRegularExpressionMatch encaje = filaComponente.match(fila);
        if (!encaje.hasMatch()) {
            throw ErrorGenerador("alimentos.sql: fila de mAlimentosComponentes inesperada: " +
                                 fila.left(80).toStdString());
        }
        const int id = encaje.captured(1).toInt();
        if (std::binary_search(ids.cbegin(), ids.cend(), id)) {
            componentes[id] << Componente{encaje.captured(2).toInt(), encaje.captured(3)};
        }
    }

    QStringList filasComplementos;
    QStringList filasComponentes;
    for (const int id : ids) {
        const auto nombre = nombres.constFind(id);
        if (nombre == nombres.constEnd()) {
            throw ErrorGenerador("el complemento " + std::to_string(id) +
                                 " no está en la tabla de alimentos");
        }
        // Energía, proteínas, grasas e hidratos: lo que el diseño de la dieta resta.
        for (const int necesario : {1, 4, 5, 10}) {
            const QVector<Componente>& suyos = componentes.value(id);
            const auto componente =
                std::find_if(suyos.cbegin(), suyos.cend(),
                             [necesario](const Componente& c) { return c.id == necesario; });
            if (componente == suyos.cend() || componente->valor.toDouble() < 0) {
                throw ErrorGenerador("el complemento «" + nombre->toStdString() +
                                     "» no tiene el componente " + std::to_string(necesario));
            }
        }
        filasComplementos << QStringLiteral("(%1, %2)").arg(id).arg(literal(*nombre));
        for (const Componente& componente : componentes.value(id)) {
            filasComponentes
                << QStringLiteral("(%1, %2, %3)").arg(id).arg(componente.id).arg(componente.valor);
        }
    }
    return QStringLiteral(
               "-- Generado por tools/generadatos desde la tabla de alimentos "
               "(semilla/alimentos.sql); no editar a mano.\n"
               "-- Complementos: los suplementos nutricionales, fórmulas, sustitutivos de comida "
               "y proteínas en polvo\n"
               "-- de la tabla, con su id y su nombre en ella y su composición por 100 g tal "
               "cual.\n"
               "INSERT INTO mEnteralesAlimentos (id, Nombre) VALUES\n") +
           filasComplementos.join(QStringLiteral(",\n")) +
           QStringLiteral(
               ";\nINSERT INTO mEnteralesComponentesAlimentos (idAlimento, idComponente, Valor) "
               "VALUES\n") +
           filasComponentes.join(QStringLiteral(",\n")) + QStringLiteral(";\n");
}
