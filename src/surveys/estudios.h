#pragma once
// Estudios de un paciente (recordatorio de 24 horas, dieta por gramaje, dieta
// por intercambios): la fila del estudio, sus días, las tomas de cada día y
// los elementos de cada toma. Aquí viven la lectura del estudio entero (una
// consulta por tabla), el calendario de cinco semanas, los apuntes de cada
// día y la grabación de una toma en una sola transacción.
//
// Los fallos de la base lanzan core::ErrorBaseDeDatos con la causa en español
// en la primera línea del detalle; lo que el usuario debe corregir lanza
// core::ErrorFormulario.

#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <QVector>
#include <array>
#include <functional>
#include <optional>

#include "patients/clasesevento.h"

namespace trofalia::diets {
class PresentadorComposicion;
}

namespace trofalia::surveys {

enum class TipoEstudio {
    Recordatorio24h,    // "E"
    DietaGramaje,       // "G"
    DietaIntercambios,  // "I"
};

QString LetraDeTipo(TipoEstudio tipo);
std::optional<TipoEstudio> TipoDeLetra(const QString& letra);
// Texto del evento en la franja de contexto al abrir el estudio.
QString TextoEventoDeTipo(TipoEstudio tipo);
// La clase de evento del paciente que corresponde al tipo.
const patients::ClaseEvento& ClaseDeTipo(TipoEstudio tipo);
// "Ingestas" se ofrece en recordatorios y dietas por gramaje; "Intercambio",
// solo en las dietas por intercambios.
bool OfreceEleccionIngestas(TipoEstudio tipo);

struct ElementoToma {
    QChar tipo;  // 'A' alimento, 'R' receta, 'C' complemento enteral
    int idElemento = 0;
    double cantidad = 0;  // gramos brutos
    int orden = 0;
    QString nombre;  // del alimento, la receta o el complemento
};

struct TomaEstudio {
    int id = 0;
    int idIngesta = 0;  // 1..7 (mIngestaGrupos.Codigo)
    QString nombre;
    QString descripcion;
    bool confirmacion = false;  // composición con algún elemento sin cantidad
    bool definida = false;
    QVector<ElementoToma> elementos;  // por Orden
};

struct DiaEstudio {
    int id = 0;
    int dia = 0;  // 1..35
    QString nombre;
    QString descripcion;
    int ingestas = 0;
    int idIntercambio = 0;       // 0: sin plan de intercambios
    QVector<TomaEstudio> tomas;  // por idIngesta
};

struct Estudio {
    int id = 0;
    int idPaciente = 0;
    QString nombre;
    QString descripcion;
    QDate fecha;
    TipoEstudio tipo = TipoEstudio::Recordatorio24h;
    QVector<DiaEstudio> dias;  // por Dia

    const DiaEstudio* Dia(int dia) const;
};

// Calendario: cinco semanas de siete días, lunes a domingo.
inline constexpr int kDiasCalendario = 35;
int SemanaDelDia(int dia);   // 1..5
int DiaDeLaSemana(int dia);  // 1 lunes .. 7 domingo
int FilaDelDia(int dia);     // 0..4
int ColumnaDelDia(int dia);  // 0..6
// "Martes de la 2º semana." (título del día elegido en el calendario).
QString TituloDiaCalendario(int dia);
// "Martes de la 2º semana" (en la elección de ingestas).
QString DiaYSemana(int dia);
// "0 días definidos.", "1 día definido.", "3 días definidos."
QString TextoDiasDefinidos(int dias);
// Día bajo el puntero en una rejilla de `ancho` x `alto`; 0 fuera de ella.
int DiaBajoPuntero(int x, int y, int ancho, int alto);

enum class MarcaDia {
    SinPlan,
    ConPlan,              // el día tiene plan de intercambios
    ConPlanYComplemento,  // y al menos un complemento enteral
};

struct CeldaCalendario {
    int dia = 0;
    int idDieta = 0;  // 0: día vacío
    int ingestas = 0;
    std::array<bool, 7> tomas{};  // por código de ingesta 1..7
    MarcaDia marca = MarcaDia::SinPlan;
    bool definido() const { return idDieta != 0; }
};

struct Calendario {
    std::array<CeldaCalendario, kDiasCalendario> celdas;  // día n en [n - 1]
    int diasDefinidos = 0;
    const CeldaCalendario& Celda(int fila, int columna) const { return celdas[fila * 7 + columna]; }
};

Calendario CalendarioDe(const Estudio& estudio);
// Letras de una celda: "G" en los días de una dieta por gramaje, "I" con plan
// de intercambios, "cE" si además hay complementos.
QStringList LetrasDeCelda(const CeldaCalendario& celda, TipoEstudio tipo);

// Los apuntes de un día ("Bloc de Apuntes"), de 255 caracteres como mucho.
inline constexpr int kLongitudApuntes = 255;
// Añade la fecha y hora (tras un salto de línea si ya hay texto) y otro salto;
// nada si no cabe.
std::optional<QString> AnadeFechaHora(const QString& apuntes, const QString& fechaHora);

// Mensajes de la ventana del estudio.
inline const QString kGrabadoNuevo = QStringLiteral("Datos grabados. Proceda con su definición");
inline const QString kGrabadoExistente =
    QStringLiteral("Datos actualizados. Continúe con su definición.");
inline const QString kSeleccioneDia =
    QStringLiteral("Antes debe seleccionar un día del calendario.");
inline const QString kSinEncuesta = QStringLiteral("No existe ninguna encuesta activa.");
inline const QString kIntercambioEnDiaConTomas =
    QStringLiteral("El diseño de una dieta debe hacerse en un día sin fracciones asignadas.");
inline const QString kSinElementos =
    QStringLiteral("¡No se han definido elementos en el plan dietético!");
inline const QString kSeleccioneDiaACopiar = QStringLiteral("Primero seleccione el día a copiar");
inline const QString kDiaSinDefinirACopiar =
    QStringLiteral("El día seleccionado no tiene ingestas definidas: no hay nada que copiar");
inline const QString kApuntesSinDia =
    QStringLiteral("Debería haber seleccionado un día (o no hay dias definidos en la encuesta)");
inline const QString kPreguntaBorrarApuntes = QStringLiteral("¿Borrar descripción?");
inline const QString kNoCabeTexto = QStringLiteral("No puede insertarse más texto.");
inline const QString kAlMenosUnaIngesta = QStringLiteral("Debe especificar al menos una ingesta");
inline const QString kTituloEleccionIngestas = QStringLiteral("-= INGESTAS =-");

// Lo que aprende del uso de los alimentos al grabar una toma. Se llama una vez
// por grabación y hace en ella todo su trabajo. Corre dentro de la transacción
// de la toma; si falla, se deshace solo lo suyo.
using Aprendiz = std::function<void(const QSqlDatabase&)>;

class RepositorioEstudios {
public:
    explicit RepositorioEstudios(QSqlDatabase db);

    // Estudio nuevo del paciente con fecha `fecha` (la de hoy al crearlo); se
    // ve en su línea de tiempo con la clase del tipo. Devuelve su id.
    int Crea(int idPaciente, const QString& nombre, const QString& descripcion, TipoEstudio tipo,
             const QDate& fecha);
    // Cambia nombre y descripción; el tipo no cambia.
    void Actualiza(int idEncuesta, const QString& nombre, const QString& descripcion);

    // El estudio entero: una consulta por tabla.
    std::optional<Estudio> Lee(int idEncuesta) const;

    // Id del día `dia`, si existe.
    std::optional<int> IdDia(int idEncuesta, int dia) const;

    // Nombre y apuntes del día; no hace nada si el nombre queda vacío.
    // Devuelve si grabó.
    bool GrabaApuntes(int idEncuesta, int dia, const QString& nombre, const QString& apuntes);

    // Graba los elementos de la toma (alimentos y recetas; sus complementos se
    // quedan como están), con Orden 1..n en el orden dado, su Confirmacion (algún elemento con
    // cantidad 0) y Definida. Si la toma tiene elementos, después corre
    // `aprendiz` en un punto de guardado: sus fallos se registran y no impiden
    // la grabación. `conjunta` (los intercambios reales del día, por ejemplo)
    // corre en la misma transacción que la toma: si falla, no se graba nada.
    // Si falla la toma, queda como estaba.
    void GrabaToma(int idMenu, const QVector<ElementoToma>& elementos,
                   const Aprendiz& aprendiz = {}, const Aprendiz& conjunta = {});

    // Ids de las recetas usadas en el estudio, sin repetir.
    QVector<int> RecetasDelEstudio(int idEncuesta) const;

private:
    QSqlDatabase db_;
};

// Los elementos que se graban con la composición de una toma, en su orden.
QVector<ElementoToma> ElementosDeComposicion(const diets::PresentadorComposicion& composicion);

// Elección de las ingestas de un día (frmEligeIngestas).
struct OpcionIngesta {
    int codigo = 0;  // 1..7
    QString nombre;
    QString descripcion;
    bool marcada = false;
    int idMenu = 0;  // 0: la toma no existe
    int elementos = 0;
};

class EleccionIngestas {
public:
    // `idDieta` vacío para un día que aún no tiene fila.
    static EleccionIngestas Carga(const QSqlDatabase& db, int idEncuesta,
                                  std::optional<int> idDieta, int dia);

    // "Elija las ingestas que corresponderán a la dieta del Martes de la 2º
    // semana."
    QString Cabecera() const;
    const QVector<OpcionIngesta>& Opciones() const { return opciones_; }
    int Marcadas() const;

    // Marca o desmarca la ingesta. Desmarcar una toma con elementos se
    // rechaza: devuelve el mensaje y la ingesta sigue marcada.
    std::optional<QString> Marca(int codigo, bool marcada);

    // Graba la elección en una transacción y devuelve el id del día; nada
    // (sin id) si el día es nuevo y no se marcó ninguna. Un día existente sin
    // ninguna marcada lanza core::ErrorFormulario.
    std::optional<int> Graba(const QSqlDatabase& db) const;

private:
    int idEncuesta_ = 0;
    std::optional<int> idDieta_;
    int dia_ = 0;
    QVector<OpcionIngesta> opciones_;
};

}  // namespace trofalia::surveys
