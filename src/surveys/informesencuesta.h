#pragma once
// Los datos de los dos informes de un estudio: el informe de la encuesta (sus
// días, tomas y elementos con sus cantidades) y las recetas que usa (cada
// receta con sus ingredientes). Los fallos de la base lanzan
// core::ErrorBaseDeDatos.

#include <QSqlDatabase>
#include <QString>
#include <optional>

#include "core/informe.h"

namespace trofalia::surveys {

inline const QString kTituloInformeEncuesta = QStringLiteral("Informe de Encuesta");
inline const QString kTituloRecetasEncuesta = QStringLiteral("Recetas de la encuesta");
inline const QString kSinRecetas = QStringLiteral("No hay recetas en la distribución actual");

// Una fila por elemento, en el orden del calendario, de las ingestas y de los
// elementos: día, ingesta, tipo, nombre y gramos brutos. Nada si el estudio no
// existe.
std::optional<core::ModeloInforme> InformeEncuesta(const QSqlDatabase& db, int idEncuesta);

// Una fila por ingrediente de cada receta del estudio; nada si el estudio no
// usa recetas (kSinRecetas).
std::optional<core::ModeloInforme> InformeRecetasEncuesta(const QSqlDatabase& db, int idEncuesta);

}  // namespace trofalia::surveys
