#pragma once
// El valor de un nutriente y el vector de los 35 componentes. Dentro del
// programa un valor es una cantidad, «sin dato» o «trazas»; los códigos -1 y
// -2 existen solo al leer y escribir la base (Codigo / DeCodigo) y en lo que
// se muestra («[--]», «[Tr]»). Sumar sigue la regla de SumaValorNutriente: una
// cantidad conocida gana a un código y dos códigos dan trazas solo si ambos
// son trazas.

#include <QString>
#include <array>

namespace trofalia::foods {

inline constexpr int kNumeroComponentes = 35;

// Los componentes de mComponentes que el programa nombra en sus cuentas.
inline constexpr int kComponenteEnergia = 1;  // kcal
inline constexpr int kComponenteKilojulios = 2;
inline constexpr int kComponenteProteinas = 4;
inline constexpr int kComponenteGrasas = 5;
inline constexpr int kComponenteHidratos = 10;

class ValorNutriente {
public:
    // Cero gramos (el valor de partida de toda suma).
    constexpr ValorNutriente() = default;
    static constexpr ValorNutriente Cantidad(double cantidad) { return {Tipo::Cantidad, cantidad}; }
    static constexpr ValorNutriente SinDato() { return {Tipo::SinDato, 0}; }
    static constexpr ValorNutriente Trazas() { return {Tipo::Trazas, 0}; }
    // Valor guardado en la base: -1 sin dato, -2 trazas, cualquier otro
    // negativo sin dato; lo demás, una cantidad.
    static constexpr ValorNutriente DeCodigo(double guardado) {
        if (guardado == -2)
            return Trazas();
        return guardado < 0 ? SinDato() : Cantidad(guardado);
    }

    constexpr bool esCantidad() const { return tipo_ == Tipo::Cantidad; }
    constexpr bool esSinDato() const { return tipo_ == Tipo::SinDato; }
    constexpr bool esTrazas() const { return tipo_ == Tipo::Trazas; }
    // La cantidad (0 para los códigos).
    constexpr double cantidad() const { return esCantidad() ? cantidad_ : 0; }
    // Lo que se guarda en la base: la cantidad, -1 o -2.
    constexpr double Codigo() const { return esCantidad() ? cantidad_ : esTrazas() ? -2 : -1; }

    // Suma con los códigos: t ≥ 0 y a ≥ 0 → t + a; una cantidad positiva no se
    // estropea con un código; un total 0 toma el código; un código se queda
    // ante un 0; dos códigos dan trazas si ambos lo son y si no, sin dato.
    constexpr ValorNutriente& operator+=(const ValorNutriente& otro) {
        if (esCantidad() && otro.esCantidad()) {
            cantidad_ += otro.cantidad_;
        } else if (esCantidad()) {
            if (cantidad_ == 0)
                *this = otro;
        } else if (otro.esCantidad()) {
            if (otro.cantidad_ > 0)
                *this = otro;
        } else if (!(esTrazas() && otro.esTrazas())) {
            *this = SinDato();
        }
        return *this;
    }
    // Una cantidad multiplicada; los códigos pasan sin cambio.
    constexpr ValorNutriente Por(double factor) const {
        return esCantidad() ? Cantidad(cantidad_ * factor) : *this;
    }

    // Texto para las rejillas: «[--]», «[Tr]» o el número con `decimales`.
    QString Texto(int decimales) const;

    friend constexpr bool operator==(const ValorNutriente&, const ValorNutriente&) = default;

private:
    enum class Tipo { Cantidad, SinDato, Trazas };
    constexpr ValorNutriente(Tipo tipo, double cantidad) : tipo_(tipo), cantidad_(cantidad) {}
    Tipo tipo_ = Tipo::Cantidad;
    double cantidad_ = 0;
};

// Los 35 componentes: el del id n está en [n - 1]. Empieza en cero en todos.
using VectorNutrientes = std::array<ValorNutriente, kNumeroComponentes>;

inline VectorNutrientes& operator+=(VectorNutrientes& total, const VectorNutrientes& sumando) {
    for (int i = 0; i < kNumeroComponentes; ++i) {
        total[i] += sumando[i];
    }
    return total;
}

// El componente de id `id` (1..35).
inline const ValorNutriente& Componente(const VectorNutrientes& vector, int id) {
    return vector[id - 1];
}

}  // namespace trofalia::foods
