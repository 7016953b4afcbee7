#pragma once
// Las tres tablas constantes de grupos de intercambio: hidratos, proteicos y
// grasas.
//
// Tienen filas 1..n y columnas 1..10: columna 1, intercambios de proteína que
// aporta un intercambio del grupo; 2, de grasa; 3, el número de fila; 4-6,
// pesos mínimo, mediano y máximo de ración (g); 7-9, alimentos de ejemplo de
// esos pesos; 10, nombre del grupo.

#include <QString>
#include <QVariant>
#include <QVector>

namespace trofalia::diets {

class TablaIntercambio {
public:
    TablaIntercambio() = default;
    explicit TablaIntercambio(QVector<QVector<QVariant>> filas);

    int filas() const { return static_cast<int>(filas_.size()); }
    static constexpr int columnas() { return 10; }
    // fila 1..filas(), columna 1..10; una celda vacía es un QVariant nulo.
    QVariant valor(int fila, int columna) const;
    double numero(int fila, int columna) const { return valor(fila, columna).toDouble(); }
    QString texto(int fila, int columna) const { return valor(fila, columna).toString(); }

private:
    QVector<QVector<QVariant>> filas_;
};

const TablaIntercambio& IntercambiosHidratos();
const TablaIntercambio& IntercambiosProteicos();
const TablaIntercambio& IntercambiosGrasas();

}  // namespace trofalia::diets
