#pragma once
// Los dibujos de semáforo que comparten las ventanas: apagado, verde, ámbar,
// rojo y desconocido (N/D).

#include <QIcon>

namespace trofalia::ui {

enum class Luz { Apagada = 0, Verde = 1, Ambar = 2, Roja = 3, Desconocida = 4 };

QIcon IconoSemaforo(Luz luz);

// Luz de un percentil de visita: -1 desconocida; 0-3 roja; 4-10 ámbar;
// 11-90 verde; 91-97 ámbar; 98-100 roja.
Luz LuzDePercentil(double percentil);

}  // namespace trofalia::ui
