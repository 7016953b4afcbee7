#include "ui/anthropometry/frmvisitas.h"

#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSlider>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/contexto.h"
#include "core/informe.h"
#include "core/numeros.h"
#include "core/ubicaciones.h"
#include "patients/repositoriopacientes.h"
#include "ui/anthropometry/frmgraficacrecimiento.h"
#include "ui/common/barraedicion.h"
#include "ui/common/editorfecha.h"
#include "ui/common/mensajes.h"
#include "ui/common/politicaerrores.h"
#include "ui/common/semaforo.h"
#include "ui/common/visorinforme.h"

namespace trofalia::ui {

namespace {

enum ColumnaMedida { kId, kNombre, kValor, kUnidades, kMinimo, kMaximo, kPercentil, kObservacion };

const QString kSinDatosPeso =
    QStringLiteral("No hay datos suficientes para calcular un peso de referencia.");

const char* const kDescripcionesComplexion[] = {"PEQUEÑA: los dedos rodean con holgura.",
                                                "MEDIANA: los dedos rodean de manera justa.",
                                                "GRANDE: los dedos no llegan a unirse."};
const char* const kDibujosComplexion[] = {"Talla_pequeña", "Talla_media", "Talla_grande"};

QString formatoLimite(double valor, const QString& formato) {
    return valor == -1 ? QString() : core::FormatoNumero(valor, formato);
}

Luz luzDe(anthropometry::Semaforo semaforo) {
    switch (semaforo) {
        case anthropometry::Semaforo::Verde:
            return Luz::Verde;
        case anthropometry::Semaforo::Ambar:
            return Luz::Ambar;
        case anthropometry::Semaforo::Rojo:
            return Luz::Roja;
        case anthropometry::Semaforo::Apagado:
            break;
    }
    return Luz::Apagada;
}

QTableWidgetItem* celda(const QString& texto, bool editable = false) {
    auto* item = new QTableWidgetItem(texto);
    if (!editable) {
        item->setFlags(item->flags() & ~Qt::ItemIsEditable);
    }
    return item;
}

}  // namespace

// El editor de la celda de valor de las medidas: Intro confirma el valor y
// abre el de la fila siguiente, para teclear las medidas una tras otra.
class DelegadoValorMedida : public QStyledItemDelegate {
public:
    explicit DelegadoValorMedida(QTableWidget* rejilla)
        : QStyledItemDelegate(rejilla), rejilla_(rejilla) {}

    // Confirma lo tecleado en el editor abierto (si lo hay) antes de que
    // otra acción lea las medidas.
    void ConfirmaPendiente() {
        if (QWidget* editor = rejilla_->indexWidget(rejilla_->currentIndex())) {
            emit commitData(editor);
            emit closeEditor(editor, QAbstractItemDelegate::NoHint);
        }
    }

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override {
        auto* editor = qobject_cast<QWidget*>(objeto);
        if (editor && evento->type() == QEvent::KeyPress) {
            const int tecla = static_cast<QKeyEvent*>(evento)->key();
            if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
                emit commitData(editor);
                emit closeEditor(editor, QAbstractItemDelegate::NoHint);
                const int siguiente = rejilla_->currentRow() + 1;
                if (siguiente < rejilla_->rowCount()) {
                    rejilla_->setCurrentCell(siguiente, kValor);
                    rejilla_->editItem(rejilla_->item(siguiente, kValor));
                }
                return true;
            }
        }
        return QStyledItemDelegate::eventFilter(objeto, evento);
    }

private:
    QTableWidget* rejilla_;
};

frmVisitas::frmVisitas(QSqlDatabase db, QWidget* padre) : QWidget(padre), db_(std::move(db)) {
    setObjectName(QStringLiteral("frmVisitas"));
    setWindowTitle(QStringLiteral("-= Visitas =-"));
    setAutoFillBackground(true);
    construye();
    conecta();
}

frmVisitas::~frmVisitas() = default;

void frmVisitas::construye() {
    auto* disposicion = new QVBoxLayout(this);
    disposicion->setContentsMargins(4, 2, 4, 4);
    disposicion->setSpacing(3);

    tlbPrincipal_ = new BarraEdicion(this);
    disposicion->addWidget(tlbPrincipal_);

    auto* cuerpo = new QHBoxLayout();
    auto* izquierda = new QVBoxLayout();
    grdMedidas_ = new QTableWidget(0, 8, this);
    grdMedidas_->setObjectName(QStringLiteral("grdMedidas"));
    grdMedidas_->setHorizontalHeaderLabels(
        {QStringLiteral("ID"), QStringLiteral("Nombre"), QStringLiteral("Valor"),
         QStringLiteral("Unid."), QStringLiteral("Mín"), QStringLiteral("Máx"),
         QStringLiteral("Percentil"), QStringLiteral("Observacion")});
    grdMedidas_->verticalHeader()->hide();
    grdMedidas_->setColumnHidden(kId, true);
    grdMedidas_->setColumnHidden(kObservacion, true);
    // El nombre se lleva el ancho que sobre (o cede el que falte): el valor,
    // los límites y el percentil se ven siempre sin desplazar la rejilla.
    QHeaderView* columnas = grdMedidas_->horizontalHeader();
    columnas->setStretchLastSection(false);
    columnas->setSectionResizeMode(kNombre, QHeaderView::Stretch);
    grdMedidas_->setColumnWidth(kValor, 60);
    grdMedidas_->setColumnWidth(kUnidades, 45);
    grdMedidas_->setColumnWidth(kMinimo, 50);
    grdMedidas_->setColumnWidth(kMaximo, 50);
    grdMedidas_->setColumnWidth(kPercentil, 75);
    grdMedidas_->setSelectionMode(QAbstractItemView::SingleSelection);
    // Tab pasa al control siguiente; las flechas e Intro recorren las filas.
    grdMedidas_->setTabKeyNavigation(false);
    delegadoValor_ = new DelegadoValorMedida(grdMedidas_);
    grdMedidas_->setItemDelegateForColumn(kValor, delegadoValor_);
    izquierda->addWidget(grdMedidas_, 1);

    auto* filaBotones = new QHBoxLayout();
    btnUltimas_ = new QPushButton(QStringLiteral("Últimas 5 medidas"), this);
    btnUltimas_->setObjectName(QStringLiteral("btnUltimas"));
    btnGrafica_ = new QPushButton(QStringLiteral("Gráfica de crecimiento"), this);
    btnGrafica_->setObjectName(QStringLiteral("btnGrafica"));
    filaBotones->addWidget(btnUltimas_);
    filaBotones->addWidget(btnGrafica_);
    izquierda->addLayout(filaBotones);
    fraUltimas_ = new QGroupBox(this);
    fraUltimas_->setObjectName(QStringLiteral("fraUltimas"));
    auto* ultimas = new QVBoxLayout(fraUltimas_);
    lstUltimas_ = new QListWidget(fraUltimas_);
    lstUltimas_->setObjectName(QStringLiteral("lstUltimas"));
    lstUltimas_->setMaximumHeight(90);
    btnCerrarUltimas_ = new QPushButton(QStringLiteral("Cerrar"), fraUltimas_);
    ultimas->addWidget(lstUltimas_);
    ultimas->addWidget(btnCerrarUltimas_);
    fraUltimas_->hide();
    izquierda->addWidget(fraUltimas_);

    grdIndicadores_ = new QTableWidget(0, 4, this);
    grdIndicadores_->setObjectName(QStringLiteral("grdIndicadores"));
    grdIndicadores_->setHorizontalHeaderLabels({QStringLiteral("id"), QStringLiteral("Indicador"),
                                                QStringLiteral("Valor"),
                                                QStringLiteral("Semaforo")});
    grdIndicadores_->verticalHeader()->hide();
    grdIndicadores_->setColumnHidden(0, true);
    QHeaderView* columnasIndicadores = grdIndicadores_->horizontalHeader();
    columnasIndicadores->setStretchLastSection(false);
    columnasIndicadores->setSectionResizeMode(1, QHeaderView::Stretch);
    grdIndicadores_->setColumnWidth(2, 70);
    grdIndicadores_->setColumnWidth(3, 150);
    grdIndicadores_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdIndicadores_->setTabKeyNavigation(false);
    grdIndicadores_->setMaximumHeight(180);
    izquierda->addWidget(grdIndicadores_);
    // Las rejillas se llevan el espacio que gane la ventana.
    cuerpo->addLayout(izquierda, 1);

    fraDatos_ = new QGroupBox(QStringLiteral("Datos de la visita"), this);
    fraDatos_->setObjectName(QStringLiteral("fraDatos"));
    auto* formulario = new QFormLayout(fraDatos_);
    formulario->setVerticalSpacing(2);
    dtpFecha_ = new EditorFecha(fraDatos_);
    dtpFecha_->setObjectName(QStringLiteral("dtpFecha"));
    formulario->addRow(QStringLiteral("Fecha:"), dtpFecha_);
    cmbEstado_ = new QComboBox(fraDatos_);
    cmbEstado_->setObjectName(QStringLiteral("cmbEstado"));
    formulario->addRow(QStringLiteral("Situación fisiológica:"), cmbEstado_);
    cmbComplexion_ = new QComboBox(fraDatos_);
    cmbComplexion_->setObjectName(QStringLiteral("cmbComplexion"));
    formulario->addRow(QStringLiteral("Complexión:"), cmbComplexion_);
    lblComplexion_ = new QLabel(fraDatos_);
    lblComplexion_->setObjectName(QStringLiteral("lblComplexion"));
    lblComplexion_->setWordWrap(true);
    imgComplexion_ = new QLabel(fraDatos_);
    imgComplexion_->setObjectName(QStringLiteral("imgComplexion"));
    formulario->addRow(lblComplexion_);
    formulario->addRow(imgComplexion_);
    txtGrasa_ = new QLineEdit(fraDatos_);
    txtGrasa_->setObjectName(QStringLiteral("txtGrasa"));
    txtGrasa_->setMaxLength(3);
    lblLimitesGrasa_ = new QLabel(fraDatos_);
    lblLimitesGrasa_->setObjectName(QStringLiteral("lblLimitesGrasa"));
    formulario->addRow(QStringLiteral("% Grasa (bioimpedancia):"), txtGrasa_);
    formulario->addRow(lblLimitesGrasa_);
    auto* filaPeso = new QHBoxLayout();
    txtPesoReferencia_ = new QLineEdit(fraDatos_);
    txtPesoReferencia_->setObjectName(QStringLiteral("txtPesoReferencia"));
    btnPropuesta_ = new QToolButton(fraDatos_);
    btnPropuesta_->setObjectName(QStringLiteral("btnPropuesta"));
    btnPropuesta_->setIcon(Icono(QStringLiteral("imgSI")));
    btnPropuesta_->setToolTip(QStringLiteral("Usar el peso propuesto"));
    filaPeso->addWidget(txtPesoReferencia_);
    filaPeso->addWidget(btnPropuesta_);
    formulario->addRow(QStringLiteral("Peso de referencia:"), filaPeso);
    lblPropuesta_ = new QLabel(fraDatos_);
    lblPropuesta_->setObjectName(QStringLiteral("lblPropuesta"));
    lblPropuesta_->setWordWrap(true);
    formulario->addRow(lblPropuesta_);
    txtPesoHabitual_ = new QLineEdit(fraDatos_);
    txtPesoHabitual_->setObjectName(QStringLiteral("txtPesoHabitual"));
    txtEdadDeMedida_ = new QLineEdit(fraDatos_);
    txtEdadDeMedida_->setObjectName(QStringLiteral("txtEdadDeMedida"));
    auto* filaHabitual = new QHBoxLayout();
    filaHabitual->addWidget(txtPesoHabitual_);
    filaHabitual->addWidget(new QLabel(QStringLiteral("Medido a los"), fraDatos_));
    filaHabitual->addWidget(txtEdadDeMedida_);
    filaHabitual->addWidget(new QLabel(QStringLiteral("años."), fraDatos_));
    formulario->addRow(QStringLiteral("Peso habitual:"), filaHabitual);
    txtPesoObjetivo_ = new QLineEdit(fraDatos_);
    txtPesoObjetivo_->setObjectName(QStringLiteral("txtPesoObjetivo"));
    formulario->addRow(QStringLiteral("Peso objetivo:"), txtPesoObjetivo_);
    spnMeses_ = new QDoubleSpinBox(fraDatos_);
    // Los números del programa llevan punto decimal, sea cual sea el idioma.
    spnMeses_->setLocale(QLocale::c());
    spnMeses_->setObjectName(QStringLiteral("spnMeses"));
    spnMeses_->setRange(0, 60);
    spnMeses_->setSingleStep(0.5);
    spnMeses_->setDecimals(1);
    formulario->addRow(QStringLiteral("Meses a emplear:"), spnMeses_);
    txtResumen_ = new QLineEdit(fraDatos_);
    txtResumen_->setObjectName(QStringLiteral("txtResumen"));
    txtResumen_->setMaxLength(250);
    formulario->addRow(QStringLiteral("Resumen:"), txtResumen_);
    // Los textos largos (la complexión) piden más ancho del que necesita el
    // formulario: unas 55 letras bastan (sin apretar sus filas) y el resto es
    // para las rejillas.
    fraDatos_->setMaximumWidth(
        std::max(fontMetrics().averageCharWidth() * 55, fraDatos_->minimumSizeHint().width()));
    cuerpo->addWidget(fraDatos_);

    auto* fraGasto = new QGroupBox(QStringLiteral("Gasto energético"), this);
    auto* gasto = new QVBoxLayout(fraGasto);
    sldActividad_ = new QSlider(Qt::Vertical, fraGasto);
    sldActividad_->setObjectName(QStringLiteral("sldActividad"));
    sldActividad_->setRange(1, 5);
    sldActividad_->setPageStep(1);
    sldActividad_->setTickPosition(QSlider::TicksRight);
    sldActividad_->setMinimumHeight(90);
    // Cada posición del deslizador lleva el nombre de su grado (el más activo
    // arriba); el elegido va en negrita.
    auto* filaGrados = new QHBoxLayout();
    auto* nombresGrados = new QVBoxLayout();
    for (int i = 4; i >= 0; --i) {
        lblGrados_[i] = new QLabel(fraGasto);
        lblGrados_[i]->setObjectName(QStringLiteral("lblGrado%1").arg(i + 1));
        nombresGrados->addWidget(lblGrados_[i]);
    }
    filaGrados->addWidget(sldActividad_);
    filaGrados->addLayout(nombresGrados);
    QFont negrita = font();
    negrita.setBold(true);
    lblDescripcionGrado_ = new QLabel(fraGasto);
    lblDescripcionGrado_->setWordWrap(true);
    lblDescripcionGrado_->setMaximumWidth(150);
    lblGasto_ = new QLabel(fraGasto);
    lblGasto_->setObjectName(QStringLiteral("lblGasto"));
    lblGasto_->setFont(negrita);
    lblOrigen_ = new QLabel(fraGasto);
    lblOrigen_->setObjectName(QStringLiteral("lblOrigen"));
    lblGastoSituacion_ = new QLabel(fraGasto);
    lblGastoSituacion_->setObjectName(QStringLiteral("lblGastoSituacion"));
    btn888_ = new QPushButton(QStringLiteral("8 + 8 + 8"), fraGasto);
    btn888_->setObjectName(QStringLiteral("btn888"));
    btnPorActividad_ = new QPushButton(QStringLiteral("Por Actividad"), fraGasto);
    btnPorActividad_->setObjectName(QStringLiteral("btnPorActividad"));
    gasto->addLayout(filaGrados);
    for (QWidget* w :
         std::initializer_list<QWidget*>{lblDescripcionGrado_, lblGasto_, lblOrigen_,
                                         lblGastoSituacion_, btn888_, btnPorActividad_}) {
        gasto->addWidget(w);
    }
    gasto->addStretch();
    cuerpo->addWidget(fraGasto);
    disposicion->addLayout(cuerpo, 1);
}

void frmVisitas::conecta() {
    connect(tlbPrincipal_, &BarraEdicion::editarPulsado, this, [this] { ModoEdicion(true); });
    connect(tlbPrincipal_, &BarraEdicion::grabarPulsado, this, &frmVisitas::Grabar);
    connect(tlbPrincipal_, &BarraEdicion::cancelarPulsado, this, &frmVisitas::cancelar);
    connect(tlbPrincipal_, &BarraEdicion::informePulsado, this, &frmVisitas::informe);
    connect(tlbPrincipal_, &BarraEdicion::salirPulsado, this, &frmVisitas::Cerrar);
    connect(grdMedidas_, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        if (cargando_ || item->column() != kValor) {
            return;
        }
        EscribeMedida(grdMedidas_->item(item->row(), kId)->data(Qt::UserRole).toInt(),
                      item->text());
    });
    connect(grdMedidas_, &QTableWidget::currentCellChanged, this, [this] { fraUltimas_->hide(); });
    connect(btnUltimas_, &QPushButton::clicked, this, &frmVisitas::muestraUltimasMedidas);
    connect(btnGrafica_, &QPushButton::clicked, this, &frmVisitas::MuestraGrafica);
    connect(btnCerrarUltimas_, &QPushButton::clicked, fraUltimas_, &QWidget::hide);
    connect(cmbComplexion_, &QComboBox::currentIndexChanged, this, [this](int posicion) {
        if (!cargando_) {
            CambiaComplexion(posicion);
        }
    });
    connect(cmbEstado_, &QComboBox::currentIndexChanged, this, [this] {
        if (!cargando_ && presentador_) {
            presentador_->CambiaEstado(
                static_cast<anthropometry::EstadoFisiologico>(cmbEstado_->currentData().toInt()));
            muestraGasto();
        }
    });
    connect(sldActividad_, &QSlider::valueChanged, this, [this](int grado) {
        if (!cargando_) {
            CambiaGrado(grado);
        }
    });
    connect(txtPesoReferencia_, &QLineEdit::editingFinished, this, [this] {
        if (txtPesoReferencia_->isModified()) {
            EscribePesoReferencia(txtPesoReferencia_->text());
        }
    });
    connect(btnPropuesta_, &QToolButton::clicked, this, &frmVisitas::UsaPropuesta);
    connect(dtpFecha_, &EditorFecha::edicionTerminada, this, [this] {
        if (!cargando_ && presentador_) {
            aplicaFecha();
        }
    });
    connect(txtGrasa_, &QLineEdit::returnPressed, this, [this] {
        if (!core::NumeroTecleado(txtGrasa_->text()) && !txtGrasa_->text().trimmed().isEmpty()) {
            Avisa(this, QStringLiteral("Ingrese un valor numérico!"));
            txtGrasa_->selectAll();
        }
    });
    connect(btn888_, &QPushButton::clicked, this, [this] { estudio(false); });
    connect(btnPorActividad_, &QPushButton::clicked, this, [this] { estudio(true); });
}

void frmVisitas::Abrir(int idVisita, int idPaciente, bool detallada) {
    using Apertura = anthropometry::PresentadorVisita::Apertura;
    Apertura apertura = Apertura::SinPaciente;
    const bool correcto = EjecutaProtegido(this, QStringLiteral("abrir la visita"), [&] {
        calculoGasto_ =
            std::make_unique<energy::GastoDeLaVisita>(energy::LeeGradosActividad(db_), db_);
        presentador_ = std::make_unique<anthropometry::PresentadorVisita>(db_, *calculoGasto_);
        apertura = presentador_->Abre(idVisita, idPaciente, detallada, QDate::currentDate());
    });
    if (!correcto || apertura != Apertura::Abierta) {
        presentador_.reset();
        if (apertura == Apertura::SinVisita) {
            Avisa(this, QStringLiteral("La visita que se quiere abrir ya no existe."));
        } else if (correcto) {
            Avisa(this, QStringLiteral("Error en el formulario"));
        }
        Cerrar();
        return;
    }
    const anthropometry::DatosVisita& visita = presentador_->datos();
    core::ContextoActual::instancia().MuestraEvento(
        visita.detallada ? QStringLiteral("Antropometría y Gasto energético")
                         : QStringLiteral("Datos básicos"));

    cargando_ = true;
    muestraCampos();
    // La fecha solo se elige antes de la primera grabación, entre el
    // nacimiento y hoy.
    dtpFecha_->setRango(presentador_->paciente().nacimiento, QDate::currentDate());
    dtpFecha_->setEnabled(presentador_->nueva());
    cargando_ = false;
    muestraVisita();
    grdMedidas_->setColumnHidden(kMinimo, !visita.detallada);
    grdMedidas_->setColumnHidden(kMaximo, !visita.detallada);
    ModoEdicion(presentador_->nueva());
    show();
    grdMedidas_->setFocus();
}

void frmVisitas::muestraVisita() {
    core::ContextoActual::instancia().setFechaEventoActual(presentador_->datos().fecha);
    cargando_ = true;
    dtpFecha_->setFecha(presentador_->datos().fecha);
    llenaListas();
    llenaMedidas();
    llenaIndicadores();
    cargando_ = false;
    muestraComplexion();
    muestraPesoReferencia();
    muestraGasto();
    muestraIndicadores();
    const auto limites = presentador_->limitesGrasa();
    lblLimitesGrasa_->setText(
        limites
            ? QStringLiteral("Mínimo: %1 %\nMáximo: %2 %").arg(limites->minimo).arg(limites->maximo)
            : QString());
    btnGrafica_->setVisible(presentador_->conGraficaDeCrecimiento());
    fraUltimas_->hide();
}

bool frmVisitas::aplicaFecha() {
    const QDate fecha = dtpFecha_->fecha();
    if (fecha == presentador_->datos().fecha) {
        return true;
    }
    // Mientras se avisa, el campo pierde el foco: no es otra fecha que aplicar.
    cargando_ = true;
    const bool aceptada =
        EjecutaProtegido(this, QStringLiteral("cambiar la fecha de la visita"),
                         [&] { presentador_->CambiaFecha(fecha, QDate::currentDate()); });
    // Aceptada o no, el campo y lo que depende de la edad muestran la fecha
    // que tiene la visita.
    muestraVisita();
    return aceptada;
}

void frmVisitas::llenaListas() {
    cmbEstado_->clear();
    for (const auto& estado : presentador_->estados()) {
        cmbEstado_->addItem(estado.nombre, estado.id);
    }
    cmbEstado_->setCurrentIndex(
        std::max(0, cmbEstado_->findData(static_cast<int>(presentador_->estado()))));
    cmbComplexion_->clear();
    for (const auto& complexion : presentador_->complexiones()) {
        cmbComplexion_->addItem(complexion.nombre, complexion.id);
    }
    cmbComplexion_->setCurrentIndex(presentador_->complexion());
    sldActividad_->setValue(presentador_->grado());
}

void frmVisitas::muestraCampos() {
    const anthropometry::CamposVisita c = presentador_->camposIniciales();
    txtGrasa_->setText(c.grasa);
    txtPesoHabitual_->setText(c.pesoHabitual);
    txtEdadDeMedida_->setText(c.edadDeMedida);
    txtPesoObjetivo_->setText(c.pesoObjetivo);
    spnMeses_->setValue(c.meses);
    txtResumen_->setText(c.resumen);
}

anthropometry::CamposVisita frmVisitas::campos() const {
    return {txtGrasa_->text(),        txtPesoHabitual_->text(), txtEdadDeMedida_->text(),
            txtPesoObjetivo_->text(), txtResumen_->text(),      spnMeses_->value()};
}

void frmVisitas::llenaMedidas() {
    const QSignalBlocker bloqueo(grdMedidas_);
    const QVector<anthropometry::FilaMedida>& medidas = presentador_->medidas();
    grdMedidas_->setRowCount(0);
    for (int fila = 0; fila < medidas.size(); ++fila) {
        const anthropometry::FilaMedida& m = medidas[fila];
        grdMedidas_->insertRow(fila);
        auto* id = celda(QString::number(m.id));
        id->setData(Qt::UserRole, m.id);
        grdMedidas_->setItem(fila, kId, id);
        grdMedidas_->setItem(fila, kNombre, celda(m.nombre));
        grdMedidas_->setItem(fila, kValor, celda(QString(), true));
        grdMedidas_->setItem(fila, kUnidades, celda(m.unidades));
        grdMedidas_->setItem(fila, kMinimo, celda(formatoLimite(m.minimo, m.formato)));
        grdMedidas_->setItem(fila, kMaximo, celda(formatoLimite(m.maximo, m.formato)));
        grdMedidas_->setItem(fila, kPercentil, celda(QString()));
        grdMedidas_->setItem(fila, kObservacion, celda(QString()));
        muestraMedida(fila);
    }
}

void frmVisitas::llenaIndicadores() {
    grdIndicadores_->setRowCount(0);
    const auto& indicadores = presentador_->indicadores();
    for (int fila = 0; fila < indicadores.size(); ++fila) {
        grdIndicadores_->insertRow(fila);
        auto* id = celda(QString::number(indicadores[fila].id));
        id->setData(Qt::UserRole, indicadores[fila].id);
        grdIndicadores_->setItem(fila, 0, id);
        grdIndicadores_->setItem(fila, 1, celda(indicadores[fila].nombre));
        auto* valor = celda(QString());
        QFont grande = valor->font();
        grande.setBold(true);
        grande.setPointSize(12);
        valor->setFont(grande);
        grdIndicadores_->setItem(fila, 2, valor);
        grdIndicadores_->setItem(fila, 3, celda(QString()));
    }
}

void frmVisitas::muestraMedida(int fila) {
    const anthropometry::FilaMedida& m = presentador_->medidas()[fila];
    const QSignalBlocker bloqueo(grdMedidas_);
    grdMedidas_->item(fila, kValor)->setText(m.valor > 0 ? core::NumeroATexto(m.valor) : QString());
    QTableWidgetItem* percentil = grdMedidas_->item(fila, kPercentil);
    // De qué referencia salen los límites y el percentil.
    const QString fuente =
        m.fuente.isEmpty() ? QString() : QStringLiteral("Referencia: %1").arg(m.fuente);
    for (int columna : {kMinimo, kMaximo, kPercentil}) {
        grdMedidas_->item(fila, columna)->setToolTip(fuente);
    }
    if (m.percentil == -1) {
        percentil->setText(QStringLiteral("N/D"));
        percentil->setIcon(IconoSemaforo(Luz::Desconocida));
    } else if (m.percentil >= 1) {
        percentil->setText(core::FormatoNumero(m.percentil, QStringLiteral("0")));
        percentil->setIcon(IconoSemaforo(LuzDePercentil(m.percentil)));
    } else {
        percentil->setText(QString());
        percentil->setIcon(QIcon());
    }
}

void frmVisitas::EscribeMedida(int idMedida, const QString& texto) {
    int fila = -1;
    EjecutaProtegido(this, QStringLiteral("calcular el peso de referencia"),
                     [&] { fila = presentador_->EscribeMedida(idMedida, texto); });
    if (fila < 0) {
        return;
    }
    muestraMedida(fila);
    muestraIndicadores();
    muestraPesoReferencia();
    muestraGasto();
}

void frmVisitas::muestraIndicadores() {
    const auto resultado = presentador_->Indicadores();
    for (int fila = 0; fila < grdIndicadores_->rowCount(); ++fila) {
        const int id = grdIndicadores_->item(fila, 0)->data(Qt::UserRole).toInt();
        const anthropometry::ValorIndicador v = resultado.value(id);
        grdIndicadores_->item(fila, 2)->setText(v.texto);
        QTableWidgetItem* luz = grdIndicadores_->item(fila, 3);
        luz->setIcon(IconoSemaforo(luzDe(v.estado)));
        luz->setData(Qt::UserRole, static_cast<int>(v.estado));
        // El IMC de un niño: su categoría junto al semáforo; el percentil, la
        // puntuación z y la referencia, al pasar por encima.
        const QString detalle = v.detalle.isEmpty()
                                    ? QString()
                                    : v.detalle + QStringLiteral("\nReferencia: %1").arg(v.fuente);
        luz->setText(v.categoria);
        luz->setToolTip(detalle);
        grdIndicadores_->item(fila, 2)->setToolTip(detalle);
    }
}

void frmVisitas::muestraPesoReferencia() {
    const auto& propuesta = presentador_->propuesta();
    const auto peso = presentador_->pesoEnVigor();
    txtPesoReferencia_->setText(peso ? core::FormatoNumero(*peso, QStringLiteral("0.00"))
                                     : QString());
    txtPesoReferencia_->setModified(false);
    if (propuesta) {
        lblPropuesta_->setText(
            QStringLiteral("Peso mínimo: %1\nPeso máximo: %2")
                .arg(core::FormatoNumero(propuesta->minimo, QStringLiteral("0.00")),
                     core::FormatoNumero(propuesta->maximo, QStringLiteral("0.00"))));
    } else {
        lblPropuesta_->setText(kSinDatosPeso);
    }
    btnPropuesta_->setVisible(propuesta.has_value());
}

void frmVisitas::EscribePesoReferencia(const QString& texto) {
    presentador_->EscribePesoReferencia(texto);
    muestraPesoReferencia();
    muestraGasto();
}

void frmVisitas::UsaPropuesta() {
    presentador_->UsaPropuesta();
    muestraPesoReferencia();
    muestraGasto();
}

void frmVisitas::muestraComplexion() {
    const int posicion = presentador_->complexion();
    lblComplexion_->setText(QString::fromUtf8(kDescripcionesComplexion[posicion]) +
                            QStringLiteral("\n\nEn caso de no poder realizar la medida con los "
                                           "medios adecuados pida al paciente que rodee su muñeca "
                                           "izquierda con los dedos pulgar y corazón de la mano "
                                           "derecha."));
    const QString dibujo = QDir(core::DirectorioSistema())
                               .filePath(QStringLiteral("Recursos/DeSistema/Varias/%1.jpg")
                                             .arg(QString::fromUtf8(kDibujosComplexion[posicion])));
    const QPixmap imagen(dibujo);
    imgComplexion_->setPixmap(imagen.isNull() ? QPixmap() : imagen.scaledToHeight(60));
}

void frmVisitas::CambiaComplexion(int posicion) {
    if (!presentador_ || posicion < 0 || posicion > 2) {
        return;
    }
    EjecutaProtegido(this, QStringLiteral("calcular el peso de referencia"),
                     [&] { presentador_->CambiaComplexion(posicion); });
    muestraComplexion();
    muestraPesoReferencia();
    muestraGasto();
}

void frmVisitas::CambiaGrado(int grado) {
    if (!presentador_) {
        return;
    }
    presentador_->CambiaGrado(grado);
    muestraGasto();
}

void frmVisitas::muestraGasto() {
    const QStringList nombres = calculoGasto_->NombresGrados();
    const int grado = presentador_->grado();
    for (int i = 0; i < 5; ++i) {
        lblGrados_[i]->setText(i < nombres.size() ? nombres.at(i) : QString());
        QFont letra = lblGrados_[i]->font();
        letra.setBold(i + 1 == grado);
        lblGrados_[i]->setFont(letra);
    }
    lblDescripcionGrado_->setText(presentador_->descripcionGrado());
    const int gasto = presentador_->gasto();
    lblGasto_->setText(gasto > 0 ? QStringLiteral("%1 kcal").arg(gasto) : QString());
    lblOrigen_->setText(anthropometry::TextoOrigen(presentador_->origen()));
    const int situacion = presentador_->gastoSegunSituacion();
    lblGastoSituacion_->setText(
        situacion > 0 ? QStringLiteral("Según la situación: %1 kcal").arg(situacion) : QString());
}

void frmVisitas::ModoEdicion(bool edicion) {
    edicion_ = edicion;
    tlbPrincipal_->ModoEdicion(edicion, presentador_ && !presentador_->nueva());
    grdMedidas_->setEditTriggers(edicion ? QAbstractItemView::AllEditTriggers
                                         : QAbstractItemView::NoEditTriggers);
    fraDatos_->setEnabled(edicion);
    sldActividad_->setEnabled(edicion && presentador_ && presentador_->gastoPorGrado());
    btn888_->setEnabled(!edicion);
    btnPorActividad_->setEnabled(!edicion);
}

void frmVisitas::Grabar() {
    delegadoValor_->ConfirmaPendiente();
    const bool nueva = presentador_->nueva();
    const int idPaciente = presentador_->datos().idPaciente;
    const bool detallada = presentador_->datos().detallada;
    if (nueva && !aplicaFecha()) {
        return;
    }
    int id = -1;
    // Si otro puesto grabó la visita, volver a cargar la muestra como está;
    // seguir editando deja la pantalla como está para que el usuario decida.
    if (!GrabaProtegido(
            this, QStringLiteral("grabar la visita"),
            [&] { id = presentador_->Graba(campos(), QDate::currentDate()); },
            [&] { Abrir(presentador_->datos().id, idPaciente, detallada); },
            [this](int versionActual) { presentador_->SigueEditandoSobre(versionActual); })) {
        return;
    }
    Informa(this,
            nueva ? QStringLiteral("Visita Grabada.") : QStringLiteral("Visita actualizada!."));
    Abrir(id, idPaciente, detallada);
}

void frmVisitas::cancelar() {
    delegadoValor_->ConfirmaPendiente();
    if (presentador_->HayCambios(campos()) &&
        Pregunta(this, QStringLiteral("¿Desea descartar los cambios de la visita?"),
                 QMessageBox::Yes | QMessageBox::No, QMessageBox::No) != QMessageBox::Yes) {
        return;
    }
    if (presentador_->nueva()) {
        Cerrar();
    } else {
        const anthropometry::DatosVisita& visita = presentador_->datos();
        Abrir(visita.id, visita.idPaciente, visita.detallada);
    }
}

void frmVisitas::Cerrar() {
    hide();
    emit cerrado();
}

QString frmVisitas::textoPercentil(int idMedida) const {
    const int fila = presentador_ ? presentador_->filaDeMedida(idMedida) : -1;
    return fila < 0 ? QString() : grdMedidas_->item(fila, kPercentil)->text();
}

QString frmVisitas::textoIndicador(int idIndicador) const {
    for (int fila = 0; fila < grdIndicadores_->rowCount(); ++fila) {
        if (grdIndicadores_->item(fila, 0)->data(Qt::UserRole).toInt() == idIndicador) {
            return grdIndicadores_->item(fila, 2)->text();
        }
    }
    return {};
}

QString frmVisitas::detalleIndicador(int idIndicador) const {
    for (int fila = 0; fila < grdIndicadores_->rowCount(); ++fila) {
        if (grdIndicadores_->item(fila, 0)->data(Qt::UserRole).toInt() == idIndicador) {
            return grdIndicadores_->item(fila, 3)->toolTip();
        }
    }
    return {};
}

QString frmVisitas::fuentePercentil(int idMedida) const {
    const int fila = presentador_ ? presentador_->filaDeMedida(idMedida) : -1;
    return fila < 0 ? QString() : grdMedidas_->item(fila, kPercentil)->toolTip();
}

int frmVisitas::estadoIndicador(int idIndicador) const {
    for (int fila = 0; fila < grdIndicadores_->rowCount(); ++fila) {
        if (grdIndicadores_->item(fila, 0)->data(Qt::UserRole).toInt() == idIndicador) {
            return grdIndicadores_->item(fila, 3)->data(Qt::UserRole).toInt();
        }
    }
    return 0;
}

QString frmVisitas::pesoReferencia() const {
    return txtPesoReferencia_->text();
}

bool frmVisitas::pesoFijado() const {
    return presentador_ && presentador_->pesoFijado();
}

int frmVisitas::gastoTotal() const {
    return presentador_ ? presentador_->gasto() : 0;
}

bool frmVisitas::tieneMedida(int idMedida) const {
    return presentador_ && presentador_->filaDeMedida(idMedida) >= 0;
}

int frmVisitas::idVisita() const {
    return presentador_ ? presentador_->datos().id : -1;
}

void frmVisitas::muestraUltimasMedidas() {
    const int fila = grdMedidas_->currentRow();
    if (fila < 0) {
        return;
    }
    fraUltimas_->setTitle(presentador_->medidas().at(fila).nombre);
    lstUltimas_->clear();
    EjecutaProtegido(this, QStringLiteral("leer las medidas anteriores"),
                     [&] { lstUltimas_->addItems(presentador_->UltimasMedidas(fila)); });
    fraUltimas_->show();
}

void frmVisitas::MuestraGrafica() {
    frmGraficaCrecimiento grafica(db_, presentador_->datos().idPaciente,
                                  presentador_->datos().fecha, this);
    grafica.exec();
}

bool frmVisitas::detallada() const {
    return presentador_ && presentador_->datos().detallada;
}

void frmVisitas::estudio(bool detallado) {
    if (presentador_->gasto() <= 0) {
        Informa(this, detallado ? QStringLiteral("Debe definir al menos Peso y Talla")
                                : QStringLiteral("Compruebe los datos de peso y de talla"));
        return;
    }
    if (presentador_->nueva()) {
        Informa(this, QStringLiteral("Grabe antes la visita."));
        return;
    }
    emit pideEstudio(presentador_->datos().id, detallado);
}

void frmVisitas::informe() {
    core::ModeloInforme informe;
    const bool leido =
        EjecutaProtegido(this, QStringLiteral("preparar el informe de la visita"), [&] {
            const auto ficha =
                patients::RepositorioPacientes(db_).Carga(presentador_->datos().idPaciente);
            const QString paciente =
                ficha ? ficha->apellidos + QStringLiteral(", ") + ficha->nombres : QString();
            informe = presentador_->Informe(campos(), core::LeeDatosEspecialista(db_), paciente,
                                            core::ContextoActual::instancia().textoEvento());
        });
    if (leido) {
        VerInforme(this, informe);
    }
}

}  // namespace trofalia::ui
