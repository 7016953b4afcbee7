#include "core/fechas.h"

#include <cmath>

#include "core/numeros.h"

namespace trofalia::core {

QDate FechaVacia() {
    return QDate(1800, 1, 1);
}

double CalculaEdad(const QDate& nacimiento, bool enMeses, const QDate& fechaEvento) {
    const QDate referencia = (!fechaEvento.isValid() || fechaEvento == FechaVacia())
                                 ? QDate::currentDate()
                                 : fechaEvento;
    const int meses = (referencia.year() * 12 + referencia.month()) -
                      (nacimiento.year() * 12 + nacimiento.month());
    return enMeses ? static_cast<double>(meses) : meses / 12.0;
}

QString EdadColoquial(const QString& edadEnAnios) {
    const double edad = ValorAlInicio(edadEnAnios);
    const double anios = ParteEntera(edad);
    const double meses = ParteEntera((edad - anios + 0.041666666666666664) * 12.0);
    const QString texto = QStringLiteral("%1 años %2").arg(anios, 0, 'f', 0).arg(meses, 0, 'f', 0);
    return texto + (meses == 1.0 ? QStringLiteral(" mes") : QStringLiteral(" meses"));
}

QString NombreDelDia(const QVariant& dia) {
    static const QString nombres[] = {QStringLiteral("Lunes"),     QStringLiteral("Martes"),
                                      QStringLiteral("Miércoles"), QStringLiteral("Jueves"),
                                      QStringLiteral("Viernes"),   QStringLiteral("Sábado"),
                                      QStringLiteral("Domingo")};
    static const QString letras = QStringLiteral("LMXJVSD");

    if (dia.typeId() == QMetaType::QString) {
        const QString texto = dia.toString();
        if (texto.size() == 1 && letras.contains(texto)) {
            return nombres[letras.indexOf(texto)];
        }
        bool ok = false;
        const int numero = texto.toInt(&ok);
        return ok ? NombreDelDia(QVariant(numero)) : QString();
    }
    bool ok = false;
    int numero = dia.toInt(&ok);
    if (!ok) {
        return {};
    }
    if (numero > 7) {
        numero = numero - ((numero - 1) / 7) * 7;
    }
    if (numero >= 1 && numero <= 7) {
        return nombres[numero - 1];
    }
    return {};
}

}  // namespace trofalia::core
