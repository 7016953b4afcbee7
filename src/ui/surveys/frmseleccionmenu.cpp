#include "ui/surveys/frmseleccionmenu.h"

#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QSplitter>
#include <QStackedWidget>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "foods/datosglobales.h"
#include "foods/motorcomposicion.h"
#include "foods/seleccionalimentos.h"
#include "surveys/recomendaciones.h"
#include "ui/common/mensajes.h"
#include "ui/common/politicaerrores.h"
#include "ui/diets/frmresumendieta.h"
#include "ui/diets/frmresumenintercambios.h"
#include "ui/diets/frmseleccionreceta.h"
#include "ui/foods/frmseleccionalimento.h"
#include "ui/surveys/frmcomposicion.h"
#include "ui/surveys/frmresumenencuesta.h"
#include "ui/surveys/frmresumeningestas.h"
#include "ui/surveys/iconosmenu.h"

namespace trofalia::ui {

using diets::ClaseNodo;
using diets::NodoMenu;

namespace {

constexpr int kRolClave = Qt::UserRole;
constexpr int kRolTexto = Qt::UserRole + 1;  // el nombre antes de editarlo

}  // namespace

frmSeleccionMenu::frmSeleccionMenu(QSqlDatabase db, QWidget* padre)
    : QWidget(padre), db_(std::move(db)) {
    setObjectName(QStringLiteral("frmSeleccionMenu"));
    auto* disposicion = new QHBoxLayout(this);
    disposicion->setContentsMargins(0, 0, 0, 0);
    auto* division = new QSplitter(Qt::Horizontal, this);
    division->setObjectName(QStringLiteral("divisionMenu"));
    division->setChildrenCollapsible(false);
    disposicion->addWidget(division);

    auto* columna = new QWidget(division);
    auto* izquierda = new QVBoxLayout(columna);
    izquierda->setContentsMargins(0, 0, 0, 0);
    izquierda->setSpacing(2);
    auto* barra = new QToolBar(columna);
    barra->setObjectName(QStringLiteral("tlbArbol"));
    barra->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    barra->setIconSize(QSize(16, 16));
    alimentos_ = barra->addAction(Icono(QStringLiteral("btnTablas")), QStringLiteral("Alimentos"));
    alimentos_->setObjectName(QStringLiteral("Alimentos"));
    alimentos_->setToolTip(QStringLiteral("Añadir alimentos a la ingesta elegida."));
    recetas_ = barra->addAction(QStringLiteral("Recetas"));
    recetas_->setObjectName(QStringLiteral("Recetas"));
    recetas_->setToolTip(QStringLiteral("Añadir recetas a la ingesta elegida."));
    barra->addSeparator();
    salir_ = barra->addAction(Icono(QStringLiteral("btnSalir")), QStringLiteral("Salir"));
    salir_->setObjectName(QStringLiteral("Salir"));
    salir_->setToolTip(QStringLiteral("Volver al estudio."));
    izquierda->addWidget(barra);

    izquierda_ = new QStackedWidget(columna);
    auto* paginaArbol = new QWidget(izquierda_);
    auto* arbol = new QVBoxLayout(paginaArbol);
    arbol->setContentsMargins(0, 0, 0, 0);
    trvMenus_ = new QTreeWidget(paginaArbol);
    trvMenus_->setObjectName(QStringLiteral("trvMenus"));
    trvMenus_->setHeaderHidden(true);
    trvMenus_->setColumnCount(1);
    trvMenus_->setIconSize(QSize(16, 16));
    trvMenus_->setEditTriggers(QAbstractItemView::EditKeyPressed |
                               QAbstractItemView::SelectedClicked);
    trvMenus_->setContextMenuPolicy(Qt::CustomContextMenu);
    arbol->addWidget(trvMenus_, 1);
    lblPortapapeles_ = new QLabel(paginaArbol);
    lblPortapapeles_->setObjectName(QStringLiteral("lblPortapapeles"));
    lblPortapapeles_->setWordWrap(true);
    lblPortapapeles_->hide();
    arbol->addWidget(lblPortapapeles_);
    izquierda_->addWidget(paginaArbol);
    izquierda->addWidget(izquierda_, 1);
    division->addWidget(columna);

    derecha_ = new QSplitter(Qt::Vertical, division);
    derecha_->setObjectName(QStringLiteral("divisionPaneles"));
    derecha_->setChildrenCollapsible(false);
    division->addWidget(derecha_);
    division->setStretchFactor(0, 1);
    division->setStretchFactor(1, 3);
    division->setSizes({320, 960});

    connect(trvMenus_, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* actual) { alCambiarNodo(actual); });
    connect(trvMenus_, &QTreeWidget::itemChanged, this,
            [this](QTreeWidgetItem* item) { alRenombrar(item); });
    connect(trvMenus_, &QTreeWidget::customContextMenuRequested, this,
            &frmSeleccionMenu::menuContextual);
    connect(alimentos_, &QAction::triggered, this, &frmSeleccionMenu::abreAlimentos);
    connect(recetas_, &QAction::triggered, this, &frmSeleccionMenu::abreRecetas);
    connect(salir_, &QAction::triggered, this, &frmSeleccionMenu::Cerrar);
}

frmSeleccionMenu::~frmSeleccionMenu() = default;

void frmSeleccionMenu::creaPaneles() {
    // El motor y el catálogo se leen la primera vez; después, en cada
    // apertura, se vuelven a leer por si hay alimentos o recetas nuevos.
    if (motor_) {
        motor_->Recarga();
        return;
    }
    if (!foods::DatosGlobalesActuales().cargados) {
        foods::CargaDatosGlobales(db_);
    }
    motor_ = std::make_unique<foods::MotorComposicion>(db_);
    catalogo_ = std::make_unique<foods::CatalogoAlimentos>(foods::DatosGlobalesActuales());

    // A la derecha, de arriba abajo: la composición de la toma elegida (solo
    // con una toma), el resumen de intercambios (días con valoración), el
    // resumen por días del estudio y el aporte de la selección frente a las
    // recomendaciones.
    composicion_ = new frmComposicion(db_, *motor_, derecha_);
    derecha_->addWidget(composicion_);
    resumenIntercambios_ = new frmResumenIntercambios(db_, derecha_);
    derecha_->addWidget(resumenIntercambios_);
    resumenIntercambios_->hide();
    resumenEncuesta_ = new frmResumenEncuesta(db_, *motor_, derecha_);
    derecha_->addWidget(resumenEncuesta_);
    resumenDieta_ = new frmResumenDieta(db_, *motor_, derecha_);
    derecha_->addWidget(resumenDieta_);
    resumenDieta_->hide();
    resumenIngestas_ = new frmResumenIngestas(db_, *motor_, derecha_);
    derecha_->addWidget(resumenIngestas_);
    derecha_->setStretchFactor(0, 3);
    derecha_->setStretchFactor(1, 3);
    derecha_->setStretchFactor(2, 3);
    derecha_->setStretchFactor(3, 3);
    derecha_->setStretchFactor(4, 2);
    composicion_->hide();
    seleccion_ = new frmSeleccionAlimento(db_, *catalogo_, izquierda_);
    izquierda_->addWidget(seleccion_);

    connect(composicion_, &frmComposicion::aporte, this, &frmSeleccionMenu::alAgregar);
    connect(composicion_, &frmComposicion::intercambios, resumenIntercambios_,
            &frmResumenIntercambios::AplicaElemento);
    // Los intercambios reales del día se graban con la toma.
    composicion_->PonGrabacionConjunta([this](const QSqlDatabase& db) {
        if (resumenIntercambios_->abierto() &&
            resumenIntercambios_->idDieta() == composicion_->presentador().idDieta()) {
            resumenIntercambios_->Graba(db);
        }
    });
    connect(composicion_, &frmComposicion::filasCambiadas, this,
            &frmSeleccionMenu::refrescaElementosToma);
    connect(composicion_, &frmComposicion::grabada, this, [this] {
        // Tras grabar se vuelve a construir el árbol con lo grabado y se
        // elige otra vez la toma.
        const QString clave = diets::ClaveTrasGrabar(claveActual_);
        claveActual_.clear();
        reconstruye(clave);
        if (resumenEncuesta_) {
            resumenEncuesta_->Abrir(estudio_.id);
        }
    });
    connect(seleccion_, &frmSeleccionAlimento::agrega, this,
            [this](const foods::AlimentoElegido& elegido) {
                const foods::AlimentoSeleccionable* alimento = catalogo_->Busca(elegido.id);
                if (alimento) {
                    composicion_->Agrega(diets::EntradaDeAlimento(elegido, *alimento));
                }
            });
    connect(seleccion_, &frmSeleccionAlimento::cerrar, this, [this] {
        if (ofreceGrabar(diets::kPreguntaGrabarAlVolver, true)) {
            vuelveAlArbol();
        }
    });
    connect(seleccion_, &frmSeleccionAlimento::pideRecetas, this, &frmSeleccionMenu::abreRecetas);
    seleccionReceta_ = new frmSeleccionReceta(db_, *motor_, izquierda_);
    izquierda_->addWidget(seleccionReceta_);
    // Una receta de la toma abierta no se borra aunque aún no esté grabada.
    seleccionReceta_->PonRecetasDeLaToma([this] {
        QSet<int> recetas;
        for (const diets::FilaComposicion& fila : composicion_->presentador().Filas()) {
            if (fila.tipo == u'R') {
                recetas.insert(fila.id);
            }
        }
        return recetas;
    });
    connect(seleccionReceta_, &frmSeleccionReceta::agrega, this,
            [this](const diets::EntradaElemento& entrada) { composicion_->Agrega(entrada); });
    connect(seleccionReceta_, &frmSeleccionReceta::recetaCargada, composicion_,
            &frmComposicion::PonRecetaPropuesta);
    connect(seleccionReceta_, &frmSeleccionReceta::cerrar, this, [this] {
        if (ofreceGrabar(diets::kPreguntaGrabarAlVolver, true)) {
            vuelveAlArbol();
        }
    });
    connect(seleccionReceta_, &frmSeleccionReceta::pideAlimentos, this,
            &frmSeleccionMenu::abreAlimentos);
    connect(seleccionReceta_, &frmSeleccionReceta::recetasCambiadas, this,
            &frmSeleccionMenu::recargaRecetas);
    connect(composicion_, &frmComposicion::recetaGrabada, this, &frmSeleccionMenu::recargaRecetas);
}

bool frmSeleccionMenu::Abrir(int idEncuesta) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    std::optional<surveys::Estudio> estudio;
    const bool leido = EjecutaProtegido(this, QStringLiteral("Abrir la definición del menú"), [&] {
        creaPaneles();
        estudio = surveys::RepositorioEstudios(db_).Lee(idEncuesta);
    });
    QApplication::restoreOverrideCursor();
    if (!leido) {
        return false;
    }
    if (!estudio) {
        Avisa(this, QStringLiteral("El estudio ya no existe."));
        return false;
    }
    estudio_ = *estudio;
    resumenIngestas_->Cerrar();
    composicion_->Cerrar();
    resumenIntercambios_->Cerrar();
    vuelveAlArbol();
    claveActual_.clear();
    if (!reconstruye({})) {
        return false;
    }
    resumenEncuesta_->Abrir(estudio_.id);
    show();
    trvMenus_->setFocus();
    return true;
}

void frmSeleccionMenu::Cerrar() {
    if (composicion_ && !ofreceGrabar(diets::kPreguntaGrabarCambios, true)) {
        return;
    }
    if (composicion_) {
        composicion_->Cerrar();
        resumenIngestas_->Cerrar();
        resumenIntercambios_->Cerrar();
    }
    vuelveAlArbol();
    hide();
    emit cerrado(estudio_.id);
}

bool frmSeleccionMenu::PreguntaSiGrabar() {
    return ofreceGrabar(diets::kPreguntaGrabarCambios, true);
}

bool frmSeleccionMenu::reconstruye(const QString& clave) {
    diets::ArbolMenu nuevo;
    if (!EjecutaProtegido(this, QStringLiteral("Construir el árbol del menú"),
                          [&] { nuevo = diets::ArbolMenu::Construye(db_, estudio_.id); })) {
        return false;
    }
    arbolMenu_ = std::move(nuevo);
    llenando_ = true;
    trvMenus_->clear();
    auto* raiz = new QTreeWidgetItem(trvMenus_);
    llenaNodo(raiz, arbolMenu_.Raiz());
    llenando_ = false;
    const NodoMenu& paciente = arbolMenu_.Raiz();
    const QString destino = clave.isEmpty() || !itemDe(clave)
                                ? (paciente.hijos.isEmpty() ? QString() : paciente.hijos[0].clave)
                                : clave;
    claveActual_.clear();
    SeleccionaClave(destino);
    return true;
}

void frmSeleccionMenu::llenaNodo(QTreeWidgetItem* item, const NodoMenu& nodo) {
    item->setText(0, nodo.texto);
    item->setData(0, kRolClave, nodo.clave);
    item->setData(0, kRolTexto, nodo.texto);
    item->setIcon(0, IconoNodoMenu(nodo.imagen));
    item->setForeground(0, QColor(nodo.color.rojo, nodo.color.verde, nodo.color.azul));
    QFont letra = item->font(0);
    letra.setBold(nodo.negrita);
    item->setFont(0, letra);
    if (nodo.cantidad >= 0 &&
        (nodo.clase == ClaseNodo::Alimento || nodo.clase == ClaseNodo::Receta)) {
        item->setToolTip(0, QStringLiteral("%1 g").arg(nodo.cantidad, 0, 'f', 1));
    }
    if (diets::EsRenombrable(nodo.clave)) {
        item->setFlags(item->flags() | Qt::ItemIsEditable);
    }
    for (const NodoMenu& hijo : nodo.hijos) {
        llenaNodo(new QTreeWidgetItem(item), hijo);
    }
    item->setExpanded(nodo.expandido);
}

QTreeWidgetItem* frmSeleccionMenu::itemDe(const QString& clave) const {
    if (clave.isEmpty()) {
        return nullptr;
    }
    const QList<QTreeWidgetItem*> hallados =
        trvMenus_->findItems(QStringLiteral("*"), Qt::MatchWildcard | Qt::MatchRecursive);
    for (QTreeWidgetItem* item : hallados) {
        if (item->data(0, kRolClave).toString() == clave) {
            return item;
        }
    }
    return nullptr;
}

bool frmSeleccionMenu::SeleccionaClave(const QString& clave) {
    QTreeWidgetItem* item = itemDe(clave);
    if (!item) {
        return false;
    }
    llenando_ = true;
    trvMenus_->setCurrentItem(item);
    item->setExpanded(true);
    llenando_ = false;
    abreNodo(clave);
    return claveActual_ == clave;
}

void frmSeleccionMenu::alCambiarNodo(QTreeWidgetItem* actual) {
    if (llenando_ || !actual) {
        return;
    }
    // Lo que abre el nodo (una pregunta, una grabación que rehace el árbol)
    // se hace fuera de la señal del árbol.
    const QString clave = actual->data(0, kRolClave).toString();
    QMetaObject::invokeMethod(
        this, [this, clave] { abreNodo(clave); }, Qt::QueuedConnection);
}

bool frmSeleccionMenu::ofreceGrabar(const QString& pregunta, bool conCancelar) {
    if (!composicion_ || !composicion_->cambiada()) {
        return true;
    }
    const QMessageBox::StandardButton respuesta =
        Pregunta(this, pregunta,
                 conCancelar ? QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel
                             : QMessageBox::Yes | QMessageBox::No,
                 QMessageBox::Yes);
    if (respuesta == QMessageBox::Cancel) {
        return false;
    }
    if (respuesta == QMessageBox::Yes) {
        // Si no se pudo grabar (ya se avisó) no se sigue: los cambios siguen
        // en la composición.
        return composicion_->Graba();
    }
    composicion_->DescartaCambios();
    return true;
}

void frmSeleccionMenu::abreNodo(const QString& clave) {
    if (clave == claveActual_ || !itemDe(clave)) {
        return;
    }
    // Los cambios sin grabar de la toma se ofrecen antes de dejarla. Grabar
    // rehace el árbol sobre la toma grabada; después se elige el nodo pedido.
    if (composicion_->cambiada()) {
        const bool grabar =
            Pregunta(this, diets::kPreguntaGrabarCambios, QMessageBox::Yes | QMessageBox::No,
                     QMessageBox::Yes) == QMessageBox::Yes;
        if (grabar) {
            if (!composicion_->Graba()) {
                // No se pudo (ya se avisó): la toma sigue abierta con sus
                // cambios y elegida en el árbol.
                llenando_ = true;
                trvMenus_->setCurrentItem(itemDe(claveActual_));
                llenando_ = false;
                return;
            }
            SeleccionaClave(clave);
            return;
        }
        composicion_->DescartaCambios();
    }
    claveActual_ = clave;
    diets::SeleccionNodo seleccion;
    if (!EjecutaProtegido(this, QStringLiteral("Abrir el elemento del árbol"),
                          [&] { seleccion = diets::Selecciona(arbolMenu_, clave); })) {
        return;
    }
    const bool esToma = seleccion.clase == ClaseNodo::Toma;
    alimentos_->setEnabled(esToma);
    recetas_->setEnabled(esToma);
    switch (seleccion.clase) {
        case ClaseNodo::Estudio:
        case ClaseNodo::Dia:
            composicion_->Cerrar();
            composicion_->hide();
            break;
        case ClaseNodo::Toma:
            composicion_->Abrir(seleccion.idAporte);
            composicion_->show();
            break;
        default:
            return;  // un alimento o una receta: nada más que mostrar
    }
    if (seleccion.claseAporte > 0) {
        resumenIngestas_->Abrir(estudio_.idPaciente, estudio_.fecha,
                                static_cast<surveys::TipoSeleccion>(seleccion.claseAporte),
                                seleccion.idAporte);
    }
    // Un día enseña el resumen de su dieta en lugar del resumen por días; un
    // día con valoración por intercambios (o una de sus tomas), también su
    // resumen de intercambios, con la toma elegida.
    const bool esDia = seleccion.clase == ClaseNodo::Dia;
    if (esDia) {
        resumenDieta_->Abrir(seleccion.idAporte, resumenIngestas_->presentador());
    } else {
        resumenDieta_->Cerrar();
    }
    bool conIntercambios = false;
    if (seleccion.idDia) {
        conIntercambios = resumenIntercambios_->Abrir(
            *seleccion.idDia, esToma ? composicion_->presentador().ingesta() : 0);
    } else {
        resumenIntercambios_->Cerrar();
    }
    resumenIntercambios_->setVisible(conIntercambios);
    resumenDieta_->setVisible(esDia);
    resumenEncuesta_->setVisible(!esDia && !conIntercambios);
}

void frmSeleccionMenu::alRenombrar(QTreeWidgetItem* item) {
    if (llenando_ || !item) {
        return;
    }
    const QString clave = item->data(0, kRolClave).toString();
    const QString anterior = item->data(0, kRolTexto).toString();
    const QString nuevo = item->text(0).trimmed();
    if (nuevo == anterior) {
        return;
    }
    const auto deshaz = [&] {
        llenando_ = true;
        item->setText(0, anterior);
        llenando_ = false;
    };
    if (nuevo.isEmpty() || !diets::EsRenombrable(clave)) {
        deshaz();
        return;
    }
    if (Pregunta(this, diets::PreguntaRenombrar(anterior, nuevo, clave)) != QMessageBox::Yes) {
        deshaz();
        return;
    }
    if (!EjecutaProtegido(this, QStringLiteral("Cambiar el nombre"),
                          [&] { diets::Renombra(db_, clave, nuevo); })) {
        deshaz();
        return;
    }
    llenando_ = true;
    item->setText(0, nuevo);
    item->setData(0, kRolTexto, nuevo);
    llenando_ = false;
    // Los títulos de la composición y del resumen por días toman el nombre
    // nuevo; el árbol ya lo enseña (se rehace al grabar una toma).
    if (clave == claveActual_ && composicion_->abierta()) {
        composicion_->PonNombre(nuevo);
    }
    recargaResumenEncuesta();
}

void frmSeleccionMenu::recargaResumenEncuesta() {
    // Lo grabado, y la toma que se compone como está en la composición.
    resumenEncuesta_->Abrir(estudio_.id);
    if (composicion_->abierta()) {
        actualizaDiaEnResumen(claveDeLaComposicion());
    }
}

void frmSeleccionMenu::menuContextual(const QPoint& punto) {
    QTreeWidgetItem* item = trvMenus_->itemAt(punto);
    if (!item) {
        return;  // fuera de los nodos no hay menú
    }
    const QString clave = item->data(0, kRolClave).toString();
    const bool esToma = clave.endsWith(u'M');
    QMenu menu(this);
    QAction* copiar = menu.addAction(QStringLiteral("Copiar"));
    QAction* pegar = menu.addAction(QStringLiteral("Pegar"));
    copiar->setEnabled(esToma);
    pegar->setEnabled(esToma);
    QAction* elegida = menu.exec(trvMenus_->viewport()->mapToGlobal(punto));
    if (elegida == copiar) {
        CopiaToma(clave);
    } else if (elegida == pegar) {
        PegaToma(clave);
    }
}

void frmSeleccionMenu::CopiaToma(const QString& clave) {
    const QTreeWidgetItem* toma = itemDe(clave);
    if (!toma || !toma->parent() || !clave.endsWith(u'M')) {
        return;
    }
    portapapeles_.Copia(clave, toma->text(0), toma->parent()->text(0));
    lblPortapapeles_->setText(QStringLiteral("En portapapeles: ") + portapapeles_.Descriptor());
    lblPortapapeles_->show();
}

void frmSeleccionMenu::PegaToma(const QString& clave) {
    const QTreeWidgetItem* toma = itemDe(clave);
    if (!toma || !toma->parent() || !clave.endsWith(u'M')) {
        return;
    }
    const QString nombreToma = toma->text(0);
    const QString nombreDia = toma->parent()->text(0);
    if (!portapapeles_.HayCopia()) {
        Informa(this, diets::kNadaCopiado);
        return;
    }
    // Lo que no está grabado de la toma abierta se ofrece antes de mirar si
    // el destino tiene elementos: grabarlo puede dárselos.
    if (!ofreceGrabar(diets::kPreguntaGrabarCambios, true)) {
        return;
    }
    std::optional<QString> impide;
    if (!EjecutaProtegido(this, QStringLiteral("Pegar la ingesta"),
                          [&] { impide = portapapeles_.ImpidePegar(db_, clave); })) {
        return;
    }
    if (impide) {
        Informa(this, *impide);
        return;
    }
    if (Pregunta(this, portapapeles_.PreguntaPegar(nombreToma, nombreDia)) != QMessageBox::Yes) {
        return;
    }
    if (!EjecutaProtegido(this, QStringLiteral("Pegar la ingesta"),
                          [&] { portapapeles_.Pega(db_, clave); })) {
        return;
    }
    claveActual_.clear();
    reconstruye(clave);
    resumenEncuesta_->Abrir(estudio_.id);
}

void frmSeleccionMenu::abreAlimentos() {
    if (!composicion_->abierta()) {
        Informa(this, QStringLiteral("Elija antes en el árbol la ingesta que va a componer."));
        return;
    }
    seleccion_->Abrir(composicion_->presentador().ingesta());
    izquierda_->setCurrentWidget(seleccion_);
    alimentos_->setEnabled(false);
    recetas_->setEnabled(false);
}

void frmSeleccionMenu::abreRecetas() {
    if (!composicion_->abierta()) {
        Informa(this, QStringLiteral("Elija antes en el árbol la ingesta que va a componer."));
        return;
    }
    seleccionReceta_->Abrir(composicion_->presentador().ingesta());
    izquierda_->setCurrentWidget(seleccionReceta_);
    alimentos_->setEnabled(false);
    recetas_->setEnabled(false);
}

void frmSeleccionMenu::recargaRecetas() {
    EjecutaProtegido(this, QStringLiteral("Leer las recetas"), [&] { motor_->Recarga(); });
    if (composicion_->cambiada()) {
        return;  // el árbol se rehará al grabar la toma
    }
    const QString clave = claveActual_;
    claveActual_.clear();
    reconstruye(clave);
}

void frmSeleccionMenu::vuelveAlArbol() {
    izquierda_->setCurrentIndex(0);
    const bool esToma = composicion_ && composicion_->abierta();
    alimentos_->setEnabled(esToma);
    recetas_->setEnabled(esToma);
}

void frmSeleccionMenu::alAgregar(int clase, double cantidad, int id) {
    resumenIngestas_->AplicaElemento(clase, cantidad, id);
}

QString frmSeleccionMenu::claveDeLaComposicion() const {
    const int idMenu = composicion_->presentador().idMenu();
    for (const NodoMenu& estudio : arbolMenu_.Raiz().hijos) {
        for (const NodoMenu& dia : estudio.hijos) {
            for (const NodoMenu& toma : dia.hijos) {
                if (toma.clase == ClaseNodo::Toma && toma.id == idMenu) {
                    return toma.clave;
                }
            }
        }
    }
    return {};
}

void frmSeleccionMenu::refrescaElementosToma() {
    // Mientras se compone, la toma del árbol enseña las filas de la
    // composición; las recetas se abren en sus ingredientes al grabar.
    const QString claveToma = claveDeLaComposicion();
    QTreeWidgetItem* toma = itemDe(claveToma);
    if (!toma || !composicion_->abierta()) {
        return;
    }
    llenando_ = true;
    qDeleteAll(toma->takeChildren());
    for (const diets::FilaComposicion& fila : composicion_->presentador().Filas()) {
        NodoMenu nodo;
        const bool receta = fila.tipo == u'R';
        nodo.clave = claveToma + QString::number(fila.id) + (receta ? u'R' : u'A');
        nodo.clase = receta ? ClaseNodo::Receta : ClaseNodo::Alimento;
        nodo.id = fila.id;
        nodo.texto = fila.nombre;
        nodo.imagen = receta ? QStringLiteral("R") : QStringLiteral("G%1").arg(fila.grupo);
        nodo.cantidad = fila.bruto;
        nodo.negrita = receta;
        nodo.color = core::ColorDeTipo(QString(fila.tipo));
        llenaNodo(new QTreeWidgetItem(toma), nodo);
    }
    llenando_ = false;
    actualizaDiaEnResumen(claveToma);
}

void frmSeleccionMenu::actualizaDiaEnResumen(const QString& claveToma) {
    // El día de la toma que se compone: sus otras tomas como están grabadas
    // y esta como está en la composición.
    const diets::PresentadorComposicion& toma = composicion_->presentador();
    const NodoMenu* dia = arbolMenu_.Padre(claveToma);
    if (!dia || dia->clase != ClaseNodo::Dia) {
        return;
    }
    try {
        foods::VectorNutrientes ingesta{};
        for (const NodoMenu& otra : dia->hijos) {
            if (otra.clase == ClaseNodo::Toma && otra.id != toma.idMenu()) {
                ingesta += motor_->Toma(otra.id);
            }
        }
        for (const diets::FilaComposicion& fila : toma.Filas()) {
            ingesta += motor_->Elemento(fila.tipo == u'R' ? 'R' : 'A', fila.id, fila.bruto);
        }
        resumenEncuesta_->CambiaDia(dia->id, ingesta);
    } catch (const core::ErrorBaseDeDatos& error) {
        MuestraErrorInesperado(this, QStringLiteral("Calcular el resumen del día"), error);
    } catch (const foods::ErrorRecetaCircular& error) {
        Avisa(this, error.mensaje());
    }
}

}  // namespace trofalia::ui
