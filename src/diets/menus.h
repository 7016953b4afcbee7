#pragma once
// Días y tomas de un estudio o dieta: el día por su número, si una toma ya
// existe, y la copia de un menú (sus elementos y los valores reales de
// intercambio de su plan). Los fallos de la base lanzan
// core::ErrorBaseDeDatos; CopiaMenu es atómica.

#include <QSqlDatabase>

namespace trofalia::diets {

// Id del día `dia` del estudio; -1 si no existe.
int IdDietaDelDia(const QSqlDatabase& db, int idEncuesta, int dia);
bool ExisteToma(const QSqlDatabase& db, int idEncuesta, int idDieta, int idIngesta);

// Copia los elementos del menú origen al destino y, si el destino existe, los
// valores reales de intercambio entre los planes asociados a los días de los
// dos menús. Todo en una transacción.
void CopiaMenu(const QSqlDatabase& db, int idMenuOrigen, int idMenuDestino);

}  // namespace trofalia::diets
