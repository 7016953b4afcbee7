#include "app/nutrienteslote.h"

#include <QHash>
#include <QSqlQuery>
#include <QVector>
#include <optional>
#include <vector>

#include "core/basededatos.h"
#include "core/lectorcsv.h"
#include "foods/motorcomposicion.h"
#include "foods/nutrientes.h"

namespace trofalia::app {

namespace {

struct DatosAlimento {
    int id = 0;
    double comestible = 0;  // %
};

// Los alimentos por código y por id.
struct Alimentos {
    QHash<QString, QVector<int>> porCodigo;
    QHash<int, DatosAlimento> porId;
};

Alimentos leeAlimentos(const QSqlDatabase& db) {
    Alimentos alimentos;
    QSqlQuery consulta =
        core::Ejecuta(db, QStringLiteral("SELECT id, Codigo, Comestible FROM mAlimentos"));
    while (consulta.next()) {
        const int id = consulta.value(0).toInt();
        alimentos.porCodigo[consulta.value(1).toString().trimmed()].push_back(id);
        alimentos.porId.insert(id, {id, consulta.value(2).toDouble()});
    }
    return alimentos;
}

QStringList cabecera(const QSqlDatabase& db) {
    QStringList columnas{QStringLiteral("comida")};
    QHash<int, QString> nombres;
    QSqlQuery consulta =
        core::Ejecuta(db, QStringLiteral("SELECT id, DescCorta, Unidades FROM mComponentes"));
    while (consulta.next()) {
        nombres.insert(consulta.value(0).toInt(),
                       QStringLiteral("%1 (%2)").arg(consulta.value(1).toString().trimmed(),
                                                     consulta.value(2).toString().trimmed()));
    }
    for (int id = 1; id <= foods::kNumeroComponentes; ++id) {
        columnas << nombres.value(id, QStringLiteral("Componente %1").arg(id));
    }
    return columnas;
}

// Un campo de CSV: entre comillas (dobladas dentro) si lleva separador,
// comillas o saltos de línea.
QString campoCsv(const QString& texto) {
    if (!texto.contains(QLatin1Char(',')) && !texto.contains(QLatin1Char('"')) &&
        !texto.contains(QLatin1Char('\n')) && !texto.contains(QLatin1Char('\r'))) {
        return texto;
    }
    QString citado = texto;
    citado.replace(QLatin1String("\""), QLatin1String("\"\""));
    return QLatin1Char('"') + citado + QLatin1Char('"');
}

void escribeFila(QTextStream& salida, const QStringList& campos) {
    QStringList citados;
    for (const QString& campo : campos) {
        citados << campoCsv(campo);
    }
    salida << citados.join(QLatin1Char(',')) << "\r\n";
}

// Hasta tres decimales, con punto y sin ceros sobrantes (los valores nunca
// son negativos).
QString cifra(const foods::ValorNutriente& valor) {
    if (!valor.esCantidad()) {
        return valor.Texto(0);
    }
    QString texto = QString::number(valor.cantidad(), 'f', 3);
    while (texto.endsWith(QLatin1Char('0'))) {
        texto.chop(1);
    }
    if (texto.endsWith(QLatin1Char('.'))) {
        texto.chop(1);
    }
    return texto;
}

// Número con punto o coma decimal, sin nada más.
std::optional<double> leeGramos(QString texto) {
    texto = texto.trimmed().replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double valor = texto.toDouble(&ok);
    return ok ? std::optional<double>(valor) : std::nullopt;
}

}  // namespace

ResultadoNutrientesLote CalculaNutrientesLote(QTextStream& entrada, QTextStream& salida,
                                              const QSqlDatabase& db) {
    ResultadoNutrientesLote resultado;
    const Alimentos alimentos = leeAlimentos(db);
    const foods::MotorComposicion motor(db);
    QStringList nombresComida;
    std::vector<foods::VectorNutrientes> comidas;

    const core::DocumentoCsv documento = core::LeeCsv(entrada.readAll());
    for (const core::RegistroCsv& registro : documento.registros) {
        const QStringList& campos = registro.campos;
        if (&registro == &documento.registros.first() &&
            campos.value(0).trimmed().compare(QStringLiteral("comida"), Qt::CaseInsensitive) == 0) {
            continue;  // cabecera
        }
        const auto error = [&](const QString& texto) {
            resultado.errores << QStringLiteral("Línea %1: %2").arg(registro.linea).arg(texto);
        };
        if (!registro.error.isEmpty()) {
            error(registro.error);
            continue;
        }
        if (campos.size() < 3 || campos.size() > 4) {
            error(QStringLiteral("se esperan 3 o 4 columnas (comida, alimento, gramos y, si "
                                 "son comestibles, comestible=si), y hay %1.")
                      .arg(campos.size()));
            continue;
        }
        const QString comida = campos.at(0).trimmed();
        if (comida.isEmpty()) {
            error(QStringLiteral("falta el nombre de la comida."));
            continue;
        }
        const QString alimento = campos.at(1).trimmed();
        DatosAlimento datos;
        if (const auto codigo = alimentos.porCodigo.constFind(alimento);
            !alimento.isEmpty() && codigo != alimentos.porCodigo.cend()) {
            if (codigo->size() > 1) {
                error(QStringLiteral("el código «%1» es de varios alimentos; indique el id del "
                                     "alimento.")
                          .arg(alimento));
                continue;
            }
            datos = alimentos.porId.value(codigo->first());
        } else {
            bool esNumero = false;
            const int id = alimento.toInt(&esNumero);
            if (!esNumero || !alimentos.porId.contains(id)) {
                error(QStringLiteral("alimento desconocido «%1» (ni código ni id).").arg(alimento));
                continue;
            }
            datos = alimentos.porId.value(id);
        }
        const std::optional<double> gramos = leeGramos(campos.at(2));
        if (!gramos || *gramos < 0) {
            error(QStringLiteral("los gramos «%1» no son un número válido (0 o más).")
                      .arg(campos.at(2).trimmed()));
            continue;
        }
        double brutos = *gramos;
        const QString modo = campos.value(3).trimmed().toLower();
        if (modo == QLatin1String("comestible=si") || modo == QStringLiteral("comestible=sí")) {
            if (datos.comestible <= 0) {
                error(QStringLiteral("el alimento «%1» no tiene porción comestible; indique "
                                     "gramos brutos.")
                          .arg(alimento));
                continue;
            }
            brutos = *gramos * 100 / datos.comestible;
        } else if (!modo.isEmpty() && modo != QLatin1String("comestible=no")) {
            error(QStringLiteral("cuarta columna «%1» no válida: se espera comestible=si o "
                                 "comestible=no.")
                      .arg(campos.at(3).trimmed()));
            continue;
        }
        qsizetype indice = nombresComida.indexOf(comida);
        if (indice < 0) {
            nombresComida << comida;
            comidas.emplace_back();
            indice = nombresComida.size() - 1;
        }
        comidas[std::size_t(indice)] += motor.Alimento(datos.id, brutos);
    }
    if (!resultado.errores.isEmpty()) {
        return resultado;
    }

    escribeFila(salida, cabecera(db));
    foods::VectorNutrientes total{};
    for (std::size_t i = 0; i < comidas.size(); ++i) {
        QStringList fila{nombresComida.at(qsizetype(i))};
        for (const foods::ValorNutriente& valor : comidas[i]) {
            fila << cifra(valor);
        }
        escribeFila(salida, fila);
        total += comidas[i];
        ++resultado.comidas;
    }
    QStringList fila{QStringLiteral("Total")};
    for (const foods::ValorNutriente& valor : total) {
        fila << cifra(valor);
    }
    escribeFila(salida, fila);
    return resultado;
}

}  // namespace trofalia::app
