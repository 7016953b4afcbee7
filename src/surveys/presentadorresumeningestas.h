#pragma once
// La lógica de los dos paneles de resumen que acompañan al árbol del menú,
// sin widgets:
//
// - PresentadorResumenIngestas: para la selección del árbol (el estudio, un
//   día o una toma) la ingesta, lo aportado por complementos, el total, la
//   recomendación del paciente y el % de la recomendación cubierto, columna a
//   columna por componente; las barras de la gráfica.
// - PresentadorResumenEncuesta: cada componente de cada día del estudio, la
//   media y la desviación típica entre días («DE»).
// - LineaReferencia: el porcentaje de referencia de la gráfica (deslizador y
//   lista).
// - ConfiguracionComponentes: qué componentes se muestran y su grabación.
//
// Los vectores de ingesta los calcula quien llama (el motor de composición);
// aquí solo se combinan y se dan como texto. Las lecturas y la grabación de
// la base lanzan core::ErrorBaseDeDatos.

#include <QDate>
#include <QSet>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVector>
#include <optional>

#include "foods/nutrientes.h"
#include "surveys/recomendaciones.h"

namespace trofalia::surveys {

struct ComponenteResumen {
    int id = 0;
    QString nombre;
    QString descCorta;
    QString unidades;
    int idGrupoIngesta = 0;
    bool preMostrado = false;
    // "DescCorta (Unidades)", el título de su columna.
    QString Titulo() const;
};
// Los 35 componentes por id.
QVector<ComponenteResumen> LeeComponentesResumen(const QSqlDatabase& db);

struct GrupoNutrientes {
    int id = 0;
    QString nombre;  // con la primera letra en mayúscula
};
QVector<GrupoNutrientes> LeeGruposNutrientes(const QSqlDatabase& db);

// Las filas de la tabla del resumen de ingestas.
enum class FilaResumen { Componente, Ingesta, Complementos, Total, Recomendacion, Cobertura };
inline constexpr int kFilasResumen = 6;

// Una barra de la gráfica: el total frente a la recomendación y, a su lado,
// lo aportado por complementos.
struct BarraGrafica {
    int idComponente = 0;
    QString etiqueta;                   // DescCorta
    double proporcion = 0;              // total / recomendación, entre 0 y 1.25
    double proporcionComplementos = 0;  // complementos / recomendación, entre 0 y 1.25
    bool clara = false;                 // por debajo de la referencia y del 100 %
    bool conBorde = false;              // por encima del 100 %
    QString ayuda;
    QString ayudaComplementos;
};
inline constexpr int kMaximoBarras = 17;

class PresentadorResumenIngestas {
public:
    explicit PresentadorResumenIngestas(QVector<ComponenteResumen> componentes);

    // Abre el panel para un paciente en la fecha del evento: sus
    // recomendaciones se leen la primera vez y se conservan mientras el panel
    // siga abierto para él.
    void AbrePaciente(const QSqlDatabase& db, int idPaciente, const QDate& fecha, int idOrigen);
    // Otro origen de las tablas: las recomendaciones se vuelven a calcular.
    void CambiaOrigen(const QSqlDatabase& db, int idOrigen);
    // Al cerrar el panel se olvida el paciente.
    void Cierra();
    std::optional<int> idPaciente() const { return idPaciente_; }
    int idOrigen() const { return idOrigen_; }

    // Las recomendaciones del paciente; se conservan al cambiar de selección.
    void PonRecomendaciones(const Recomendaciones& recomendaciones);

    // El estudio: la ingesta media por día definido (la suma de los días
    // entre su número). Sin complementos ni plan.
    void MuestraEstudio(const QVector<foods::VectorNutrientes>& dias);
    // Un día o una toma: su ingesta, la suma de sus complementos (nada si no
    // tiene) y el plan de intercambios de su día, que sustituye la energía y
    // los macronutrientes recomendados mientras esté seleccionado.
    void MuestraIngesta(const foods::VectorNutrientes& ingesta,
                        const std::optional<foods::VectorNutrientes>& complementos,
                        const std::optional<PlanIntercambio>& plan);
    // Un alimento o receta añadido (cantidad > 0) o quitado (cantidad < 0) de
    // la toma, con su aporte para |cantidad|. Los componentes sin dato o con
    // trazas en el aporte no cambian; un resto por debajo de 0.009 es 0.
    void AplicaElemento(const foods::VectorNutrientes& aporte, double cantidad);

    static QString Cabecera(FilaResumen fila);
    int columnas() const { return foods::kNumeroComponentes + 1; }
    // Lo que muestra la celda: la columna 0 lleva las cabeceras de fila y la
    // columna n el componente n.
    QString Texto(FilaResumen fila, int columna) const;

    foods::ValorNutriente Ingesta(int idComponente) const;
    std::optional<foods::ValorNutriente> Complementos(int idComponente) const;
    foods::ValorNutriente Total(int idComponente) const;
    double Recomendacion(int idComponente) const;
    // % de la recomendación cubierto; nada si el componente no tiene
    // recomendación; 0 si el total es un código.
    std::optional<double> Cobertura(int idComponente) const;

    // Las barras de los componentes mostrados con recomendación, en orden de
    // columna, como mucho kMaximoBarras.
    QVector<BarraGrafica> Barras(const QSet<int>& mostrados, double porcentajeReferencia) const;

    const QVector<ComponenteResumen>& componentes() const { return componentes_; }

private:
    const ComponenteResumen& DatosDe(int idComponente) const;
    void CalculaRecomendados();

    QVector<ComponenteResumen> componentes_;
    foods::VectorNutrientes ingesta_{};
    std::optional<foods::VectorNutrientes> complementos_;
    foods::VectorNutrientes recomendacionesPaciente_{};
    std::optional<PlanIntercambio> plan_;
    foods::VectorNutrientes recomendaciones_{};  // las del paciente con el plan, si hay
    std::optional<int> idPaciente_;
    QDate fecha_;
    int idOrigen_ = 0;
};

// Un día del estudio: su texto en el árbol y su ingesta (sin complementos).
struct DiaResumen {
    QString titulo;
    foods::VectorNutrientes ingesta{};
};

class PresentadorResumenEncuesta {
public:
    explicit PresentadorResumenEncuesta(QVector<ComponenteResumen> componentes);

    // Los días en el orden del árbol.
    void PonDias(QVector<DiaResumen> dias);

    // "Componentes", un título por día, "Media", "DE" y la columna de la
    // unidad (sin título).
    QStringList Cabeceras() const;
    int filas() const { return static_cast<int>(componentes_.size()); }
    int columnas() const { return static_cast<int>(dias_.size()) + 4; }
    QString Texto(int fila, int columna) const;

    // La desviación típica entre días solo tiene sentido con dos o más.
    bool muestraDesviacion() const { return dias_.size() >= 2; }

    // Suma de los días con la regla de los códigos, entre el número de días.
    foods::ValorNutriente Media(int idComponente) const;
    // Desviación típica muestral (divisor n - 1) de las cantidades diarias,
    // contando como 0 los días sin dato o con trazas; nada con menos de dos
    // días o si la media es un código.
    std::optional<double> DesviacionTipica(int idComponente) const;

private:
    QVector<ComponenteResumen> componentes_;
    QVector<DiaResumen> dias_;
};

// El porcentaje de referencia de la gráfica: el deslizador va de 0 (200 %)
// a 200 (0 %) y la lista ofrece 80 %, 66 % y 33 % o acepta un número.
class LineaReferencia {
public:
    static QStringList Opciones();
    int porcentaje() const { return porcentaje_; }
    int valorDeslizador() const { return 200 - porcentaje_; }
    QString textoLista() const;
    void PonDeslizador(int valor);
    // Una opción elegida o un número tecleado ("75", "75%"); falso si el
    // texto no empieza por un número (la referencia no cambia).
    bool PonTexto(const QString& texto);

private:
    int porcentaje_ = 80;
};

inline const QString kPreguntaGrabarConfiguracion =
    QStringLiteral("Desea grabar la configuración?");
inline const QString kFiltroSeleccionados = QStringLiteral("Seleccionados");

// Qué componentes se ven en la tabla y en la gráfica. Al empezar, los
// marcados PreMostrado; la lista de grupos marca exactamente los de un
// grupo, y «Seleccionados» vuelve a los PreMostrado.
class ConfiguracionComponentes {
public:
    explicit ConfiguracionComponentes(QVector<ComponenteResumen> componentes);

    bool mostrado(int idComponente) const { return mostrados_.contains(idComponente); }
    const QSet<int>& mostrados() const { return mostrados_; }

    void MuestraGrupo(int idGrupoIngesta);
    void MuestraSeleccionados();

    // Un clic en la lista de «Configurar».
    void Marca(int idComponente, bool marcado);
    // Al salir de «Configurar» tras tocar la lista se pregunta
    // kPreguntaGrabarConfiguracion.
    bool hayQuePreguntar() const { return tocada_; }
    // Sí: guarda las marcas como PreMostrado (en una transacción) y las
    // aplica.
    void Graba(const QSqlDatabase& db);
    // No: las aplica solo a este panel.
    void Aplica();
    // Cancelar: vuelve a las PreMostrado.
    void Cancela();

private:
    QVector<ComponenteResumen> componentes_;
    QSet<int> mostrados_;
    bool tocada_ = false;
};

}  // namespace trofalia::surveys
