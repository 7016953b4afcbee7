#pragma once
// La lógica de la ventana de la visita, sin ventana: lo que se carga al abrir
// (la visita por su id, el paciente, las medidas con sus límites, la
// situación fisiológica por su id, la complexión, los pesos, la grasa, el
// origen y el total del gasto), el peso de referencia en vigor como número,
// las reglas de edad y de redondeo, lo que ha cambiado, la validación de lo
// tecleado, la grabación y el modelo del informe. La ventana solo une sus
// controles a esta clase.
//
// Errores: lo que lee o escribe la base lanza core::ErrorBaseDeDatos; lo
// tecleado que no se puede aceptar lanza core::ErrorFormulario con una línea
// por problema. Que no exista el paciente o la visita se devuelve al abrir.

#include <QDate>
#include <QHash>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVector>
#include <optional>

#include "anthropometry/composicioncorporal.h"
#include "anthropometry/imcparalaedad.h"
#include "anthropometry/referenciascrecimiento.h"
#include "anthropometry/repositoriovisitas.h"
#include "anthropometry/tiposvisita.h"
#include "core/informe.h"

namespace trofalia::anthropometry {

// Lo que la visita necesita del cálculo del gasto energético. Lo aporta la
// biblioteca de gasto energético (que depende de esta), y las pruebas pueden
// dar el suyo.
class CalculoGastoVisita {
public:
    virtual ~CalculoGastoVisita() = default;
    // Nombres de los grados de actividad, del 1 en adelante.
    virtual QStringList NombresGrados() const = 0;
    virtual QString DescripcionGrado(int grado) const = 0;
    // Total estimado para el grado; 0 si falta el peso o la talla.
    virtual int Estimacion(int grado, const QString& sexo, double pesoReferencia, double talla,
                           double edadAnios) const = 0;
    virtual int SegunSituacion(int total, EstadoFisiologico estado) const = 0;
};

// Los campos de texto del panel de datos, tal como los muestra la ventana.
struct CamposVisita {
    QString grasa;
    QString pesoHabitual;
    QString edadDeMedida;
    QString pesoObjetivo;
    QString resumen;
    double meses = 0;

    bool operator==(const CamposVisita&) const = default;
};

// Lo que impide dar `fecha` a una visita nueva de un paciente nacido en
// `nacimiento`: una fecha no válida, anterior al nacimiento o posterior a
// `hoy`. Vacío si se puede.
QString ErrorDeFechaDeVisita(const QDate& fecha, const QDate& nacimiento, const QDate& hoy);

class PresentadorVisita {
public:
    enum class Apertura { Abierta, SinPaciente, SinVisita };

    PresentadorVisita(QSqlDatabase db, const CalculoGastoVisita& gasto);

    // idVisita -1: visita nueva del tipo `detallada` con fecha `hoy`. Una
    // visita guardada conserva su fecha y su tipo.
    Apertura Abre(int idVisita, int idPaciente, bool detallada, const QDate& hoy);

    // Antes de grabarla por primera vez, la visita puede llevar un día
    // anterior (una visita en papel que se pasa al programa). La edad, las
    // medidas que se ofrecen con sus límites, los percentiles de lo ya
    // tecleado, las situaciones, el peso de referencia y el gasto pasan a ser
    // los de esa fecha. Lanza core::ErrorFormulario si la fecha no cumple
    // ErrorDeFechaDeVisita o si la visita ya está grabada (su fecha es fija).
    void CambiaFecha(const QDate& fecha, const QDate& hoy);

    const DatosVisita& datos() const { return datos_; }
    // Tras un conflicto con otro puesto, el usuario sigue con lo suyo: la
    // grabación siguiente parte de la versión que hay ahora en la base y,
    // ya a sabiendas, sustituye lo que grabó el otro puesto.
    void SigueEditandoSobre(int versionActual) { datos_.version = versionActual; }
    const PacienteDeVisita& paciente() const { return paciente_; }
    bool nueva() const { return datos_.id == -1; }
    double edadMeses() const { return edadMeses_; }
    // Meses / 12 redondeado al entero, las mitades al par.
    int edadAnios() const { return edadAnios_; }
    // Las situaciones que se ofrecen: todas a una mujer de más de 216 meses,
    // solo la primera a los demás.
    const QVector<ElementoCatalogo>& estados() const { return estados_; }
    const QVector<ElementoCatalogo>& complexiones() const { return complexiones_; }
    const QVector<ElementoCatalogo>& indicadores() const { return indicadores_; }
    std::optional<LimitesGrasa> limitesGrasa() const;
    // Con el CDC, antes de los 20 años; con la OMS, antes de los 19.
    bool conGraficaDeCrecimiento() const {
        return referencia_ == Referencia::Oms ? edadReferencia_.porDias < 19 : edadMeses_ < 240;
    }
    // Los campos de texto de la visita abierta.
    CamposVisita camposIniciales() const { return camposIniciales_; }

    const QVector<FilaMedida>& medidas() const { return datos_.medidas; }
    int filaDeMedida(int idMedida) const;
    // Lo que el usuario confirma en la celda de valor: un texto que no es un
    // número mayor que 0 borra el valor y el percentil. Devuelve la fila, o
    // -1 si la medida no está en la visita.
    int EscribeMedida(int idMedida, const QString& texto);
    // El IMC de un niño lleva su percentil, su puntuación z y su categoría en
    // la referencia elegida (el semáforo es el de la categoría); el de un
    // adulto, la regla de siempre.
    QHash<int, ValorIndicador> Indicadores() const;
    // La referencia de crecimiento con la que se abrió la visita.
    Referencia referencia() const { return referencia_; }
    // El IMC para la edad de la visita, o nada (adulto, sin peso o talla).
    std::optional<ImcParaLaEdad> ImcInfantil() const;
    // Las líneas del panel "Últimas 5 medidas" de la medida de la fila: fecha
    // de cada visita visible anterior, la más reciente primero, y su valor
    // ("0.00") o "No Disponible".
    QStringList UltimasMedidas(int fila) const;

    const std::optional<PropuestaPeso>& propuesta() const { return propuesta_; }
    // El peso de referencia en vigor, con los dos decimales que se muestran;
    // nada si no hay ni propuesta ni peso fijado.
    std::optional<double> pesoEnVigor() const { return pesoEnVigor_; }
    bool pesoFijado() const { return pesoFijado_; }
    // Un número mayor que 0 fija el peso; otro texto deja el que había.
    void EscribePesoReferencia(const QString& texto);
    void UsaPropuesta();

    int complexion() const { return datos_.complexion; }
    void CambiaComplexion(int posicion);
    EstadoFisiologico estado() const { return datos_.estado; }
    void CambiaEstado(EstadoFisiologico estado);
    int grado() const { return datos_.idActividad; }
    void CambiaGrado(int grado);

    int gasto() const { return datos_.gasto; }
    OrigenGasto origen() const { return datos_.origen; }
    // Solo la estimación de la visita se recalcula; el total de un estudio se
    // conserva.
    bool gastoPorGrado() const { return datos_.origen == OrigenGasto::EstimacionVisita; }
    int gastoSegunSituacion() const;
    QString nombreGrado() const;
    QString descripcionGrado() const;

    // La visita que se grabaría con `campos`. Lanza core::ErrorFormulario.
    DatosVisita Valida(const CamposVisita& campos) const;
    // Si algo difiere de lo abierto (medidas, datos, peso, gasto).
    bool HayCambios(const CamposVisita& campos) const;
    // Valida y graba; devuelve el id de la visita. Una visita nueva se graba
    // con su fecha, que vuelve a comprobarse contra `hoy`.
    int Graba(const CamposVisita& campos, const QDate& hoy);

    // El informe de la visita: el paciente (`nombrePaciente`, "Apellidos,
    // Nombres"), su sexo, su fecha de nacimiento y su edad a la fecha de la
    // visita, los datos con sus unidades y la tabla de medidas. Propone
    // guardarlo como "Visita - <paciente> - <fecha de la visita>.pdf".
    core::ModeloInforme Informe(const CamposVisita& campos,
                                const core::DatosEspecialista& especialista,
                                const QString& nombrePaciente, const QString& evento) const;

private:
    // Edad, situaciones que se ofrecen y medidas (sin valores) a la fecha de
    // la visita.
    void preparaSegunEdad(const RepositorioVisitas& repositorio);
    double percentilDe(const FilaMedida& medida) const;
    void calculaPesoReferencia();
    void calculaGasto();
    DatosVisita conCampos(const CamposVisita& campos, QStringList* errores) const;

    QSqlDatabase db_;
    const CalculoGastoVisita& calculo_;
    TablasComposicion tablas_;
    PacienteDeVisita paciente_;
    DatosVisita datos_;
    DatosVisita abierta_;
    CamposVisita camposIniciales_;
    QVector<ElementoCatalogo> estados_;
    QVector<ElementoCatalogo> complexiones_;
    QVector<ElementoCatalogo> indicadores_;
    double edadMeses_ = 0;
    int edadAnios_ = 0;
    EdadReferencia edadReferencia_;
    Referencia referencia_ = Referencia::Cdc;
    std::optional<PropuestaPeso> propuesta_;
    std::optional<double> pesoEnVigor_;
    bool pesoFijado_ = false;
};

}  // namespace trofalia::anthropometry
