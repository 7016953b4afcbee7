#pragma once
// Los componentes (nutrientes) que se muestran por defecto en las tablas:
// lectura de mComponentes con su grupo y su marca PreMostrado, y escritura de
// las marcas en una transacción.

#include <QSqlDatabase>
#include <QString>
#include <QVector>

namespace trofalia::foods {

struct ComponenteVisible {
    int id = 0;
    QString nombre;
    int idGrupoIngesta = 0;
    bool preMostrado = false;
};

QVector<ComponenteVisible> LeeComponentes(const QSqlDatabase& db);
void GrabaComponentesPreMostrados(const QSqlDatabase& db,
                                  const QVector<ComponenteVisible>& componentes);

}  // namespace trofalia::foods
