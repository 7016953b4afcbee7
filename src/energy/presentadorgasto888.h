#pragma once
// La lógica de la ventana del estudio 8+8+8 de una visita (frmGastoEnergetico):
// el día repartido en sueño, trabajo y tiempo libre (con el deporte dentro),
// las actividades de trabajo y de ocio con su grado equivalente, el reparto de
// la dieta, las cuatro cifras del gasto, y la grabación del estudio junto con
// el total de la visita en una sola transacción. No tiene widgets: la ventana
// solo enlaza sus controles con él.
//
// Errores: los datos que faltan o no se aceptan, ErrorFormulario con el texto
// para el usuario; los fallos de la base, core::ErrorBaseDeDatos (la
// transacción deja la base como estaba).

#include <QSqlDatabase>
#include <QString>
#include <QVector>
#include <optional>

#include "energy/actividades.h"
#include "energy/datosgasto.h"
#include "energy/gastoenergetico.h"

namespace trofalia::energy {

class PresentadorGasto888 {
public:
    // Posiciones de los deslizadores, de media en media hora: sueño de 5 a
    // 10 horas, tiempo libre de 11 a 3 horas (así el trabajo nunca baja de 3).
    static constexpr int kMaxPosicionSueno = 10;
    static constexpr int kMaxPosicionOcio = 16;

    explicit PresentadorGasto888(QSqlDatabase db);

    // Abre el estudio de la visita: el guardado en modo consulta o uno nuevo
    // en modo edición. ErrorFormulario si la visita no existe o le faltan el
    // peso o la talla (la ventana avisa y se cierra).
    void Abrir(int idVisita);

    const QVector<ActividadDetallada>& actividadesTrabajo() const { return trabajo_; }
    const QVector<ActividadDetallada>& actividadesOcio() const { return ocio_; }

    bool editando() const { return editando_; }
    bool hayEstudioGuardado() const { return idEstudio_.has_value(); }
    void Editar() { editando_ = true; }
    // Vuelve a leer el estudio guardado; false si no lo hay (la ventana se
    // cierra).
    bool Cancelar();

    int posicionSueno() const { return posicionSueno_; }
    int posicionOcio() const { return posicionOcio_; }
    void FijaPosicionSueno(int posicion);
    // Al bajar el tiempo libre, el deporte se recorta a él.
    void FijaPosicionOcio(int posicion);

    double horasSueno() const { return 5 + posicionSueno_ / 2.0; }
    double horasOcio() const { return 11 - posicionOcio_ / 2.0; }
    double horasTrabajo() const { return 24 - horasSueno() - horasOcio(); }
    // Vacío si se han dejado en blanco.
    std::optional<double> horasDeporte() const { return horasDeporte_; }
    // Las horas de deporte no pasan del tiempo libre ni bajan de 0; vacío las
    // deja en blanco.
    void FijaHorasDeporte(std::optional<double> horas);

    const RepartoDieta& reparto() const { return reparto_; }
    // Vacío deja el porcentaje en blanco; ErrorFormulario si proteínas y
    // grasas pasarían de 100.
    void FijaProteinas(std::optional<double> valor) { reparto_.FijaProteinas(valor); }
    void FijaGrasas(std::optional<double> valor) { reparto_.FijaGrasas(valor); }

    int idTrabajo() const { return idTrabajo_; }
    int idOcio() const { return idOcio_; }
    // Un id que no está en su lista deja la actividad sin elegir.
    void EligeTrabajo(int idActividad);
    void EligeOcio(int idActividad);
    // El grado equivalente de cada actividad elegida y el texto que se
    // muestra de él.
    std::optional<GradoActividad> gradoTrabajo() const;
    std::optional<GradoActividad> gradoOcio() const;
    QString descripcionTrabajo() const;
    QString descripcionOcio() const;
    // Lo que describe el sueño y el tiempo libre sin deporte: la
    // DescripcionDeporte del grado de Factor 1 y la del de Factor 1.5; vacío
    // si no hay tal grado.
    QString descripcionSueno() const;
    QString descripcionTiempoLibre() const;

    // Las cuatro cifras; vacío si no se pueden calcular (falta una
    // actividad, un grado, las horas de deporte o un porcentaje).
    std::optional<CifrasGasto> Cifras() const;

    // Graba el estudio y escribe su total en la visita (origen 8+8+8, que no
    // sustituye a un estudio detallado). Devuelve el mensaje para el usuario
    // y vuelve al modo consulta. ErrorFormulario("Faltan datos") si el
    // estudio no está completo; con su mensaje si el reparto pasa de 100.
    QString Grabar();

private:
    void leeEstudio();
    QString descripcionDeporteDelFactor(double factor) const;
    std::optional<GradoActividad> gradoDe(const QVector<ActividadDetallada>& lista,
                                          int idActividad) const;

    QSqlDatabase db_;
    DatosVisitaGasto datos_;
    QVector<GradoActividad> grados_;
    QVector<ActividadDetallada> trabajo_;
    QVector<ActividadDetallada> ocio_;
    std::optional<int> idEstudio_;
    bool editando_ = false;
    int posicionSueno_ = 6;
    int posicionOcio_ = 6;
    std::optional<double> horasDeporte_ = 0.0;
    RepartoDieta reparto_;
    int idTrabajo_ = 0;
    int idOcio_ = 0;
};

}  // namespace trofalia::energy
