#include "energy/gastoenergetico.h"

#include <cmath>

#include "core/basededatos.h"
#include "core/numeros.h"

namespace trofalia::energy {

double CalculaMetabolismoBasal(const QString& sexo, double peso, double talla, double edad,
                               const anthropometry::ReferenciasCrecimiento& referencias) {
    const int codigo = sexo == QLatin1String("M") ? 1 : 2;
    const double p75 = referencias.ValorPercentil(1, codigo, edad, 75);
    double pesoUsado = peso;
    if (p75 != -1 && peso > p75) {
        pesoUsado = (peso - p75) * 0.25 + p75;
    }
    if (sexo == QLatin1String("F")) {
        return 655 + 9.56 * pesoUsado + 1.85 * talla - 4.7 * edad;
    }
    if (sexo == QLatin1String("M")) {
        return 66.47 + 13.75 * pesoUsado + 5 * talla - 6.75 * edad;
    }
    return 0;
}

double EfectoTermicoAlimentos(double hidratos, double proteinas, double grasas) {
    return 0.06 * hidratos + 0.15 * proteinas + 0.02 * grasas;
}

QVector<GradoActividad> LeeGradosActividad(const QSqlDatabase& db) {
    const core::Instantanea filas = core::AbreConsulta(
        db, QStringLiteral("SELECT id, Nombre, Factor, Factor8, FactorDeCorrespondencia, "
                           "DescripcionMetodoAbreviado FROM mActividadesCotidianas ORDER BY "
                           "Factor, id"));
    QVector<GradoActividad> grados;
    for (int i = 0; i < filas.filas(); ++i) {
        grados.push_back({filas.valor(i, 0).toInt(), filas.valor(i, 1).toString(),
                          filas.valor(i, 2).toDouble(), filas.valor(i, 3).toDouble(),
                          filas.valor(i, 4).toDouble(), filas.valor(i, 5).toString()});
    }
    return grados;
}

int EstimacionPorGrado(const GradoActividad& grado, const QString& sexo, double pesoReferencia,
                       double talla, double edad,
                       const anthropometry::ReferenciasCrecimiento& referencias) {
    if (!(pesoReferencia > 0) || !(talla > 0)) {
        return 0;
    }
    return static_cast<int>(core::ParteEntera(
        grado.factor * CalculaMetabolismoBasal(sexo, pesoReferencia, talla, edad, referencias)));
}

int EnergiaSegunSituacion(int total, int posicionSituacion) {
    if (total <= 0) {
        return 0;
    }
    switch (posicionSituacion) {
        case 1:
            return total + 250;
        case 2:
            return total + 500;
        default:
            return total;
    }
}

QString TextoOrigen(int origen) {
    switch (origen) {
        case kEstudio888:
            return QStringLiteral("Según cálculo 8+8+8.");
        case kEstudioDetallado:
            return QStringLiteral("Según cálculo Detallado.");
        default:
            return QStringLiteral("Según cálculo simple.");
    }
}

int GradoDeTotal(const QVector<GradoActividad>& grados, double basal, double total) {
    for (int k = 0; k + 1 < grados.size() && k < 4; ++k) {
        const double medio = (grados[k].factor + grados[k + 1].factor) / 2;
        if (core::RedondeaPar(medio * basal) > total) {
            return k + 1;
        }
    }
    return 5;
}

bool ActualizaGastoVisita(const QSqlDatabase& db, int idVisita, double peso, double talla,
                          double edad, const QString& sexo, int total, int origen,
                          const anthropometry::ReferenciasCrecimiento& referencias) {
    const int origenActual =
        core::ValorEscalar(
            db, QStringLiteral("SELECT OrigenGastoEnergetico FROM tVisitas WHERE id = ?"),
            {idVisita})
            .toInt();
    if (origenActual > origen) {
        return false;
    }
    // Los cinco grados en el orden de la tabla.
    const core::Instantanea filas = core::AbreConsulta(
        db, QStringLiteral("SELECT id, Factor FROM mActividadesCotidianas ORDER BY id"));
    QVector<GradoActividad> grados;
    for (int i = 0; i < filas.filas(); ++i) {
        GradoActividad g;
        g.id = filas.valor(i, 0).toInt();
        g.factor = filas.valor(i, 1).toDouble();
        grados.push_back(g);
    }
    const double basal = CalculaMetabolismoBasal(sexo, peso, talla, edad, referencias);
    core::Ejecuta(db,
                  QStringLiteral("UPDATE tVisitas SET idActividadFisica = ?, GastoEnergetico = ?, "
                                 "OrigenGastoEnergetico = ? WHERE id = ?"),
                  {GradoDeTotal(grados, basal, total), total, origen, idVisita});
    return true;
}

}  // namespace trofalia::energy
