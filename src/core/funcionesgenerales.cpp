#include "core/funcionesgenerales.h"

#include <QDate>
#include <QHash>

#include "core/basededatos.h"

namespace trofalia::core {

QString misComillas(QString& texto) {
    texto = texto.trimmed();
    if (!texto.isEmpty()) {
        texto.replace(QLatin1Char('\''), QStringLiteral("''"));
    }
    return texto;
}

QString NombreDeIngesta(const QSqlDatabase& db, int codigoIngesta) {
    return ValorEscalar(db, QStringLiteral("SELECT Nombre FROM mIngestaGrupos WHERE Codigo = ?"),
                        {codigoIngesta})
        .toString();
}

QString NombreDeElemento(const QSqlDatabase& db, int id, const QString& tipo) {
    // El nombre de la tabla sale de esta lista fija, nunca del argumento.
    static const QHash<QString, QString> tablas = {
        {QStringLiteral("E"), QStringLiteral("tEncuesta")},
        {QStringLiteral("D"), QStringLiteral("tDieta")},
        {QStringLiteral("M"), QStringLiteral("tMenu")},
        {QStringLiteral("R"), QStringLiteral("mRecetas")},
        {QStringLiteral("A"), QStringLiteral("mAlimentos")},
        {QStringLiteral("C"), QStringLiteral("mEnteralesAlimentos")},
    };
    const auto tabla = tablas.constFind(tipo.toUpper());
    if (tabla == tablas.constEnd()) {
        return {};
    }
    const Instantanea filas = AbreConsulta(
        db, QStringLiteral("SELECT Nombre FROM %1 WHERE id = ?").arg(tabla.value()), {id});
    if (filas.vacia()) {
        return QStringLiteral("Construyendo vista. Por favor espere...");
    }
    return filas.valor(0, 0).toString();
}

double IndiceMasaCorporal(double pesoKg, double tallaCm) {
    const double metros = tallaCm / 100.0;
    return pesoKg / (metros * metros);
}

QString FormatoSegunMagnitud(double valor) {
    if (valor >= 1000.0 || valor == 0.0) {
        return QStringLiteral("0");
    }
    if (valor >= 100.0) {
        return QStringLiteral("0.0");
    }
    if (valor >= 10.0) {
        return QStringLiteral("0.00");
    }
    return QStringLiteral("0.000");
}

ColorRGB ColorDeTipo(const QString& tipo) {
    if (tipo == QLatin1String("M")) {
        return {220, 0, 0};
    }
    if (tipo == QLatin1String("R")) {
        return {0, 0, 192};
    }
    if (tipo == QLatin1String("D")) {
        return {0, 142, 0};
    }
    return {0, 0, 0};
}

QString Capitaliza(const QString& texto) {
    if (texto.isEmpty()) {
        return texto;
    }
    return texto.left(1).toUpper() + texto.mid(1).toLower();
}

QString TextoDeRecurso(const QSqlDatabase& db, int id) {
    // La columna es la del idioma del programa, CodigoIdioma = "01".
    return ValorEscalar(db, QStringLiteral("SELECT \"01\" FROM mRecursos WHERE id = ?"), {id})
        .toString();
}

}  // namespace trofalia::core
