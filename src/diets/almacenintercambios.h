#pragma once
// Lo que el diseño de una dieta por intercambios lee y escribe: el catálogo
// de patrones y su reparto sugerido, el catálogo de complementos y, al
// terminar, el día de la dieta con sus tomas, los complementos de cada toma
// y la valoración por intercambios del día.
//
// Todo con valores enlazados. Cada grabación es una transacción: si falla, la
// base queda como estaba y se lanza core::ErrorBaseDeDatos.

#include <QSqlDatabase>
#include <QString>
#include <QVector>
#include <optional>

#include "diets/disenointercambios.h"
#include "diets/matrizintercambios.h"

namespace trofalia::diets {

struct ResumenPatron {
    int id = 0;
    QString nombre;
    QString descripcion;
};

// Los patrones por nombre.
QVector<ResumenPatron> LeePatrones(const QSqlDatabase& db);
std::optional<Patron> LeePatron(const QSqlDatabase& db, int idPatron);

// El reparto sugerido del patrón. Un patrón sin filas de reparto deja todo a
// 0 y `sinReparto` a true: la ventana avisa con MensajePatronSinReparto.
struct RepartoLeido {
    RepartoSugerido factores{};
    bool sinReparto = false;
};
RepartoLeido LeeRepartoSugerido(const QSqlDatabase& db, int idPatron);
// "El patrón «X» no tiene reparto de los hidratos entre grupos de alimentos: …"
QString MensajePatronSinReparto(const QString& nombrePatron);

// Los complementos del catálogo por nombre, con sus valores por 100 g.
QVector<ComplementoCatalogo> LeeComplementos(const QSqlDatabase& db);

inline const QString kPideNombrePatron =
    QStringLiteral("Ingrese el nombre que desea dar al reparto de intercambios.");
inline const QString kTituloPideNombrePatron =
    QStringLiteral("Grabación de un patrón de intercambio");
inline const QString kTituloNombreRepetido = QStringLiteral("NOMBRE REPETIDO");
inline const QString kTituloPatronGrabado = QStringLiteral("PATRON GRABADO");
inline const QString kDescripcionUsuario = QStringLiteral("Distribución del Usuario");
// "El nombre elegido 'X' ya existe en la base de patrones. Elija otro por favor."
QString MensajeNombreRepetido(const QString& nombre);
// "El patrón 'X' ha sido grabado e incorporado correctamente."
QString MensajePatronGrabado(const QString& nombre);

// Factores del reparto de hidratos de cada toma para un patrón: x / T, o 1
// para Cereales y 0 para los demás si la toma no tiene hidratos (una toma sin
// usar no tiene, aunque sus celdas guarden valores).
RepartoSugerido FactoresDeMatriz(const ValoresMatriz& matriz);

// Graba el diseño como patrón del usuario (cabecera y 70 filas de reparto)
// en una transacción que comprueba dentro que el nombre (sin distinguir
// mayúsculas) no existe. Nada si el nombre ya existe (no se escribe nada);
// si no, el id nuevo. Un nombre vacío lanza core::ErrorFormulario.
std::optional<int> GrabaPatron(const QSqlDatabase& db, const QString& nombre, const Patron& valores,
                               const ValoresMatriz& matriz);

// Terminar el diseño: en una transacción, el día (tDieta), una toma por cada
// toma usada o con complementos (con sus complementos como elementos 'C'),
// el número de tomas, la valoración del día (cabecera con el nombre
// "<paciente> - <día>" y las 119 filas de objetivos) y el enlace del día a
// ella. Un día que ya tiene fila en la encuesta, un estudio que ya no
// existe, un diseño sin ninguna toma o con un complemento fuera de las tomas
// 1..7 se rechazan con core::ErrorFormulario sin escribir nada. Las filas de
// hidratos de una toma sin hidratos (o sin usar) se graban a 0.
struct DiaDisenado {
    int idDieta = 0;
    int idIntercambio = 0;
    int ingestas = 0;
};
DiaDisenado TerminaDiseno(const QSqlDatabase& db, int idPaciente, int idEncuesta, int dia,
                          const Patron& valores, const ValoresMatriz& matriz,
                          const QVector<FilaComplemento>& complementos);

}  // namespace trofalia::diets
