#pragma once
// Cajas de mensaje del programa, con el título "Trofalia" y los iconos y
// botones que pide cada aviso. Todas son modales sobre `padre`.

#include <QIcon>
#include <QMessageBox>
#include <QString>

namespace trofalia::ui {

// Con un título propio ("DATO INCORRECTO"...); sin él, el del programa.
void Informa(QWidget* padre, const QString& texto, const QString& titulo = {});
void Avisa(QWidget* padre, const QString& texto, const QString& detalle = {});
// Un error con un título propio ("ERROR"...); sin él, el del programa.
void MuestraError(QWidget* padre, const QString& texto, const QString& detalle = {},
                  const QString& titulo = {});

// Pregunta Sí/No (o Sí/No/Cancelar) con el botón por defecto indicado.
QMessageBox::StandardButton Pregunta(
    QWidget* padre, const QString& texto,
    QMessageBox::StandardButtons botones = QMessageBox::Yes | QMessageBox::No,
    QMessageBox::StandardButton porDefecto = QMessageBox::NoButton);

// "La ventana «X» todavía no está disponible en esta versión de Trofalia."
void InformaVentanaNoDisponible(QWidget* padre, const QString& titulo);

// Registra los recursos de la interfaz (iconos y textos); basta una vez, se
// puede llamar cuantas se quiera.
void RegistraRecursos();

// Icono de la carpeta de iconos del programa por el nombre de su botón
// ("btnGrabar", "imgIconoMujer"...).
QIcon Icono(const QString& nombre);

}  // namespace trofalia::ui
