#include "ui/anthropometry/dibujomano.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <array>

namespace trofalia::ui {

namespace {

// El esquema se dibuja en una caja de 100 × 140 unidades.
constexpr double kAncho = 100;
constexpr double kAlto = 140;

struct Hueso {
    int elemento;  // 1 a 20; 0 para los de referencia
    double x, y;   // centro
    double ancho, alto;
    double giro;  // grados, en el sentido de las agujas del reloj
    bool redondo;
};

// Los números de elemento siguen la tabla de elementos óseos: radio, cúbito,
// metacarpianos I, III y V, falanges proximales I, III y V, medias III y V,
// distales I, III y V, y los siete del carpo (hueso grande, ganchoso,
// piramidal, semilunar, escafoides, trapecio y trapezoide).
constexpr std::array<Hueso, 28> kHuesos = {{
    // Referencia: dedos II y IV con sus metacarpianos.
    {0, 41, 67, 7, 27, -3, false},
    {0, 39.5, 42, 6, 19, -4, false},
    {0, 38.5, 27, 5.5, 12, -4, false},
    {0, 38, 17, 5, 8, -4, false},
    {0, 61, 67, 8, 29, 4, false},
    {0, 62.5, 42, 6.5, 19, 4, false},
    {0, 63.5, 27, 5.5, 12, 4, false},
    {0, 64, 17, 5, 8, 4, false},
    // Radio y cúbito.
    {1, 61, 127, 17, 26, 0, false},
    {2, 39, 127, 12, 26, 0, false},
    // Metacarpianos I, III y V.
    {3, 76, 80, 8, 20, 35, false},
    {4, 51, 66, 8, 30, 0, false},
    {5, 31, 70, 7, 24, -8, false},
    // Falanges proximales I, III y V.
    {6, 86.6, 64.8, 7, 15, 35, false},
    {7, 51, 40, 7, 20, 0, false},
    {8, 27.5, 47, 6, 17, -8, false},
    // Falanges medias III y V.
    {9, 51, 24, 6, 12, 0, false},
    {10, 25.3, 33.5, 5, 10, -8, false},
    // Falanges distales I, III y V.
    {11, 93.9, 53.5, 6, 10, 30, false},
    {12, 51, 13.5, 5.5, 8, 0, false},
    {13, 24, 24.5, 4.5, 7, -8, false},
    // Carpo: fila distal (ganchoso, hueso grande, trapezoide, trapecio) y
    // proximal (piramidal, semilunar, escafoides).
    {14, 49.5, 90, 11, 13, 0, true},
    {15, 37, 89, 11, 11, 0, true},
    {16, 34, 102.5, 10, 9, 0, true},
    {17, 46.5, 104, 11, 10, 0, true},
    {18, 60.5, 103, 13, 9.5, -15, true},
    {19, 71, 92, 10, 10, 20, true},
    {20, 60.5, 88.5, 8.5, 9, 0, true},
}};

struct Escala {
    double factor;
    QPointF origen;
};

Escala EscalaPara(QSize tamano) {
    const double factor = std::min(tamano.width() / kAncho, tamano.height() / kAlto);
    return {factor, QPointF((tamano.width() - kAncho * factor) / 2,
                            (tamano.height() - kAlto * factor) / 2)};
}

void DibujaHueso(QPainter& pintor, const Hueso& hueso, const Escala& escala, const QColor& relleno,
                 const QColor& borde) {
    pintor.save();
    pintor.translate(escala.origen + QPointF(hueso.x, hueso.y) * escala.factor);
    pintor.rotate(hueso.giro);
    const QRectF caja(-hueso.ancho * escala.factor / 2, -hueso.alto * escala.factor / 2,
                      hueso.ancho * escala.factor, hueso.alto * escala.factor);
    pintor.setBrush(relleno);
    pintor.setPen(QPen(borde, std::max(1.0, escala.factor * 0.6)));
    if (hueso.redondo) {
        pintor.drawEllipse(caja);
    } else {
        const double radio = std::min(caja.width(), caja.height()) * 0.45;
        pintor.drawRoundedRect(caja, radio, radio);
    }
    pintor.restore();
}

}  // namespace

QColor ColorElementoResaltado() {
    return QColor(0x2a, 0x7a, 0xb0);
}

QPixmap DibujaMano(int resaltado, QSize tamano) {
    QPixmap dibujo(tamano);
    dibujo.fill(Qt::transparent);
    QPainter pintor(&dibujo);
    pintor.setRenderHint(QPainter::Antialiasing);
    const Escala escala = EscalaPara(tamano);
    const QColor referencia(0xe4, 0xe4, 0xe4);
    const QColor bordeReferencia(0xb0, 0xb0, 0xb0);
    const QColor hueso(0xf3, 0xea, 0xd2);
    const QColor bordeHueso(0x8c, 0x7a, 0x5b);
    for (const Hueso& h : kHuesos) {
        if (h.elemento == 0) {
            DibujaHueso(pintor, h, escala, referencia, bordeReferencia);
        }
    }
    for (const Hueso& h : kHuesos) {
        if (h.elemento > 0 && h.elemento != resaltado) {
            DibujaHueso(pintor, h, escala, hueso, bordeHueso);
        }
    }
    // El resaltado encima de todo.
    for (const Hueso& h : kHuesos) {
        if (h.elemento > 0 && h.elemento == resaltado) {
            DibujaHueso(pintor, h, escala, ColorElementoResaltado(),
                        ColorElementoResaltado().darker(150));
        }
    }
    return dibujo;
}

QPointF CentroElementoOseo(int elemento, QSize tamano) {
    const Escala escala = EscalaPara(tamano);
    for (const Hueso& h : kHuesos) {
        if (h.elemento == elemento) {
            return escala.origen + QPointF(h.x, h.y) * escala.factor;
        }
    }
    return {};
}

}  // namespace trofalia::ui
