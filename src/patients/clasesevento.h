#pragma once
// El registro de las clases de evento del paciente: para cada una, su texto en
// la línea de tiempo ("Datos Básicos", "Rec.24h"...), su tabla y su columna de
// descripción, lo que la distingue dentro de una tabla compartida (visita
// detallada o no, tipo de estudio), la ventana que la abre y su entrada en los
// menús emergentes de la ficha (texto de mRecursos). La línea de tiempo, los
// menús y la ficha leen solo este registro: añadir una clase es añadir una
// entrada aquí y, en la interfaz, una función que abra su ventana.
//
// El registro es fijo y no toca la base de datos.

#include <QString>
#include <QVector>
#include <optional>

namespace trofalia::patients {

// Ventana que abre un evento. Varias clases pueden compartir ventana (las dos
// visitas, los tres estudios); la apertura lleva lo que las distingue.
enum class VentanaEvento {
    Visita,
    Analisis,
    ComposicionEncuesta,
    FrecuenciaReducida,
    EncuestaHabitos,
    MaduracionOsea,
    MaduracionSexual,
    AntropometriaDeporte,
    HistoriaClinica,
    HabitosPaciente,
};

// Menú emergente de la ficha en el que se crea la clase.
enum class MenuEventos {
    Ninguno,  // se crea con su propio botón (Analítica)
    Visitas,
    EvaluacionEstadoNutricional,
    ElaboracionDietas,
    Edades,
};

struct ClaseEvento {
    QString clase;                  // ClaseDeItem de la línea de tiempo
    QString tabla;                  // tabla con idPaciente, Fecha y Visible
    QString columnaResumen;         // descripción en la línea de tiempo
    std::optional<bool> detallada;  // tVisitas.Detallada, solo las visitas
    QString tipoEstudio;            // tEncuesta.Tipo, solo los estudios
    VentanaEvento ventana;
    QString titulo;  // nombre de la ventana para el usuario
    MenuEventos menu;
    int idTextoMenu;  // mRecursos del texto en el menú; 0 sin menú
};

// Las once clases, en el orden en que la línea de tiempo las une.
const QVector<ClaseEvento>& ClasesEvento();

// Clase por su texto (sin blancos a los lados), o nullptr si no existe.
const ClaseEvento* BuscaClaseEvento(const QString& clase);

// Clases que se crean desde `menu`, en el orden del menú.
QVector<const ClaseEvento*> ClasesDelMenu(MenuEventos menu);

// Lo que una ventana de evento necesita para abrirse.
struct AperturaEvento {
    VentanaEvento ventana;
    int idEvento = -1;  // -1: evento nuevo
    bool detallada = false;
    QString tipoEstudio;
    QString titulo;
};

AperturaEvento AperturaDeClase(const ClaseEvento& clase, int idEvento);
// Las ventanas del paciente que no son eventos de la línea de tiempo.
AperturaEvento AperturaHistoriaClinica(int idHistoria);
AperturaEvento AperturaHabitosPaciente();

}  // namespace trofalia::patients
