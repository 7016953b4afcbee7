#include "energy/actividades.h"

#include <algorithm>

#include "core/basededatos.h"

namespace trofalia::energy {

QVector<ActividadDetallada> LeeActividades(const QSqlDatabase& db, ListaActividades lista) {
    QString columna;
    switch (lista) {
        case ListaActividades::Trabajo:
            columna = QStringLiteral("Trabajo");
            break;
        case ListaActividades::Ocio:
            columna = QStringLiteral("Ocio");
            break;
        case ListaActividades::Detallado:
            columna = QStringLiteral("Detallado");
            break;
    }
    const core::Instantanea filas = core::AbreConsulta(
        db,
        QStringLiteral("SELECT id, Nombre, Factor, Trabajo, Ocio, Detallado FROM "
                       "mActividadesDetalladas WHERE %1 = ? ORDER BY Nombre, id")
            .arg(columna),
        {true});
    QVector<ActividadDetallada> actividades;
    for (int i = 0; i < filas.filas(); ++i) {
        const auto campo = [&filas, i](const char* nombre) {
            return filas.valor(i, QString::fromLatin1(nombre));
        };
        actividades.push_back({campo("id").toInt(), campo("Nombre").toString(),
                               campo("Factor").toDouble(), campo("Trabajo").toBool(),
                               campo("Ocio").toBool(), campo("Detallado").toBool()});
    }
    return actividades;
}

std::optional<GradoActividad> GradoEquivalente(const QVector<GradoActividad>& grados,
                                               double factor) {
    if (grados.isEmpty()) {
        return std::nullopt;
    }
    QVector<GradoActividad> ordenados = grados;
    std::stable_sort(ordenados.begin(), ordenados.end(),
                     [](const GradoActividad& a, const GradoActividad& b) {
                         return a.factorDeCorrespondencia < b.factorDeCorrespondencia;
                     });
    for (const GradoActividad& grado : ordenados) {
        if (grado.factorDeCorrespondencia >= factor) {
            return grado;
        }
    }
    return ordenados.constLast();
}

}  // namespace trofalia::energy
