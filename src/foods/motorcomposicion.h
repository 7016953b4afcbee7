#pragma once
// El motor de composición: convierte una cantidad de un alimento, una receta
// o un complemento, o una toma, un día o un estudio entero, en el vector de
// los 35 nutrientes.
//
// Al construirse lee a memoria la composición de todos los alimentos (en
// vectores contiguos ordenados por id), los elementos de las recetas y los
// complementos enterales; Recarga() vuelve a leerlo todo cuando cambian.
// Cada receta se desarrolla una sola vez (su vector tal como se grabó) y se
// guarda hasta la siguiente Recarga(). Una toma, un día o un estudio se leen
// con una sola consulta para todos sus elementos y se suman en memoria.
//
// Las reglas de cálculo:
// - Alimento: valor por 100 g de porción comestible × fracción comestible ×
//   gramos brutos / 100; los códigos (sin dato, trazas) pasan tal cual,
//   también con 0 g o con porción comestible 0.
// - Receta: se reparte entre sus elementos en proporción a sus gramos
//   guardados (escala = gramos pedidos / suma de los gramos); la fracción
//   comestible se aplica una vez, en cada alimento. Una receta cuyos gramos
//   suman 0 aporta 0 en todo. Una receta que se contiene a sí misma, directa
//   o indirectamente, lanza ErrorRecetaCircular.
// - Complemento: valor × gramos / 100, sin fracción comestible; sus códigos
//   cuentan como 0.
// - Toma: sus alimentos y recetas; los complementos no se cuentan en ella
//   (quien los muestra los suma aparte con Complemento).
// - Una cantidad negativa cuenta como 0.
// Las sumas siguen la regla de ValorNutriente.
//
// Los errores de consulta llegan como core::ErrorBaseDeDatos. No es seguro
// usar un mismo motor desde varios hilos a la vez.

#include <QSqlDatabase>
#include <QString>
#include <map>
#include <stdexcept>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "foods/nutrientes.h"

namespace trofalia::foods {

class ErrorRecetaCircular : public std::runtime_error {
public:
    ErrorRecetaCircular(int idReceta, const QString& nombre);
    int idReceta() const { return idReceta_; }
    // "La receta «Nombre» se contiene a sí misma."
    const QString& mensaje() const { return mensaje_; }

private:
    int idReceta_;
    QString mensaje_;
};

class MotorComposicion {
public:
    explicit MotorComposicion(const QSqlDatabase& db);

    // `gramosBrutos` del alimento `id` (mAlimentos.id). Un alimento que no
    // existe da 0 en todo.
    VectorNutrientes Alimento(int id, double gramosBrutos) const;
    // `gramos` de la receta `id` (mRecetas.id). En `escala`, si se da, deja
    // gramos / suma de los gramos de sus elementos (0 si esa suma es 0).
    VectorNutrientes Receta(int id, double gramos, double* escala = nullptr) const;
    // `gramos` del complemento enteral `id` (mEnteralesAlimentos.id).
    VectorNutrientes Complemento(int id, double gramos) const;
    // Un elemento de una toma o de una receta: 'A' alimento, 'R' receta,
    // 'C' complemento; cualquier otro tipo da 0.
    VectorNutrientes Elemento(char tipo, int id, double cantidad) const;

    // Una toma (tMenu.id), un día (tDieta.Id) o un estudio (tEncuesta.id).
    VectorNutrientes Toma(int idMenu) const;
    VectorNutrientes Dia(int idDieta) const;
    VectorNutrientes Estudio(int idEncuesta) const;
    // Cada día del estudio (por tDieta.Dia, 1..35), todos con una consulta;
    // están también los días definidos que no tienen elementos.
    std::map<int, VectorNutrientes> DiasDelEstudio(int idEncuesta) const;

    // Vuelve a leer alimentos, recetas y complementos y olvida las recetas
    // desarrolladas.
    void Recarga();

private:
    struct ElementoReceta {
        char tipo = 0;
        int id = 0;
        double cantidad = 0;
    };
    struct RecetaDesarrollada {
        double total = 0;          // suma de los gramos de sus elementos
        VectorNutrientes entera;   // la receta tal como se grabó (escala 1)
        VectorNutrientes codigos;  // escala 0: solo los códigos de sus elementos
    };

    // Fila de `id` en `ids` (ordenado), o -1.
    static int filaDe(const std::vector<int>& ids, int id);
    // Fila del alimento `id`, o -1: por la tabla directa si la hay.
    int filaAlimento(int id) const;
    const RecetaDesarrollada& desarrolla(int id) const;
    // Suman en `total` lo que aporta cada clase de elemento.
    void sumaAlimento(VectorNutrientes& total, int id, double gramosBrutos) const;
    void sumaReceta(VectorNutrientes& total, int id, double gramos) const;
    void sumaElemento(VectorNutrientes& total, bool esReceta, int id, double cantidad) const;
    // Suma los elementos que devuelve `sql` (columnas «es receta», id y
    // cantidad, con un solo valor enlazado: `id`).
    VectorNutrientes sumaElementos(const QString& sql, int id) const;

    QSqlDatabase db_;
    // Alimentos: ids ordenados; para la fila f, su fracción comestible en
    // fraccion_[f] y sus 35 valores guardados (con los códigos) desde
    // valores_[f * 35].
    std::vector<int> idsAlimento_;
    std::vector<double> fraccion_;
    std::vector<double> valores_;
    // Fila de cada id (-1 si no existe), si los ids no son demasiado
    // dispersos; si no, se busca en idsAlimento_.
    std::vector<int> filaPorId_;
    // Complementos, igual que los alimentos.
    std::vector<int> idsComplemento_;
    std::vector<double> valoresComplemento_;
    // Recetas: sus elementos y su nombre.
    std::unordered_map<int, std::vector<ElementoReceta>> recetas_;
    std::unordered_map<int, QString> nombresReceta_;
    mutable std::unordered_map<int, RecetaDesarrollada> desarrolladas_;
    mutable std::unordered_set<int> enCurso_;
};

}  // namespace trofalia::foods
