#pragma once
// Conversiones de la cantidad de un alimento entre gramos brutos, gramos
// comestibles, raciones, medidas caseras e intercambios de un macronutriente.
//
// La cantidad Q es la que teclea el usuario: gramos comestibles si declara la
// parte comestible, gramos brutos si no. Con e = Comestible / 100, el factor k
// vale 1 en el primer caso y e en el segundo, de modo que Q × k son siempre
// gramos comestibles. La ración (Racion) y los gramos de una medida
// (RacionHabitual) se guardan en gramos brutos.
//
// Son funciones puras. Cuando una conversión necesitaría dividir por cero
// (porción comestible 0, alimento sin ración o sin medida, macronutriente sin
// valor positivo) devuelven std::nullopt: «no hay conversión».

#include <optional>

namespace trofalia::foods {

// Gramos del macronutriente que forman un intercambio.
inline constexpr double kIntercambioGramos = 10;

// Cómo está expresada la cantidad tecleada.
enum class Declaracion { Bruta, Comestible };

// Lo que las conversiones necesitan saber de un alimento.
struct DatosConversion {
    double racion = 0;      // ración tipo, gramos brutos
    double comestible = 0;  // porcentaje comestible (100 = todo)
};

// Gramos comestibles de la cantidad tecleada (Q × k).
double GramosComestibles(double cantidad, double comestible, Declaracion declaracion);
// Gramos brutos de la cantidad tecleada (Q × k / e).
std::optional<double> GramosBrutos(double cantidad, double comestible, Declaracion declaracion);

// Raciones: Q × k / (Racion × e).
std::optional<double> Raciones(double cantidad, const DatosConversion& alimento,
                               Declaracion declaracion);
// Y la vuelta: raciones × Racion × e / k; sin conversión si el alimento no
// tiene ración comestible, igual que a la ida.
std::optional<double> CantidadDeRaciones(double raciones, const DatosConversion& alimento,
                                         Declaracion declaracion);

// Medidas caseras de `gramosMedida` gramos brutos cada una: Q × k / (M × e).
std::optional<double> Medidas(double cantidad, double gramosMedida, double comestible,
                              Declaracion declaracion);
// Y la vuelta: medidas × M × e / k; sin conversión si la medida no pesa o el
// alimento no tiene parte comestible.
std::optional<double> CantidadDeMedidas(double medidas, double gramosMedida, double comestible,
                                        Declaracion declaracion);

// Intercambios del macronutriente que el alimento tiene a razón de
// `valorPor100` gramos por 100 g comestibles: Q × k × V / 100 / 10. Sin
// conversión si el valor es un código (negativo).
std::optional<double> Intercambios(double cantidad, double valorPor100, double comestible,
                                   Declaracion declaracion);
// Y la vuelta: intercambios × 10 × 100 / V / k; sin conversión si V no es
// positivo.
std::optional<double> CantidadDeIntercambios(double intercambios, double valorPor100,
                                             double comestible, Declaracion declaracion);

// La misma cantidad expresada con la otra declaración: de bruta a comestible
// se multiplica por e, de comestible a bruta por 100 / Comestible.
std::optional<double> CambiaDeclaracion(double cantidad, double comestible, Declaracion desde,
                                        Declaracion hacia);

// La ración tipo en gramos comestibles: Racion × Comestible / 100.
double RacionComestible(const DatosConversion& alimento);

}  // namespace trofalia::foods
