#pragma once
// Referencias de crecimiento por el método LMS: los coeficientes de
// mCoeficientesLMS (polinomios en la edad en años por medida, sexo y tramo de
// edad) leídos una vez en memoria, y las tres funciones que los usan:
// CoeficientesLMS, ValorPercentil y PercentilDeValor. El valor -1 significa
// "no disponible" en todos los resultados.
//
// Cada fila tiene su fuente (mFuentesLMS). Con la referencia del CDC se usan
// las fuentes de siempre (CDC 2000 en la infancia; NCHS, ANSUR II y NHANES en
// lo demás); con la de la OMS, las de la OMS donde tienen referencia para la
// medida, el sexo y la edad, y las de siempre donde no. Las funciones que
// reciben la edad en años con decimales son las del CDC; las que reciben una
// EdadReferencia y una Referencia siguen la referencia elegida y su regla de
// edad.

#include <QDate>
#include <QHash>
#include <QSqlDatabase>
#include <QString>
#include <QVector>
#include <optional>

namespace trofalia::anthropometry {

enum class Referencia { Cdc, Oms };

// La edad de una medida en años con las dos reglas: por meses cumplidos / 12
// (la del CDC y las demás fuentes) y por días cumplidos / 365,25 (la de la OMS:
// los días exactos hasta los 5 años y, después, los meses con decimales, días /
// 30,4375).
struct EdadReferencia {
    double porMeses = 0;
    double porDias = 0;
    static EdadReferencia Entre(const QDate& nacimiento, const QDate& fecha);
    // Una edad en años que vale para las dos reglas (gráficas, inspección).
    static EdadReferencia EnAnios(double anios) { return {anios, anios}; }
};

// Ids de mFuentesLMS.
namespace fuente {
inline constexpr int kCdc = 1;
inline constexpr int kOms0a5 = 5;
inline constexpr int kOms5a19 = 6;
}  // namespace fuente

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
        int fuente = 0;          // mFuentesLMS.id; 0 si la fila no la tiene
        bool oms = false;        // la fuente es de la OMS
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

    // Lo mismo con la referencia elegida y la edad según su regla.
    CoeficientesLms CoeficientesLMS(int medida, int sexo, const EdadReferencia& edad,
                                    Referencia referencia) const;
    double ValorPercentil(int medida, int sexo, const EdadReferencia& edad, double percentil,
                          Referencia referencia) const;
    double PercentilDeValor(int medida, int sexo, const EdadReferencia& edad, double valor,
                            Referencia referencia) const;
    std::pair<double, double> Limites(int medida, int sexo, const EdadReferencia& edad,
                                      bool reducidos, Referencia referencia) const;
    double PercentilDeVisita(int medida, int sexo, const EdadReferencia& edad, double valor,
                             bool reducidos, Referencia referencia) const;
    QVector<Termino> TerminosQueAplican(int medida, int sexo, const EdadReferencia& edad,
                                        Referencia referencia) const;
    // Puntuación z de un valor. Con la OMS, el peso y el IMC más allá de ±3 DE
    // siguen la regla de la OMS: la distancia a ±3 DE se mide en unidades de
    // la distancia entre 2 y 3 DE. Nada si no hay referencia o el valor no
    // cabe en la curva.
    std::optional<double> Desviacion(int medida, int sexo, const EdadReferencia& edad, double valor,
                                     Referencia referencia) const;
    // La fuente (mFuentesLMS.id) de la referencia que se usa; 0 si no hay.
    int Fuente(int medida, int sexo, const EdadReferencia& edad, Referencia referencia) const;
    QString NombreFuente(int fuente) const { return nombresFuentes_.value(fuente); }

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
    struct Seleccion {
        CoeficientesLms lms;
        int fuente = 0;
        bool oms = false;
        double edad = 0;  // la edad con la que se sumaron los términos
    };
    // Los coeficientes de la referencia elegida: la OMS si tiene términos a
    // esa edad (por días), si no las demás fuentes (por meses).
    Seleccion selecciona(int medida, int sexo, const EdadReferencia& edad,
                         Referencia referencia) const;

    const QVector<Termino>& terminosDe(int medida, int sexo, bool oms) const;

    // Las fuentes de siempre y las de la OMS, por separado: buscar en unas no
    // recorre las otras.
    QHash<quint64, QVector<Termino>> terminos_;
    QHash<quint64, QVector<Termino>> terminosOms_;
    QHash<int, QString> nombresFuentes_;
};

}  // namespace trofalia::anthropometry
