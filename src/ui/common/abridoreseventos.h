#pragma once
// Quién abre cada ventana de evento: la ventana principal registra una función
// por ventana (patients::VentanaEvento) y la ficha del paciente la llama con
// lo que la clase del evento pide (id, detallada, tipo de estudio). Una
// ventana sin función registrada aún no existe en esta versión.

#include <QHash>
#include <functional>

#include "patients/clasesevento.h"

namespace trofalia::ui {

class AbridoresEventos {
public:
    using Abridor = std::function<void(const patients::AperturaEvento&)>;

    void Registra(patients::VentanaEvento ventana, Abridor abridor) {
        abridores_.insert(ventana, std::move(abridor));
    }
    bool Existe(patients::VentanaEvento ventana) const { return abridores_.contains(ventana); }
    // Abre la ventana de `apertura`; false si no hay quien la abra.
    bool Abre(const patients::AperturaEvento& apertura) const {
        const auto abridor = abridores_.constFind(apertura.ventana);
        if (abridor == abridores_.constEnd()) {
            return false;
        }
        (*abridor)(apertura);
        return true;
    }

private:
    QHash<patients::VentanaEvento, Abridor> abridores_;
};

}  // namespace trofalia::ui
