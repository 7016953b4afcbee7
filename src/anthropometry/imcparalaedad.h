#pragma once
// El índice de masa corporal de un niño en su referencia de crecimiento: la
// puntuación z, el percentil, la categoría en español y su semáforo, según la
// tabla de la edad (OMS de 0 a 5 años, OMS 2007 de 5 a 19, CDC 2000 de 2 a
// 20). Fuera de esas edades no hay clasificación infantil y el IMC sigue la
// regla de los adultos.

#include <QString>
#include <optional>

#include "anthropometry/referenciascrecimiento.h"
#include "anthropometry/tiposvisita.h"

namespace trofalia::anthropometry {

enum class TablaImc { Oms0a5, Oms5a19, Cdc };

struct CategoriaImc {
    QString nombre;
    Semaforo luz = Semaforo::Apagado;
};

// Puntos de corte: OMS de 0 a 5 años, > +3 DE "Sobrepeso", > +2 DE "Riesgo de
// sobrepeso", < −3 DE "Emaciación grave", < −2 DE "Emaciación"; OMS de 5 a 19,
// > +2 DE "Obesidad", > +1 DE "Sobrepeso", < −3 DE "Delgadez grave", < −2 DE
// "Delgadez"; CDC, ≥ P95 "Obesidad", ≥ P85 "Sobrepeso", < P5 "Bajo peso".
// Entre medias, "Normal" (OMS) o "Peso saludable" (CDC), en verde; el primer
// escalón fuera de lo normal, ámbar; el segundo, rojo (en el CDC, el bajo peso
// es ámbar).
CategoriaImc ClasificaImc(TablaImc tabla, double z, double percentil);

struct ImcParaLaEdad {
    double z = 0;
    double percentil = 0;
    CategoriaImc categoria;
    int fuente = 0;  // mFuentesLMS.id
    // "P 97.5 · z +1.96 · Sobrepeso"
    QString Detalle() const;
};

// Nada si no hay referencia infantil del IMC a esa edad: con la OMS, a partir
// de los 19 años; con el CDC, antes de los 2 y a partir de los 20.
std::optional<ImcParaLaEdad> CalculaImcParaLaEdad(const ReferenciasCrecimiento& referencias,
                                                  int sexo, const EdadReferencia& edad,
                                                  Referencia referencia, double imc);

}  // namespace trofalia::anthropometry
