#pragma once
// Política común para un fallo inesperado de la base de datos: la operación
// se abandona (su SqlTransaction deshace lo escrito al salir la excepción),
// se escribe una línea en el registro sin datos personales y se avisa al
// usuario con un mensaje en español.

#include <QString>
#include <utility>

#include "core/basededatos.h"

class QWidget;

namespace trofalia::ui {

inline const QString kMensajeErrorInesperado = QStringLiteral(
    "Se ha producido un error inesperado al acceder a la base de datos.\n"
    "La operación «%1» se ha cancelado y no se ha guardado ningún cambio.");

void MuestraErrorInesperado(QWidget* padre, const QString& operacion,
                            const core::ErrorBaseDeDatos& error);

// Ejecuta `accion`; si falla una sentencia aplica la política y devuelve false.
template <typename Accion>
bool EjecutaProtegido(QWidget* padre, const QString& operacion, Accion&& accion) {
    try {
        std::forward<Accion>(accion)();
        return true;
    } catch (const core::ErrorBaseDeDatos& error) {
        MuestraErrorInesperado(padre, operacion, error);
        return false;
    }
}

}  // namespace trofalia::ui
