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
        lista.push_back({filas.valor(i, QStringLiteral("id")).toInt(),
                         filas.valor(i, QStringLiteral("Nombre")).toString()});
    }
    return lista;
}

// Un límite de referencia: "no hay" (-1) se guarda como NULL.
QVariant limiteGuardado(double limite) {
    return limite == -1 ? QVariant(QMetaType(QMetaType::Double)) : QVariant(limite);
}

double limiteLeido(const QVariant& valor) {
    return valor.isNull() ? -1 : valor.toDouble();
}

// Una actualización que no cambia ninguna fila es un fallo: la visita ya no
// existe y no se debe contar como grabada.
void exigeFilaActualizada(const QSqlQuery& consulta) {
    if (consulta.numRowsAffected() < 1) {
        throw core::ErrorBaseDeDatos(consulta.lastQuery(),
                                     QStringLiteral("La visita ya no existe: no se ha "
                                                    "actualizado ninguna fila."));
    }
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
    return PacienteDeVisita{filas.valor(0, QStringLiteral("Sexo")).toString(),
                            filas.valor(0, QStringLiteral("FechaNacimiento")).toDate()};
}

QVector<FilaMedida> RepositorioVisitas::MedidasDeVisita(
    bool detallada, int sexoCodigo, double edadAnios,
    const ReferenciasCrecimiento& referencias) const {
    return MedidasDeVisita(detallada, sexoCodigo, EdadReferencia::EnAnios(edadAnios),
                           Referencia::Cdc, referencias);
}

QVector<FilaMedida> RepositorioVisitas::MedidasDeVisita(
    bool detallada, int sexoCodigo, const EdadReferencia& edad, Referencia referencia,
    const ReferenciasCrecimiento& referencias) const {
    const Instantanea filas = AbreConsulta(
        db_,
        QStringLiteral("SELECT id, Nombre, Unidades, Formateo, PercentilesReducidos FROM "
                       "mDatosAntropometricos WHERE %1 ORDER BY id")
            .arg(detallada ? QStringLiteral("VistaDetallada") : QStringLiteral("VistaBasica")));
    QVector<FilaMedida> medidas;
    for (int i = 0; i < filas.filas(); ++i) {
        FilaMedida m;
        m.id = filas.valor(i, QStringLiteral("id")).toInt();
        m.reducidos = filas.valor(i, QStringLiteral("PercentilesReducidos")).toBool();
        m.nombre = filas.valor(i, QStringLiteral("Nombre")).toString() +
                   (m.reducidos ? QStringLiteral(" (pr)") : QString());
        m.unidades = filas.valor(i, QStringLiteral("Unidades")).toString();
        m.formato = filas.valor(i, QStringLiteral("Formateo")).toString();
        const auto [minimo, maximo] =
            referencias.Limites(m.id, sexoCodigo, edad, m.reducidos, referencia);
        if (minimo == -1 && maximo == -1) {
            continue;
        }
        m.fuente = referencias.NombreFuente(referencias.Fuente(m.id, sexoCodigo, edad, referencia));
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
                       "PesoObjetivo, MesesAEmplear, Version FROM tVisitas WHERE id = ?"),
        {idVisita});
    if (filas.vacia()) {
        return std::nullopt;
    }
    const auto campo = [&filas](const char* columna) {
        return filas.valor(0, QString::fromLatin1(columna));
    };
    DatosVisita v;
    v.id = idVisita;
    v.idPaciente = campo("idPaciente").toInt();
    v.fecha = campo("Fecha").toDate();
    v.detallada = campo("Detallada").toBool();
    v.estado = static_cast<EstadoFisiologico>(campo("idEstado").toInt());
    v.origen = OrigenDeCodigo(campo("OrigenGastoEnergetico").toInt());
    v.gasto = campo("GastoEnergetico").toInt();
    v.idActividad = campo("idActividadFisica").toInt();
    v.grasa = campo("GrasaCorporal").toDouble();
    v.complexion = campo("Complexion").toInt();
    v.resumen = campo("Resumen").toString();
    v.pesoReferencia = campo("PesoDeReferencia").toDouble();
    v.pesoFijado = campo("PesoDeReferenciaCalculado").toBool();
    v.pesoHabitual = campo("PesoHabitual").toDouble();
    v.edadDeMedida = campo("EdadDeMedida").toDouble();
    v.pesoObjetivo = campo("PesoObjetivo").toDouble();
    v.meses = campo("MesesAEmplear").toDouble();
    v.version = campo("Version").toInt();

    const Instantanea guardadas =
        AbreConsulta(db_,
                     QStringLiteral("SELECT idDatoAntropometrico, Valor, min, MAX, Percentil FROM "
                                    "tVisitasDatosAntropometricos WHERE idVisita = ?"),
                     {idVisita});
    for (int i = 0; i < guardadas.filas(); ++i) {
        const auto guardado = [&guardadas, i](const char* columna) {
            return guardadas.valor(i, QString::fromLatin1(columna));
        };
        for (FilaMedida& m : medidas) {
            if (m.id != guardado("idDatoAntropometrico").toInt()) {
                continue;
            }
            m.minimo = limiteLeido(guardado("min"));
            m.maximo = limiteLeido(guardado("MAX"));
            const double valor = guardado("Valor").toDouble();
            m.valor = valor > 0 ? valor : 0;
            m.percentil = valor > 0 ? guardado("Percentil").toDouble() : 0;
        }
    }
    v.medidas = std::move(medidas);
    return v;
}

int RepositorioVisitas::Graba(const DatosVisita& v) {
    const QString insertaMedida = QStringLiteral(
        "INSERT INTO tVisitasDatosAntropometricos (idVisita, idDatoAntropometrico, Valor, min, "
        "MAX, Percentil) VALUES (?, ?, ?, ?, ?, ?)");
    core::SqlTransaction transaccion(db_);
    int id = v.id;
    if (id == -1) {
        if (!v.fecha.isValid()) {
            throw core::ErrorBaseDeDatos(QStringLiteral("INSERT INTO tVisitas"),
                                         QStringLiteral("La visita nueva no tiene fecha."));
        }
        id = core::InsertaYDevuelveClave(
            db_,
            QStringLiteral("INSERT INTO tVisitas (idPaciente, Fecha, idEstado, "
                           "OrigenGastoEnergetico, GastoEnergetico, idActividadFisica, "
                           "GrasaCorporal, Complexion, Resumen, Detallada, PesoDeReferencia, "
                           "PesoDeReferenciaCalculado, PesoHabitual, EdadDeMedida, PesoObjetivo, "
                           "MesesAEmplear, Visible) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                           "?, ?, ?, TRUE)"),
            {v.idPaciente, v.fecha, static_cast<int>(v.estado),
             static_cast<int>(OrigenGasto::EstimacionVisita), v.gasto, v.idActividad, v.grasa,
             v.complexion, v.resumen.trimmed(), v.detallada, v.pesoReferencia, v.pesoFijado,
             v.pesoHabitual, v.edadDeMedida, v.pesoObjetivo, v.meses});
        for (const FilaMedida& m : v.medidas) {
            Ejecuta(db_, insertaMedida,
                    {id, m.id, m.valor, limiteGuardado(m.minimo), limiteGuardado(m.maximo),
                     m.percentil});
        }
    } else {
        // La versión leída debe seguir siendo la de la base: si otro puesto
        // grabó la visita entre medias, no se pisa su cambio.
        const QString cabecera = QStringLiteral(
            "UPDATE tVisitas SET idEstado = ?, Resumen = ?, GrasaCorporal = ?, Complexion = ?, "
            "PesoDeReferencia = ?, PesoDeReferenciaCalculado = ?, PesoHabitual = ?, "
            "EdadDeMedida = ?, PesoObjetivo = ?, MesesAEmplear = ?, Version = Version + 1 "
            "WHERE id = ? AND Version = ?");
        if (Ejecuta(db_, cabecera,
                    {static_cast<int>(v.estado), v.resumen.trimmed(), v.grasa, v.complexion,
                     v.pesoReferencia, v.pesoFijado, v.pesoHabitual, v.edadDeMedida, v.pesoObjetivo,
                     v.meses, id, v.version})
                .numRowsAffected() < 1) {
            core::RechazaGrabacionSinFilas(
                db_, QStringLiteral("tVisitas"), id, cabecera,
                QStringLiteral("La visita ya no existe: no se ha actualizado ninguna fila."));
        }
        if (v.origen == OrigenGasto::EstimacionVisita) {
            exigeFilaActualizada(Ejecuta(
                db_,
                QStringLiteral("UPDATE tVisitas SET idActividadFisica = ?, GastoEnergetico = ? "
                               "WHERE id = ?"),
                {v.idActividad, v.gasto, id}));
        }
        for (const FilaMedida& m : v.medidas) {
            const QSqlQuery actualizada =
                Ejecuta(db_,
                        QStringLiteral("UPDATE tVisitasDatosAntropometricos SET Valor = ?, min = "
                                       "?, MAX = ?, Percentil = ? WHERE idVisita = ? AND "
                                       "idDatoAntropometrico = ?"),
                        {m.valor, limiteGuardado(m.minimo), limiteGuardado(m.maximo), m.percentil,
                         id, m.id});
            // La lista de medidas es la de la visita: la que no tenía fila la
            // recibe ahora.
            if (actualizada.numRowsAffected() < 1) {
                Ejecuta(db_, insertaMedida,
                        {id, m.id, m.valor, limiteGuardado(m.minimo), limiteGuardado(m.maximo),
                         m.percentil});
            }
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
        QStringLiteral("SELECT tVisitas.Fecha AS Fecha, d.Valor AS Valor FROM tVisitas LEFT JOIN "
                       "tVisitasDatosAntropometricos d ON d.idVisita = tVisitas.id AND "
                       "d.idDatoAntropometrico = ? WHERE tVisitas.idPaciente = ? AND "
                       "tVisitas.Visible AND tVisitas.Fecha < ? ORDER BY tVisitas.Fecha DESC, "
                       "tVisitas.id DESC LIMIT ?"),
        {idMedida, idPaciente, antesDe, cuantas});
    QVector<MedidaAnterior> anteriores;
    for (int i = 0; i < filas.filas(); ++i) {
        MedidaAnterior m{filas.valor(i, QStringLiteral("Fecha")).toDate(), std::nullopt};
        const QVariant valor = filas.valor(i, QStringLiteral("Valor"));
        if (!valor.isNull()) {
            m.valor = valor.toDouble();
        }
        anteriores.push_back(m);
    }
    return anteriores;
}

std::optional<RepositorioVisitas::GastoEstudio> RepositorioVisitas::GastoDeEstudios(
    int idVisita) const {
    const QVariant detallado = core::ValorEscalar(
        db_, QStringLiteral("SELECT GETotal FROM tPacienteGastoDetallado WHERE idVisita = ?"),
        {idVisita});
    if (!detallado.isNull()) {
        return GastoEstudio{detallado.toInt(), OrigenGasto::EstudioDetallado};
    }
    const QVariant ocho = core::ValorEscalar(
        db_, QStringLiteral("SELECT GETotal FROM tPacienteGasto888 WHERE idVisita = ?"),
        {idVisita});
    if (!ocho.isNull()) {
        return GastoEstudio{ocho.toInt(), OrigenGasto::Estudio888};
    }
    return std::nullopt;
}

QVector<std::pair<ElementoCatalogo, bool>> RepositorioVisitas::CatalogoMedidas() const {
    const Instantanea filas = AbreConsulta(
        db_, QStringLiteral("SELECT id, Nombre, PercentilesReducidos FROM mDatosAntropometricos "
                            "ORDER BY id"));
    QVector<std::pair<ElementoCatalogo, bool>> catalogo;
    for (int i = 0; i < filas.filas(); ++i) {
        catalogo.push_back({{filas.valor(i, QStringLiteral("id")).toInt(),
                             filas.valor(i, QStringLiteral("Nombre")).toString()},
                            filas.valor(i, QStringLiteral("PercentilesReducidos")).toBool()});
    }
    return catalogo;
}

QVector<std::pair<QDate, double>> RepositorioVisitas::HistorialMedida(int idPaciente,
                                                                      int idMedida) const {
    const Instantanea filas = AbreConsulta(
        db_,
        QStringLiteral("SELECT tVisitas.Fecha AS Fecha, d.Valor AS Valor FROM tVisitas JOIN "
                       "tVisitasDatosAntropometricos d ON d.idVisita = tVisitas.id WHERE "
                       "tVisitas.idPaciente = ? AND tVisitas.Visible AND "
                       "d.idDatoAntropometrico = ? AND d.Valor > 0 ORDER BY tVisitas.Fecha"),
        {idPaciente, idMedida});
    QVector<std::pair<QDate, double>> historial;
    for (int i = 0; i < filas.filas(); ++i) {
        historial.push_back({filas.valor(i, QStringLiteral("Fecha")).toDate(),
                             filas.valor(i, QStringLiteral("Valor")).toDouble()});
    }
    return historial;
}

QVector<ElementoCatalogo> RepositorioVisitas::Estados() const {
    return catalogo(db_, QStringLiteral("SELECT id, Nombre FROM mEstados ORDER BY id"));
}

QVector<ElementoCatalogo> RepositorioVisitas::Complexiones() const {
    return catalogo(db_,
                    QStringLiteral("SELECT id, nombre AS Nombre FROM mComplexion ORDER BY id"));
}

QVector<ElementoCatalogo> RepositorioVisitas::Indicadores(bool detallada) const {
    return catalogo(
        db_, detallada
                 ? QStringLiteral("SELECT id, Nombre01 AS Nombre FROM mIndicadores ORDER BY id")
                 : QStringLiteral("SELECT id, Nombre01 AS Nombre FROM mIndicadores WHERE "
                                  "Simple ORDER BY id"));
}

}  // namespace trofalia::anthropometry
