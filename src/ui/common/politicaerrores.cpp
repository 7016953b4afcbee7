#include "ui/common/politicaerrores.h"

#include <QApplication>
#include <QMessageBox>

#include "core/registro.h"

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

}  // namespace trofalia::ui
