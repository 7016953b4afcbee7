#include "ui/surveys/iconosmenu.h"

#include <QHash>
#include <QPainter>
#include <QPixmap>

namespace trofalia::ui {

namespace {

// Colores de las placas: uno por clase de nodo y, para los grupos de
// alimentos, una vuelta al círculo cromático.
QColor ColorDePlaca(const QString& imagen) {
    static const QHash<QChar, QColor> colores = {
        {u'P', QColor(0, 110, 0)},    {u'E', QColor(30, 90, 170)}, {u'D', QColor(150, 90, 20)},
        {u'M', QColor(120, 40, 130)}, {u'R', QColor(190, 60, 40)}, {u'C', QColor(0, 130, 130)},
    };
    if (imagen.startsWith(u'G')) {
        const int grupo = imagen.mid(1).toInt();
        return QColor::fromHsv((grupo * 47) % 360, 150, 185);
    }
    return colores.value(imagen.isEmpty() ? QChar() : imagen.at(0), QColor(120, 120, 120));
}

QString LetraDePlaca(const QString& imagen) {
    if (imagen.startsWith(u'G')) {
        return imagen.mid(1);
    }
    return imagen.left(1);
}

}  // namespace

QIcon IconoNodoMenu(const QString& imagen) {
    static QHash<QString, QIcon> hechos;
    if (const auto hecho = hechos.constFind(imagen); hecho != hechos.constEnd()) {
        return *hecho;
    }
    constexpr int kLado = 32;  // se dibuja grande y Qt la reduce sin perder nitidez
    QPixmap placa(kLado, kLado);
    placa.fill(Qt::transparent);
    QPainter pintor(&placa);
    pintor.setRenderHint(QPainter::Antialiasing);
    const QColor color = ColorDePlaca(imagen);
    const bool conBorde = imagen.endsWith(u'*');
    pintor.setPen(conBorde ? QPen(QColor(230, 160, 0), 4) : QPen(color.darker(130), 1.5));
    pintor.setBrush(color);
    pintor.drawRoundedRect(QRectF(2, 2, kLado - 4, kLado - 4), 6, 6);
    QFont letra = pintor.font();
    letra.setBold(true);
    const QString texto = LetraDePlaca(imagen);
    letra.setPixelSize(texto.size() > 1 ? 15 : 19);
    pintor.setFont(letra);
    pintor.setPen(Qt::white);
    pintor.drawText(QRect(0, 0, kLado, kLado), Qt::AlignCenter, texto);
    pintor.end();
    const QIcon icono(placa);
    hechos.insert(imagen, icono);
    return icono;
}

}  // namespace trofalia::ui
