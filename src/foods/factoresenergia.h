#pragma once
// Factores de energía de los macronutrientes: 3,75 kcal por gramo de hidratos
// de carbono, 4 de proteínas, 9 de grasas y 7 de alcohol. El alcohol de un
// resumen se deduce por diferencia con la energía total, y los kilojulios son
// las kilocalorías × 4,186.

namespace trofalia::foods {

inline constexpr double kKcalPorGramoHidratos = 3.75;
inline constexpr double kKcalPorGramoProteinas = 4;
inline constexpr double kKcalPorGramoGrasas = 9;
inline constexpr double kKcalPorGramoAlcohol = 7;
inline constexpr double kKilojuliosPorKcal = 4.186;

// Energía (kcal) de los gramos de hidratos, proteínas y grasas.
double EnergiaMacronutrientes(double hidratos, double proteinas, double grasas);

// Gramos de alcohol que explican la energía total (kcal) que no dan los
// macronutrientes; 0 si la diferencia es negativa.
double GramosAlcohol(double energiaTotal, double hidratos, double proteinas, double grasas);

// Porcentaje de la energía total que da `energia`; 0 si el total no es
// positivo.
double PorcentajeEnergia(double energia, double energiaTotal);

double KilojuliosDeKcal(double kcal);

}  // namespace trofalia::foods
