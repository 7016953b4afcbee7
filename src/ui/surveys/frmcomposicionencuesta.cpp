#include "ui/surveys/frmcomposicionencuesta.h"

#include <QAction>
#include <QApplication>
#include <QDateTime>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QToolBar>
#include <QVBoxLayout>
#include <functional>

#include "core/contexto.h"
#include "core/funcionesgenerales.h"
#include "surveys/diasestudio.h"
#include "surveys/informesencuesta.h"
#include "ui/common/barraedicion.h"
#include "ui/common/mensajes.h"
#include "ui/common/politicaerrores.h"
#include "ui/common/visorinforme.h"
#include "ui/diets/frmdietasintercambios.h"
#include "ui/surveys/calendarioencuesta.h"
#include "ui/surveys/frmeligeingestas.h"

namespace trofalia::ui {

namespace {

const QString kApuntesSinNombre =
    QStringLiteral("Escriba el nombre del día para poder grabar sus apuntes.");

QAction* AnadeBoton(QToolBar* barra, const QString& clave, const QString& texto,
                    const QString& ayuda) {
    QAction* accion = barra->addAction(texto);
    accion->setObjectName(clave);
    accion->setToolTip(ayuda);
    return accion;
}

// Cualquier pulsación del ratón sobre el calendario elige el día bajo el
// puntero; la del botón derecho abre además el menú de los días.
class RatonCalendario : public QObject {
public:
    RatonCalendario(QTableView* rejilla, std::function<void(int)> elige,
                    std::function<void(const QPoint&)> menu)
        : QObject(rejilla), rejilla_(rejilla), elige_(std::move(elige)), menu_(std::move(menu)) {
        rejilla_->viewport()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* evento) override {
        if (evento->type() != QEvent::MouseButtonPress) {
            return false;
        }
        const auto* raton = static_cast<QMouseEvent*>(evento);
        const QModelIndex indice = rejilla_->indexAt(raton->position().toPoint());
        if (!indice.isValid() || !rejilla_->isEnabled()) {
            return false;
        }
        rejilla_->setCurrentIndex(indice);
        elige_(indice.data(ModeloCalendarioEncuesta::kRolDia).toInt());
        if (raton->button() == Qt::RightButton) {
            menu_(rejilla_->viewport()->mapToGlobal(raton->position().toPoint()));
            return true;
        }
        return false;
    }

private:
    QTableView* rejilla_;
    std::function<void(int)> elige_;
    std::function<void(const QPoint&)> menu_;
};

}  // namespace

frmComposicionEncuesta::frmComposicionEncuesta(QSqlDatabase db, QWidget* padre)
    : QWidget(padre), db_(db), presentador_(db) {
    setObjectName(QStringLiteral("frmComposicionEncuesta"));
    setWindowTitle(QStringLiteral("Composición del estudio"));
    auto* principal = new QVBoxLayout(this);

    auto* cabecera = new QHBoxLayout();
    barra_ = new BarraEdicion(this);
    barra_->informe()->setVisible(false);
    cabecera->addWidget(barra_);
    cabecera->addStretch();
    lblTitulo_ = new QLabel(this);
    lblTitulo_->setObjectName(QStringLiteral("lblTitulo"));
    QFont negrita = lblTitulo_->font();
    negrita.setBold(true);
    lblTitulo_->setFont(negrita);
    cabecera->addWidget(lblTitulo_);
    principal->addLayout(cabecera);

    auto* datos = new QGridLayout();
    txtNombre_ = new QLineEdit(this);
    txtNombre_->setObjectName(QStringLiteral("txtNombre"));
    txtNombre_->setMaxLength(255);
    txtDescripcion_ = new QLineEdit(this);
    txtDescripcion_->setObjectName(QStringLiteral("txtDescripcion"));
    txtDescripcion_->setMaxLength(255);
    auto* etiquetaNombre = new QLabel(QStringLiteral("&Denominación"), this);
    etiquetaNombre->setBuddy(txtNombre_);
    auto* etiquetaDescripcion = new QLabel(QStringLiteral("D&escripción"), this);
    etiquetaDescripcion->setBuddy(txtDescripcion_);
    datos->addWidget(etiquetaNombre, 0, 0);
    datos->addWidget(txtNombre_, 0, 1);
    datos->addWidget(etiquetaDescripcion, 1, 0);
    datos->addWidget(txtDescripcion_, 1, 1);
    principal->addLayout(datos);

    auto* cuerpo = new QHBoxLayout();
    auto* zonaCalendario = new QVBoxLayout();
    auto* barraCalendario = new QHBoxLayout();
    tlbCalendario_ = new QToolBar(this);
    tlbCalendario_->setObjectName(QStringLiteral("tlbCalendario"));
    tlbCalendario_->setToolButtonStyle(Qt::ToolButtonTextOnly);
    accIngestas_ =
        AnadeBoton(tlbCalendario_, QStringLiteral("Encuesta"), QStringLiteral("Ingestas"),
                   QStringLiteral("Definir las ingestas del día seleccionado."));
    accIntercambio_ =
        AnadeBoton(tlbCalendario_, QStringLiteral("Intercambio"), QStringLiteral("Intercambio"),
                   QStringLiteral("Asociar al día una matriz de intercambios."));
    tlbCalendario_->addSeparator();
    QAction* confeccionar =
        AnadeBoton(tlbCalendario_, QStringLiteral("Confeccionar"), QStringLiteral("Confección"),
                   QStringLiteral("Iniciar la confección."));
    tlbCalendario_->addSeparator();
    QAction* copiar = AnadeBoton(tlbCalendario_, QStringLiteral("Copiar"), QStringLiteral("Copiar"),
                                 QStringLiteral("Copiar"));
    QAction* pegarEsquema =
        AnadeBoton(tlbCalendario_, QStringLiteral("PegarEsquema"), QStringLiteral("Pegar Esquema"),
                   QStringLiteral("Pegar Esquema."));
    QAction* pegarContenido =
        AnadeBoton(tlbCalendario_, QStringLiteral("PegarContenido"), QStringLiteral("Pegar Todo"),
                   QStringLiteral("Pegar Contenido."));
    barraCalendario->addWidget(tlbCalendario_);
    barraCalendario->addStretch();
    lblDiaEnCalendario_ = new QLabel(this);
    lblDiaEnCalendario_->setObjectName(QStringLiteral("lblDiaEnCalendario"));
    lblDiaEnCalendario_->setFont(negrita);
    barraCalendario->addWidget(lblDiaEnCalendario_);
    zonaCalendario->addLayout(barraCalendario);

    modelo_ = new ModeloCalendarioEncuesta(this);
    grdEncuesta_ = new QTableView(this);
    grdEncuesta_->setObjectName(QStringLiteral("grdEncuesta"));
    grdEncuesta_->setModel(modelo_);
    grdEncuesta_->setItemDelegate(new DelegadoCalendarioEncuesta(grdEncuesta_));
    grdEncuesta_->setSelectionMode(QAbstractItemView::SingleSelection);
    grdEncuesta_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdEncuesta_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grdEncuesta_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grdEncuesta_->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    grdEncuesta_->verticalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    grdEncuesta_->horizontalHeader()->setSectionsClickable(false);
    grdEncuesta_->verticalHeader()->setSectionsClickable(false);
    grdEncuesta_->setMinimumSize(420, 260);
    zonaCalendario->addWidget(grdEncuesta_, 1);
    // Qué ingesta es cada barrita, con su color.
    auto* leyenda = new QHBoxLayout();
    for (int codigo = 1; codigo <= 7; ++codigo) {
        auto* etiqueta = new QLabel(this);
        etiqueta->setObjectName(QStringLiteral("lblLeyenda%1").arg(codigo));
        leyenda_ << etiqueta;
        leyenda->addWidget(etiqueta);
    }
    leyenda->addStretch();
    zonaCalendario->addLayout(leyenda);
    cuerpo->addLayout(zonaCalendario, 3);

    mnuEncuestaCopiarPegar_ = new QMenu(this);
    mnuEncuestaCopiarPegar_->setObjectName(QStringLiteral("mnuEncuestaCopiarPegar"));
    QAction* copiarDia = mnuEncuestaCopiarPegar_->addAction(QStringLiteral("Copiar día"));
    copiarDia->setObjectName(QStringLiteral("CopiarDia"));
    QAction* pegarEstructura =
        mnuEncuestaCopiarPegar_->addAction(QStringLiteral("Pegar sólo estructura"));
    pegarEstructura->setObjectName(QStringLiteral("PegarEstructura"));
    QAction* pegarCompleto =
        mnuEncuestaCopiarPegar_->addAction(QStringLiteral("Pegar día completo"));
    pegarCompleto->setObjectName(QStringLiteral("PegarCompleto"));
    mnuEncuestaCopiarPegar_->addSeparator();
    QAction* eliminarDia = mnuEncuestaCopiarPegar_->addAction(QStringLiteral("Eliminar día"));
    eliminarDia->setObjectName(QStringLiteral("EliminarDia"));

    auto* lateral = new QVBoxLayout();
    auto* bloc = new QGroupBox(QStringLiteral("Bloc de Apuntes"), this);
    bloc->setObjectName(QStringLiteral("fraApuntes"));
    auto* apuntes = new QVBoxLayout(bloc);
    tlbDescripcionDieta_ = new QToolBar(bloc);
    tlbDescripcionDieta_->setObjectName(QStringLiteral("tlbDescripcionDieta"));
    tlbDescripcionDieta_->setToolButtonStyle(Qt::ToolButtonTextOnly);
    QAction* grabaApuntes = AnadeBoton(tlbDescripcionDieta_, QStringLiteral("Grabar"),
                                       QStringLiteral("Grabar"), QStringLiteral("Grabar"));
    QAction* fechaHora =
        AnadeBoton(tlbDescripcionDieta_, QStringLiteral("FechaHora"),
                   QStringLiteral("Fecha y Hora"), QStringLiteral("Insertar fecha y hora."));
    QAction* limpia = AnadeBoton(tlbDescripcionDieta_, QStringLiteral("Limpia"),
                                 QStringLiteral("Borra"), QStringLiteral("Limpiar descripción."));
    apuntes->addWidget(tlbDescripcionDieta_);
    txtNombreDieta_ = new QLineEdit(bloc);
    txtNombreDieta_->setObjectName(QStringLiteral("txtNombreDieta"));
    txtNombreDieta_->setMaxLength(255);
    txtNombreDieta_->setToolTip(QStringLiteral("Nombre del día"));
    apuntes->addWidget(txtNombreDieta_);
    txtDescripcionDieta_ = new QPlainTextEdit(bloc);
    txtDescripcionDieta_->setObjectName(QStringLiteral("txtDescripcionDieta"));
    txtDescripcionDieta_->setTabChangesFocus(true);
    apuntes->addWidget(txtDescripcionDieta_, 1);
    lateral->addWidget(bloc, 1);

    cmdInformeEncuesta_ = new QPushButton(Icono(QStringLiteral("btnReporte")),
                                          QStringLiteral("Informe de Encuesta"), this);
    cmdInformeEncuesta_->setObjectName(QStringLiteral("cmdInformeEncuesta"));
    cmdRecetasEncuesta_ = new QPushButton(Icono(QStringLiteral("btnReporte")),
                                          QStringLiteral("Recetas de la Encuesta"), this);
    cmdRecetasEncuesta_->setObjectName(QStringLiteral("cmdRecetasEncuesta"));
    lateral->addWidget(cmdInformeEncuesta_);
    lateral->addWidget(cmdRecetasEncuesta_);
    cuerpo->addLayout(lateral, 1);
    principal->addLayout(cuerpo, 1);

    setTabOrder(txtNombre_, txtDescripcion_);
    setTabOrder(txtDescripcion_, grdEncuesta_);
    setTabOrder(grdEncuesta_, txtNombreDieta_);
    setTabOrder(txtNombreDieta_, txtDescripcionDieta_);
    setTabOrder(txtDescripcionDieta_, cmdInformeEncuesta_);
    setTabOrder(cmdInformeEncuesta_, cmdRecetasEncuesta_);

    connect(txtNombre_, &QLineEdit::textEdited, this,
            [this](const QString& texto) { presentador_.nombre = texto; });
    connect(txtDescripcion_, &QLineEdit::textEdited, this,
            [this](const QString& texto) { presentador_.descripcion = texto; });
    connect(txtNombreDieta_, &QLineEdit::textEdited, this,
            [this](const QString& texto) { presentador_.nombreDia = texto; });
    connect(txtDescripcionDieta_, &QPlainTextEdit::textChanged, this, [this] {
        if (mostrando_) {
            return;
        }
        QString texto = txtDescripcionDieta_->toPlainText();
        if (texto.size() > surveys::kLongitudApuntes) {
            texto.truncate(surveys::kLongitudApuntes);
            mostrando_ = true;
            txtDescripcionDieta_->setPlainText(texto);
            txtDescripcionDieta_->moveCursor(QTextCursor::End);
            mostrando_ = false;
        }
        presentador_.apuntesDia = texto;
    });

    connect(barra_, &BarraEdicion::editarPulsado, this, [this] {
        presentador_.Editar();
        muestra();
        txtNombre_->setFocus();
    });
    connect(barra_, &BarraEdicion::grabarPulsado, this, &frmComposicionEncuesta::grabar);
    connect(barra_, &BarraEdicion::cancelarPulsado, this, &frmComposicionEncuesta::cancelar);
    connect(barra_, &BarraEdicion::salirPulsado, this, &frmComposicionEncuesta::Cerrar);

    connect(accIngestas_, &QAction::triggered, this, &frmComposicionEncuesta::ingestas);
    connect(accIntercambio_, &QAction::triggered, this, &frmComposicionEncuesta::intercambio);
    connect(confeccionar, &QAction::triggered, this, &frmComposicionEncuesta::confeccionar);
    connect(copiar, &QAction::triggered, this, &frmComposicionEncuesta::copiar);
    connect(pegarEsquema, &QAction::triggered, this, [this] { pegar(false); });
    connect(pegarContenido, &QAction::triggered, this, [this] { pegar(true); });
    connect(copiarDia, &QAction::triggered, this, &frmComposicionEncuesta::copiar);
    connect(pegarEstructura, &QAction::triggered, this, [this] { pegar(false); });
    connect(pegarCompleto, &QAction::triggered, this, [this] { pegar(true); });
    connect(eliminarDia, &QAction::triggered, this, &frmComposicionEncuesta::eliminarDia);

    connect(grabaApuntes, &QAction::triggered, this, &frmComposicionEncuesta::grabaApuntes);
    connect(fechaHora, &QAction::triggered, this, &frmComposicionEncuesta::insertaFechaHora);
    connect(limpia, &QAction::triggered, this, &frmComposicionEncuesta::borraApuntes);
    connect(cmdInformeEncuesta_, &QPushButton::clicked, this,
            &frmComposicionEncuesta::informeEncuesta);
    connect(cmdRecetasEncuesta_, &QPushButton::clicked, this,
            &frmComposicionEncuesta::informeRecetas);

    // El teclado mueve el día elegido; el ratón lo elige con cualquier botón.
    connect(grdEncuesta_->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& actual) {
                if (!mostrando_ && actual.isValid()) {
                    eligeDia(actual.data(ModeloCalendarioEncuesta::kRolDia).toInt());
                }
            });
    // Desde el teclado, el menú de los días se abre sobre el día elegido.
    auto* menuTeclado = new QAction(grdEncuesta_);
    menuTeclado->setShortcuts({QKeySequence(Qt::Key_Menu), QKeySequence(Qt::SHIFT | Qt::Key_F10)});
    menuTeclado->setShortcutContext(Qt::WidgetShortcut);
    grdEncuesta_->addAction(menuTeclado);
    connect(menuTeclado, &QAction::triggered, this, [this] {
        const QModelIndex actual = grdEncuesta_->currentIndex();
        if (actual.isValid()) {
            eligeDia(actual.data(ModeloCalendarioEncuesta::kRolDia).toInt());
            mnuEncuestaCopiarPegar_->popup(
                grdEncuesta_->viewport()->mapToGlobal(grdEncuesta_->visualRect(actual).center()));
        }
    });
    new RatonCalendario(
        grdEncuesta_, [this](int dia) { eligeDia(dia); },
        [this](const QPoint& donde) { mnuEncuestaCopiarPegar_->popup(donde); });
}

bool frmComposicionEncuesta::Abrir(int idPaciente, std::optional<int> idEncuesta,
                                   surveys::TipoEstudio tipo) {
    const bool abierta = EjecutaProtegido(this, QStringLiteral("abrir el estudio"), [&] {
        presentador_.Abre(idPaciente, idEncuesta, tipo);
        leyendaIngestas();
    });
    if (!abierta) {
        return false;
    }
    core::ContextoActual::instancia().MuestraEvento(presentador_.TextoEvento());
    accIngestas_->setVisible(presentador_.BotonIngestasVisible());
    accIntercambio_->setVisible(presentador_.BotonIntercambioVisible());
    muestra();
    show();
    if (presentador_.modo() == surveys::ModoEncuesta::Edicion) {
        txtNombre_->setFocus();
    }
    return true;
}

void frmComposicionEncuesta::leyendaIngestas() {
    if (!leyenda_.constFirst()->text().isEmpty()) {
        return;
    }
    QStringList nombres;
    for (int codigo = 1; codigo <= 7; ++codigo) {
        nombres << core::NombreDeIngesta(db_, codigo);
    }
    modelo_->FijaNombresIngestas(nombres);
    for (int codigo = 1; codigo <= 7; ++codigo) {
        leyenda_[codigo - 1]->setText(
            QStringLiteral("<span style=\"color:%1\">&#9632;</span> %2")
                .arg(DelegadoCalendarioEncuesta::ColorIngesta(codigo, false).name(),
                     nombres.at(codigo - 1).toHtmlEscaped()));
    }
}

void frmComposicionEncuesta::Cerrar() {
    hide();
    emit cerrado();
}

void frmComposicionEncuesta::muestra() {
    const surveys::ControlesEncuesta controles = presentador_.Controles();
    mostrando_ = true;
    txtNombre_->setText(presentador_.nombre);
    txtDescripcion_->setText(presentador_.descripcion);
    txtNombre_->setReadOnly(!controles.nombreYDescripcion);
    txtDescripcion_->setReadOnly(!controles.nombreYDescripcion);
    barra_->editar()->setEnabled(controles.editar);
    barra_->grabar()->setEnabled(controles.grabar);
    barra_->cancelar()->setEnabled(controles.cancelar);
    barra_->salir()->setEnabled(controles.salir);
    grdEncuesta_->setEnabled(controles.calendario);
    tlbCalendario_->setEnabled(controles.calendario);
    cmdInformeEncuesta_->setEnabled(controles.informes);
    cmdRecetasEncuesta_->setEnabled(controles.informes);
    lblTitulo_->setText(presentador_.TituloDias());
    mostrando_ = false;
    muestraDia();
}

void frmComposicionEncuesta::muestraDia() {
    const surveys::ControlesEncuesta controles = presentador_.Controles();
    mostrando_ = true;
    const int dia = presentador_.diaActual();
    modelo_->Refresca(presentador_.calendario(), presentador_.tipo(), dia);
    const QModelIndex indice = modelo_->IndiceDelDia(dia);
    if (indice.isValid()) {
        grdEncuesta_->setCurrentIndex(indice);
    } else {
        grdEncuesta_->clearSelection();
    }
    lblDiaEnCalendario_->setText(presentador_.TituloDia());
    txtNombreDieta_->setText(presentador_.nombreDia);
    txtDescripcionDieta_->setPlainText(presentador_.apuntesDia);
    txtNombreDieta_->setEnabled(controles.apuntes);
    txtDescripcionDieta_->setEnabled(controles.apuntes);
    tlbDescripcionDieta_->setEnabled(controles.apuntes);
    mostrando_ = false;
}

void frmComposicionEncuesta::recarga() {
    EjecutaProtegido(this, QStringLiteral("leer el estudio"), [this] { presentador_.Recarga(); });
    muestra();
}

void frmComposicionEncuesta::eligeDia(int dia) {
    if (dia == presentador_.diaActual()) {
        return;
    }
    presentador_.SeleccionaDia(dia);
    muestraDia();
}

void frmComposicionEncuesta::responde(const surveys::RespuestaBoton& respuesta) {
    switch (respuesta.icono) {
        case surveys::IconoMensaje::Informacion:
            Informa(this, respuesta.mensaje);
            break;
        case surveys::IconoMensaje::Advertencia:
            Avisa(this, respuesta.mensaje);
            break;
        case surveys::IconoMensaje::Error:
            MuestraError(this, respuesta.mensaje);
            break;
    }
}

void frmComposicionEncuesta::grabar() {
    const bool nuevo = !presentador_.idEncuesta();
    const QDate hoy = QDate::currentDate();
    QString mensaje;
    if (EjecutaProtegido(this, QStringLiteral("grabar el estudio"),
                         [&] { mensaje = presentador_.Grabar(hoy); })) {
        if (nuevo) {
            // El estudio nuevo lleva la fecha de hoy: es la del evento en curso.
            core::ContextoActual::instancia().setFechaEventoActual(hoy);
        }
        muestra();
        Informa(this, mensaje);
    }
}

void frmComposicionEncuesta::cancelar() {
    surveys::ResultadoCancelar resultado = surveys::ResultadoCancelar::Recargado;
    if (!EjecutaProtegido(this, QStringLiteral("volver a leer el estudio"),
                          [&] { resultado = presentador_.Cancelar(); })) {
        return;
    }
    if (resultado == surveys::ResultadoCancelar::Abandonado) {
        Cerrar();
        return;
    }
    muestra();
}

void frmComposicionEncuesta::ingestas() {
    const surveys::RespuestaBoton respuesta = presentador_.PulsaIngestas();
    if (respuesta.accion != surveys::AccionBoton::EligeIngestas) {
        responde(respuesta);
        return;
    }
    std::optional<surveys::EleccionIngestas> eleccion;
    if (!EjecutaProtegido(this, QStringLiteral("leer las ingestas del día"),
                          [&] { eleccion = presentador_.EligeIngestas(); })) {
        return;
    }
    auto* dialogo = new frmEligeIngestas(db_, std::move(*eleccion), this);
    dialogo->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialogo, &QDialog::accepted, this, [this] { recarga(); });
    dialogo->open();
}

void frmComposicionEncuesta::intercambio() {
    const surveys::RespuestaBoton respuesta = presentador_.PulsaIntercambio();
    if (respuesta.accion != surveys::AccionBoton::AbreIntercambios || !presentador_.idEncuesta()) {
        responde(respuesta);
        return;
    }
    if (!intercambios_) {
        intercambios_ = new frmDietasIntercambios(db_, this);
        intercambios_->setWindowFlag(Qt::Window);
        connect(intercambios_, &frmDietasIntercambios::terminado, this, [this] {
            // El día diseñado ya tiene sus tomas y su valoración: el estudio
            // se vuelve a leer antes de mostrarse.
            recarga();
            show();
        });
        connect(intercambios_, &frmDietasIntercambios::cerrado, this, &QWidget::show);
    }
    if (!intercambios_->Abrir(presentador_.idPaciente(), *presentador_.idEncuesta(),
                              presentador_.diaActual())) {
        return;
    }
    // El asistente es una ventana propia, hija de esta (deshabilitar el
    // estudio lo deshabilitaría también): el estudio solo se oculta.
    hide();
}

void frmComposicionEncuesta::confeccionar() {
    const surveys::RespuestaBoton respuesta = presentador_.PulsaConfeccionar();
    if (respuesta.accion != surveys::AccionBoton::Confecciona || !presentador_.idEncuesta()) {
        responde(respuesta);
        return;
    }
    // Abrir el árbol lee el estudio entero: el puntero espera mientras tanto.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    hide();
    emit pideConfeccion(*presentador_.idEncuesta());
    if (QApplication::overrideCursor()) {
        QApplication::restoreOverrideCursor();
    }
}

void frmComposicionEncuesta::copiar() {
    if (const auto mensaje = presentador_.PulsaCopiar()) {
        Informa(this, *mensaje);
    }
}

void frmComposicionEncuesta::pegar(bool completo) {
    const int dia = presentador_.diaActual();
    const std::optional<int> idEncuesta = presentador_.idEncuesta();
    if (dia == 0 || !idEncuesta) {
        Informa(this, surveys::kSeleccioneDia);
        return;
    }
    surveys::ComprobacionPegado comprobacion = surveys::ComprobacionPegado::NadaQuePegar;
    if (!EjecutaProtegido(this, QStringLiteral("pegar el día"), [&] {
            comprobacion = presentador_.portapapeles().CompruebaPegado(db_, *idEncuesta, dia);
        })) {
        return;
    }
    switch (comprobacion) {
        case surveys::ComprobacionPegado::NadaQuePegar:
            Informa(this, surveys::kNadaQuePegar);
            return;
        case surveys::ComprobacionPegado::DestinoConContenido:
            Avisa(this, surveys::kDiaConContenido);
            return;
        case surveys::ComprobacionPegado::CopiaInexistente:
            Avisa(this, surveys::kDiaCopiadoInexistente);
            return;
        case surveys::ComprobacionPegado::Preguntar:
            break;
    }
    if (Pregunta(this, presentador_.portapapeles().PreguntaPegar(dia)) != QMessageBox::Yes) {
        return;
    }
    EjecutaProtegido(this, QStringLiteral("pegar el día"),
                     [&] { presentador_.portapapeles().Pega(db_, *idEncuesta, dia, completo); });
    recarga();
}

void frmComposicionEncuesta::eliminarDia() {
    const int dia = presentador_.diaActual();
    const std::optional<int> idEncuesta = presentador_.idEncuesta();
    if (dia == 0 || !idEncuesta) {
        Informa(this, surveys::kSeleccioneDia);
        return;
    }
    if (Pregunta(this, surveys::PortapapelesDias::PreguntaEliminar(dia),
                 QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel,
                 QMessageBox::No) != QMessageBox::Yes) {
        return;
    }
    EjecutaProtegido(this, QStringLiteral("eliminar el día"),
                     [&] { surveys::BorraDieta(db_, *idEncuesta, dia); });
    recarga();
}

void frmComposicionEncuesta::grabaApuntes() {
    if (const auto impide = presentador_.ImpideApuntes()) {
        Informa(this, *impide);
        return;
    }
    bool grabado = false;
    if (!EjecutaProtegido(this, QStringLiteral("grabar los apuntes del día"),
                          [&] { grabado = presentador_.GrabaApuntes(); })) {
        return;
    }
    if (!grabado) {
        Avisa(this, kApuntesSinNombre);
        return;
    }
    muestraDia();
}

void frmComposicionEncuesta::insertaFechaHora() {
    const QString ahora =
        QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    if (const auto mensaje = presentador_.InsertaFechaHora(ahora)) {
        Informa(this, *mensaje);
        return;
    }
    mostrando_ = true;
    txtDescripcionDieta_->setPlainText(presentador_.apuntesDia);
    mostrando_ = false;
    txtDescripcionDieta_->moveCursor(QTextCursor::End);
    txtDescripcionDieta_->setFocus();
}

void frmComposicionEncuesta::borraApuntes() {
    if (const auto impide = presentador_.ImpideApuntes()) {
        Informa(this, *impide);
        return;
    }
    if (Pregunta(this, surveys::kPreguntaBorrarApuntes,
                 QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel,
                 QMessageBox::No) != QMessageBox::Yes) {
        return;
    }
    presentador_.LimpiaApuntes();
    mostrando_ = true;
    txtDescripcionDieta_->clear();
    mostrando_ = false;
}

void frmComposicionEncuesta::informeEncuesta() {
    const std::optional<int> idEncuesta = presentador_.idEncuesta();
    if (!idEncuesta) {
        return;
    }
    cmdInformeEncuesta_->setEnabled(false);
    std::optional<core::ModeloInforme> informe;
    if (EjecutaProtegido(this, QStringLiteral("preparar el informe de la encuesta"),
                         [&] { informe = surveys::InformeEncuesta(db_, *idEncuesta); }) &&
        informe) {
        VerInforme(this, *informe);
    }
    cmdInformeEncuesta_->setEnabled(presentador_.Controles().informes);
}

void frmComposicionEncuesta::informeRecetas() {
    const std::optional<int> idEncuesta = presentador_.idEncuesta();
    if (!idEncuesta) {
        return;
    }
    cmdRecetasEncuesta_->setEnabled(false);
    std::optional<core::ModeloInforme> informe;
    const bool leido =
        EjecutaProtegido(this, QStringLiteral("preparar el informe de las recetas"),
                         [&] { informe = surveys::InformeRecetasEncuesta(db_, *idEncuesta); });
    if (leido && !informe) {
        Informa(this, surveys::kSinRecetas);
    } else if (informe) {
        VerInforme(this, *informe);
    }
    cmdRecetasEncuesta_->setEnabled(presentador_.Controles().informes);
}

}  // namespace trofalia::ui
