#include "ui/common/politicaerrores.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

#include "core/registro.h"
#include "ui/common/mensajes.h"

namespace trofalia::ui {

void MuestraErrorInesperado(QWidget* padre, const QString& operacion,
                            const core::ErrorBaseDeDatos& error) {
    core::RegistraError(operacion, error);
    while (QApplication::overrideCursor()) {
        QApplication::restoreOverrideCursor();
    }
    QMessageBox caja(QMessageBox::Critical, QStringLiteral("Trofalia"),
                     kMensajeErrorInesperado.arg(operacion), QMessageBox::Ok, padre);
    caja.setDetailedText(error.detalle());
    caja.exec();
}

bool PreguntaVolverACargar(QWidget* padre) {
    while (QApplication::overrideCursor()) {
        QApplication::restoreOverrideCursor();
    }
    // Botones estándar con su texto: Reset vuelve a cargar, Ignore sigue
    // editando (y es también lo que hace Escape).
    QMessageBox caja(QMessageBox::Warning, QStringLiteral("Trofalia"),
                     core::kMensajeConflictoEdicion, QMessageBox::Reset | QMessageBox::Ignore,
                     padre);
    caja.button(QMessageBox::Reset)->setText(QStringLiteral("Volver a cargar"));
    caja.button(QMessageBox::Ignore)->setText(QStringLiteral("Seguir editando"));
    caja.setDefaultButton(QMessageBox::Reset);
    caja.setEscapeButton(QMessageBox::Ignore);
    return caja.exec() == QMessageBox::Reset;
}

void MuestraErrorFormulario(QWidget* padre, const core::ErrorFormulario& error) {
    while (QApplication::overrideCursor()) {
        QApplication::restoreOverrideCursor();
    }
    Avisa(padre, error.texto());
}

}  // namespace trofalia::ui
