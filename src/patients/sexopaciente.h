#pragma once
// El sexo del paciente entre capas: la interfaz trabaja con el id del
// catálogo mSexo (1 varón, 2 mujer) y tPaciente guarda el código "M" o "F".
// Solo aquí se traduce uno en otro.

#include <QString>
#include <optional>

namespace trofalia::patients {

// Código guardado para un id de mSexo, o nada si el id no es del catálogo.
std::optional<QString> CodigoDeSexo(int idSexo);
// Id de mSexo para un código guardado, o nada si el código no se conoce.
std::optional<int> IdDeSexo(const QString& codigo);

}  // namespace trofalia::patients
