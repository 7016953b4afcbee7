#include "energy/datosgasto.h"

#include "core/basededatos.h"
#include "core/errorformulario.h"
#include "core/fechas.h"
#include "core/numeros.h"
#include "energy/gastoenergetico.h"

namespace trofalia::energy {

QString AvisoFaltanPesoYTalla() {
    return QStringLiteral("No ha definido los datos de peso y talla para la visita asociada");
}

std::optional<DatosVisitaGasto> LeeDatosVisitaGasto(const QSqlDatabase& db, int idVisita) {
    const core::Instantanea visita = core::AbreConsulta(
        db,
        QStringLiteral(
            "SELECT tVisitas.Fecha, tVisitas.PesoDeReferencia, "
            "tPaciente.FechaNacimiento, tPaciente.Sexo FROM tVisitas "
            "JOIN tPaciente ON tPaciente.id = tVisitas.idPaciente WHERE tVisitas.id = ?"),
        {idVisita});
    if (visita.vacia()) {
        return std::nullopt;
    }
    DatosVisitaGasto datos;
    datos.idVisita = idVisita;
    datos.sexo = visita.valor(0, QStringLiteral("Sexo")).toString();
    datos.peso = visita.valor(0, QStringLiteral("PesoDeReferencia")).toDouble();
    datos.talla =
        core::ValorEscalar(db,
                           QStringLiteral("SELECT Valor FROM tVisitasDatosAntropometricos "
                                          "WHERE idVisita = ? AND idDatoAntropometrico = ?"),
                           {idVisita, 2})
            .toDouble();
    datos.edad = core::CalculaEdad(visita.valor(0, QStringLiteral("FechaNacimiento")).toDate(),
                                   false, visita.valor(0, QStringLiteral("Fecha")).toDate());
    return datos;
}

namespace {

bool repartoValido(int proteinas, int grasas) {
    return proteinas >= 0 && grasas >= 0 && proteinas + grasas <= 100;
}

}  // namespace

RepartoDieta::RepartoDieta(double proteinas, double grasas)
    : proteinas_(static_cast<int>(core::ParteEntera(proteinas))),
      grasas_(static_cast<int>(core::ParteEntera(grasas))) {}

QString RepartoDieta::MensajeRepartoNoValido() {
    return QStringLiteral(
        "Los porcentajes de proteínas y grasas no pueden ser negativos ni sumar más de 100.");
}

bool RepartoDieta::valido() const {
    return repartoValido(proteinas_, grasas_);
}

void RepartoDieta::Comprueba() const {
    if (!valido()) {
        throw core::ErrorFormulario({MensajeRepartoNoValido()});
    }
}

void RepartoDieta::FijaProteinas(double valor) {
    const int proteinas = static_cast<int>(core::ParteEntera(valor));
    if (!repartoValido(proteinas, grasas_)) {
        throw core::ErrorFormulario({MensajeRepartoNoValido()});
    }
    proteinas_ = proteinas;
}

void RepartoDieta::FijaGrasas(double valor) {
    const int grasas = static_cast<int>(core::ParteEntera(valor));
    if (!repartoValido(proteinas_, grasas)) {
        throw core::ErrorFormulario({MensajeRepartoNoValido()});
    }
    grasas_ = grasas;
}

CifrasGasto CifrasDelGasto(double basal, double actividad, const RepartoDieta& reparto) {
    CifrasGasto cifras;
    cifras.basal = static_cast<int>(core::ParteEntera(basal));
    cifras.actividad = static_cast<int>(core::ParteEntera(actividad));
    cifras.efectoTermico = static_cast<int>(core::ParteEntera(
        EfectoTermicoAlimentos(reparto.hidratos() / 100.0, reparto.proteinas() / 100.0,
                               reparto.grasas() / 100.0) *
        (cifras.actividad + cifras.basal)));
    cifras.total = cifras.basal + cifras.actividad + cifras.efectoTermico;
    return cifras;
}

DatosVisitaGasto LeeVisitaDelEstudio(const QSqlDatabase& db, int idVisita) {
    const std::optional<DatosVisitaGasto> datos = LeeDatosVisitaGasto(db, idVisita);
    if (!datos) {
        throw core::ErrorFormulario(
            {QStringLiteral("La visita ya no existe: no se puede abrir su estudio.")});
    }
    return *datos;
}

}  // namespace trofalia::energy
