#pragma once
// El gasto energético de una visita: metabolismo basal (Harris-Benedict con
// el exceso de peso sobre el percentil 75 contado a un cuarto), efecto térmico
// de los alimentos, estimación por grado de actividad, energía según la
// situación fisiológica y la escritura del total de un estudio en su visita.

#include <QSqlDatabase>
#include <QString>
#include <QVector>

#include "anthropometry/presentadorvisita.h"
#include "anthropometry/referenciascrecimiento.h"
#include "anthropometry/tiposvisita.h"

namespace trofalia::energy {

using anthropometry::EstadoFisiologico;
using anthropometry::OrigenGasto;

double CalculaMetabolismoBasal(const QString& sexo, double peso, double talla, double edad,
                               const anthropometry::ReferenciasCrecimiento& referencias);

double EfectoTermicoAlimentos(double hidratos, double proteinas, double grasas);

struct GradoActividad {
    int id = 0;
    QString nombre;
    double factor = 0;
    double factor8 = 0;
    double factorDeCorrespondencia = 0;
    QString descripcion;  // DescripcionMetodoAbreviado
    QString descripcionTrabajo;
    QString descripcionDeporte;
};

// Los cinco grados, por Factor.
QVector<GradoActividad> LeeGradosActividad(const QSqlDatabase& db);

// Total del grado: parte entera de Factor × metabolismo basal; 0 si falta el
// peso de referencia o la talla.
int EstimacionPorGrado(const GradoActividad& grado, const QString& sexo, double pesoReferencia,
                       double talla, double edad,
                       const anthropometry::ReferenciasCrecimiento& referencias);

// Energía para la situación fisiológica: +0 sin situación especial, +250 en
// la gestación y +500 en la lactancia; 0 sin total.
int EnergiaSegunSituacion(int total, EstadoFisiologico estado);

// Grado (1-5) que corresponde a un total para el metabolismo basal dado, con
// los puntos medios entre los factores de los grados.
int GradoDeTotal(const QVector<GradoActividad>& grados, double basal, double total);

// Escribe en la visita el total de un estudio con su origen y su grado,
// salvo que la visita tenga ya un origen de más detalle. Devuelve si cambió.
// Lanza core::ErrorBaseDeDatos si falla una sentencia o si la visita no
// existe.
bool ActualizaGastoVisita(const QSqlDatabase& db, int idVisita, double peso, double talla,
                          double edad, const QString& sexo, int total, OrigenGasto origen,
                          const anthropometry::ReferenciasCrecimiento& referencias);

// El gasto que usa la ventana de la visita: los grados leídos una vez y las
// referencias de crecimiento de la conexión, pedidas en cada cálculo (la
// ventana de inspección puede cambiarlas y volver a leerlas).
class GastoDeLaVisita : public anthropometry::CalculoGastoVisita {
public:
    GastoDeLaVisita(QVector<GradoActividad> grados, QSqlDatabase db);

    QStringList NombresGrados() const override;
    QString DescripcionGrado(int grado) const override;
    int Estimacion(int grado, const QString& sexo, double pesoReferencia, double talla,
                   double edadAnios) const override;
    int SegunSituacion(int total, EstadoFisiologico estado) const override;

private:
    QVector<GradoActividad> grados_;
    QSqlDatabase db_;
};

}  // namespace trofalia::energy
