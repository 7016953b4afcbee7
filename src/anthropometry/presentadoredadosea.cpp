#include "anthropometry/presentadoredadosea.h"

#include <QSqlQuery>
#include <algorithm>

#include "core/basededatos.h"
#include "core/errorformulario.h"
#include "core/fechas.h"
#include "core/sqltransaction.h"

namespace trofalia::anthropometry {

namespace {

QVariant valorONulo(const std::optional<double>& valor) {
    return valor ? QVariant(*valor) : QVariant(QMetaType(QMetaType::Double));
}

}  // namespace

PresentadorEdadOsea::PresentadorEdadOsea(QSqlDatabase db) : db_(std::move(db)) {}

void PresentadorEdadOsea::Abrir(int idPaciente, int idEvento, const QDate& hoy) {
    const PacienteMaduracion paciente = LeePacienteMaduracion(db_, idPaciente);
    idPaciente_ = idPaciente;
    idEstudio_ = idEvento;
    paciente_ = paciente;
    fecha_ = hoy;
    elementos_ = LeeElementosOseos(db_);
    tabla_ = TablaPuntuaciones::Lee(db_);
    elegido_ = 1;
    lee();
}

void PresentadorEdadOsea::lee() {
    nota_.clear();
    leidos_.fill(0);
    if (idEstudio_ == kNuevo) {
        nota_ = MotivoSinEstudioNuevo(paciente_.nacimiento, fecha_);
        editando_ = nota_.isEmpty();
    } else {
        const QVariant fecha = core::ValorEscalar(
            db_,
            QStringLiteral("SELECT Fecha FROM tPacienteEdadOsea WHERE id = ? AND idPaciente = ?"),
            {idEstudio_, idPaciente_});
        if (fecha.isNull()) {
            throw core::ErrorFormulario({QStringLiteral("El estudio de edad ósea ya no existe.")});
        }
        fecha_ = fecha.toDate();
        const core::Instantanea detalles = core::AbreConsulta(
            db_,
            QStringLiteral("SELECT idElementoOseo, idEstadoOseo FROM tPacienteEdadOseaDetalles "
                           "WHERE idPacienteEdadOsea = ?"),
            {idEstudio_});
        for (int i = 0; i < detalles.filas(); ++i) {
            const int elemento = detalles.valor(i, QStringLiteral("idElementoOseo")).toInt();
            const int estadio = detalles.valor(i, QStringLiteral("idEstadoOseo")).toInt();
            if (elemento >= 1 && elemento <= kElementosOseos && estadio >= 0 &&
                estadio <= kEstadiosOseos) {
                leidos_[elemento - 1] = estadio;
            }
        }
        editando_ = false;
    }
    estadios_ = leidos_;
    edadAnios_.reset();
    if (paciente_.nacimiento.isValid()) {
        edadAnios_ = core::CalculaEdad(paciente_.nacimiento, false, fecha_);
    }
}

int PresentadorEdadOsea::estadio(int elemento) const {
    return elemento >= 1 && elemento <= kElementosOseos ? estadios_.at(elemento - 1) : 0;
}

void PresentadorEdadOsea::FijaEstadio(int elemento, int estadio) {
    if (!editando_ || elemento < 1 || elemento > kElementosOseos || estadio < 0 ||
        estadio > kEstadiosOseos) {
        return;
    }
    estadios_[elemento - 1] = estadio;
}

void PresentadorEdadOsea::EligeElemento(int elemento) {
    elegido_ = std::clamp(elemento, 1, kElementosOseos);
}

const PuntuacionEstadio* PresentadorEdadOsea::puntuacion(int elemento, int estadio) const {
    return tabla_.Busca(elemento, estadio, mujer());
}

QString PresentadorEdadOsea::ImportaTabla(const QByteArray& fichero) {
    const int filas = ImportaTablaPuntuaciones(db_, fichero);
    tabla_ = TablaPuntuaciones::Lee(db_);
    return QStringLiteral("Tabla de puntuaciones importada: %1 estadios.").arg(filas);
}

void PresentadorEdadOsea::Editar() {
    if (puedeEditar()) {
        editando_ = true;
    }
}

bool PresentadorEdadOsea::Cancelar() {
    if (idEstudio_ == kNuevo) {
        return false;
    }
    lee();
    return true;
}

QString PresentadorEdadOsea::Grabar() {
    if (!editando_) {
        throw core::ErrorFormulario(
            {nota_.isEmpty() ? QStringLiteral("Pulse «Editar» antes de grabar.") : nota_});
    }
    const EdadesOseas calculadas = edades();
    const QVariantList valores = {
        valorONulo(calculadas.rus.edad),  valorONulo(calculadas.rus.puntaje),
        valorONulo(calculadas.carp.edad), valorONulo(calculadas.carp.puntaje),
        valorONulo(calculadas.tw20.edad), valorONulo(calculadas.tw20.puntaje)};
    core::SqlTransaction transaccion(db_);
    int id = idEstudio_;
    QString mensaje;
    if (id == kNuevo) {
        id = core::InsertaYDevuelveClave(
            db_,
            QStringLiteral("INSERT INTO tPacienteEdadOsea (idPaciente, Fecha, EdadRUS, PuntajeRUS, "
                           "EdadCARP, PuntajeCARP, EdadTW20, PuntajeTW20, Visible) "
                           "VALUES (?, ?, ?, ?, ?, ?, ?, ?, TRUE)"),
            QVariantList{idPaciente_, fecha_} + valores);
        mensaje = QStringLiteral("Elemento grabado");
    } else {
        const QSqlQuery actualizada = core::Ejecuta(
            db_,
            QStringLiteral("UPDATE tPacienteEdadOsea SET Fecha = ?, EdadRUS = ?, PuntajeRUS = ?, "
                           "EdadCARP = ?, PuntajeCARP = ?, EdadTW20 = ?, PuntajeTW20 = ? "
                           "WHERE id = ?"),
            QVariantList{fecha_} + valores + QVariantList{id});
        if (actualizada.numRowsAffected() < 1) {
            throw core::ErrorFormulario(
                {QStringLiteral("El estudio de edad ósea ya no existe: no se ha actualizado.")});
        }
        core::Ejecuta(
            db_,
            QStringLiteral("DELETE FROM tPacienteEdadOseaDetalles WHERE idPacienteEdadOsea = ?"),
            {id});
        mensaje = QStringLiteral("Elemento Actualizado");
    }
    for (int elemento = 1; elemento <= kElementosOseos; ++elemento) {
        core::Ejecuta(db_,
                      QStringLiteral("INSERT INTO tPacienteEdadOseaDetalles (idPacienteEdadOsea, "
                                     "idElementoOseo, idEstadoOseo) VALUES (?, ?, ?)"),
                      {id, elemento, estadios_.at(elemento - 1)});
    }
    transaccion.commit();
    idEstudio_ = id;
    lee();
    return mensaje;
}

}  // namespace trofalia::anthropometry
