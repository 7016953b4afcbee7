#pragma once
// Las ingestas recomendadas de un paciente: el grupo base por edad, sexo y
// origen (entre varios, el de id más alto), el suplemento de gestación o
// lactancia según su última visita, el factor de actividad física en los
// componentes que lo admiten y el reparto de la energía (fEnergia × E) entre
// los componentes que lo tienen. También el plan de intercambios de un día,
// que sustituye la energía y los macronutrientes recomendados, y los
// complementos de una toma o un día.
//
// Los fallos de la base lanzan core::ErrorBaseDeDatos.

#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <QVector>
#include <optional>

#include "anthropometry/tiposvisita.h"
#include "foods/nutrientes.h"

namespace trofalia::surveys {

// Lo que la regla necesita de la última visita visible en o antes de la
// fecha del evento.
struct VisitaRecomendacion {
    anthropometry::EstadoFisiologico estado = anthropometry::EstadoFisiologico::Ninguna;
    double gastoEnergetico = 0;  // kcal; 0 si la visita no lo tiene
};

// El paciente tal como lo ve la regla.
struct PacienteRecomendacion {
    double edadAnios = 0;
    int sexo = 2;  // 1 varón, 2 mujer (el código de grupo 3 es «ambos»)
    std::optional<VisitaRecomendacion> visita;
    double factorActividad = 1;  // 0.8 .. 1.2
};

struct GrupoRecomendacion {
    int id = 0;
    QString intervalo;
};

struct Recomendaciones {
    foods::VectorNutrientes valores{};  // cantidades por día; 0 = sin recomendación
    double energia = 0;                 // E, kcal
    std::optional<GrupoRecomendacion> grupo;
    std::optional<GrupoRecomendacion> suplemento;
};

// Aplica la regla a un paciente ya leído, con las tablas del origen dado.
Recomendaciones CalculaRecomendaciones(const QSqlDatabase& db,
                                       const PacienteRecomendacion& paciente, int idOrigen);

// Lee el paciente (edad a la fecha, sexo), su última visita visible en o
// antes de la fecha y su factor de actividad, y aplica la regla. Un paciente
// que no existe no tiene recomendaciones (todo a 0).
Recomendaciones CargaRecomendaciones(const QSqlDatabase& db, int idPaciente, const QDate& fecha,
                                     int idOrigen);

struct OrigenRecomendaciones {
    int id = 0;
    QString nombre;
};
// Los orígenes de las tablas de recomendaciones, por id.
QVector<OrigenRecomendaciones> LeeOrigenesRecomendaciones(const QSqlDatabase& db);

// Un plan de intercambios: energía (kcal) y reparto en % de la energía.
struct PlanIntercambio {
    double energia = 0;
    double hidratos = 0;
    double proteinas = 0;
    double grasas = 0;
};

// Lo que se está mirando en el árbol del menú.
enum class TipoSeleccion { Toma = 300, Dia = 400, Estudio = 500 };

// El plan asociado al día seleccionado (o al día de la toma), si tiene.
std::optional<PlanIntercambio> PlanDeSeleccion(const QSqlDatabase& db, TipoSeleccion tipo, int id);

// Sustituye la energía (1), los kJ (2), los hidratos (10), las proteínas (4)
// y las grasas (5) recomendados por los del plan.
void AplicaPlan(foods::VectorNutrientes& recomendados, const PlanIntercambio& plan);

// Un complemento nutricional de una toma y su cantidad.
struct ComplementoEnToma {
    int idComplemento = 0;
    double cantidad = 0;
};
// Los complementos de la toma, o de todas las tomas del día; nada para un
// estudio.
QVector<ComplementoEnToma> ComplementosDeSeleccion(const QSqlDatabase& db, TipoSeleccion tipo,
                                                   int id);

}  // namespace trofalia::surveys
