#pragma once
// Funciones compartidas por varias ventanas: comillas, nombres de ingestas y
// elementos, IMC, formato según magnitud, colores de tipo y textos de
// recursos.
//
// Las que leen la base reciben la conexión y lanzan ErrorBaseDeDatos si una
// sentencia falla.

#include <QSqlDatabase>
#include <QString>

namespace trofalia::core {

// Recorta los blancos de los extremos y, si queda texto, duplica cada
// comilla simple. Guarda el resultado en el argumento y lo devuelve. Los datos
// viajan a la base como valores enlazados: esto queda para los pocos sitios
// que necesitan un literal.
QString misComillas(QString& texto);

QString NombreDeIngesta(const QSqlDatabase& db, int codigoIngesta);

// Nombre de un estudio ("E"), día ("D"), menú ("M"), receta ("R"), alimento
// ("A") o complemento ("C"). Si el elemento ya no existe devuelve
// "Construyendo vista. Por favor espere..."; con otra letra, vacío.
QString NombreDeElemento(const QSqlDatabase& db, int id, const QString& tipo);

double IndiceMasaCorporal(double pesoKg, double tallaCm);

QString FormatoSegunMagnitud(double valor);

struct ColorRGB {
    int rojo = 0;
    int verde = 0;
    int azul = 0;
    bool operator==(const ColorRGB&) const = default;
};
ColorRGB ColorDeTipo(const QString& tipo);

QString Capitaliza(const QString& texto);

// Texto de interfaz número `id` de mRecursos en el idioma del programa
// (columna "01"); vacío si no existe.
QString TextoDeRecurso(const QSqlDatabase& db, int id);

}  // namespace trofalia::core
