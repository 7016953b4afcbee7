#include "diets/resumenintercambios.h"

#include <algorithm>
#include <cmath>

#include "core/basededatos.h"
#include "core/numeros.h"
#include "core/sqltransaction.h"
#include "diets/matrizintercambios.h"

namespace trofalia::diets {

using core::AbreConsulta;
using core::ErrorBaseDeDatos;
using core::Instantanea;

namespace {

// Grupos de hidratos que no aportan proteínas ni grasas.
constexpr int kVerduras = 3;
constexpr int kFrutas = 7;

// Tolerancia al comparar sumas de valores de un decimal.
constexpr double kTolerancia = 1e-9;

// Cada valor nuevo se guarda como se muestra: con un decimal.
double ComoSeMuestra(double valor) {
    return core::ValorAlInicio(core::FormatoNumero(valor, QStringLiteral("0.0;-0.0; ")));
}

double NoNegativo(double valor) {
    return valor > 0 ? valor : 0;
}

double Fraccion(double parte, double total) {
    return std::clamp(parte / total, 0.0, 1.0);
}

int Decimas(double valor) {
    return static_cast<int>(std::lround(valor * 10));
}

MedidorIntercambios Medidor(double maximo, double acumulado) {
    MedidorIntercambios m;
    m.maximo = maximo;
    m.acumulado = NoNegativo(acumulado);
    m.rango = std::max(0, Decimas(maximo));
    m.valor = std::clamp(Decimas(std::min(m.acumulado, maximo)), 0, m.rango);
    m.lleno = maximo > 0 && m.acumulado + kTolerancia >= maximo;
    return m;
}

const QString kSqlIdValoracion =
    QStringLiteral("SELECT idIntercambioAsociado FROM tDieta WHERE Id = ?");

int IdValoracion(const QSqlDatabase& db, int idDieta) {
    return core::ValorEscalar(db, kSqlIdValoracion, {idDieta}).toInt();
}

}  // namespace

void ResumenIntercambios::Limpia() {
    idIntercambio_ = 0;
    maxP_ = 0;
    maxG_ = 0;
    tabla_ = {};
    objetivosToma_ = {};
    columnaDeGrupo_.clear();
}

bool ResumenIntercambios::Carga(const QSqlDatabase& db, int idDieta) {
    Limpia();
    const int id = IdValoracion(db, idDieta);
    if (id <= 0) {
        return false;
    }
    const Instantanea cabecera =
        AbreConsulta(db, QStringLiteral("SELECT E, P, G FROM tIntercambios WHERE id = ?"), {id});
    if (cabecera.vacia()) {
        return false;
    }
    const Instantanea detalle =
        AbreConsulta(db,
                     QStringLiteral("SELECT idMenu, idGrupoIntercambio, ValorObjetivo, ValorReal "
                                    "FROM tIntercambiosDetalle WHERE id = ?"),
                     {id});
    const Instantanea grupos =
        AbreConsulta(db, QStringLiteral("SELECT id, miColumna FROM mGrupoAlimentos2"));

    const double e = cabecera.valor(0, QStringLiteral("E")).toDouble();
    // Intercambios de 10 g: proteínas a 4 kcal/g y grasas a 9 kcal/g.
    maxP_ = e * cabecera.valor(0, QStringLiteral("P")).toDouble() / 100 / 4 / 10;
    maxG_ = e * cabecera.valor(0, QStringLiteral("G")).toDouble() / 100 / 9 / 10;
    for (int i = 0; i < detalle.filas(); ++i) {
        const int toma = detalle.valor(i, QStringLiteral("idMenu")).toInt();
        const int grupo = detalle.valor(i, QStringLiteral("idGrupoIntercambio")).toInt();
        if (toma < 1 || toma > kTomasIntercambio || grupo < 1 || grupo > kGruposIntercambio) {
            continue;
        }
        const double objetivo = detalle.valor(i, QStringLiteral("ValorObjetivo")).toDouble();
        tabla_[2 * toma - 1][grupo] = objetivo;
        tabla_[2 * toma - 2][grupo] = detalle.valor(i, QStringLiteral("ValorReal")).toDouble();
        TresIntercambios& suma = objetivosToma_[toma - 1];
        if (grupo <= kGruposHidratos) {
            suma.hc += objetivo;
        } else if (grupo <= kUltimoGrupoProteico) {
            suma.p += objetivo;
        } else if (grupo == kGrupoGrasas) {
            suma.g += objetivo;
        }
    }
    for (int i = 0; i < grupos.filas(); ++i) {
        columnaDeGrupo_.insert(grupos.valor(i, QStringLiteral("id")).toInt(),
                               grupos.valor(i, QStringLiteral("miColumna")).toInt());
    }
    idIntercambio_ = id;
    return true;
}

double ResumenIntercambios::celda(int fila, int columna) const {
    if (fila < 1 || fila > 2 * kTomasIntercambio || columna < 1 || columna > kGruposIntercambio) {
        return 0;
    }
    return tabla_[fila - 1][columna];
}

double ResumenIntercambios::objetivo(int toma, int grupo) const {
    return celda(2 * toma, grupo);
}

double ResumenIntercambios::real(int toma, int grupo) const {
    return celda(2 * toma - 1, grupo);
}

double& ResumenIntercambios::celdaReal(int toma, int grupo) {
    return tabla_[2 * toma - 2][grupo];
}

TresIntercambios ResumenIntercambios::objetivoToma(int toma) const {
    if (toma < 1 || toma > kTomasIntercambio) {
        return {};
    }
    return objetivosToma_[toma - 1];
}

void ResumenIntercambios::AplicaElemento(const AvisoIntercambios& aviso) {
    const int toma = aviso.ingesta;
    if (!cargado() || toma < 1 || toma > kTomasIntercambio) {
        return;
    }
    const int columna = columnaDeGrupo_.value(aviso.grupo, 0);
    if (columna <= 0) {
        return;
    }
    const double h = aviso.hc;
    // Las proteínas y grasas de verduras y frutas no cuentan.
    const bool sinPyG = columna == kVerduras || columna == kFrutas;
    const double p = sinPyG ? 0 : aviso.p;
    const double f = sinPyG ? 0 : aviso.g;

    const auto suma = [&](int grupo, double valor) {
        double& c = celdaReal(toma, grupo);
        c = ComoSeMuestra(c + valor);
    };
    int propia = 0;  // la columna del grupo, si la tiene
    if (columna <= kGruposHidratos) {
        propia = columna;
        suma(columna, h);
        suma(kGrupoProteinasAportadas, p);
        suma(kGrupoGrasasAportadas, f);
    } else if (columna <= kUltimoGrupoProteico) {
        propia = columna;
        suma(columna, p);
        suma(kGrupoHidratosAportados, h);
        suma(kGrupoGrasasAportadas, f);
    } else if (columna == kGrupoGrasas) {
        propia = columna;
        suma(columna, f);
        suma(kGrupoHidratosAportados, h);
        suma(kGrupoProteinasAportadas, p);
    } else {
        suma(kGrupoHidratosAportados, h);
        suma(kGrupoProteinasAportadas, p);
        suma(kGrupoGrasasAportadas, f);
    }
    // Lo real nunca queda por debajo de 0.
    for (const int grupo :
         {propia, kGrupoHidratosAportados, kGrupoProteinasAportadas, kGrupoGrasasAportadas}) {
        if (grupo > 0) {
            double& c = celdaReal(toma, grupo);
            c = NoNegativo(c);
        }
    }
}

FigurasIntercambios ResumenIntercambios::Figuras(int toma) const {
    // Sumas de una fila (1..14) de hidratos, proteínas o grasas: los grupos
    // del macronutriente y, con otros, la columna de otros grupos.
    const auto sumaHc = [&](int fila, bool otros) {
        double s = 0;
        for (int c = 1; c <= kGruposHidratos; ++c) {
            s += celda(fila, c);
        }
        return otros ? s + celda(fila, kGrupoHidratosAportados) : s;
    };
    const auto sumaP = [&](int fila, bool otros) {
        double s = 0;
        for (int c = kGruposHidratos + 1; c <= kUltimoGrupoProteico; ++c) {
            s += celda(fila, c);
        }
        return otros ? s + celda(fila, kGrupoProteinasAportadas) : s;
    };
    const auto sumaG = [&](int fila, bool otros) {
        return celda(fila, kGrupoGrasas) + (otros ? celda(fila, kGrupoGrasasAportadas) : 0);
    };

    FigurasIntercambios figuras;
    double maximoHc = 0;
    double acumuladoHc = 0;
    double acumuladoP = 0;
    double acumuladoG = 0;
    for (int m = 1; m <= kTomasIntercambio; ++m) {
        maximoHc += sumaHc(2 * m, true);
        acumuladoHc += sumaHc(2 * m - 1, true);
        acumuladoP += sumaP(2 * m - 1, true);
        acumuladoG += sumaG(2 * m - 1, true);
    }
    figuras.diaHc = Medidor(maximoHc, acumuladoHc);
    figuras.diaP = Medidor(maxP_, acumuladoP);
    figuras.diaG = Medidor(maxG_, acumuladoG);

    if (toma < 1 || toma > kTomasIntercambio) {
        return figuras;
    }
    const int objetivo = 2 * toma;
    const int real = 2 * toma - 1;

    BarraIntercambios& hc = figuras.tomaHc;
    hc.objetivo = sumaHc(objetivo, true);
    hc.real = NoNegativo(sumaHc(real, true));
    if (hc.objetivo > 0) {
        hc.llenado = Fraccion(hc.real, hc.objetivo);
        hc.completa = hc.real + kTolerancia >= hc.objetivo;
    }

    // Proteínas y grasas: la barra del objetivo enseña la parte que se espera
    // de otros grupos; la de lo real, la parte que viene del propio grupo.
    const auto barra = [](double conOtrosObjetivo, double sinOtrosObjetivo, double conOtrosReal,
                          double sinOtrosReal) {
        BarraIntercambios b;
        b.objetivo = conOtrosObjetivo;
        b.real = NoNegativo(conOtrosReal);
        if (conOtrosObjetivo > 0) {
            b.objetivoDeOtros = Fraccion(conOtrosObjetivo - sinOtrosObjetivo, conOtrosObjetivo);
            if (b.real > 0) {
                b.llenado = Fraccion(b.real, conOtrosObjetivo);
            }
            b.completa = b.real + kTolerancia >= conOtrosObjetivo;
        }
        if (b.real > 0) {
            b.realDelGrupo = Fraccion(sinOtrosReal, b.real);
        }
        return b;
    };
    figuras.tomaP =
        barra(sumaP(objetivo, true), sumaP(objetivo, false), sumaP(real, true), sumaP(real, false));
    figuras.tomaG =
        barra(sumaG(objetivo, true), sumaG(objetivo, false), sumaG(real, true), sumaG(real, false));
    return figuras;
}

void ResumenIntercambios::Graba(const QSqlDatabase& db, int idDieta) const {
    const int id = IdValoracion(db, idDieta);
    if (id <= 0) {
        throw ErrorBaseDeDatos(kSqlIdValoracion,
                               QStringLiteral("El día ya no tiene valoración por intercambios: no "
                                              "se han grabado los intercambios reales."));
    }
    const QString sql = QStringLiteral(
        "UPDATE tIntercambiosDetalle SET ValorReal = ? WHERE id = ? AND idMenu = ? AND "
        "idGrupoIntercambio = ?");
    core::SqlTransaction transaccion(db);
    for (int toma = 1; toma <= kTomasIntercambio; ++toma) {
        for (int grupo = 1; grupo <= kGruposIntercambio; ++grupo) {
            if (core::Ejecuta(db, sql, {real(toma, grupo), id, toma, grupo}).numRowsAffected() ==
                0) {
                throw ErrorBaseDeDatos(
                    sql, QStringLiteral("Falta la fila de la toma %1 y el grupo %2 en la "
                                        "valoración por intercambios del día: no se ha grabado "
                                        "ningún intercambio real.")
                             .arg(toma)
                             .arg(grupo));
            }
        }
    }
    transaccion.commit();
}

}  // namespace trofalia::diets
