#pragma once
// El catálogo de actividades de los estudios del gasto energético
// (mActividadesDetalladas) y su grado de actividad equivalente. Las lecturas
// lanzan core::ErrorBaseDeDatos si la consulta falla.

#include <QSqlDatabase>
#include <QString>
#include <QVector>
#include <optional>

#include "energy/gastoenergetico.h"

namespace trofalia::energy {

struct ActividadDetallada {
    int id = 0;
    QString nombre;
    double factor = 0;  // kcal por kg y minuto
    bool trabajo = false;
    bool ocio = false;
    bool detallado = false;
};

// En qué lista se ofrece una actividad.
enum class ListaActividades { Trabajo, Ocio, Detallado };

// Las actividades de una lista, por Nombre.
QVector<ActividadDetallada> LeeActividades(const QSqlDatabase& db, ListaActividades lista);

// El grado equivalente a un factor de actividad: el primero, por
// FactorDeCorrespondencia ascendente, cuyo FactorDeCorrespondencia llega al
// factor; una actividad por encima de todos los grados toma el más alto.
// Vacío solo si no hay grados.
std::optional<GradoActividad> GradoEquivalente(const QVector<GradoActividad>& grados,
                                               double factor);

}  // namespace trofalia::energy
