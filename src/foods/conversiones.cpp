#include "foods/conversiones.h"

namespace trofalia::foods {

namespace {

double factorK(double comestible, Declaracion declaracion) {
    return declaracion == Declaracion::Comestible ? 1.0 : comestible / 100;
}

std::optional<double> divide(double numerador, double denominador) {
    if (denominador == 0) {
        return std::nullopt;
    }
    return numerador / denominador;
}

}  // namespace

double GramosComestibles(double cantidad, double comestible, Declaracion declaracion) {
    return cantidad * factorK(comestible, declaracion);
}

std::optional<double> GramosBrutos(double cantidad, double comestible, Declaracion declaracion) {
    if (declaracion == Declaracion::Bruta) {
        return cantidad;
    }
    return divide(cantidad * 100, comestible);
}

std::optional<double> Raciones(double cantidad, const DatosConversion& alimento,
                               Declaracion declaracion) {
    return divide(GramosComestibles(cantidad, alimento.comestible, declaracion),
                  alimento.racion * alimento.comestible / 100);
}

std::optional<double> CantidadDeRaciones(double raciones, const DatosConversion& alimento,
                                         Declaracion declaracion) {
    if (alimento.racion * alimento.comestible == 0) {
        return std::nullopt;  // sin ración comestible no hay raciones que convertir
    }
    return divide(raciones * alimento.racion * alimento.comestible / 100,
                  factorK(alimento.comestible, declaracion));
}

std::optional<double> Medidas(double cantidad, double gramosMedida, double comestible,
                              Declaracion declaracion) {
    return divide(GramosComestibles(cantidad, comestible, declaracion),
                  gramosMedida * comestible / 100);
}

std::optional<double> CantidadDeMedidas(double medidas, double gramosMedida, double comestible,
                                        Declaracion declaracion) {
    if (gramosMedida * comestible == 0) {
        return std::nullopt;
    }
    return divide(medidas * gramosMedida * comestible / 100, factorK(comestible, declaracion));
}

std::optional<double> Intercambios(double cantidad, double valorPor100, double comestible,
                                   Declaracion declaracion) {
    if (valorPor100 < 0) {
        return std::nullopt;
    }
    return GramosComestibles(cantidad, comestible, declaracion) * valorPor100 / 100 /
           kIntercambioGramos;
}

std::optional<double> CantidadDeIntercambios(double intercambios, double valorPor100,
                                             double comestible, Declaracion declaracion) {
    if (valorPor100 <= 0) {
        return std::nullopt;
    }
    return divide(intercambios * kIntercambioGramos * 100 / valorPor100,
                  factorK(comestible, declaracion));
}

std::optional<double> CambiaDeclaracion(double cantidad, double comestible, Declaracion desde,
                                        Declaracion hacia) {
    if (desde == hacia) {
        return cantidad;
    }
    if (hacia == Declaracion::Comestible) {
        return cantidad * comestible / 100;
    }
    return divide(cantidad * 100, comestible);
}

double RacionComestible(const DatosConversion& alimento) {
    return alimento.racion * alimento.comestible / 100;
}

}  // namespace trofalia::foods
