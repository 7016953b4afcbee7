#pragma once
// Datos de referencia que muchas ventanas leen, cargados una vez al arrancar
// como instantáneas en memoria (lo que se añada después a la base no está en
// ellas), y las tres tablas constantes de grupos de intercambio.
//
// Las tablas de intercambio tienen filas 1..n y columnas 1..10: columna 1,
// intercambios de proteína que aporta un intercambio del grupo; 2, de grasa;
// 3, el número de fila; 4-6, pesos mínimo, mediano y máximo de ración (g);
// 7-9, alimentos de ejemplo de esos pesos; 10, nombre del grupo.

#include <QSqlDatabase>
#include <QVariant>
#include <QVector>

#include "core/basededatos.h"

namespace trofalia::core {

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

struct DatosGlobales {
    Instantanea gruposAlimentos;    // GruposAlimentosCache
    Instantanea gruposAlimentos2;   // GruposAlimentos2Cache
    Instantanea gruposComerciales;  // GruposComercialesCache
    Instantanea recetas;            // RecetasCache
    Instantanea alimentosMacros;    // AlimentosMacrosCache
    bool cargados = false;
};

// Abre las cinco instantáneas en el orden de arranque. Lanza ErrorBaseDeDatos.
void CargaDatosGlobales(const QSqlDatabase& db);
// Suelta las instantáneas (antes de restaurar una copia de seguridad).
void CierraDatosGlobales();
const DatosGlobales& DatosGlobalesActuales();

// La consulta de AlimentosMacrosCache: cada alimento con sus valores de
// hidratos (10), proteínas (4) y grasas (5); un alimento sin alguna de las
// tres filas no aparece.
Instantanea ConsultaAlimentosMacros(const QSqlDatabase& db);

}  // namespace trofalia::core
