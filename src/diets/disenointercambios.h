#pragma once
// El cálculo de una dieta por intercambios antes de la matriz: la energía
// total y el alcohol, el perfil de hidratos, proteínas y grasas con sus
// bloqueos, el reparto de la energía entre las tomas, lo que ya cubren los
// complementos y el reparto inicial de intercambios por toma.
//
// Un intercambio son 10 g de su macronutriente; la energía se cuenta a 3,75
// kcal por gramo de hidratos, 4 de proteínas, 9 de grasas y 7 de alcohol.
// Cada valor se guarda ya redondeado como se muestra (los porcentajes y
// gramos a un decimal, las kcal a entero), y los cálculos siguientes parten
// de lo mostrado.
//
// Los valores tecleados llegan ya leídos por core::NumeroTecleado; los que
// están fuera de su rango se rechazan con un mensaje y no cambian nada.
//
// Solo calcula: no lee ni escribe la base ni conoce ventanas.

#include <QString>
#include <QVector>
#include <array>
#include <optional>

#include "diets/matrizintercambios.h"

namespace trofalia::diets {

// Un patrón de intercambio tal como se guarda (cabecera).
struct Patron {
    int id = 0;
    QString nombre;
    QString descripcion;
    bool deUsuario = false;
    double hc = 0;  // % de la energía de los macronutrientes
    double p = 0;
    double g = 0;
    double e = 0;                       // kcal totales, alcohol incluido
    double ea = 0;                      // kcal de alcohol
    std::array<double, kTomasDia> d{};  // % de la energía de cada toma; 0 sin usar
};

enum class Macro { Hidratos = 0, Proteinas = 1, Grasas = 2 };

// Un mensaje al usuario con su título.
struct Aviso {
    QString titulo;
    QString texto;
    bool operator==(const Aviso&) const = default;
};

inline const QString kTituloValorErroneo = QStringLiteral("VALOR ERRONEO");
inline const QString kEnergiaFueraDeRango = QStringLiteral(
    "Valor de energía total incorrecto. Ha de estar comprendido entre 100 y 10000 Kcal.");
inline const QString kRepartoSupera100 =
    QStringLiteral("Valor incorrecto 'per se'. Supera el 100%, indique un valor mas bajo.");
inline const QString kUltimaToma =
    QStringLiteral("No puede anular todas las tomas (menús). Debe dejar al menos una.");
inline const QString kTituloError = QStringLiteral("ERROR");
inline const QString kAlcoholExcesivo = QStringLiteral("Niveles excesivos de alcohol");
inline const QString kTituloAviso = QStringLiteral("AVISO");
inline const QString kRegionFijada =
    QStringLiteral("Esta región no puede modificarse ahora. Usted la ha fijado previamente.");

// Los complementos que el paciente toma en el día: cada fila, un complemento
// con su cantidad y su toma, y lo que aporta esa cantidad.
struct FilaComplemento {
    int id = 0;
    QString nombre;
    double cantidad = 0;  // g
    int toma = 1;         // 1..7
    double kcal = 0;      // de la cantidad
    double hc = 0;        // g
    double p = 0;
    double g = 0;
};

// Valores de un complemento del catálogo por 100 g (un componente que falta
// cuenta 0).
struct ComplementoCatalogo {
    int id = 0;
    QString nombre;
    double kcal = 0;
    double hc = 0;
    double p = 0;
    double g = 0;
};

struct TotalesComplementos {
    double kcal = 0;
    double hc = 0;  // ya multiplicados por 4 / 3,75
    double p = 0;
    double g = 0;
};

inline const QString kIngreseCantidad = QStringLiteral("Ingrese una cantidad");
inline const QString kSeleccioneComplemento =
    QStringLiteral("Seleccione un elemento enteral primero");
inline const QString kElijaToma = QStringLiteral("Elija la toma del complemento");

class ListaComplementos {
public:
    // Los valores de la fila son los del catálogo × cantidad / 100, lo mismo
    // que contará la composición del día para ese elemento.
    // Cantidad ≤ 0: kIngreseCantidad; toma fuera de 1..7: kElijaToma; en los
    // dos casos no se añade nada.
    std::optional<QString> Agrega(const ComplementoCatalogo& complemento, double cantidad,
                                  int toma);
    // "Confirme la eliminación de 200 g de X asociado a Merienda"; vacío si
    // la fila no existe (fila = 0..n − 1).
    QString PreguntaElimina(int fila) const;
    void Elimina(int fila);
    const QVector<FilaComplemento>& filas() const { return filas_; }
    TotalesComplementos Totales() const;
    // Tomas con algún complemento ([0] = toma 1).
    std::array<bool, kTomasDia> TomasConComplementos() const;

private:
    QVector<FilaComplemento> filas_;
};

// Pie de la página del reparto inicial: energía total, kJ y, por cada
// macronutriente y el alcohol, % de la energía total y gramos.
struct ResumenReparto {
    double energia = 0;
    double kj = 0;
    std::array<double, 4> porcentaje{};  // hidratos, proteínas, grasas, alcohol
    std::array<double, 4> gramos{};
    std::array<double, 3> energiaMacro{};  // kcal a completar de cada macronutriente
};

class CalculoDieta {
public:
    // Carga los valores de un patrón (energía, perfil, alcohol como % y las
    // tomas con su reparto).
    void CargaPatron(const Patron& patron);

    // Energía total: fuera de 100..10000 se rechaza (kTituloValorErroneo,
    // kEnergiaFueraDeRango) y queda la anterior.
    std::optional<Aviso> FijaEnergia(double kcal);
    double energia() const { return energia_; }
    double kj() const;

    // Alcohol en % de la energía total (0..100) o en gramos (0..energía / 7).
    bool alcoholEnGramos() const { return alcoholEnGramos_; }
    void setAlcoholEnGramos(bool enGramos) { alcoholEnGramos_ = enGramos; }
    void FijaAlcoholPorcentaje(double porcentaje);
    void FijaAlcoholGramos(double gramos);
    double alcoholPorcentaje() const { return alcoholPorcentaje_; }
    double alcoholGramos() const { return alcoholGramos_; }
    double alcoholKcal() const;
    bool AlcoholExcesivo() const { return alcoholPorcentaje_ > 10; }

    // Energía de los macronutrientes = total − alcohol.
    double energiaMacro() const;

    // Perfil: los tres suman 100; mínimo 5 cada uno. Un macronutriente
    // bloqueado no se teclea: FijaPorcentaje no lo cambia.
    void FijaPorcentaje(Macro macro, double porcentaje);
    double porcentaje(Macro macro) const;
    double gramos(Macro macro) const;
    // Los bloqueos: bloquear un segundo los bloquea todos; liberar uno de
    // tres los libera todos.
    void AlternaBloqueo(Macro macro);
    bool bloqueado(Macro macro) const;
    bool BarraMovible() const;
    // La barra de porcentajes, arrastrando el borde hidratos|proteínas
    // (borde 1) o proteínas|grasas (borde 2) hasta `posicion` (0..1 del
    // ancho). Un tramo bloqueado no se mueve: entonces devuelve el aviso
    // ("AVISO", "Esta región no puede modificarse ahora. Usted la ha fijado
    // previamente.") y el perfil queda como estaba.
    std::optional<Aviso> ArrastraBorde(int borde, double posicion);

    // Tomas: marcar/desmarcar (no se puede desmarcar la última) y su reparto
    // de la energía (entero; > 100 se rechaza; ≤ 0 desmarca la toma, salvo
    // que sea la última usada: entonces kUltimaToma y queda como estaba).
    std::optional<Aviso> MarcaToma(int toma, bool usada);
    std::optional<Aviso> FijaReparto(int toma, double porcentaje);
    bool tomaUsada(int toma) const;
    double reparto(int toma) const;
    int SumaReparto() const;
    int PorRepartir() const { return 100 - SumaReparto(); }
    bool RepartoCompleto() const { return SumaReparto() == 100; }
    // "Por repartir": reescala a 100 y la mayor toma recibe el resto.
    void Reparte100();

    // Complementos.
    void FijaComplementos(const TotalesComplementos& totales,
                          const std::array<bool, kTomasDia>& tomas);
    const TotalesComplementos& complementos() const { return complementos_; }
    bool tomaConComplementos(int toma) const;

    // Lo que queda por cubrir con intercambios.
    double energiaACompletar() const;
    double gramosACompletar(Macro macro) const;
    double perfilACompletar(Macro macro) const;  // %

    // Reparto inicial: intercambios de hidratos de cada toma, totales a
    // completar y las dos tomas principales (entre las usadas, las de más
    // intercambios de hidratos; a igualdad, la de número menor primero).
    RepartoInicial Reparto1() const;
    // Proteínas y grasas de las tomas principales (página del reparto
    // inicial): [0] la primera, [1] la segunda (0 si no hay).
    std::array<double, 2> ProteinasPrincipales() const;
    std::array<double, 2> GrasasPrincipales() const;
    ResumenReparto Resumen() const;

    // Lo que se graba como patrón o como valoración del día.
    Patron ValoresAGrabar() const;

private:
    double energia_ = 0;
    bool alcoholEnGramos_ = false;
    double alcoholPorcentaje_ = 0;
    double alcoholGramos_ = 0;
    std::array<double, 3> porcentajes_{};
    std::array<bool, 3> bloqueos_{};
    std::array<bool, kTomasDia> usadas_{};
    std::array<double, kTomasDia> repartos_{};
    TotalesComplementos complementos_;
    std::array<bool, kTomasDia> tomasComplementos_{};
    std::array<double, 3> perfilACompletar_{};

    // El perfil de lo que falta por completar, tras cada cambio; si no queda
    // energía por completar se conserva el anterior.
    void CalculaResumen();
};

}  // namespace trofalia::diets
