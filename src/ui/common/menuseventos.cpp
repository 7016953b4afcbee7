#include "ui/common/menuseventos.h"

#include <QMenu>

#include "core/funcionesgenerales.h"

namespace trofalia::ui {

QMenu* CreaMenuEventos(const QSqlDatabase& db, patients::MenuEventos menu, QWidget* padre) {
    struct Titulo {
        const char* nombre;
        const char* titulo;
    };
    static const QHash<patients::MenuEventos, Titulo> titulos = {
        {patients::MenuEventos::Visitas, {"mnuVIsitaS", "VISITAS"}},
        {patients::MenuEventos::EvaluacionEstadoNutricional,
         {"mnuEvaluacionEstadoNutricional", "Evaluación del Estado Nutricional"}},
        {patients::MenuEventos::ElaboracionDietas, {"mnuElaboracionDietas", "Diseño de dietas"}},
        {patients::MenuEventos::Edades, {"mnuEdades", "Edades"}},
    };
    const Titulo titulo = titulos.value(menu, {"", ""});
    auto* emergente = new QMenu(QString::fromUtf8(titulo.titulo), padre);
    emergente->setObjectName(QString::fromLatin1(titulo.nombre));
    for (const patients::ClaseEvento* clase : patients::ClasesDelMenu(menu)) {
        QAction* accion = emergente->addAction(core::TextoDeRecurso(db, clase->idTextoMenu));
        accion->setData(clase->clase);
        accion->setObjectName(clase->clase);
    }
    return emergente;
}

}  // namespace trofalia::ui
