#include "foods/arranquealimentos.h"

#include "core/basededatos.h"
#include "core/registro.h"
#include "foods/almacenexplorador.h"
#include "foods/datosglobales.h"

namespace trofalia::foods {

core::PasosArranque PasosArranqueAlimentos() {
    core::PasosArranque pasos;
    // El almacén del explorador se deriva de la base, sea un fichero o un
    // servidor: si no se puede preparar, el programa arranca igual (sin
    // explorador) y la causa queda registrada.
    pasos.preparaDerivados = [](const QSqlDatabase& db, const QString& directorioUsuario) {
        try {
            AlmacenExplorador().prepara(db, RutaAlmacenExplorador(db, directorioUsuario));
            return true;
        } catch (const core::ErrorBaseDeDatos& error) {
            core::RegistraError(QStringLiteral("preparar el almacén del explorador"), error);
            return false;
        }
    };
    pasos.cargaDatosGlobales = &CargaDatosGlobales;
    return pasos;
}

core::ResultadoArranque Inicio(const core::OpcionesArranque& opciones) {
    return core::Inicio(opciones, PasosArranqueAlimentos());
}

}  // namespace trofalia::foods
