#include "core/textobusqueda.h"

namespace trofalia::core {

namespace {

// Letras que la descomposición canónica de Unicode no separa en letra base y
// marca.
QString letraSimple(char16_t c) {
    switch (c) {
        case u'ß':
            return QStringLiteral("ss");
        case u'æ':
            return QStringLiteral("ae");
        case u'œ':
            return QStringLiteral("oe");
        case u'ø':
            return QStringLiteral("o");
        case u'ł':
            return QStringLiteral("l");
        case u'đ':
            return QStringLiteral("d");
        case u'ı':
            return QStringLiteral("i");
        case u'\u2018':
        case u'\u2019':
            return QStringLiteral("'");
        default:
            return {};
    }
}

}  // namespace

QString PliegaTexto(const QString& texto) {
    // En la forma D cada letra acentuada es la letra base seguida de sus
    // marcas combinantes, que se descartan.
    const QString descompuesto = texto.toLower().normalized(QString::NormalizationForm_D);
    QString plegado;
    plegado.reserve(descompuesto.size());
    for (const QChar c : descompuesto) {
        if (c.category() == QChar::Mark_NonSpacing) {
            continue;
        }
        const QString simple = letraSimple(c.unicode());
        if (simple.isEmpty()) {
            plegado += c;
        } else {
            plegado += simple;
        }
    }
    return plegado.simplified();
}

QStringList PalabrasDeBusqueda(const QString& filtro) {
    QString plegado = PliegaTexto(filtro);
    plegado.replace(QLatin1Char(','), QLatin1Char(' '));
    return plegado.split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

QString ClaveDeBusqueda(const QStringList& textos) {
    QStringList plegados;
    for (const QString& texto : textos) {
        const QString plegado = PliegaTexto(texto);
        if (!plegado.isEmpty()) {
            plegados << plegado;
        }
    }
    return plegados.join(QLatin1Char(' '));
}

QString PatronContiene(const QString& palabra) {
    const QChar escape = QLatin1Char(kEscapeLike);
    QString patron;
    patron.reserve(palabra.size() + 2);
    patron += QLatin1Char('%');
    for (const QChar c : palabra) {
        if (c == escape || c == QLatin1Char('%') || c == QLatin1Char('_')) {
            patron += escape;
        }
        patron += c;
    }
    patron += QLatin1Char('%');
    return patron;
}

}  // namespace trofalia::core
