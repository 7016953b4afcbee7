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

// Lo que falta no se comprueba aquí: solo lo que hay.
bool repartoValido(std::optional<int> proteinas, std::optional<int> grasas) {
    return proteinas.value_or(0) >= 0 && grasas.value_or(0) >= 0 &&
           proteinas.value_or(0) + grasas.value_or(0) <= 100;
}

std::optional<int> porcentaje(std::optional<double> valor) {
    if (!valor) {
        return std::nullopt;
    }
    return static_cast<int>(core::ParteEntera(*valor));
}

}  // namespace

RepartoDieta::RepartoDieta(double proteinas, double grasas)
    : proteinas_(porcentaje(proteinas)), grasas_(porcentaje(grasas)) {}

QString RepartoDieta::MensajeRepartoNoValido() {
    return QStringLiteral(
        "Los porcentajes de proteínas y grasas no pueden ser negativos ni sumar más de 100.");
}

std::optional<int> RepartoDieta::hidratos() const {
    if (!completo()) {
        return std::nullopt;
    }
    return 100 - (*proteinas_ + *grasas_);
}

bool RepartoDieta::valido() const {
    return completo() && repartoValido(proteinas_, grasas_);
}

void RepartoDieta::Comprueba() const {
    if (!completo()) {
        throw core::ErrorFormulario({QStringLiteral("Faltan datos")});
    }
    if (!valido()) {
        throw core::ErrorFormulario({MensajeRepartoNoValido()});
    }
}

void RepartoDieta::FijaProteinas(std::optional<double> valor) {
    const std::optional<int> proteinas = porcentaje(valor);
    if (!repartoValido(proteinas, grasas_)) {
        throw core::ErrorFormulario({MensajeRepartoNoValido()});
    }
    proteinas_ = proteinas;
}

void RepartoDieta::FijaGrasas(std::optional<double> valor) {
    const std::optional<int> grasas = porcentaje(valor);
    if (!repartoValido(proteinas_, grasas)) {
        throw core::ErrorFormulario({MensajeRepartoNoValido()});
    }
    grasas_ = grasas;
}

CifrasGasto CifrasDelGasto(double basal, double actividad, const RepartoDieta& reparto) {
    CifrasGasto cifras;
    cifras.basal = static_cast<int>(core::ParteEntera(basal));
    cifras.actividad = static_cast<int>(core::ParteEntera(actividad));
    cifras.efectoTermico = static_cast<int>(
        core::ParteEntera(EfectoTermicoAlimentos(reparto.hidratos().value_or(0) / 100.0,
                                                 reparto.proteinas().value_or(0) / 100.0,
                                                 reparto.grasas().value_or(0) / 100.0) *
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
