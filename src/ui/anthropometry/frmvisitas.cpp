#include "ui/anthropometry/frmvisitas.h"

#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSlider>
#include <QTableWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/contexto.h"
#include "core/fechas.h"
#include "core/informe.h"
#include "core/numeros.h"
#include "core/ubicaciones.h"
#include "patients/informespacientes.h"
#include "ui/anthropometry/frmgraficacrecimiento.h"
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

double numeroTecleado(const QString& texto, bool* ok) {
    QString limpio = texto.trimmed();
    limpio.replace(QLatin1Char(','), QLatin1Char('.'));  // se acepta la coma al teclear
    return limpio.toDouble(ok);
}

QString formatoLimite(double valor, const QString& formato) {
    return valor == -1 ? QString() : core::FormatoNumero(valor, formato);
}

QTableWidgetItem* celda(const QString& texto, bool editable = false) {
    auto* item = new QTableWidgetItem(texto);
    if (!editable) {
        item->setFlags(item->flags() & ~Qt::ItemIsEditable);
    }
    return item;
}

}  // namespace

frmVisitas::frmVisitas(QSqlDatabase db, QWidget* padre) : QWidget(padre), db_(std::move(db)) {
    setObjectName(QStringLiteral("frmVisitas"));
    setWindowTitle(QStringLiteral("-= Visitas =-"));
    setAutoFillBackground(true);
    construye();
}

const anthropometry::ReferenciasCrecimiento& frmVisitas::referencias() const {
    return anthropometry::ReferenciasCrecimiento::Globales(db_);
}

void frmVisitas::construye() {
    auto* disposicion = new QVBoxLayout(this);
    disposicion->setContentsMargins(4, 2, 4, 4);
    disposicion->setSpacing(3);

    tlbPrincipal_ = new QToolBar(this);
    tlbPrincipal_->setObjectName(QStringLiteral("tlbPrincipal"));
    tlbPrincipal_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    tlbPrincipal_->setIconSize(QSize(18, 18));
    const auto accion = [this](const QString& clave, const QString& icono) {
        QAction* a = tlbPrincipal_->addAction(Icono(icono), clave);
        a->setObjectName(clave);
        return a;
    };
    QAction* editar = accion(QStringLiteral("Editar"), QStringLiteral("btnEditar"));
    QAction* grabar = accion(QStringLiteral("Grabar"), QStringLiteral("btnGrabar"));
    QAction* cancelar = accion(QStringLiteral("Cancelar"), QStringLiteral("btnCancelar"));
    QAction* informe = accion(QStringLiteral("Informe"), QStringLiteral("btnReporte"));
    tlbPrincipal_->addSeparator();
    QAction* salir = accion(QStringLiteral("Salir"), QStringLiteral("btnSalir"));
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
    grdMedidas_->setColumnWidth(kNombre, 190);
    grdMedidas_->setColumnWidth(kValor, 60);
    grdMedidas_->setColumnWidth(kUnidades, 40);
    grdMedidas_->setColumnWidth(kMinimo, 55);
    grdMedidas_->setColumnWidth(kMaximo, 55);
    grdMedidas_->horizontalHeader()->setStretchLastSection(true);
    grdMedidas_->setSelectionMode(QAbstractItemView::SingleSelection);
    izquierda->addWidget(grdMedidas_, 1);

    auto* filaBotones = new QHBoxLayout();
    auto* btnUltimas = new QPushButton(QStringLiteral("Últimas 5 medidas"), this);
    btnUltimas->setObjectName(QStringLiteral("btnUltimas"));
    btnGrafica_ = new QPushButton(QStringLiteral("Gráfica de crecimiento"), this);
    btnGrafica_->setObjectName(QStringLiteral("btnGrafica"));
    filaBotones->addWidget(btnUltimas);
    filaBotones->addWidget(btnGrafica_);
    izquierda->addLayout(filaBotones);
    fraUltimas_ = new QGroupBox(this);
    fraUltimas_->setObjectName(QStringLiteral("fraUltimas"));
    auto* ultimas = new QVBoxLayout(fraUltimas_);
    lstUltimas_ = new QListWidget(fraUltimas_);
    lstUltimas_->setObjectName(QStringLiteral("lstUltimas"));
    lstUltimas_->setMaximumHeight(90);
    auto* btnCerrarUltimas = new QPushButton(QStringLiteral("Cerrar"), fraUltimas_);
    ultimas->addWidget(lstUltimas_);
    ultimas->addWidget(btnCerrarUltimas);
    fraUltimas_->hide();
    izquierda->addWidget(fraUltimas_);

    grdIndicadores_ = new QTableWidget(0, 4, this);
    grdIndicadores_->setObjectName(QStringLiteral("grdIndicadores"));
    grdIndicadores_->setHorizontalHeaderLabels({QStringLiteral("id"), QStringLiteral("Indicador"),
                                                QStringLiteral("Valor"),
                                                QStringLiteral("Semaforo")});
    grdIndicadores_->verticalHeader()->hide();
    grdIndicadores_->setColumnHidden(0, true);
    grdIndicadores_->setColumnWidth(1, 200);
    grdIndicadores_->setColumnWidth(2, 70);
    grdIndicadores_->horizontalHeader()->setStretchLastSection(true);
    grdIndicadores_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdIndicadores_->setMaximumHeight(180);
    izquierda->addWidget(grdIndicadores_);
    cuerpo->addLayout(izquierda, 3);

    fraDatos_ = new QGroupBox(QStringLiteral("Datos de la visita"), this);
    fraDatos_->setObjectName(QStringLiteral("fraDatos"));
    auto* formulario = new QFormLayout(fraDatos_);
    formulario->setVerticalSpacing(2);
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
    spnMeses_->setObjectName(QStringLiteral("spnMeses"));
    spnMeses_->setRange(0, 60);
    spnMeses_->setSingleStep(0.5);
    spnMeses_->setDecimals(1);
    formulario->addRow(QStringLiteral("Meses a emplear:"), spnMeses_);
    txtResumen_ = new QLineEdit(fraDatos_);
    txtResumen_->setObjectName(QStringLiteral("txtResumen"));
    txtResumen_->setMaxLength(250);
    formulario->addRow(QStringLiteral("Resumen:"), txtResumen_);
    cuerpo->addWidget(fraDatos_, 2);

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
    btnPorActividad_ = new QPushButton(QStringLiteral("Por Actividad"), fraGasto);
    gasto->addLayout(filaGrados);
    for (QWidget* w :
         std::initializer_list<QWidget*>{lblDescripcionGrado_, lblGasto_, lblOrigen_,
                                         lblGastoSituacion_, btn888_, btnPorActividad_}) {
        gasto->addWidget(w);
    }
    gasto->addStretch();
    cuerpo->addWidget(fraGasto, 1);
    disposicion->addLayout(cuerpo, 1);

    connect(editar, &QAction::triggered, this, [this] { ModoEdicion(true); });
    connect(grabar, &QAction::triggered, this, &frmVisitas::Grabar);
    connect(cancelar, &QAction::triggered, this, [this] {
        if (datos_.id == -1) {
            Cerrar();
        } else {
            Abrir(datos_.id, datos_.idPaciente, datos_.detallada);
        }
    });
    connect(informe, &QAction::triggered, this, &frmVisitas::informe);
    connect(salir, &QAction::triggered, this, &frmVisitas::Cerrar);
    connect(grdMedidas_, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        if (cargando_ || item->column() != kValor) {
            return;
        }
        EscribeMedida(grdMedidas_->item(item->row(), kId)->data(Qt::UserRole).toInt(),
                      item->text());
    });
    connect(grdMedidas_, &QTableWidget::currentCellChanged, this, [this] { fraUltimas_->hide(); });
    connect(btnUltimas, &QPushButton::clicked, this, &frmVisitas::muestraUltimasMedidas);
    connect(btnGrafica_, &QPushButton::clicked, this, &frmVisitas::MuestraGrafica);
    connect(btnCerrarUltimas, &QPushButton::clicked, fraUltimas_, &QWidget::hide);
    connect(cmbComplexion_, &QComboBox::currentIndexChanged, this, [this](int posicion) {
        if (!cargando_) {
            CambiaComplexion(posicion);
        }
    });
    connect(cmbEstado_, &QComboBox::currentIndexChanged, this, [this] { muestraGasto(); });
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
    connect(txtGrasa_, &QLineEdit::returnPressed, this, [this] {
        bool ok = false;
        numeroTecleado(txtGrasa_->text(), &ok);
        if (!ok && !txtGrasa_->text().trimmed().isEmpty()) {
            Avisa(this, QStringLiteral("Ingrese un valor numérico!"));
            txtGrasa_->selectAll();
        }
    });
    connect(btn888_, &QPushButton::clicked, this, [this] { estudio(false); });
    connect(btnPorActividad_, &QPushButton::clicked, this, [this] { estudio(true); });
}

void frmVisitas::Abrir(int idVisita, int idPaciente, bool detallada) {
    const bool correcto = EjecutaProtegido(this, QStringLiteral("abrir la visita"), [&] {
        anthropometry::RepositorioVisitas repositorio(db_);
        const auto paciente = repositorio.Paciente(idPaciente);
        if (!paciente) {
            throw core::ErrorBaseDeDatos(QString(), QStringLiteral("Error en el formulario"));
        }
        paciente_ = *paciente;
        tablas_ = anthropometry::TablasComposicion::Carga(db_);
        grados_ = energy::LeeGradosActividad(db_);

        datos_ = anthropometry::DatosVisita();
        datos_.id = idVisita;
        datos_.idPaciente = idPaciente;
        datos_.detallada = detallada;
        datos_.fecha = QDate::currentDate();
        if (idVisita != -1) {
            const auto guardada = repositorio.Carga(idVisita, {});
            if (guardada) {
                datos_.fecha = guardada->fecha;
                datos_.detallada = guardada->detallada;
            }
        }
        edadMeses_ = core::CalculaEdad(paciente_.nacimiento, true, datos_.fecha);
        edadAnios_ = static_cast<int>(core::RedondeaPar(edadMeses_ / 12.0));
        core::ContextoActual& contexto = core::ContextoActual::instancia();
        contexto.MuestraEvento(datos_.detallada ? QStringLiteral("Antropometría y Gasto energético")
                                                : QStringLiteral("Datos básicos"));
        contexto.setFechaEventoActual(datos_.fecha);

        cargando_ = true;
        const bool mujerAdulta = paciente_.sexo == QLatin1String("F") && edadMeses_ > 216;
        cmbEstado_->clear();
        for (const auto& estado : repositorio.Estados()) {
            if (mujerAdulta || estado.id == 1) {
                cmbEstado_->addItem(estado.nombre, estado.id);
            }
        }
        cmbComplexion_->clear();
        for (const auto& complexion : repositorio.Complexiones()) {
            cmbComplexion_->addItem(complexion.nombre, complexion.id);
        }
        cmbComplexion_->setCurrentIndex(1);
        datos_.medidas = repositorio.MedidasDeVisita(datos_.detallada, paciente_.sexoCodigo(),
                                                     edadMeses_ / 12.0, referencias());
        pesoFijado_ = false;
        pesoEnVigor_.clear();
        gasto_ = 0;
        txtGrasa_->clear();
        txtPesoHabitual_->clear();
        txtEdadDeMedida_->clear();
        txtPesoObjetivo_->clear();
        spnMeses_->setValue(0);
        txtResumen_->clear();
        sldActividad_->setValue(2);
        if (idVisita != -1) {
            const auto guardada = repositorio.Carga(idVisita, datos_.medidas);
            if (guardada) {
                datos_ = *guardada;
            }
        }
        llenaMedidas();
        llenaIndicadores();
        cargando_ = false;
    });
    if (!correcto) {
        cargando_ = false;
        Cerrar();
        return;
    }
    grdMedidas_->setColumnHidden(kMinimo, !datos_.detallada);
    grdMedidas_->setColumnHidden(kMaximo, !datos_.detallada);
    if (datos_.id != -1) {
        cargaVisita();
    }
    // Al abrir una visita guardada se muestra su total, sin recalcularlo.
    cargando_ = datos_.id != -1;
    CambiaComplexion(cmbComplexion_->currentIndex());
    cargando_ = false;
    if (datos_.id == -1) {
        calculaGasto();
    }
    muestraGasto();
    calculaIndicadores();
    const auto limites = tablas_.LimitesSanos(paciente_.sexo, edadAnios_);
    lblLimitesGrasa_->setText(
        limites
            ? QStringLiteral("Mínimo: %1 %\nMáximo: %2 %").arg(limites->minimo).arg(limites->maximo)
            : QString());
    btnGrafica_->setVisible(edadMeses_ < 240);
    ModoEdicion(datos_.id == -1);
    show();
    grdMedidas_->setFocus();
}

void frmVisitas::cargaVisita() {
    cargando_ = true;
    const int estado = cmbEstado_->findData(datos_.idEstado);
    cmbEstado_->setCurrentIndex(estado >= 0 ? estado : 0);
    sldActividad_->setValue(datos_.idActividad >= 1 ? datos_.idActividad : 2);
    gasto_ = datos_.gasto;
    txtGrasa_->setText(datos_.grasa > 0 ? core::NumeroATexto(datos_.grasa) : QString());
    cmbComplexion_->setCurrentIndex(std::clamp(datos_.complexion, 0, 2));
    txtPesoHabitual_->setText(datos_.pesoHabitual > 0 ? core::NumeroATexto(datos_.pesoHabitual)
                                                      : QString());
    txtEdadDeMedida_->setText(datos_.edadDeMedida > 0 ? core::NumeroATexto(datos_.edadDeMedida)
                                                      : QString());
    txtPesoObjetivo_->setText(datos_.pesoObjetivo > 0 ? core::NumeroATexto(datos_.pesoObjetivo)
                                                      : QString());
    spnMeses_->setValue(datos_.meses);
    txtResumen_->setText(datos_.resumen);
    if (datos_.pesoFijado) {
        pesoFijado_ = true;
        pesoEnVigor_ = core::FormatoNumero(datos_.pesoReferencia, QStringLiteral("0.00"));
        txtPesoReferencia_->setText(pesoEnVigor_);
    }
    EjecutaProtegido(this, QStringLiteral("leer los estudios de gasto"), [this] {
        const auto estudios = anthropometry::RepositorioVisitas(db_).GastoDeEstudios(datos_.id);
        if (estudios) {
            gasto_ = estudios->first;
            datos_.origen = estudios->second;
        }
    });
    cargando_ = false;
}

void frmVisitas::llenaMedidas() {
    const QSignalBlocker bloqueo(grdMedidas_);
    grdMedidas_->setRowCount(0);
    for (int fila = 0; fila < datos_.medidas.size(); ++fila) {
        const anthropometry::FilaMedida& m = datos_.medidas[fila];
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
    const auto indicadores = anthropometry::RepositorioVisitas(db_).Indicadores(datos_.detallada);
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

int frmVisitas::filaDeMedida(int idMedida) const {
    for (int fila = 0; fila < datos_.medidas.size(); ++fila) {
        if (datos_.medidas[fila].id == idMedida) {
            return fila;
        }
    }
    return -1;
}

void frmVisitas::muestraMedida(int fila) {
    const anthropometry::FilaMedida& m = datos_.medidas[fila];
    const QSignalBlocker bloqueo(grdMedidas_);
    grdMedidas_->item(fila, kValor)->setText(m.valor > 0 ? core::NumeroATexto(m.valor) : QString());
    QTableWidgetItem* percentil = grdMedidas_->item(fila, kPercentil);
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
    const int fila = filaDeMedida(idMedida);
    if (fila < 0) {
        return;
    }
    anthropometry::FilaMedida& m = datos_.medidas[fila];
    bool ok = false;
    const double valor = numeroTecleado(texto, &ok);
    if (!ok || !(valor > 0)) {
        m.valor = 0;
        m.percentil = 0;
    } else {
        m.valor = valor;
        m.percentil = referencias().PercentilDeVisita(m.id, paciente_.sexoCodigo(),
                                                      edadMeses_ / 12.0, valor, m.reducidos);
        if (m.percentil != -1 && m.percentil < 1) {
            m.percentil = 0;
        }
    }
    muestraMedida(fila);
    calculaIndicadores();
    calculaPesoReferencia();
    calculaGasto();
    muestraGasto();
}

anthropometry::MedidasVisita frmVisitas::medidasActuales() const {
    anthropometry::MedidasVisita medidas;
    for (const anthropometry::FilaMedida& m : datos_.medidas) {
        medidas.valores.insert(m.id, m.valor);
    }
    return medidas;
}

void frmVisitas::calculaIndicadores() {
    QVector<int> filas;
    for (int fila = 0; fila < grdIndicadores_->rowCount(); ++fila) {
        filas << grdIndicadores_->item(fila, 0)->data(Qt::UserRole).toInt();
    }
    const auto resultado = anthropometry::CalculaIndicadores(
        filas, medidasActuales(), paciente_.sexo, edadAnios_, datos_.detallada, tablas_);
    for (int fila = 0; fila < grdIndicadores_->rowCount(); ++fila) {
        const anthropometry::ValorIndicador v = resultado.value(filas[fila]);
        grdIndicadores_->item(fila, 2)->setText(v.texto);
        grdIndicadores_->item(fila, 3)->setIcon(v.estado == 0
                                                    ? IconoSemaforo(Luz::Apagada)
                                                    : IconoSemaforo(static_cast<Luz>(v.estado)));
        grdIndicadores_->item(fila, 3)->setData(Qt::UserRole, v.estado);
    }
}

void frmVisitas::calculaPesoReferencia() {
    const int filaTalla = filaDeMedida(anthropometry::medida::kTalla);
    const int talla =
        filaTalla < 0 ? -1 : static_cast<int>(core::RedondeaPar(datos_.medidas[filaTalla].valor));
    std::optional<anthropometry::PropuestaPeso> propuesta;
    EjecutaProtegido(this, QStringLiteral("calcular el peso de referencia"), [&] {
        propuesta = anthropometry::PropuestaPesoReferencia(db_, paciente_.sexoCodigo(),
                                                           cmbComplexion_->currentIndex() + 1,
                                                           talla, static_cast<int>(edadMeses_));
    });
    if (propuesta) {
        if (!pesoFijado_) {
            txtPesoReferencia_->setText(
                core::FormatoNumero(propuesta->peso, QStringLiteral("0.00")));
        }
        lblPropuesta_->setText(
            QStringLiteral("Peso mínimo: %1\nPeso máximo: %2")
                .arg(core::FormatoNumero(propuesta->minimo, QStringLiteral("0.00")),
                     core::FormatoNumero(propuesta->maximo, QStringLiteral("0.00"))));
        propuesta_ = propuesta->peso;
        btnPropuesta_->setVisible(true);
    } else {
        if (!pesoFijado_) {
            txtPesoReferencia_->clear();
        }
        lblPropuesta_->setText(kSinDatosPeso);
        propuesta_ = 0;
        btnPropuesta_->setVisible(false);
    }
    pesoEnVigor_ = txtPesoReferencia_->text();
}

void frmVisitas::EscribePesoReferencia(const QString& texto) {
    bool ok = false;
    const double peso = numeroTecleado(texto, &ok);
    if (ok && peso > 0) {
        pesoFijado_ = true;
        pesoEnVigor_ = core::FormatoNumero(peso, QStringLiteral("0.00"));
    }
    txtPesoReferencia_->setText(pesoEnVigor_);
    txtPesoReferencia_->setModified(false);
    calculaGasto();
    muestraGasto();
}

void frmVisitas::UsaPropuesta() {
    if (propuesta_ > 0) {
        EscribePesoReferencia(core::FormatoNumero(propuesta_, QStringLiteral("0.00")));
    }
}

void frmVisitas::CambiaComplexion(int posicion) {
    if (posicion < 0 || posicion > 2) {
        return;
    }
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
    calculaPesoReferencia();
    calculaGasto();
    muestraGasto();
}

void frmVisitas::CambiaGrado(int grado) {
    sldActividad_->setValue(grado);
    calculaGasto();
    muestraGasto();
}

void frmVisitas::calculaGasto() {
    if (cargando_ || datos_.origen > 1) {
        return;  // se conserva el total guardado o el de un estudio
    }
    const int grado = sldActividad_->value();
    const int filaPeso = filaDeMedida(anthropometry::medida::kPeso);
    const int filaTalla = filaDeMedida(anthropometry::medida::kTalla);
    gasto_ = 0;
    if (filaPeso < 0 || filaTalla < 0 || grado < 1 || grado > grados_.size()) {
        return;
    }
    gasto_ = energy::EstimacionPorGrado(
        grados_[grado - 1], paciente_.sexo, core::ValorAlInicio(pesoEnVigor_),
        datos_.medidas[filaTalla].valor, edadMeses_ / 12.0, referencias());
}

void frmVisitas::muestraGasto() {
    const int grado = sldActividad_->value();
    for (int i = 0; i < 5; ++i) {
        lblGrados_[i]->setText(i < grados_.size() ? grados_[i].nombre : QString());
        QFont letra = lblGrados_[i]->font();
        letra.setBold(i + 1 == grado);
        lblGrados_[i]->setFont(letra);
    }
    if (grado >= 1 && grado <= grados_.size()) {
        lblDescripcionGrado_->setText(grados_[grado - 1].descripcion);
    }
    lblGasto_->setText(gasto_ > 0 ? QStringLiteral("%1 kcal").arg(gasto_) : QString());
    lblOrigen_->setText(energy::TextoOrigen(datos_.origen));
    const int situacion = energy::EnergiaSegunSituacion(gasto_, cmbEstado_->currentIndex());
    lblGastoSituacion_->setText(
        situacion > 0 ? QStringLiteral("Según la situación: %1 kcal").arg(situacion) : QString());
}

void frmVisitas::ModoEdicion(bool edicion) {
    edicion_ = edicion;
    const auto habilita = [this](const QString& clave, bool activo) {
        tlbPrincipal_->findChild<QAction*>(clave)->setEnabled(activo);
    };
    habilita(QStringLiteral("Editar"), !edicion);
    habilita(QStringLiteral("Informe"), !edicion && datos_.id != -1);
    habilita(QStringLiteral("Salir"), !edicion);
    habilita(QStringLiteral("Grabar"), edicion);
    habilita(QStringLiteral("Cancelar"), edicion);
    grdMedidas_->setEditTriggers(edicion ? QAbstractItemView::AllEditTriggers
                                         : QAbstractItemView::NoEditTriggers);
    fraDatos_->setEnabled(edicion);
    sldActividad_->setEnabled(edicion && datos_.origen <= 1);
    btn888_->setEnabled(!edicion);
    btnPorActividad_->setEnabled(!edicion);
}

void frmVisitas::Grabar() {
    anthropometry::DatosVisita v = datos_;
    v.idEstado = cmbEstado_->currentData().toInt();
    v.complexion = cmbComplexion_->currentIndex();
    v.grasa = core::ValorAlInicio(txtGrasa_->text());
    v.resumen = txtResumen_->text();
    v.pesoReferencia = core::ValorAlInicio(pesoEnVigor_);
    v.pesoFijado = pesoFijado_;
    v.pesoHabitual = core::ValorAlInicio(txtPesoHabitual_->text());
    v.edadDeMedida = core::ValorAlInicio(txtEdadDeMedida_->text());
    v.pesoObjetivo = core::ValorAlInicio(txtPesoObjetivo_->text());
    v.meses = spnMeses_->value();
    v.idActividad = sldActividad_->value();
    v.gasto = gasto_;
    const bool nueva = v.id == -1;
    int id = v.id;
    if (!EjecutaProtegido(this, QStringLiteral("grabar la visita"),
                          [&] { id = anthropometry::RepositorioVisitas(db_).Graba(v); })) {
        return;
    }
    Informa(this,
            nueva ? QStringLiteral("Visita Grabada.") : QStringLiteral("Visita actualizada!."));
    Abrir(id, v.idPaciente, v.detallada);
}

void frmVisitas::Cerrar() {
    hide();
    emit cerrado();
}

QString frmVisitas::textoPercentil(int idMedida) const {
    const int fila = filaDeMedida(idMedida);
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

void frmVisitas::muestraUltimasMedidas() {
    const int fila = grdMedidas_->currentRow();
    if (fila < 0) {
        return;
    }
    const anthropometry::FilaMedida& m = datos_.medidas[fila];
    fraUltimas_->setTitle(m.nombre);
    lstUltimas_->clear();
    EjecutaProtegido(this, QStringLiteral("leer las medidas anteriores"), [&] {
        for (const auto& anterior : anthropometry::RepositorioVisitas(db_).UltimasMedidas(
                 datos_.idPaciente, m.id, datos_.fecha)) {
            lstUltimas_->addItem(patients::FechaCorta(anterior.fecha) + QStringLiteral(": ") +
                                 (anterior.valor
                                      ? core::FormatoNumero(*anterior.valor, QStringLiteral("0.00"))
                                      : QStringLiteral("No Disponible")));
        }
    });
    fraUltimas_->show();
}

void frmVisitas::MuestraGrafica() {
    frmGraficaCrecimiento grafica(db_, datos_.idPaciente, this);
    grafica.exec();
}

void frmVisitas::estudio(bool detallado) {
    if (gasto_ <= 0) {
        Informa(this, detallado ? QStringLiteral("Debe definir al menos Peso y Talla")
                                : QStringLiteral("Compruebe los datos de peso y de talla"));
        return;
    }
    if (datos_.id == -1) {
        Informa(this, QStringLiteral("Grabe antes la visita."));
        return;
    }
    Informa(this, QStringLiteral("La ventana «%1» todavía no está disponible en esta versión de "
                                 "Trofalia.")
                      .arg(detallado ? QStringLiteral("Actividad física detallada")
                                     : QStringLiteral("Estudio del gasto energético 8+8+8")));
}

void frmVisitas::informe() {
    core::ModeloInforme informe;
    const bool leido =
        EjecutaProtegido(this, QStringLiteral("preparar el informe de la visita"),
                         [&] { informe.especialista = core::LeeDatosEspecialista(db_); });
    if (!leido) {
        return;
    }
    informe.titulo =
        QStringLiteral("Informe de ") + core::ContextoActual::instancia().textoEvento().trimmed();
    const int grado = sldActividad_->value();
    informe.campos = {
        {QStringLiteral("Paciente"), core::ContextoActual::instancia().nombrePaciente()},
        {QStringLiteral("Fecha"), patients::FechaCorta(datos_.fecha)},
        {QStringLiteral("Situación Fisiológica"), cmbEstado_->currentText()},
        {QStringLiteral("Gasto energético"),
         (grado >= 1 && grado <= grados_.size() ? grados_[grado - 1].nombre : QString()) +
             QStringLiteral(" · %1 kcal · Determinado %2")
                 .arg(energy::EnergiaSegunSituacion(gasto_, cmbEstado_->currentIndex()))
                 .arg(energy::TextoOrigen(datos_.origen).toLower())},
        {QStringLiteral("Peso de referencia"), txtPesoReferencia_->text()},
        {QStringLiteral("Peso habitual"), txtPesoHabitual_->text()},
        {QStringLiteral("Peso objetivo"), txtPesoObjetivo_->text()},
        {QStringLiteral("Complexión"), cmbComplexion_->currentText()},
        {QStringLiteral("% Grasa corporal"), txtGrasa_->text()},
        {QStringLiteral("Resumen"), txtResumen_->text()},
    };
    for (int fila = 0; fila < grdIndicadores_->rowCount(); ++fila) {
        if (!grdIndicadores_->item(fila, 2)->text().isEmpty()) {
            informe.campos.push_back(
                {grdIndicadores_->item(fila, 1)->text(), grdIndicadores_->item(fila, 2)->text()});
        }
    }
    informe.tituloTabla = QStringLiteral("Medidas");
    informe.columnas = {QStringLiteral("Medida antropométrica"),
                        QStringLiteral("Valor"),
                        QStringLiteral("Unidades"),
                        QStringLiteral("Mínimo"),
                        QStringLiteral("Máximo"),
                        QStringLiteral("Percentil")};
    for (const anthropometry::FilaMedida& m : datos_.medidas) {
        informe.filas.push_back(
            {m.nombre, core::FormatoNumero(m.valor, QStringLiteral("0.0;0.0;-")), m.unidades,
             core::FormatoNumero(m.minimo == -1 ? 0 : m.minimo, QStringLiteral("0.0;0.0;-")),
             core::FormatoNumero(m.maximo == -1 ? 0 : m.maximo, QStringLiteral("0.0;0.0;-")),
             core::FormatoNumero(m.percentil, QStringLiteral("0;-;-"))});
    }
    VerInforme(this, informe);
}

}  // namespace trofalia::ui
