#pragma once
// Lo que comparten los dos estudios del gasto energético de una visita: los
// datos del paciente en la visita (sexo, peso de referencia, talla, edad), el
// reparto de la dieta para el efecto térmico y las cuatro cifras del gasto.
// Las lecturas lanzan core::ErrorBaseDeDatos si la consulta falla.

#include <QSqlDatabase>
#include <QString>
#include <optional>

#include "anthropometry/referenciascrecimiento.h"

namespace trofalia::energy {

// Aviso de una visita sin peso de referencia o sin talla.
QString AvisoFaltanPesoYTalla();

struct DatosVisitaGasto {
    int idVisita = 0;
    QString sexo;      // "M" o "F"
    double peso = 0;   // peso de referencia de la visita, kg
    double talla = 0;  // medida 2 de la visita, cm
    double edad = 0;   // años con fracción a la fecha de la visita

    // Con peso y talla se puede calcular el gasto.
    bool completos() const { return peso * talla > 0; }
};

// Los datos de la visita; vacío si la visita no existe.
std::optional<DatosVisitaGasto> LeeDatosVisitaGasto(const QSqlDatabase& db, int idVisita);

// Los datos de la visita de la que se abre un estudio; si ya no existe lanza
// core::ErrorFormulario con el mensaje para el usuario.
DatosVisitaGasto LeeVisitaDelEstudio(const QSqlDatabase& db, int idVisita);

// Porcentajes de la dieta: proteínas y grasas se teclean (cortados a su parte
// entera); los hidratos son lo que falta hasta 100, así que proteínas y
// grasas no pueden ser negativas ni pasar juntas de 100. Un porcentaje que se
// deja en blanco queda vacío: sin él no hay hidratos ni cifras.
class RepartoDieta {
public:
    RepartoDieta() = default;
    // Lo guardado, tal como está; valido() dice si se puede usar.
    RepartoDieta(double proteinas, double grasas);

    std::optional<int> proteinas() const { return proteinas_; }
    std::optional<int> grasas() const { return grasas_; }
    // Vacío si falta uno de los otros dos.
    std::optional<int> hidratos() const;
    bool completo() const { return proteinas_.has_value() && grasas_.has_value(); }
    // Completo y sin pasar de 100.
    bool valido() const;

    // Vacío deja el porcentaje en blanco. ErrorFormulario con
    // MensajeRepartoNoValido() si el reparto no sería válido; entonces se
    // queda el valor anterior.
    void FijaProteinas(std::optional<double> valor);
    void FijaGrasas(std::optional<double> valor);
    // ErrorFormulario: "Faltan datos" si falta un porcentaje,
    // MensajeRepartoNoValido() si pasan de 100.
    void Comprueba() const;

    static QString MensajeRepartoNoValido();

private:
    std::optional<int> proteinas_ = 15;
    std::optional<int> grasas_ = 35;
};

struct CifrasGasto {
    int basal = 0;
    int actividad = 0;
    int efectoTermico = 0;
    int total = 0;
};

// Las cifras a partir del basal y del gasto de la actividad por encima del
// basal, cada una cortada a su parte entera: efecto térmico =
// EfectoTermicoAlimentos(reparto) × (actividad + basal); total = la suma.
// El reparto ha de ser válido.
CifrasGasto CifrasDelGasto(double basal, double actividad, const RepartoDieta& reparto);

}  // namespace trofalia::energy
