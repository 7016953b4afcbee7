#include "ui/common/semaforo.h"

#include <QPainter>
#include <QPixmap>

namespace trofalia::ui {

QIcon IconoSemaforo(Luz luz) {
    QPixmap dibujo(16, 16);
    dibujo.fill(Qt::transparent);
    QPainter pintor(&dibujo);
    pintor.setRenderHint(QPainter::Antialiasing);
    QColor color;
    switch (luz) {
        case Luz::Verde:
            color = QColor(0, 170, 0);
            break;
        case Luz::Ambar:
            color = QColor(240, 170, 0);
            break;
        case Luz::Roja:
            color = QColor(210, 0, 0);
            break;
        case Luz::Desconocida:
            color = QColor(120, 120, 200);
            break;
        case Luz::Apagada:
            color = QColor(200, 200, 200);
            break;
    }
    pintor.setPen(QPen(color.darker(140), 1));
    pintor.setBrush(color);
    pintor.drawEllipse(QRectF(2, 2, 12, 12));
    if (luz == Luz::Desconocida) {
        pintor.setPen(Qt::white);
        QFont letra = pintor.font();
        letra.setPixelSize(10);
        letra.setBold(true);
        pintor.setFont(letra);
        pintor.drawText(QRectF(2, 2, 12, 12), Qt::AlignCenter, QStringLiteral("?"));
    }
    return QIcon(dibujo);
}

Luz LuzDePercentil(double percentil) {
    if (percentil == -1) {
        return Luz::Desconocida;
    }
    if (percentil <= 3) {
        return Luz::Roja;
    }
    if (percentil <= 10) {
        return Luz::Ambar;
    }
    if (percentil <= 90) {
        return Luz::Verde;
    }
    if (percentil <= 97) {
        return Luz::Ambar;
    }
    return Luz::Roja;
}

}  // namespace trofalia::ui
