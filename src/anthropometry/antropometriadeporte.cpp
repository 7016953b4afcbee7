#include "anthropometry/antropometriadeporte.h"

#include <cmath>

namespace trofalia::anthropometry {

namespace {

std::optional<double> Numero(double valor) {
    if (!std::isfinite(valor)) {
        return std::nullopt;
    }
    return valor;
}

constexpr double kPi = 3.1416;

}  // namespace

double PorcentajeGrasoPropuesto(SexoDeportista sexo) {
    return sexo == SexoDeportista::Mujer ? 12 : 10;
}

bool MedidasDeporte::pliegues() const {
    return pliegueBiceps > 0 && pliegueTriceps > 0 && pliegueSubescapular > 0 &&
           pliegueSuprailiaco > 0 && plieguePierna > 0 && pliegueAbdominal > 0 && pliegueMuslo > 0;
}

bool MedidasDeporte::completas() const {
    return pliegues() && diametroBiestiloideo > 0 && diametroHumero > 0 && diametroFemur > 0 &&
           perimetroAntebrazo > 0 && perimetroBrazo > 0 && perimetroMuslo > 0 &&
           perimetroPierna > 0;
}

bool MedidasDeporte::posibles() const {
    for (const double valor :
         {peso, talla, pliegueBiceps, pliegueTriceps, pliegueSubescapular, pliegueSuprailiaco,
          plieguePierna, pliegueAbdominal, pliegueMuslo, diametroBiestiloideo, diametroHumero,
          diametroFemur, perimetroAntebrazo, perimetroBrazo, perimetroMuslo, perimetroPierna}) {
        if (!(valor <= kMedidaMaxima)) {
            return false;
        }
    }
    return true;
}

ResultadosDeporte CalculaAntropometriaDeporte(const MedidasDeporte& m, SexoDeportista sexo,
                                              double porcentajeObjetivo) {
    ResultadosDeporte r;
    const double w = m.peso;
    const double h = m.talla;
    if (w <= 0 || h <= 0 || !m.posibles()) {
        return r;
    }
    r.imc = Numero(w / std::pow(h / 100, 2));

    const double t = m.pliegueTriceps;
    const double se = m.pliegueSubescapular;
    const double si = m.pliegueSuprailiaco;
    const double a = m.pliegueAbdominal;
    const double mu = m.pliegueMuslo;
    const double p = m.plieguePierna;
    if (m.pliegues()) {
        r.sumaSeisPliegues = t + se + si + p + a + mu;
    }
    if (!m.completas()) {
        return r;
    }

    // Perímetros corregidos: el pliegue (mm) se resta como anillo de grasa.
    r.brazoCorregido = m.perimetroBrazo - 0.314 * t;
    r.musloCorregido = m.perimetroMuslo - kPi * mu / 10;
    r.piernaCorregida = m.perimetroPierna - kPi * p / 10;

    // Grasa (Faulkner), músculo (Martin), hueso (Rocha) y residual.
    const double grasa = 5.783 + 0.153 * (t + se + si + a);
    r.grasaPorcentaje = grasa;
    r.grasaKg = grasa * w / 100;
    r.musculoKg = Numero(
        (h * (0.0553 * std::pow(*r.musloCorregido, 2) + 0.0987 * std::pow(m.perimetroAntebrazo, 2) +
              0.0331 * std::pow(*r.piernaCorregida, 2)) -
         2445) /
        1000);
    if (r.musculoKg) {
        r.musculoPorcentaje = Numero(*r.musculoKg * 100 / w);
    }
    r.huesoKg = Numero(3.02 * std::pow(std::pow(h / 100, 2) * (m.diametroBiestiloideo / 100) *
                                           (m.diametroFemur / 100) * 400,
                                       0.712));
    if (r.huesoKg) {
        r.huesoPorcentaje = Numero(*r.huesoKg * 100 / w);
    }
    if (r.musculoPorcentaje && r.huesoPorcentaje) {
        r.residualPorcentaje = 100 - grasa - *r.musculoPorcentaje - *r.huesoPorcentaje;
        r.residualKg = *r.residualPorcentaje * w / 100;
    }

    r.somatotipo = CalculaSomatotipo({h, w, t, se, si, p, m.diametroHumero, m.diametroFemur,
                                      m.perimetroBrazo, m.perimetroPierna});

    r.pesoIdeal = Numero((w - w * grasa / 100) / (1 - porcentajeObjetivo / 100));
    if (r.pesoIdeal) {
        r.diferenciaPeso = *r.pesoIdeal - w;
    }

    // DuBois y DuBois.
    r.superficie = Numero(71.84 * std::pow(w, 0.425) * std::pow(h, 0.725) / 10000);

    const double seis = t + se + si + a + mu + p;
    const bool varon = sexo == SexoDeportista::Varon;
    r.grasaSeisPliegues = varon ? 0.1051 * seis + 2.585 : 0.1548 * seis + 3.58;
    r.pesoResidual = w * (varon ? 0.241 : 0.209);
    r.magroPorcentaje = 100 - grasa;
    r.magroKg = w - grasa * w / 100;
    r.completo = true;
    return r;
}

}  // namespace trofalia::anthropometry
