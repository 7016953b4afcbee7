#include "ui/common/mensajes.h"

#include <QApplication>
#include <QIcon>

// Los iconos viven en un recurso de esta biblioteca estática: hay que
// registrarlo explícitamente antes de usarlo.
static void registraIconos() {
    Q_INIT_RESOURCE(iconos);
}

namespace trofalia::ui {

namespace {

QMessageBox::StandardButton muestra(QWidget* padre, QMessageBox::Icon icono, const QString& texto,
                                    QMessageBox::StandardButtons botones,
                                    QMessageBox::StandardButton porDefecto,
                                    const QString& detalle = {}, const QString& titulo = {}) {
    while (QApplication::overrideCursor()) {
        QApplication::restoreOverrideCursor();
    }
    QMessageBox caja(icono, titulo.isEmpty() ? QStringLiteral("Trofalia") : titulo, texto, botones,
                     padre);
    if (porDefecto != QMessageBox::NoButton) {
        caja.setDefaultButton(porDefecto);
    }
    if (!detalle.isEmpty()) {
        caja.setInformativeText(detalle);
    }
    return static_cast<QMessageBox::StandardButton>(caja.exec());
}

}  // namespace

void Informa(QWidget* padre, const QString& texto, const QString& titulo) {
    muestra(padre, QMessageBox::Information, texto, QMessageBox::Ok, QMessageBox::Ok, {}, titulo);
}

void Avisa(QWidget* padre, const QString& texto, const QString& detalle) {
    muestra(padre, QMessageBox::Warning, texto, QMessageBox::Ok, QMessageBox::Ok, detalle);
}

void MuestraError(QWidget* padre, const QString& texto, const QString& detalle,
                  const QString& titulo) {
    muestra(padre, QMessageBox::Critical, texto, QMessageBox::Ok, QMessageBox::Ok, detalle, titulo);
}

QMessageBox::StandardButton Pregunta(QWidget* padre, const QString& texto,
                                     QMessageBox::StandardButtons botones,
                                     QMessageBox::StandardButton porDefecto) {
    return muestra(padre, QMessageBox::Question, texto, botones, porDefecto);
}

void RegistraRecursos() {
    static const bool registrados = (registraIconos(), true);
    Q_UNUSED(registrados);
}

void InformaVentanaNoDisponible(QWidget* padre, const QString& titulo) {
    Informa(padre, QStringLiteral(
                       "La ventana «%1» todavía no está disponible en esta versión de Trofalia.")
                       .arg(titulo));
}

QIcon Icono(const QString& nombre) {
    RegistraRecursos();
    return QIcon(QStringLiteral(":/iconos/%1.svg").arg(nombre));
}

}  // namespace trofalia::ui
