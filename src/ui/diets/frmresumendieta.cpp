#include "ui/diets/frmresumendieta.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QBuffer>
#include <QChart>
#include <QChartView>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPieSeries>
#include <QPieSlice>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <QValueAxis>

#include "foods/motorcomposicion.h"
#include "surveys/adecuacion.h"
#include "ui/common/mensajes.h"
#include "ui/common/politicaerrores.h"
#include "ui/common/visorinforme.h"

namespace trofalia::ui {

using diets::Macronutriente;
using diets::TipoGrasa;

namespace {

constexpr Macronutriente kMacros[] = {Macronutriente::Hidratos, Macronutriente::Proteinas,
                                      Macronutriente::Grasas, Macronutriente::Alcohol};
constexpr TipoGrasa kGrasas[] = {TipoGrasa::Saturada, TipoGrasa::Monoinsaturada,
                                 TipoGrasa::Poliinsaturada};
// Nombre de los controles de cada macronutriente y de cada grasa.
const char* const kClaves[] = {"CH", "P", "G", "Alc"};
const char* const kClavesGrasa[] = {"Sat", "Mon", "Pol"};
const QString kMacrosCortos[] = {QStringLiteral("Hidratos de C."), QStringLiteral("Proteínas"),
                                 QStringLiteral("Grasas"), QStringLiteral("Alcohol")};
const QString kGrasasCortas[] = {QStringLiteral("Saturada"), QStringLiteral("Monoinsat."),
                                 QStringLiteral("Poliinsat.")};
const QColor kColoresMacros[] = {QColor(230, 170, 60), QColor(200, 70, 60), QColor(240, 215, 80),
                                 QColor(140, 90, 170)};

QLabel* Cifra(QWidget* padre, const QString& nombre) {
    auto* etiqueta = new QLabel(padre);
    etiqueta->setObjectName(nombre);
    etiqueta->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    etiqueta->setMinimumWidth(60);
    return etiqueta;
}

QLabel* Cabecera(QWidget* padre, const QString& texto) {
    auto* etiqueta = new QLabel(QStringLiteral("<b>%1</b>").arg(texto), padre);
    etiqueta->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return etiqueta;
}

QChartView* Grafica(QWidget* padre, const QString& nombre, const QString& titulo) {
    auto* vista = new QChartView(new QChart(), padre);
    vista->setObjectName(nombre);
    vista->setRenderHint(QPainter::Antialiasing);
    vista->chart()->setTitle(titulo);
    vista->chart()->setMargins(QMargins(2, 2, 2, 2));
    vista->chart()->legend()->setAlignment(Qt::AlignBottom);
    vista->setMinimumSize(260, 220);
    return vista;
}

void Vacia(QChart* grafica) {
    grafica->removeAllSeries();
    for (QAbstractAxis* eje : grafica->axes()) {
        grafica->removeAxis(eje);
        delete eje;
    }
}

QByteArray Png(QChartView* vista) {
    QByteArray png;
    QBuffer destino(&png);
    destino.open(QIODevice::WriteOnly);
    vista->grab().save(&destino, "PNG");
    return png;
}

}  // namespace

frmResumenDieta::frmResumenDieta(QSqlDatabase db, const foods::MotorComposicion& motor,
                                 QWidget* padre)
    : QWidget(padre), db_(db), motor_(motor) {
    setObjectName(QStringLiteral("frmResumenDieta"));
    setWindowTitle(QStringLiteral("Resumen de la dieta"));
    auto* principal = new QVBoxLayout(this);
    principal->setContentsMargins(4, 4, 4, 4);

    auto* cabecera = new QHBoxLayout();
    lblTitulo_ = new QLabel(this);
    lblTitulo_->setObjectName(QStringLiteral("lblTitulo"));
    QFont grande = lblTitulo_->font();
    grande.setBold(true);
    grande.setPointSizeF(grande.pointSizeF() * 1.2);
    lblTitulo_->setFont(grande);
    cabecera->addWidget(lblTitulo_);
    lblEnergia_ = new QLabel(this);
    lblEnergia_->setObjectName(QStringLiteral("lblEnergia"));
    lblEnergia_->setFont(grande);
    cabecera->addSpacing(20);
    cabecera->addWidget(lblEnergia_);
    cabecera->addStretch();
    optPorcentaje_ = new QRadioButton(QStringLiteral("%"), this);
    optPorcentaje_->setObjectName(QStringLiteral("optPorcentaje"));
    optGramos_ = new QRadioButton(QStringLiteral("gramos"), this);
    optGramos_->setObjectName(QStringLiteral("optGramos"));
    optPorcentaje_->setChecked(true);
    cabecera->addWidget(optPorcentaje_);
    cabecera->addWidget(optGramos_);
    btnInforme_ =
        new QPushButton(Icono(QStringLiteral("btnReporte")), QStringLiteral("Informe"), this);
    btnInforme_->setObjectName(QStringLiteral("btnInforme"));
    btnInforme_->setShortcut(QKeySequence::Print);
    cabecera->addWidget(btnInforme_);
    principal->addLayout(cabecera);

    lblNota_ = new QLabel(diets::kNotaIntercambiosDia, this);
    lblNota_->setObjectName(QStringLiteral("lblNota"));
    lblNota_->setStyleSheet(QStringLiteral("color: rgb(160, 0, 0); font-weight: bold;"));
    lblNota_->hide();
    principal->addWidget(lblNota_);

    // Perfil calórico: real y sugerido, en gramos y en %.
    auto* cifras = new QHBoxLayout();
    perfil_ = new QGridLayout();
    perfil_->setHorizontalSpacing(12);
    perfil_->setVerticalSpacing(2);
    for (int m = 0; m < 4; ++m) {
        perfil_->addWidget(Cabecera(this, kMacrosCortos[m]), 0, m + 1);
    }
    const QString filas[] = {QStringLiteral("Real (g)"), QStringLiteral("Real (%)"),
                             QStringLiteral("Sugerido (g)"), QStringLiteral("Sugerido (%)")};
    for (int fila = 0; fila < 4; ++fila) {
        perfil_->addWidget(new QLabel(filas[fila], this), fila + 1, 0);
        const bool sugerido = fila >= 2;
        const QString sufijo =
            QLatin1String(sugerido ? "S" : "R") + QLatin1String(fila % 2 == 1 ? "p" : "");
        for (int m = 0; m < (sugerido ? 3 : 4); ++m) {
            perfil_->addWidget(
                Cifra(this, QStringLiteral("lbl") + QLatin1String(kClaves[m]) + sufijo), fila + 1,
                m + 1);
        }
    }
    cifras->addLayout(perfil_);
    cifras->addSpacing(30);
    // Perfil de grasas en kcal.
    auto* grasas = new QGridLayout();
    grasas->setHorizontalSpacing(12);
    grasas->setVerticalSpacing(2);
    for (int t = 0; t < 3; ++t) {
        grasas->addWidget(Cabecera(this, kGrasasCortas[t]), 0, t + 1);
    }
    grasas->addWidget(new QLabel(QStringLiteral("Real (kcal)"), this), 1, 0);
    grasas->addWidget(new QLabel(QStringLiteral("Sugerida (kcal)"), this), 2, 0);
    for (int t = 0; t < 3; ++t) {
        grasas->addWidget(Cifra(this, QStringLiteral("lblGrasa") + QLatin1String(kClavesGrasa[t]) +
                                          QStringLiteral("R")),
                          1, t + 1);
        grasas->addWidget(Cifra(this, QStringLiteral("lblGrasa") + QLatin1String(kClavesGrasa[t]) +
                                          QStringLiteral("S")),
                          2, t + 1);
    }
    cifras->addLayout(grasas);
    cifras->addStretch();
    principal->addLayout(cifras);

    auto* graficas = new QHBoxLayout();
    grfPerfilCalorico_ =
        Grafica(this, QStringLiteral("grfPerfilCalorico"), QStringLiteral("Perfil calórico"));
    grfPerfilLipidico_ = Grafica(this, QStringLiteral("grfPerfilLipidico"),
                                 QStringLiteral("Perfil lipídico (kcal)"));
    graficas->addWidget(grfPerfilCalorico_, 1);
    graficas->addWidget(grfPerfilLipidico_, 1);
    principal->addLayout(graficas, 1);

    connect(optPorcentaje_, &QRadioButton::toggled, this, [this] { muestraPorcentajes(); });
    connect(btnInforme_, &QPushButton::clicked, this, [this] {
        std::optional<core::ModeloInforme> informe;
        if (EjecutaProtegido(this, QStringLiteral("preparar el informe del día"),
                             [&] { informe = Informe(); }) &&
            informe) {
            VerInforme(this, *informe);
        }
    });
}

bool frmResumenDieta::Abrir(int idDieta, const surveys::PresentadorResumenIngestas& resumen) {
    resumenIngestas_ = &resumen;
    bool abierto = false;
    try {
        abierto = EjecutaProtegido(this, QStringLiteral("mostrar el resumen de la dieta"), [&] {
            dia_ = diets::LeeDatosDia(db_, idDieta);
            resumen_ = diets::ResumenDieta(dia_ ? motor_.Dia(idDieta) : foods::VectorNutrientes{},
                                           dia_ ? dia_->perfilIntercambios : std::nullopt);
        });
    } catch (const foods::ErrorRecetaCircular& error) {
        Avisa(this, error.mensaje());
    }
    abierto = abierto && dia_.has_value();
    muestra();
    show();
    return abierto;
}

void frmResumenDieta::Cerrar() {
    resumenIngestas_ = nullptr;
    dia_.reset();
    hide();
}

std::optional<core::ModeloInforme> frmResumenDieta::Informe() const {
    if (!dia_ || !resumenIngestas_) {
        return std::nullopt;
    }
    return diets::InformeDieta(db_, *dia_, resumen_,
                               surveys::ComponentesParaInforme(*resumenIngestas_),
                               Png(grfPerfilCalorico_), Png(grfPerfilLipidico_));
}

void frmResumenDieta::muestra() {
    lblTitulo_->setText(dia_ ? dia_->titulo : QString());
    lblEnergia_->setText(resumen_.TextoEnergia() + QStringLiteral(" kcal"));
    lblNota_->setVisible(resumen_.conIntercambios());
    btnInforme_->setEnabled(dia_.has_value());
    for (int m = 0; m < 4; ++m) {
        const QString clave = QStringLiteral("lbl") + QLatin1String(kClaves[m]);
        findChild<QLabel*>(clave + QStringLiteral("R"))->setText(resumen_.TextoGramos(kMacros[m]));
        findChild<QLabel*>(clave + QStringLiteral("Rp"))
            ->setText(resumen_.TextoPorcentaje(kMacros[m]));
        if (kMacros[m] != Macronutriente::Alcohol) {
            findChild<QLabel*>(clave + QStringLiteral("S"))
                ->setText(resumen_.TextoGramosSugeridos(kMacros[m]));
            findChild<QLabel*>(clave + QStringLiteral("Sp"))
                ->setText(resumen_.TextoPorcentajeSugerido(kMacros[m]));
        }
    }
    for (int t = 0; t < 3; ++t) {
        const QString clave = QStringLiteral("lblGrasa") + QLatin1String(kClavesGrasa[t]);
        findChild<QLabel*>(clave + QStringLiteral("R"))
            ->setText(resumen_.TextoGrasaReal(kGrasas[t]));
        findChild<QLabel*>(clave + QStringLiteral("S"))
            ->setText(resumen_.TextoGrasaSugerida(kGrasas[t]));
    }
    muestraPorcentajes();
    dibujaGraficas();
}

void frmResumenDieta::muestraPorcentajes() {
    // Las filas 2 y 4 llevan los %.
    for (const int fila : {2, 4}) {
        for (int columna = 0; columna < perfil_->columnCount(); ++columna) {
            if (QLayoutItem* celda = perfil_->itemAtPosition(fila, columna)) {
                celda->widget()->setVisible(optPorcentaje_->isChecked());
            }
        }
    }
}

void frmResumenDieta::dibujaGraficas() {
    QChart* calorico = grfPerfilCalorico_->chart();
    Vacia(calorico);
    auto* tarta = new QPieSeries();
    for (int m = 0; m < 4; ++m) {
        const double kcal = resumen_.Kilocalorias(kMacros[m]);
        if (kcal <= 0) {
            continue;
        }
        // Las porciones dicen el % de la energía, como la tabla.
        QPieSlice* porcion = tarta->append(
            QStringLiteral("%1 %2 %").arg(kMacrosCortos[m], resumen_.TextoPorcentaje(kMacros[m])),
            kcal);
        porcion->setColor(kColoresMacros[m]);
    }
    // Los nombres con su % van en la leyenda: junto a las porciones no caben.
    tarta->setPieSize(0.8);
    calorico->addSeries(tarta);
    calorico->legend()->setAlignment(Qt::AlignRight);
    calorico->legend()->setVisible(true);

    QChart* lipidico = grfPerfilLipidico_->chart();
    Vacia(lipidico);
    auto* real = new QBarSet(QStringLiteral("Real"));
    auto* sugerida = new QBarSet(QStringLiteral("Sugerida"));
    real->setColor(QColor(230, 160, 40));
    sugerida->setColor(QColor(120, 160, 200));
    QStringList categorias;
    double maximo = 1;
    for (const TipoGrasa t : kGrasas) {
        categorias << kGrasasCortas[static_cast<int>(t)];
        *real << resumen_.GrasaReal(t);
        *sugerida << resumen_.GrasaSugerida(t);
        maximo = std::max({maximo, resumen_.GrasaReal(t), resumen_.GrasaSugerida(t)});
    }
    auto* barras = new QBarSeries();
    barras->append(real);
    barras->append(sugerida);
    lipidico->addSeries(barras);
    auto* ejeX = new QBarCategoryAxis();
    ejeX->append(categorias);
    auto* ejeY = new QValueAxis();
    ejeY->setRange(0, maximo * 1.1);
    ejeY->applyNiceNumbers();
    ejeY->setLabelFormat(QStringLiteral("%.0f"));
    lipidico->addAxis(ejeX, Qt::AlignBottom);
    lipidico->addAxis(ejeY, Qt::AlignLeft);
    barras->attachAxis(ejeX);
    barras->attachAxis(ejeY);
    lipidico->legend()->setVisible(true);
}

}  // namespace trofalia::ui
