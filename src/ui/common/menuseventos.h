#pragma once
// Los menús emergentes con los que la ficha del paciente crea eventos
// ("VISITAS", "Evaluación del Estado Nutricional", "Diseño de dietas",
// "Edades"). Cada acción lleva en data() el nombre de la entrada de la ficha
// que abre su ventana (verVisita, verEncuesta24h...). Los textos salen de
// mRecursos (5001-5011).

#include <QSqlDatabase>

class QMenu;
class QWidget;

namespace trofalia::ui {

QMenu* CreaMenuVisitas(const QSqlDatabase& db, QWidget* padre);
QMenu* CreaMenuEvaluacionEstadoNutricional(const QSqlDatabase& db, QWidget* padre);
QMenu* CreaMenuElaboracionDietas(const QSqlDatabase& db, QWidget* padre);
QMenu* CreaMenuEdades(const QSqlDatabase& db, QWidget* padre);

}  // namespace trofalia::ui
