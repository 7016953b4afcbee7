#include "energy/presentadorgasto888.h"

#include <algorithm>
#include <cmath>

#include "core/basededatos.h"
#include "core/errorformulario.h"
#include "core/numeros.h"
#include "core/sqltransaction.h"

namespace trofalia::energy {

namespace {

// Factor horario del sueño sobre el basal.
constexpr double kFactorSueno = 0.9;

// El grado con id 2 da el factor del tiempo libre sin deporte.
constexpr int kGradoOcioSinDeporte = 2;

}  // namespace

PresentadorGasto888::PresentadorGasto888(QSqlDatabase db) : db_(std::move(db)) {}

void PresentadorGasto888::Abrir(int idVisita) {
    const DatosVisitaGasto datos = LeeVisitaDelEstudio(db_, idVisita);
    if (!datos.completos()) {
        throw core::ErrorFormulario({AvisoFaltanPesoYTalla()});
    }
    datos_ = datos;
    grados_ = LeeGradosActividad(db_);
    trabajo_ = LeeActividades(db_, ListaActividades::Trabajo);
    ocio_ = LeeActividades(db_, ListaActividades::Ocio);
    leeEstudio();
}

void PresentadorGasto888::leeEstudio() {
    const core::Instantanea fila = core::AbreConsulta(
        db_,
        QStringLiteral("SELECT id, HorasSueno, HorasOcio, HorasDeporte, NivelTrabajo, "
                       "NivelDeporte, EfectoTermicoP, EfectoTermicoG FROM tPacienteGasto888 "
                       "WHERE idVisita = ? ORDER BY id"),
        {datos_.idVisita});
    if (fila.vacia()) {
        idEstudio_.reset();
        editando_ = true;
        posicionSueno_ = 6;
        posicionOcio_ = 6;
        horasDeporte_ = 0.0;
        reparto_ = RepartoDieta();
        idTrabajo_ = trabajo_.isEmpty() ? 0 : trabajo_.constFirst().id;
        idOcio_ = ocio_.isEmpty() ? 0 : ocio_.constFirst().id;
        return;
    }
    const auto campo = [&fila](const char* nombre) {
        return fila.valor(0, QString::fromLatin1(nombre));
    };
    idEstudio_ = campo("id").toInt();
    editando_ = false;
    posicionSueno_ =
        std::clamp(static_cast<int>(std::lround((campo("HorasSueno").toDouble() - 5) * 2)), 0,
                   kMaxPosicionSueno);
    posicionOcio_ =
        std::clamp(static_cast<int>(std::lround((11 - campo("HorasOcio").toDouble()) * 2)), 0,
                   kMaxPosicionOcio);
    FijaHorasDeporte(campo("HorasDeporte").toDouble());
    reparto_ = RepartoDieta(campo("EfectoTermicoP").toDouble(), campo("EfectoTermicoG").toDouble());
    EligeTrabajo(campo("NivelTrabajo").toInt());
    EligeOcio(campo("NivelDeporte").toInt());
}

bool PresentadorGasto888::Cancelar() {
    if (!idEstudio_) {
        return false;
    }
    leeEstudio();
    return true;
}

void PresentadorGasto888::FijaPosicionSueno(int posicion) {
    posicionSueno_ = std::clamp(posicion, 0, kMaxPosicionSueno);
}

void PresentadorGasto888::FijaPosicionOcio(int posicion) {
    posicionOcio_ = std::clamp(posicion, 0, kMaxPosicionOcio);
    FijaHorasDeporte(horasDeporte_);
}

void PresentadorGasto888::FijaHorasDeporte(std::optional<double> horas) {
    horasDeporte_ = horas ? std::optional(std::clamp(*horas, 0.0, horasOcio())) : std::nullopt;
}

void PresentadorGasto888::EligeTrabajo(int idActividad) {
    idTrabajo_ = gradoDe(trabajo_, idActividad) ? idActividad : 0;
}

void PresentadorGasto888::EligeOcio(int idActividad) {
    idOcio_ = gradoDe(ocio_, idActividad) ? idActividad : 0;
}

std::optional<GradoActividad> PresentadorGasto888::gradoDe(const QVector<ActividadDetallada>& lista,
                                                           int idActividad) const {
    const auto actividad =
        std::find_if(lista.cbegin(), lista.cend(),
                     [idActividad](const ActividadDetallada& a) { return a.id == idActividad; });
    if (actividad == lista.cend()) {
        return std::nullopt;
    }
    return GradoEquivalente(grados_, actividad->factor);
}

std::optional<GradoActividad> PresentadorGasto888::gradoTrabajo() const {
    return gradoDe(trabajo_, idTrabajo_);
}

std::optional<GradoActividad> PresentadorGasto888::gradoOcio() const {
    return gradoDe(ocio_, idOcio_);
}

QString PresentadorGasto888::descripcionTrabajo() const {
    const std::optional<GradoActividad> grado = gradoTrabajo();
    return grado ? grado->descripcionTrabajo : QString();
}

QString PresentadorGasto888::descripcionOcio() const {
    const std::optional<GradoActividad> grado = gradoOcio();
    return grado ? grado->descripcionDeporte : QString();
}

QString PresentadorGasto888::descripcionDeporteDelFactor(double factor) const {
    const auto grado = std::find_if(
        grados_.cbegin(), grados_.cend(),
        [factor](const GradoActividad& g) { return std::abs(g.factor - factor) < 1e-9; });
    return grado == grados_.cend() ? QString() : grado->descripcionDeporte;
}

QString PresentadorGasto888::descripcionSueno() const {
    return descripcionDeporteDelFactor(1);
}

QString PresentadorGasto888::descripcionTiempoLibre() const {
    return descripcionDeporteDelFactor(1.5);
}

std::optional<CifrasGasto> PresentadorGasto888::Cifras() const {
    const std::optional<GradoActividad> trabajo = gradoTrabajo();
    const std::optional<GradoActividad> ocio = gradoOcio();
    const auto sinDeporte =
        std::find_if(grados_.cbegin(), grados_.cend(),
                     [](const GradoActividad& g) { return g.id == kGradoOcioSinDeporte; });
    if (!trabajo || !ocio || sinDeporte == grados_.cend() || !reparto_.valido() || !horasDeporte_) {
        return std::nullopt;
    }
    // Las cifras se encadenan desde el basal que se muestra (su parte entera).
    const double basal = core::ParteEntera(
        CalculaMetabolismoBasal(datos_.sexo, datos_.peso, datos_.talla, datos_.edad,
                                anthropometry::ReferenciasCrecimiento::Globales(db_)));
    const double horario = horasSueno() * kFactorSueno + horasTrabajo() * trabajo->factor8 +
                           (horasOcio() - *horasDeporte_) * sinDeporte->factor +
                           *horasDeporte_ * ocio->factor8;
    return CifrasDelGasto(basal, horario / 24 * basal - basal, reparto_);
}

QString PresentadorGasto888::Grabar() {
    if (!horasDeporte_ || !reparto_.completo()) {
        throw core::ErrorFormulario({QStringLiteral("Faltan datos")});
    }
    reparto_.Comprueba();
    const std::optional<CifrasGasto> cifras = Cifras();
    if (!cifras || idTrabajo_ == 0 || idOcio_ == 0) {
        throw core::ErrorFormulario({QStringLiteral("Faltan datos")});
    }
    const QVariantList valores = {
        horasSueno(),       horasTrabajo(), horasOcio(),          *horasDeporte_,
        idTrabajo_,         idOcio_,        *reparto_.hidratos(), *reparto_.proteinas(),
        *reparto_.grasas(), cifras->basal,  cifras->actividad,    cifras->efectoTermico,
        cifras->total};
    core::SqlTransaction transaccion(db_);
    QString mensaje;
    std::optional<int> nuevo;
    if (idEstudio_) {
        QVariantList conClave = valores;
        conClave << *idEstudio_;
        const QSqlQuery actualizada = core::Ejecuta(
            db_,
            QStringLiteral("UPDATE tPacienteGasto888 SET HorasSueno = ?, HorasTrabajo = ?, "
                           "HorasOcio = ?, HorasDeporte = ?, NivelTrabajo = ?, NivelDeporte = ?, "
                           "EfectoTermicoHC = ?, EfectoTermicoP = ?, EfectoTermicoG = ?, "
                           "MetabolismoBasal = ?, GastoActividad = ?, EfectoTermico = ?, "
                           "GETotal = ? WHERE id = ?"),
            conClave);
        if (actualizada.numRowsAffected() < 1) {
            throw core::ErrorBaseDeDatos(actualizada.lastQuery(),
                                         QStringLiteral("El estudio 8+8+8 ya no existe: no se ha "
                                                        "actualizado."));
        }
        mensaje = QStringLiteral("Gasto energético Actualizado");
    } else {
        QVariantList conVisita = {datos_.idVisita};
        conVisita << valores;
        nuevo = core::InsertaYDevuelveClave(
            db_,
            QStringLiteral("INSERT INTO tPacienteGasto888 (idVisita, HorasSueno, HorasTrabajo, "
                           "HorasOcio, HorasDeporte, NivelTrabajo, NivelDeporte, "
                           "EfectoTermicoHC, EfectoTermicoP, EfectoTermicoG, MetabolismoBasal, "
                           "GastoActividad, EfectoTermico, GETotal) VALUES (?, ?, ?, ?, ?, ?, ?, "
                           "?, ?, ?, ?, ?, ?, ?)"),
            conVisita);
        mensaje = QStringLiteral("Gasto energético grabado");
    }
    ActualizaGastoVisita(db_, datos_.idVisita, datos_.peso, datos_.talla, datos_.edad, datos_.sexo,
                         cifras->total, OrigenGasto::Estudio888,
                         anthropometry::ReferenciasCrecimiento::Globales(db_));
    transaccion.commit();
    if (nuevo) {
        idEstudio_ = *nuevo;
    }
    editando_ = false;
    return mensaje;
}

}  // namespace trofalia::energy
