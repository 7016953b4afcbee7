#pragma once
// Piezas de las gráficas de barras frente a las recomendaciones (el aporte
// y el informe gráfico de adecuación), dibujadas con Qt Charts: el color
// aclarado de una barra bajo la referencia, el rectángulo de una barra y una
// línea horizontal a una altura en %, y la ayuda de una barra al pasar el
// ratón.

#include <QColor>
#include <QPen>
#include <QString>

class QAreaSeries;
class QLineSeries;

namespace trofalia::ui {

// El mismo color con el rojo, el verde y el azul subidos 100 (como mucho 255).
QColor Aclara(const QColor& color);
// Un rectángulo de `x0` a `x1` y de 0 a `alto`.
QAreaSeries* Rectangulo(double x0, double x1, double alto);
// Una línea de 0 a `ancho` a la altura `alto`.
QLineSeries* Horizontal(double ancho, double alto, const QPen& pluma);
// Muestra `ayuda` mientras el ratón está sobre la barra (y la guarda en su
// propiedad "ayuda").
void PonAyuda(QAreaSeries* barra, const QString& ayuda);

}  // namespace trofalia::ui
