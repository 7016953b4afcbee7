#include "foods/nutrientes.h"

#include <QLocale>

namespace trofalia::foods {

QString ValorNutriente::Texto(int decimales) const {
    if (esSinDato())
        return QStringLiteral("[--]");
    if (esTrazas())
        return QStringLiteral("[Tr]");
    return QLocale(QLocale::Spanish, QLocale::Spain).toString(cantidad_, 'f', decimales);
}

}  // namespace trofalia::foods
