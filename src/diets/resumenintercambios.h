#pragma once
// El resumen de intercambios de un día con valoración por intercambios, sin
// ventanas: la copia en memoria de su matriz (objetivo y real de cada toma y
// grupo), la suma de los intercambios de cada elemento que entra o sale de
// una toma, las cifras de los medidores del día y de las barras de la toma, y
// la grabación de los valores reales.
//
// La tabla del día tiene 14 filas: para la toma m (1..7), la fila 2m - 1 es
// lo real y la 2m el objetivo; las columnas 1..17 son los grupos de
// intercambio (1..10 hidratos, 11..13 proteicos, 14 grasas, 15..17 los
// hidratos, proteínas y grasas que traen los alimentos de otros grupos).
//
// Carga y Graba lanzan core::ErrorBaseDeDatos si la base falla; Graba escribe
// todo en una transacción y, si falta alguna fila del detalle, no escribe
// nada.

#include <QHash>
#include <QSqlDatabase>
#include <array>

#include "diets/presentadorcomposicion.h"

namespace trofalia::diets {

inline constexpr int kTomasIntercambio = 7;
inline constexpr int kGruposIntercambio = 17;

// Los tres macronutrientes de un resumen: hidratos, proteínas y grasas.
struct TresIntercambios {
    double hc = 0;
    double p = 0;
    double g = 0;
};

// Un medidor del día: el máximo, lo acumulado (nunca negativo) y lo que
// marca, en décimas de intercambio (0..rango).
struct MedidorIntercambios {
    double maximo = 0;
    double acumulado = 0;
    int rango = 0;
    int valor = 0;
    bool lleno = false;
};

// Una barra de la toma. Las fracciones van de 0 a 1 del largo de la barra.
struct BarraIntercambios {
    double objetivo = 0;  // suma del objetivo de la toma, con otros grupos
    double real = 0;      // suma real de la toma, con otros grupos (nunca negativa)
    // Parte de la barra del objetivo que se espera de alimentos de otros
    // grupos (proteínas y grasas).
    double objetivoDeOtros = 0;
    // Largo de la barra de lo real frente al objetivo.
    double llenado = 0;
    // Parte de la barra de lo real que viene de alimentos del propio grupo
    // (proteínas y grasas); se dibuja en el extremo derecho.
    double realDelGrupo = 0;
    // Hidratos: lo real llega al objetivo.
    bool completa = false;
};

// Lo que se dibuja para la toma elegida.
struct FigurasIntercambios {
    MedidorIntercambios diaHc;
    MedidorIntercambios diaP;
    MedidorIntercambios diaG;
    BarraIntercambios tomaHc;
    BarraIntercambios tomaP;
    BarraIntercambios tomaG;
};

class ResumenIntercambios {
public:
    // Lee la valoración del día: false (y todo vacío) si el día no tiene.
    bool Carga(const QSqlDatabase& db, int idDieta);
    void Limpia();
    bool cargado() const { return idIntercambio_ > 0; }
    int idIntercambio() const { return idIntercambio_; }

    // toma 1..7, grupo 1..17; fuera de rango, 0.
    double objetivo(int toma, int grupo) const;
    double real(int toma, int grupo) const;
    // Celda de la tabla del día: fila 1..14, columna 1..17.
    double celda(int fila, int columna) const;

    // Máximos del día de proteínas y grasas, en intercambios, de la energía
    // y el reparto de la valoración.
    double maximoProteinas() const { return maxP_; }
    double maximoGrasas() const { return maxG_; }
    // Objetivo de la toma en los grupos de hidratos (1..10), proteicos
    // (11..13) y grasas (14), sin otros grupos.
    TresIntercambios objetivoToma(int toma) const;

    // Suma (o resta, con valores negativos) los intercambios de un elemento
    // en la fila real de su toma, según la columna de su segundo grupo.
    void AplicaElemento(const AvisoIntercambios& aviso);

    FigurasIntercambios Figuras(int toma) const;

    // Escribe los valores reales de las 7 tomas y 17 grupos.
    void Graba(const QSqlDatabase& db, int idDieta) const;

private:
    double& celdaReal(int toma, int grupo);

    int idIntercambio_ = 0;
    double maxP_ = 0;
    double maxG_ = 0;
    // [fila 0..13][columna 0..17]; la columna 0 no se usa.
    std::array<std::array<double, kGruposIntercambio + 1>, 2 * kTomasIntercambio> tabla_{};
    std::array<TresIntercambios, kTomasIntercambio> objetivosToma_{};
    // Segundo grupo de alimentos -> columna de la tabla en que cuenta.
    QHash<int, int> columnaDeGrupo_;
};

}  // namespace trofalia::diets
