#include "anthropometry/somatotipo.h"

#include <algorithm>
#include <cmath>

namespace trofalia::anthropometry {

namespace {

double Calificacion(double valor) {
    return std::max(valor, kMinimoComponente);
}

}  // namespace

double Endomorfia(double triceps, double subescapular, double supraespinal, double talla) {
    // La suma de los tres pliegues se corrige por la talla; el polinomio no.
    const double x = (triceps + subescapular + supraespinal) * 170.18 / talla;
    return Calificacion(-0.7182 + 0.1451 * x - 0.00068 * x * x + 0.0000014 * x * x * x);
}

double Mesomorfia(const MedidasSomatotipo& m) {
    const double brazoCorregido = m.perimetroBrazo - m.pliegueTriceps / 10;
    const double pantorrillaCorregida = m.perimetroPantorrilla - m.plieguePantorrilla / 10;
    return Calificacion(0.858 * m.diametroHumero + 0.601 * m.diametroFemur +
                        0.188 * brazoCorregido + 0.161 * pantorrillaCorregida - 0.131 * m.talla +
                        4.5);
}

double Ectomorfia(double talla, double peso) {
    const double hwr = talla / std::cbrt(peso);
    if (hwr >= 40.75) {
        return Calificacion(0.732 * hwr - 28.58);
    }
    if (hwr > 38.25) {
        return Calificacion(0.463 * hwr - 17.63);
    }
    return kMinimoComponente;
}

Somatotipo CalculaSomatotipo(const MedidasSomatotipo& m) {
    return {Endomorfia(m.pliegueTriceps, m.pliegueSubescapular, m.pliegueSupraespinal, m.talla),
            Mesomorfia(m), Ectomorfia(m.talla, m.peso)};
}

RangoSomatocarta RangoParaSomatotipos(const QVector<Somatotipo>& somatotipos) {
    // Un punto que con su margen se sale lleva el borde hasta el paso
    // siguiente; los que caben no lo mueven.
    const auto amplia = [](double& minimo, double& maximo, double valor, double margen,
                           double paso) {
        if (valor - margen < minimo) {
            minimo = paso * std::floor((valor - margen) / paso);
        }
        if (valor + margen > maximo) {
            maximo = paso * std::ceil((valor + margen) / paso);
        }
    };
    RangoSomatocarta r;
    for (const Somatotipo& s : somatotipos) {
        amplia(r.xMinimo, r.xMaximo, s.x(), 1, 2);
        amplia(r.yMinimo, r.yMaximo, s.y(), 2, 4);
    }
    return r;
}

}  // namespace trofalia::anthropometry
