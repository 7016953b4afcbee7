#include "ui/surveys/frmresumeningestas.h"

#include <QAction>
#include <QActionGroup>
#include <QAreaSeries>
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLineSeries>
#include <QListWidget>
#include <QPushButton>
#include <QSlider>
#include <QStackedWidget>
#include <QStyle>
#include <QTableView>
#include <QToolBar>
#include <QVBoxLayout>
#include <QValueAxis>
#include <algorithm>
#include <cmath>

#include "foods/motorcomposicion.h"
#include "surveys/adecuacion.h"
#include "ui/common/graficabarras.h"
#include "ui/common/mensajes.h"
#include "ui/common/politicaerrores.h"
#include "ui/foods/frmnewyork.h"
#include "ui/surveys/modelosresumen.h"

namespace trofalia::ui {

using foods::VectorNutrientes;
using surveys::BarraGrafica;
using surveys::TipoSeleccion;

namespace {

constexpr int kClaseAlimento = 100;
constexpr int kClaseReceta = 200;
// El dato de «Seleccionados» en la lista de grupos.
constexpr int kSeleccionados = 0;

// El color de partida de cada hueco de barra.
const QColor kColores[] = {
    QColor(31, 119, 180), QColor(214, 39, 40),  QColor(44, 160, 44),  QColor(148, 103, 189),
    QColor(255, 127, 14), QColor(23, 150, 160), QColor(140, 86, 75),  QColor(227, 80, 160),
    QColor(110, 110, 30), QColor(60, 60, 150),  QColor(180, 130, 0),  QColor(0, 120, 90),
    QColor(170, 60, 100), QColor(70, 130, 70),  QColor(120, 70, 160), QColor(150, 90, 30),
    QColor(40, 100, 130),
};

}  // namespace

frmResumenIngestas::frmResumenIngestas(QSqlDatabase db, const foods::MotorComposicion& motor,
                                       QWidget* padre)
    : QWidget(padre), db_(db), motor_(motor) {
    setObjectName(QStringLiteral("frmResumenIngestas"));
    setWindowTitle(QStringLiteral("Ingestas frente a recomendaciones"));
    auto* principal = new QVBoxLayout(this);
    principal->setContentsMargins(2, 2, 2, 2);

    auto* cabecera = new QHBoxLayout();
    tlbPrincipal_ = new QToolBar(this);
    tlbPrincipal_->setObjectName(QStringLiteral("tlbPrincipal"));
    tlbPrincipal_->setToolButtonStyle(Qt::ToolButtonTextOnly);
    auto* grupoVistas = new QActionGroup(this);
    const auto vista = [&](const QString& texto, Vista destino) {
        QAction* accion = tlbPrincipal_->addAction(texto);
        accion->setObjectName(texto);
        accion->setCheckable(true);
        grupoVistas->addAction(accion);
        connect(accion, &QAction::triggered, this, [this, destino] { cambiaVista(destino); });
        return accion;
    };
    actNumerica_ = vista(QStringLiteral("Numérica"), Vista::Numerica);
    actGrafica_ = vista(QStringLiteral("Gráfica"), Vista::Grafica);
    actConfigurar_ = vista(QStringLiteral("Configurar"), Vista::Configurar);
    actNumerica_->setChecked(true);
    cabecera->addWidget(tlbPrincipal_);
    cabecera->addStretch();
    // La referencia de la gráfica se teclea o se elige arriba, junto al
    // filtro, para que el deslizador ocupe la altura de la escala.
    cmbPorcentaje_ = new QComboBox(this);
    cmbPorcentaje_->setObjectName(QStringLiteral("cmbPorcentaje"));
    cmbPorcentaje_->setEditable(true);
    cmbPorcentaje_->setInsertPolicy(QComboBox::NoInsert);
    cmbPorcentaje_->addItems(surveys::LineaReferencia::Opciones());
    cmbPorcentaje_->setEditText(linea_.textoLista());
    cmbPorcentaje_->setToolTip(QStringLiteral("Porcentaje de referencia"));
    cmbPorcentaje_->setMaximumWidth(80);
    cmbPorcentaje_->hide();
    cabecera->addWidget(cmbPorcentaje_);
    btnInformeGrafico_ = new QPushButton(QStringLiteral("Informe gráfico"), this);
    btnInformeGrafico_->setObjectName(QStringLiteral("btnInformeGrafico"));
    btnInformeGrafico_->setToolTip(
        QStringLiteral("Adecuación a las recomendaciones, con su informe"));
    btnInformeGrafico_->hide();
    cabecera->addWidget(btnInformeGrafico_);
    cmbFiltraColumnas_ = new QComboBox(this);
    cmbFiltraColumnas_->setObjectName(QStringLiteral("cmbFiltraColumnas"));
    cmbFiltraColumnas_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    cmbFiltraColumnas_->setToolTip(QStringLiteral("Componentes que se muestran"));
    cabecera->addWidget(cmbFiltraColumnas_);
    principal->addLayout(cabecera);

    paginas_ = new QStackedWidget(this);
    principal->addWidget(paginas_, 1);

    // «Numérica»
    modelo_ = new ModeloResumenIngestas(presentador_, this);
    grdResumen_ = new QTableView(this);
    grdResumen_->setObjectName(QStringLiteral("grdResumen"));
    grdResumen_->setModel(modelo_);
    grdResumen_->horizontalHeader()->hide();
    grdResumen_->verticalHeader()->hide();
    grdResumen_->verticalHeader()->setDefaultSectionSize(20);
    grdResumen_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdResumen_->setSelectionMode(QAbstractItemView::SingleSelection);
    paginas_->addWidget(grdResumen_);

    // «Gráfica»: las barras y, a su lado, la referencia.
    auto* paginaGrafica = new QWidget(this);
    auto* grafica = new QHBoxLayout(paginaGrafica);
    grafica->setContentsMargins(0, 0, 0, 0);
    grfIngestas_ = new QChartView(new QChart(), paginaGrafica);
    grfIngestas_->setObjectName(QStringLiteral("grfIngestas"));
    grfIngestas_->setRenderHint(QPainter::Antialiasing);
    grfIngestas_->chart()->legend()->hide();
    grfIngestas_->chart()->setMargins(QMargins(2, 2, 2, 2));
    grafica->addWidget(grfIngestas_, 1);
    // Arriba el 200 % y abajo el 0 %, como en la gráfica.
    sldReferencia_ = new QSlider(Qt::Vertical, paginaGrafica);
    sldReferencia_->setObjectName(QStringLiteral("sldReferencia"));
    sldReferencia_->setRange(0, 200);
    sldReferencia_->setInvertedAppearance(true);
    sldReferencia_->setInvertedControls(true);
    sldReferencia_->setValue(linea_.valorDeslizador());
    sldReferencia_->setToolTip(QStringLiteral("Línea de referencia"));
    deslizador_ = new QVBoxLayout();
    deslizador_->addWidget(sldReferencia_, 1, Qt::AlignHCenter);
    grafica->addLayout(deslizador_);
    paginas_->addWidget(paginaGrafica);

    // «Configurar»
    auto* paginaConfigurar = new QWidget(this);
    auto* configurar = new QVBoxLayout(paginaConfigurar);
    configurar->setContentsMargins(0, 0, 0, 0);
    auto* origenes = new QHBoxLayout();
    cmbOrigenes_ = new QComboBox(paginaConfigurar);
    cmbOrigenes_->setObjectName(QStringLiteral("cmbOrigenes"));
    cmbOrigenes_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    auto* etiquetaOrigenes =
        new QLabel(QStringLiteral("&Origen de las recomendaciones:"), paginaConfigurar);
    etiquetaOrigenes->setBuddy(cmbOrigenes_);
    origenes->addWidget(etiquetaOrigenes);
    origenes->addWidget(cmbOrigenes_);
    origenes->addStretch();
    configurar->addLayout(origenes);
    // Los componentes en varias columnas, marcados los que se ven.
    lstComponentes_ = new QListWidget(paginaConfigurar);
    lstComponentes_->setObjectName(QStringLiteral("lstComponentes"));
    lstComponentes_->setFlow(QListView::TopToBottom);
    lstComponentes_->setWrapping(true);
    lstComponentes_->setResizeMode(QListView::Adjust);
    lstComponentes_->setUniformItemSizes(true);
    lstComponentes_->setSpacing(1);
    configurar->addWidget(lstComponentes_, 1);
    paginas_->addWidget(paginaConfigurar);

    connect(cmbFiltraColumnas_, &QComboBox::currentIndexChanged, this, [this] {
        if (!mostrando_) {
            filtraColumnas();
        }
    });
    connect(cmbOrigenes_, &QComboBox::currentIndexChanged, this, [this] {
        if (!mostrando_) {
            cambiaOrigen();
        }
    });
    connect(lstComponentes_, &QListWidget::itemChanged, this, [this](QListWidgetItem* elemento) {
        if (!mostrando_) {
            configuracion_.Marca(elemento->data(Qt::UserRole).toInt(),
                                 elemento->checkState() == Qt::Checked);
        }
    });
    connect(grfIngestas_->chart(), &QChart::plotAreaChanged, this,
            &frmResumenIngestas::alineaDeslizador, Qt::QueuedConnection);
    connect(btnInformeGrafico_, &QPushButton::clicked, this,
            &frmResumenIngestas::abreInformeGrafico);
    connect(sldReferencia_, &QSlider::valueChanged, this,
            [this](int valor) { ponReferenciaDeslizador(valor); });
    // Elegir una opción de la lista o teclear un número y pulsar Enter.
    connect(cmbPorcentaje_, &QComboBox::textActivated, this,
            [this](const QString& texto) { ponReferenciaTexto(texto); });
    connect(cmbPorcentaje_->lineEdit(), &QLineEdit::returnPressed, this,
            [this] { ponReferenciaTexto(cmbPorcentaje_->currentText()); });
}

// La tabla se separa de su modelo antes de que desaparezca el presentador
// que este lee: al destruirse, el widget aún se oculta y pregunta por las
// cabeceras.
frmResumenIngestas::~frmResumenIngestas() {
    grdResumen_->setModel(nullptr);
}

bool frmResumenIngestas::Abrir(int idPaciente, const QDate& fechaEvento, TipoSeleccion tipo,
                               int id) {
    bool abierto = false;
    try {
        abierto = EjecutaProtegido(
            this, QStringLiteral("mostrar las ingestas frente a las recomendaciones"), [&] {
                if (!cargado_) {
                    cargaCatalogos();
                }
                presentador_.AbrePaciente(db_, idPaciente, fechaEvento,
                                          cmbOrigenes_->currentData().toInt());
                muestraSeleccion(tipo, id);
            });
    } catch (const foods::ErrorRecetaCircular& error) {
        Avisa(this, error.mensaje());
    }
    muestra();
    show();
    return abierto;
}

void frmResumenIngestas::cargaCatalogos() {
    const QVector<surveys::ComponenteResumen> componentes = surveys::LeeComponentesResumen(db_);
    const QVector<surveys::GrupoNutrientes> grupos = surveys::LeeGruposNutrientes(db_);
    const QVector<surveys::OrigenRecomendaciones> origenes =
        surveys::LeeOrigenesRecomendaciones(db_);

    presentador_ = surveys::PresentadorResumenIngestas(componentes);
    configuracion_ = surveys::ConfiguracionComponentes(componentes);
    mostrando_ = true;
    cmbFiltraColumnas_->clear();
    for (const surveys::GrupoNutrientes& grupo : grupos) {
        cmbFiltraColumnas_->addItem(grupo.nombre, grupo.id);
    }
    cmbFiltraColumnas_->addItem(surveys::kFiltroSeleccionados, kSeleccionados);
    cmbFiltraColumnas_->setCurrentIndex(cmbFiltraColumnas_->count() - 1);
    cmbOrigenes_->clear();
    for (const surveys::OrigenRecomendaciones& origen : origenes) {
        cmbOrigenes_->addItem(origen.nombre, origen.id);
    }
    lstComponentes_->clear();
    for (const surveys::ComponenteResumen& componente : componentes) {
        auto* elemento = new QListWidgetItem(componente.descCorta, lstComponentes_);
        elemento->setData(Qt::UserRole, componente.id);
        elemento->setToolTip(componente.nombre);
        elemento->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
    }
    mostrando_ = false;
    // Columnas del ancho del nombre más largo, con su casilla.
    int ancho = 0;
    for (const surveys::ComponenteResumen& componente : componentes) {
        ancho =
            std::max(ancho, lstComponentes_->fontMetrics().horizontalAdvance(componente.descCorta));
    }
    lstComponentes_->setGridSize(
        QSize(ancho + lstComponentes_->style()->pixelMetric(QStyle::PM_IndicatorWidth) + 24,
              lstComponentes_->fontMetrics().height() + 6));
    marcaLista();
    cargado_ = true;
}

void frmResumenIngestas::muestraSeleccion(TipoSeleccion tipo, int id) {
    if (tipo == TipoSeleccion::Estudio) {
        QVector<VectorNutrientes> dias;
        for (const auto& [dia, ingesta] : motor_.DiasDelEstudio(id)) {
            dias.push_back(ingesta);
        }
        presentador_.MuestraEstudio(dias);
        return;
    }
    const VectorNutrientes ingesta = tipo == TipoSeleccion::Dia ? motor_.Dia(id) : motor_.Toma(id);
    std::optional<VectorNutrientes> complementos;
    const QVector<surveys::ComplementoEnToma> enTomas =
        surveys::ComplementosDeSeleccion(db_, tipo, id);
    if (!enTomas.isEmpty()) {
        VectorNutrientes suma{};
        for (const surveys::ComplementoEnToma& complemento : enTomas) {
            suma += motor_.Complemento(complemento.idComplemento, complemento.cantidad);
        }
        complementos = suma;
    }
    presentador_.MuestraIngesta(ingesta, complementos, surveys::PlanDeSeleccion(db_, tipo, id));
}

void frmResumenIngestas::AplicaElemento(int clase, double cantidad, int id) {
    if (clase != kClaseAlimento && clase != kClaseReceta) {
        return;
    }
    try {
        const double gramos = std::abs(cantidad);
        presentador_.AplicaElemento(
            clase == kClaseAlimento ? motor_.Alimento(id, gramos) : motor_.Receta(id, gramos),
            cantidad);
    } catch (const foods::ErrorRecetaCircular& error) {
        Avisa(this, error.mensaje());
        return;
    }
    muestra();
}

void frmResumenIngestas::Cerrar() {
    presentador_.Cierra();
    hide();
}

void frmResumenIngestas::cambiaVista(Vista vista) {
    if (vista_ == Vista::Configurar && vista != Vista::Configurar &&
        configuracion_.hayQuePreguntar()) {
        preguntaConfiguracion();
    }
    vista_ = vista;
    QAction* accion = vista == Vista::Numerica  ? actNumerica_
                      : vista == Vista::Grafica ? actGrafica_
                                                : actConfigurar_;
    accion->setChecked(true);
    paginas_->setCurrentIndex(static_cast<int>(vista));
    cmbFiltraColumnas_->setVisible(vista != Vista::Configurar);
    cmbPorcentaje_->setVisible(vista == Vista::Grafica);
    btnInformeGrafico_->setVisible(vista == Vista::Grafica);
    muestra();
}

void frmResumenIngestas::preguntaConfiguracion() {
    const QMessageBox::StandardButton respuesta =
        Pregunta(this, surveys::kPreguntaGrabarConfiguracion,
                 QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Yes);
    if (respuesta == QMessageBox::Yes) {
        // Si no se pudo grabar, las marcas valen al menos para este panel.
        if (!EjecutaProtegido(this, QStringLiteral("grabar los componentes que se muestran"),
                              [this] { configuracion_.Graba(db_); })) {
            configuracion_.Aplica();
        }
    } else if (respuesta == QMessageBox::No) {
        configuracion_.Aplica();
    } else {
        configuracion_.Cancela();
        marcaLista();
    }
}

void frmResumenIngestas::filtraColumnas() {
    const int grupo = cmbFiltraColumnas_->currentData().toInt();
    if (grupo == kSeleccionados) {
        configuracion_.MuestraSeleccionados();
    } else {
        configuracion_.MuestraGrupo(grupo);
    }
    marcaLista();
    muestra();
}

void frmResumenIngestas::cambiaOrigen() {
    EjecutaProtegido(this, QStringLiteral("leer las recomendaciones del origen elegido"), [this] {
        presentador_.CambiaOrigen(db_, cmbOrigenes_->currentData().toInt());
    });
    cambiaVista(Vista::Numerica);
}

void frmResumenIngestas::ponReferenciaDeslizador(int valor) {
    linea_.PonDeslizador(valor);
    cmbPorcentaje_->setEditText(linea_.textoLista());
    dibujaGrafica();
}

void frmResumenIngestas::ponReferenciaTexto(const QString& texto) {
    if (linea_.PonTexto(texto)) {
        const QSignalBlocker bloqueo(sldReferencia_);
        sldReferencia_->setValue(linea_.valorDeslizador());
        dibujaGrafica();
    }
    cmbPorcentaje_->setEditText(linea_.textoLista());
}

void frmResumenIngestas::abreInformeGrafico() {
    if (presentador_.Barras(configuracion_.mostrados(), linea_.porcentaje()).isEmpty()) {
        Avisa(this, QStringLiteral("Ninguno de los componentes mostrados tiene recomendación."));
        return;
    }
    auto* ventana = new frmNewYork(db_, this);
    ventana->setAttribute(Qt::WA_DeleteOnClose);
    ventana->setWindowModality(Qt::ApplicationModal);
    if (!ventana->Abrir(surveys::TablaDeResumen(presentador_),
                        std::min(linea_.porcentaje(), surveys::kEscalaAdecuacion),
                        QStringLiteral("VELK"), presentador_.idPaciente().value_or(0))) {
        delete ventana;
        return;
    }
    ventana->show();
}

void frmResumenIngestas::alineaDeslizador() {
    // El recorrido del deslizador, de la altura del 200 % a la del 0 %.
    QChart* grafica = grfIngestas_->chart();
    QWidget* pagina = grfIngestas_->parentWidget();
    const auto enPagina = [&](const QPointF& punto) {
        return grfIngestas_->mapTo(pagina, grfIngestas_->mapFromScene(grafica->mapToScene(punto)))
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

void frmResumenIngestas::marcaLista() {
    mostrando_ = true;
    for (int i = 0; i < lstComponentes_->count(); ++i) {
        QListWidgetItem* elemento = lstComponentes_->item(i);
        elemento->setCheckState(configuracion_.mostrado(elemento->data(Qt::UserRole).toInt())
                                    ? Qt::Checked
                                    : Qt::Unchecked);
    }
    mostrando_ = false;
}

void frmResumenIngestas::muestra() {
    modelo_->Refresca();
    for (const surveys::ComponenteResumen& componente : presentador_.componentes()) {
        grdResumen_->setColumnHidden(componente.id, !configuracion_.mostrado(componente.id));
    }
    grdResumen_->resizeColumnsToContents();
    if (vista_ == Vista::Grafica) {
        dibujaGrafica();
    }
}

void frmResumenIngestas::dibujaGrafica() {
    QChart* grafica = grfIngestas_->chart();
    grafica->removeAllSeries();
    for (QAbstractAxis* eje : grafica->axes()) {
        grafica->removeAxis(eje);
        delete eje;
    }
    const QVector<BarraGrafica> barras =
        presentador_.Barras(configuracion_.mostrados(), linea_.porcentaje());
    const double ancho = std::max<qsizetype>(barras.size(), 1);

    auto* ejeX = new QCategoryAxis();
    ejeX->setRange(0, ancho);
    ejeX->setGridLineVisible(false);
    QFont letra = ejeX->labelsFont();
    letra.setPointSizeF(letra.pointSizeF() * 0.85);
    ejeX->setLabelsFont(letra);
    auto* ejeY = new QValueAxis();
    ejeY->setRange(0, 200);
    ejeY->setTickCount(5);
    ejeY->setLabelFormat(QStringLiteral("%.0f %%"));
    ejeY->setLabelsFont(letra);
    grafica->addAxis(ejeX, Qt::AlignBottom);
    grafica->addAxis(ejeY, Qt::AlignLeft);

    const auto anade = [&](QAbstractSeries* serie) {
        grafica->addSeries(serie);
        serie->attachAxis(ejeX);
        serie->attachAxis(ejeY);
    };
    for (int i = 0; i < barras.size(); ++i) {
        const BarraGrafica& barra = barras.at(i);
        ejeX->append(barra.etiqueta, i + 1);
        const QColor base = kColores[i % std::size(kColores)];
        const QColor color = barra.clara ? Aclara(base) : base;

        QAreaSeries* total = Rectangulo(i + 0.15, i + 0.68, barra.proporcion * 100);
        total->setName(barra.etiqueta);
        total->setBrush(color);
        total->setPen(barra.conBorde ? QPen(Qt::black, 2) : QPen(color.darker(120), 1));
        PonAyuda(total, barra.ayuda);
        anade(total);
        if (barra.proporcionComplementos > 0) {
            QAreaSeries* complementos =
                Rectangulo(i + 0.70, i + 0.80, barra.proporcionComplementos * 100);
            complementos->setBrush(base.darker(150));
            complementos->setPen(QPen(base.darker(170), 1));
            PonAyuda(complementos, barra.ayudaComplementos);
            anade(complementos);
        }
    }
    anade(Horizontal(ancho, 100, QPen(QColor(60, 60, 60), 1.5)));
    anade(Horizontal(ancho, linea_.porcentaje(), QPen(QColor(200, 30, 30), 1.5, Qt::DashLine)));
}

}  // namespace trofalia::ui
