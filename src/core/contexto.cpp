#include "core/contexto.h"

namespace trofalia::core {

ContextoActual& ContextoActual::instancia() {
    static ContextoActual unico;
    return unico;
}

void ContextoActual::setIdPacienteActual(int id) {
    idPaciente_ = id;
    emit cambiado();
}

void ContextoActual::setFechaEventoActual(const QDate& fecha) {
    fechaEvento_ = fecha;
    emit cambiado();
}

void ContextoActual::setNombrePaciente(const QString& nombre) {
    nombrePaciente_ = nombre;
    emit cambiado();
}

void ContextoActual::MuestraEvento(const QString& texto) {
    textoEvento_ = texto.trimmed() + QStringLiteral("  ");
    emit cambiado();
}

}  // namespace trofalia::core
