#include "ui/foods/frmnewyork.h"

#include <QAbstractTableModel>
#include <QAction>
#include <QAreaSeries>
#include <QBuffer>
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QGraphicsSimpleTextItem>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLineSeries>
#include <QListWidget>
#include <QSlider>
#include <QStyle>
#include <QTableView>
#include <QToolBar>
#include <QVBoxLayout>
#include <algorithm>

#include "ui/common/graficabarras.h"
#include "ui/common/mensajes.h"
#include "ui/common/politicaerrores.h"
#include "ui/common/visorinforme.h"

namespace trofalia::ui {

using surveys::BarraAdecuacion;
using surveys::FilaResumen;
using surveys::TablaAdecuacion;

namespace {

// El dato de «Personalizado» en la lista de grupos.
constexpr int kPersonalizado = 0;

// Siete colores que se repiten de hueco en hueco (1, 8 y 15 comparten uno).
const QColor kColores[] = {QColor(40, 110, 170), QColor(40, 150, 90),  QColor(200, 140, 20),
                           QColor(190, 60, 60),  QColor(120, 80, 180), QColor(20, 150, 160),
                           QColor(170, 90, 40)};

// La tabla recibida: la columna 0 (las cabeceras de fila) va en la cabecera
// vertical, que no se desplaza; las demás, una por componente.
class ModeloAdecuacion : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;

    void Pon(const TablaAdecuacion* tabla) {
        beginResetModel();
        tabla_ = tabla;
        endResetModel();
    }
    int rowCount(const QModelIndex& padre) const override {
        return padre.isValid() || !tabla_ ? 0 : TablaAdecuacion::kFilas;
    }
    int columnCount(const QModelIndex& padre) const override {
        return padre.isValid() || !tabla_ ? 0 : TablaAdecuacion::kColumnas - 1;
    }
    QVariant data(const QModelIndex& indice, int rol) const override {
        if (!indice.isValid() || !tabla_) {
            return {};
        }
        const auto fila = static_cast<FilaResumen>(indice.row());
        switch (rol) {
            case Qt::DisplayRole:
                return surveys::TextoCeldaAdecuacion(tabla_->Celda(fila, indice.column() + 1));
            case Qt::TextAlignmentRole:
                return Qt::AlignCenter;
            case Qt::FontRole:
                if (fila == FilaResumen::Componente) {
                    QFont negrita;
                    negrita.setBold(true);
                    return negrita;
                }
                return {};
            default:
                return {};
        }
    }
    QVariant headerData(int seccion, Qt::Orientation orientacion, int rol) const override {
        if (orientacion == Qt::Vertical && rol == Qt::DisplayRole && tabla_) {
            return tabla_->Celda(static_cast<FilaResumen>(seccion), 0);
        }
        return QAbstractTableModel::headerData(seccion, orientacion, rol);
    }

private:
    const TablaAdecuacion* tabla_ = nullptr;
};

QByteArray Png(QChartView* vista) {
    QByteArray png;
    QBuffer destino(&png);
    destino.open(QIODevice::WriteOnly);
    vista->grab().save(&destino, "PNG");
    return png;
}

}  // namespace

frmNewYork::frmNewYork(QSqlDatabase db, QWidget* padre) : QDialog(padre), db_(db) {
    setObjectName(QStringLiteral("frmNewYork"));
    setWindowTitle(QStringLiteral("Informe gráfico"));
    setSizeGripEnabled(true);
    resize(1000, 760);
    auto* principal = new QVBoxLayout(this);
    principal->setContentsMargins(4, 4, 4, 4);

    auto* cabecera = new QHBoxLayout();
    tlbPrincipal_ = new QToolBar(this);
    tlbPrincipal_->setObjectName(QStringLiteral("tlbPrincipal"));
    tlbPrincipal_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    QAction* informe =
        tlbPrincipal_->addAction(Icono(QStringLiteral("btnReporte")), QStringLiteral("Informe"));
    informe->setObjectName(QStringLiteral("Informe"));
    informe->setToolTip(QStringLiteral("Informe"));
    informe->setShortcut(QKeySequence::Print);
    tlbPrincipal_->addSeparator();
    QAction* salir =
        tlbPrincipal_->addAction(Icono(QStringLiteral("btnSalir")), QStringLiteral("Salir"));
    salir->setObjectName(QStringLiteral("Salir"));
    salir->setToolTip(QStringLiteral("Salir"));
    tlbPrincipal_->addSeparator();
    QAction* elegir = tlbPrincipal_->addAction(QStringLiteral("Componentes"));
    elegir->setObjectName(QStringLiteral("Componentes"));
    elegir->setToolTip(QStringLiteral("Elegir los componentes que se dibujan"));
    elegir->setCheckable(true);
    cabecera->addWidget(tlbPrincipal_);
    cabecera->addStretch();
    auto* etiquetaFiltro = new QLabel(QStringLiteral("&Grupo:"), this);
    cmbFiltraColumnas_ = new QComboBox(this);
    cmbFiltraColumnas_->setObjectName(QStringLiteral("cmbFiltraColumnas"));
    cmbFiltraColumnas_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    etiquetaFiltro->setBuddy(cmbFiltraColumnas_);
    cabecera->addWidget(etiquetaFiltro);
    cabecera->addWidget(cmbFiltraColumnas_);
    auto* etiquetaReferencia = new QLabel(QStringLiteral("&Referencia:"), this);
    cmbPorcentaje_ = new QComboBox(this);
    cmbPorcentaje_->setObjectName(QStringLiteral("cmbPorcentaje"));
    cmbPorcentaje_->setEditable(true);
    cmbPorcentaje_->setInsertPolicy(QComboBox::NoInsert);
    cmbPorcentaje_->addItems(surveys::PresentadorAdecuacion::OpcionesPorcentaje());
    cmbPorcentaje_->setMaximumWidth(80);
    etiquetaReferencia->setBuddy(cmbPorcentaje_);
    cabecera->addWidget(etiquetaReferencia);
    cabecera->addWidget(cmbPorcentaje_);
    principal->addLayout(cabecera);

    auto* centro = new QHBoxLayout();
    lstComponentes_ = new QListWidget(this);
    lstComponentes_->setObjectName(QStringLiteral("lstComponentes"));
    lstComponentes_->setMaximumWidth(200);
    lstComponentes_->hide();
    centro->addWidget(lstComponentes_);
    auto* paginaGrafica = new QWidget(this);
    auto* grafica = new QHBoxLayout(paginaGrafica);
    grafica->setContentsMargins(0, 0, 0, 0);
    grfAdecuacion_ = new QChartView(new QChart(), paginaGrafica);
    grfAdecuacion_->setObjectName(QStringLiteral("grfAdecuacion"));
    grfAdecuacion_->setRenderHint(QPainter::Antialiasing);
    grfAdecuacion_->chart()->legend()->hide();
    // Arriba queda sitio para los rótulos de las barras del 125 %.
    grfAdecuacion_->chart()->setMargins(QMargins(4, 34, 4, 4));
    grafica->addWidget(grfAdecuacion_, 1);
    // Arriba el 125 % y abajo el 0 %, como en la gráfica.
    sldReferencia_ = new QSlider(Qt::Vertical, paginaGrafica);
    sldReferencia_->setObjectName(QStringLiteral("sldReferencia"));
    sldReferencia_->setRange(0, surveys::kEscalaAdecuacion);
    sldReferencia_->setInvertedAppearance(true);
    sldReferencia_->setInvertedControls(true);
    sldReferencia_->setToolTip(QStringLiteral("Línea de referencia"));
    deslizador_ = new QVBoxLayout();
    deslizador_->addWidget(sldReferencia_, 1, Qt::AlignHCenter);
    grafica->addLayout(deslizador_);
    centro->addWidget(paginaGrafica, 1);
    principal->addLayout(centro, 3);

    modelo_ = new ModeloAdecuacion(this);
    grdAdecuacion_ = new QTableView(this);
    grdAdecuacion_->setObjectName(QStringLiteral("grdAdecuacion"));
    grdAdecuacion_->setModel(modelo_);
    grdAdecuacion_->horizontalHeader()->hide();
    grdAdecuacion_->verticalHeader()->setStyleSheet(
        QStringLiteral("QHeaderView::section { background-color: rgb(200, 255, 200); }"));
    grdAdecuacion_->verticalHeader()->setDefaultSectionSize(20);
    grdAdecuacion_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdAdecuacion_->setMinimumHeight(6 * 20 + 24);
    principal->addWidget(grdAdecuacion_, 1);

    connect(informe, &QAction::triggered, this, [this] {
        std::optional<core::ModeloInforme> modelo;
        if (EjecutaProtegido(this, QStringLiteral("preparar el informe gráfico"),
                             [&] { modelo = Informe(); }) &&
            modelo) {
            VerInforme(this, *modelo);
        }
    });
    connect(salir, &QAction::triggered, this, &frmNewYork::Cerrar);
    connect(elegir, &QAction::toggled, lstComponentes_, &QWidget::setVisible);
    connect(cmbFiltraColumnas_, &QComboBox::currentIndexChanged, this, [this] {
        if (!cargando_) {
            filtraColumnas();
        }
    });
    connect(lstComponentes_, &QListWidget::itemChanged, this, [this](QListWidgetItem* elemento) {
        if (!cargando_) {
            marcaComponente(elemento->data(Qt::UserRole).toInt(),
                            elemento->checkState() == Qt::Checked);
        }
    });
    connect(grfAdecuacion_->chart(), &QChart::plotAreaChanged, this, [this] {
        colocaRotulos();
        alineaDeslizador();
    });
    connect(sldReferencia_, &QSlider::valueChanged, this,
            [this](int valor) { ponReferenciaDeslizador(valor); });
    connect(cmbPorcentaje_, &QComboBox::textActivated, this,
            [this](const QString& texto) { ponReferenciaTexto(texto); });
    connect(cmbPorcentaje_->lineEdit(), &QLineEdit::returnPressed, this, [this] {
        ponReferenciaTexto(cmbPorcentaje_->currentText());
        cmbPorcentaje_->lineEdit()->selectAll();
    });
}

// La rejilla lee la tabla del presentador, que desaparece antes que ella.
frmNewYork::~frmNewYork() {
    grdAdecuacion_->setModel(nullptr);
}

bool frmNewYork::Abrir(const TablaAdecuacion& tabla, int porcentaje, const QString& modo,
                       int idPaciente) {
    idPaciente_ = idPaciente;
    QVector<surveys::ComponenteResumen> componentes;
    QVector<surveys::GrupoNutrientes> grupos;
    if (!EjecutaProtegido(this, QStringLiteral("abrir el informe gráfico"), [&] {
            componentes = surveys::LeeComponentesResumen(db_);
            grupos = surveys::LeeGruposNutrientes(db_);
        })) {
        return false;
    }
    presentador_ =
        std::make_unique<surveys::PresentadorAdecuacion>(tabla, porcentaje, modo, componentes);
    static_cast<ModeloAdecuacion*>(modelo_)->Pon(&presentador_->tabla());

    cargando_ = true;
    cmbFiltraColumnas_->clear();
    for (const surveys::GrupoNutrientes& grupo : grupos) {
        cmbFiltraColumnas_->addItem(grupo.nombre, grupo.id);
    }
    cmbFiltraColumnas_->addItem(surveys::kFiltroPersonalizado, kPersonalizado);
    cmbFiltraColumnas_->setCurrentIndex(cmbFiltraColumnas_->count() - 1);
    lstComponentes_->clear();
    for (const surveys::ComponenteResumen& componente : componentes) {
        auto* elemento = new QListWidgetItem(componente.descCorta, lstComponentes_);
        elemento->setData(Qt::UserRole, componente.id);
        elemento->setToolTip(componente.nombre);
        elemento->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        elemento->setCheckState(Qt::Checked);
    }
    sldReferencia_->setValue(presentador_->valorDeslizador());
    cmbPorcentaje_->setEditText(presentador_->textoPorcentaje());
    cargando_ = false;
    muestraColumnas();
    dibuja();
    return true;
}

void frmNewYork::Cerrar() {
    close();
}

std::optional<core::ModeloInforme> frmNewYork::Informe() const {
    if (!presentador_) {
        return std::nullopt;
    }
    return presentador_->Informe(db_, idPaciente_, Png(grfAdecuacion_));
}

void frmNewYork::filtraColumnas() {
    const int grupo = cmbFiltraColumnas_->currentData().toInt();
    if (grupo == kPersonalizado) {
        return;
    }
    presentador_->SeleccionaGrupo(grupo);
    cargando_ = true;
    for (int i = 0; i < lstComponentes_->count(); ++i) {
        QListWidgetItem* elemento = lstComponentes_->item(i);
        elemento->setCheckState(presentador_->seleccionado(elemento->data(Qt::UserRole).toInt())
                                    ? Qt::Checked
                                    : Qt::Unchecked);
    }
    cargando_ = false;
    muestraColumnas();
    dibuja();
}

void frmNewYork::marcaComponente(int idComponente, bool marcado) {
    presentador_->Selecciona(idComponente, marcado);
    // Una marca a mano es una elección propia.
    cargando_ = true;
    cmbFiltraColumnas_->setCurrentIndex(cmbFiltraColumnas_->findData(kPersonalizado));
    cargando_ = false;
    muestraColumnas();
    dibuja();
}

void frmNewYork::ponReferenciaDeslizador(int valor) {
    if (cargando_ || !presentador_) {
        return;
    }
    presentador_->PonDeslizador(valor);
    cmbPorcentaje_->setEditText(presentador_->textoPorcentaje());
    dibuja();
}

void frmNewYork::ponReferenciaTexto(const QString& texto) {
    if (presentador_ && presentador_->PonTexto(texto)) {
        const QSignalBlocker bloqueo(sldReferencia_);
        sldReferencia_->setValue(presentador_->valorDeslizador());
        dibuja();
    }
    if (presentador_) {
        cmbPorcentaje_->setEditText(presentador_->textoPorcentaje());
    }
}

void frmNewYork::alineaDeslizador() {
    // El recorrido del deslizador, de la altura del 125 % a la del 0 %.
    QChart* grafica = grfAdecuacion_->chart();
    QWidget* pagina = grfAdecuacion_->parentWidget();
    const auto enPagina = [&](const QPointF& punto) {
        return grfAdecuacion_
            ->mapTo(pagina, grfAdecuacion_->mapFromScene(grafica->mapToScene(punto)))
            .y();
    };
    const int arriba = enPagina(grafica->plotArea().topLeft());
    const int abajo = enPagina(grafica->plotArea().bottomLeft());
    const int mitadAsa =
        sldReferencia_->style()->pixelMetric(QStyle::PM_SliderLength, nullptr, sldReferencia_) / 2;
    const QRect actual = sldReferencia_->geometry();
    const QMargins margenes = deslizador_->contentsMargins();
    deslizador_->setContentsMargins(
        2, std::max(0, margenes.top() + arriba - mitadAsa - actual.top()), 4,
        std::max(0, margenes.bottom() + actual.bottom() - abajo - mitadAsa));
}

void frmNewYork::muestraColumnas() {
    for (int id = 1; id < TablaAdecuacion::kColumnas; ++id) {
        grdAdecuacion_->setColumnHidden(id - 1, !presentador_->seleccionado(id));
    }
    grdAdecuacion_->resizeColumnsToContents();
    for (int columna = 0; columna < modelo_->columnCount({}); ++columna) {
        grdAdecuacion_->setColumnWidth(columna, std::max(grdAdecuacion_->columnWidth(columna), 72));
    }
}

void frmNewYork::dibuja() {
    QChart* grafica = grfAdecuacion_->chart();
    grafica->removeAllSeries();
    for (QAbstractAxis* eje : grafica->axes()) {
        grafica->removeAxis(eje);
        delete eje;
    }
    qDeleteAll(rotulos_);
    rotulos_.clear();
    const QVector<BarraAdecuacion> barras = presentador_->Barras();

    auto* ejeX = new QCategoryAxis();
    ejeX->setRange(0, surveys::kHuecosAdecuacion);
    ejeX->setGridLineVisible(false);
    ejeX->setLabelsPosition(QCategoryAxis::AxisLabelsPositionCenter);
    QFont letra = ejeX->labelsFont();
    letra.setPointSizeF(letra.pointSizeF() * 0.8);
    ejeX->setLabelsFont(letra);
    // Las marcas del 0 al 100 % de 20 en 20; la escala llega al 125 %.
    auto* ejeY = new QCategoryAxis();
    ejeY->setRange(0, surveys::kEscalaAdecuacion);
    ejeY->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    ejeY->setStartValue(0);
    for (int marca = 0; marca <= 100; marca += 20) {
        ejeY->append(QStringLiteral("%1 %").arg(marca), marca);
    }
    ejeY->setLabelsFont(letra);
    grafica->addAxis(ejeX, Qt::AlignBottom);
    grafica->addAxis(ejeY, Qt::AlignLeft);
    const auto anade = [&](QAbstractSeries* serie) {
        grafica->addSeries(serie);
        serie->attachAxis(ejeX);
        serie->attachAxis(ejeY);
    };

    QFont letraRotulo = letra;
    letraRotulo.setBold(true);
    for (int hueco = 0; hueco < surveys::kHuecosAdecuacion; ++hueco) {
        // Las etiquetas del eje han de ser distintas: un hueco vacío lleva
        // tantos blancos como su número.
        QString etiqueta = hueco < barras.size() ? barras.at(hueco).nombre : QString();
        while (etiqueta.isEmpty() || ejeX->categoriesLabels().contains(etiqueta)) {
            etiqueta += QLatin1Char(' ');
        }
        ejeX->append(etiqueta, hueco + 1);
    }
    for (const BarraAdecuacion& barra : barras) {
        const double x = barra.hueco;
        const QColor base = kColores[barra.hueco % std::size(kColores)];
        const QColor color = barra.clara ? Aclara(base) : base;
        QAreaSeries* total = Rectangulo(x + 0.125, x + 0.875, barra.proporcion * 100);
        total->setName(barra.nombre);
        total->setBrush(color);
        total->setPen(barra.conBorde ? QPen(Qt::black, 2) : QPen(color, 1));
        PonAyuda(total, barra.ayuda);
        anade(total);
        if (barra.proporcionComplementos > 0) {
            // Un cuarto del ancho de la barra, en su centro.
            QAreaSeries* complementos = Rectangulo(x + 0.5 - 0.09375, x + 0.5 + 0.09375,
                                                   barra.proporcionComplementos * 100);
            complementos->setName(barra.nombre + QStringLiteral(" (complementos)"));
            complementos->setBrush(base.darker(160));
            complementos->setPen(QPen(base.darker(160), 1));
            PonAyuda(complementos, barra.ayudaComplementos);
            anade(complementos);
        }
        auto* rotulo = new QGraphicsSimpleTextItem(barra.rotulo, grafica);
        rotulo->setFont(letraRotulo);
        rotulo->setData(0, x + 0.5);
        rotulo->setData(1, barra.proporcion * 100);
        rotulos_ << rotulo;
    }
    anade(Horizontal(surveys::kHuecosAdecuacion, 100, QPen(QColor(60, 60, 60), 1.2, Qt::DotLine)));
    anade(Horizontal(surveys::kHuecosAdecuacion, presentador_->porcentaje(),
                     QPen(QColor(220, 20, 20), 2)));
    colocaRotulos();
}

void frmNewYork::colocaRotulos() {
    QChart* grafica = grfAdecuacion_->chart();
    for (QGraphicsSimpleTextItem* rotulo : std::as_const(rotulos_)) {
        const QPointF arriba =
            grafica->mapToPosition(QPointF(rotulo->data(0).toDouble(), rotulo->data(1).toDouble()));
        const QRectF caja = rotulo->boundingRect();
        rotulo->setPos(arriba.x() - caja.width() / 2, arriba.y() - caja.height() - 2);
    }
}

}  // namespace trofalia::ui
