#pragma once
// La ayuda del programa: AyudaHTML/index.html de la instalación (o
// default.html si falta) en el navegador del sistema.

class QWidget;

namespace trofalia::ui {

void AbreAyuda(QWidget* padre);

}  // namespace trofalia::ui
