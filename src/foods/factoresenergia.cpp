#include "foods/factoresenergia.h"

namespace trofalia::foods {

double EnergiaMacronutrientes(double hidratos, double proteinas, double grasas) {
    return kKcalPorGramoHidratos * hidratos + kKcalPorGramoProteinas * proteinas +
           kKcalPorGramoGrasas * grasas;
}

double GramosAlcohol(double energiaTotal, double hidratos, double proteinas, double grasas) {
    const double resto = energiaTotal - EnergiaMacronutrientes(hidratos, proteinas, grasas);
    return resto > 0 ? resto / kKcalPorGramoAlcohol : 0;
}

double PorcentajeEnergia(double energia, double energiaTotal) {
    return energiaTotal > 0 ? energia / energiaTotal * 100 : 0;
}

double KilojuliosDeKcal(double kcal) {
    return kcal * kKilojuliosPorKcal;
}

}  // namespace trofalia::foods
