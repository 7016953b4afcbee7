#pragma once
// La lógica de la ventana de la maduración sexual, sin ventana: el paciente y
// la fecha, las dos escalas de su sexo, la posición de cada deslizador, la
// edad biológica con su marca, los modos de ver y editar y la grabación. La
// ventana solo une sus controles a esta clase.
//
// Errores: lo que lee o escribe la base lanza core::ErrorBaseDeDatos; lo que
// no se puede hacer (un paciente o una valoración que ya no existen, grabar
// sin poder editar) lanza core::ErrorFormulario.

#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <QVector>
#include <optional>

#include "anthropometry/maduracionsexual.h"

namespace trofalia::anthropometry {

class PresentadorMaduracionSexual {
public:
    static constexpr int kNueva = -1;

    explicit PresentadorMaduracionSexual(QSqlDatabase db);

    // Abre la valoración `idEvento` del paciente (kNueva: una nueva, con
    // fecha `hoy`).
    void Abrir(int idPaciente, int idEvento, const QDate& hoy = QDate::currentDate());

    int idEvento() const { return idEvento_; }
    const QDate& fecha() const { return fecha_; }
    // Nada si el paciente no tiene fecha de nacimiento.
    std::optional<double> edadAnios() const { return edadAnios_; }
    bool mujer() const { return paciente_.mujer(); }

    const QVector<EstadioMaduracion>& estadios(EscalaMaduracion escala) const;
    int posicion(EscalaMaduracion escala) const;
    // Fija la posición del deslizador (se limita a 1..9). Solo al editar.
    void FijaPosicion(EscalaMaduracion escala, int posicion);

    // Edad de cada escala y edad biológica, su media; nada si falta un
    // estadio en las tablas de referencia.
    std::optional<double> edadEscala(EscalaMaduracion escala) const;
    std::optional<double> edadBiologica() const;
    // La edad biológica como se muestra ("0.0;-0.0; ") y su marca: "<=" con
    // los dos deslizadores al principio, ">=" con los dos al final.
    QString textoEdadBiologica() const;
    QString marca() const;

    bool editando() const { return editando_; }
    // Falso en una valoración nueva de un paciente fuera de edad; el motivo
    // está en nota().
    bool puedeEditar() const { return nota_.isEmpty(); }
    const QString& nota() const { return nota_; }
    void Editar();
    bool HayCambios() const;
    // Vuelve a leer la valoración guardada; false si es nueva (la ventana se
    // cierra).
    bool Cancelar();
    // Inserta o actualiza la valoración, deja el modo edición y devuelve el
    // mensaje para el usuario.
    QString Grabar();

private:
    void lee();

    QSqlDatabase db_;
    int idPaciente_ = 0;
    int idEvento_ = kNueva;
    PacienteMaduracion paciente_;
    QDate fecha_;
    std::optional<double> edadAnios_;
    QVector<EstadioMaduracion> genital_;
    QVector<EstadioMaduracion> piloso_;
    int posicionGenital_ = 1;
    int posicionPiloso_ = 1;
    int genitalLeida_ = 1;
    int pilosoLeida_ = 1;
    bool editando_ = false;
    QString nota_;
};

}  // namespace trofalia::anthropometry
