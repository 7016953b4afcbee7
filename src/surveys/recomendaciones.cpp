#include "surveys/recomendaciones.h"

#include "core/basededatos.h"
#include "core/fechas.h"
#include "core/numeros.h"
#include "energy/factoractividad.h"
#include "foods/factoresenergia.h"

namespace trofalia::surveys {

using core::AbreConsulta;
using core::Instantanea;
using foods::ValorNutriente;
using foods::VectorNutrientes;

namespace {

std::optional<GrupoRecomendacion> PrimerGrupo(const Instantanea& filas) {
    if (filas.vacia()) {
        return std::nullopt;
    }
    return GrupoRecomendacion{filas.valor(0, QStringLiteral("id")).toInt(),
                              filas.valor(0, QStringLiteral("Intervalo")).toString()};
}

// Límite inferior exclusivo y superior inclusivo; -1 deja abierto un extremo
// (el inferior pasa a inclusivo cuando el superior está abierto).
std::optional<GrupoRecomendacion> GrupoBase(const QSqlDatabase& db, double edad, int sexo,
                                            int idOrigen) {
    return PrimerGrupo(AbreConsulta(
        db,
        QStringLiteral("SELECT id, Intervalo FROM mIngestasRecomendadas WHERE "
                       "((edadMinima < ? AND edadMaxima >= ?) OR (edadMinima <= ? AND "
                       "edadMaxima = -1) OR (edadMinima = -1 AND edadMaxima >= ?)) AND "
                       "(idSexo = ? OR idSexo = 3) AND idOrigen = ? AND NOT (Gestante OR "
                       "Lactante) ORDER BY id DESC LIMIT 1"),
        {edad, edad, edad, edad, sexo, idOrigen}));
}

std::optional<GrupoRecomendacion> GrupoSuplemento(const QSqlDatabase& db, double edad, int sexo,
                                                  int idOrigen,
                                                  anthropometry::EstadoFisiologico estado) {
    const QString condicion = estado == anthropometry::EstadoFisiologico::Gestacion
                                  ? QStringLiteral("Gestante")
                                  : QStringLiteral("Lactante");
    return PrimerGrupo(AbreConsulta(
        db,
        QStringLiteral("SELECT id, Intervalo FROM mIngestasRecomendadas WHERE edadMinima < ? AND "
                       "edadMaxima >= ? AND (idSexo = ? OR idSexo = 3) AND idOrigen = ? AND ") +
            condicion + QStringLiteral(" = TRUE ORDER BY id LIMIT 1"),
        {edad, edad, sexo, idOrigen}));
}

struct ValorDetalle {
    int idComponente = 0;
    double valor = 0;
    bool afectaFactor = false;
};

QVector<ValorDetalle> Detalle(const QSqlDatabase& db, int idGrupo) {
    const Instantanea filas =
        AbreConsulta(db,
                     QStringLiteral("SELECT d.idComponente, d.Valor, c.AfectaFactor FROM "
                                    "mIngestasRecomendadasDetalle d JOIN mComponentes c ON c.id = "
                                    "d.idComponente WHERE d.idGrupoIngestas = ?"),
                     {idGrupo});
    QVector<ValorDetalle> detalle;
    for (int i = 0; i < filas.filas(); ++i) {
        const int id = filas.valor(i, QStringLiteral("idComponente")).toInt();
        if (id >= 1 && id <= foods::kNumeroComponentes) {
            detalle.push_back({id, filas.valor(i, QStringLiteral("Valor")).toDouble(),
                               filas.valor(i, QStringLiteral("AfectaFactor")).toBool()});
        }
    }
    return detalle;
}

double Cantidad(const VectorNutrientes& v, int id) {
    return foods::Componente(v, id).cantidad();
}

void Pon(VectorNutrientes& v, int id, double cantidad) {
    v[id - 1] = ValorNutriente::Cantidad(cantidad);
}

}  // namespace

Recomendaciones CalculaRecomendaciones(const QSqlDatabase& db,
                                       const PacienteRecomendacion& paciente, int idOrigen) {
    Recomendaciones resultado;
    resultado.grupo = GrupoBase(db, paciente.edadAnios, paciente.sexo, idOrigen);
    if (resultado.grupo) {
        for (const ValorDetalle& fila : Detalle(db, resultado.grupo->id)) {
            Pon(resultado.valores, fila.idComponente,
                fila.valor * (fila.afectaFactor ? paciente.factorActividad : 1.0));
        }
    }
    resultado.energia = Cantidad(resultado.valores, 1);

    if (paciente.visita) {
        if (paciente.visita->gastoEnergetico > 0) {
            resultado.energia = paciente.visita->gastoEnergetico;
        }
        if (paciente.visita->estado != anthropometry::EstadoFisiologico::Ninguna) {
            resultado.suplemento = GrupoSuplemento(db, paciente.edadAnios, paciente.sexo, idOrigen,
                                                   paciente.visita->estado);
        }
    }
    if (resultado.suplemento) {
        for (const ValorDetalle& fila : Detalle(db, resultado.suplemento->id)) {
            Pon(resultado.valores, fila.idComponente,
                Cantidad(resultado.valores, fila.idComponente) + fila.valor);
            if (fila.idComponente == foods::kComponenteEnergia) {
                resultado.energia += fila.valor;
            }
        }
    }

    // El reparto de la energía se guarda con una cifra decimal.
    const Instantanea reparto = AbreConsulta(
        db, QStringLiteral("SELECT id, fEnergia FROM mComponentes WHERE fEnergia > 0"));
    for (int i = 0; i < reparto.filas(); ++i) {
        const int id = reparto.valor(i, QStringLiteral("id")).toInt();
        if (id >= 1 && id <= foods::kNumeroComponentes) {
            const double parte =
                reparto.valor(i, QStringLiteral("fEnergia")).toDouble() * resultado.energia;
            Pon(resultado.valores, id,
                core::ValorAlInicio(core::FormatoNumero(parte, QStringLiteral("0.0"))));
        }
    }
    return resultado;
}

Recomendaciones CargaRecomendaciones(const QSqlDatabase& db, int idPaciente, const QDate& fecha,
                                     int idOrigen) {
    const Instantanea filaPaciente =
        AbreConsulta(db, QStringLiteral("SELECT FechaNacimiento, Sexo FROM tPaciente WHERE id = ?"),
                     {idPaciente});
    if (filaPaciente.vacia()) {
        return {};
    }
    PacienteRecomendacion paciente;
    paciente.edadAnios = core::CalculaEdad(
        filaPaciente.valor(0, QStringLiteral("FechaNacimiento")).toDate(), false, fecha);
    paciente.sexo =
        filaPaciente.valor(0, QStringLiteral("Sexo")).toString() == QLatin1String("M") ? 1 : 2;

    const Instantanea visita = AbreConsulta(
        db,
        QStringLiteral("SELECT idEstado, GastoEnergetico FROM tVisitas WHERE Fecha <= ? AND "
                       "idPaciente = ? AND Visible ORDER BY id DESC LIMIT 1"),
        {fecha, idPaciente});
    if (!visita.vacia()) {
        const int estado = visita.valor(0, QStringLiteral("idEstado")).toInt();
        VisitaRecomendacion datos;
        if (estado == static_cast<int>(anthropometry::EstadoFisiologico::Gestacion) ||
            estado == static_cast<int>(anthropometry::EstadoFisiologico::Lactancia)) {
            datos.estado = static_cast<anthropometry::EstadoFisiologico>(estado);
        }
        datos.gastoEnergetico = visita.valor(0, QStringLiteral("GastoEnergetico")).toDouble();
        paciente.visita = datos;
    }
    paciente.factorActividad = energy::FactorActividadFisica(db, idPaciente, fecha);
    return CalculaRecomendaciones(db, paciente, idOrigen);
}

QVector<OrigenRecomendaciones> LeeOrigenesRecomendaciones(const QSqlDatabase& db) {
    const Instantanea filas = AbreConsulta(
        db, QStringLiteral("SELECT id, Nombre FROM mIngestasRecomendadasOrigen ORDER BY id"));
    QVector<OrigenRecomendaciones> origenes;
    for (int i = 0; i < filas.filas(); ++i) {
        origenes.push_back({filas.valor(i, QStringLiteral("id")).toInt(),
                            filas.valor(i, QStringLiteral("Nombre")).toString()});
    }
    return origenes;
}

namespace {

// El día de la selección: el propio día, o el de la toma; nada para un
// estudio o una toma que no existe.
std::optional<int> DiaDeSeleccion(const QSqlDatabase& db, TipoSeleccion tipo, int id) {
    if (tipo == TipoSeleccion::Dia) {
        return id;
    }
    if (tipo == TipoSeleccion::Toma) {
        const QVariant dia =
            core::ValorEscalar(db, QStringLiteral("SELECT idDieta FROM tMenu WHERE id = ?"), {id});
        if (!dia.isNull()) {
            return dia.toInt();
        }
    }
    return std::nullopt;
}

}  // namespace

std::optional<PlanIntercambio> PlanDeSeleccion(const QSqlDatabase& db, TipoSeleccion tipo, int id) {
    const std::optional<int> dia = DiaDeSeleccion(db, tipo, id);
    if (!dia) {
        return std::nullopt;
    }
    const Instantanea filas = AbreConsulta(
        db,
        QStringLiteral("SELECT i.E, i.Hc, i.P, i.G FROM tDieta d JOIN tIntercambios i ON i.id = "
                       "d.idIntercambioAsociado WHERE d.Id = ? AND d.idIntercambioAsociado > 0"),
        {*dia});
    if (filas.vacia()) {
        return std::nullopt;
    }
    return PlanIntercambio{filas.valor(0, QStringLiteral("E")).toDouble(),
                           filas.valor(0, QStringLiteral("Hc")).toDouble(),
                           filas.valor(0, QStringLiteral("P")).toDouble(),
                           filas.valor(0, QStringLiteral("G")).toDouble()};
}

void AplicaPlan(VectorNutrientes& recomendados, const PlanIntercambio& plan) {
    const double e = plan.energia;
    Pon(recomendados, foods::kComponenteEnergia, e);
    Pon(recomendados, foods::kComponenteKilojulios, e * foods::kKilojuliosPorKcal);
    Pon(recomendados, foods::kComponenteHidratos,
        e * plan.hidratos / 100 / foods::kKcalPorGramoHidratos);
    Pon(recomendados, foods::kComponenteProteinas,
        e * plan.proteinas / 100 / foods::kKcalPorGramoProteinas);
    Pon(recomendados, foods::kComponenteGrasas, e * plan.grasas / 100 / foods::kKcalPorGramoGrasas);
}

QVector<ComplementoEnToma> ComplementosDeSeleccion(const QSqlDatabase& db, TipoSeleccion tipo,
                                                   int id) {
    Instantanea filas;
    if (tipo == TipoSeleccion::Toma) {
        filas = AbreConsulta(db,
                             QStringLiteral("SELECT idElemento, Cantidad FROM tMenuElemento WHERE "
                                            "idMenu = ? AND \"Tipo Elemento\" = 'C'"),
                             {id});
    } else if (tipo == TipoSeleccion::Dia) {
        filas = AbreConsulta(
            db,
            QStringLiteral("SELECT e.idElemento, e.Cantidad FROM tMenuElemento e JOIN tMenu m ON "
                           "m.id = e.idMenu WHERE m.idDieta = ? AND e.\"Tipo Elemento\" = 'C'"),
            {id});
    }
    QVector<ComplementoEnToma> complementos;
    for (int i = 0; i < filas.filas(); ++i) {
        complementos.push_back({filas.valor(i, QStringLiteral("idElemento")).toInt(),
                                filas.valor(i, QStringLiteral("Cantidad")).toDouble()});
    }
    return complementos;
}

}  // namespace trofalia::surveys
