#include "anthropometry/imcparalaedad.h"

namespace trofalia::anthropometry {

namespace {

constexpr int kImc = 19;

}  // namespace

CategoriaImc ClasificaImc(TablaImc tabla, double z, double percentil) {
    switch (tabla) {
        case TablaImc::Oms0a5:
            if (z > 3) {
                return {QStringLiteral("Sobrepeso"), Semaforo::Rojo};
            }
            if (z > 2) {
                return {QStringLiteral("Riesgo de sobrepeso"), Semaforo::Ambar};
            }
            if (z < -3) {
                return {QStringLiteral("Emaciación grave"), Semaforo::Rojo};
            }
            if (z < -2) {
                return {QStringLiteral("Emaciación"), Semaforo::Ambar};
            }
            return {QStringLiteral("Normal"), Semaforo::Verde};
        case TablaImc::Oms5a19:
            if (z > 2) {
                return {QStringLiteral("Obesidad"), Semaforo::Rojo};
            }
            if (z > 1) {
                return {QStringLiteral("Sobrepeso"), Semaforo::Ambar};
            }
            if (z < -3) {
                return {QStringLiteral("Delgadez grave"), Semaforo::Rojo};
            }
            if (z < -2) {
                return {QStringLiteral("Delgadez"), Semaforo::Ambar};
            }
            return {QStringLiteral("Normal"), Semaforo::Verde};
        case TablaImc::Cdc:
            if (percentil >= 95) {
                return {QStringLiteral("Obesidad"), Semaforo::Rojo};
            }
            if (percentil >= 85) {
                return {QStringLiteral("Sobrepeso"), Semaforo::Ambar};
            }
            if (percentil < 5) {
                return {QStringLiteral("Bajo peso"), Semaforo::Ambar};
            }
            return {QStringLiteral("Peso saludable"), Semaforo::Verde};
    }
    return {};
}

QString ImcParaLaEdad::Detalle() const {
    return QStringLiteral("P %1 · z %2%3 · %4")
        .arg(QString::number(percentil, 'f', 1), z >= 0 ? QStringLiteral("+") : QString(),
             QString::number(z, 'f', 2), categoria.nombre);
}

std::optional<ImcParaLaEdad> CalculaImcParaLaEdad(const ReferenciasCrecimiento& referencias,
                                                  int sexo, const EdadReferencia& edad,
                                                  Referencia referencia, double imc) {
    if (!(imc > 0)) {
        return std::nullopt;
    }
    const int fuente = referencias.Fuente(kImc, sexo, edad, referencia);
    TablaImc tabla;
    if (fuente == fuente::kOms0a5) {
        tabla = TablaImc::Oms0a5;
    } else if (fuente == fuente::kOms5a19 && edad.porDias < 19) {
        tabla = TablaImc::Oms5a19;
    } else if (fuente == fuente::kCdc && referencia == Referencia::Cdc && edad.porMeses < 20) {
        tabla = TablaImc::Cdc;
    } else {
        return std::nullopt;
    }
    const std::optional<double> z = referencias.Desviacion(kImc, sexo, edad, imc, referencia);
    if (!z) {
        return std::nullopt;
    }
    ImcParaLaEdad resultado;
    resultado.z = *z;
    resultado.percentil = PercentilDeDesviacion(*z);
    resultado.categoria = ClasificaImc(tabla, *z, resultado.percentil);
    resultado.fuente = fuente;
    return resultado;
}

}  // namespace trofalia::anthropometry
