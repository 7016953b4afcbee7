#include "ui/foods/frmseleccionalimento.h"

#include <QAbstractListModel>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QTabBar>
#include <QToolBar>
#include <QVBoxLayout>
#include <array>

#include "core/configuracion.h"
#include "ui/common/mensajes.h"
#include "ui/common/politicaerrores.h"

namespace trofalia::ui {

using foods::Casilla;
using foods::Declaracion;
using foods::FormaDeListar;

// Los alimentos que lista la selección, por id; el nombre sale del catálogo.
// La lista y el combo de alimentos comparten este modelo: con más de cinco mil
// alimentos, volver a llenar widgets en cada tecla sería lento.
class ModeloListaAlimentos : public QAbstractListModel {
public:
    ModeloListaAlimentos(const foods::CatalogoAlimentos& catalogo, QObject* padre)
        : QAbstractListModel(padre), catalogo_(catalogo) {}

    void Pon(const QVector<int>& ids) {
        if (ids == ids_) {
            return;
        }
        beginResetModel();
        ids_ = ids;
        endResetModel();
    }
    int fila(int id) const { return ids_.indexOf(id); }
    int id(int fila) const { return ids_.value(fila); }

    int rowCount(const QModelIndex& padre = {}) const override {
        return padre.isValid() ? 0 : static_cast<int>(ids_.size());
    }
    QVariant data(const QModelIndex& indice, int rol) const override {
        if (!indice.isValid() || indice.row() >= ids_.size()) {
            return {};
        }
        const int idAlimento = ids_.at(indice.row());
        if (rol == Qt::UserRole) {
            return idAlimento;
        }
        if (rol == Qt::DisplayRole || rol == Qt::ToolTipRole) {
            const foods::AlimentoSeleccionable* alimento = catalogo_.Busca(idAlimento);
            return alimento == nullptr ? QVariant() : QVariant(alimento->nombre);
        }
        return {};
    }

private:
    const foods::CatalogoAlimentos& catalogo_;
    QVector<int> ids_;
};

namespace {

constexpr std::array kFormas{FormaDeListar::SinAgrupar, FormaDeListar::Agrupados,
                             FormaDeListar::DeIntercambios, FormaDeListar::PorMarca};

constexpr std::array kCasillas{Casilla::Ingesta,  Casilla::Racion,    Casilla::Medidas,
                               Casilla::Hidratos, Casilla::Proteinas, Casilla::Grasas};

Declaracion declaracionGuardada() {
    return core::UsarPorcionComestible() != 0 ? Declaracion::Comestible : Declaracion::Bruta;
}

bool esIntro(QEvent* evento) {
    if (evento->type() != QEvent::KeyPress) {
        return false;
    }
    const int tecla = static_cast<QKeyEvent*>(evento)->key();
    return tecla == Qt::Key_Return || tecla == Qt::Key_Enter;
}

QLineEdit* casillaNumerica(const QString& nombre, QWidget* padre) {
    auto* casilla = new QLineEdit(padre);
    casilla->setObjectName(nombre);
    casilla->setAlignment(Qt::AlignRight);
    casilla->setFixedWidth(64);
    return casilla;
}

QLabel* cifra(const QString& nombre, QWidget* padre) {
    auto* etiqueta = new QLabel(padre);
    etiqueta->setObjectName(nombre);
    etiqueta->setMinimumWidth(36);
    etiqueta->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return etiqueta;
}

void llenaGrupos(QComboBox* combo, const QVector<foods::GrupoSeleccion>& grupos) {
    for (const foods::GrupoSeleccion& grupo : grupos) {
        combo->addItem(grupo.nombre, grupo.id);
    }
}

}  // namespace

frmSeleccionAlimento::frmSeleccionAlimento(QSqlDatabase db,
                                           const foods::CatalogoAlimentos& catalogo, QWidget* padre)
    : QWidget(padre),
      seleccion_(std::move(db), catalogo, declaracionGuardada()),
      modelo_(new ModeloListaAlimentos(catalogo, this)) {
    setObjectName(QStringLiteral("frmSeleccionAlimento"));
    setWindowTitle(QStringLiteral("Selección de Alimentos"));
    auto* principal = new QVBoxLayout(this);
    principal->setContentsMargins(4, 2, 4, 4);
    principal->setSpacing(4);
    construyeBarra();
    principal->addWidget(tlbPrincipal_);
    construyeListas();
    construyeCantidades();
    ordenDeTabulacion();

    cambiaForma(0);
}

void frmSeleccionAlimento::construyeBarra() {
    tlbPrincipal_ = new QToolBar(this);
    tlbPrincipal_->setObjectName(QStringLiteral("tlbPrincipal"));
    tlbPrincipal_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    tlbPrincipal_->setIconSize(QSize(18, 18));
    const auto boton = [this](const QString& clave, const QString& texto, const QString& ayuda,
                              const QString& icono) {
        QAction* accion = tlbPrincipal_->addAction(Icono(icono), texto);
        accion->setObjectName(clave);
        accion->setToolTip(ayuda);
        return accion;
    };
    QAction* encuesta =
        boton(QStringLiteral("ArbolDeRecetas"), QStringLiteral("Encuesta"),
              QStringLiteral("Vuelve al árbol de la encuesta"), QStringLiteral("btnEncuesta24h"));
    alimentos_ = boton(QStringLiteral("Alimentos"), QStringLiteral("Alimentos"),
                       QStringLiteral("Selección de alimentos"), QStringLiteral("btnIntercambios"));
    alimentos_->setCheckable(true);
    alimentos_->setChecked(true);
    QAction* recetas = boton(QStringLiteral("Recetas"), QStringLiteral("Recetas"),
                             QStringLiteral("Selección de recetas"), QStringLiteral("btnHabitos"));
    tlbPrincipal_->addSeparator();
    QAction* salir =
        boton(QStringLiteral("Salir"), QStringLiteral("Salir"),
              QStringLiteral("Vuelve al árbol de la encuesta"), QStringLiteral("btnSalir"));
    connect(encuesta, &QAction::triggered, this, &frmSeleccionAlimento::cerrar);
    connect(salir, &QAction::triggered, this, &frmSeleccionAlimento::cerrar);
    connect(recetas, &QAction::triggered, this, &frmSeleccionAlimento::pideRecetas);
    // Ya se está en los alimentos: el botón sigue pulsado.
    connect(alimentos_, &QAction::triggered, this, [this] {
        alimentos_->setChecked(true);
        Informa(this, QStringLiteral("Uh!"));
    });
}

void frmSeleccionAlimento::construyeListas() {
    auto* principal = static_cast<QVBoxLayout*>(layout());

    tbsComponentes_ = new QTabBar(this);
    tbsComponentes_->setObjectName(QStringLiteral("tbsComponentes"));
    tbsComponentes_->setExpanding(false);
    for (const QString& pestana :
         {QStringLiteral("Sin agrupar"), QStringLiteral("Agrupados"),
          QStringLiteral("De intercambios"), QStringLiteral("Por marca")}) {
        tbsComponentes_->addTab(pestana);
    }
    principal->addWidget(tbsComponentes_);

    auto* filaGrupo = new QHBoxLayout();
    lblGrupo_ = new QLabel(this);
    lblGrupo_->setMinimumWidth(130);
    cmbGrupos_ = new QComboBox(this);
    cmbGrupos_->setObjectName(QStringLiteral("cmbGrupos"));
    cmbGrupos_->setPlaceholderText(QStringLiteral("Todos los alimentos"));
    cmbGrupos2_ = new QComboBox(this);
    cmbGrupos2_->setObjectName(QStringLiteral("cmbGrupos2"));
    cmbGrupos3_ = new QComboBox(this);
    cmbGrupos3_->setObjectName(QStringLiteral("cmbGrupos3"));
    llenaGrupos(cmbGrupos_, seleccion_.catalogo().grupos());
    llenaGrupos(cmbGrupos2_, seleccion_.catalogo().gruposIntercambio());
    llenaGrupos(cmbGrupos3_, seleccion_.catalogo().marcas());
    filaGrupo->addWidget(lblGrupo_);
    for (QComboBox* combo : {cmbGrupos_, cmbGrupos2_, cmbGrupos3_}) {
        combo->setMaxVisibleItems(20);
        combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        combo->setMinimumContentsLength(24);
        combo->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        filaGrupo->addWidget(combo, 1);
        connect(combo, &QComboBox::currentIndexChanged, this,
                [this, combo] { cambiaGrupo(combo); });
    }
    principal->addLayout(filaGrupo);

    auto* filaBusca = new QHBoxLayout();
    auto* etiquetaBusca = new QLabel(QStringLiteral("&Buscar por nombre:"), this);
    etiquetaBusca->setMinimumWidth(130);
    txtBuscar_ = new QLineEdit(this);
    txtBuscar_->setObjectName(QStringLiteral("txtBuscar"));
    txtBuscar_->setPlaceholderText(
        QStringLiteral("Escriba parte del nombre (sin tildes ni "
                       "mayúsculas)"));
    txtBuscar_->setClearButtonEnabled(true);
    etiquetaBusca->setBuddy(txtBuscar_);
    filaBusca->addWidget(etiquetaBusca);
    filaBusca->addWidget(txtBuscar_, 1);
    principal->addLayout(filaBusca);

    lstAlimentos_ = new QListView(this);
    lstAlimentos_->setObjectName(QStringLiteral("lstAlimentos"));
    lstAlimentos_->setModel(modelo_);
    lstAlimentos_->setUniformItemSizes(true);
    lstAlimentos_->setAlternatingRowColors(true);
    lstAlimentos_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lstAlimentos_->setSelectionMode(QAbstractItemView::SingleSelection);
    lstAlimentos_->setMinimumHeight(160);
    principal->addWidget(lstAlimentos_, 1);

    auto* filaAlimento = new QHBoxLayout();
    auto* etiquetaAlimento = new QLabel(QStringLiteral("A&limento:"), this);
    etiquetaAlimento->setMinimumWidth(130);
    cmbAlimentos_ = new QComboBox(this);
    cmbAlimentos_->setObjectName(QStringLiteral("cmbAlimentosGeneral"));
    cmbAlimentos_->setModel(modelo_);
    cmbAlimentos_->setMaxVisibleItems(20);
    cmbAlimentos_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    cmbAlimentos_->setMinimumContentsLength(24);
    cmbAlimentos_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    if (auto* vista = qobject_cast<QListView*>(cmbAlimentos_->view())) {
        vista->setUniformItemSizes(true);
    }
    etiquetaAlimento->setBuddy(cmbAlimentos_);
    filaAlimento->addWidget(etiquetaAlimento);
    filaAlimento->addWidget(cmbAlimentos_, 1);
    principal->addLayout(filaAlimento);

    connect(tbsComponentes_, &QTabBar::currentChanged, this, &frmSeleccionAlimento::cambiaForma);
    connect(txtBuscar_, &QLineEdit::textChanged, this, &frmSeleccionAlimento::busca);
    // Elige la fila marcada (clic o flechas), no la que la lista hace actual
    // por sí sola al recibir el foco.
    connect(lstAlimentos_->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        const QModelIndexList marcadas = lstAlimentos_->selectionModel()->selectedIndexes();
        if (!mostrando_ && !marcadas.isEmpty()) {
            eligeAlimento(modelo_->id(marcadas.first().row()));
        }
    });
    connect(lstAlimentos_, &QListView::doubleClicked, this, [this] {
        if (seleccion_.alimento() != nullptr) {
            txtIngesta_->setFocus();
            txtIngesta_->selectAll();
        }
    });
    connect(cmbAlimentos_, &QComboBox::currentIndexChanged, this, [this](int fila) {
        if (!mostrando_ && fila >= 0) {
            eligeAlimento(modelo_->id(fila));
        }
    });
    for (QObject* objeto : {static_cast<QObject*>(txtBuscar_), static_cast<QObject*>(lstAlimentos_),
                            static_cast<QObject*>(cmbAlimentos_)}) {
        objeto->installEventFilter(this);
    }
}

void frmSeleccionAlimento::construyeCantidades() {
    fraCantidad_ = new QGroupBox(this);
    fraCantidad_->setObjectName(QStringLiteral("fraCantidad"));
    auto* rejilla = new QGridLayout(fraCantidad_);
    rejilla->setHorizontalSpacing(6);

    txtIngesta_ = casillaNumerica(QStringLiteral("txtIngesta"), fraCantidad_);
    txtIngesta_->setMaxLength(foods::kMaximoCaracteresIngesta);
    chkPorcionComestible_ = new QCheckBox(fraCantidad_);
    chkPorcionComestible_->setObjectName(QStringLiteral("chkPorcionComestible"));
    txtRacionTipo_ = casillaNumerica(QStringLiteral("txtRacionTipo"), fraCantidad_);
    lblRacionTipo_ = cifra(QStringLiteral("lblRacionTipo"), fraCantidad_);
    // La ración en gramos comestibles solo se ve al declarar la parte comestible.
    fraRacionComestible_ = new QWidget(fraCantidad_);
    auto* racionComestible = new QHBoxLayout(fraRacionComestible_);
    racionComestible->setContentsMargins(0, 0, 0, 0);
    lblRacionTipoAfectada_ = cifra(QStringLiteral("lblRacionTipoAfectada"), fraRacionComestible_);
    racionComestible->addWidget(new QLabel(QStringLiteral("="), fraRacionComestible_));
    racionComestible->addWidget(lblRacionTipoAfectada_);
    racionComestible->addWidget(new QLabel(QStringLiteral("g comestibles"), fraRacionComestible_));
    txtMedidas_ = casillaNumerica(QStringLiteral("txtMedidas"), fraCantidad_);
    cmbMedidas_ = new QComboBox(fraCantidad_);
    cmbMedidas_->setObjectName(QStringLiteral("cmbMedidas"));
    cmbMedidas_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    cmbMedidas_->setMinimumContentsLength(14);
    lblGramosDeMedida_ = cifra(QStringLiteral("lblGramosDeMedida"), fraCantidad_);
    txtHc_ = casillaNumerica(QStringLiteral("txtHc"), fraCantidad_);
    txtP_ = casillaNumerica(QStringLiteral("txtP"), fraCantidad_);
    txtG_ = casillaNumerica(QStringLiteral("txtG"), fraCantidad_);
    lblPorcionComestible_ = cifra(QStringLiteral("lblPorcionComestible"), fraCantidad_);
    lblPorcionComestible_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);

    const auto etiqueta = [this](const QString& texto, QWidget* companero = nullptr) {
        auto* rotulo = new QLabel(texto, fraCantidad_);
        if (companero != nullptr) {
            rotulo->setBuddy(companero);
        }
        return rotulo;
    };
    const auto fila = [](std::initializer_list<QWidget*> widgets) {
        auto* caja = new QHBoxLayout();
        for (QWidget* widget : widgets) {
            caja->addWidget(widget);
        }
        caja->addStretch();
        return caja;
    };

    rejilla->addWidget(etiqueta(QStringLiteral("&Gramos:"), txtIngesta_), 0, 0);
    rejilla->addWidget(txtIngesta_, 0, 1);
    rejilla->addWidget(etiqueta(QStringLiteral("g")), 0, 2);
    rejilla->addWidget(chkPorcionComestible_, 1, 1, 1, 2);
    rejilla->addWidget(etiqueta(QStringLiteral("&Raciones:"), txtRacionTipo_), 2, 0);
    rejilla->addWidget(txtRacionTipo_, 2, 1);
    rejilla->addLayout(fila({etiqueta(QStringLiteral("de")), lblRacionTipo_,
                             etiqueta(QStringLiteral("g")), fraRacionComestible_}),
                       2, 2);
    rejilla->addWidget(etiqueta(QStringLiteral("&Medidas caseras:"), txtMedidas_), 3, 0);
    rejilla->addWidget(txtMedidas_, 3, 1);
    rejilla->addLayout(fila({cmbMedidas_, etiqueta(QStringLiteral("de")), lblGramosDeMedida_,
                             etiqueta(QStringLiteral("g"))}),
                       3, 2);
    // Intercambios de 10 g: cada casilla tras el nombre de su macronutriente.
    rejilla->addWidget(etiqueta(QStringLiteral("Intercambios:")), 4, 0);
    auto* macros = new QHBoxLayout();
    macros->addWidget(etiqueta(QStringLiteral("&HC"), txtHc_));
    macros->addWidget(txtHc_);
    macros->addSpacing(12);
    macros->addWidget(etiqueta(QStringLiteral("&Proteínas"), txtP_));
    macros->addWidget(txtP_);
    macros->addSpacing(12);
    macros->addWidget(etiqueta(QStringLiteral("G&rasas"), txtG_));
    macros->addWidget(txtG_);
    macros->addStretch();
    rejilla->addLayout(macros, 4, 1, 1, 2);
    rejilla->addWidget(etiqueta(QStringLiteral("Porción comestible:")), 5, 0);
    rejilla->addWidget(lblPorcionComestible_, 5, 1);
    rejilla->setColumnStretch(2, 1);

    btnEnviar_ = new QPushButton(QStringLiteral("&Agrega"), this);
    btnEnviar_->setObjectName(QStringLiteral("btnEnviar"));
    btnEnviar_->setToolTip(QStringLiteral("Agrega el alimento a la ingesta"));
    btnEnviar_->setAutoDefault(true);
    rejilla->addWidget(btnEnviar_, 5, 2, Qt::AlignRight);

    auto* principal = static_cast<QVBoxLayout*>(layout());
    principal->addWidget(fraCantidad_);

    const std::array cajas{txtIngesta_, txtRacionTipo_, txtMedidas_, txtHc_, txtP_, txtG_};
    for (std::size_t i = 0; i < cajas.size(); ++i) {
        const Casilla cual = kCasillas.at(i);
        connect(cajas.at(i), &QLineEdit::returnPressed, this,
                [this, cual] { aceptaCasilla(cual); });
    }
    connect(chkPorcionComestible_, &QCheckBox::toggled, this,
            &frmSeleccionAlimento::cambiaDeclaracion);
    connect(cmbMedidas_, &QComboBox::currentIndexChanged, this, [this](int indice) {
        if (!mostrando_ && indice >= 0) {
            seleccion_.EligeMedida(indice);
            muestraCantidades();
        }
    });
    connect(btnEnviar_, &QPushButton::clicked, this, &frmSeleccionAlimento::agregaAlimento);
}

void frmSeleccionAlimento::ordenDeTabulacion() {
    const QList<QWidget*> orden{tbsComponentes_, cmbGrupos_,  cmbGrupos2_,
                                cmbGrupos3_,     txtBuscar_,  lstAlimentos_,
                                cmbAlimentos_,   txtIngesta_, chkPorcionComestible_,
                                txtRacionTipo_,  txtMedidas_, cmbMedidas_,
                                txtHc_,          txtP_,       txtG_,
                                btnEnviar_};
    for (int i = 1; i < orden.size(); ++i) {
        setTabOrder(orden.at(i - 1), orden.at(i));
    }
}

void frmSeleccionAlimento::Abrir(int codigoIngesta) {
    sincronizaDeclaracion();
    EjecutaProtegido(this, QStringLiteral("leer los alimentos más utilizados"),
                     [&] { seleccion_.Abrir(codigoIngesta); });
    alimentos_->setChecked(true);
    muestraLista();
    muestraCantidades();
    show();
    txtBuscar_->setFocus();
}

QComboBox* frmSeleccionAlimento::comboDeLaForma() const {
    switch (seleccion_.forma()) {
        case FormaDeListar::DeIntercambios:
            return cmbGrupos2_;
        case FormaDeListar::PorMarca:
            return cmbGrupos3_;
        case FormaDeListar::SinAgrupar:
        case FormaDeListar::Agrupados:
            break;
    }
    return cmbGrupos_;
}

void frmSeleccionAlimento::cambiaForma(int pestana) {
    const FormaDeListar forma = kFormas.at(static_cast<std::size_t>(std::max(pestana, 0)));
    EjecutaProtegido(this, QStringLiteral("leer los alimentos más utilizados"),
                     [&] { seleccion_.CambiaForma(forma); });
    const bool antes = mostrando_;
    mostrando_ = true;
    QComboBox* activo = comboDeLaForma();
    for (QComboBox* combo : {cmbGrupos_, cmbGrupos2_, cmbGrupos3_}) {
        combo->setVisible(combo == activo);
    }
    activo->setEnabled(forma != FormaDeListar::SinAgrupar);
    const std::optional<int> grupo = seleccion_.grupo();
    activo->setCurrentIndex(grupo ? activo->findData(*grupo) : -1);
    switch (forma) {
        case FormaDeListar::SinAgrupar:
        case FormaDeListar::Agrupados:
            lblGrupo_->setText(QStringLiteral("Grupo de alimentos:"));
            break;
        case FormaDeListar::DeIntercambios:
            lblGrupo_->setText(QStringLiteral("Grupo de intercambio:"));
            break;
        case FormaDeListar::PorMarca:
            lblGrupo_->setText(QStringLiteral("Marca comercial:"));
            break;
    }
    lblGrupo_->setBuddy(activo);
    txtBuscar_->clear();
    mostrando_ = antes;
    muestraAlimento();
}

void frmSeleccionAlimento::cambiaGrupo(QComboBox* combo) {
    if (mostrando_ || combo != comboDeLaForma()) {
        return;
    }
    const QVariant id = combo->currentData();
    EjecutaProtegido(this, QStringLiteral("leer los alimentos más utilizados"), [&] {
        seleccion_.SeleccionaGrupo(id.isValid() ? std::optional(id.toInt()) : std::nullopt);
    });
    muestraLista();
}

void frmSeleccionAlimento::busca(const QString& texto) {
    if (mostrando_) {
        return;
    }
    seleccion_.BuscaPorNombre(texto);
    muestraLista();
}

void frmSeleccionAlimento::eligeAlimento(std::optional<int> idAlimento) {
    sincronizaDeclaracion();
    EjecutaProtegido(this, QStringLiteral("leer las medidas caseras del alimento"),
                     [&] { seleccion_.SeleccionaAlimento(idAlimento); });
    muestraAlimento();
}

void frmSeleccionAlimento::sincronizaDeclaracion() {
    const Declaracion guardada = declaracionGuardada();
    if (seleccion_.declaracion() != guardada) {
        seleccion_.CambiaDeclaracion(guardada);
    }
}

void frmSeleccionAlimento::muestraLista() {
    const bool antes = mostrando_;
    mostrando_ = true;
    modelo_->Pon(seleccion_.lista());
    const foods::AlimentoSeleccionable* alimento = seleccion_.alimento();
    const int fila = alimento == nullptr ? -1 : modelo_->fila(alimento->id);
    if (fila >= 0) {
        const QModelIndex indice = modelo_->index(fila);
        lstAlimentos_->selectionModel()->setCurrentIndex(indice,
                                                         QItemSelectionModel::ClearAndSelect);
        lstAlimentos_->scrollTo(indice);
    } else {
        lstAlimentos_->selectionModel()->clear();
    }
    cmbAlimentos_->setCurrentIndex(fila);
    mostrando_ = antes;
}

void frmSeleccionAlimento::muestraAlimento() {
    muestraLista();
    const bool antes = mostrando_;
    mostrando_ = true;
    const foods::AlimentoSeleccionable* alimento = seleccion_.alimento();
    fraCantidad_->setTitle(alimento == nullptr
                               ? QStringLiteral("Cantidad")
                               : QStringLiteral("Cantidad de: ") + alimento->nombre);
    chkPorcionComestible_->setText(
        alimento == nullptr ? QStringLiteral("Usar la parte comestible del alimento directamente.")
                            : seleccion_.textoUsarComestible());
    chkPorcionComestible_->setToolTip(seleccion_.ayudaUsarComestible());
    cmbMedidas_->clear();
    for (const foods::MedidaCasera& medida : seleccion_.medidas()) {
        cmbMedidas_->addItem(medida.nombre, medida.idMedida);
    }
    const bool activas = seleccion_.cantidadesActivas();
    for (QWidget* control : std::initializer_list<QWidget*>{
             txtIngesta_, chkPorcionComestible_, txtRacionTipo_, txtMedidas_, cmbMedidas_, txtHc_,
             txtP_, txtG_, btnEnviar_}) {
        control->setEnabled(activas);
    }
    txtMedidas_->setEnabled(activas && !seleccion_.medidas().isEmpty());
    cmbMedidas_->setEnabled(txtMedidas_->isEnabled());
    mostrando_ = antes;
    muestraCantidades();
}

void frmSeleccionAlimento::muestraCantidades() {
    const bool antes = mostrando_;
    mostrando_ = true;
    for (Casilla cual : kCasillas) {
        casilla(cual)->setText(seleccion_.texto(cual));
    }
    chkPorcionComestible_->setChecked(seleccion_.declaracion() == Declaracion::Comestible);
    lblRacionTipo_->setText(seleccion_.textoRacionTipo());
    lblRacionTipoAfectada_->setText(seleccion_.textoRacionComestible());
    lblRacionTipoAfectada_->setVisible(seleccion_.racionComestibleVisible());
    fraRacionComestible_->setVisible(seleccion_.racionComestibleVisible());
    cmbMedidas_->setCurrentIndex(seleccion_.medidaElegida());
    lblGramosDeMedida_->setText(seleccion_.textoGramosMedida());
    lblPorcionComestible_->setText(seleccion_.textoPorcionComestible());
    mostrando_ = antes;
}

QLineEdit* frmSeleccionAlimento::casilla(Casilla cual) const {
    switch (cual) {
        case Casilla::Ingesta:
            return txtIngesta_;
        case Casilla::Racion:
            return txtRacionTipo_;
        case Casilla::Medidas:
            return txtMedidas_;
        case Casilla::Hidratos:
            return txtHc_;
        case Casilla::Proteinas:
            return txtP_;
        case Casilla::Grasas:
            break;
    }
    return txtG_;
}

void frmSeleccionAlimento::aceptaCasilla(Casilla cual) {
    QLineEdit* caja = casilla(cual);
    seleccion_.Acepta(cual, caja->text());
    muestraCantidades();
    if (cual == Casilla::Ingesta) {
        btnEnviar_->setFocus();
    } else {
        caja->selectAll();
    }
}

void frmSeleccionAlimento::cambiaDeclaracion(bool comestible) {
    if (mostrando_) {
        return;
    }
    seleccion_.CambiaDeclaracion(comestible ? Declaracion::Comestible : Declaracion::Bruta);
    core::CambiaPorcionComestible(comestible ? 1 : 0);
    muestraCantidades();
}

void frmSeleccionAlimento::agregaAlimento() {
    using Estado = foods::ResultadoAgrega::Estado;
    const foods::ResultadoAgrega resultado = seleccion_.Agrega(txtIngesta_->text());
    switch (resultado.estado) {
        case Estado::Agregado:
            muestraAlimento();
            emit agrega(*resultado.alimento);
            lstAlimentos_->setFocus();
            break;
        case Estado::CantidadNoValida:
            muestraCantidades();
            MuestraError(this, resultado.mensaje, {}, resultado.titulo);
            txtIngesta_->setFocus();
            txtIngesta_->selectAll();
            break;
        case Estado::SinAlimento:
            muestraAlimento();
            Avisa(this, resultado.mensaje);
            break;
    }
}

bool frmSeleccionAlimento::eventFilter(QObject* objeto, QEvent* evento) {
    if (objeto == txtBuscar_ && evento->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent*>(evento)->key();
        if ((esIntro(evento) || tecla == Qt::Key_Down) && modelo_->rowCount() > 0) {
            lstAlimentos_->setFocus();
            if (!lstAlimentos_->selectionModel()->hasSelection()) {
                lstAlimentos_->setCurrentIndex(modelo_->index(0));
            }
            return true;
        }
    } else if ((objeto == lstAlimentos_ || objeto == cmbAlimentos_) && esIntro(evento) &&
               seleccion_.alimento() != nullptr) {
        txtIngesta_->setFocus();
        txtIngesta_->selectAll();
        return true;
    }
    return QWidget::eventFilter(objeto, evento);
}

}  // namespace trofalia::ui
