#pragma once
// La lógica de la ventana de la edad ósea, sin ventana: el paciente y su sexo,
// la fecha, el estadio de cada uno de los veinte elementos, el elemento
// elegido, las edades RUS, carpo y TW20 con la tabla de puntuaciones
// importada, los modos de ver y editar y la grabación del estudio con sus
// veinte filas en una transacción. La ventana solo une sus controles a esta
// clase; la radiografía (una imagen) la guarda la ventana en
// RutaRadiografiaEstudioOseo(idEstudio()).
//
// Errores: la base lanza core::ErrorBaseDeDatos; lo que no se puede hacer (un
// estudio que ya no existe, grabar sin poder editar, un fichero de
// puntuaciones mal formado) lanza core::ErrorFormulario.

#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <optional>

#include "anthropometry/edadosea.h"
#include "anthropometry/maduracionsexual.h"

namespace trofalia::anthropometry {

class PresentadorEdadOsea {
public:
    static constexpr int kNuevo = -1;

    explicit PresentadorEdadOsea(QSqlDatabase db);

    // Abre el estudio `idEvento` del paciente (kNuevo: uno nuevo, con fecha
    // `hoy`).
    void Abrir(int idPaciente, int idEvento, const QDate& hoy = QDate::currentDate());

    int idEstudio() const { return idEstudio_; }
    const QDate& fecha() const { return fecha_; }
    // Nada si el paciente no tiene fecha de nacimiento.
    std::optional<double> edadAnios() const { return edadAnios_; }
    bool mujer() const { return paciente_.mujer(); }
    const QStringList& elementos() const { return elementos_; }

    const EstadiosOseos& estadios() const { return estadios_; }
    int estadio(int elemento) const;
    // Fija el estadio (0 a 9) de un elemento (1 a 20). Solo al editar.
    void FijaEstadio(int elemento, int estadio);

    int elementoElegido() const { return elegido_; }
    void EligeElemento(int elemento);

    bool hayTabla() const { return !tabla_.vacia(); }
    // La puntuación de un estadio del elemento para el sexo del paciente, o
    // nullptr si la tabla no la tiene.
    const PuntuacionEstadio* puntuacion(int elemento, int estadio) const;
    EdadesOseas edades() const { return CalculaEdadesOseas(estadios_, tabla_, mujer()); }
    // Importa el contenido de un fichero de puntuaciones
    // (ImportaTablaPuntuaciones) y vuelve a leer la tabla. Devuelve el
    // mensaje para el usuario.
    QString ImportaTabla(const QByteArray& fichero);

    bool editando() const { return editando_; }
    bool puedeEditar() const { return nota_.isEmpty(); }
    const QString& nota() const { return nota_; }
    void Editar();
    bool HayCambios() const { return estadios_ != leidos_; }
    // Vuelve a leer el estudio guardado; false si es nuevo (la ventana se
    // cierra).
    bool Cancelar();
    // Graba el estudio con sus veinte filas en una transacción, lo vuelve a
    // leer en modo ver y devuelve el mensaje para el usuario.
    QString Grabar();

private:
    void lee();

    QSqlDatabase db_;
    int idPaciente_ = 0;
    int idEstudio_ = kNuevo;
    PacienteMaduracion paciente_;
    QDate fecha_;
    std::optional<double> edadAnios_;
    QStringList elementos_;
    TablaPuntuaciones tabla_;
    EstadiosOseos estadios_{};
    EstadiosOseos leidos_{};
    int elegido_ = 1;
    bool editando_ = false;
    QString nota_;
};

}  // namespace trofalia::anthropometry
