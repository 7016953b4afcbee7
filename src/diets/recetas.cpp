#include "diets/recetas.h"

#include <QHash>
#include <QSet>
#include <algorithm>
#include <functional>

#include "core/basededatos.h"
#include "core/errorformulario.h"
#include "core/sqltransaction.h"
#include "core/textobusqueda.h"
#include "foods/nutrientes.h"

namespace trofalia::diets {

using foods::kComponenteGrasas;
using foods::kComponenteHidratos;
using foods::kComponenteProteinas;

using core::AbreConsulta;
using core::Ejecuta;
using core::ErrorFormulario;
using core::Instantanea;

namespace {

const QString kRecetaInexistente = QStringLiteral("La receta ya no existe.");

QChar LetraDe(const QVariant& valor) {
    const QString texto = valor.toString().trimmed();
    return texto.isEmpty() ? QChar() : texto.at(0).toUpper();
}

QString NombreReceta(const QSqlDatabase& db, int idReceta) {
    return core::ValorEscalar(db, QStringLiteral("SELECT Nombre FROM mRecetas WHERE id = ?"),
                              {idReceta})
        .toString();
}

bool ExisteRecetaVisible(const QSqlDatabase& db, int idReceta) {
    return !core::ValorEscalar(
                db,
                QStringLiteral("SELECT id FROM mRecetas WHERE id = ? AND COALESCE(Visible, TRUE) "
                               "= TRUE"),
                {idReceta})
                .isNull();
}

// Las recetas que lleva dentro cada receta, según la base.
QHash<int, QVector<int>> RecetasDentro(const QSqlDatabase& db) {
    const Instantanea filas = AbreConsulta(
        db, QStringLiteral("SELECT CodigoReceta, \"Codigo Elemento\" FROM tRecetaElemento WHERE "
                           "\"Tipo Elemento\" = 'R'"));
    QHash<int, QVector<int>> dentro;
    for (int i = 0; i < filas.filas(); ++i) {
        dentro[filas.valor(i, 0).toInt()].push_back(filas.valor(i, 1).toInt());
    }
    return dentro;
}

}  // namespace

QVector<GrupoRecetas> LeeGruposRecetas(const QSqlDatabase& db) {
    const Instantanea filas = AbreConsulta(
        db, QStringLiteral("SELECT id, Nombre FROM mRecetasGrupos ORDER BY Codigo, id"));
    QVector<GrupoRecetas> grupos;
    grupos.reserve(filas.filas());
    for (int i = 0; i < filas.filas(); ++i) {
        grupos.push_back({filas.valor(i, 0).toInt(), filas.valor(i, 1).toString()});
    }
    return grupos;
}

namespace {

// Gramos de cada receta (todos sus elementos) y su fracción comestible: sus
// alimentos por su Comestible y las recetas de dentro por su propia
// fracción. Una receta que se contiene a sí misma no aporta parte comestible
// a través del ciclo. Una consulta para todas.
struct PartesRecetas {
    QHash<int, double> total;
    QHash<int, double> fraccion;
};

PartesRecetas LeePartesRecetas(const QSqlDatabase& db) {
    const Instantanea elementos = AbreConsulta(
        db, QStringLiteral("SELECT i.CodigoReceta, i.\"Codigo Elemento\", i.\"Tipo Elemento\", "
                           "i.Cantidad, a.Comestible FROM tRecetaElemento i LEFT JOIN mAlimentos "
                           "a ON i.\"Tipo Elemento\" = 'A' AND a.id = i.\"Codigo Elemento\""));
    struct Partes {
        double total = 0;
        double netoAlimentos = 0;
        QVector<std::pair<int, double>> recetas;
    };
    QHash<int, Partes> partes;
    for (int i = 0; i < elementos.filas(); ++i) {
        Partes& p = partes[elementos.valor(i, 0).toInt()];
        const double cantidad = elementos.valor(i, 3).toDouble();
        p.total += cantidad;
        const QChar tipo = LetraDe(elementos.valor(i, 2));
        if (tipo == u'A') {
            p.netoAlimentos += cantidad * elementos.valor(i, 4).toDouble() / 100;
        } else if (tipo == u'R') {
            p.recetas.push_back({elementos.valor(i, 1).toInt(), cantidad});
        }
    }
    PartesRecetas resultado;
    QSet<int> enCurso;
    const std::function<double(int)> fraccionDe = [&](int id) -> double {
        if (const auto hecha = resultado.fraccion.constFind(id);
            hecha != resultado.fraccion.constEnd()) {
            return *hecha;
        }
        if (enCurso.contains(id)) {
            return 0;
        }
        enCurso.insert(id);
        const Partes p = partes.value(id);
        double neto = p.netoAlimentos;
        for (const auto& [dentro, cantidad] : p.recetas) {
            neto += cantidad * fraccionDe(dentro);
        }
        enCurso.remove(id);
        const double f = p.total > 0 ? neto / p.total : 0;
        resultado.fraccion.insert(id, f);
        return f;
    };
    for (auto p = partes.cbegin(); p != partes.cend(); ++p) {
        resultado.total.insert(p.key(), p->total);
        fraccionDe(p.key());
    }
    return resultado;
}

}  // namespace

QHash<int, double> FraccionesComestiblesRecetas(const QSqlDatabase& db) {
    return LeePartesRecetas(db).fraccion;
}

QVector<RecetaListada> LeeRecetas(const QSqlDatabase& db) {
    const Instantanea cabeceras = AbreConsulta(
        db, QStringLiteral("SELECT id, Nombre FROM mRecetas WHERE COALESCE(Visible, TRUE) = TRUE "
                           "ORDER BY CASE WHEN Codigo IS NULL THEN 1 ELSE 0 END, Codigo, id"));
    const Instantanea grupos =
        AbreConsulta(db, QStringLiteral("SELECT idReceta, idGrupo FROM tRecetaGrupo"));
    QHash<int, QVector<int>> gruposDe;
    for (int i = 0; i < grupos.filas(); ++i) {
        gruposDe[grupos.valor(i, 0).toInt()].push_back(grupos.valor(i, 1).toInt());
    }
    const PartesRecetas partes = LeePartesRecetas(db);

    QVector<RecetaListada> recetas;
    recetas.reserve(cabeceras.filas());
    for (int i = 0; i < cabeceras.filas(); ++i) {
        RecetaListada r;
        r.id = cabeceras.valor(i, 0).toInt();
        r.nombre = cabeceras.valor(i, 1).toString();
        r.clave = core::PliegaTexto(r.nombre);
        r.grupos = gruposDe.value(r.id);
        r.total = partes.total.value(r.id);
        r.neto = r.total * partes.fraccion.value(r.id);
        recetas.push_back(r);
    }
    return recetas;
}

ElementosDeRecetas LeeElementosReceta(const QSqlDatabase& db, int idReceta) {
    ElementosDeRecetas resultado;
    QVector<int> pendientes{idReceta};
    while (!pendientes.isEmpty()) {
        const int id = pendientes.takeFirst();
        if (resultado.contains(id)) {
            continue;
        }
        const Instantanea filas = AbreConsulta(
            db,
            QStringLiteral(
                "SELECT i.\"Tipo Elemento\" AS TipoElemento, i.\"Codigo Elemento\" AS "
                "IdElemento, i.Cantidad, COALESCE(a.Nombre, r.Nombre) AS Nombre, a.Comestible, "
                "a.idGrupoAlimentos, a.idGrupo2 FROM tRecetaElemento i "
                "LEFT JOIN mAlimentos a ON i.\"Tipo Elemento\" = 'A' AND a.id = i.\"Codigo "
                "Elemento\" LEFT JOIN mRecetas r ON i.\"Tipo Elemento\" = 'R' AND r.id = "
                "i.\"Codigo Elemento\" WHERE i.CodigoReceta = ? AND COALESCE(a.Nombre, r.Nombre) "
                "IS NOT NULL ORDER BY i.Cantidad DESC, Nombre"),
            {id});
        const Instantanea macros = AbreConsulta(
            db,
            QStringLiteral("SELECT idAlimento, idComponente, Valor FROM mAlimentosComponentes "
                           "WHERE idComponente IN (?, ?, ?) AND idAlimento IN (SELECT "
                           "\"Codigo Elemento\" FROM tRecetaElemento WHERE CodigoReceta = ? AND "
                           "\"Tipo Elemento\" = 'A')"),
            {kComponenteHidratos, kComponenteProteinas, kComponenteGrasas, id});
        QHash<int, std::array<double, 3>> macrosDe;
        for (int i = 0; i < macros.filas(); ++i) {
            const int componente = macros.valor(i, 1).toInt();
            const std::size_t posicion = componente == kComponenteHidratos    ? 0
                                         : componente == kComponenteProteinas ? 1
                                                                              : 2;
            macrosDe[macros.valor(i, 0).toInt()][posicion] =
                std::max(macros.valor(i, 2).toDouble(), 0.0);
        }
        QVector<ElementoDeReceta>& lista = resultado[id];
        for (int i = 0; i < filas.filas(); ++i) {
            ElementoDeReceta e;
            e.tipo = LetraDe(filas.valor(i, QStringLiteral("TipoElemento")));
            e.id = filas.valor(i, QStringLiteral("IdElemento")).toInt();
            e.cantidad = filas.valor(i, QStringLiteral("Cantidad")).toDouble();
            e.nombre = filas.valor(i, QStringLiteral("Nombre")).toString();
            if (e.tipo == u'A') {
                e.fraccionComestible =
                    filas.valor(i, QStringLiteral("Comestible")).toDouble() / 100;
                e.grupo = filas.valor(i, QStringLiteral("idGrupoAlimentos")).toInt();
                e.grupo2 = filas.valor(i, QStringLiteral("idGrupo2")).toInt();
                e.macros = macrosDe.value(e.id);
            } else if (e.tipo == u'R') {
                pendientes.push_back(e.id);
            }
            lista.push_back(e);
        }
    }
    return resultado;
}

void CompruebaSinCiclos(const QSqlDatabase& db, int idReceta,
                        const QVector<FilaComposicion>& filas) {
    QHash<int, QVector<int>> dentro = RecetasDentro(db);
    QVector<int> nuevas;
    for (const FilaComposicion& fila : filas) {
        if (fila.tipo == u'R') {
            nuevas.push_back(fila.id);
        }
    }
    dentro.insert(idReceta, nuevas);
    for (const int directa : nuevas) {
        if (directa == idReceta) {
            throw ErrorFormulario({QStringLiteral("La receta «%1» no puede contenerse a sí misma.")
                                       .arg(NombreReceta(db, idReceta))});
        }
        // ¿Lleva `directa`, a cualquier profundidad, la receta que se graba?
        QSet<int> vistas;
        QVector<int> pendientes{directa};
        while (!pendientes.isEmpty()) {
            const int id = pendientes.takeLast();
            if (id == idReceta) {
                throw ErrorFormulario(
                    {QStringLiteral("La receta «%1» no puede llevar dentro «%2», porque «%2» ya "
                                    "contiene «%1»: la receta se contendría a sí misma.")
                         .arg(NombreReceta(db, idReceta), NombreReceta(db, directa))});
            }
            if (vistas.contains(id)) {
                continue;
            }
            vistas.insert(id);
            pendientes += dentro.value(id);
        }
    }
}

void GrabaElementosReceta(const QSqlDatabase& db, int idReceta,
                          const QVector<FilaComposicion>& filas) {
    if (filas.isEmpty()) {
        throw ErrorFormulario({kRecetaSinComponentes});
    }
    for (const FilaComposicion& fila : filas) {
        if (fila.tipo != u'A' && fila.tipo != u'R') {
            throw ErrorFormulario(
                {QStringLiteral("Una receta solo puede llevar alimentos y otras recetas.")});
        }
    }
    core::SqlTransaction transaccion(db);
    if (!ExisteRecetaVisible(db, idReceta)) {
        throw ErrorFormulario({kRecetaInexistente});
    }
    CompruebaSinCiclos(db, idReceta, filas);
    Ejecuta(db, QStringLiteral("DELETE FROM tRecetaElemento WHERE CodigoReceta = ?"), {idReceta});
    for (const FilaComposicion& fila : filas) {
        if (fila.tipo == u'R') {
            Ejecuta(db, QStringLiteral("UPDATE mRecetas SET EsHija = 1 WHERE id = ?"), {fila.id});
        }
        Ejecuta(db,
                QStringLiteral("INSERT INTO tRecetaElemento (CodigoReceta, \"Codigo Elemento\", "
                               "\"Tipo Elemento\", Cantidad) VALUES (?, ?, ?, ?)"),
                {idReceta, fila.id, QString(fila.tipo), std::max(fila.bruto, 0.0)});
    }
    transaccion.commit();
}

std::optional<DatosReceta> LeeDatosReceta(const QSqlDatabase& db, int idReceta) {
    const Instantanea cabecera =
        AbreConsulta(db,
                     QStringLiteral("SELECT Nombre, Descripcion FROM mRecetas WHERE id = ? AND "
                                    "COALESCE(Visible, TRUE) = TRUE"),
                     {idReceta});
    if (cabecera.vacia()) {
        return std::nullopt;
    }
    DatosReceta datos;
    datos.nombre = cabecera.valor(0, 0).toString();
    datos.descripcion = cabecera.valor(0, 1).toString();
    const Instantanea grupos = AbreConsulta(
        db, QStringLiteral("SELECT idGrupo FROM tRecetaGrupo WHERE idReceta = ? ORDER BY idGrupo"),
        {idReceta});
    for (int i = 0; i < grupos.filas(); ++i) {
        datos.grupos.push_back(grupos.valor(i, 0).toInt());
    }
    return datos;
}

int GrabaDatosReceta(const QSqlDatabase& db, std::optional<int> idReceta,
                     const DatosReceta& datos) {
    if (datos.grupos.isEmpty()) {
        throw ErrorFormulario(
            {QStringLiteral("Debe seleccionar al menos un grupo para la receta")});
    }
    const QString nombre = datos.nombre.trimmed();
    if (nombre.isEmpty()) {
        throw ErrorFormulario({QStringLiteral("Debe introducir un nombre para la receta")});
    }
    const QString descripcion = datos.descripcion.trimmed();
    core::SqlTransaction transaccion(db);
    int id = 0;
    if (idReceta) {
        id = *idReceta;
        if (Ejecuta(db,
                    QStringLiteral("UPDATE mRecetas SET Descripcion = ?, Nombre = ? WHERE id = ? "
                                   "AND COALESCE(Visible, TRUE) = TRUE"),
                    {descripcion, nombre, id})
                .numRowsAffected() < 1) {
            throw ErrorFormulario({kRecetaInexistente});
        }
    } else {
        id = core::InsertaYDevuelveClave(
            db,
            QStringLiteral(
                "INSERT INTO mRecetas (Nombre, Descripcion, Visible) VALUES (?, ?, TRUE)"),
            {nombre, descripcion});
    }
    Ejecuta(db, QStringLiteral("DELETE FROM tRecetaGrupo WHERE idReceta = ?"), {id});
    for (const int grupo : datos.grupos) {
        Ejecuta(db, QStringLiteral("INSERT INTO tRecetaGrupo (idReceta, idGrupo) VALUES (?, ?)"),
                {id, grupo});
    }
    transaccion.commit();
    return id;
}

int GrabaReceta(const QSqlDatabase& db, std::optional<int> idReceta, const DatosReceta& datos,
                const QVector<FilaComposicion>& filas) {
    core::SqlTransaction transaccion(db);
    const int id = GrabaDatosReceta(db, idReceta, datos);
    GrabaElementosReceta(db, id, filas);
    transaccion.commit();
    return id;
}

void RenombraReceta(const QSqlDatabase& db, int idReceta, const QString& nombre) {
    const QString limpio = nombre.trimmed();
    if (limpio.isEmpty()) {
        throw ErrorFormulario({QStringLiteral("Debe introducir un nombre para la receta")});
    }
    if (Ejecuta(db,
                QStringLiteral("UPDATE mRecetas SET Nombre = ? WHERE id = ? AND COALESCE(Visible, "
                               "TRUE) = TRUE"),
                {limpio, idReceta})
            .numRowsAffected() < 1) {
        throw ErrorFormulario({kRecetaInexistente});
    }
}

UsosReceta LeeUsosReceta(const QSqlDatabase& db, int idReceta) {
    const Instantanea tomas = AbreConsulta(
        db,
        QStringLiteral("SELECT COUNT(DISTINCT e.idMenu), COUNT(DISTINCT m.idEncuesta) FROM "
                       "tMenuElemento e LEFT JOIN tMenu m ON m.id = e.idMenu WHERE "
                       "e.\"Tipo Elemento\" = 'R' AND e.idElemento = ?"),
        {idReceta});
    UsosReceta usos;
    usos.tomas = tomas.valor(0, 0).toInt();
    usos.estudios = tomas.valor(0, 1).toInt();
    usos.recetas = core::ValorEscalar(db,
                                      QStringLiteral("SELECT COUNT(DISTINCT CodigoReceta) FROM "
                                                     "tRecetaElemento WHERE \"Tipo Elemento\" = "
                                                     "'R' AND \"Codigo Elemento\" = ? AND "
                                                     "CodigoReceta <> ?"),
                                      {idReceta, idReceta})
                       .toInt();
    return usos;
}

ResultadoEliminar EliminaReceta(const QSqlDatabase& db, int idReceta, bool enComposicion) {
    core::SqlTransaction transaccion(db);
    if (!ExisteRecetaVisible(db, idReceta)) {
        throw ErrorFormulario({kRecetaInexistente});
    }
    ResultadoEliminar resultado = ResultadoEliminar::Borrada;
    if (enComposicion || LeeUsosReceta(db, idReceta).usada()) {
        Ejecuta(db, QStringLiteral("UPDATE mRecetas SET Visible = FALSE WHERE id = ?"), {idReceta});
        resultado = ResultadoEliminar::Ocultada;
    } else {
        Ejecuta(db, QStringLiteral("DELETE FROM tRecetaGrupo WHERE idReceta = ?"), {idReceta});
        Ejecuta(db, QStringLiteral("DELETE FROM tRecetaElemento WHERE CodigoReceta = ?"),
                {idReceta});
        Ejecuta(db, QStringLiteral("DELETE FROM mRecetas WHERE id = ?"), {idReceta});
    }
    transaccion.commit();
    return resultado;
}

}  // namespace trofalia::diets
