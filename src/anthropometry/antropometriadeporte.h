#pragma once
// Los cálculos de la antropometría para deportistas a partir de un estudio:
// IMC, suma de seis pliegues, perímetros corregidos, composición en cuatro
// compartimentos (grasa de Faulkner, músculo de Martin, hueso de Rocha y
// residual), somatotipo de Heath y Carter, peso ideal para un porcentaje
// graso objetivo, superficie corporal de DuBois y los valores que solo van
// al informe (grasa de Yuhasz, peso residual de Würch, peso magro).
//
// Sin base de datos ni ventanas. Cada resultado es opcional: falta cuando no
// hay medidas para él o cuando la aritmética no da un número (una división
// por cero, una potencia de un negativo).

#include <optional>

#include "anthropometry/somatotipo.h"

namespace trofalia::anthropometry {

enum class SexoDeportista { Varon, Mujer };

// El porcentaje graso objetivo que se propone: 10 a un varón, 12 a una mujer.
double PorcentajeGrasoPropuesto(SexoDeportista sexo);

struct MedidasDeporte {
    double peso = 0;   // kg
    double talla = 0;  // cm
    // Pliegues, mm.
    double pliegueBiceps = 0;
    double pliegueTriceps = 0;
    double pliegueSubescapular = 0;
    double pliegueSuprailiaco = 0;
    double plieguePierna = 0;
    double pliegueAbdominal = 0;
    double pliegueMuslo = 0;
    // Diámetros, cm.
    double diametroBiestiloideo = 0;
    double diametroHumero = 0;
    double diametroFemur = 0;
    // Perímetros, cm.
    double perimetroAntebrazo = 0;
    double perimetroBrazo = 0;
    double perimetroMuslo = 0;
    double perimetroPierna = 0;

    // Los siete pliegues mayores que 0.
    bool pliegues() const;
    // Los siete pliegues, los tres diámetros y los cuatro perímetros mayores que 0.
    bool completas() const;
    // Ninguna medida por encima de kMedidaMaxima: un valor así es un error al
    // teclear, y con él las fórmulas desbordan.
    bool posibles() const;
};

// Ninguna medida del cuerpo llega a 1000 (cm, mm o kg).
inline constexpr double kMedidaMaxima = 1000;

struct ResultadosDeporte {
    std::optional<double> imc;
    std::optional<double> sumaSeisPliegues;
    // Con las medidas completas:
    std::optional<double> brazoCorregido;
    std::optional<double> musloCorregido;
    std::optional<double> piernaCorregida;
    std::optional<double> grasaPorcentaje;
    std::optional<double> grasaKg;
    std::optional<double> musculoKg;
    std::optional<double> musculoPorcentaje;
    std::optional<double> huesoKg;
    std::optional<double> huesoPorcentaje;
    std::optional<double> residualPorcentaje;
    std::optional<double> residualKg;
    std::optional<Somatotipo> somatotipo;
    std::optional<double> pesoIdeal;
    std::optional<double> diferenciaPeso;  // peso ideal - peso
    std::optional<double> superficie;      // m²
    // Solo para el informe:
    std::optional<double> grasaSeisPliegues;  // Yuhasz
    std::optional<double> pesoResidual;       // Würch
    std::optional<double> magroPorcentaje;
    std::optional<double> magroKg;

    // Si el cálculo llegó hasta el final (peso, talla y medidas completas).
    bool completo = false;
};

ResultadosDeporte CalculaAntropometriaDeporte(const MedidasDeporte& medidas, SexoDeportista sexo,
                                              double porcentajeObjetivo);

}  // namespace trofalia::anthropometry
