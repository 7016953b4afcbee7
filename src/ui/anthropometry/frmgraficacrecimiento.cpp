#include "ui/anthropometry/frmgraficacrecimiento.h"

#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QLineSeries>
#include <QScatterSeries>
#include <QVBoxLayout>
#include <QValueAxis>
#include <cmath>
#include <span>

#include "anthropometry/referenciaelegida.h"
#include "anthropometry/referenciascrecimiento.h"
#include "anthropometry/repositoriovisitas.h"
#include "core/fechas.h"
#include "ui/common/politicaerrores.h"

namespace trofalia::ui {

namespace {

struct MedidaGrafica {
    int id;
    const char* nombre;
    const char* unidades;
    double edadMinima;  // años
    double edadMaxima;  // años
};

constexpr int kImc = 19;

// Las curvas de cada referencia, en las edades que cubre.
const MedidaGrafica kMedidasCdc[] = {
    {1, "Peso", "kg", 0, 20},
    {2, "Talla", "cm", 0, 20},
    {3, "Perímetro cefálico", "cm", 0, 3},
    {kImc, "IMC", "kg/m²", 2, 20},
};
const MedidaGrafica kMedidasOms[] = {
    {1, "Peso", "kg", 0, 10},
    {2, "Talla", "cm", 0, 19},
    {3, "Perímetro cefálico", "cm", 0, 5},
    {kImc, "IMC", "kg/m²", 0, 19},
};

std::span<const MedidaGrafica> medidasDe(anthropometry::Referencia referencia) {
    if (referencia == anthropometry::Referencia::Oms) {
        return kMedidasOms;
    }
    return kMedidasCdc;
}

// Las medidas de cada visita visible: la medida tal cual, o el IMC de las
// visitas con peso y talla.
QVector<std::pair<QDate, double>> historial(const anthropometry::RepositorioVisitas& repositorio,
                                            int idPaciente, int idMedida) {
    if (idMedida != kImc) {
        return repositorio.HistorialMedida(idPaciente, idMedida);
    }
    QHash<QDate, double> tallas;
    for (const auto& [fecha, talla] : repositorio.HistorialMedida(idPaciente, 2)) {
        tallas.insert(fecha, talla);
    }
    QVector<std::pair<QDate, double>> imc;
    for (const auto& [fecha, peso] : repositorio.HistorialMedida(idPaciente, 1)) {
        const double talla = tallas.value(fecha);
        if (peso > 0 && talla > 0) {
            imc.push_back({fecha, peso / std::pow(talla / 100, 2)});
        }
    }
    return imc;
}

// Paso de 1, 2 o 5 por una potencia de 10 que da unas diez marcas en `rango`.
double pasoRedondo(double rango) {
    const double bruto = rango / 10.0;
    const double potencia = std::pow(10.0, std::floor(std::log10(bruto)));
    for (const double factor : {1.0, 2.0, 5.0}) {
        if (bruto <= factor * potencia) {
            return factor * potencia;
        }
    }
    return 10.0 * potencia;
}

// Amplía [minimo, maximo] hasta múltiplos del paso y marca cada paso.
void marcasRedondas(QValueAxis* eje, double minimo, double maximo) {
    const double paso = pasoRedondo(maximo - minimo);
    eje->setRange(std::floor(minimo / paso) * paso, std::ceil(maximo / paso) * paso);
    eje->setTickType(QValueAxis::TicksDynamic);
    eje->setTickAnchor(0);
    eje->setTickInterval(paso);
    eje->setLabelFormat(paso >= 1 ? QStringLiteral("%.0f") : QStringLiteral("%.1f"));
}

}  // namespace

frmGraficaCrecimiento::frmGraficaCrecimiento(QSqlDatabase db, int idPaciente, const QDate& fecha,
                                             QWidget* padre)
    : QDialog(padre), db_(std::move(db)), idPaciente_(idPaciente) {
    setObjectName(QStringLiteral("frmGraficaCrecimiento"));
    setWindowTitle(QStringLiteral("Gráfica de crecimiento"));
    resize(820, 600);
    auto* disposicion = new QVBoxLayout(this);
    auto* fila = new QHBoxLayout();
    fila->addWidget(new QLabel(QStringLiteral("Medida:"), this));
    cmbMedida_ = new QComboBox(this);
    cmbMedida_->setObjectName(QStringLiteral("cmbMedida"));
    fila->addWidget(cmbMedida_);
    fila->addStretch();
    disposicion->addLayout(fila);
    vista_ = new QChartView(this);
    vista_->setRenderHint(QPainter::Antialiasing);
    disposicion->addWidget(vista_, 1);

    EjecutaProtegido(this, QStringLiteral("leer el paciente"), [this] {
        const auto paciente = anthropometry::RepositorioVisitas(db_).Paciente(idPaciente_);
        if (paciente) {
            sexo_ = paciente->sexo;
            nacimiento_ = paciente->nacimiento;
        }
    });
    EjecutaProtegido(this, QStringLiteral("leer la referencia de crecimiento"),
                     [this] { referencia_ = anthropometry::ReferenciaElegida(db_); });
    const double edad = edadSegunReferencia(nacimiento_, fecha);
    for (const MedidaGrafica& m : medidasDe(referencia_)) {
        if (edad >= m.edadMinima && edad <= m.edadMaxima) {
            cmbMedida_->addItem(QString::fromUtf8(m.nombre) + QStringLiteral(" para la edad"),
                                m.id);
        }
    }
    connect(cmbMedida_, &QComboBox::currentIndexChanged, this,
            [this] { MuestraMedida(cmbMedida_->currentData().toInt()); });
    MuestraMedida(1);
}

double frmGraficaCrecimiento::edadSegunReferencia(const QDate& nacimiento,
                                                  const QDate& fecha) const {
    const auto edades = anthropometry::EdadReferencia::Entre(nacimiento, fecha);
    return referencia_ == anthropometry::Referencia::Oms ? edades.porDias : edades.porMeses;
}

QList<int> frmGraficaCrecimiento::medidasOfrecidas() const {
    QList<int> ids;
    for (int i = 0; i < cmbMedida_->count(); ++i) {
        ids << cmbMedida_->itemData(i).toInt();
    }
    return ids;
}

void frmGraficaCrecimiento::MuestraMedida(int idMedida) {
    const std::span<const MedidaGrafica> medidas = medidasDe(referencia_);
    const MedidaGrafica* medida = nullptr;
    for (const MedidaGrafica& m : medidas) {
        if (cmbMedida_->findData(m.id) >= 0 && (!medida || m.id == idMedida)) {
            medida = &m;
            if (m.id == idMedida) {
                break;
            }
        }
    }
    if (!medida) {
        medida = &medidas.front();
    }
    cmbMedida_->blockSignals(true);
    cmbMedida_->setCurrentIndex(cmbMedida_->findData(medida->id));
    cmbMedida_->blockSignals(false);

    auto* grafica = new QChart();
    grafica->setTitle(QStringLiteral("%1 para la edad (%2) · %3")
                          .arg(QString::fromUtf8(medida->nombre),
                               sexo_ == QLatin1String("M") ? QStringLiteral("varones")
                                                           : QStringLiteral("mujeres"),
                               anthropometry::NombreReferencia(referencia_)));
    auto* ejeEdad = new QValueAxis(grafica);
    ejeEdad->setTitleText(QStringLiteral("Edad (años)"));
    marcasRedondas(ejeEdad, medida->edadMinima, medida->edadMaxima);
    auto* ejeValor = new QValueAxis(grafica);
    ejeValor->setTitleText(QString::fromUtf8(medida->unidades));
    grafica->addAxis(ejeEdad, Qt::AlignBottom);
    grafica->addAxis(ejeValor, Qt::AlignLeft);
    curvas_ = 0;
    puntos_ = 0;
    double minimo = 1e9;
    double maximo = 0;

    EjecutaProtegido(this, QStringLiteral("dibujar la gráfica de crecimiento"), [&] {
        const auto& referencias = anthropometry::ReferenciasCrecimiento::Globales(db_);
        const int codigo = sexo_ == QLatin1String("M") ? 1 : 2;
        for (int percentil : {3, 15, 50, 85, 97}) {
            auto* curva = new QLineSeries(grafica);
            curva->setName(QStringLiteral("P%1").arg(percentil));
            const int desde = static_cast<int>(medida->edadMinima * 12);
            const int hasta = static_cast<int>(medida->edadMaxima * 12);
            for (int mes = desde; mes <= hasta; ++mes) {
                const double edad = mes / 12.0;
                const double valor = referencias.ValorPercentil(
                    medida->id, codigo, anthropometry::EdadReferencia::EnAnios(edad), percentil,
                    referencia_);
                if (valor > 0) {
                    curva->append(edad, valor);
                    minimo = std::min(minimo, valor);
                    maximo = std::max(maximo, valor);
                }
            }
            QPen trazo = curva->pen();
            trazo.setWidthF(percentil == 50 ? 2.0 : 1.2);
            trazo.setStyle(percentil == 50 ? Qt::SolidLine : Qt::DashLine);
            // Rojo en los extremos, ámbar en P15 y P85, verde en la mediana.
            trazo.setColor(percentil == 50                        ? QColor(0, 140, 0)
                           : (percentil == 15 || percentil == 85) ? QColor(220, 150, 0)
                                                                  : QColor(200, 0, 0));
            curva->setPen(trazo);
            grafica->addSeries(curva);
            curva->attachAxis(ejeEdad);
            curva->attachAxis(ejeValor);
            ++curvas_;
        }
        auto* medidas = new QScatterSeries(grafica);
        medidas->setName(QStringLiteral("Paciente"));
        medidas->setMarkerSize(9);
        for (const auto& [fecha, valor] :
             historial(anthropometry::RepositorioVisitas(db_), idPaciente_, medida->id)) {
            const double edad = edadSegunReferencia(nacimiento_, fecha);
            if (edad >= medida->edadMinima && edad <= medida->edadMaxima) {
                medidas->append(edad, valor);
                minimo = std::min(minimo, valor);
                maximo = std::max(maximo, valor);
                ++puntos_;
            }
        }
        grafica->addSeries(medidas);
        medidas->attachAxis(ejeEdad);
        medidas->attachAxis(ejeValor);
    });
    if (maximo > minimo) {
        const double margen = (maximo - minimo) * 0.05;
        marcasRedondas(ejeValor, std::max(0.0, minimo - margen), maximo + margen);
    }
    QChart* anterior = vista_->chart();
    vista_->setChart(grafica);
    delete anterior;
}

}  // namespace trofalia::ui
