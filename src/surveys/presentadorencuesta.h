#pragma once
// La ventana de un estudio (frmComposicionEncuesta) sin widgets: el estudio
// abierto, los modos de edición y consulta con los controles que habilita
// cada uno, el día elegido en el calendario con sus apuntes, y lo que debe
// hacer cada botón (un mensaje, o qué ventana abrir). La ventana solo enlaza
// sus controles con esta clase.
//
// Los fallos de la base lanzan core::ErrorBaseDeDatos; lo que el usuario debe
// corregir, core::ErrorFormulario.

#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <optional>

#include "surveys/diasestudio.h"
#include "surveys/estudios.h"

namespace trofalia::surveys {

enum class ModoEncuesta { Edicion, Consulta };

// Qué controles están habilitados.
struct ControlesEncuesta {
    bool nombreYDescripcion = false;
    bool calendario = false;  // la rejilla y su barra
    bool apuntes = false;     // la barra y los cuadros de los apuntes del día
    bool informes = false;
    bool editar = false;
    bool grabar = false;
    bool cancelar = false;
    bool salir = false;
    bool operator==(const ControlesEncuesta&) const = default;
};

enum class IconoMensaje { Informacion, Advertencia, Error };

// Lo que hace un botón de la barra del calendario.
enum class AccionBoton {
    Mensaje,           // solo mostrar `mensaje`
    EligeIngestas,     // abrir frmEligeIngestas para el día actual
    AbreIntercambios,  // abrir la dieta por intercambios del día (sin fila aún)
    Confecciona,       // abrir el árbol de menús del estudio
};

struct RespuestaBoton {
    AccionBoton accion = AccionBoton::Mensaje;
    QString mensaje;
    IconoMensaje icono = IconoMensaje::Informacion;
    bool operator==(const RespuestaBoton&) const = default;
};

enum class ResultadoCancelar { Recargado, Abandonado };

class PresentadorEncuesta {
public:
    explicit PresentadorEncuesta(QSqlDatabase db);

    // Abre el estudio (sin id: uno nuevo, en edición) del paciente.
    void Abre(int idPaciente, std::optional<int> idEncuesta, TipoEstudio tipo);
    // Vuelve a leer el estudio (tras elegir ingestas, pegar o borrar un día).
    void Recarga();

    std::optional<int> idEncuesta() const { return idEncuesta_; }
    int idPaciente() const { return idPaciente_; }
    TipoEstudio tipo() const { return tipo_; }
    ModoEncuesta modo() const { return modo_; }
    ControlesEncuesta Controles() const;
    QString TextoEvento() const { return TextoEventoDeTipo(tipo_); }
    bool BotonIngestasVisible() const { return OfreceEleccionIngestas(tipo_); }
    bool BotonIntercambioVisible() const { return !OfreceEleccionIngestas(tipo_); }

    QString nombre;
    QString descripcion;

    const Calendario& calendario() const { return calendario_; }
    // "0 días definidos.", "1 día definido."...
    QString TituloDias() const { return TextoDiasDefinidos(calendario_.diasDefinidos); }

    // El día elegido en el calendario (0: ninguno) y sus apuntes.
    void SeleccionaDia(int dia);
    int diaActual() const { return diaActual_; }
    std::optional<int> IdDiaActual() const;
    // "Martes de la 2º semana."; vacío sin día.
    QString TituloDia() const;
    QString nombreDia;
    QString apuntesDia;

    // Barra principal.
    void Editar();
    // Graba el estudio y vuelve a consulta; devuelve el mensaje que se
    // muestra. Un estudio nuevo se crea con fecha `hoy` y queda abierto.
    QString Grabar(const QDate& hoy = QDate::currentDate());
    ResultadoCancelar Cancelar();

    // Barra del calendario.
    RespuestaBoton PulsaIngestas() const;
    RespuestaBoton PulsaIntercambio() const;
    RespuestaBoton PulsaConfeccionar() const;
    // "Copiar": el mensaje si no hay día elegido.
    std::optional<QString> PulsaCopiar();
    PortapapelesDias& portapapeles() { return portapapeles_; }
    // La elección de ingestas del día actual.
    EleccionIngestas EligeIngestas() const;

    // Apuntes: cada botón responde kApuntesSinDia si no hay día definido.
    std::optional<QString> ImpideApuntes() const;
    // "Fecha y Hora": el mensaje si no cabe.
    std::optional<QString> InsertaFechaHora(const QString& fechaHora);
    // "Borra" tras la pregunta: vacía los apuntes (se graban con "Grabar").
    void LimpiaApuntes() { apuntesDia.clear(); }
    // "Grabar"; nada si el nombre del día queda vacío. Devuelve si grabó.
    bool GrabaApuntes();

    // "Recetas de la Encuesta": kSinRecetas si el estudio no usa recetas.
    std::optional<QString> ImpideInformeRecetas() const;

private:
    void carga();

    QSqlDatabase db_;
    std::optional<int> idEncuesta_;
    int idPaciente_ = 0;
    TipoEstudio tipo_ = TipoEstudio::Recordatorio24h;
    ModoEncuesta modo_ = ModoEncuesta::Consulta;
    std::optional<Estudio> estudio_;
    Calendario calendario_;
    int diaActual_ = 0;
    PortapapelesDias portapapeles_;
};

}  // namespace trofalia::surveys
