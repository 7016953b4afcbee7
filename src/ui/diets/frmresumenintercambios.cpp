#include "ui/diets/frmresumenintercambios.h"

#include <QAbstractTableModel>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QProgressBar>
#include <QScrollBar>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>
#include <array>
#include <utility>

#include "core/numeros.h"
#include "diets/matrizintercambios.h"
#include "ui/common/politicaerrores.h"

namespace trofalia::ui {

using diets::BarraIntercambios;
using diets::FigurasIntercambios;
using diets::kGruposIntercambio;
using diets::kTomasIntercambio;

namespace {

// Títulos y nombres de las columnas 1..17.
const std::array<std::pair<const char*, const char*>, kGruposIntercambio> kColumnas = {{
    {"Cer", "Cereales"},
    {"Tub", "Tubérculos"},
    {"V H", "Verduras Hortalizas"},
    {"Leg", "Legumbres"},
    {"Pan", "Panes"},
    {"Bol", "Bollería"},
    {"Fru", "Frutas frescas"},
    {"L.De", "Lácteos magros"},
    {"L.Sd", "Lácteos semigrasos"},
    {"L.En", "Lácteos grasos"},
    {"M", "Proteicos magros"},
    {"SG", "Proteicos semigrasos"},
    {"G", "Proteicos grasos"},
    {"Gra", "Grasas"},
    {"+HC", "Hidratos de carbono de alimentos de otros grupos"},
    {"+P", "Proteínas de alimentos de otros grupos"},
    {"+G", "Grasas de alimentos de otros grupos"},
}};

// Bandas de columnas (primera y última, desde 0) y sus colores.
struct Banda {
    const char* titulo;
    int primera;
    int ultima;
    QColor color;
};
const std::array<Banda, 3> kBandas = {{{"Carbohidratos", 0, 9, QColor(214, 234, 248)},
                                       {"Proteínas", 10, 12, QColor(250, 219, 216)},
                                       {"Grasas", 13, 16, QColor(252, 243, 207)}}};

const QColor kColorHc(52, 152, 219);
const QColor kColorP(192, 57, 43);
const QColor kColorG(212, 160, 23);

QString Cifra(double valor) {
    return core::FormatoNumero(valor, QStringLiteral("0.0"));
}

}  // namespace

// La tabla del día: 14 filas (lo real y el objetivo de cada toma) y 17
// columnas; las dos filas de la toma elegida se resaltan.
class ModeloIntercambios : public QAbstractTableModel {
public:
    ModeloIntercambios(const diets::ResumenIntercambios& resumen, QObject* padre)
        : QAbstractTableModel(padre), resumen_(resumen) {}

    void Refresca(int toma) {
        beginResetModel();
        toma_ = toma;
        endResetModel();
    }

    int rowCount(const QModelIndex& padre = {}) const override {
        return padre.isValid() ? 0 : 2 * kTomasIntercambio;
    }
    int columnCount(const QModelIndex& padre = {}) const override {
        return padre.isValid() ? 0 : kGruposIntercambio;
    }

    QVariant headerData(int seccion, Qt::Orientation orientacion, int rol) const override {
        if (orientacion == Qt::Horizontal) {
            if (rol == Qt::DisplayRole) {
                return QString::fromUtf8(kColumnas.at(seccion).first);
            }
            if (rol == Qt::ToolTipRole) {
                return QString::fromUtf8(kColumnas.at(seccion).second);
            }
            return {};
        }
        const QString toma = diets::NombreToma(seccion / 2 + 1);
        if (rol == Qt::DisplayRole) {
            return seccion % 2 == 0 ? toma : QStringLiteral("   objetivo");
        }
        if (rol == Qt::ToolTipRole) {
            return seccion % 2 == 0 ? toma + QStringLiteral(": intercambios de los alimentos")
                                    : toma + QStringLiteral(": intercambios prescritos");
        }
        if (rol == Qt::FontRole && seccion / 2 + 1 == toma_) {
            QFont letra;
            letra.setBold(true);
            return letra;
        }
        return {};
    }

    QVariant data(const QModelIndex& indice, int rol) const override {
        const double valor = resumen_.celda(indice.row() + 1, indice.column() + 1);
        const bool esObjetivo = indice.row() % 2 == 1;
        switch (rol) {
            case Qt::DisplayRole:
                return core::FormatoNumero(valor, QStringLiteral("0.0; ; "));
            case Qt::UserRole:
                return valor;
            case Qt::TextAlignmentRole:
                return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
            case Qt::BackgroundRole:
                if (indice.row() / 2 + 1 == toma_) {
                    return esObjetivo ? QColor(255, 224, 160) : QColor(255, 245, 200);
                }
                return esObjetivo ? QColor(238, 238, 238) : QColor(Qt::white);
            case Qt::ForegroundRole:
                return esObjetivo ? QColor(90, 90, 90) : QColor(Qt::black);
            default:
                return {};
        }
    }

private:
    const diets::ResumenIntercambios& resumen_;
    int toma_ = 0;
};

namespace {

// Los títulos de las tres bandas de columnas, encima de la tabla y alineados
// con sus columnas.
class BandasColumnas : public QWidget {
public:
    BandasColumnas(QTableView* tabla, QWidget* padre) : QWidget(padre), tabla_(tabla) {
        setObjectName(QStringLiteral("bandasIntercambios"));
        setFixedHeight(fontMetrics().height() + 6);
        QHeaderView* cabecera = tabla->horizontalHeader();
        connect(cabecera, &QHeaderView::sectionResized, this, [this] { update(); });
        connect(cabecera, &QHeaderView::geometriesChanged, this, [this] { update(); });
        connect(tabla->horizontalScrollBar(), &QScrollBar::valueChanged, this,
                [this] { update(); });
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter pintor(this);
        QHeaderView* cabecera = tabla_->horizontalHeader();
        // La cabecera está dentro de la tabla, que está en la misma columna.
        const int origen = cabecera->mapTo(parentWidget(), QPoint(0, 0)).x() - x();
        QFont letra = font();
        letra.setBold(true);
        pintor.setFont(letra);
        for (const Banda& banda : kBandas) {
            const int x0 = origen + cabecera->sectionViewportPosition(banda.primera);
            const int x1 = origen + cabecera->sectionViewportPosition(banda.ultima) +
                           cabecera->sectionSize(banda.ultima);
            const QRect caja(x0, 0, x1 - x0 - 1, height() - 1);
            pintor.fillRect(caja, banda.color);
            pintor.setPen(QColor(150, 150, 150));
            pintor.drawRect(caja);
            pintor.setPen(Qt::black);
            pintor.drawText(caja, Qt::AlignCenter, QString::fromUtf8(banda.titulo));
        }
    }

private:
    QTableView* tabla_;
};

}  // namespace

// Las tres barras de la toma elegida. Cada una tiene encima el objetivo (con
// la parte que se espera de otros grupos rayada a la izquierda) y debajo lo
// real (con la parte del propio grupo, más oscura, a la derecha).
class BarrasToma : public QWidget {
public:
    explicit BarrasToma(QWidget* padre) : QWidget(padre) {
        setObjectName(QStringLiteral("grfBarrasToma"));
        setMinimumHeight(3 * alturaBarra() + 4);
        setMinimumWidth(120);
    }

    void Pon(const FigurasIntercambios& figuras, bool conToma) {
        figuras_ = figuras;
        conToma_ = conToma;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter pintor(this);
        pintor.setRenderHint(QPainter::Antialiasing, false);
        if (!conToma_) {
            pintor.setPen(QColor(110, 110, 110));
            pintor.drawText(rect(), Qt::AlignCenter, QStringLiteral("Elija una toma del día."));
            return;
        }
        const struct {
            const char* titulo;
            const BarraIntercambios& barra;
            QColor color;
        } filas[] = {{"H.C.", figuras_.tomaHc, kColorHc},
                     {"P", figuras_.tomaP, kColorP},
                     {"G", figuras_.tomaG, kColorG}};
        const int alto = alturaBarra();
        const int linea = fontMetrics().height();
        const int anchoTitulo = fontMetrics().horizontalAdvance(QStringLiteral("H.C.")) + 12;
        const int largo = std::max(20, width() - 1);
        for (int i = 0; i < 3; ++i) {
            const auto& f = filas[i];
            const int y = 2 + i * alto;
            const QRect titulo(0, y, anchoTitulo, linea);
            QFont letra = font();
            // Los hidratos de la toma completos: su título en negrita sobre
            // amarillo.
            const bool resalta = i == 0 && f.barra.completa;
            letra.setBold(resalta);
            pintor.setFont(letra);
            if (resalta) {
                pintor.fillRect(titulo, QColor(255, 221, 0));
            }
            pintor.setPen(Qt::black);
            pintor.drawText(titulo, Qt::AlignCenter, QString::fromUtf8(f.titulo));
            letra.setBold(false);
            pintor.setFont(letra);
            pintor.drawText(QRect(anchoTitulo, y, largo - anchoTitulo, linea),
                            Qt::AlignRight | Qt::AlignVCenter,
                            Cifra(f.barra.real) + QStringLiteral(" de ") + Cifra(f.barra.objetivo));

            const QRect objetivo(0, y + linea + 2, largo, kAltoBarra);
            const QRect real(0, objetivo.bottom() + 3, largo, kAltoBarra);
            pintor.fillRect(objetivo, f.color.lighter(170));
            if (f.barra.objetivoDeOtros > 0) {
                QRect otros = objetivo;
                otros.setWidth(static_cast<int>(largo * f.barra.objetivoDeOtros));
                pintor.fillRect(otros, QBrush(f.color, Qt::BDiagPattern));
            }
            pintor.setPen(QColor(120, 120, 120));
            pintor.drawRect(objetivo.adjusted(0, 0, -1, -1));

            pintor.fillRect(real, QColor(245, 245, 245));
            const int lleno = static_cast<int>(largo * f.barra.llenado);
            if (lleno > 0) {
                pintor.fillRect(QRect(real.left(), real.top(), lleno, real.height()), f.color);
                if (i > 0 && f.barra.realDelGrupo > 0) {
                    const int delGrupo = static_cast<int>(lleno * f.barra.realDelGrupo);
                    pintor.fillRect(
                        QRect(real.left() + lleno - delGrupo, real.top(), delGrupo, real.height()),
                        f.color.darker(150));
                }
            }
            pintor.setPen(QColor(120, 120, 120));
            pintor.drawRect(real.adjusted(0, 0, -1, -1));
        }
    }

private:
    static constexpr int kAltoBarra = 10;
    int alturaBarra() const { return fontMetrics().height() + 2 * kAltoBarra + 12; }

    FigurasIntercambios figuras_;
    bool conToma_ = false;
};

frmResumenIntercambios::frmResumenIntercambios(QSqlDatabase db, QWidget* padre)
    : QWidget(padre), db_(std::move(db)) {
    setObjectName(QStringLiteral("frmResumenIntercambios"));
    auto* principal = new QHBoxLayout(this);
    principal->setContentsMargins(0, 0, 0, 0);

    auto* izquierda = new QVBoxLayout();
    izquierda->setSpacing(0);
    auto* titulo = new QLabel(QStringLiteral("Resumen de intercambios"), this);
    titulo->setObjectName(QStringLiteral("lblTitulo"));
    QFont grande = titulo->font();
    grande.setBold(true);
    grande.setPointSizeF(grande.pointSizeF() * 1.2);
    titulo->setFont(grande);
    izquierda->addWidget(titulo);
    izquierda->addSpacing(2);

    modelo_ = new ModeloIntercambios(resumen_, this);
    grdIntercambios_ = new QTableView(this);
    grdIntercambios_->setObjectName(QStringLiteral("grdIntercambios"));
    grdIntercambios_->setModel(modelo_);
    QFont compacta = grdIntercambios_->font();
    compacta.setPointSizeF(compacta.pointSizeF() * 0.92);
    grdIntercambios_->setFont(compacta);
    grdIntercambios_->horizontalHeader()->setFont(compacta);
    grdIntercambios_->verticalHeader()->setFont(compacta);
    grdIntercambios_->setSelectionMode(QAbstractItemView::NoSelection);
    grdIntercambios_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    const QFontMetrics medidas(compacta);
    grdIntercambios_->verticalHeader()->setDefaultSectionSize(medidas.height() + 4);
    grdIntercambios_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grdIntercambios_->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    // Las 17 columnas caben junto a los medidores: tan estrechas como sus
    // títulos y sus cifras.
    grdIntercambios_->horizontalHeader()->setMinimumSectionSize(
        medidas.horizontalAdvance(QStringLiteral("L.Sd")) + 4);
    izquierda->addWidget(new BandasColumnas(grdIntercambios_, this));
    izquierda->addWidget(grdIntercambios_, 1);
    principal->addLayout(izquierda, 3);

    auto* derecha = new QVBoxLayout();
    auto* dia = new QGroupBox(QStringLiteral("Día"), this);
    dia->setObjectName(QStringLiteral("fraDia"));
    auto* medidores = new QGridLayout(dia);
    medidores->setVerticalSpacing(4);
    const auto medidor = [&](int fila, const QString& nombre, const QString& texto) {
        medidores->addWidget(new QLabel(texto, dia), fila, 0);
        auto* barra = new QProgressBar(dia);
        barra->setObjectName(nombre);
        barra->setTextVisible(true);
        barra->setAlignment(Qt::AlignCenter);
        medidores->addWidget(barra, fila, 1);
        return barra;
    };
    pbrDiaHc_ = medidor(0, QStringLiteral("pbrDiaHc"), QStringLiteral("H.C."));
    pbrDiaP_ = medidor(1, QStringLiteral("pbrDiaP"), QStringLiteral("P"));
    pbrDiaG_ = medidor(2, QStringLiteral("pbrDiaG"), QStringLiteral("G"));
    medidores->setColumnStretch(1, 1);
    derecha->addWidget(dia);

    auto* toma = new QGroupBox(QStringLiteral("Toma"), this);
    toma->setObjectName(QStringLiteral("fraToma"));
    auto* cajaToma = new QVBoxLayout(toma);
    lblObjetivoToma_ = new QLabel(toma);
    lblObjetivoToma_->setObjectName(QStringLiteral("lblObjetivoToma"));
    lblObjetivoToma_->setWordWrap(true);
    cajaToma->addWidget(lblObjetivoToma_);
    barras_ = new BarrasToma(toma);
    cajaToma->addWidget(barras_, 1);
    derecha->addWidget(toma, 1);
    auto* columnaDerecha = new QWidget(this);
    columnaDerecha->setLayout(derecha);
    derecha->setContentsMargins(0, 0, 0, 0);
    columnaDerecha->setMaximumWidth(fontMetrics().horizontalAdvance(QLatin1Char('x')) * 23);
    principal->addWidget(columnaDerecha, 2);

    Cerrar();
}

frmResumenIntercambios::~frmResumenIntercambios() {
    grdIntercambios_->setModel(nullptr);
    delete modelo_;
}

bool frmResumenIntercambios::Abrir(int idDieta, int idIngesta) {
    bool hayValoracion = false;
    const bool leido = EjecutaProtegido(this, QStringLiteral("Leer el resumen de intercambios"),
                                        [&] { hayValoracion = resumen_.Carga(db_, idDieta); });
    if (!leido || !hayValoracion) {
        Cerrar();
        return false;
    }
    idDieta_ = idDieta;
    toma_ = idIngesta;
    refresca();
    return true;
}

void frmResumenIntercambios::Cerrar() {
    resumen_.Limpia();
    idDieta_ = 0;
    toma_ = 0;
    refresca();
}

void frmResumenIntercambios::AplicaElemento(const diets::AvisoIntercambios& aviso) {
    if (!abierto()) {
        return;
    }
    resumen_.AplicaElemento(aviso);
    refresca();
}

void frmResumenIntercambios::Graba(const QSqlDatabase& db) const {
    if (abierto()) {
        resumen_.Graba(db, idDieta_);
    }
}

void frmResumenIntercambios::refresca() {
    const bool conToma = abierto() && toma_ >= 1 && toma_ <= kTomasIntercambio;
    modelo_->Refresca(conToma ? toma_ : 0);
    if (conToma) {
        grdIntercambios_->scrollTo(modelo_->index(2 * toma_ - 1, 0));
        grdIntercambios_->scrollTo(modelo_->index(2 * toma_ - 2, 0));
    }

    const FigurasIntercambios figuras = resumen_.Figuras(conToma ? toma_ : 0);
    const auto medidor = [](QProgressBar* barra, const diets::MedidorIntercambios& m) {
        // Un rango 0..0 haría de la barra un indicador de espera.
        barra->setRange(0, std::max(1, m.rango));
        barra->setValue(m.valor);
        barra->setFormat(Cifra(m.acumulado) + QStringLiteral(" de ") + Cifra(m.maximo));
        barra->setStyleSheet(
            m.lleno ? QStringLiteral("QProgressBar { border: 2px solid rgb(200, 0, 0); "
                                     "border-radius: 3px; background: white; }"
                                     "QProgressBar::chunk { background: rgb(120, 190, 90); }")
                    : QStringLiteral("QProgressBar { border: 1px solid rgb(150, 150, 150); "
                                     "border-radius: 3px; background: white; }"
                                     "QProgressBar::chunk { background: rgb(120, 190, 90); }"));
    };
    medidor(pbrDiaHc_, figuras.diaHc);
    medidor(pbrDiaP_, figuras.diaP);
    medidor(pbrDiaG_, figuras.diaG);

    if (conToma) {
        const diets::TresIntercambios objetivo = resumen_.objetivoToma(toma_);
        lblObjetivoToma_->setText(QStringLiteral("%1 · objetivo: H.C. %2 · P %3 · G %4")
                                      .arg(diets::NombreToma(toma_), Cifra(objetivo.hc),
                                           Cifra(objetivo.p), Cifra(objetivo.g)));
    } else {
        lblObjetivoToma_->setText(abierto() ? QStringLiteral("Elija una toma del día.")
                                            : QString());
    }
    barras_->Pon(figuras, conToma);
}

}  // namespace trofalia::ui
