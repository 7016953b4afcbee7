#pragma once
// Los textos propios de Qt en español (botones de los mensajes, diálogos de
// ficheros, de impresión y de color, calendario, menús contextuales) y el
// idioma español para los controles (nombres de meses y días, primer día de
// la semana). Los números del programa no dependen de esto: se escriben y se
// leen siempre con el punto (core/numeros.h).

class QApplication;

namespace trofalia::ui {

// Carga qtbase_es de la carpeta de traducciones de Qt y fija el idioma por
// defecto. Sin el fichero devuelve false y el programa sigue con los textos de
// Qt en inglés; no es un fallo que haya que avisar.
bool InstalaTraduccionesQt(QApplication& aplicacion);

}  // namespace trofalia::ui
