#include "ajustelms.h"

#include <cmath>

#include "csv.h"

double DesviacionDePercentil(int percentil) {
    switch (percentil) {
        case 3:
            return -1.8807936081512509;
        case 5:
            return -1.6448536269514722;
        case 10:
            return -1.2815515655446004;
        case 15:
            return -1.0364333894937898;
        case 25:
            return -0.67448975019608171;
        case 50:
            return 0;
        case 75:
            return 0.67448975019608171;
        case 85:
            return 1.0364333894937898;
        case 90:
            return 1.2815515655446004;
        case 95:
            return 1.6448536269514722;
        case 97:
            return 1.8807936081512509;
        default:
            throw ErrorGenerador("percentil sin desviación: " + std::to_string(percentil));
    }
}

namespace {

double predice(double L, double M, double S, double z) {
    return L != 0 ? M * std::pow(1 + L * S * z, 1 / L) : M * std::exp(S * z);
}

}  // namespace

AjusteLms AjustaLms(const QVector<std::pair<double, double>>& puntos) {
    if (puntos.size() < 3) {
        throw ErrorGenerador("pocos percentiles para ajustar");
    }
    AjusteLms mejor;
    double mejorError = INFINITY;
    for (int paso = -300; paso <= 300; ++paso) {
        const double L = paso / 100.0;
        // Recta t = a + b·z con t = y^L (ln y si L = 0).
        double sz = 0, st = 0, szz = 0, szt = 0;
        for (const auto& [z, y] : puntos) {
            const double t = L != 0 ? std::pow(y, L) : std::log(y);
            sz += z;
            st += t;
            szz += z * z;
            szt += z * t;
        }
        const double n = static_cast<double>(puntos.size());
        const double b = (n * szt - sz * st) / (n * szz - sz * sz);
        const double a = (st - b * sz) / n;
        double M = 0;
        double S = 0;
        if (L != 0) {
            if (a <= 0) {
                continue;
            }
            M = std::pow(a, 1 / L);
            S = b / (a * L);
        } else {
            M = std::exp(a);
            S = b;
        }
        double error = 0;
        double peor = 0;
        // La curva debe existir y crecer en todo el rango que usa el programa
        // (percentiles 2 a 98, con margen para los tramos interpolados): 1 + L·S·z > 0
        // para |z| ≤ 2,5.
        bool valido = S > 0 && (L == 0 || (1 + L * S * 2.5 > 0 && 1 - L * S * 2.5 > 0));
        for (const auto& [z, y] : puntos) {
            const double p = predice(L, M, S, z);
            if (!std::isfinite(p)) {
                valido = false;
                break;
            }
            const double relativo = (p - y) / y;
            error += relativo * relativo;
            peor = std::max(peor, std::fabs(relativo));
        }
        if (valido && error < mejorError) {
            mejorError = error;
            mejor = {L, M, S, peor};
        }
    }
    if (!std::isfinite(mejorError)) {
        throw ErrorGenerador("no se pudo ajustar el LMS");
    }
    return mejor;
}
