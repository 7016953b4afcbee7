#include "ui/common/menuseventos.h"

#include <QMenu>

#include "core/funcionesgenerales.h"

namespace trofalia::ui {

namespace {

struct Entrada {
    int idTexto;
    const char* entrada;
};

QMenu* creaMenu(const QSqlDatabase& db, QWidget* padre, const QString& nombre,
                const QString& titulo, std::initializer_list<Entrada> entradas) {
    auto* menu = new QMenu(titulo, padre);
    menu->setObjectName(nombre);
    for (const Entrada& e : entradas) {
        QAction* accion = menu->addAction(core::TextoDeRecurso(db, e.idTexto));
        accion->setData(QString::fromLatin1(e.entrada));
        accion->setObjectName(QString::fromLatin1(e.entrada));
    }
    return menu;
}

}  // namespace

QMenu* CreaMenuVisitas(const QSqlDatabase& db, QWidget* padre) {
    return creaMenu(db, padre, QStringLiteral("mnuVIsitaS"), QStringLiteral("VISITAS"),
                    {{5006, "verVisita"}, {5007, "verVisitaDetallada"}, {5008, "verDeportes"}});
}

QMenu* CreaMenuEvaluacionEstadoNutricional(const QSqlDatabase& db, QWidget* padre) {
    return creaMenu(db, padre, QStringLiteral("mnuEvaluacionEstadoNutricional"),
                    QStringLiteral("Evaluación del Estado Nutricional"),
                    {{5001, "verEncuesta24h"},
                     {5002, "verEncuestaFrecuenciaReducida"},
                     {5003, "verEncuestaHabitos"}});
}

QMenu* CreaMenuElaboracionDietas(const QSqlDatabase& db, QWidget* padre) {
    return creaMenu(db, padre, QStringLiteral("mnuElaboracionDietas"),
                    QStringLiteral("Diseño de dietas"),
                    {{5004, "verIntercambios"}, {5005, "verGramaje"}});
}

QMenu* CreaMenuEdades(const QSqlDatabase& db, QWidget* padre) {
    return creaMenu(db, padre, QStringLiteral("mnuEdades"), QStringLiteral("Edades"),
                    {{5009, "verMaduracionOsea"}, {5010, "VerMaduracionSexual"}});
}

}  // namespace trofalia::ui
