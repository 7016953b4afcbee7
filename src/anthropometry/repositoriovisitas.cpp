#include "anthropometry/repositoriovisitas.h"

#include "core/basededatos.h"
#include "core/sqltransaction.h"

namespace trofalia::anthropometry {

using core::AbreConsulta;
using core::Ejecuta;
using core::Instantanea;

namespace {

QVector<ElementoCatalogo> catalogo(const QSqlDatabase& db, const QString& sql) {
    const Instantanea filas = AbreConsulta(db, sql);
    QVector<ElementoCatalogo> lista;
    for (int i = 0; i < filas.filas(); ++i) {
        lista.push_back({filas.valor(i, 0).toInt(), filas.valor(i, 1).toString()});
    }
    return lista;
}

}  // namespace

RepositorioVisitas::RepositorioVisitas(QSqlDatabase db) : db_(std::move(db)) {}

std::optional<PacienteDeVisita> RepositorioVisitas::Paciente(int idPaciente) const {
    const Instantanea filas = AbreConsulta(
        db_, QStringLiteral("SELECT Sexo, FechaNacimiento FROM tPaciente WHERE id = ?"),
        {idPaciente});
    if (filas.vacia()) {
        return std::nullopt;
    }
    return PacienteDeVisita{filas.valor(0, 0).toString(), filas.valor(0, 1).toDate()};
}

QVector<FilaMedida> RepositorioVisitas::MedidasDeVisita(
    bool detallada, int sexoCodigo, double edadAnios,
    const ReferenciasCrecimiento& referencias) const {
    const Instantanea filas = AbreConsulta(
        db_,
        QStringLiteral("SELECT id, Nombre, Unidades, Formateo, PercentilesReducidos FROM "
                       "mDatosAntropometricos WHERE %1 ORDER BY id")
            .arg(detallada ? QStringLiteral("VistaDetallada") : QStringLiteral("VistaBasica")));
    QVector<FilaMedida> medidas;
    for (int i = 0; i < filas.filas(); ++i) {
        FilaMedida m;
        m.id = filas.valor(i, 0).toInt();
        m.reducidos = filas.valor(i, 4).toBool();
        m.nombre =
            filas.valor(i, 1).toString() + (m.reducidos ? QStringLiteral(" (pr)") : QString());
        m.unidades = filas.valor(i, 2).toString();
        m.formato = filas.valor(i, 3).toString();
        const auto [minimo, maximo] = referencias.Limites(m.id, sexoCodigo, edadAnios, m.reducidos);
        if (minimo == -1 && maximo == -1) {
            continue;
        }
        m.minimo = minimo;
        m.maximo = maximo;
        medidas.push_back(m);
    }
    return medidas;
}

std::optional<DatosVisita> RepositorioVisitas::Carga(int idVisita,
                                                     QVector<FilaMedida> medidas) const {
    const Instantanea filas = AbreConsulta(
        db_,
        QStringLiteral("SELECT idPaciente, Fecha, Detallada, idEstado, OrigenGastoEnergetico, "
                       "GastoEnergetico, idActividadFisica, GrasaCorporal, Complexion, Resumen, "
                       "PesoDeReferencia, PesoDeReferenciaCalculado, PesoHabitual, EdadDeMedida, "
                       "PesoObjetivo, MesesAEmplear FROM tVisitas WHERE id = ?"),
        {idVisita});
    if (filas.vacia()) {
        return std::nullopt;
    }
    DatosVisita v;
    v.id = idVisita;
    v.idPaciente = filas.valor(0, 0).toInt();
    v.fecha = filas.valor(0, 1).toDate();
    v.detallada = filas.valor(0, 2).toBool();
    v.idEstado = filas.valor(0, 3).toInt();
    v.origen = filas.valor(0, 4).toInt();
    v.gasto = filas.valor(0, 5).toInt();
    v.idActividad = filas.valor(0, 6).toInt();
    v.grasa = filas.valor(0, 7).toDouble();
    v.complexion = filas.valor(0, 8).toInt();
    v.resumen = filas.valor(0, 9).toString();
    v.pesoReferencia = filas.valor(0, 10).toDouble();
    v.pesoFijado = filas.valor(0, 11).toBool();
    v.pesoHabitual = filas.valor(0, 12).toDouble();
    v.edadDeMedida = filas.valor(0, 13).toDouble();
    v.pesoObjetivo = filas.valor(0, 14).toDouble();
    v.meses = filas.valor(0, 15).toDouble();

    const Instantanea guardadas =
        AbreConsulta(db_,
                     QStringLiteral("SELECT idDatoAntropometrico, Valor, min, MAX, Percentil FROM "
                                    "tVisitasDatosAntropometricos WHERE idVisita = ?"),
                     {idVisita});
    for (int i = 0; i < guardadas.filas(); ++i) {
        for (FilaMedida& m : medidas) {
            if (m.id != guardadas.valor(i, 0).toInt()) {
                continue;
            }
            m.minimo = guardadas.valor(i, 2).toDouble();
            m.maximo = guardadas.valor(i, 3).toDouble();
            const double valor = guardadas.valor(i, 1).toDouble();
            m.valor = valor > 0 ? valor : 0;
            m.percentil = valor > 0 ? guardadas.valor(i, 4).toDouble() : 0;
        }
    }
    v.medidas = std::move(medidas);
    return v;
}

int RepositorioVisitas::Graba(const DatosVisita& v) {
    core::SqlTransaction transaccion(db_);
    int id = v.id;
    if (id == -1) {
        id = core::InsertaYDevuelveClave(
            db_,
            QStringLiteral("INSERT INTO tVisitas (idPaciente, Fecha, idEstado, "
                           "OrigenGastoEnergetico, GastoEnergetico, idActividadFisica, "
                           "GrasaCorporal, Complexion, Resumen, Detallada, PesoDeReferencia, "
                           "PesoDeReferenciaCalculado, PesoHabitual, EdadDeMedida, PesoObjetivo, "
                           "MesesAEmplear, Visible) VALUES (?, ?, ?, 1, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                           "?, ?, ?, TRUE)"),
            {v.idPaciente, QDate::currentDate(), v.idEstado, v.gasto, v.idActividad, v.grasa,
             v.complexion, v.resumen.trimmed(), v.detallada, v.pesoReferencia, v.pesoFijado,
             v.pesoHabitual, v.edadDeMedida, v.pesoObjetivo, v.meses});
        for (const FilaMedida& m : v.medidas) {
            Ejecuta(db_,
                    QStringLiteral("INSERT INTO tVisitasDatosAntropometricos (idVisita, "
                                   "idDatoAntropometrico, Valor, min, MAX, Percentil) VALUES (?, "
                                   "?, ?, ?, ?, ?)"),
                    {id, m.id, m.valor, m.minimo == -1 ? 0.0 : m.minimo,
                     m.maximo == -1 ? 0.0 : m.maximo, m.percentil});
        }
    } else {
        Ejecuta(db_,
                QStringLiteral("UPDATE tVisitas SET idEstado = ?, Resumen = ?, GrasaCorporal = ?, "
                               "Complexion = ?, PesoDeReferencia = ?, PesoDeReferenciaCalculado = "
                               "?, PesoHabitual = ?, EdadDeMedida = ?, PesoObjetivo = ?, "
                               "MesesAEmplear = ? WHERE id = ?"),
                {v.idEstado, v.resumen.trimmed(), v.grasa, v.complexion, v.pesoReferencia,
                 v.pesoFijado, v.pesoHabitual, v.edadDeMedida, v.pesoObjetivo, v.meses, id});
        if (v.origen <= 1) {
            Ejecuta(db_,
                    QStringLiteral("UPDATE tVisitas SET idActividadFisica = ?, GastoEnergetico = ? "
                                   "WHERE id = ?"),
                    {v.idActividad, v.gasto, id});
        }
        for (const FilaMedida& m : v.medidas) {
            Ejecuta(db_,
                    QStringLiteral("UPDATE tVisitasDatosAntropometricos SET Valor = ?, min = ?, "
                                   "MAX = ?, Percentil = ? WHERE idVisita = ? AND "
                                   "idDatoAntropometrico = ?"),
                    {m.valor, m.minimo == -1 ? 0.0 : m.minimo, m.maximo == -1 ? 0.0 : m.maximo,
                     m.percentil, id, m.id});
        }
    }
    transaccion.commit();
    return id;
}

QVector<MedidaAnterior> RepositorioVisitas::UltimasMedidas(int idPaciente, int idMedida,
                                                           const QDate& antesDe,
                                                           int cuantas) const {
    const Instantanea filas = AbreConsulta(
        db_,
        QStringLiteral("SELECT tVisitas.Fecha, d.Valor FROM tVisitas LEFT JOIN "
                       "tVisitasDatosAntropometricos d ON d.idVisita = tVisitas.id AND "
                       "d.idDatoAntropometrico = ? WHERE tVisitas.idPaciente = ? AND "
                       "tVisitas.Visible AND tVisitas.Fecha < ? ORDER BY tVisitas.Fecha DESC, "
                       "tVisitas.id DESC LIMIT ?"),
        {idMedida, idPaciente, antesDe, cuantas});
    QVector<MedidaAnterior> anteriores;
    for (int i = 0; i < filas.filas(); ++i) {
        MedidaAnterior m{filas.valor(i, 0).toDate(), std::nullopt};
        if (!filas.valor(i, 1).isNull()) {
            m.valor = filas.valor(i, 1).toDouble();
        }
        anteriores.push_back(m);
    }
    return anteriores;
}

std::optional<std::pair<int, int>> RepositorioVisitas::GastoDeEstudios(int idVisita) const {
    const QVariant detallado = core::ValorEscalar(
        db_, QStringLiteral("SELECT GETotal FROM tPacienteGastoDetallado WHERE idVisita = ?"),
        {idVisita});
    if (!detallado.isNull()) {
        return std::make_pair(detallado.toInt(), 3);
    }
    const QVariant ocho = core::ValorEscalar(
        db_, QStringLiteral("SELECT GETotal FROM tPacienteGasto888 WHERE idVisita = ?"),
        {idVisita});
    if (!ocho.isNull()) {
        return std::make_pair(ocho.toInt(), 2);
    }
    return std::nullopt;
}

QVector<std::pair<ElementoCatalogo, bool>> RepositorioVisitas::CatalogoMedidas() const {
    const Instantanea filas = AbreConsulta(
        db_, QStringLiteral("SELECT id, Nombre, PercentilesReducidos FROM mDatosAntropometricos "
                            "ORDER BY id"));
    QVector<std::pair<ElementoCatalogo, bool>> catalogo;
    for (int i = 0; i < filas.filas(); ++i) {
        catalogo.push_back({{filas.valor(i, 0).toInt(), filas.valor(i, 1).toString()},
                            filas.valor(i, 2).toBool()});
    }
    return catalogo;
}

QVector<std::pair<QDate, double>> RepositorioVisitas::HistorialMedida(int idPaciente,
                                                                      int idMedida) const {
    const Instantanea filas = AbreConsulta(
        db_,
        QStringLiteral("SELECT tVisitas.Fecha, d.Valor FROM tVisitas JOIN "
                       "tVisitasDatosAntropometricos d ON d.idVisita = tVisitas.id WHERE "
                       "tVisitas.idPaciente = ? AND tVisitas.Visible AND "
                       "d.idDatoAntropometrico = ? AND d.Valor > 0 ORDER BY tVisitas.Fecha"),
        {idPaciente, idMedida});
    QVector<std::pair<QDate, double>> historial;
    for (int i = 0; i < filas.filas(); ++i) {
        historial.push_back({filas.valor(i, 0).toDate(), filas.valor(i, 1).toDouble()});
    }
    return historial;
}

QVector<ElementoCatalogo> RepositorioVisitas::Estados() const {
    return catalogo(db_, QStringLiteral("SELECT id, Nombre FROM mEstados ORDER BY id"));
}

QVector<ElementoCatalogo> RepositorioVisitas::Complexiones() const {
    return catalogo(db_, QStringLiteral("SELECT id, nombre FROM mComplexion ORDER BY id"));
}

QVector<ElementoCatalogo> RepositorioVisitas::Indicadores(bool detallada) const {
    return catalogo(db_, detallada
                             ? QStringLiteral("SELECT id, Nombre01 FROM mIndicadores ORDER BY id")
                             : QStringLiteral("SELECT id, Nombre01 FROM mIndicadores WHERE "
                                              "Simple ORDER BY id"));
}

}  // namespace trofalia::anthropometry
