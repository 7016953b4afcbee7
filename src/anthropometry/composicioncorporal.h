#pragma once
// Composición corporal de una visita: los indicadores con su semáforo, la
// clasificación de la grasa corporal, sus límites sanos y la propuesta de peso
// de referencia. Las tablas de referencia se leen una vez (TablasComposicion)
// y los cálculos son funciones puras sobre las medidas de la visita.

#include <QHash>
#include <QSqlDatabase>
#include <QString>
#include <QVector>
#include <optional>

#include "anthropometry/tiposvisita.h"

namespace trofalia::anthropometry {

// Ids fijos de mDatosAntropometricos.
namespace medida {
inline constexpr int kPeso = 1;
inline constexpr int kTalla = 2;
inline constexpr int kBiacromial = 5;
inline constexpr int kBiiliaco = 6;
inline constexpr int kCintura = 7;
inline constexpr int kCadera = 8;
inline constexpr int kBrazo = 9;
inline constexpr int kPliegue11 = 11;
inline constexpr int kTriceps = 12;
inline constexpr int kPliegue13 = 13;
inline constexpr int kTallaSentado = 18;
}  // namespace medida

// Ids de mIndicadores.
namespace indicador {
inline constexpr int kImc = 1;
inline constexpr int kCinturaCadera = 2;
inline constexpr int kAreaMuscularBrazo = 3;
inline constexpr int kAndroginia1 = 4;
inline constexpr int kAndroginia2 = 5;
inline constexpr int kLongitudSubisquiatica = 6;
inline constexpr int kGrasaPliegues = 7;
inline constexpr int kMasaMuscular = 8;
inline constexpr int kAreaBrazo = 9;
inline constexpr int kCintura = 11;
}  // namespace indicador

struct ValorIndicador {
    QString texto;  // vacío si no hay valor
    Semaforo estado = Semaforo::Apagado;
    QString categoria;  // IMC de un niño: su categoría ("Sobrepeso"...)
    QString detalle;    // y su percentil, z y categoría
    QString fuente;     // la referencia de la que sale el detalle
};

// Las medidas listadas en la visita con su valor (0 si no se midió).
struct MedidasVisita {
    QHash<int, double> valores;
    bool listada(int id) const { return valores.contains(id); }
    double valor(int id) const { return valores.value(id, 0.0); }
};

struct LimitesGrasa {
    double minimo = -1;
    double maximo = -1;
};

struct PropuestaPeso {
    double minimo = 0;
    double peso = 0;
    double maximo = 0;
};

class TablasComposicion {
public:
    struct Grupo {
        int id;
        QString sexo;
        int edadMinima;
        int edadMaxima;
    };
    struct Rango {
        int idGrupo;
        int idEstado;
        double minimo;
        double maximo;
    };
    struct BandaEdad {
        int id;
        double minimo;
        double maximo;
    };
    struct Coeficiente {
        int idEdad;
        int idSexo;
        int sumaIdPliegues;
        double C;
        double M;
    };

    static TablasComposicion Carga(const QSqlDatabase& db);

    // Semáforo de un porcentaje de grasa entero para el sexo ("M"/"F") y la
    // edad en años; apagado si la edad no tiene grupo.
    Semaforo ClasificaGrasa(const QString& sexo, int edad, int porcentaje) const;
    std::optional<LimitesGrasa> LimitesSanos(const QString& sexo, int edad) const;
    // C y M de la ecuación de densidad, o nada.
    std::optional<std::pair<double, double>> Coeficientes(int edad, int sexoCodigo,
                                                          int sumaIdPliegues) const;

    QVector<Grupo> grupos;
    QVector<Rango> rangos;
    QVector<BandaEdad> bandas;
    QVector<Coeficiente> coeficientes;

private:
    const Grupo* grupoDe(const QString& sexo, int edad) const;
};

// Porcentaje de grasa de un niño de 8 a 18 años (edad entera) por las
// ecuaciones de Slaughter et al. (1988) con la suma S de los pliegues
// tricipital y subescapular (mm). S ≤ 35: varones 1,21·S − 0,008·S² − I, con I
// = 1,7 (8 a 11 años, prepúberes), 3,4 (12 y 13, púberes) o 5,5 (14 a 18,
// pospúberes), los coeficientes de los niños blancos del estudio; mujeres
// 1,33·S − 0,013·S² − 2,5. S > 35: varones 0,783·S + 1,6; mujeres 0,546·S +
// 9,7. Nada fuera de esas edades o sin los dos pliegues.
std::optional<double> GrasaSlaughter(const QString& sexo, int edadAnios, double triceps,
                                     double subescapular);

// Calcula los indicadores de `filas` (los ids de la rejilla, en su orden).
// `edadAnios` es la edad entera de la visita; `detallada`, el tipo de visita.
// La grasa por pliegues de 8 a 18 años es la de Slaughter (sin semáforo: los
// rangos de grasa son de adultos); a otras edades, la de la ecuación de
// densidad de mCoeficientesCalculoGrasa.
QHash<int, ValorIndicador> CalculaIndicadores(const QVector<int>& filas,
                                              const MedidasVisita& medidas, const QString& sexo,
                                              int edadAnios, bool detallada,
                                              const TablasComposicion& tablas);

// Propuesta de peso de referencia: niños (221 meses o menos) por edad; adultos
// por sexo, complexión (1-3) y talla en cm enteros (la misma, si no la menor
// más cercana, si no la mayor más cercana). Sin talla no hay propuesta de
// adulto. Lanza core::ErrorBaseDeDatos.
std::optional<PropuestaPeso> PropuestaPesoReferencia(const QSqlDatabase& db, int sexoCodigo,
                                                     int complexion, int tallaCm, int edadMeses);

}  // namespace trofalia::anthropometry
