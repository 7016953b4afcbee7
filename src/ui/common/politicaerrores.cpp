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
    QMessageBox caja(QMessageBox::Warning, QStringLiteral("Trofalia"),
                     core::kMensajeConflictoEdicion, QMessageBox::NoButton, padre);
    QAbstractButton* recargar =
        caja.addButton(QStringLiteral("Volver a cargar"), QMessageBox::AcceptRole);
    caja.addButton(QStringLiteral("Seguir editando"), QMessageBox::RejectRole);
    caja.setDefaultButton(qobject_cast<QPushButton*>(recargar));
    caja.exec();
    return caja.clickedButton() == recargar;
}

void MuestraErrorFormulario(QWidget* padre, const core::ErrorFormulario& error) {
    while (QApplication::overrideCursor()) {
        QApplication::restoreOverrideCursor();
    }
    Avisa(padre, error.texto());
}

}  // namespace trofalia::ui
