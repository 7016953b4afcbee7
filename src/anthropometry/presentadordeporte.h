#pragma once
// La lógica de la ventana de antropometría para deportistas, sin ventana: el
// estudio por su id (o uno nuevo con el peso y la talla de la última visita),
// el sexo del paciente, los textos tecleados de cada medida, los resultados,
// los somatotipos de los estudios anteriores del paciente para la
// somatocarta, lo que ha cambiado, la grabación y el modelo del informe.
//
// Errores: lo que lee o escribe la base lanza core::ErrorBaseDeDatos (también
// una actualización que no cambia ninguna fila); lo que el usuario debe
// corregir lanza core::ErrorFormulario con una línea por problema.

#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <QVector>
#include <array>

#include "anthropometry/antropometriadeporte.h"
#include "core/informe.h"

namespace trofalia::anthropometry {

// Los campos numéricos del estudio, en el orden en que se teclean.
enum class CampoDeporte {
    Peso,
    Talla,
    PliegueBiceps,
    PliegueTriceps,
    PliegueSubescapular,
    PliegueSuprailiaco,
    PlieguePierna,
    PliegueAbdominal,
    PliegueMuslo,
    DiametroBiestiloideo,
    DiametroHumero,
    DiametroFemur,
    PerimetroAntebrazo,
    PerimetroBrazo,
    PerimetroMuslo,
    PerimetroPierna,
    PorcentajeGraso,
};
inline constexpr int kCamposDeporte = 17;

// Nombre del campo para el usuario ("Pliegue tricipital (mm)").
QString NombreCampoDeporte(CampoDeporte campo);
// Columna de tAntropometriaDeporte que lo guarda.
QString ColumnaCampoDeporte(CampoDeporte campo);

// El somatotipo de un estudio anterior, para la somatocarta.
struct SomatotipoAnterior {
    int idEstudio = 0;
    QDate fecha;
    Somatotipo somatotipo;
};

class PresentadorDeporte {
public:
    static constexpr int kEstudioNuevo = -1;
    static constexpr int kLongitudResumen = 250;

    explicit PresentadorDeporte(QSqlDatabase db);

    // Abre el estudio `idEstudio` del paciente, o uno nuevo con -1 (en modo
    // edición, fechado `hoy`, con el peso y la talla de la visita visible más
    // reciente anterior a `hoy`). ErrorFormulario si el paciente o el estudio
    // no existen.
    void Abrir(int idPaciente, int idEstudio, const QDate& hoy);

    int idEstudio() const { return idEstudio_; }
    bool nuevo() const { return idEstudio_ == kEstudioNuevo; }
    const QDate& fecha() const { return fecha_; }
    SexoDeportista sexo() const { return sexo_; }
    // Meses / 12 redondeado al entero, las mitades al par; nada sin fecha de
    // nacimiento.
    std::optional<int> edadAnios() const { return edadAnios_; }

    bool editando() const { return editando_; }
    void Editar() { editando_ = true; }
    bool HayCambios() const;
    // Vuelve a leer el estudio guardado; false si es nuevo (la ventana se
    // cierra).
    bool Cancelar();

    const QString& texto(CampoDeporte campo) const { return textos_[static_cast<int>(campo)]; }
    void FijaTexto(CampoDeporte campo, const QString& texto);
    const QString& resumen() const { return resumen_; }
    void FijaResumen(const QString& resumen) { resumen_ = resumen; }

    // Lo tecleado como números: un texto que no es un número cuenta 0.
    MedidasDeporte medidas() const;
    double porcentajeObjetivo() const;
    // Recalcula con lo tecleado.
    const ResultadosDeporte& Calcula();
    const ResultadosDeporte& resultados() const { return resultados_; }

    // Los somatotipos de los demás estudios visibles del paciente con las
    // medidas completas, del más antiguo al más reciente.
    const QVector<SomatotipoAnterior>& anteriores() const { return anteriores_; }

    // Valida, graba en una transacción (inserta la primera vez y toma el id
    // nuevo; después actualiza), vuelve a leer y deja el modo edición.
    // Devuelve el mensaje para el usuario.
    QString Grabar();

    // El informe del estudio guardado: los valores del cálculo y las medidas.
    core::ModeloInforme Informe(const QString& nombrePaciente) const;

private:
    void lee(const QDate& hoy);
    void leeAnteriores();

    QSqlDatabase db_;
    int idPaciente_ = 0;
    int idEstudio_ = kEstudioNuevo;
    QDate nacimiento_;
    QDate fecha_;
    SexoDeportista sexo_ = SexoDeportista::Varon;
    std::optional<int> edadAnios_;
    bool editando_ = false;
    std::array<QString, kCamposDeporte> textos_;
    QString resumen_;
    std::array<QString, kCamposDeporte> textosLeidos_;
    QString resumenLeido_;
    ResultadosDeporte resultados_;
    QVector<SomatotipoAnterior> anteriores_;
};

}  // namespace trofalia::anthropometry
