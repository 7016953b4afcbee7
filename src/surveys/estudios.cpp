#include "surveys/estudios.h"

#include <QHash>
#include <algorithm>

#include "core/basededatos.h"
#include "core/errorformulario.h"
#include "core/fechas.h"
#include "core/registro.h"
#include "core/sqltransaction.h"
#include "diets/menus.h"
#include "diets/presentadorcomposicion.h"

namespace trofalia::surveys {

using core::AbreConsulta;
using core::Ejecuta;
using core::ErrorBaseDeDatos;
using core::Instantanea;

QString LetraDeTipo(TipoEstudio tipo) {
    switch (tipo) {
        case TipoEstudio::DietaGramaje:
            return QStringLiteral("G");
        case TipoEstudio::DietaIntercambios:
            return QStringLiteral("I");
        case TipoEstudio::Recordatorio24h:
            break;
    }
    return QStringLiteral("E");
}

std::optional<TipoEstudio> TipoDeLetra(const QString& letra) {
    const QString l = letra.trimmed().toUpper();
    if (l == QLatin1String("E")) {
        return TipoEstudio::Recordatorio24h;
    }
    if (l == QLatin1String("G")) {
        return TipoEstudio::DietaGramaje;
    }
    if (l == QLatin1String("I")) {
        return TipoEstudio::DietaIntercambios;
    }
    return std::nullopt;
}

QString TextoEventoDeTipo(TipoEstudio tipo) {
    switch (tipo) {
        case TipoEstudio::Recordatorio24h:
            return QStringLiteral("Recordatorio 24 horas");
        case TipoEstudio::DietaIntercambios:
            return QStringLiteral("Dieta por Intercambios");
        case TipoEstudio::DietaGramaje:
            break;
    }
    return QStringLiteral("Dieta por gramaje");
}

const patients::ClaseEvento& ClaseDeTipo(TipoEstudio tipo) {
    const QString letra = LetraDeTipo(tipo);
    const auto& clases = patients::ClasesEvento();
    const auto clase =
        std::find_if(clases.begin(), clases.end(), [&](const patients::ClaseEvento& c) {
            return c.tabla == QLatin1String("tEncuesta") && c.tipoEstudio == letra;
        });
    // El registro tiene una clase por cada tipo de estudio.
    Q_ASSERT(clase != clases.end());
    return *clase;
}

bool OfreceEleccionIngestas(TipoEstudio tipo) {
    return tipo != TipoEstudio::DietaIntercambios;
}

const DiaEstudio* Estudio::Dia(int dia) const {
    for (const DiaEstudio& d : dias) {
        if (d.dia == dia) {
            return &d;
        }
    }
    return nullptr;
}

int SemanaDelDia(int dia) {
    return (dia - 1) / 7 + 1;
}

int DiaDeLaSemana(int dia) {
    return dia - 7 * (SemanaDelDia(dia) - 1);
}

int FilaDelDia(int dia) {
    return SemanaDelDia(dia) - 1;
}

int ColumnaDelDia(int dia) {
    return DiaDeLaSemana(dia) - 1;
}

QString DiaYSemana(int dia) {
    return core::NombreDelDia(DiaDeLaSemana(dia)) +
           QStringLiteral(" de la %1º semana").arg(SemanaDelDia(dia));
}

QString TituloDiaCalendario(int dia) {
    return DiaYSemana(dia) + QLatin1Char('.');
}

QString TextoDiasDefinidos(int dias) {
    return QStringLiteral("%1 %2").arg(dias).arg(dias == 1 ? QStringLiteral("día definido.")
                                                           : QStringLiteral("días definidos."));
}

int DiaBajoPuntero(int x, int y, int ancho, int alto) {
    if (x < 0 || y < 0 || x >= ancho || y >= alto) {
        return 0;
    }
    const int fila = y * 5 / alto;
    const int columna = x * 7 / ancho;
    return columna + 1 + 7 * fila;
}

Calendario CalendarioDe(const Estudio& estudio) {
    Calendario calendario;
    for (int n = 1; n <= kDiasCalendario; ++n) {
        calendario.celdas[n - 1].dia = n;
    }
    for (const DiaEstudio& d : estudio.dias) {
        if (d.dia < 1 || d.dia > kDiasCalendario) {
            continue;
        }
        CeldaCalendario& celda = calendario.celdas[d.dia - 1];
        celda.idDieta = d.id;
        celda.ingestas = d.ingestas;
        bool conComplemento = false;
        for (const TomaEstudio& t : d.tomas) {
            if (t.idIngesta >= 1 && t.idIngesta <= 7) {
                celda.tomas[t.idIngesta - 1] = true;
            }
            conComplemento =
                conComplemento || std::any_of(t.elementos.begin(), t.elementos.end(),
                                              [](const ElementoToma& e) { return e.tipo == u'C'; });
        }
        if (d.idIntercambio > 0) {
            celda.marca = conComplemento ? MarcaDia::ConPlanYComplemento : MarcaDia::ConPlan;
        }
        ++calendario.diasDefinidos;
    }
    return calendario;
}

QStringList LetrasDeCelda(const CeldaCalendario& celda, TipoEstudio tipo) {
    QStringList letras;
    if (!celda.definido()) {
        return letras;
    }
    if (tipo == TipoEstudio::DietaGramaje) {
        letras << QStringLiteral("G");
    }
    if (celda.marca != MarcaDia::SinPlan) {
        letras << QStringLiteral("I");
    }
    if (celda.marca == MarcaDia::ConPlanYComplemento) {
        letras << QStringLiteral("cE");
    }
    return letras;
}

std::optional<QString> AnadeFechaHora(const QString& apuntes, const QString& fechaHora) {
    QString resultado = apuntes;
    if (!apuntes.trimmed().isEmpty()) {
        resultado += QLatin1Char('\n');
    }
    resultado += fechaHora + QLatin1Char('\n');
    // Cabe si los apuntes, con sus saltos de línea, se pueden grabar.
    if (resultado.size() > kLongitudApuntes) {
        return std::nullopt;
    }
    return resultado;
}

RepositorioEstudios::RepositorioEstudios(QSqlDatabase db) : db_(std::move(db)) {}

int RepositorioEstudios::Crea(int idPaciente, const QString& nombre, const QString& descripcion,
                              TipoEstudio tipo, const QDate& fecha) {
    return core::InsertaYDevuelveClave(
        db_,
        QStringLiteral("INSERT INTO tEncuesta (Nombre, idPaciente, Fecha, Descripcion, Tipo, "
                       "Visible) VALUES (?, ?, ?, ?, ?, TRUE)"),
        {nombre.trimmed(), idPaciente, fecha, descripcion.trimmed(), LetraDeTipo(tipo)});
}

void RepositorioEstudios::Actualiza(int idEncuesta, const QString& nombre,
                                    const QString& descripcion) {
    const QString sql =
        QStringLiteral("UPDATE tEncuesta SET Nombre = ?, Descripcion = ? WHERE id = ?");
    if (Ejecuta(db_, sql, {nombre.trimmed(), descripcion.trimmed(), idEncuesta})
            .numRowsAffected() == 0) {
        throw ErrorBaseDeDatos(
            sql,
            QStringLiteral("El estudio %1 ya no existe: no se ha guardado nada.").arg(idEncuesta));
    }
}

std::optional<Estudio> RepositorioEstudios::Lee(int idEncuesta) const {
    const Instantanea cabecera = AbreConsulta(
        db_,
        QStringLiteral("SELECT id, idPaciente, Nombre, Descripcion, Fecha, Tipo FROM tEncuesta "
                       "WHERE id = ?"),
        {idEncuesta});
    if (cabecera.vacia()) {
        return std::nullopt;
    }
    Estudio estudio;
    estudio.id = idEncuesta;
    estudio.idPaciente = cabecera.valor(0, QStringLiteral("idPaciente")).toInt();
    estudio.nombre = cabecera.valor(0, QStringLiteral("Nombre")).toString();
    estudio.descripcion = cabecera.valor(0, QStringLiteral("Descripcion")).toString();
    estudio.fecha = cabecera.valor(0, QStringLiteral("Fecha")).toDate();
    estudio.tipo = TipoDeLetra(cabecera.valor(0, QStringLiteral("Tipo")).toString())
                       .value_or(TipoEstudio::Recordatorio24h);

    const Instantanea dias = AbreConsulta(
        db_,
        QStringLiteral("SELECT Id, Dia, Nombre, Descripcion, Ingestas, idIntercambioAsociado "
                       "FROM tDieta WHERE idEncuesta = ? ORDER BY Dia"),
        {idEncuesta});
    QHash<int, int> posicionDia;
    for (int i = 0; i < dias.filas(); ++i) {
        DiaEstudio d;
        d.id = dias.valor(i, QStringLiteral("Id")).toInt();
        d.dia = dias.valor(i, QStringLiteral("Dia")).toInt();
        d.nombre = dias.valor(i, QStringLiteral("Nombre")).toString();
        d.descripcion = dias.valor(i, QStringLiteral("Descripcion")).toString();
        d.ingestas = dias.valor(i, QStringLiteral("Ingestas")).toInt();
        d.idIntercambio = dias.valor(i, QStringLiteral("idIntercambioAsociado")).toInt();
        posicionDia.insert(d.id, static_cast<int>(estudio.dias.size()));
        estudio.dias.push_back(d);
    }

    const Instantanea tomas = AbreConsulta(
        db_,
        QStringLiteral("SELECT id, idDieta, idIngesta, Nombre, Descripcion, Confirmacion, "
                       "Definida FROM tMenu WHERE idEncuesta = ? ORDER BY idDieta, idIngesta"),
        {idEncuesta});
    // Posición (día, toma) de cada menú.
    QHash<int, std::pair<int, int>> posicionToma;
    for (int i = 0; i < tomas.filas(); ++i) {
        const auto dia = posicionDia.constFind(tomas.valor(i, QStringLiteral("idDieta")).toInt());
        if (dia == posicionDia.constEnd()) {
            continue;
        }
        TomaEstudio t;
        t.id = tomas.valor(i, QStringLiteral("id")).toInt();
        t.idIngesta = tomas.valor(i, QStringLiteral("idIngesta")).toInt();
        t.nombre = tomas.valor(i, QStringLiteral("Nombre")).toString();
        t.descripcion = tomas.valor(i, QStringLiteral("Descripcion")).toString();
        t.confirmacion = tomas.valor(i, QStringLiteral("Confirmacion")).toBool();
        t.definida = tomas.valor(i, QStringLiteral("Definida")).toBool();
        QVector<TomaEstudio>& lista = estudio.dias[dia.value()].tomas;
        posicionToma.insert(t.id, {dia.value(), static_cast<int>(lista.size())});
        lista.push_back(t);
    }

    const Instantanea elementos = AbreConsulta(
        db_,
        QStringLiteral(
            "SELECT e.idMenu, e.idElemento, e.\"Tipo Elemento\" AS TipoElemento, e.Cantidad, "
            "e.Orden, COALESCE(a.Nombre, r.Nombre, c.Nombre) AS NombreElemento "
            "FROM tMenu m JOIN tMenuElemento e ON e.idMenu = m.id "
            "LEFT JOIN mAlimentos a ON e.\"Tipo Elemento\" = 'A' AND a.id = e.idElemento "
            "LEFT JOIN mRecetas r ON e.\"Tipo Elemento\" = 'R' AND r.id = e.idElemento "
            "LEFT JOIN mEnteralesAlimentos c ON e.\"Tipo Elemento\" = 'C' AND c.id = "
            "e.idElemento WHERE m.idEncuesta = ? ORDER BY e.idMenu, e.Orden"),
        {idEncuesta});
    for (int i = 0; i < elementos.filas(); ++i) {
        const auto toma =
            posicionToma.constFind(elementos.valor(i, QStringLiteral("idMenu")).toInt());
        if (toma == posicionToma.constEnd()) {
            continue;
        }
        ElementoToma e;
        const QString tipo = elementos.valor(i, QStringLiteral("TipoElemento")).toString();
        e.tipo = tipo.isEmpty() ? QChar() : tipo.at(0).toUpper();
        e.idElemento = elementos.valor(i, QStringLiteral("idElemento")).toInt();
        e.cantidad = elementos.valor(i, QStringLiteral("Cantidad")).toDouble();
        e.orden = elementos.valor(i, QStringLiteral("Orden")).toInt();
        e.nombre = elementos.valor(i, QStringLiteral("NombreElemento")).toString();
        estudio.dias[toma->first].tomas[toma->second].elementos.push_back(e);
    }
    return estudio;
}

std::optional<int> RepositorioEstudios::IdDia(int idEncuesta, int dia) const {
    const int id = diets::IdDietaDelDia(db_, idEncuesta, dia);
    if (id == -1) {
        return std::nullopt;
    }
    return id;
}

bool RepositorioEstudios::GrabaApuntes(int idEncuesta, int dia, const QString& nombre,
                                       const QString& apuntes) {
    if (nombre.trimmed().isEmpty()) {
        return false;
    }
    if (apuntes.size() > kLongitudApuntes) {
        throw core::ErrorFormulario(
            {QStringLiteral("Los apuntes del día no pueden pasar de %1 caracteres.")
                 .arg(kLongitudApuntes)});
    }
    const QString sql = QStringLiteral(
        "UPDATE tDieta SET Nombre = ?, Descripcion = ? WHERE idEncuesta = ? AND Dia = ?");
    if (Ejecuta(db_, sql, {nombre.trimmed(), apuntes, idEncuesta, dia}).numRowsAffected() == 0) {
        throw ErrorBaseDeDatos(
            sql, QStringLiteral("El día %1 ya no existe: no se ha guardado nada.").arg(dia));
    }
    return true;
}

void RepositorioEstudios::GrabaToma(int idMenu, const QVector<ElementoToma>& elementos,
                                    const Aprendiz& aprendiz, const Aprendiz& conjunta) {
    for (const ElementoToma& e : elementos) {
        if (e.tipo != u'A' && e.tipo != u'R') {
            throw core::ErrorFormulario(
                {QStringLiteral("La composición de una ingesta solo graba alimentos y recetas.")});
        }
    }
    try {
        core::SqlTransaction transaccion(db_);
        Ejecuta(db_,
                QStringLiteral(
                    "DELETE FROM tMenuElemento WHERE idMenu = ? AND \"Tipo Elemento\" <> 'C'"),
                {idMenu});
        const QString inserta = QStringLiteral(
            "INSERT INTO tMenuElemento (idMenu, idElemento, \"Tipo Elemento\", Cantidad, Orden) "
            "VALUES (?, ?, ?, ?, ?)");
        bool sinCantidad = false;
        int orden = 0;
        for (const ElementoToma& e : elementos) {
            sinCantidad = sinCantidad || e.cantidad == 0;
            Ejecuta(
                db_, inserta,
                {idMenu, e.idElemento, e.tipo == u'A' ? QStringLiteral("A") : QStringLiteral("R"),
                 e.cantidad, ++orden});
        }
        const QString marca =
            QStringLiteral("UPDATE tMenu SET Confirmacion = ?, Definida = TRUE WHERE id = ?");
        if (Ejecuta(db_, marca, {sinCantidad, idMenu}).numRowsAffected() == 0) {
            throw ErrorBaseDeDatos(marca, QStringLiteral("La ingesta ya no existe."));
        }
        if (conjunta) {
            conjunta(db_);
        }
        if (!elementos.isEmpty() && aprendiz) {
            try {
                core::SqlTransaction punto(db_);
                aprendiz(db_);
                punto.commit();
            } catch (const ErrorBaseDeDatos& error) {
                core::RegistraError(QStringLiteral("aprendizaje al grabar la ingesta"), error);
            } catch (const std::exception& error) {
                core::RegistraLinea(QStringLiteral("aprendizaje al grabar la ingesta"),
                                    QString::fromUtf8(error.what()));
            }
        }
        transaccion.commit();
    } catch (const ErrorBaseDeDatos& error) {
        throw ErrorBaseDeDatos(
            error.sentencia(),
            QStringLiteral("No se ha podido grabar la ingesta: queda como estaba.\n") +
                error.detalle());
    }
}

QVector<ElementoToma> ElementosDeComposicion(const diets::PresentadorComposicion& composicion) {
    QVector<ElementoToma> elementos;
    int orden = 0;
    for (const diets::FilaComposicion& fila : composicion.Filas()) {
        elementos.push_back({fila.tipo, fila.id, fila.bruto, ++orden, fila.nombre});
    }
    return elementos;
}

QVector<int> RepositorioEstudios::RecetasDelEstudio(int idEncuesta) const {
    const Instantanea filas = AbreConsulta(
        db_,
        QStringLiteral("SELECT DISTINCT e.idElemento FROM tMenu m JOIN tMenuElemento e ON "
                       "e.idMenu = m.id WHERE e.\"Tipo Elemento\" = 'R' AND m.idEncuesta = ? "
                       "ORDER BY e.idElemento"),
        {idEncuesta});
    QVector<int> recetas;
    for (int i = 0; i < filas.filas(); ++i) {
        recetas << filas.valor(i, 0).toInt();
    }
    return recetas;
}

EleccionIngestas EleccionIngestas::Carga(const QSqlDatabase& db, int idEncuesta,
                                         std::optional<int> idDieta, int dia) {
    EleccionIngestas eleccion;
    eleccion.idEncuesta_ = idEncuesta;
    eleccion.idDieta_ = idDieta;
    eleccion.dia_ = dia;
    const Instantanea grupos = AbreConsulta(
        db,
        QStringLiteral("SELECT Codigo, Nombre, Descripcion FROM mIngestaGrupos ORDER BY Codigo"));
    for (int i = 0; i < grupos.filas(); ++i) {
        eleccion.opciones_.push_back({grupos.valor(i, 0).toInt(), grupos.valor(i, 1).toString(),
                                      grupos.valor(i, 2).toString()});
    }
    if (!idDieta) {
        return eleccion;
    }
    const Instantanea tomas = AbreConsulta(
        db,
        QStringLiteral("SELECT m.id, m.idIngesta, COUNT(e.idMenu) AS Elementos FROM tMenu m LEFT "
                       "JOIN tMenuElemento e ON e.idMenu = m.id WHERE m.idDieta = ? GROUP BY "
                       "m.id, m.idIngesta"),
        {*idDieta});
    for (int i = 0; i < tomas.filas(); ++i) {
        const int codigo = tomas.valor(i, 1).toInt();
        for (OpcionIngesta& o : eleccion.opciones_) {
            if (o.codigo == codigo) {
                o.marcada = true;
                o.idMenu = tomas.valor(i, 0).toInt();
                o.elementos = tomas.valor(i, 2).toInt();
            }
        }
    }
    return eleccion;
}

QString EleccionIngestas::Cabecera() const {
    return QStringLiteral("Elija las ingestas que corresponderán a la dieta del ") +
           TituloDiaCalendario(dia_);
}

int EleccionIngestas::Marcadas() const {
    return static_cast<int>(std::count_if(opciones_.begin(), opciones_.end(),
                                          [](const OpcionIngesta& o) { return o.marcada; }));
}

std::optional<QString> EleccionIngestas::Marca(int codigo, bool marcada) {
    for (OpcionIngesta& o : opciones_) {
        if (o.codigo != codigo) {
            continue;
        }
        if (!marcada && o.elementos > 0) {
            return QStringLiteral(
                       "La ingesta del %1 (%2) contiene elementos y no se puede "
                       "desmarcar.")
                .arg(DiaYSemana(dia_), o.nombre);
        }
        o.marcada = marcada;
    }
    return std::nullopt;
}

std::optional<int> EleccionIngestas::Graba(const QSqlDatabase& db) const {
    const int marcadas = Marcadas();
    if (marcadas == 0) {
        if (idDieta_) {
            throw core::ErrorFormulario({kAlMenosUnaIngesta});
        }
        return std::nullopt;
    }
    core::SqlTransaction transaccion(db);
    int idDia = idDieta_.value_or(diets::IdDietaDelDia(db, idEncuesta_, dia_));
    if (idDia == -1) {
        idDia = core::InsertaYDevuelveClave(
            db,
            QStringLiteral(
                "INSERT INTO tDieta (idEncuesta, Dia, Nombre, Ingestas) VALUES (?, ?, ?, ?)"),
            {idEncuesta_, dia_,
             core::NombreDelDia(DiaDeLaSemana(dia_)) +
                 QStringLiteral(" de la %1 semana").arg(SemanaDelDia(dia_)),
             marcadas},
            QStringLiteral("Id"));
    }
    for (const OpcionIngesta& o : opciones_) {
        const bool existe = diets::ExisteToma(db, idEncuesta_, idDia, o.codigo);
        if (existe && !o.marcada) {
            Ejecuta(db,
                    QStringLiteral("DELETE FROM tMenu WHERE idEncuesta = ? AND idDieta = ? AND "
                                   "idIngesta = ?"),
                    {idEncuesta_, idDia, o.codigo});
        } else if (!existe && o.marcada) {
            Ejecuta(db,
                    QStringLiteral("INSERT INTO tMenu (idEncuesta, idDieta, idIngesta, Nombre) "
                                   "VALUES (?, ?, ?, ?)"),
                    {idEncuesta_, idDia, o.codigo, o.nombre});
        }
    }
    Ejecuta(db, QStringLiteral("UPDATE tDieta SET Ingestas = ? WHERE Id = ?"), {marcadas, idDia});
    transaccion.commit();
    return idDia;
}

}  // namespace trofalia::surveys
