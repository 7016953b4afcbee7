#include "ui/common/barraedicion.h"

#include <QAction>
#include <QKeySequence>

#include "ui/common/mensajes.h"

namespace trofalia::ui {

BarraEdicion::BarraEdicion(QWidget* padre) : QToolBar(padre) {
    setObjectName(QStringLiteral("tlbPrincipal"));
    setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    setIconSize(QSize(18, 18));
    const auto accion = [this, padre](const QString& clave, const QString& icono,
                                      const QKeySequence& atajo) {
        QAction* a = addAction(Icono(icono), clave);
        a->setObjectName(clave);
        a->setToolTip(clave);
        if (!atajo.isEmpty()) {
            a->setShortcut(atajo);
            // El atajo sirve en toda la ventana, tenga el foco quien lo tenga.
            a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
            if (padre) {
                padre->addAction(a);
            }
        }
        return a;
    };
    editar_ = accion(QStringLiteral("Editar"), QStringLiteral("btnEditar"), {});
    grabar_ = accion(QStringLiteral("Grabar"), QStringLiteral("btnGrabar"),
                     QKeySequence(Qt::CTRL | Qt::Key_S));
    cancelar_ = accion(QStringLiteral("Cancelar"), QStringLiteral("btnCancelar"),
                       QKeySequence(Qt::Key_Escape));
    informe_ = accion(QStringLiteral("Informe"), QStringLiteral("btnReporte"),
                      QKeySequence(Qt::CTRL | Qt::Key_P));
    addSeparator();
    salir_ = accion(QStringLiteral("Salir"), QStringLiteral("btnSalir"), {});
    connect(editar_, &QAction::triggered, this, &BarraEdicion::editarPulsado);
    connect(grabar_, &QAction::triggered, this, &BarraEdicion::grabarPulsado);
    connect(cancelar_, &QAction::triggered, this, &BarraEdicion::cancelarPulsado);
    connect(informe_, &QAction::triggered, this, &BarraEdicion::informePulsado);
    connect(salir_, &QAction::triggered, this, &BarraEdicion::salirPulsado);
}

void BarraEdicion::ModoEdicion(bool edicion, bool conInforme) {
    editar_->setEnabled(!edicion);
    informe_->setEnabled(!edicion && conInforme);
    salir_->setEnabled(!edicion);
    grabar_->setEnabled(edicion);
    cancelar_->setEnabled(edicion);
}

}  // namespace trofalia::ui
