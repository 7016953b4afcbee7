#include "core/funcionesgenerales.h"

#include <QDate>
#include <QHash>

#include "core/basededatos.h"
#include "core/sqltransaction.h"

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

int IdDietaDelDia(const QSqlDatabase& db, int idEncuesta, int dia) {
    const QVariant id =
        ValorEscalar(db, QStringLiteral("SELECT Id FROM tDieta WHERE idEncuesta = ? AND Dia = ?"),
                     {idEncuesta, dia});
    return id.isNull() ? -1 : id.toInt();
}

bool ExisteToma(const QSqlDatabase& db, int idEncuesta, int idDieta, int idIngesta) {
    return ValorEscalar(db,
                        QStringLiteral("SELECT COUNT(*) AS CUENTA FROM tMenu WHERE idEncuesta = ? "
                                       "AND idDieta = ? AND idIngesta = ?"),
                        {idEncuesta, idDieta, idIngesta})
               .toInt() > 0;
}

qint16 GrupoDeAlimento(const QSqlDatabase& db, int idAlimento) {
    const Instantanea filas = AbreConsulta(
        db, QStringLiteral("SELECT idGrupoAlimentos FROM mAlimentos WHERE id = ?"), {idAlimento});
    if (!filas.vacia() && !filas.valor(0, 0).isNull()) {
        const int grupo = filas.valor(0, 0).toInt();
        if (grupo < 25) {
            return static_cast<qint16>(grupo);
        }
    }
    return 25;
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

double FactorActividadFisica(const QSqlDatabase& db, int idPaciente, const QDate& fecha) {
    const Instantanea filas =
        AbreConsulta(db,
                     QStringLiteral("SELECT idActividadFisica FROM tVisitas WHERE idPaciente = ? "
                                    "AND Fecha <= ? AND Visible ORDER BY id DESC LIMIT 1"),
                     {idPaciente, fecha});
    if (filas.vacia()) {
        return 1.0;
    }
    switch (filas.valor(0, 0).toInt()) {
        case 1:
            return 0.8;
        case 2:
            return 0.9;
        case 3:
            return 1.0;
        case 4:
            return 1.1;
        case 5:
            return 1.2;
        default:
            return 0.0;
    }
}

namespace {

// Plan de intercambio y código de ingesta de un menú; nada si el menú no existe.
struct PlanDelMenu {
    bool existe = false;
    int idPlan = 0;
    int idIngesta = 0;
};

PlanDelMenu planDelMenu(const QSqlDatabase& db, int idMenu) {
    const Instantanea filas = AbreConsulta(
        db,
        QStringLiteral("SELECT tMenu.idIngesta, tDieta.idIntercambioAsociado FROM tMenu "
                       "LEFT JOIN tDieta ON tDieta.Id = tMenu.idDieta WHERE tMenu.id = ?"),
        {idMenu});
    if (filas.vacia()) {
        return {};
    }
    return {true, filas.valor(0, 1).toInt(), filas.valor(0, 0).toInt()};
}

}  // namespace

void CopiaMenu(const QSqlDatabase& db, int idMenuOrigen, int idMenuDestino) {
    SqlTransaction transaccion(db);
    const Instantanea elementos = AbreConsulta(
        db,
        QStringLiteral("SELECT idElemento, \"Tipo Elemento\", Cantidad, Orden FROM tMenuElemento "
                       "WHERE idMenu = ? ORDER BY Orden"),
        {idMenuOrigen});
    for (int i = 0; i < elementos.filas(); ++i) {
        Ejecuta(db,
                QStringLiteral("INSERT INTO tMenuElemento (idMenu, idElemento, \"Tipo Elemento\", "
                               "Cantidad, Orden) VALUES (?, ?, ?, ?, ?)"),
                {idMenuDestino, elementos.valor(i, 0), elementos.valor(i, 1), elementos.valor(i, 2),
                 elementos.valor(i, 3)});
    }
    const PlanDelMenu destino = planDelMenu(db, idMenuDestino);
    if (destino.existe) {
        const PlanDelMenu origen = planDelMenu(db, idMenuOrigen);
        const Instantanea valores = AbreConsulta(
            db,
            QStringLiteral("SELECT idGrupoIntercambio, ValorReal FROM tIntercambiosDetalle "
                           "WHERE id = ? AND idMenu = ?"),
            {origen.idPlan, origen.idIngesta});
        for (int i = 0; i < valores.filas(); ++i) {
            Ejecuta(db,
                    QStringLiteral("UPDATE tIntercambiosDetalle SET ValorReal = ? WHERE id = ? "
                                   "AND idMenu = ? AND idGrupoIntercambio = ?"),
                    {valores.valor(i, 1), destino.idPlan, destino.idIngesta, valores.valor(i, 0)});
        }
    }
    transaccion.commit();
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

double SumaValorNutriente(double& a, double b) {
    if (a >= 0 && b >= 0) {
        a = a + b;
    } else if (a > 0 && b < 0) {
        // a se queda
    } else if (a == 0) {
        a = b;
    } else if (a < 0 && b > 0) {
        a = b;
    } else if (a < 0 && b == 0) {
        // a se queda
    } else {
        a = (a == -2.0 && b == -2.0) ? -2.0 : -1.0;
    }
    return a;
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
