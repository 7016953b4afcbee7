#pragma once
// La lógica de la ventana del estudio detallado de una visita
// (frmActividadFisica): la lista de actividades con sus horas y sus kcal, el
// balance del día (lo que no es actividad cuenta como sueño), las cuatro
// cifras del gasto y la grabación del estudio con sus actividades y el total
// de la visita en una sola transacción. No tiene widgets.
//
// Errores: lo que el usuario no puede agregar o grabar, ErrorFormulario con
// el texto para él; los fallos de la base, core::ErrorBaseDeDatos (la
// transacción deja la base como estaba).

#include <QSqlDatabase>
#include <QString>
#include <QVector>
#include <optional>

#include "energy/actividades.h"
#include "energy/datosgasto.h"

namespace trofalia::energy {

struct FilaActividad {
    int idActividad = 0;
    QString nombre;
    double horas = 0;
    int kcal = 0;  // por encima del basal en esas horas
};

class PresentadorActividadFisica {
public:
    explicit PresentadorActividadFisica(QSqlDatabase db);

    // Abre el estudio de la visita: el guardado en modo consulta o uno nuevo
    // en modo edición. ErrorFormulario si la visita no existe. Sin peso o sin
    // talla se abre igual y datosCompletos() es false (la ventana avisa con
    // AvisoFaltanPesoYTalla()).
    void Abrir(int idVisita);
    bool datosCompletos() const { return datos_.completos(); }

    // Las actividades que se ofrecen (Detallado), por Nombre.
    const QVector<ActividadDetallada>& catalogo() const { return catalogo_; }

    bool editando() const { return editando_; }
    bool hayEstudioGuardado() const { return idEstudio_.has_value(); }
    void Editar() { editando_ = true; }
    // Vuelve a leer el estudio guardado; false si no lo hay.
    bool Cancelar();

    const QVector<FilaActividad>& filas() const { return filas_; }
    // Agrega una actividad del catálogo con sus horas; sus kcal son
    // (Factor − 0.018) × peso × horas × 60, redondeadas con las mitades al
    // par. ErrorFormulario si no hay actividad, si las horas no pasan de 0 o
    // si no caben en las horas de sueño que quedan.
    void Agrega(int idActividad, double horas);
    // Quita la fila; ErrorFormulario si no hay una fila con ese índice.
    void Borra(int fila);
    // Texto de la confirmación antes de borrar la fila.
    QString ConfirmacionBorrado(int fila) const;

    // Las sumas de horas, sin el ruido de la coma flotante.
    double horasActividad() const;
    double horasSueno() const;
    // Σ kcal − horas de sueño × 0.002 × peso × 60, redondeado al par.
    int gastoActividad() const;

    const RepartoDieta& reparto() const { return reparto_; }
    // Vacío deja el porcentaje en blanco; ErrorFormulario si proteínas y
    // grasas pasarían de 100.
    void FijaProteinas(std::optional<double> valor) { reparto_.FijaProteinas(valor); }
    void FijaGrasas(std::optional<double> valor) { reparto_.FijaGrasas(valor); }

    // Las cuatro cifras; vacío sin peso o talla o sin un reparto válido.
    std::optional<CifrasGasto> Cifras() const;

    // Graba el estudio con sus actividades y escribe su total en la visita
    // (origen detallado, que manda sobre los otros). Devuelve el mensaje para
    // el usuario y vuelve al modo consulta. ErrorFormulario("Faltan datos")
    // con un porcentaje en blanco; con su mensaje si el reparto pasa de 100.
    QString Grabar();

private:
    void leeEstudio();

    QSqlDatabase db_;
    DatosVisitaGasto datos_;
    QVector<ActividadDetallada> catalogo_;
    std::optional<int> idEstudio_;
    bool editando_ = false;
    QVector<FilaActividad> filas_;
    RepartoDieta reparto_;
};

}  // namespace trofalia::energy
