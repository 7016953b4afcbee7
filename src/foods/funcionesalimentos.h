#pragma once
// Aritmética de nutrientes y grupo de un alimento. GrupoDeAlimento lee la
// base y lanza core::ErrorBaseDeDatos si la consulta falla.

#include <QSqlDatabase>
#include <QtGlobal>

namespace trofalia::foods {

// Grupo de alimentos (mAlimentos.idGrupoAlimentos) del alimento; 25 (el
// último) si no existe, no tiene grupo o su grupo pasa de 25.
qint16 GrupoDeAlimento(const QSqlDatabase& db, int idAlimento);

// Suma dos valores de nutriente respetando los códigos -1 (sin dato) y
// -2 (trazas): un valor conocido gana a un código, y dos códigos dan trazas
// solo si ambos son trazas. El resultado también queda en `a`.
double SumaValorNutriente(double& a, double b);

}  // namespace trofalia::foods
