#pragma once
// Lectura y escritura de las visitas: el paciente de la visita, la lista de
// medidas de una visita nueva (las que tienen referencia para el sexo y la
// edad), la visita guardada y su grabación (cabecera y medidas en una sola
// transacción), las últimas medidas anteriores y las listas de apoyo.

#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <QVector>
#include <optional>

#include "anthropometry/referenciascrecimiento.h"
#include "anthropometry/tiposvisita.h"

namespace trofalia::anthropometry {

struct PacienteDeVisita {
    QString sexo;  // "M" o "F"
    QDate nacimiento;
    int sexoCodigo() const { return sexo == QLatin1String("M") ? 1 : 2; }
};

struct FilaMedida {
    int id = 0;
    QString nombre;  // con " (pr)" si usa percentiles reducidos
    QString unidades;
    QString formato;  // Formateo
    bool reducidos = false;
    double minimo = -1;  // límites de referencia; -1 si no hay (NULL en la base)
    double maximo = -1;
    double valor = 0;      // 0: sin medir
    double percentil = 0;  // 0: sin percentil; -1: fuera de rango ("N/D")
    QString fuente;        // de dónde sale su referencia (mFuentesLMS.Nombre)
};

struct DatosVisita {
    int id = -1;
    int idPaciente = 0;
    QDate fecha;
    bool detallada = false;
    EstadoFisiologico estado = EstadoFisiologico::Ninguna;
    OrigenGasto origen = OrigenGasto::EstimacionVisita;
    int gasto = 0;
    int idActividad = 2;
    double grasa = 0;    // bioimpedancia, %
    int complexion = 1;  // posición 0-2
    QString resumen;
    double pesoReferencia = 0;
    bool pesoFijado = false;  // PesoDeReferenciaCalculado
    double pesoHabitual = 0;
    double edadDeMedida = 0;
    double pesoObjetivo = 0;
    double meses = 0;
    QVector<FilaMedida> medidas;
    int version = 0;  // la leída; Graba exige que siga siendo la de la base
};

struct ElementoCatalogo {
    int id = 0;
    QString nombre;
};

struct MedidaAnterior {
    QDate fecha;
    std::optional<double> valor;
};

class RepositorioVisitas {
public:
    explicit RepositorioVisitas(QSqlDatabase db);

    std::optional<PacienteDeVisita> Paciente(int idPaciente) const;

    // Las medidas del catálogo de la vista (básica o detallada), en orden,
    // que tienen al menos un límite de referencia para el sexo y la edad.
    QVector<FilaMedida> MedidasDeVisita(bool detallada, int sexoCodigo, double edadAnios,
                                        const ReferenciasCrecimiento& referencias) const;
    // Lo mismo con la referencia elegida, con la fuente de cada medida.
    QVector<FilaMedida> MedidasDeVisita(bool detallada, int sexoCodigo, const EdadReferencia& edad,
                                        Referencia referencia,
                                        const ReferenciasCrecimiento& referencias) const;

    // La visita guardada, con las medidas de `medidas` completadas con lo
    // guardado (límites, valor y percentil).
    std::optional<DatosVisita> Carga(int idVisita, QVector<FilaMedida> medidas) const;

    // Inserta (id -1, con su fecha) o actualiza la visita y sus medidas, todo
    // en una transacción. Al actualizar, la fecha no se toca; el total y el
    // grado de actividad solo se escriben si el origen es la estimación de la
    // visita, y una medida sin fila guardada se inserta. Devuelve el id. Lanza
    // core::ErrorBaseDeDatos si falla una sentencia, si una visita nueva no
    // tiene fecha o si la visita ya no existe (ninguna fila actualizada), y
    // core::ErrorConflictoEdicion si otro puesto la grabó desde que se leyó
    // `visita.version`; entonces no queda nada escrito. Cada actualización
    // incrementa la versión. Las reglas de la fecha (ni futura ni anterior al
    // nacimiento) son del presentador.
    int Graba(const DatosVisita& visita);

    // Valores de la medida en las visitas visibles del paciente anteriores a
    // `antesDe`, la más reciente primero (como mucho `cuantas`).
    QVector<MedidaAnterior> UltimasMedidas(int idPaciente, int idMedida, const QDate& antesDe,
                                           int cuantas = 5) const;

    // Gasto de los estudios de la visita: el detallado gana al 8+8+8.
    struct GastoEstudio {
        int total = 0;
        OrigenGasto origen = OrigenGasto::Estudio888;
    };
    std::optional<GastoEstudio> GastoDeEstudios(int idVisita) const;

    // Todas las medidas del catálogo (id, nombre, percentiles reducidos).
    QVector<std::pair<ElementoCatalogo, bool>> CatalogoMedidas() const;

    // Valores medidos (> 0) en las visitas visibles del paciente, por fecha.
    QVector<std::pair<QDate, double>> HistorialMedida(int idPaciente, int idMedida) const;

    QVector<ElementoCatalogo> Estados() const;
    QVector<ElementoCatalogo> Complexiones() const;
    QVector<ElementoCatalogo> Indicadores(bool detallada) const;

private:
    QSqlDatabase db_;
};

}  // namespace trofalia::anthropometry
