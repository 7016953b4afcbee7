#pragma once
// Lo que la ventana de configuración graba con "Aceptar": los datos del
// especialista (sDatosEspecialista) y los componentes que se ven por defecto
// (mComponentes.PreMostrado), juntos en una sola transacción: o queda todo o
// nada. Los fallos lanzan ErrorBaseDeDatos; un componente que no existe
// también es un fallo.

#include <QSqlDatabase>
#include <QVector>

#include "core/informe.h"
#include "foods/componentes.h"

namespace trofalia::foods {

void GrabaConfiguracion(const QSqlDatabase& db, const core::DatosEspecialista& datos,
                        const QVector<ComponenteVisible>& componentes);

}  // namespace trofalia::foods
