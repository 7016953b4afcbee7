#pragma once
// Funciones compartidas por varias ventanas: comillas, nombres de ingestas y
// elementos, consultas pequeñas del estudio, factor de actividad, copia de
// menús, IMC, formato según magnitud y suma de valores de nutrientes.
//
// Las que leen o escriben la base reciben la conexión y lanzan
// ErrorBaseDeDatos si una sentencia falla; CopiaMenu es atómica.

#include <QDate>
#include <QSqlDatabase>
#include <QString>

namespace trofalia::core {

// Recorta los blancos de los extremos y, si queda texto, duplica cada
// comilla simple. Guarda el resultado en el argumento y lo devuelve. Los datos
// viajan a la base como valores enlazados: esto queda para los pocos sitios
// que necesitan un literal.
QString misComillas(QString& texto);

QString NombreDeIngesta(const QSqlDatabase& db, int codigoIngesta);
int IdDietaDelDia(const QSqlDatabase& db, int idEncuesta, int dia);
bool ExisteToma(const QSqlDatabase& db, int idEncuesta, int idDieta, int idIngesta);
qint16 GrupoDeAlimento(const QSqlDatabase& db, int idAlimento);

// Nombre de un estudio ("E"), día ("D"), menú ("M"), receta ("R"), alimento
// ("A") o complemento ("C"). Si el elemento ya no existe devuelve
// "Construyendo vista. Por favor espere..."; con otra letra, vacío.
QString NombreDeElemento(const QSqlDatabase& db, int id, const QString& tipo);

// Factor del grado de actividad de la última visita visible del paciente en
// o antes de la fecha: 0.8, 0.9, 1, 1.1, 1.2 para los grados 1..5; 1 sin
// visita; 0 con un grado fuera de 1..5.
double FactorActividadFisica(const QSqlDatabase& db, int idPaciente, const QDate& fecha);

// Copia los elementos del menú origen al destino y, si el destino existe, los
// valores reales de intercambio entre los planes asociados a los días de los
// dos menús. Todo en una transacción.
void CopiaMenu(const QSqlDatabase& db, int idMenuOrigen, int idMenuDestino);

double IndiceMasaCorporal(double pesoKg, double tallaCm);

QString FormatoSegunMagnitud(double valor);

// Suma dos valores de nutriente respetando los códigos -1 (sin dato) y
// -2 (trazas): un valor conocido gana a un código, y dos códigos dan trazas
// solo si ambos son trazas. El resultado también queda en `a`.
double SumaValorNutriente(double& a, double b);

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
