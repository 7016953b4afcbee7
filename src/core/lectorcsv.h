#pragma once
// Lectura de texto CSV según RFC 4180, para las órdenes por lotes y las
// importaciones: campos entre comillas (que pueden llevar el separador,
// saltos de línea y comillas dobladas ""), fin de línea LF o CRLF, una marca
// de orden de bytes UTF-8 al principio y el punto y coma como separador
// cuando la primera línea lo usa (hojas de cálculo con coma decimal).
//
// No interpreta los valores: cada campo es texto, tal como venía. Las líneas
// vacías se saltan. Un registro mal formado (comillas sin cerrar, texto
// pegado a unas comillas de cierre) no detiene la lectura: lleva su error en
// español y la línea en que empieza, y la lectura sigue en el siguiente.

#include <QString>
#include <QStringList>
#include <QStringView>
#include <QVector>

namespace trofalia::core {

struct RegistroCsv {
    QStringList campos;
    int linea = 0;  // línea del texto (desde 1) en que empieza el registro
    QString error;  // vacío si el registro está bien formado
};

struct DocumentoCsv {
    QChar separador = QLatin1Char(',');
    QVector<RegistroCsv> registros;
};

// ';' si la primera línea tiene más puntos y coma que comas fuera de
// comillas; si no, ','.
QChar DetectaSeparadorCsv(QStringView texto);

// Lee todo el texto con el separador detectado en su primera línea.
DocumentoCsv LeeCsv(QStringView texto);

}  // namespace trofalia::core
