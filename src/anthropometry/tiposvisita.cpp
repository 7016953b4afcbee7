#include "anthropometry/tiposvisita.h"

namespace trofalia::anthropometry {

OrigenGasto OrigenDeCodigo(int codigo) {
    switch (codigo) {
        case static_cast<int>(OrigenGasto::Estudio888):
            return OrigenGasto::Estudio888;
        case static_cast<int>(OrigenGasto::EstudioDetallado):
            return OrigenGasto::EstudioDetallado;
        default:
            return OrigenGasto::EstimacionVisita;
    }
}

QString TextoOrigen(OrigenGasto origen) {
    switch (origen) {
        case OrigenGasto::Estudio888:
            return QStringLiteral("Según cálculo 8+8+8.");
        case OrigenGasto::EstudioDetallado:
            return QStringLiteral("Según cálculo Detallado.");
        case OrigenGasto::EstimacionVisita:
            break;
    }
    return QStringLiteral("Según cálculo simple.");
}

}  // namespace trofalia::anthropometry
