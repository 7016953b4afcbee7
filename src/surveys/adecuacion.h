#pragma once
// El informe gráfico de adecuación: cuánto cubre una ingesta de las
// recomendaciones, componente a componente, con una barra por componente
// (hasta 17) sobre una escala de 0 a 125 %, una barra fina con lo aportado
// por complementos y una línea de referencia móvil.
//
// - TablaAdecuacion: la tabla que entrega quien abre el informe, 6 filas ×
//   36 columnas de textos (columna 0 las cabeceras de fila, columna n el
//   componente n). Las cifras van con punto decimal y los códigos como
//   "-1.00" (sin dato) y "-2.00" (trazas); lo que no es un número ("-") se lee
//   como 0.
// - TablaDeResumen la construye a partir del resumen de ingestas.
// - PresentadorAdecuacion: qué componentes se muestran, la referencia y las
//   barras; el informe.
//
// Sin widgets. Las lecturas de la base lanzan core::ErrorBaseDeDatos.

#include <QByteArray>
#include <QSet>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVector>
#include <array>

#include "core/informe.h"
#include "diets/resumendieta.h"
#include "surveys/presentadorresumeningestas.h"

namespace trofalia::surveys {

class TablaAdecuacion {
public:
    static constexpr int kFilas = kFilasResumen;
    static constexpr int kColumnas = foods::kNumeroComponentes + 1;

    const QString& Celda(FilaResumen fila, int columna) const;
    void PonCelda(FilaResumen fila, int columna, const QString& texto);

private:
    std::array<std::array<QString, kColumnas>, kFilas> celdas_;
};

// La tabla del resumen de ingestas tal como está: cabeceras, títulos, aporte,
// complementos ("-" sin complementos), total, recomendación ("-" sin ella) y
// % cubierto.
TablaAdecuacion TablaDeResumen(const PresentadorResumenIngestas& resumen);

// Los 35 componentes del resumen, para el informe del día.
QVector<diets::ComponenteInformeDieta> ComponentesParaInforme(
    const PresentadorResumenIngestas& resumen);

// Lo que muestra la rejilla: "[--]" y "[Tr]" por los códigos, la coma
// decimal en las cifras.
QString TextoCeldaAdecuacion(const QString& texto);

inline constexpr int kHuecosAdecuacion = 17;
inline constexpr int kEscalaAdecuacion = 125;
inline const QString kFiltroPersonalizado = QStringLiteral("Personalizado");

struct BarraAdecuacion {
    int hueco = 0;  // 0..16, de izquierda a derecha
    int idComponente = 0;
    QString nombre;  // el título hasta su primer "("
    QString unidad;
    double proporcion = 0;              // total / recomendación, de 0 a 1.25
    double proporcionComplementos = 0;  // para dibujar: 0, o de 0.01 a 1.25
    bool clara = false;                 // bajo la referencia y bajo el 100 %
    bool conBorde = false;              // sobre el 100 %
    QString rotulo;                     // "50,0\n%" (vacío encima de "%" para 0)
    QString ayuda;
    QString ayudaComplementos;
};

class PresentadorAdecuacion {
public:
    // `componentes`: los de la base por id (todos se muestran al abrir).
    PresentadorAdecuacion(TablaAdecuacion tabla, int porcentaje, QString modo,
                          QVector<ComponenteResumen> componentes);

    const TablaAdecuacion& tabla() const { return tabla_; }
    const QString& modo() const { return modo_; }
    const QVector<ComponenteResumen>& componentes() const { return componentes_; }

    bool seleccionado(int idComponente) const { return seleccionados_.contains(idComponente); }
    void Selecciona(int idComponente, bool seleccionado);
    // Exactamente los componentes de un grupo de nutrientes.
    void SeleccionaGrupo(int idGrupoIngesta);
    void SeleccionaTodos();

    // La referencia, de 0 a 125 %. El deslizador va invertido: 125 - %.
    int porcentaje() const { return porcentaje_; }
    int valorDeslizador() const { return kEscalaAdecuacion - porcentaje_; }
    void PonDeslizador(int valor);
    // Un número tecleado o elegido ("80", "66%"); falso si no empieza por un
    // número (la referencia no cambia).
    bool PonTexto(const QString& texto);
    QString textoPorcentaje() const;
    static QStringList OpcionesPorcentaje();

    // Los componentes elegidos con recomendación positiva, en orden de
    // columna, como mucho kHuecosAdecuacion.
    QVector<BarraAdecuacion> Barras() const;

    // "Informe gráfico" del paciente (`idPaciente` > 0; si no, sin nombre)
    // con la gráfica (PNG) y los 35 componentes: título, total y
    // recomendación.
    core::ModeloInforme Informe(const QSqlDatabase& db, int idPaciente,
                                const QByteArray& grafica) const;

private:
    TablaAdecuacion tabla_;
    int porcentaje_;
    QString modo_;
    QVector<ComponenteResumen> componentes_;
    QSet<int> seleccionados_;
};

}  // namespace trofalia::surveys
