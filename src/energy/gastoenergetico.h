#pragma once
// El gasto energético de una visita: metabolismo basal (Harris-Benedict con
// el exceso de peso sobre el percentil 75 contado a un cuarto), efecto térmico
// de los alimentos, estimación por grado de actividad, energía según la
// situación fisiológica y la escritura del total de un estudio en su visita.

#include <QSqlDatabase>
#include <QString>
#include <QVector>

#include "anthropometry/referenciascrecimiento.h"

namespace trofalia::energy {

// Origen del gasto energético de una visita.
enum OrigenGasto { kCalculoSimple = 1, kEstudio888 = 2, kEstudioDetallado = 3 };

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
};

// Los cinco grados, por Factor.
QVector<GradoActividad> LeeGradosActividad(const QSqlDatabase& db);

// Total del grado: parte entera de Factor × metabolismo basal; 0 si falta el
// peso de referencia o la talla.
int EstimacionPorGrado(const GradoActividad& grado, const QString& sexo, double pesoReferencia,
                       double talla, double edad,
                       const anthropometry::ReferenciasCrecimiento& referencias);

// Energía para la situación fisiológica: +0, +250 o +500 kcal para las tres
// primeras entradas de la lista (posición 0, 1, 2); 0 sin total.
int EnergiaSegunSituacion(int total, int posicionSituacion);

// Texto del origen del total.
QString TextoOrigen(int origen);

// Grado (1-5) que corresponde a un total para el metabolismo basal dado, con
// los puntos medios entre los factores de los grados.
int GradoDeTotal(const QVector<GradoActividad>& grados, double basal, double total);

// Escribe en la visita el total de un estudio con su origen y su grado,
// salvo que la visita tenga ya un origen de más detalle. Devuelve si cambió.
bool ActualizaGastoVisita(const QSqlDatabase& db, int idVisita, double peso, double talla,
                          double edad, const QString& sexo, int total, int origen,
                          const anthropometry::ReferenciasCrecimiento& referencias);

}  // namespace trofalia::energy
