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
                           "DescripcionMetodoAbreviado, DescripcionTrabajo, DescripcionDeporte "
                           "FROM mActividadesCotidianas ORDER BY Factor, id"));
    QVector<GradoActividad> grados;
    for (int i = 0; i < filas.filas(); ++i) {
        const auto campo = [&filas, i](const char* columna) {
            return filas.valor(i, QString::fromLatin1(columna));
        };
        grados.push_back(
            {campo("id").toInt(), campo("Nombre").toString(), campo("Factor").toDouble(),
             campo("Factor8").toDouble(), campo("FactorDeCorrespondencia").toDouble(),
             campo("DescripcionMetodoAbreviado").toString(), campo("DescripcionTrabajo").toString(),
             campo("DescripcionDeporte").toString()});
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

int EnergiaSegunSituacion(int total, EstadoFisiologico estado) {
    if (total <= 0) {
        return 0;
    }
    switch (estado) {
        case EstadoFisiologico::Gestacion:
            return total + 250;
        case EstadoFisiologico::Lactancia:
            return total + 500;
        case EstadoFisiologico::Ninguna:
            break;
    }
    return total;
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
                          double edad, const QString& sexo, int total, OrigenGasto origen,
                          const anthropometry::ReferenciasCrecimiento& referencias) {
    const QString sqlOrigen =
        QStringLiteral("SELECT OrigenGastoEnergetico FROM tVisitas WHERE id = ?");
    const core::Instantanea visita = core::AbreConsulta(db, sqlOrigen, {idVisita});
    if (visita.vacia()) {
        throw core::ErrorBaseDeDatos(sqlOrigen, QStringLiteral("La visita ya no existe: no se "
                                                               "ha escrito el gasto energético."));
    }
    const int origenActual = visita.valor(0, QStringLiteral("OrigenGastoEnergetico")).toInt();
    if (origenActual > static_cast<int>(origen)) {
        return false;
    }
    // Los cinco grados en el orden de la tabla.
    const core::Instantanea filas = core::AbreConsulta(
        db, QStringLiteral("SELECT id, Factor FROM mActividadesCotidianas ORDER BY id"));
    QVector<GradoActividad> grados;
    for (int i = 0; i < filas.filas(); ++i) {
        GradoActividad g;
        g.id = filas.valor(i, QStringLiteral("id")).toInt();
        g.factor = filas.valor(i, QStringLiteral("Factor")).toDouble();
        grados.push_back(g);
    }
    const double basal = CalculaMetabolismoBasal(sexo, peso, talla, edad, referencias);
    const QSqlQuery actualizada = core::Ejecuta(
        db,
        // La visita cambia: su versión también, para que otro puesto que la
        // tenga abierta no la pise sin saberlo.
        QStringLiteral("UPDATE tVisitas SET idActividadFisica = ?, GastoEnergetico = ?, "
                       "OrigenGastoEnergetico = ?, Version = Version + 1 WHERE id = ?"),
        {GradoDeTotal(grados, basal, total), total, static_cast<int>(origen), idVisita});
    if (actualizada.numRowsAffected() < 1) {
        throw core::ErrorBaseDeDatos(actualizada.lastQuery(),
                                     QStringLiteral("La visita ya no existe: no se ha escrito "
                                                    "el gasto energético."));
    }
    return true;
}

GastoDeLaVisita::GastoDeLaVisita(QVector<GradoActividad> grados, QSqlDatabase db)
    : grados_(std::move(grados)), db_(std::move(db)) {}

QStringList GastoDeLaVisita::NombresGrados() const {
    QStringList nombres;
    for (const GradoActividad& g : grados_) {
        nombres.push_back(g.nombre);
    }
    return nombres;
}

QString GastoDeLaVisita::DescripcionGrado(int grado) const {
    return grado >= 1 && grado <= grados_.size() ? grados_.at(grado - 1).descripcion : QString();
}

int GastoDeLaVisita::Estimacion(int grado, const QString& sexo, double pesoReferencia, double talla,
                                double edadAnios) const {
    if (grado < 1 || grado > grados_.size()) {
        return 0;
    }
    return EstimacionPorGrado(grados_.at(grado - 1), sexo, pesoReferencia, talla, edadAnios,
                              anthropometry::ReferenciasCrecimiento::Globales(db_));
}

int GastoDeLaVisita::SegunSituacion(int total, EstadoFisiologico estado) const {
    return EnergiaSegunSituacion(total, estado);
}

}  // namespace trofalia::energy
