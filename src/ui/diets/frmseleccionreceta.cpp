#include "ui/diets/frmseleccionreceta.h"

#include <QAction>
#include <QComboBox>
#include <QCompleter>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QPushButton>
#include <QStandardItemModel>
#include <QToolBar>
#include <QVBoxLayout>

#include "foods/motorcomposicion.h"
#include "ui/common/mensajes.h"
#include "ui/common/politicaerrores.h"

namespace trofalia::ui {

namespace {

bool esIntro(QEvent* evento) {
    if (evento->type() != QEvent::KeyPress) {
        return false;
    }
    const int tecla = static_cast<QKeyEvent*>(evento)->key();
    return tecla == Qt::Key_Return || tecla == Qt::Key_Enter;
}

QLabel* rotulo(const QString& texto, QWidget* companero, QWidget* padre) {
    auto* etiqueta = new QLabel(texto, padre);
    etiqueta->setBuddy(companero);
    etiqueta->setMinimumWidth(130);
    return etiqueta;
}

const QString kLeerRecetas = QStringLiteral("leer las recetas");

}  // namespace

frmSeleccionReceta::frmSeleccionReceta(QSqlDatabase db, const foods::MotorComposicion& motor,
                                       QWidget* padre)
    : QWidget(padre),
      db_(std::move(db)),
      seleccion_([&motor](int idReceta, double gramos) { return motor.Receta(idReceta, gramos); }),
      modelo_(new QStandardItemModel(this)) {
    setObjectName(QStringLiteral("frmSeleccionReceta"));
    setWindowTitle(QStringLiteral("Lista de Recetas"));
    auto* principal = new QVBoxLayout(this);
    principal->setContentsMargins(4, 2, 4, 4);
    principal->setSpacing(4);
    construyeBarra();
    principal->addWidget(tlbPrincipal_);
    construyeListas();
    construyeCantidad();
    const QList<QWidget*> orden{cmbGrupos_,  txtBuscar_, lstRecetas_,           cmbRecetas_,
                                txtIngesta_, btnEnviar_, lstAlimentosDeReceta_, command1_};
    for (int i = 1; i < orden.size(); ++i) {
        setTabOrder(orden.at(i - 1), orden.at(i));
    }
}

void frmSeleccionReceta::construyeBarra() {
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
    QAction* alimentos =
        boton(QStringLiteral("Alimentos"), QStringLiteral("Alimentos"),
              QStringLiteral("Selección de alimentos"), QStringLiteral("btnIntercambios"));
    recetas_ = boton(QStringLiteral("Recetas"), QStringLiteral("Recetas"),
                     QStringLiteral("Selección de recetas"), QStringLiteral("btnHabitos"));
    recetas_->setCheckable(true);
    recetas_->setChecked(true);
    tlbPrincipal_->addSeparator();
    QAction* salir =
        boton(QStringLiteral("Salir"), QStringLiteral("Salir"),
              QStringLiteral("Vuelve al árbol de la encuesta"), QStringLiteral("btnSalir"));
    connect(encuesta, &QAction::triggered, this, &frmSeleccionReceta::cerrar);
    connect(salir, &QAction::triggered, this, &frmSeleccionReceta::cerrar);
    connect(alimentos, &QAction::triggered, this, &frmSeleccionReceta::pideAlimentos);
    // Ya se está en las recetas: el botón sigue pulsado.
    connect(recetas_, &QAction::triggered, this, [this] {
        recetas_->setChecked(true);
        Informa(this, QStringLiteral("Uh!"));
    });
}

void frmSeleccionReceta::construyeListas() {
    auto* principal = static_cast<QVBoxLayout*>(layout());

    lblIngesta_ = new QLabel(this);
    lblIngesta_->setObjectName(QStringLiteral("lblIngesta"));
    QFont negrita = lblIngesta_->font();
    negrita.setBold(true);
    lblIngesta_->setFont(negrita);
    principal->addWidget(lblIngesta_);

    cmbGrupos_ = new QComboBox(this);
    cmbGrupos_->setObjectName(QStringLiteral("cmbGrupos"));
    cmbGrupos_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    cmbGrupos_->setMaxVisibleItems(20);
    auto* filaGrupo = new QHBoxLayout();
    filaGrupo->addWidget(rotulo(QStringLiteral("&Grupo:"), cmbGrupos_, this));
    filaGrupo->addWidget(cmbGrupos_, 1);
    principal->addLayout(filaGrupo);

    txtBuscar_ = new QLineEdit(this);
    txtBuscar_->setObjectName(QStringLiteral("txtBuscar"));
    txtBuscar_->setPlaceholderText(
        QStringLiteral("Escriba parte del nombre (sin tildes ni mayúsculas)"));
    txtBuscar_->setClearButtonEnabled(true);
    auto* filaBusca = new QHBoxLayout();
    filaBusca->addWidget(rotulo(QStringLiteral("&Buscar por nombre:"), txtBuscar_, this));
    filaBusca->addWidget(txtBuscar_, 1);
    principal->addLayout(filaBusca);

    tlbRecetas_ = new QToolBar(this);
    tlbRecetas_->setObjectName(QStringLiteral("tlbRecetas"));
    tlbRecetas_->setToolButtonStyle(Qt::ToolButtonTextOnly);
    QAction* renombrar = tlbRecetas_->addAction(QStringLiteral("Renombrar"));
    renombrar->setObjectName(QStringLiteral("Renombrar"));
    renombrar->setToolTip(QStringLiteral("Cambia el nombre de la receta elegida"));
    QAction* eliminar = tlbRecetas_->addAction(QStringLiteral("Eliminar"));
    eliminar->setObjectName(QStringLiteral("Eliminar"));
    eliminar->setToolTip(QStringLiteral("Elimina la receta elegida de las listas"));
    auto* filaRecetas = new QHBoxLayout();
    filaRecetas->addWidget(new QLabel(QStringLiteral("Recetas:"), this));
    filaRecetas->addStretch();
    filaRecetas->addWidget(tlbRecetas_);
    principal->addLayout(filaRecetas);

    lstRecetas_ = new QListView(this);
    lstRecetas_->setObjectName(QStringLiteral("lstRecetas"));
    lstRecetas_->setModel(modelo_);
    lstRecetas_->setUniformItemSizes(true);
    lstRecetas_->setAlternatingRowColors(true);
    lstRecetas_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lstRecetas_->setSelectionMode(QAbstractItemView::SingleSelection);
    lstRecetas_->setMinimumHeight(140);
    principal->addWidget(lstRecetas_, 2);

    cmbRecetas_ = new QComboBox(this);
    cmbRecetas_->setObjectName(QStringLiteral("cmbRecetas"));
    cmbRecetas_->setEditable(true);
    cmbRecetas_->setInsertPolicy(QComboBox::NoInsert);
    cmbRecetas_->setModel(modelo_);
    cmbRecetas_->setMaxVisibleItems(20);
    cmbRecetas_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    cmbRecetas_->completer()->setCompletionMode(QCompleter::InlineCompletion);
    cmbRecetas_->completer()->setCaseSensitivity(Qt::CaseInsensitive);
    auto* filaReceta = new QHBoxLayout();
    filaReceta->addWidget(rotulo(QStringLiteral("&Receta:"), cmbRecetas_, this));
    filaReceta->addWidget(cmbRecetas_, 1);
    principal->addLayout(filaReceta);

    connect(cmbGrupos_, &QComboBox::currentIndexChanged, this, &frmSeleccionReceta::cambiaGrupo);
    connect(txtBuscar_, &QLineEdit::textChanged, this, &frmSeleccionReceta::busca);
    connect(lstRecetas_->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        const QModelIndexList marcadas = lstRecetas_->selectionModel()->selectedIndexes();
        if (!mostrando_ && !marcadas.isEmpty()) {
            eligeReceta(marcadas.first().data(Qt::UserRole).toInt());
        }
    });
    connect(lstRecetas_, &QListView::doubleClicked, this, [this] {
        txtIngesta_->setFocus();
        txtIngesta_->selectAll();
    });
    connect(cmbRecetas_, &QComboBox::currentIndexChanged, this, [this](int fila) {
        if (!mostrando_ && fila >= 0) {
            eligeReceta(cmbRecetas_->itemData(fila).toInt());
        }
    });
    connect(renombrar, &QAction::triggered, this, &frmSeleccionReceta::renombra);
    connect(eliminar, &QAction::triggered, this, &frmSeleccionReceta::elimina);
    for (QObject* objeto : {static_cast<QObject*>(txtBuscar_), static_cast<QObject*>(lstRecetas_),
                            static_cast<QObject*>(cmbRecetas_)}) {
        objeto->installEventFilter(this);
    }
}

void frmSeleccionReceta::construyeCantidad() {
    fraCantidad_ = new QGroupBox(QStringLiteral("Cantidad"), this);
    fraCantidad_->setObjectName(QStringLiteral("fraCantidad"));
    auto* rejilla = new QGridLayout(fraCantidad_);

    txtIngesta_ = new QLineEdit(fraCantidad_);
    txtIngesta_->setObjectName(QStringLiteral("txtIngesta"));
    txtIngesta_->setAlignment(Qt::AlignRight);
    txtIngesta_->setFixedWidth(72);
    txtIngesta_->setToolTip(
        QStringLiteral("Gramos de la receta entera; Intro muestra los ingredientes para ellos"));
    btnEnviar_ = new QPushButton(QStringLiteral("&Agrega"), fraCantidad_);
    btnEnviar_->setObjectName(QStringLiteral("btnEnviar"));
    btnEnviar_->setToolTip(QStringLiteral("Agrega la receta entera a la ingesta"));
    btnEnviar_->setAutoDefault(true);
    auto* filaCantidad = new QHBoxLayout();
    filaCantidad->addWidget(rotulo(QStringLiteral("&Cantidad:"), txtIngesta_, fraCantidad_));
    filaCantidad->addWidget(txtIngesta_);
    filaCantidad->addWidget(new QLabel(QStringLiteral("g"), fraCantidad_));
    filaCantidad->addStretch();
    filaCantidad->addWidget(btnEnviar_);
    rejilla->addLayout(filaCantidad, 0, 0);
    lblReceta_ = new QLabel(fraCantidad_);
    lblReceta_->setObjectName(QStringLiteral("lblReceta"));
    rejilla->addWidget(lblReceta_, 1, 0);

    lstAlimentosDeReceta_ = new QListWidget(fraCantidad_);
    lstAlimentosDeReceta_->setObjectName(QStringLiteral("lstAlimentosDeReceta"));
    lstAlimentosDeReceta_->setSelectionMode(QAbstractItemView::NoSelection);
    lstAlimentosDeReceta_->setFocusPolicy(Qt::NoFocus);
    lstAlimentosDeReceta_->setMinimumHeight(90);
    rejilla->addWidget(new QLabel(QStringLiteral("Composición de la receta:"), fraCantidad_), 2, 0);
    rejilla->addWidget(lstAlimentosDeReceta_, 3, 0);

    command1_ = new QPushButton(QStringLiteral("Agrega a&limentos"), fraCantidad_);
    command1_->setObjectName(QStringLiteral("Command1"));
    command1_->setToolTip(
        QStringLiteral("Agrega cada alimento de la receta con su parte de la cantidad"));
    rejilla->addWidget(command1_, 4, 0, Qt::AlignRight);

    static_cast<QVBoxLayout*>(layout())->addWidget(fraCantidad_, 1);

    connect(txtIngesta_, &QLineEdit::returnPressed, this, &frmSeleccionReceta::aceptaCantidad);
    connect(btnEnviar_, &QPushButton::clicked, this, &frmSeleccionReceta::agregaEntera);
    connect(command1_, &QPushButton::clicked, this, &frmSeleccionReceta::agregaAlimentos);
}

void frmSeleccionReceta::Abrir(int codigoIngesta) {
    EjecutaProtegido(this, kLeerRecetas, [&] { seleccion_.Carga(db_, codigoIngesta); });
    recetas_->setChecked(true);
    muestraTodo();
    show();
    txtBuscar_->setFocus();
}

void frmSeleccionReceta::muestraTodo() {
    // Las listas recién leídas no tienen búsqueda.
    txtBuscar_->blockSignals(true);
    txtBuscar_->clear();
    txtBuscar_->blockSignals(false);
    muestraGrupos();
    muestraLista();
    muestraReceta();
}

void frmSeleccionReceta::muestraGrupos() {
    const bool antes = mostrando_;
    mostrando_ = true;
    cmbGrupos_->clear();
    cmbGrupos_->addItem(QStringLiteral("Todos"));
    for (const diets::GrupoRecetas& grupo : seleccion_.grupos()) {
        cmbGrupos_->addItem(grupo.nombre, grupo.id);
    }
    const std::optional<int> grupo = seleccion_.grupo();
    cmbGrupos_->setCurrentIndex(grupo ? cmbGrupos_->findData(*grupo) : 0);
    lblIngesta_->setText(seleccion_.nombreIngesta().isEmpty()
                             ? QString()
                             : QStringLiteral("Recetas para: ") + seleccion_.nombreIngesta());
    lblIngesta_->setVisible(!seleccion_.nombreIngesta().isEmpty());
    mostrando_ = antes;
}

void frmSeleccionReceta::muestraLista() {
    const bool antes = mostrando_;
    mostrando_ = true;
    modelo_->clear();
    const diets::RecetaListada* elegida = seleccion_.receta();
    int fila = -1;
    for (const int id : seleccion_.lista()) {
        const diets::RecetaListada* receta = seleccion_.Busca(id);
        auto* item = new QStandardItem(receta->nombre);
        item->setData(id, Qt::UserRole);
        item->setEditable(false);
        if (elegida != nullptr && elegida->id == id) {
            fila = modelo_->rowCount();
        }
        modelo_->appendRow(item);
    }
    if (fila >= 0) {
        const QModelIndex indice = modelo_->index(fila, 0);
        lstRecetas_->selectionModel()->setCurrentIndex(indice, QItemSelectionModel::ClearAndSelect);
        lstRecetas_->scrollTo(indice);
    } else {
        lstRecetas_->selectionModel()->clear();
    }
    cmbRecetas_->setCurrentIndex(fila);
    if (fila < 0) {
        cmbRecetas_->setEditText(QString());
    }
    mostrando_ = antes;
}

void frmSeleccionReceta::muestraReceta() {
    const diets::RecetaListada* receta = seleccion_.receta();
    fraCantidad_->setTitle(receta == nullptr ? QStringLiteral("Cantidad")
                                             : QStringLiteral("Cantidad de: ") + receta->nombre);
    txtIngesta_->setText(seleccion_.textoCantidad());
    lblReceta_->setText(seleccion_.TextoReceta());
    lstAlimentosDeReceta_->clear();
    lstAlimentosDeReceta_->addItems(seleccion_.LineasComposicion());
    for (QWidget* control : std::initializer_list<QWidget*>{txtIngesta_, btnEnviar_, command1_}) {
        control->setEnabled(receta != nullptr);
    }
}

void frmSeleccionReceta::cambiaGrupo() {
    if (mostrando_) {
        return;
    }
    const QVariant id = cmbGrupos_->currentData();
    seleccion_.SeleccionaGrupo(id.isValid() ? std::optional(id.toInt()) : std::nullopt);
    muestraLista();
}

void frmSeleccionReceta::busca(const QString& texto) {
    seleccion_.BuscaPorNombre(texto);
    muestraLista();
}

void frmSeleccionReceta::eligeReceta(std::optional<int> idReceta) {
    EjecutaProtegido(this, kLeerRecetas, [&] { seleccion_.Elige(db_, idReceta); });
    muestraLista();
    muestraReceta();
}

void frmSeleccionReceta::aceptaCantidad() {
    seleccion_.CambiaCantidad(txtIngesta_->text());
    muestraReceta();
    btnEnviar_->setFocus();
}

void frmSeleccionReceta::agregaEntera() {
    diets::EntregaReceta resultado;
    if (EjecutaProtegido(this, QStringLiteral("agregar la receta"),
                         [&] { resultado = seleccion_.Agrega(txtIngesta_->text()); })) {
        entrega(resultado);
    }
}

void frmSeleccionReceta::agregaAlimentos() {
    diets::EntregaReceta resultado;
    if (EjecutaProtegido(this, QStringLiteral("agregar los alimentos de la receta"),
                         [&] { resultado = seleccion_.AgregaAlimentos(txtIngesta_->text()); })) {
        entrega(resultado);
        if (resultado.estado == diets::EntregaReceta::Estado::Entregada) {
            emit recetaCargada(resultado.idReceta);
        }
    }
}

void frmSeleccionReceta::entrega(const diets::EntregaReceta& resultado) {
    using Estado = diets::EntregaReceta::Estado;
    switch (resultado.estado) {
        case Estado::Entregada:
            muestraLista();
            muestraReceta();
            for (const diets::EntradaElemento& elemento : resultado.elementos) {
                emit agrega(elemento);
            }
            lstRecetas_->setFocus();
            break;
        case Estado::CantidadNoValida:
            Avisa(this, resultado.mensaje);
            txtIngesta_->setFocus();
            txtIngesta_->selectAll();
            break;
        case Estado::SinReceta:
            Avisa(this, resultado.mensaje);
            break;
    }
}

void frmSeleccionReceta::renombra() {
    if (const std::optional<QString> impide = seleccion_.ImpideEditar()) {
        MuestraError(this, *impide);
        return;
    }
    QInputDialog dialogo(this);
    dialogo.setObjectName(QStringLiteral("dlgRenombrarReceta"));
    dialogo.setWindowTitle(QStringLiteral("Renombrar receta"));
    dialogo.setLabelText(seleccion_.PreguntaRenombrar());
    dialogo.setTextValue(seleccion_.receta()->nombre);
    dialogo.setOkButtonText(QStringLiteral("Aceptar"));
    dialogo.setCancelButtonText(QStringLiteral("Cancelar"));
    if (dialogo.exec() != QDialog::Accepted) {
        return;
    }
    bool renombrada = false;
    EjecutaProtegido(this, QStringLiteral("renombrar la receta"),
                     [&] { renombrada = seleccion_.Renombra(db_, dialogo.textValue()); });
    if (!renombrada) {
        return;
    }
    muestraTodo();
    emit recetasCambiadas();
    Informa(this, diets::kRecetaRenombrada);
}

void frmSeleccionReceta::elimina() {
    if (const std::optional<QString> impide = seleccion_.ImpideEditar()) {
        MuestraError(this, *impide);
        return;
    }
    QString pregunta;
    if (!EjecutaProtegido(this, QStringLiteral("eliminar la receta"),
                          [&] { pregunta = seleccion_.PreguntaEliminar(db_); }) ||
        Pregunta(this, pregunta, QMessageBox::Yes | QMessageBox::No, QMessageBox::No) !=
            QMessageBox::Yes) {
        return;
    }
    QString mensaje;
    if (!EjecutaProtegido(this, QStringLiteral("eliminar la receta"),
                          [&] { mensaje = seleccion_.Elimina(db_); })) {
        return;
    }
    muestraTodo();
    emit recetasCambiadas();
    Informa(this, mensaje);
}

bool frmSeleccionReceta::eventFilter(QObject* objeto, QEvent* evento) {
    if (objeto == txtBuscar_ && evento->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent*>(evento)->key();
        if ((esIntro(evento) || tecla == Qt::Key_Down) && modelo_->rowCount() > 0) {
            lstRecetas_->setFocus();
            if (!lstRecetas_->selectionModel()->hasSelection()) {
                lstRecetas_->setCurrentIndex(modelo_->index(0, 0));
            }
            return true;
        }
    } else if ((objeto == lstRecetas_ || objeto == cmbRecetas_) && esIntro(evento) &&
               seleccion_.receta() != nullptr) {
        txtIngesta_->setFocus();
        txtIngesta_->selectAll();
        return true;
    }
    return QWidget::eventFilter(objeto, evento);
}

}  // namespace trofalia::ui
