#pragma once
// La foto del paciente: "Recursos/DeUsuario/Foto/Paciente_<id>.jpg" en la
// carpeta de datos del usuario. La ruta de destino se construye solo con el
// id; el fichero elegido por el usuario solo se lee. Se acepta cualquier
// imagen que Qt sepa leer y se guarda como JPEG.

#include <QString>

namespace trofalia::ui {

QString RutaFotoPaciente(int idPaciente);

// Vacío si se guardó; si no, el mensaje para el usuario.
QString GuardaFotoPaciente(int idPaciente, const QString& rutaOrigen);

// Filtro del diálogo de apertura con los formatos que Qt lee.
QString FiltroImagenes();

}  // namespace trofalia::ui
