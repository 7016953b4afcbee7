#pragma once
// Política común para un fallo inesperado de la base de datos: la operación
// se abandona (su SqlTransaction deshace lo escrito al salir la excepción),
// se escribe una línea en el registro sin datos personales y se avisa al
// usuario con un mensaje en español.
//
// Un formulario no válido (core::ErrorFormulario) no es un fallo: se muestran
// sus líneas como aviso y no se escribe nada en el registro.

#include <QString>
#include <utility>

#include "core/basededatos.h"
#include "core/errorformulario.h"

class QWidget;

namespace trofalia::ui {

inline const QString kMensajeErrorInesperado = QStringLiteral(
    "Se ha producido un error inesperado al acceder a la base de datos.\n"
    "La operación «%1» se ha cancelado y no se ha guardado ningún cambio.");

void MuestraErrorInesperado(QWidget* padre, const QString& operacion,
                            const core::ErrorBaseDeDatos& error);

// Avisa de lo que hay que corregir en el formulario.
void MuestraErrorFormulario(QWidget* padre, const core::ErrorFormulario& error);

// Otro puesto grabó el registro que se estaba editando: el usuario elige
// entre volver a cargarlo (true) o seguir editando (false).
bool PreguntaVolverACargar(QWidget* padre);

// Ejecuta `accion`; si falla una sentencia o el formulario no es válido aplica
// la política y devuelve false.
template <typename Accion>
bool EjecutaProtegido(QWidget* padre, const QString& operacion, Accion&& accion) {
    try {
        std::forward<Accion>(accion)();
        return true;
    } catch (const core::ErrorFormulario& error) {
        MuestraErrorFormulario(padre, error);
        return false;
    } catch (const core::ErrorBaseDeDatos& error) {
        MuestraErrorInesperado(padre, operacion, error);
        return false;
    }
}

// Como EjecutaProtegido para una grabación; si otro puesto grabó el registro
// entre medias, pregunta y llama a `volverACargar()` o a
// `seguirEditando(versionActual)`, y devuelve false.
template <typename Accion, typename VolverACargar, typename SeguirEditando>
bool GrabaProtegido(QWidget* padre, const QString& operacion, Accion&& accion,
                    VolverACargar&& volverACargar, SeguirEditando&& seguirEditando) {
    int versionActual = -1;
    const bool grabado = EjecutaProtegido(padre, operacion, [&] {
        try {
            std::forward<Accion>(accion)();
        } catch (const core::ErrorConflictoEdicion& conflicto) {
            versionActual = conflicto.versionActual();
        }
    });
    if (versionActual < 0) {
        return grabado;
    }
    if (PreguntaVolverACargar(padre)) {
        volverACargar();
    } else {
        seguirEditando(versionActual);
    }
    return false;
}

}  // namespace trofalia::ui
