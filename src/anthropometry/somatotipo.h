#pragma once
// El somatotipo antropométrico de Heath y Carter: endomorfia, mesomorfia y
// ectomorfia a partir de la talla, el peso, cuatro pliegues, dos diámetros y
// dos perímetros, y su punto en la somatocarta.
//
// Procedencia: las ecuaciones publicadas del método (Carter JEL, Heath BH.
// Somatotyping: development and applications. Cambridge University Press,
// 1990; Carter JEL. The Heath-Carter anthropometric somatotype - instruction
// manual. San Diego State University, 2002):
//   endomorfia = -0.7182 + 0.1451 X - 0.00068 X^2 + 0.0000014 X^3, con
//     X = (tríceps + subescapular + supraespinal) × 170.18 / talla;
//   mesomorfia = 0.858 húmero + 0.601 fémur + 0.188 (brazo - tríceps / 10)
//     + 0.161 (pantorrilla - pliegue de pantorrilla / 10) - 0.131 talla + 4.5;
//   ectomorfia por el cociente talla / peso^(1/3) (HWR): 0.732 HWR - 28.58
//     desde 40.75; 0.463 HWR - 17.63 entre 38.25 y 40.75; 0.1 hasta 38.25.
// El manual da 0.1 a todo componente que resulte nulo o negativo: una
// calificación nunca es cero.
// Unidades: talla, diámetros y perímetros en cm; pliegues en mm; peso en kg.
// Aquí el pliegue suprailíaco que registra el estudio hace de supraespinal.

#include <QVector>

namespace trofalia::anthropometry {

struct Somatotipo {
    double endomorfia = 0;
    double mesomorfia = 0;
    double ectomorfia = 0;

    // Coordenadas de la somatocarta: X = ecto - endo; Y = 2 meso - (endo + ecto).
    double x() const { return ectomorfia - endomorfia; }
    double y() const { return 2 * mesomorfia - (endomorfia + ectomorfia); }
};

struct MedidasSomatotipo {
    double talla = 0;                 // cm
    double peso = 0;                  // kg
    double pliegueTriceps = 0;        // mm
    double pliegueSubescapular = 0;   // mm
    double pliegueSupraespinal = 0;   // mm
    double plieguePantorrilla = 0;    // mm
    double diametroHumero = 0;        // cm, biepicondíleo
    double diametroFemur = 0;         // cm, biepicondíleo
    double perimetroBrazo = 0;        // cm, flexionado y contraído
    double perimetroPantorrilla = 0;  // cm
};

// Calificación mínima de un componente.
inline constexpr double kMinimoComponente = 0.1;

double Endomorfia(double triceps, double subescapular, double supraespinal, double talla);
double Mesomorfia(const MedidasSomatotipo& medidas);
double Ectomorfia(double talla, double peso);

// Los tres componentes. Talla y peso deben ser mayores que 0.
Somatotipo CalculaSomatotipo(const MedidasSomatotipo& medidas);

// Lo que muestran los ejes de la somatocarta: X de -10 a 10 e Y de -14 a 16
// (el contorno de 7-1-1, 1-7-1 y 1-1-7 con holgura), ampliados para que todo
// punto quede dentro con margen, en pasos de 2 en X y de 4 en Y.
struct RangoSomatocarta {
    double xMinimo = -10;
    double xMaximo = 10;
    double yMinimo = -14;
    double yMaximo = 16;
};
RangoSomatocarta RangoParaSomatotipos(const QVector<Somatotipo>& somatotipos);

}  // namespace trofalia::anthropometry
