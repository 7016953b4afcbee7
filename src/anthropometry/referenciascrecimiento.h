#pragma once
// Referencias de crecimiento por el método LMS: los coeficientes de
// mCoeficientesLMS (polinomios en la edad en años por medida, sexo y tramo de
// edad) leídos una vez en memoria, y las tres funciones que los usan:
// CoeficientesLMS, ValorPercentil y PercentilDeValor. El valor -1 significa
// "no disponible" en todos los resultados.

#include <QHash>
#include <QSqlDatabase>
#include <QVector>

namespace trofalia::anthropometry {

struct CoeficientesLms {
    double L = -1;
    double M = -1;
    double S = -1;
    bool disponibles() const { return !(L == -1 && M == -1 && S == -1); }
};

// Desviación normal de un percentil (0-50] del lado inferior: Abramowitz y
// Stegun 26.2.23, tal como la usa ValorPercentil (p = percentil / 100).
double DesviacionNormalInferior(double percentil);
// Función de distribución normal por Abramowitz y Stegun 26.2.16, en
// porcentaje (0-100).
double PercentilDeDesviacion(double z);

class ReferenciasCrecimiento {
public:
    struct Termino {
        int potencia = 0;
        double L = 0, M = 0, S = 0;
        double edadMinima = -1;  // incluida; -1 sin límite
        double edadMaxima = -1;  // excluida; -1 sin límite
    };

    // Lee todos los coeficientes. Lanza core::ErrorBaseDeDatos.
    static ReferenciasCrecimiento Carga(const QSqlDatabase& db);
    // Las de la conexión, leídas la primera vez que se piden. OlvidaGlobales
    // las descarta (tras cambiar coeficientes o restaurar la base).
    static const ReferenciasCrecimiento& Globales(const QSqlDatabase& db);
    static void OlvidaGlobales();

    void Agrega(int medida, int sexo, const Termino& termino);

    CoeficientesLms CoeficientesLMS(int medida, int sexo, double edad) const;
    double ValorPercentil(int medida, int sexo, double edad, double percentil) const;
    double PercentilDeValor(int medida, int sexo, double edad, double valor) const;

    // Límites de referencia de una visita: percentiles 3 y 97, o 15 y 85 con
    // percentiles reducidos. -1 donde no hay.
    std::pair<double, double> Limites(int medida, int sexo, double edad, bool reducidos) const;
    // Percentil entero (mitades al par) de un valor medido si está entre los
    // percentiles 2 y 98 (15 y 85 con percentiles reducidos), ambos
    // incluidos; -1 si queda fuera o no hay referencia.
    double PercentilDeVisita(int medida, int sexo, double edad, double valor, bool reducidos) const;

    bool tieneMedida(int medida, int sexo) const;

    // Los términos que se suman a esa edad, por potencia.
    QVector<Termino> TerminosQueAplican(int medida, int sexo, double edad) const;

    // Sustituye `anterior` por `nuevo` en la columna "L", "M" o "S" de todas
    // las filas de mCoeficientesLMS que lo tienen. Devuelve cuántas cambió.
    // Lanza core::ErrorBaseDeDatos.
    static int ActualizaCoeficiente(const QSqlDatabase& db, QChar columna, double anterior,
                                    double nuevo);

private:
    static quint64 clave(int medida, int sexo) {
        return (static_cast<quint64>(static_cast<quint32>(medida)) << 32) |
               static_cast<quint32>(sexo);
    }
    QHash<quint64, QVector<Termino>> terminos_;
};

}  // namespace trofalia::anthropometry
