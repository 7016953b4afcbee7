#pragma once
// Los menús emergentes con los que la ficha del paciente crea eventos
// ("VISITAS", "Evaluación del Estado Nutricional", "Diseño de dietas",
// "Edades"), hechos con el registro de clases de evento: cada acción lleva en
// data() y en su nombre el texto de su clase ("Datos Básicos"...), y su texto
// sale de mRecursos (5001-5010).

#include <QSqlDatabase>

#include "patients/clasesevento.h"

class QMenu;
class QWidget;

namespace trofalia::ui {

QMenu* CreaMenuEventos(const QSqlDatabase& db, patients::MenuEventos menu, QWidget* padre);

}  // namespace trofalia::ui
