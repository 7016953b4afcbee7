#include "ui/diets/frmmatrizintercambios.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QSlider>
#include <QTableView>
#include <QVBoxLayout>
#include <QValueAxis>
#include <algorithm>
#include <cmath>
#include <functional>

#include "core/numeros.h"
#include "diets/tablasintercambio.h"
#include "ui/common/graficabarras.h"
#include "ui/common/mensajes.h"

namespace trofalia::ui {

using diets::EstadoCelda;
using diets::PosicionCelda;
using diets::TipoVector;

namespace {

// Filas 0..6: las tomas 1..7; fila 7: las sumas de cada columna.
constexpr int kFilaSumas = diets::kTomasDia;
// Columna 0: los intercambios de hidratos de la toma; 1..10 los grupos de
// hidratos; 11..13 los proteicos; 14 el de grasas.
constexpr int kColumnaObjetivo = 0;
constexpr int kColumnaGrasas = diets::kGruposHidratos + diets::kGruposProteicos + 1;
constexpr int kColumnas = kColumnaGrasas + 1;

const QString kFormato = QStringLiteral("0.0;-0.0; ");
const QColor kBlanco(255, 255, 255);
const QColor kBloqueada(187, 187, 187);
const QColor kVerde(0, 160, 0);
const QColor kAmarillo(230, 200, 0);
const QColor kRojo(255, 0, 0);
const QColor kAmarilloClaro(255, 255, 192);
const QColor kRojoClaro(255, 192, 192);

const QString kAbreviaturas[kColumnas] = {
    QStringLiteral("Hc"),      QStringLiteral("Cer."),  QStringLiteral("Tub."),
    QStringLiteral("Verd."),   QStringLiteral("Leg."),  QStringLiteral("Pan"),
    QStringLiteral("Boll."),   QStringLiteral("Fruta"), QStringLiteral("L.mag."),
    QStringLiteral("L.semi."), QStringLiteral("L.gr."), QStringLiteral("P.mag."),
    QStringLiteral("P.semi."), QStringLiteral("P.gr."), QStringLiteral("Grasa")};

std::optional<PosicionCelda> PosicionDe(int fila, int columna) {
    if (fila < 0 || fila >= diets::kTomasDia || columna <= kColumnaObjetivo ||
        columna >= kColumnas) {
        return std::nullopt;
    }
    const int toma = fila + 1;
    if (columna <= diets::kGruposHidratos) {
        return PosicionCelda{TipoVector::Hidratos, toma, columna};
    }
    if (columna < kColumnaGrasas) {
        return PosicionCelda{TipoVector::Proteinas, toma, columna - diets::kGruposHidratos};
    }
    return PosicionCelda{TipoVector::Grasas, toma, 1};
}

int ColumnaDe(const PosicionCelda& posicion) {
    switch (posicion.tipo) {
        case TipoVector::Hidratos:
            return posicion.grupo;
        case TipoVector::Proteinas:
            return diets::kGruposHidratos + posicion.grupo;
        case TipoVector::Grasas:
            break;
    }
    return kColumnaGrasas;
}

const diets::TablaIntercambio& TablaDe(TipoVector tipo) {
    switch (tipo) {
        case TipoVector::Hidratos:
            return diets::IntercambiosHidratos();
        case TipoVector::Proteinas:
            return diets::IntercambiosProteicos();
        case TipoVector::Grasas:
            break;
    }
    return diets::IntercambiosGrasas();
}

QString NombreColumna(int columna) {
    if (columna == kColumnaObjetivo) {
        return QStringLiteral("Intercambios de hidratos de la toma");
    }
    const PosicionCelda posicion = *PosicionDe(0, columna);
    return TablaDe(posicion.tipo).texto(posicion.grupo, 10);
}

QColor ColorInactivo() {
    return QApplication::palette().color(QPalette::Disabled, QPalette::Window);
}

QColor TextoInactivo() {
    return QApplication::palette().color(QPalette::Disabled, QPalette::Text);
}

void Colorea(QLineEdit* caja, const QColor& fondo) {
    QPalette paleta = caja->palette();
    paleta.setColor(QPalette::Base, fondo);
    caja->setPalette(paleta);
}

QLineEdit* Cifra(QWidget* padre, const QString& nombre) {
    auto* caja = new QLineEdit(padre);
    caja->setObjectName(nombre);
    caja->setReadOnly(true);
    caja->setFocusPolicy(Qt::NoFocus);
    caja->setAlignment(Qt::AlignRight);
    caja->setMaximumWidth(70);
    return caja;
}

}  // namespace

// Las tomas por filas y los grupos por columnas, leídos de la matriz en cada
// consulta; la columna de los intercambios de hidratos de la toma se edita y
// el texto tecleado pasa a la ventana, que decide.
class ModeloMatrizIntercambios : public QAbstractTableModel {
public:
    using Tecleo = std::function<bool(int toma, const QString& texto)>;

    ModeloMatrizIntercambios(Tecleo tecleo, QObject* padre)
        : QAbstractTableModel(padre), tecleo_(std::move(tecleo)) {}

    void setMatriz(const diets::MatrizIntercambios* matriz) {
        beginResetModel();
        matriz_ = matriz;
        endResetModel();
    }

    void Refresca() {
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
        emit headerDataChanged(Qt::Vertical, 0, rowCount() - 1);
    }

    int rowCount(const QModelIndex& padre = {}) const override {
        return padre.isValid() ? 0 : kFilaSumas + 1;
    }
    int columnCount(const QModelIndex& padre = {}) const override {
        return padre.isValid() ? 0 : kColumnas;
    }

    QVariant data(const QModelIndex& indice, int rol) const override {
        if (!matriz_ || !indice.isValid()) {
            return {};
        }
        if (rol == Qt::TextAlignmentRole) {
            return QVariant::fromValue(Qt::Alignment(Qt::AlignRight | Qt::AlignVCenter));
        }
        const int fila = indice.row();
        const int columna = indice.column();
        if (fila == kFilaSumas) {
            return sumas(columna, rol);
        }
        const int toma = fila + 1;
        if (columna == kColumnaObjetivo) {
            const bool usada = matriz_->tomaUsada(toma);
            switch (rol) {
                case Qt::DisplayRole:
                    return core::FormatoNumero(matriz_->objetivoToma(toma), kFormato);
                case Qt::EditRole:
                    return core::FormatoNumero(matriz_->objetivoToma(toma), QStringLiteral("0.0"));
                case Qt::BackgroundRole:
                    return usada ? kBlanco : ColorInactivo();
                case Qt::ForegroundRole:
                    return usada ? QVariant() : QVariant(TextoInactivo());
                default:
                    return {};
            }
        }
        const PosicionCelda posicion = *PosicionDe(fila, columna);
        const EstadoCelda estado = matriz_->estado(posicion);
        const bool error = enError(posicion);
        switch (rol) {
            case Qt::DisplayRole:
                return error ? QStringLiteral("Err.")
                             : core::FormatoNumero(matriz_->valor(posicion), kFormato);
            case Qt::BackgroundRole:
                switch (estado) {
                    case EstadoCelda::Libre:
                        return kBlanco;
                    case EstadoCelda::Bloqueada:
                        return kBloqueada;
                    case EstadoCelda::Inactiva:
                        return ColorInactivo();
                }
                return {};
            case Qt::ForegroundRole:
                return estado == EstadoCelda::Inactiva || error ? QVariant(TextoInactivo())
                                                                : QVariant();
            default:
                return {};
        }
    }

    Qt::ItemFlags flags(const QModelIndex& indice) const override {
        if (!matriz_ || !indice.isValid()) {
            return Qt::NoItemFlags;
        }
        const int fila = indice.row();
        if (fila == kFilaSumas) {
            return Qt::ItemIsEnabled;
        }
        if (indice.column() == kColumnaObjetivo) {
            return matriz_->tomaUsada(fila + 1)
                       ? Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable
                       : Qt::NoItemFlags;
        }
        const PosicionCelda posicion = *PosicionDe(fila, indice.column());
        if (matriz_->estado(posicion) == EstadoCelda::Inactiva || enError(posicion)) {
            return Qt::NoItemFlags;
        }
        return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    }

    bool setData(const QModelIndex& indice, const QVariant& valor, int rol) override {
        if (!matriz_ || rol != Qt::EditRole || indice.column() != kColumnaObjetivo ||
            indice.row() >= kFilaSumas) {
            return false;
        }
        return tecleo_(indice.row() + 1, valor.toString());
    }

    QVariant headerData(int seccion, Qt::Orientation orientacion, int rol) const override {
        if (orientacion == Qt::Horizontal) {
            if (seccion < 0 || seccion >= kColumnas) {
                return {};
            }
            if (rol == Qt::DisplayRole) {
                return kAbreviaturas[seccion];
            }
            if (rol == Qt::ToolTipRole) {
                return NombreColumna(seccion);
            }
            return {};
        }
        if (rol == Qt::DisplayRole) {
            return seccion == kFilaSumas ? QStringLiteral("Suma") : diets::NombreToma(seccion + 1);
        }
        if (rol == Qt::ForegroundRole && matriz_ && seccion < kFilaSumas &&
            !matriz_->tomaUsada(seccion + 1)) {
            return TextoInactivo();
        }
        return {};
    }

private:
    bool enError(const PosicionCelda& posicion) const {
        if (matriz_->estado(posicion) == EstadoCelda::Inactiva) {
            return false;
        }
        return (posicion.tipo == TipoVector::Proteinas && matriz_->errorProteinas()) ||
               (posicion.tipo == TipoVector::Grasas && matriz_->errorGrasas());
    }

    QVariant sumas(int columna, int rol) const {
        if (rol == Qt::DisplayRole) {
            if (columna == kColumnaObjetivo) {
                double total = 0;
                for (int toma = 1; toma <= diets::kTomasDia; ++toma) {
                    total += matriz_->objetivoToma(toma);
                }
                return core::FormatoNumero(total, kFormato);
            }
            return core::FormatoNumero(matriz_->SumaColumna(columna), kFormato);
        }
        if (rol == Qt::FontRole) {
            QFont negrita;
            negrita.setBold(true);
            return negrita;
        }
        return {};
    }

    Tecleo tecleo_;
    const diets::MatrizIntercambios* matriz_ = nullptr;
};

// Una barra horizontal con tramos seguidos, cada uno una fracción (0..1) del
// largo total.
class BarraAporte : public QWidget {
public:
    struct Tramo {
        double fraccion = 0;
        QColor color;
    };

    explicit BarraAporte(QWidget* padre) : QWidget(padre) {
        setMinimumSize(160, 18);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }

    void Cambia(QList<Tramo> tramos) {
        tramos_ = std::move(tramos);
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter pintor(this);
        const QRectF marco = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        pintor.fillRect(marco, kBlanco);
        double x = marco.left();
        for (const Tramo& tramo : tramos_) {
            const double ancho = std::clamp(tramo.fraccion, 0.0, 1.0) * marco.width();
            pintor.fillRect(
                QRectF(x, marco.top(), std::min(ancho, marco.right() - x), marco.height()),
                tramo.color);
            x += ancho;
        }
        pintor.setPen(palette().color(QPalette::Mid));
        pintor.drawRect(marco);
    }

private:
    QList<Tramo> tramos_;
};

frmMatrizIntercambios::frmMatrizIntercambios(QWidget* parent) : QWidget(parent) {
    modelo_ = new ModeloMatrizIntercambios(
        [this](int toma, const QString& texto) { return tecleaObjetivo(toma, texto); }, this);

    grdMatriz_ = new QTableView(this);
    grdMatriz_->setObjectName(QStringLiteral("grdMatriz"));
    grdMatriz_->setModel(modelo_);
    grdMatriz_->setSelectionMode(QAbstractItemView::SingleSelection);
    grdMatriz_->setSelectionBehavior(QAbstractItemView::SelectItems);
    grdMatriz_->setEditTriggers(QAbstractItemView::DoubleClicked |
                                QAbstractItemView::EditKeyPressed |
                                QAbstractItemView::AnyKeyPressed);
    grdMatriz_->horizontalHeader()->setMinimumSectionSize(40);
    grdMatriz_->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    grdMatriz_->verticalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    grdMatriz_->setMinimumSize(700, 260);
    grdMatriz_->installEventFilter(this);
    connect(grdMatriz_->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& actual) { eligeCelda(actual); });
    connect(grdMatriz_, &QTableView::doubleClicked, this,
            [this](const QModelIndex& indice) { alternaBloqueo(indice); });

    // Panel del grupo de la celda elegida.
    auto* fraGrupo = new QGroupBox(QStringLiteral("Grupo de alimentos"), this);
    fraGrupo->setObjectName(QStringLiteral("fraGrupo"));
    fraGrupo->setFixedWidth(300);
    lblNombreGrupo_ = new QLabel(fraGrupo);
    lblNombreGrupo_->setObjectName(QStringLiteral("lblNombreGrupo"));
    QFont negrita = lblNombreGrupo_->font();
    negrita.setBold(true);
    lblNombreGrupo_->setFont(negrita);
    auto* raciones = new QGridLayout();
    raciones->addWidget(new QLabel(QStringLiteral("Ración"), fraGrupo), 0, 0);
    raciones->addWidget(new QLabel(QStringLiteral("Ejemplo"), fraGrupo), 0, 1);
    for (int i = 0; i < 3; ++i) {
        lblPesos_[i] = new QLabel(fraGrupo);
        lblPesos_[i]->setObjectName(QStringLiteral("lblPeso%1").arg(i + 1));
        lblPesos_[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        lblEjemplos_[i] = new QLabel(fraGrupo);
        lblEjemplos_[i]->setObjectName(QStringLiteral("lblEjemplo%1").arg(i + 1));
        lblEjemplos_[i]->setWordWrap(true);
        raciones->addWidget(lblPesos_[i], i + 1, 0);
        raciones->addWidget(lblEjemplos_[i], i + 1, 1);
    }
    raciones->setColumnStretch(1, 1);

    auto* grafica = new QChart();
    grafica->setTitle(QStringLiteral("Un intercambio aporta"));
    grafica->legend()->hide();
    grafica->setMargins(QMargins(2, 2, 2, 2));
    barrasGrupo_ = new QBarSet(QStringLiteral("Intercambios"));
    barrasGrupo_->append({0.0, 0.0, 0.0});
    barrasGrupo_->setLabelColor(Qt::black);
    auto* serie = new QBarSeries();
    serie->append(barrasGrupo_);
    serie->setLabelsVisible(true);
    serie->setLabelsPosition(QAbstractBarSeries::LabelsOutsideEnd);
    grafica->addSeries(serie);
    auto* ejeGrupos = new QBarCategoryAxis();
    ejeGrupos->append({QStringLiteral("Hc"), QStringLiteral("Prot."), QStringLiteral("Grasa")});
    grafica->addAxis(ejeGrupos, Qt::AlignBottom);
    serie->attachAxis(ejeGrupos);
    ejeGrupo_ = new QValueAxis();
    ejeGrupo_->setRange(0, 1);
    ejeGrupo_->setLabelFormat(QStringLiteral("%.1f"));
    ejeGrupo_->setTickType(QValueAxis::TicksDynamic);
    ejeGrupo_->setTickAnchor(0);
    ejeGrupo_->setTickInterval(0.5);
    grafica->addAxis(ejeGrupo_, Qt::AlignLeft);
    serie->attachAxis(ejeGrupo_);
    grfGrupo_ = new QChartView(grafica, fraGrupo);
    grfGrupo_->setObjectName(QStringLiteral("grfGrupo"));
    grfGrupo_->setRenderHint(QPainter::Antialiasing);
    grfGrupo_->setMinimumHeight(180);

    auto* panel = new QVBoxLayout(fraGrupo);
    panel->addWidget(lblNombreGrupo_);
    panel->addLayout(raciones);
    panel->addWidget(grfGrupo_, 1);

    // Deslizador de la celda elegida, su valor tecleado y las opciones.
    sldLimites_ = new QSlider(Qt::Horizontal, this);
    sldLimites_->setObjectName(QStringLiteral("sldLimites"));
    sldLimites_->setMinimum(0);
    lblMinimo_ = new QLabel(QStringLiteral("0"), this);
    lblMinimo_->setObjectName(QStringLiteral("lblMinimo"));
    lblMaximo_ = new QLabel(this);
    lblMaximo_->setObjectName(QStringLiteral("lblMaximo"));
    lblValor_ = new QLabel(this);
    lblValor_->setObjectName(QStringLiteral("lblValor"));
    lblValor_->setMinimumWidth(60);
    lblValor_->setAlignment(Qt::AlignCenter);
    lblValor_->setFrameShape(QFrame::Panel);
    lblValor_->setFrameShadow(QFrame::Sunken);
    lblValor_->setToolTip(QStringLiteral("Doble clic para teclear el valor"));
    lblValor_->installEventFilter(this);
    txtValor_ = new QLineEdit(this);
    txtValor_->setObjectName(QStringLiteral("txtValor"));
    txtValor_->setMaximumWidth(60);
    txtValor_->hide();
    txtValor_->installEventFilter(this);
    for (QWidget* control :
         std::initializer_list<QWidget*>{sldLimites_, lblMinimo_, lblMaximo_, lblValor_}) {
        QSizePolicy politica = control->sizePolicy();
        politica.setRetainSizeWhenHidden(true);
        control->setSizePolicy(politica);
        control->hide();
    }
    connect(sldLimites_, &QSlider::valueChanged, this, [this](int posicion) {
        lblValor_->setText(core::FormatoNumero(posicion / 10.0, kFormato));
        if (!sldLimites_->isSliderDown()) {
            aplicaDeslizador();
        }
    });
    connect(sldLimites_, &QSlider::sliderReleased, this, [this] { aplicaDeslizador(); });
    connect(txtValor_, &QLineEdit::returnPressed, this, [this] { confirmaValorTecleado(); });

    chkOptimizaReparto_ = new QCheckBox(QStringLiteral("Optimizar reparto"), this);
    chkOptimizaReparto_->setObjectName(QStringLiteral("chkOptimizaReparto"));
    chkRedondeo_ = new QCheckBox(QStringLiteral("R."), this);
    chkRedondeo_->setObjectName(QStringLiteral("ChkRedondeo"));
    chkRedondeo_->setToolTip(QStringLiteral("Redondear la toma tras cada cambio"));
    connect(chkOptimizaReparto_, &QCheckBox::toggled, this, [this](bool marcada) {
        if (matriz_) {
            matriz_->optimizaReparto = marcada;
        }
    });
    connect(chkRedondeo_, &QCheckBox::toggled, this, [this](bool marcada) {
        if (matriz_) {
            matriz_->redondeo = marcada;
        }
    });

    auto* deslizador = new QHBoxLayout();
    deslizador->addWidget(lblMinimo_);
    deslizador->addWidget(sldLimites_, 1);
    deslizador->addWidget(lblMaximo_);
    deslizador->addWidget(lblValor_);
    deslizador->addWidget(txtValor_);
    deslizador->addSpacing(24);
    deslizador->addWidget(chkOptimizaReparto_);
    deslizador->addWidget(chkRedondeo_);

    // Lo que ya aportan hidratos y proteínas y lo que queda por repartir.
    txtGDLProteinas_ = Cifra(this, QStringLiteral("txtGDLProteinas"));
    txtGDLGrasas_ = Cifra(this, QStringLiteral("txtGDLGrasas"));
    txtSumaProteinas_ = Cifra(this, QStringLiteral("txtSumaProteinas"));
    txtSumaGrasas_ = Cifra(this, QStringLiteral("txtSumaGrasas"));
    barProteinas_ = new BarraAporte(this);
    barProteinas_->setObjectName(QStringLiteral("barProteinas"));
    barGrasas_ = new BarraAporte(this);
    barGrasas_->setObjectName(QStringLiteral("barGrasas"));
    auto* aportes = new QGridLayout();
    aportes->addWidget(new QLabel(QStringLiteral("Proteínas por repartir:"), this), 0, 0);
    aportes->addWidget(txtGDLProteinas_, 0, 1);
    aportes->addWidget(new QLabel(QStringLiteral("Aportadas por los hidratos:"), this), 0, 2);
    aportes->addWidget(txtSumaProteinas_, 0, 3);
    aportes->addWidget(barProteinas_, 0, 4);
    aportes->addWidget(new QLabel(QStringLiteral("Grasas por repartir:"), this), 1, 0);
    aportes->addWidget(txtGDLGrasas_, 1, 1);
    aportes->addWidget(new QLabel(QStringLiteral("Aportadas por hidratos y proteínas:"), this), 1,
                       2);
    aportes->addWidget(txtSumaGrasas_, 1, 3);
    aportes->addWidget(barGrasas_, 1, 4);
    aportes->setColumnStretch(4, 1);

    auto* lblNota = new QLabel(
        QStringLiteral(
            "Las cantidades repartidas de intercambios proteicos y grasos son orientativas."),
        this);
    lblNota->setObjectName(QStringLiteral("lblNota"));

    auto* arriba = new QHBoxLayout();
    arriba->addWidget(grdMatriz_, 1);
    arriba->addWidget(fraGrupo);
    auto* principal = new QVBoxLayout(this);
    principal->addLayout(arriba, 1);
    principal->addLayout(deslizador);
    principal->addLayout(aportes);
    principal->addWidget(lblNota);

    setTabOrder(grdMatriz_, sldLimites_);
    setTabOrder(sldLimites_, chkOptimizaReparto_);
    setTabOrder(chkOptimizaReparto_, chkRedondeo_);
    Refresca();
}

void frmMatrizIntercambios::Muestra(diets::MatrizIntercambios* matriz) {
    matriz_ = matriz;
    posicion_.reset();
    modelo_->setMatriz(matriz);
    {
        const QSignalBlocker bloqueoOptimiza(chkOptimizaReparto_);
        const QSignalBlocker bloqueoRedondeo(chkRedondeo_);
        chkOptimizaReparto_->setChecked(matriz && matriz->optimizaReparto);
        chkRedondeo_->setChecked(matriz && matriz->redondeo);
    }
    Refresca();
    if (matriz && matriz->seleccionada()) {
        const PosicionCelda elegida = *matriz->seleccionada();
        grdMatriz_->setCurrentIndex(modelo_->index(elegida.toma - 1, ColumnaDe(elegida)));
    }
}

void frmMatrizIntercambios::Refresca() {
    modelo_->Refresca();
    muestraAportes();
    ajustaDeslizador();
}

bool frmMatrizIntercambios::tecleaObjetivo(int toma, const QString& texto) {
    const std::optional<double> objetivo = core::NumeroTecleado(texto);
    // Los mensajes esperan a que el editor de la rejilla se cierre.
    if (!objetivo || !diets::ObjetivoTomaAceptable(*objetivo)) {
        QMetaObject::invokeMethod(
            this, [this] { Avisa(this, diets::kObjetivoTomaIncorrecto); }, Qt::QueuedConnection);
        return false;
    }
    const std::optional<QString> aviso = matriz_->CambiaObjetivoToma(toma, *objetivo);
    Refresca();
    emit matrizCambiada();
    if (aviso) {
        QMetaObject::invokeMethod(
            this,
            [this, texto = *aviso] { MuestraError(this, texto, {}, diets::kTituloCorreccion); },
            Qt::QueuedConnection);
    }
    return true;
}

void frmMatrizIntercambios::eligeCelda(const QModelIndex& indice) {
    posicion_ = matriz_ ? PosicionDe(indice.row(), indice.column()) : std::nullopt;
    if (posicion_) {
        matriz_->Selecciona(*posicion_);
        muestraGrupo(*posicion_);
    }
    ajustaDeslizador();
}

void frmMatrizIntercambios::alternaBloqueo(const QModelIndex& indice) {
    const std::optional<PosicionCelda> posicion =
        matriz_ ? PosicionDe(indice.row(), indice.column()) : std::nullopt;
    if (!posicion || !(modelo_->flags(indice) & Qt::ItemIsEnabled)) {
        return;
    }
    if (matriz_->AlternaBloqueo(*posicion)) {
        Refresca();
        emit matrizCambiada();
    }
}

void frmMatrizIntercambios::ajustaDeslizador() {
    cierraValorTecleado();
    const std::optional<double> limite =
        matriz_ && posicion_ ? matriz_->LimiteSuperior(*posicion_) : std::nullopt;
    const bool visible = limite && std::round(*limite * 100) > 0;
    {
        const QSignalBlocker bloqueo(sldLimites_);
        sldLimites_->setMaximum(visible ? static_cast<int>(core::RedondeaPar(*limite * 10)) : 10);
        sldLimites_->setValue(
            posicion_ ? static_cast<int>(core::RedondeaPar(matriz_->valor(*posicion_) * 10)) : 0);
    }
    posicionAnterior_ = sldLimites_->value();
    lblMaximo_->setText(visible ? core::FormatoNumero(*limite, kFormato) : QString());
    lblValor_->setText(core::FormatoNumero(posicionAnterior_ / 10.0, kFormato));
    for (QWidget* control :
         std::initializer_list<QWidget*>{sldLimites_, lblMinimo_, lblMaximo_, lblValor_}) {
        control->setVisible(visible);
    }
}

void frmMatrizIntercambios::aplicaDeslizador() {
    const int posicion = sldLimites_->value();
    if (!matriz_ || !posicion_ || posicion == posicionAnterior_) {
        return;
    }
    posicionAnterior_ = posicion;
    matriz_->CambiaCelda(*posicion_, posicion / 10.0);
    Refresca();
    emit matrizCambiada();
}

void frmMatrizIntercambios::abreValorTecleado() {
    if (!sldLimites_->isVisible()) {
        return;
    }
    txtValor_->setText(core::FormatoNumero(sldLimites_->value() / 10.0, QStringLiteral("0.0")));
    lblValor_->hide();
    txtValor_->show();
    txtValor_->selectAll();
    txtValor_->setFocus();
}

void frmMatrizIntercambios::cierraValorTecleado() {
    if (txtValor_->isHidden()) {
        return;
    }
    txtValor_->hide();
    lblValor_->setVisible(sldLimites_->isVisibleTo(this));
}

void frmMatrizIntercambios::confirmaValorTecleado() {
    const std::optional<double> valor = core::NumeroTecleado(txtValor_->text());
    const double maximo = sldLimites_->maximum() / 10.0;
    cierraValorTecleado();
    grdMatriz_->setFocus();
    if (!valor || *valor < 0 || *valor > maximo) {
        Informa(
            this,
            QStringLiteral("Valor incorrecto. Ha de estar comprendido entre 0 y %1 intercambios.")
                .arg(core::FormatoNumero(maximo, kFormato)),
            QStringLiteral("DATO INCORRECTO"));
        return;
    }
    sldLimites_->setValue(static_cast<int>(core::RedondeaPar(*valor * 10)));
}

void frmMatrizIntercambios::muestraGrupo(const PosicionCelda& posicion) {
    const diets::TablaIntercambio& tabla = TablaDe(posicion.tipo);
    const int fila = posicion.tipo == TipoVector::Grasas ? 1 : posicion.grupo;
    lblNombreGrupo_->setText(tabla.texto(fila, 10));
    for (int i = 0; i < 3; ++i) {
        lblPesos_[i]->setText(core::FormatoNumero(tabla.numero(fila, 4 + i), QStringLiteral("0")) +
                              QStringLiteral(" g"));
        lblEjemplos_[i]->setText(tabla.texto(fila, 7 + i));
    }
    const diets::AporteGrupo aporte = diets::AporteDeGrupo(posicion);
    barrasGrupo_->replace(0, aporte.hidratos);
    barrasGrupo_->replace(1, aporte.proteinas);
    barrasGrupo_->replace(2, aporte.grasas);
    switch (posicion.tipo) {
        case TipoVector::Hidratos:
            barrasGrupo_->setColor(kVerde);
            break;
        case TipoVector::Proteinas:
            barrasGrupo_->setColor(kAmarillo);
            break;
        case TipoVector::Grasas:
            barrasGrupo_->setColor(kRojo);
            break;
    }
    // Sitio sobre la barra más alta para su cifra.
    const double mayor = std::max({aporte.hidratos, aporte.proteinas, aporte.grasas});
    ejeGrupo_->setRange(0, std::max(1.0, std::ceil(mayor)) + 0.25);
}

void frmMatrizIntercambios::muestraAportes() {
    if (!matriz_) {
        for (QLineEdit* caja :
             {txtGDLProteinas_, txtGDLGrasas_, txtSumaProteinas_, txtSumaGrasas_}) {
            caja->clear();
        }
        barProteinas_->Cambia({});
        barGrasas_->Cambia({});
        return;
    }
    const bool errorProteinas = matriz_->errorProteinas();
    const bool errorGrasas = matriz_->errorGrasas();
    txtSumaProteinas_->setText(core::FormatoNumero(matriz_->proteinasDeHidratos(), kFormato));
    txtSumaGrasas_->setText(core::FormatoNumero(matriz_->grasasAportadas(), kFormato));
    txtGDLProteinas_->setText(errorProteinas
                                  ? QStringLiteral("0")
                                  : core::FormatoNumero(matriz_->restoProteinas(), kFormato));
    txtGDLGrasas_->setText(errorGrasas ? QStringLiteral("0")
                                       : core::FormatoNumero(matriz_->restoGrasas(), kFormato));
    Colorea(txtGDLProteinas_, errorProteinas ? kRojo : kAmarilloClaro);
    Colorea(txtGDLGrasas_, errorGrasas ? kRojo : kRojoClaro);

    const diets::BarrasAporte barras = matriz_->Barras();
    const auto porcentaje = [](double fraccion) {
        return core::FormatoNumero(fraccion * 100, QStringLiteral("0"));
    };
    barProteinas_->Cambia({{barras.proteinasCompletas ? 1.0 : barras.proteinas,
                            barras.proteinasCompletas ? kVerde : Aclara(kVerde)}});
    barProteinas_->setToolTip(QStringLiteral("Los hidratos ya aportan el %1 % de la proteína")
                                  .arg(porcentaje(barras.proteinas)));
    barGrasas_->Cambia(
        {{barras.grasasDeHidratos, barras.grasasCompletas ? kVerde : Aclara(kVerde)},
         {barras.grasasDeProteinas, barras.grasasCompletas ? kAmarillo : Aclara(kAmarillo)}});
    barGrasas_->setToolTip(
        QStringLiteral("Grasa aportada por los hidratos: %1 %; por las proteínas: %2 %")
            .arg(porcentaje(barras.grasasDeHidratos), porcentaje(barras.grasasDeProteinas)));
}

bool frmMatrizIntercambios::eventFilter(QObject* objeto, QEvent* evento) {
    if (objeto == lblValor_ && evento->type() == QEvent::MouseButtonDblClick) {
        abreValorTecleado();
        return true;
    }
    if (objeto == txtValor_) {
        if (evento->type() == QEvent::FocusOut) {
            cierraValorTecleado();
        } else if (evento->type() == QEvent::KeyPress &&
                   static_cast<QKeyEvent*>(evento)->key() == Qt::Key_Escape) {
            cierraValorTecleado();
            grdMatriz_->setFocus();
            return true;
        }
    }
    // La barra espaciadora bloquea o libera la celda, como el doble clic.
    if (objeto == grdMatriz_ && evento->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(evento)->key() == Qt::Key_Space &&
        PosicionDe(grdMatriz_->currentIndex().row(), grdMatriz_->currentIndex().column())) {
        alternaBloqueo(grdMatriz_->currentIndex());
        return true;
    }
    return QWidget::eventFilter(objeto, evento);
}

}  // namespace trofalia::ui
