#pragma once
// Las cajas de número que se confirman con Intro (el asistente de
// intercambios, los estudios del gasto). Lo escrito y aún sin confirmar está
// "pendiente": un refresco no lo pisa mientras la caja tiene el foco, y al
// dejar la caja sin Intro recupera el último valor aceptado. Cambiar de
// ventana o abrir un menú no es dejarla.

#include <QEvent>
#include <QFocusEvent>
#include <QLineEdit>
#include <QObject>
#include <functional>
#include <utility>

namespace trofalia::ui {

// Pone en la caja el texto del valor aceptado, salvo que el usuario esté
// escribiendo en ella algo todavía sin confirmar.
inline void RefrescaCaja(QLineEdit* caja, const QString& aceptado) {
    if (!(caja->hasFocus() && caja->text() != aceptado)) {
        caja->setText(aceptado);
    }
}

// Al dejar la caja con algo escrito y sin Intro llama a `recupera`, que
// vuelve a poner en ella el valor aceptado. Es hijo de la caja.
class RecuperaAlDejarLaCaja : public QObject {
public:
    RecuperaAlDejarLaCaja(QLineEdit* caja, std::function<void()> recupera)
        : QObject(caja), recupera_(std::move(recupera)) {
        caja->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override {
        if (evento->type() == QEvent::FocusOut) {
            const Qt::FocusReason razon = static_cast<QFocusEvent*>(evento)->reason();
            const auto* caja = static_cast<QLineEdit*>(parent());
            if (caja->isModified() && razon != Qt::ActiveWindowFocusReason &&
                razon != Qt::PopupFocusReason) {
                recupera_();
            }
        }
        return QObject::eventFilter(objeto, evento);
    }

private:
    std::function<void()> recupera_;
};

}  // namespace trofalia::ui
