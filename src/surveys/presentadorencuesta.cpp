#include "surveys/presentadorencuesta.h"

#include "surveys/informesencuesta.h"

namespace trofalia::surveys {

PresentadorEncuesta::PresentadorEncuesta(QSqlDatabase db) : db_(std::move(db)) {}

void PresentadorEncuesta::Abre(int idPaciente, std::optional<int> idEncuesta, TipoEstudio tipo) {
    idPaciente_ = idPaciente;
    idEncuesta_ = idEncuesta;
    tipo_ = tipo;
    diaActual_ = 0;
    carga();
    modo_ = idEncuesta_ ? ModoEncuesta::Consulta : ModoEncuesta::Edicion;
}

void PresentadorEncuesta::carga() {
    estudio_.reset();
    if (idEncuesta_) {
        estudio_ = RepositorioEstudios(db_).Lee(*idEncuesta_);
    }
    if (estudio_) {
        nombre = estudio_->nombre;
        descripcion = estudio_->descripcion;
        calendario_ = CalendarioDe(*estudio_);
    } else {
        nombre.clear();
        descripcion.clear();
        calendario_ = CalendarioDe(Estudio{});
    }
    SeleccionaDia(diaActual_);
}

void PresentadorEncuesta::Recarga() {
    carga();
}

ControlesEncuesta PresentadorEncuesta::Controles() const {
    const bool edicion = modo_ == ModoEncuesta::Edicion;
    ControlesEncuesta c;
    c.nombreYDescripcion = edicion;
    c.grabar = edicion;
    c.cancelar = edicion;
    c.calendario = !edicion;
    c.informes = !edicion;
    c.editar = !edicion;
    c.salir = !edicion;
    c.apuntes = !edicion && IdDiaActual().has_value();
    return c;
}

void PresentadorEncuesta::SeleccionaDia(int dia) {
    diaActual_ = dia >= 1 && dia <= kDiasCalendario ? dia : 0;
    nombreDia.clear();
    apuntesDia.clear();
    if (diaActual_ == 0 || !estudio_) {
        return;
    }
    if (const DiaEstudio* d = estudio_->Dia(diaActual_)) {
        nombreDia = d->nombre;
        apuntesDia = d->descripcion;
    }
}

std::optional<int> PresentadorEncuesta::IdDiaActual() const {
    if (diaActual_ == 0) {
        return std::nullopt;
    }
    const CeldaCalendario& celda = calendario_.celdas[diaActual_ - 1];
    if (!celda.definido()) {
        return std::nullopt;
    }
    return celda.idDieta;
}

QString PresentadorEncuesta::TituloDia() const {
    return diaActual_ == 0 ? QString() : TituloDiaCalendario(diaActual_);
}

void PresentadorEncuesta::Editar() {
    modo_ = ModoEncuesta::Edicion;
}

QString PresentadorEncuesta::Grabar(const QDate& hoy) {
    RepositorioEstudios repositorio(db_);
    if (!idEncuesta_) {
        const int id = repositorio.Crea(idPaciente_, nombre, descripcion, tipo_, hoy);
        Abre(idPaciente_, id, tipo_);
        return kGrabadoNuevo;
    }
    repositorio.Actualiza(*idEncuesta_, nombre, descripcion);
    carga();
    modo_ = ModoEncuesta::Consulta;
    return kGrabadoExistente;
}

ResultadoCancelar PresentadorEncuesta::Cancelar() {
    if (!idEncuesta_) {
        return ResultadoCancelar::Abandonado;
    }
    carga();
    modo_ = ModoEncuesta::Consulta;
    return ResultadoCancelar::Recargado;
}

RespuestaBoton PresentadorEncuesta::PulsaIngestas() const {
    if (diaActual_ == 0) {
        return {AccionBoton::Mensaje, kSeleccioneDia, IconoMensaje::Informacion};
    }
    if (!idEncuesta_) {
        return {AccionBoton::Mensaje, kSinEncuesta, IconoMensaje::Error};
    }
    return {AccionBoton::EligeIngestas, {}, IconoMensaje::Informacion};
}

RespuestaBoton PresentadorEncuesta::PulsaIntercambio() const {
    if (diaActual_ == 0) {
        return {AccionBoton::Mensaje, kSeleccioneDia, IconoMensaje::Informacion};
    }
    if (!idEncuesta_) {
        return {AccionBoton::Mensaje, kSinEncuesta, IconoMensaje::Error};
    }
    if (IdDiaActual()) {
        return {AccionBoton::Mensaje, kIntercambioEnDiaConTomas, IconoMensaje::Advertencia};
    }
    return {AccionBoton::AbreIntercambios, {}, IconoMensaje::Informacion};
}

RespuestaBoton PresentadorEncuesta::PulsaConfeccionar() const {
    if (calendario_.diasDefinidos <= 0) {
        return {AccionBoton::Mensaje, kSinElementos, IconoMensaje::Error};
    }
    return {AccionBoton::Confecciona, {}, IconoMensaje::Informacion};
}

std::optional<QString> PresentadorEncuesta::PulsaCopiar() {
    if (diaActual_ == 0) {
        return kSeleccioneDiaACopiar;
    }
    if (!IdDiaActual()) {
        return kDiaSinDefinirACopiar;
    }
    portapapeles_.Copia(diaActual_);
    return std::nullopt;
}

EleccionIngestas PresentadorEncuesta::EligeIngestas() const {
    return EleccionIngestas::Carga(db_, idEncuesta_.value_or(-1), IdDiaActual(), diaActual_);
}

std::optional<QString> PresentadorEncuesta::ImpideApuntes() const {
    if (!IdDiaActual()) {
        return kApuntesSinDia;
    }
    return std::nullopt;
}

std::optional<QString> PresentadorEncuesta::InsertaFechaHora(const QString& fechaHora) {
    if (const auto impide = ImpideApuntes()) {
        return impide;
    }
    const std::optional<QString> apuntes = AnadeFechaHora(apuntesDia, fechaHora);
    if (!apuntes) {
        return kNoCabeTexto;
    }
    apuntesDia = *apuntes;
    return std::nullopt;
}

bool PresentadorEncuesta::GrabaApuntes() {
    if (!idEncuesta_ || !IdDiaActual()) {
        return false;
    }
    const bool grabado =
        RepositorioEstudios(db_).GrabaApuntes(*idEncuesta_, diaActual_, nombreDia, apuntesDia);
    if (grabado) {
        carga();
    }
    return grabado;
}

std::optional<QString> PresentadorEncuesta::ImpideInformeRecetas() const {
    if (!idEncuesta_ || RepositorioEstudios(db_).RecetasDelEstudio(*idEncuesta_).isEmpty()) {
        return kSinRecetas;
    }
    return std::nullopt;
}

}  // namespace trofalia::surveys
