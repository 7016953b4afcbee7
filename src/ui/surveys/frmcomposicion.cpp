#include "ui/surveys/frmcomposicion.h"

#include <QAbstractTableModel>
#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QRadioButton>
#include <QTableView>
#include <QToolBar>
#include <QVBoxLayout>
#include <utility>

#include "core/numeros.h"
#include "diets/recetas.h"
#include "foods/aprendizfrecuencia.h"
#include "foods/motorcomposicion.h"
#include "surveys/estudios.h"
#include "ui/common/mensajes.h"
#include "ui/common/politicaerrores.h"
#include "ui/diets/frmgruposrecetas.h"
#include "ui/surveys/iconosmenu.h"

namespace trofalia::ui {

using diets::FilaComposicion;

// Las filas de la composición: grupo (imagen), nombre, bruto, intercambios
// y neto. Los gramos brutos se pueden cambiar en la propia tabla.
class ModeloComposicion : public QAbstractTableModel {
public:
    enum Columna { Grupo, Nombre, Bruto, Hc, P, L, Neto, NumeroColumnas };

    ModeloComposicion(diets::PresentadorComposicion& presentador, QObject* padre)
        : QAbstractTableModel(padre), presentador_(presentador) {}

    std::function<void(int fila, double cantidad)> cambiaCantidad;

    void Refresca() {
        beginResetModel();
        endResetModel();
    }

    int rowCount(const QModelIndex& padre = {}) const override {
        return padre.isValid() ? 0 : static_cast<int>(presentador_.Filas().size());
    }
    int columnCount(const QModelIndex& padre = {}) const override {
        return padre.isValid() ? 0 : NumeroColumnas;
    }

    QVariant headerData(int seccion, Qt::Orientation orientacion, int rol) const override {
        if (orientacion != Qt::Horizontal || rol != Qt::DisplayRole) {
            return {};
        }
        static const char* const titulos[] = {"",    "Alimento/Receta", "Bruto", "H.C.", "P", "L",
                                              "Neto"};
        return QString::fromUtf8(titulos[seccion]);
    }

    QVariant data(const QModelIndex& indice, int rol) const override {
        const FilaComposicion& fila = presentador_.Filas().at(indice.row());
        const auto intercambio = [](double valor) {
            return core::FormatoNumero(valor > 0 ? valor : 0, QStringLiteral("0.0;-0.0; "));
        };
        if (rol == Qt::DisplayRole || rol == Qt::EditRole) {
            switch (indice.column()) {
                case Grupo:
                    return fila.tipo == u'R' ? QStringLiteral("R") : QString();
                case Nombre:
                    return fila.nombre;
                case Bruto:
                    return rol == Qt::EditRole
                               ? core::NumeroATexto(fila.bruto)
                               : core::FormatoNumero(fila.bruto, QStringLiteral("0.0"));
                case Hc:
                    return intercambio(fila.hc);
                case P:
                    return intercambio(fila.p);
                case L:
                    return intercambio(fila.g);
                case Neto:
                    return core::FormatoNumero(fila.neto, QStringLiteral("0"));
                default:
                    return {};
            }
        }
        if (rol == Qt::DecorationRole && indice.column() == Grupo) {
            return fila.tipo == u'R' ? IconoNodoMenu(QStringLiteral("R"))
                                     : IconoNodoMenu(QStringLiteral("G%1").arg(fila.grupo));
        }
        if (rol == Qt::ToolTipRole && indice.column() == Grupo) {
            return fila.tipo == u'R' ? QStringLiteral("Receta")
                                     : QStringLiteral("Grupo de alimentos %1").arg(fila.grupo);
        }
        if (rol == Qt::TextAlignmentRole && indice.column() >= Bruto) {
            return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
        }
        return {};
    }

    Qt::ItemFlags flags(const QModelIndex& indice) const override {
        Qt::ItemFlags banderas = QAbstractTableModel::flags(indice);
        if (indice.column() == Bruto) {
            banderas |= Qt::ItemIsEditable;
        }
        return banderas;
    }

    bool setData(const QModelIndex& indice, const QVariant& valor, int rol) override {
        if (rol != Qt::EditRole || indice.column() != Bruto || !cambiaCantidad) {
            return false;
        }
        const std::optional<double> cantidad = core::NumeroTecleado(valor.toString());
        if (!cantidad) {
            return false;  // un texto no numérico deja la cantidad como estaba
        }
        cambiaCantidad(indice.row(), *cantidad);
        return true;
    }

private:
    diets::PresentadorComposicion& presentador_;
};

frmComposicion::frmComposicion(QSqlDatabase db, const foods::MotorComposicion& motor,
                               QWidget* padre)
    : QWidget(padre), db_(std::move(db)), motor_(motor) {
    setObjectName(QStringLiteral("frmComposicion"));
    auto* disposicion = new QVBoxLayout(this);
    disposicion->setContentsMargins(0, 0, 0, 0);
    disposicion->setSpacing(2);

    lblNombre_ = new QLabel(this);
    lblNombre_->setObjectName(QStringLiteral("lblNombre"));
    QFont letra = lblNombre_->font();
    letra.setBold(true);
    letra.setPointSizeF(letra.pointSizeF() * 1.2);
    lblNombre_->setFont(letra);
    disposicion->addWidget(lblNombre_);

    auto* barra = new QToolBar(this);
    barra->setObjectName(QStringLiteral("tlbComposicion"));
    barra->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    barra->setIconSize(QSize(16, 16));
    const auto boton = [&](const QString& clave, const QString& texto, const QString& icono,
                           const QString& ayuda) {
        QAction* accion = barra->addAction(icono.isEmpty() ? QIcon() : Icono(icono), texto);
        accion->setObjectName(clave);
        accion->setToolTip(ayuda);
        return accion;
    };
    grabar_ = boton(QStringLiteral("GrabarIngesta"), QStringLiteral("Grabar Ingesta"),
                    QStringLiteral("btnGrabar"), QStringLiteral("Grabar la ingesta (Ctrl+S)."));
    grabar_->setShortcut(QKeySequence::Save);
    grabar_->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    borrar_ = boton(QStringLiteral("Borrar"), QStringLiteral("Borrar"),
                    QStringLiteral("btnEliminar"), QStringLiteral("Quitar el elemento elegido."));
    borrarTodo_ = boton(QStringLiteral("BorrarTodo"), QStringLiteral("Borrar todo"), {},
                        QStringLiteral("Quitar todos los elementos de la ingesta."));
    barra->addSeparator();
    subir_ = boton(QStringLiteral("Subir"), QStringLiteral("Subir"), {},
                   QStringLiteral("Subir el elemento en la lista."));
    bajar_ = boton(QStringLiteral("Bajar"), QStringLiteral("Bajar"), {},
                   QStringLiteral("Bajar el elemento en la lista."));
    barra->addSeparator();
    grabarReceta_ = boton(QStringLiteral("GrabarReceta"), QStringLiteral("Grabar receta"), {},
                          QStringLiteral("Guardar los alimentos de la ingesta como una receta."));
    disposicion->addWidget(barra);

    auto* opciones = new QHBoxLayout;
    const auto radio = [&](const QString& nombre, const QString& texto) {
        auto* r = new QRadioButton(texto, this);
        r->setObjectName(nombre);
        opciones->addWidget(r);
        return r;
    };
    optComponentes_ = radio(QStringLiteral("optComponentes"), QStringLiteral("Componentes"));
    optIntercambios_ = radio(QStringLiteral("optIntercambios"), QStringLiteral("Intercambios"));
    auto* grupoVista = new QButtonGroup(this);
    grupoVista->addButton(optComponentes_);
    grupoVista->addButton(optIntercambios_);
    opciones->addSpacing(16);
    optBruto_ = radio(QStringLiteral("optBruto"), QStringLiteral("Bruto"));
    optNeto_ = radio(QStringLiteral("optNeto"), QStringLiteral("Neto"));
    auto* grupoCantidad = new QButtonGroup(this);
    grupoCantidad->addButton(optBruto_);
    grupoCantidad->addButton(optNeto_);
    optBruto_->setChecked(true);
    opciones->addStretch(1);
    chkAporte_ = new QCheckBox(QStringLiteral("Aporte"), this);
    chkAporte_->setObjectName(QStringLiteral("chkAporte"));
    chkAporte_->setToolTip(QStringLiteral("Sumar cada cambio al aporte de nutrientes."));
    chkIntercambios_ = new QCheckBox(QStringLiteral("Intercambios"), this);
    chkIntercambios_->setObjectName(QStringLiteral("chkIntercambios"));
    chkIntercambios_->setToolTip(QStringLiteral("Sumar cada cambio al resumen de intercambios."));
    opciones->addWidget(chkAporte_);
    opciones->addWidget(chkIntercambios_);
    disposicion->addLayout(opciones);

    modelo_ = new ModeloComposicion(presentador_, this);
    modelo_->cambiaCantidad = [this](int fila, double cantidad) {
        EjecutaProtegido(this, QStringLiteral("Cambiar la cantidad"),
                         [&] { avisa(presentador_.CambiaCantidad(fila, cantidad)); });
        // La tabla se rehace cuando el editor de la celda ya se ha cerrado.
        QMetaObject::invokeMethod(this, &frmComposicion::editada, Qt::QueuedConnection);
    };
    grdComposicion_ = new QTableView(this);
    grdComposicion_->setObjectName(QStringLiteral("grdComposicion"));
    grdComposicion_->setModel(modelo_);
    grdComposicion_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdComposicion_->setSelectionMode(QAbstractItemView::SingleSelection);
    grdComposicion_->setEditTriggers(QAbstractItemView::DoubleClicked |
                                     QAbstractItemView::EditKeyPressed |
                                     QAbstractItemView::AnyKeyPressed);
    grdComposicion_->verticalHeader()->hide();
    grdComposicion_->setAlternatingRowColors(true);
    grdComposicion_->horizontalHeader()->setSectionResizeMode(ModeloComposicion::Nombre,
                                                              QHeaderView::Stretch);
    grdComposicion_->setColumnWidth(ModeloComposicion::Grupo, 28);
    for (int columna = ModeloComposicion::Bruto; columna < ModeloComposicion::NumeroColumnas;
         ++columna) {
        grdComposicion_->setColumnWidth(columna, 64);
    }
    disposicion->addWidget(grdComposicion_, 1);

    lblTotal_ = new QLabel(this);
    lblTotal_->setObjectName(QStringLiteral("lblTotal"));
    disposicion->addWidget(lblTotal_);

    connect(grabar_, &QAction::triggered, this, [this] { Graba(); });
    connect(borrar_, &QAction::triggered, this, &frmComposicion::borra);
    connect(borrarTodo_, &QAction::triggered, this, &frmComposicion::borraTodo);
    connect(grabarReceta_, &QAction::triggered, this, &frmComposicion::grabaReceta);
    connect(subir_, &QAction::triggered, this, [this] { mueve(-1); });
    connect(bajar_, &QAction::triggered, this, [this] { mueve(1); });
    connect(optComponentes_, &QRadioButton::toggled, this, [this](bool marcado) {
        presentador_.vista =
            marcado ? diets::VistaComposicion::Componentes : diets::VistaComposicion::Intercambios;
        refresca();
    });
    connect(optNeto_, &QRadioButton::toggled, this, [this](bool marcado) {
        presentador_.muestraNeto = marcado;
        refresca();
    });
    connect(chkAporte_, &QCheckBox::toggled, this,
            [this](bool marcado) { presentador_.informaAporte = marcado; });
    connect(chkIntercambios_, &QCheckBox::toggled, this,
            [this](bool marcado) { presentador_.informaIntercambios = marcado; });
    Cerrar();
}

bool frmComposicion::Abrir(int idMenu) {
    const bool leida = EjecutaProtegido(this, QStringLiteral("Abrir la ingesta"), [&] {
        presentador_.Carga(db_, idMenu, [this](int idReceta, double gramos) {
            return motor_.Receta(idReceta, gramos);
        });
    });
    if (!leida) {
        Cerrar();
        return false;
    }
    setEnabled(true);
    refresca();
    return true;
}

void frmComposicion::Cerrar() {
    presentador_ = diets::PresentadorComposicion();
    setEnabled(false);
    refresca();
}

void frmComposicion::PonNombre(const QString& nombre) {
    presentador_.setNombre(nombre);
    lblNombre_->setText(presentador_.Titulo());
}

void frmComposicion::Agrega(const diets::EntradaElemento& entrada) {
    if (!abierta()) {
        return;
    }
    EjecutaProtegido(this, QStringLiteral("Añadir un elemento"),
                     [&] { avisa(presentador_.Agrega(entrada)); });
    editada();
}

bool frmComposicion::Graba() {
    if (!abierta()) {
        return false;
    }
    const int idMenu = presentador_.idMenu();
    const int ingesta = presentador_.ingesta();
    QVector<foods::ElementoUsado> usados;
    for (const FilaComposicion& fila : presentador_.Filas()) {
        usados.push_back({fila.id, fila.tipo == u'R' ? 'R' : 'A'});
    }
    const bool grabada = EjecutaProtegido(this, QStringLiteral("Grabar la ingesta"), [&] {
        presentador_.ValidaNombre();
        surveys::RepositorioEstudios(db_).GrabaToma(
            idMenu, surveys::ElementosDeComposicion(presentador_),
            [&](const QSqlDatabase& db) { foods::AprendeDeToma(db, ingesta, usados); },
            grabacionConjunta_);
    });
    if (!grabada) {
        return false;
    }
    presentador_.MarcaGrabado();
    emit this->grabada(idMenu);
    return true;
}

void frmComposicion::avisa(const diets::CambioComposicion& cambio) {
    if (cambio.aporte) {
        emit aporte(cambio.aporte->clase, cambio.aporte->cantidad, cambio.aporte->id);
    }
    if (cambio.intercambios) {
        emit intercambios(*cambio.intercambios);
    }
}

void frmComposicion::editada() {
    refresca();
    emit filasCambiadas();
}

void frmComposicion::refresca() {
    const bool abiertaAhora = abierta();
    lblNombre_->setText(abiertaAhora ? presentador_.Titulo()
                                     : QStringLiteral("Elija una ingesta en el árbol."));
    const int seleccionada = presentador_.filaSeleccionada();
    modelo_->Refresca();
    const bool intercambios = presentador_.vista == diets::VistaComposicion::Intercambios;
    for (int columna : {ModeloComposicion::Hc, ModeloComposicion::P, ModeloComposicion::L}) {
        grdComposicion_->setColumnHidden(columna, !intercambios);
    }
    grdComposicion_->setColumnHidden(ModeloComposicion::Bruto, presentador_.muestraNeto);
    grdComposicion_->setColumnHidden(ModeloComposicion::Neto, !presentador_.muestraNeto);
    if (seleccionada >= 0) {
        grdComposicion_->selectRow(seleccionada);
    }

    const bool hayFilas = !presentador_.Filas().isEmpty();
    grabar_->setEnabled(abiertaAhora);
    borrar_->setEnabled(hayFilas);
    borrarTodo_->setEnabled(hayFilas);
    subir_->setEnabled(hayFilas);
    bajar_->setEnabled(hayFilas);
    grabarReceta_->setEnabled(abiertaAhora && presentador_.PuedeGrabarReceta());
    {
        const QSignalBlocker bloqueo1(optComponentes_);
        const QSignalBlocker bloqueo2(optIntercambios_);
        const QSignalBlocker bloqueo3(chkAporte_);
        const QSignalBlocker bloqueo4(chkIntercambios_);
        optIntercambios_->setEnabled(presentador_.IntercambiosDisponibles());
        chkIntercambios_->setEnabled(presentador_.IntercambiosDisponibles());
        (intercambios ? optIntercambios_ : optComponentes_)->setChecked(true);
        chkAporte_->setChecked(presentador_.informaAporte);
        chkIntercambios_->setChecked(presentador_.informaIntercambios);
    }
    double bruto = 0;
    double neto = 0;
    for (const FilaComposicion& fila : presentador_.Filas()) {
        bruto += fila.bruto;
        neto += fila.neto;
    }
    lblTotal_->setText(hayFilas ? QStringLiteral("%1 elementos · %2 g brutos · %3 g comestibles")
                                      .arg(presentador_.Filas().size())
                                      .arg(core::FormatoNumero(bruto, QStringLiteral("0.0")),
                                           core::FormatoNumero(neto, QStringLiteral("0")))
                                : QString());
}

void frmComposicion::borra() {
    const QModelIndex actual = grdComposicion_->currentIndex();
    const int fila = actual.isValid() ? actual.row() : presentador_.filaSeleccionada();
    if (fila < 0 || fila >= presentador_.Filas().size()) {
        return;
    }
    if (Pregunta(this, presentador_.PreguntaBorrar(fila),
                 QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel,
                 QMessageBox::No) != QMessageBox::Yes) {
        return;
    }
    QuitaFila(fila);
}

void frmComposicion::QuitaFila(int fila) {
    EjecutaProtegido(this, QStringLiteral("Quitar un elemento"),
                     [&] { avisa(presentador_.Quita(fila)); });
    editada();
}

void frmComposicion::borraTodo() {
    if (Pregunta(this, diets::kPreguntaBorrarTodo,
                 QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel,
                 QMessageBox::No) != QMessageBox::Yes) {
        return;
    }
    for (const diets::CambioComposicion& cambio : presentador_.QuitaTodo()) {
        avisa(cambio);
    }
    editada();
    Graba();
}

void frmComposicion::grabaReceta() {
    if (const std::optional<QString> impide = presentador_.ImpideGrabarReceta()) {
        Informa(this, *impide);
        return;
    }
    // El diálogo propone la receta cuyos alimentos se cargaron; después no
    // se propone ninguna.
    const std::optional<int> propuesta = std::exchange(recetaPropuesta_, std::nullopt);
    const std::optional<int> receta = GrabaComoReceta(this, db_, propuesta, presentador_.Filas());
    if (!receta) {
        Informa(this, diets::kRecetaCancelada);
        return;
    }
    emit recetaGrabada(*receta);
}

void frmComposicion::mueve(int desplazamiento) {
    const QModelIndex actual = grdComposicion_->currentIndex();
    if (!actual.isValid()) {
        return;
    }
    const int destino = actual.row() + desplazamiento;
    if (destino < 0 || destino >= presentador_.Filas().size()) {
        return;
    }
    EjecutaProtegido(this, QStringLiteral("Mover un elemento"),
                     [&] { presentador_.Mueve(actual.row(), destino); });
    editada();
    grdComposicion_->selectRow(destino);
}

frmComposicion::~frmComposicion() {
    delete modelo_;
}

}  // namespace trofalia::ui
