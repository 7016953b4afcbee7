#include "core/numeros.h"

#include <QStringList>
#include <cmath>

namespace trofalia::core {

namespace {

struct SeccionNumerica {
    QString prefijo;
    QString sufijo;
    int enterosMinimos = 1;
    int decimalesFijos = 0;       // "0" tras el punto
    int decimalesOpcionales = 0;  // "#" tras el punto
    bool agrupaMiles = false;
    bool esNumerica = false;
};

SeccionNumerica analizaSeccion(const QString& seccion) {
    SeccionNumerica resultado;
    qsizetype primero = -1;
    qsizetype ultimo = -1;
    for (qsizetype i = 0; i < seccion.size(); ++i) {
        const QChar c = seccion.at(i);
        if (c == QLatin1Char('0') || c == QLatin1Char('#')) {
            if (primero < 0) {
                primero = i;
            }
            ultimo = i;
        }
    }
    if (primero < 0) {
        resultado.prefijo = seccion;
        return resultado;
    }
    resultado.esNumerica = true;
    // Un punto justo antes del primer marcador pertenece al número (".00").
    if (primero > 0 && seccion.at(primero - 1) == QLatin1Char('.')) {
        --primero;
    }
    resultado.prefijo = seccion.left(primero);
    resultado.sufijo = seccion.mid(ultimo + 1);
    const QString nucleo = seccion.mid(primero, ultimo - primero + 1);
    const qsizetype punto = nucleo.indexOf(QLatin1Char('.'));
    const QString entera = punto < 0 ? nucleo : nucleo.left(punto);
    const QString decimal = punto < 0 ? QString() : nucleo.mid(punto + 1);
    resultado.enterosMinimos = static_cast<int>(entera.count(QLatin1Char('0')));
    resultado.agrupaMiles = entera.contains(QLatin1Char(','));
    resultado.decimalesFijos = static_cast<int>(decimal.count(QLatin1Char('0')));
    resultado.decimalesOpcionales = static_cast<int>(decimal.count(QLatin1Char('#')));
    return resultado;
}

// Cifras decimales de |valor| redondeadas a `decimales` cifras, mitades
// alejándose de cero, partiendo de la representación con 15 cifras
// significativas (la que se vería impresa).
QString redondeaTexto(double valor, int decimales) {
    const QString cientifico = QString::number(std::fabs(valor), 'e', 14);  // d.dddddddddddddde±NN
    const qsizetype e = cientifico.indexOf(QLatin1Char('e'));
    QString cifras = cientifico.left(e);
    cifras.remove(QLatin1Char('.'));
    const int exponente = cientifico.mid(e + 1).toInt();
    // El valor es 0.cifras × 10^(exponente + 1).
    int posicionPunto = exponente + 1;
    if (posicionPunto < 0) {
        cifras.prepend(QString(-posicionPunto, QLatin1Char('0')));
        posicionPunto = 0;
    }
    if (cifras.size() < posicionPunto + decimales + 1) {
        cifras += QString(posicionPunto + decimales + 1 - cifras.size(), QLatin1Char('0'));
    }
    const int conservadas = posicionPunto + decimales;
    QString resultado = cifras.left(conservadas);
    if (cifras.at(conservadas) >= QLatin1Char('5')) {
        int i = conservadas - 1;
        while (i >= 0) {
            if (resultado.at(i) == QLatin1Char('9')) {
                resultado[i] = QLatin1Char('0');
                --i;
            } else {
                resultado[i] = QChar(resultado.at(i).unicode() + 1);
                break;
            }
        }
        if (i < 0) {
            resultado.prepend(QLatin1Char('1'));
            ++posicionPunto;
        }
    }
    QString entera = resultado.left(posicionPunto);
    const QString decimal = resultado.mid(posicionPunto);
    while (entera.size() > 1 && entera.startsWith(QLatin1Char('0'))) {
        entera.remove(0, 1);
    }
    if (entera.isEmpty()) {
        entera = QStringLiteral("0");
    }
    return decimal.isEmpty() ? entera : entera + QLatin1Char('.') + decimal;
}

QString aplicaSeccion(double magnitud, const SeccionNumerica& seccion) {
    if (!seccion.esNumerica) {
        return seccion.prefijo;
    }
    const int decimales = seccion.decimalesFijos + seccion.decimalesOpcionales;
    QString texto = redondeaTexto(magnitud, decimales);
    const qsizetype punto = texto.indexOf(QLatin1Char('.'));
    QString entera = punto < 0 ? texto : texto.left(punto);
    QString decimal = punto < 0 ? QString() : texto.mid(punto + 1);
    while (decimal.size() > seccion.decimalesFijos && decimal.endsWith(QLatin1Char('0'))) {
        decimal.chop(1);
    }
    if (entera == QLatin1String("0") && seccion.enterosMinimos == 0) {
        entera.clear();
    }
    while (entera.size() < seccion.enterosMinimos) {
        entera.prepend(QLatin1Char('0'));
    }
    if (seccion.agrupaMiles) {
        for (qsizetype i = entera.size() - 3; i > 0; i -= 3) {
            entera.insert(i, QLatin1Char(','));
        }
    }
    QString numero = decimal.isEmpty() ? entera : entera + QLatin1Char('.') + decimal;
    return seccion.prefijo + numero + seccion.sufijo;
}

bool esCero(const QString& texto) {
    for (const QChar c : texto) {
        if (c.isDigit() && c != QLatin1Char('0')) {
            return false;
        }
    }
    return true;
}

}  // namespace

QString FormatoNumero(double valor, const QString& patron) {
    // Un valor que no es un número, o infinito, no tiene texto.
    if (!std::isfinite(valor)) {
        return {};
    }
    const QStringList secciones = patron.split(QLatin1Char(';'));
    const SeccionNumerica positiva = analizaSeccion(secciones.value(0));
    if (valor == 0.0 && secciones.size() >= 3 && !secciones.at(2).isEmpty()) {
        return aplicaSeccion(0.0, analizaSeccion(secciones.at(2)));
    }
    if (valor < 0.0) {
        if (secciones.size() >= 2 && !secciones.at(1).isEmpty()) {
            return aplicaSeccion(-valor, analizaSeccion(secciones.at(1)));
        }
        const QString texto = aplicaSeccion(-valor, positiva);
        // Un negativo que se redondea a cero no lleva signo.
        return esCero(texto) ? texto : QLatin1Char('-') + texto;
    }
    return aplicaSeccion(valor, positiva);
}

double RedondeaPar(double valor) {
    const double abajo = std::floor(valor);
    const double diferencia = valor - abajo;
    if (diferencia < 0.5) {
        return abajo;
    }
    if (diferencia > 0.5) {
        return abajo + 1.0;
    }
    return std::fmod(abajo, 2.0) == 0.0 ? abajo : abajo + 1.0;
}

double ParteEntera(double valor) {
    return std::floor(valor);
}

namespace {

// El número con que empieza `texto`; `comaDecimal` acepta también la coma
// como separador decimal.
std::optional<double> numeroAlInicio(const QString& texto, bool comaDecimal) {
    qsizetype i = 0;
    const qsizetype n = texto.size();
    while (i < n && texto.at(i).isSpace()) {
        ++i;
    }
    QString numero;
    if (i < n && (texto.at(i) == QLatin1Char('-') || texto.at(i) == QLatin1Char('+'))) {
        numero += texto.at(i++);
    }
    bool hayCifras = false;
    while (i < n && texto.at(i).isDigit() && texto.at(i).unicode() < 128) {
        numero += texto.at(i++);
        hayCifras = true;
    }
    if (i < n &&
        (texto.at(i) == QLatin1Char('.') || (comaDecimal && texto.at(i) == QLatin1Char(',')))) {
        numero += QLatin1Char('.');
        ++i;
        while (i < n && texto.at(i).isDigit() && texto.at(i).unicode() < 128) {
            numero += texto.at(i++);
            hayCifras = true;
        }
    }
    if (!hayCifras) {
        return std::nullopt;
    }
    if (i + 1 < n && (texto.at(i) == QLatin1Char('e') || texto.at(i) == QLatin1Char('E'))) {
        qsizetype j = i + 1;
        QString exponente = QStringLiteral("e");
        if (j < n && (texto.at(j) == QLatin1Char('-') || texto.at(j) == QLatin1Char('+'))) {
            exponente += texto.at(j++);
        }
        const qsizetype inicioCifras = j;
        while (j < n && texto.at(j).isDigit() && texto.at(j).unicode() < 128) {
            exponente += texto.at(j++);
        }
        if (j > inicioCifras) {
            numero += exponente;
        }
    }
    bool ok = false;
    const double valor = numero.toDouble(&ok);  // QString::toDouble usa siempre el punto
    if (!ok || !std::isfinite(valor)) {
        return std::nullopt;
    }
    return valor;
}

}  // namespace

double ValorAlInicio(const QString& texto) {
    return numeroAlInicio(texto, false).value_or(0.0);
}

std::optional<double> NumeroTecleado(const QString& texto) {
    return numeroAlInicio(texto, true);
}

QString NumeroATexto(double valor) {
    return QString::number(valor, 'g', 15);
}

}  // namespace trofalia::core
