#pragma once
// Una consulta de dietética inventada y siempre la misma para las mediciones
// de rendimiento: N pacientes con apellidos y nombres españoles (con tildes y
// eñes), sexo, fechas de nacimiento y de alta, algunos dados de baja, y unas
// pocas visitas de cada uno con su peso y su talla. Si se piden, además,
// recetas de 6 ingredientes de la tabla de alimentos (la última lleva dentro
// la primera) y estudios de 35 días × 6 tomas × 8 elementos, de los que una
// cuarta parte son recetas, del primer paciente.
//
// Es determinista: la misma semilla y las mismas opciones dan exactamente la
// misma base en cualquier máquina y con cualquier biblioteca estándar (el azar
// es std::mt19937, cuya secuencia fija el estándar, con una reducción propia
// al intervalo pedido). Escribe todo en una transacción sobre una base ya
// preparada (PreparaBaseDeDatos) y sin pacientes; lanza
// core::ErrorBaseDeDatos si una sentencia falla, y entonces no deja nada.
//
// Para añadir otra clase de datos (estudios, dietas...) se añade su paso a
// GeneraPracticaSintetica con su opción y su cuenta en el resumen; el azar
// se sigue tomando en el mismo orden para que lo anterior no cambie.

#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <cstdint>
#include <random>

namespace trofalia::bench {

// Azar reproducible: enteros uniformes por módulo (el sesgo es despreciable
// para estos intervalos) en lugar de std::uniform_int_distribution, cuya
// salida cambia de una biblioteca estándar a otra.
class Azar {
public:
    explicit Azar(std::uint32_t semilla) : generador_(semilla) {}

    // Entero en [minimo, maximo].
    int Entre(int minimo, int maximo);
    // Verdadero con probabilidad porMil / 1000.
    bool PorMil(int porMil) { return Entre(0, 999) < porMil; }
    // Índice en [0, n) con los primeros más probables (el menor de dos
    // tiradas), como los apellidos más frecuentes.
    int IndiceFrecuente(int n) { return std::min(Entre(0, n - 1), Entre(0, n - 1)); }

private:
    std::mt19937 generador_;
};

struct OpcionesPractica {
    int pacientes = 1000;
    int visitasMaximas = 3;          // de 1 a este número por paciente
    int bajasPorMil = 20;            // pacientes dados de baja (Visible falso)
    QDate hoy = QDate(2026, 12, 1);  // fecha de referencia fija, no la del reloj
    std::uint32_t semilla = 20261213;
    int estudios = 0;  // estudios de 35 días × 6 tomas × 8 elementos
    int recetas = 24;  // recetas de 6 ingredientes, si hay estudios
};

struct ResumenPractica {
    int pacientes = 0;
    int bajas = 0;
    int visitas = 0;
    int medidas = 0;
    int recetas = 0;
    int estudios = 0;
    int dias = 0;
    int tomas = 0;
    int elementos = 0;
    int elementosReceta = 0;  // elementos de las tomas que son recetas
};

ResumenPractica GeneraPracticaSintetica(const QSqlDatabase& db, const OpcionesPractica& opciones);

}  // namespace trofalia::bench
