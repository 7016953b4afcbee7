#pragma once
// Edades y días: la edad cuenta fronteras de mes del calendario entre el
// nacimiento y la fecha de referencia (no días transcurridos); los años son
// meses / 12 sin redondear.

#include <QDate>
#include <QString>
#include <QVariant>

namespace trofalia::core {

// Fecha vacía del sistema: con ella como fecha del evento, la edad se calcula
// a hoy.
QDate FechaVacia();

double CalculaEdad(const QDate& nacimiento, bool enMeses, const QDate& fechaEvento);

// "12 años 11 meses" a partir de la edad en años tal como se muestra
// (formateada "0.00").
QString EdadColoquial(const QString& edadEnAnios);

// Nombre del día de la semana por número (1 = lunes; se reduce a 1..7) o por
// letra ("L", "M", "X", "J", "V", "S", "D"). Cualquier otra cosa: vacío.
QString NombreDelDia(const QVariant& dia);

}  // namespace trofalia::core
