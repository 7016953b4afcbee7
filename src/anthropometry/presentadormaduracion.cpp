#include "anthropometry/presentadormaduracion.h"

#include <QSqlQuery>
#include <algorithm>

#include "core/basededatos.h"
#include "core/errorformulario.h"
#include "core/fechas.h"
#include "core/numeros.h"

namespace trofalia::anthropometry {

PresentadorMaduracionSexual::PresentadorMaduracionSexual(QSqlDatabase db) : db_(std::move(db)) {}

void PresentadorMaduracionSexual::Abrir(int idPaciente, int idEvento, const QDate& hoy) {
    const PacienteMaduracion paciente = LeePacienteMaduracion(db_, idPaciente);
    idPaciente_ = idPaciente;
    idEvento_ = idEvento;
    paciente_ = paciente;
    fecha_ = hoy;
    genital_ = LeeEscalaMaduracion(db_, EscalaMaduracion::Genital, paciente_.sexo);
    piloso_ = LeeEscalaMaduracion(db_, EscalaMaduracion::Piloso, paciente_.sexo);
    lee();
}

void PresentadorMaduracionSexual::lee() {
    nota_.clear();
    genitalLeida_ = 1;
    pilosoLeida_ = 1;
    if (idEvento_ == kNueva) {
        nota_ = MotivoSinEstudioNuevo(paciente_.nacimiento, fecha_);
        editando_ = nota_.isEmpty();
    } else {
        const core::Instantanea fila = core::AbreConsulta(
            db_,
            QStringLiteral("SELECT Fecha, EstadioGenital, EstadioPiloso FROM "
                           "tPacienteMaduracionSexual WHERE id = ? AND idPaciente = ?"),
            {idEvento_, idPaciente_});
        if (fila.vacia()) {
            throw core::ErrorFormulario({QStringLiteral("La valoración ya no existe.")});
        }
        fecha_ = fila.valor(0, QStringLiteral("Fecha")).toDate();
        genitalLeida_ = std::clamp(fila.valor(0, QStringLiteral("EstadioGenital")).toInt(), 1,
                                   kPosicionesMaduracion);
        pilosoLeida_ = std::clamp(fila.valor(0, QStringLiteral("EstadioPiloso")).toInt(), 1,
                                  kPosicionesMaduracion);
        editando_ = false;
    }
    posicionGenital_ = genitalLeida_;
    posicionPiloso_ = pilosoLeida_;
    edadAnios_.reset();
    if (paciente_.nacimiento.isValid()) {
        edadAnios_ = core::CalculaEdad(paciente_.nacimiento, false, fecha_);
    }
}

const QVector<EstadioMaduracion>& PresentadorMaduracionSexual::estadios(
    EscalaMaduracion escala) const {
    return escala == EscalaMaduracion::Genital ? genital_ : piloso_;
}

int PresentadorMaduracionSexual::posicion(EscalaMaduracion escala) const {
    return escala == EscalaMaduracion::Genital ? posicionGenital_ : posicionPiloso_;
}

void PresentadorMaduracionSexual::FijaPosicion(EscalaMaduracion escala, int posicion) {
    if (!editando_) {
        return;
    }
    const int limitada = std::clamp(posicion, 1, kPosicionesMaduracion);
    (escala == EscalaMaduracion::Genital ? posicionGenital_ : posicionPiloso_) = limitada;
}

std::optional<double> PresentadorMaduracionSexual::edadEscala(EscalaMaduracion escala) const {
    return EdadDePosicion(estadios(escala), posicion(escala));
}

std::optional<double> PresentadorMaduracionSexual::edadBiologica() const {
    const auto genital = edadEscala(EscalaMaduracion::Genital);
    const auto piloso = edadEscala(EscalaMaduracion::Piloso);
    if (!genital || !piloso) {
        return std::nullopt;
    }
    return (*genital + *piloso) / 2;
}

QString PresentadorMaduracionSexual::textoEdadBiologica() const {
    const auto edad = edadBiologica();
    return edad ? core::FormatoNumero(*edad, QStringLiteral("0.0;-0.0; ")) : QString();
}

QString PresentadorMaduracionSexual::marca() const {
    if (posicionGenital_ == 1 && posicionPiloso_ == 1) {
        return QStringLiteral("<=");
    }
    if (posicionGenital_ == kPosicionesMaduracion && posicionPiloso_ == kPosicionesMaduracion) {
        return QStringLiteral(">=");
    }
    return {};
}

void PresentadorMaduracionSexual::Editar() {
    if (puedeEditar()) {
        editando_ = true;
    }
}

bool PresentadorMaduracionSexual::HayCambios() const {
    return posicionGenital_ != genitalLeida_ || posicionPiloso_ != pilosoLeida_;
}

bool PresentadorMaduracionSexual::Cancelar() {
    if (idEvento_ == kNueva) {
        return false;
    }
    lee();
    return true;
}

QString PresentadorMaduracionSexual::Grabar() {
    if (!editando_) {
        throw core::ErrorFormulario(
            {nota_.isEmpty() ? QStringLiteral("Pulse «Editar» antes de grabar.") : nota_});
    }
    QString mensaje;
    if (idEvento_ == kNueva) {
        idEvento_ = core::InsertaYDevuelveClave(
            db_,
            QStringLiteral("INSERT INTO tPacienteMaduracionSexual (idPaciente, Fecha, "
                           "EstadioGenital, EstadioPiloso, Descripcion, Visible) "
                           "VALUES (?, ?, ?, ?, ?, TRUE)"),
            {idPaciente_, fecha_, posicionGenital_, posicionPiloso_, QStringLiteral("---")});
        mensaje = QStringLiteral("Estadio grabado");
    } else {
        const QSqlQuery actualizada = core::Ejecuta(
            db_,
            QStringLiteral("UPDATE tPacienteMaduracionSexual SET Fecha = ?, EstadioGenital = ?, "
                           "EstadioPiloso = ?, Descripcion = ? WHERE id = ?"),
            {fecha_, posicionGenital_, posicionPiloso_, QStringLiteral("---"), idEvento_});
        if (actualizada.numRowsAffected() < 1) {
            throw core::ErrorFormulario(
                {QStringLiteral("La valoración ya no existe: no se ha actualizado.")});
        }
        mensaje = QStringLiteral("Estadio Actualizado");
    }
    lee();
    return mensaje;
}

}  // namespace trofalia::anthropometry
