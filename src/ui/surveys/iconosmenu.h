#pragma once
// Las imágenes de los nodos del árbol de menús y de los grupos de alimentos:
// una pequeña placa de color con la letra del nodo ("P" paciente, "E"
// estudio, "D" día, "M" toma, "R" receta, "C" complemento) o el número del
// grupo de alimentos ("G" + grupo). Un día con plan de intercambios ("D*")
// lleva la placa con borde.

#include <QIcon>
#include <QString>

namespace trofalia::ui {

QIcon IconoNodoMenu(const QString& imagen);

}  // namespace trofalia::ui
