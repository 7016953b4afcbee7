#pragma once
// Los datos de un informe, independientes de cómo se dibuje: título, los
// cuatro datos del especialista, campos de cabecera (etiqueta y valor), una
// foto opcional, gráficas ya dibujadas (PNG), una tabla de filas y el nombre
// que se propone al guardarlo.
// src/reports lo convierte en HTML, PDF o vista previa.

#include <QByteArray>
#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVector>

namespace trofalia::core {

struct DatosEspecialista {
    QString nombre;    // fila 1
    QString empresa;   // fila 2
    QString telefono;  // fila 3
    QString correo;    // fila 4
};

DatosEspecialista LeeDatosEspecialista(const QSqlDatabase& db);
// Escribe las cuatro filas en una transacción.
void GrabaDatosEspecialista(const QSqlDatabase& db, const DatosEspecialista& datos);

struct CampoInforme {
    QString etiqueta;
    QString valor;
};

// Una gráfica del informe, dibujada por quien lo pide.
struct ImagenInforme {
    QString titulo;
    QByteArray png;
};

struct ModeloInforme {
    QString titulo;
    DatosEspecialista especialista;
    QVector<CampoInforme> campos;
    QString rutaFoto;  // vacío si no hay
    // Bajo los campos, una junto a otra.
    QVector<ImagenInforme> imagenes;
    QString tituloTabla;
    QStringList columnas;
    QVector<QStringList> filas;
    // Nota al pie de la tabla (de dónde salen sus referencias); vacía si no
    // hay.
    QString notaTabla;
    // Nombre del fichero que se propone al guardarlo en PDF (sin carpeta);
    // vacío: el título y la fecha de hoy.
    QString nombreArchivo;
};

// "Visita - García Pérez, Lucía - 2026-12-13.pdf": el informe, el paciente
// (si lo hay) y la fecha, sin los caracteres que no admiten los nombres de
// fichero (\ / : * ? " < > | y los de control).
QString NombreArchivoInforme(const QString& informe, const QString& paciente, const QDate& fecha);

}  // namespace trofalia::core
