#include "core/lectorcsv.h"

namespace trofalia::core {

namespace {

constexpr QChar kComillas = QLatin1Char('"');
constexpr QChar kMarcaOrden = QChar(0xFEFF);

QStringView sinMarcaDeOrden(QStringView texto) {
    return texto.startsWith(kMarcaOrden) ? texto.mid(1) : texto;
}

bool esFinDeLinea(QChar c) {
    return c == QLatin1Char('\n') || c == QLatin1Char('\r');
}

// Salta un fin de línea (LF, CRLF o CR suelto) que empieza en `i`.
qsizetype saltaFinDeLinea(QStringView texto, qsizetype i) {
    if (texto[i] == QLatin1Char('\r') && i + 1 < texto.size() && texto[i + 1] == QLatin1Char('\n'))
        return i + 2;
    return i + 1;
}

}  // namespace

QChar DetectaSeparadorCsv(QStringView texto) {
    texto = sinMarcaDeOrden(texto);
    int puntosYComa = 0;
    int comas = 0;
    bool entreComillas = false;
    for (const QChar c : texto) {
        if (c == kComillas) {
            entreComillas = !entreComillas;
        } else if (entreComillas) {
            continue;
        } else if (esFinDeLinea(c)) {
            break;
        } else if (c == QLatin1Char(';')) {
            ++puntosYComa;
        } else if (c == QLatin1Char(',')) {
            ++comas;
        }
    }
    return puntosYComa > comas ? QLatin1Char(';') : QLatin1Char(',');
}

DocumentoCsv LeeCsv(QStringView texto) {
    texto = sinMarcaDeOrden(texto);
    DocumentoCsv documento;
    documento.separador = DetectaSeparadorCsv(texto);
    const QChar separador = documento.separador;

    int linea = 1;
    qsizetype i = 0;
    const qsizetype n = texto.size();
    while (i < n) {
        if (esFinDeLinea(texto[i])) {
            i = saltaFinDeLinea(texto, i);
            ++linea;
            continue;
        }
        RegistroCsv registro;
        registro.linea = linea;
        bool finDeRegistro = false;
        while (!finDeRegistro) {
            QString campo;
            if (i < n && texto[i] == kComillas) {
                ++i;
                bool cerrado = false;
                while (i < n) {
                    const QChar c = texto[i];
                    if (c == kComillas) {
                        if (i + 1 < n && texto[i + 1] == kComillas) {
                            campo += kComillas;
                            i += 2;
                            continue;
                        }
                        ++i;
                        cerrado = true;
                        break;
                    }
                    if (c == QLatin1Char('\n'))
                        ++linea;
                    campo += c;
                    ++i;
                }
                if (!cerrado && registro.error.isEmpty()) {
                    registro.error = QStringLiteral("faltan las comillas de cierre de un campo.");
                }
                if (i < n && texto[i] != separador && !esFinDeLinea(texto[i])) {
                    if (registro.error.isEmpty()) {
                        registro.error =
                            QStringLiteral(
                                "hay texto después de las comillas de cierre del campo %1.")
                                .arg(registro.campos.size() + 1);
                    }
                    while (i < n && texto[i] != separador && !esFinDeLinea(texto[i])) {
                        campo += texto[i];
                        ++i;
                    }
                }
            } else {
                const qsizetype inicio = i;
                while (i < n && texto[i] != separador && !esFinDeLinea(texto[i]))
                    ++i;
                campo = texto.mid(inicio, i - inicio).toString();
            }
            registro.campos << campo;
            if (i < n && texto[i] == separador) {
                ++i;
            } else {
                finDeRegistro = true;
                if (i < n) {
                    i = saltaFinDeLinea(texto, i);
                    ++linea;
                }
            }
        }
        documento.registros.push_back(std::move(registro));
    }
    return documento;
}

}  // namespace trofalia::core
