#include "ui/common/graficabarras.h"

#include <QAreaSeries>
#include <QCursor>
#include <QLineSeries>
#include <QToolTip>
#include <algorithm>

namespace trofalia::ui {

QColor Aclara(const QColor& color) {
    return QColor(std::min(color.red() + 100, 255), std::min(color.green() + 100, 255),
                  std::min(color.blue() + 100, 255));
}

QAreaSeries* Rectangulo(double x0, double x1, double alto) {
    auto* arriba = new QLineSeries();
    arriba->append(x0, alto);
    arriba->append(x1, alto);
    auto* abajo = new QLineSeries();
    abajo->append(x0, 0);
    abajo->append(x1, 0);
    auto* area = new QAreaSeries(arriba, abajo);
    arriba->setParent(area);
    abajo->setParent(area);
    return area;
}

QLineSeries* Horizontal(double ancho, double alto, const QPen& pluma) {
    auto* linea = new QLineSeries();
    linea->append(0, alto);
    linea->append(ancho, alto);
    linea->setPen(pluma);
    return linea;
}

void PonAyuda(QAreaSeries* barra, const QString& ayuda) {
    barra->setProperty("ayuda", ayuda);
    QObject::connect(barra, &QAreaSeries::hovered, barra, [ayuda](const QPointF&, bool encima) {
        if (encima) {
            QToolTip::showText(QCursor::pos(), ayuda);
        } else {
            QToolTip::hideText();
        }
    });
}

}  // namespace trofalia::ui
