#include "ui/common/frmubicacionenencuesta.h"

#include <QHBoxLayout>
#include <QLabel>

#include "core/contexto.h"

namespace trofalia::ui {

frmUbicacionEnEncuesta::frmUbicacionEnEncuesta(QWidget* padre) : QWidget(padre) {
    setObjectName(QStringLiteral("frmUbicacionEnEncuesta"));
    setAutoFillBackground(true);
    auto* disposicion = new QHBoxLayout(this);
    disposicion->setContentsMargins(8, 2, 8, 2);
    lblNombrePaciente_ = new QLabel(this);
    lblNombrePaciente_->setObjectName(QStringLiteral("lblNombrePaciente"));
    QFont fuentePaciente = lblNombrePaciente_->font();
    fuentePaciente.setBold(true);
    fuentePaciente.setPointSizeF(fuentePaciente.pointSizeF() * 1.2);
    lblNombrePaciente_->setFont(fuentePaciente);
    lblNombreEvento_ = new QLabel(this);
    lblNombreEvento_->setObjectName(QStringLiteral("lblNombreEvento"));
    lblNombreEvento_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QFont fuenteEvento = lblNombreEvento_->font();
    fuenteEvento.setBold(true);
    fuenteEvento.setItalic(true);
    fuenteEvento.setPointSizeF(fuenteEvento.pointSizeF() * 1.5);
    lblNombreEvento_->setFont(fuenteEvento);
    disposicion->addWidget(lblNombrePaciente_);
    disposicion->addStretch();
    disposicion->addWidget(lblNombreEvento_);
    setFixedHeight(36);
    connect(&core::ContextoActual::instancia(), &core::ContextoActual::cambiado, this,
            &frmUbicacionEnEncuesta::actualiza);
    actualiza();
}

QString frmUbicacionEnEncuesta::textoPaciente() const {
    return lblNombrePaciente_->text();
}

QString frmUbicacionEnEncuesta::textoEvento() const {
    return lblNombreEvento_->text();
}

void frmUbicacionEnEncuesta::actualiza() {
    const core::ContextoActual& contexto = core::ContextoActual::instancia();
    lblNombrePaciente_->setText(contexto.nombrePaciente());
    lblNombreEvento_->setText(contexto.textoEvento());
}

}  // namespace trofalia::ui
