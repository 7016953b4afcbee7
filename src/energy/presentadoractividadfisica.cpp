#include "energy/presentadoractividadfisica.h"

#include <algorithm>
#include <cmath>

#include "core/basededatos.h"
#include "core/errorformulario.h"
#include "core/numeros.h"
#include "core/sqltransaction.h"
#include "energy/gastoenergetico.h"

namespace trofalia::energy {

namespace {

// Lo que se resta del factor de cada actividad y el factor del sueño, en kcal
// por kg y minuto.
constexpr double kFactorReposo = 0.018;
constexpr double kFactorSueno = 0.002;

// Las horas se teclean con pocos decimales: sumadas o restadas, se quita el
// ruido de la coma flotante (8.3 + 8.3 + 7.4 son 24, no 24.000000000000004)
// para que lo que cabe justo en el día se acepte y el resto no se escriba
// como 3.55e-15.
double sinRuido(double horas) {
    return std::round(horas * 1e9) / 1e9;
}

}  // namespace

PresentadorActividadFisica::PresentadorActividadFisica(QSqlDatabase db) : db_(std::move(db)) {}

void PresentadorActividadFisica::Abrir(int idVisita) {
    datos_ = LeeVisitaDelEstudio(db_, idVisita);
    catalogo_ = LeeActividades(db_, ListaActividades::Detallado);
    leeEstudio();
}

void PresentadorActividadFisica::leeEstudio() {
    const core::Instantanea estudio = core::AbreConsulta(
        db_,
        QStringLiteral("SELECT id, EfectoTermicoP, EfectoTermicoG FROM tPacienteGastoDetallado "
                       "WHERE idVisita = ? ORDER BY id"),
        {datos_.idVisita});
    filas_.clear();
    if (estudio.vacia()) {
        idEstudio_.reset();
        editando_ = true;
        reparto_ = RepartoDieta();
        return;
    }
    idEstudio_ = estudio.valor(0, QStringLiteral("id")).toInt();
    editando_ = false;
    reparto_ = RepartoDieta(estudio.valor(0, QStringLiteral("EfectoTermicoP")).toDouble(),
                            estudio.valor(0, QStringLiteral("EfectoTermicoG")).toDouble());
    const core::Instantanea actividades = core::AbreConsulta(
        db_,
        QStringLiteral("SELECT a.idActividad, m.Nombre, a.Horas, a.KCalorias FROM "
                       "tPacienteGastoDetalladoActividades a LEFT JOIN mActividadesDetalladas m "
                       "ON m.id = a.idActividad WHERE a.idPacienteGastoDetallado = ?"),
        {*idEstudio_});
    for (int i = 0; i < actividades.filas(); ++i) {
        const auto campo = [&actividades, i](const char* nombre) {
            return actividades.valor(i, QString::fromLatin1(nombre));
        };
        filas_.push_back({campo("idActividad").toInt(), campo("Nombre").toString(),
                          campo("Horas").toDouble(), campo("KCalorias").toInt()});
    }
}

bool PresentadorActividadFisica::Cancelar() {
    if (!idEstudio_) {
        return false;
    }
    leeEstudio();
    return true;
}

void PresentadorActividadFisica::Agrega(int idActividad, double horas) {
    const auto actividad =
        std::find_if(catalogo_.cbegin(), catalogo_.cend(),
                     [idActividad](const ActividadDetallada& a) { return a.id == idActividad; });
    if (actividad == catalogo_.cend()) {
        throw core::ErrorFormulario({QStringLiteral("Seleccione!")});
    }
    if (!(horas > 0)) {
        throw core::ErrorFormulario({QStringLiteral("Debe indicar una cantidad para las horas")});
    }
    const double libres = horasSueno();
    if (horas > libres) {
        QStringList lineas = {QStringLiteral("No hay horas disponibles para ese ingreso!")};
        if (libres > 0) {
            lineas << QStringLiteral("Como máximo dispone de ") + core::NumeroATexto(libres);
        }
        throw core::ErrorFormulario(lineas);
    }
    const int kcal = static_cast<int>(
        core::RedondeaPar((actividad->factor - kFactorReposo) * datos_.peso * horas * 60));
    filas_.push_back({actividad->id, actividad->nombre, horas, kcal});
}

void PresentadorActividadFisica::Borra(int fila) {
    if (fila < 0 || fila >= filas_.size()) {
        throw core::ErrorFormulario({QStringLiteral("Debe seleccionar una actividad a borrar")});
    }
    filas_.removeAt(fila);
}

QString PresentadorActividadFisica::ConfirmacionBorrado(int fila) const {
    if (fila < 0 || fila >= filas_.size()) {
        return {};
    }
    return QStringLiteral("Confirme la eliminacion de ") +
           core::NumeroATexto(filas_.at(fila).horas) + QStringLiteral(" horas de ") +
           filas_.at(fila).nombre;
}

double PresentadorActividadFisica::horasActividad() const {
    double suma = 0;
    for (const FilaActividad& fila : filas_) {
        suma += fila.horas;
    }
    return sinRuido(suma);
}

double PresentadorActividadFisica::horasSueno() const {
    return sinRuido(24 - horasActividad());
}

int PresentadorActividadFisica::gastoActividad() const {
    double kcal = 0;
    for (const FilaActividad& fila : filas_) {
        kcal += fila.kcal;
    }
    return static_cast<int>(
        core::RedondeaPar(kcal - horasSueno() * kFactorSueno * datos_.peso * 60));
}

std::optional<CifrasGasto> PresentadorActividadFisica::Cifras() const {
    if (!datos_.completos() || !reparto_.valido()) {
        return std::nullopt;
    }
    return CifrasDelGasto(
        CalculaMetabolismoBasal(datos_.sexo, datos_.peso, datos_.talla, datos_.edad,
                                anthropometry::ReferenciasCrecimiento::Globales(db_)),
        gastoActividad(), reparto_);
}

QString PresentadorActividadFisica::Grabar() {
    if (!datos_.completos()) {
        throw core::ErrorFormulario({AvisoFaltanPesoYTalla()});
    }
    reparto_.Comprueba();
    const std::optional<CifrasGasto> cifras = Cifras();
    const QVariantList valores = {core::RedondeaPar(horasSueno()),
                                  core::RedondeaPar(horasActividad()),
                                  *reparto_.hidratos(),
                                  *reparto_.proteinas(),
                                  *reparto_.grasas(),
                                  cifras->basal,
                                  cifras->actividad,
                                  cifras->efectoTermico,
                                  cifras->total};
    core::SqlTransaction transaccion(db_);
    QString mensaje;
    int idEstudio = 0;
    if (idEstudio_) {
        idEstudio = *idEstudio_;
        QVariantList conClave = valores;
        conClave << idEstudio;
        const QSqlQuery actualizada = core::Ejecuta(
            db_,
            QStringLiteral("UPDATE tPacienteGastoDetallado SET HorasSueno = ?, HorasActividad = ?, "
                           "EfectoTermicoHC = ?, EfectoTermicoP = ?, EfectoTermicoG = ?, "
                           "MetabolismoBasal = ?, GastoActividad = ?, EfectoTermico = ?, "
                           "GETotal = ? WHERE id = ?"),
            conClave);
        if (actualizada.numRowsAffected() < 1) {
            throw core::ErrorBaseDeDatos(actualizada.lastQuery(),
                                         QStringLiteral("El estudio detallado ya no existe: no "
                                                        "se ha actualizado."));
        }
        core::Ejecuta(db_,
                      QStringLiteral("DELETE FROM tPacienteGastoDetalladoActividades WHERE "
                                     "idPacienteGastoDetallado = ?"),
                      {idEstudio});
        mensaje = QStringLiteral("Actividad física actualizada");
    } else {
        QVariantList conVisita = {datos_.idVisita};
        conVisita << valores;
        idEstudio = core::InsertaYDevuelveClave(
            db_,
            QStringLiteral("INSERT INTO tPacienteGastoDetallado (idVisita, HorasSueno, "
                           "HorasActividad, EfectoTermicoHC, EfectoTermicoP, EfectoTermicoG, "
                           "MetabolismoBasal, GastoActividad, EfectoTermico, GETotal) VALUES "
                           "(?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            conVisita);
        mensaje = QStringLiteral("Actividad física grabada");
    }
    for (const FilaActividad& fila : filas_) {
        core::Ejecuta(db_,
                      QStringLiteral("INSERT INTO tPacienteGastoDetalladoActividades VALUES "
                                     "(?, ?, ?, ?)"),
                      {idEstudio, fila.idActividad, fila.horas, fila.kcal});
    }
    ActualizaGastoVisita(db_, datos_.idVisita, datos_.peso, datos_.talla, datos_.edad, datos_.sexo,
                         cifras->total, OrigenGasto::EstudioDetallado,
                         anthropometry::ReferenciasCrecimiento::Globales(db_));
    transaccion.commit();
    idEstudio_ = idEstudio;
    editando_ = false;
    return mensaje;
}

}  // namespace trofalia::energy
