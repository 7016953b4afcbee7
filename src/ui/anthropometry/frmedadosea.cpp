#include "ui/anthropometry/frmedadosea.h"

#include <QAction>
#include <QButtonGroup>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QImage>
#include <QImageReader>
#include <QLabel>
#include <QMouseEvent>
#include <QSaveFile>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>
#include <QStackedWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "core/contexto.h"
#include "core/numeros.h"
#include "core/ubicaciones.h"
#include "ui/anthropometry/dibujomano.h"
#include "ui/common/barraedicion.h"
#include "ui/common/mensajes.h"
#include "ui/common/politicaerrores.h"
#include "ui/patients/fotopaciente.h"

namespace trofalia::ui {

using anthropometry::kElementosOseos;
using anthropometry::kElementosRUS;
using anthropometry::kEstadiosOseos;
using anthropometry::LetraEstadioOseo;

namespace {

// El dibujo del elemento que trae la instalación o, si no lo trae, el
// esquema de la mano con el elemento resaltado.
QPixmap DibujoDelElemento(int elemento, QSize tamano) {
    const QPixmap instalado(
        anthropometry::RutaDibujoElementoOseo(elemento, core::DirectorioSistema()));
    return instalado.isNull() ? DibujaMano(elemento, tamano) : instalado;
}

const QString kSinEstadio = QStringLiteral(
    "QToolButton { background: white; border: 1px solid palette(mid); border-radius: 3px; }"
    "QToolButton:checked { border: 2px solid #2a7ab0; }");
const QString kConEstadio = QStringLiteral(
    "QToolButton { background: #ffe97a; border: 1px solid #b8a030; border-radius: 3px; }"
    "QToolButton:checked { border: 2px solid #2a7ab0; }");

QString textoDescripcion(const QString& descripcion) {
    QString texto = descripcion;
    return texto.replace(QStringLiteral("/ "), QStringLiteral("\n\n"));
}

}  // namespace

frmModuloOseo::frmModuloOseo(QSqlDatabase db, QWidget* padre)
    : QWidget(padre), db_(db), presentador_(db) {
    setObjectName(QStringLiteral("frmModuloOseo"));
    setWindowTitle(QStringLiteral("Maduración Osea"));
    auto* principal = new QVBoxLayout(this);
    auto* barras = new QHBoxLayout();
    barra_ = new BarraEdicion(this);
    barra_->informe()->setVisible(false);
    barras->addWidget(barra_);
    tlbOseo_ = new QToolBar(this);
    tlbOseo_->setObjectName(QStringLiteral("tlbOseo"));
    tlbOseo_->setToolButtonStyle(Qt::ToolButtonTextOnly);
    const auto accion = [this](const QString& texto, const QString& ayuda) {
        QAction* a = tlbOseo_->addAction(texto);
        a->setObjectName(texto);
        a->setToolTip(ayuda);
        return a;
    };
    definir_ = accion(QStringLiteral("Definir."), QStringLiteral("Definir elemento seleccionado."));
    aceptar_ = accion(QStringLiteral("Aceptar"), QStringLiteral("Aceptar estadio."));
    volver_ = accion(QStringLiteral("Volver"), QStringLiteral("Cancelar definición."));
    tlbOseo_->addSeparator();
    radiog_ = accion(QStringLiteral("Radiog."), QStringLiteral("Cargar radiografía"));
    tlbOseo_->addSeparator();
    importar_ = accion(QStringLiteral("Importar tabla de puntuaciones…"),
                       QStringLiteral("Importar las puntuaciones de los estadios desde un fichero "
                                      "CSV"));
    barras->addWidget(tlbOseo_);
    barras->addStretch();
    principal->addLayout(barras);

    auto* cabecera = new QHBoxLayout();
    lblFecha_ = new QLabel(this);
    lblFecha_->setObjectName(QStringLiteral("lblFecha"));
    cabecera->addWidget(lblFecha_);
    cabecera->addStretch();
    principal->addLayout(cabecera);
    lblNota_ = new QLabel(this);
    lblNota_->setObjectName(QStringLiteral("lblNota"));
    lblNota_->setWordWrap(true);
    lblNota_->setStyleSheet(QStringLiteral("color: #a03000;"));
    principal->addWidget(lblNota_);

    auto* cuerpo = new QHBoxLayout();
    paginas_ = new QStackedWidget(this);
    resumen_ = new QWidget(paginas_);
    vistaEstadio_ = new QWidget(paginas_);
    construyeResumen(resumen_);
    construyeVistaEstadio(vistaEstadio_);
    paginas_->addWidget(resumen_);
    paginas_->addWidget(vistaEstadio_);
    cuerpo->addWidget(paginas_, 3);
    auto* panel = new QGroupBox(QStringLiteral("Radiografía"), this);
    construyeRadiografia(panel);
    cuerpo->addWidget(panel, 2);
    principal->addLayout(cuerpo, 1);

    connect(barra_, &BarraEdicion::editarPulsado, this, [this] {
        presentador_.Editar();
        muestra();
    });
    connect(barra_, &BarraEdicion::grabarPulsado, this, [this] { grabar(); });
    connect(barra_, &BarraEdicion::cancelarPulsado, this, [this] { cancelar(); });
    connect(barra_, &BarraEdicion::salirPulsado, this, [this] { Cerrar(); });
    connect(definir_, &QAction::triggered, this, [this] { definir(); });
    connect(aceptar_, &QAction::triggered, this, [this] { aceptar(); });
    connect(volver_, &QAction::triggered, this, [this] { volver(); });
    connect(radiog_, &QAction::triggered, this, [this] { radiografia(); });
    connect(importar_, &QAction::triggered, this, [this] { importar(); });
}

void frmModuloOseo::construyeResumen(QWidget* pagina) {
    auto* disposicion = new QVBoxLayout(pagina);
    disposicion->setContentsMargins(0, 0, 0, 0);
    grupoElementos_ = new QButtonGroup(pagina);
    grupoElementos_->setExclusive(true);
    const QStringList titulos = {QStringLiteral("Radio, cúbito y dedos I, III y V (RUS)"),
                                 QStringLiteral("Carpo")};
    for (int bloque = 0; bloque < 2; ++bloque) {
        auto* grupo = new QGroupBox(titulos.at(bloque), pagina);
        auto* rejilla = new QGridLayout(grupo);
        const int primero = bloque == 0 ? 1 : anthropometry::kPrimerCarpiano;
        const int ultimo = bloque == 0 ? kElementosRUS : kElementosOseos;
        for (int elemento = primero; elemento <= ultimo; ++elemento) {
            auto* boton = new QToolButton(grupo);
            boton->setObjectName(
                QStringLiteral("btnElemento%1").arg(elemento, 2, 10, QLatin1Char('0')));
            boton->setCheckable(true);
            boton->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
            boton->setIcon(QIcon(DibujoDelElemento(elemento, QSize(60, 84))));
            boton->setIconSize(QSize(30, 42));
            boton->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
            boton->setMinimumHeight(48);
            grupoElementos_->addButton(boton, elemento);
            const int indice = elemento - primero;
            rejilla->addWidget(boton, indice / 4, indice % 4);
            elementos_.push_back(boton);
        }
        disposicion->addWidget(grupo);
    }
    connect(grupoElementos_, &QButtonGroup::idClicked, this,
            [this](int elemento) { presentador_.EligeElemento(elemento); });

    auto* edades = new QGroupBox(QStringLiteral("Edad ósea"), pagina);
    auto* rejilla = new QGridLayout(edades);
    const auto fila = [edades, rejilla](int n, const QString& texto, const QString& nombre) {
        rejilla->addWidget(new QLabel(texto, edades), n, 0);
        auto* valor = new QLabel(edades);
        valor->setObjectName(nombre);
        QFont negrita = valor->font();
        negrita.setBold(true);
        valor->setFont(negrita);
        rejilla->addWidget(valor, n, 1);
        return valor;
    };
    lblEdadRUS_ = fila(0, QStringLiteral("RUS:"), QStringLiteral("lblEdadRUS"));
    lblEdadCARP_ = fila(1, QStringLiteral("Carpo:"), QStringLiteral("lblEdadCARP"));
    lblEdadTW20_ = fila(2, QStringLiteral("TW20:"), QStringLiteral("lblEdadTW20"));
    rejilla->setColumnStretch(1, 1);
    disposicion->addWidget(edades);
    disposicion->addStretch();
}

void frmModuloOseo::construyeVistaEstadio(QWidget* pagina) {
    auto* disposicion = new QVBoxLayout(pagina);
    disposicion->setContentsMargins(0, 0, 0, 0);
    lblElemento_ = new QLabel(pagina);
    lblElemento_->setObjectName(QStringLiteral("lblElemento"));
    QFont titulo = lblElemento_->font();
    titulo.setPointSizeF(titulo.pointSizeF() * 1.4);
    titulo.setBold(true);
    lblElemento_->setFont(titulo);
    disposicion->addWidget(lblElemento_);

    auto* letras = new QHBoxLayout();
    grupoEstadios_ = new QButtonGroup(pagina);
    grupoEstadios_->setExclusive(true);
    for (int estadio = 1; estadio <= kEstadiosOseos; ++estadio) {
        auto* boton = new QToolButton(pagina);
        boton->setObjectName(QStringLiteral("btnEstadio") + LetraEstadioOseo(estadio));
        boton->setText(LetraEstadioOseo(estadio));
        boton->setCheckable(true);
        boton->setMinimumSize(40, 40);
        QFont grande = boton->font();
        grande.setPointSizeF(grande.pointSizeF() * 1.4);
        grande.setBold(true);
        boton->setFont(grande);
        boton->setStyleSheet(QStringLiteral(
            "QToolButton:checked { background: #2a7ab0; color: white; border-radius: 3px; }"));
        grupoEstadios_->addButton(boton, estadio);
        letras->addWidget(boton);
        estadios_.push_back(boton);
    }
    btnSinEstadio_ = new QToolButton(pagina);
    btnSinEstadio_->setObjectName(QStringLiteral("btnSinEstadio"));
    btnSinEstadio_->setText(QStringLiteral("Sin estadio"));
    btnSinEstadio_->setMinimumHeight(40);
    letras->addSpacing(12);
    letras->addWidget(btnSinEstadio_);
    letras->addStretch();
    disposicion->addLayout(letras);

    sldEstadio_ = new QSlider(Qt::Horizontal, pagina);
    sldEstadio_->setObjectName(QStringLiteral("sldEstadio"));
    sldEstadio_->setRange(1, kEstadiosOseos);
    sldEstadio_->setPageStep(1);
    sldEstadio_->setTickPosition(QSlider::TicksBelow);
    sldEstadio_->setTickInterval(1);
    disposicion->addWidget(sldEstadio_);

    // A la izquierda, el elemento en la mano; a la derecha, las puntuaciones,
    // las vistas del estadio (si la instalación trae sus dibujos) y su
    // descripción.
    auto* cuerpo = new QHBoxLayout();
    lblDibujoElemento_ = new QLabel(pagina);
    lblDibujoElemento_->setObjectName(QStringLiteral("lblDibujoElemento"));
    lblDibujoElemento_->setFixedSize(180, 252);
    lblDibujoElemento_->setAlignment(Qt::AlignCenter);
    cuerpo->addWidget(lblDibujoElemento_, 0, Qt::AlignTop);
    auto* derecha = new QVBoxLayout();
    lblPuntuaciones_ = new QLabel(pagina);
    lblPuntuaciones_->setObjectName(QStringLiteral("lblPuntuaciones"));
    derecha->addWidget(lblPuntuaciones_);
    vistasEstadio_ = new QWidget(pagina);
    auto* vistas = new QHBoxLayout(vistasEstadio_);
    vistas->setContentsMargins(0, 0, 0, 0);
    for (const QString& nombre :
         {QStringLiteral("lblVistaInicial"), QStringLiteral("lblVistaEsquema"),
          QStringLiteral("lblVistaFinal")}) {
        auto* vista = new QLabel(vistasEstadio_);
        vista->setObjectName(nombre);
        vista->setFixedSize(140, 180);
        vista->setAlignment(Qt::AlignCenter);
        vistas->addWidget(vista);
        lblVistas_ << vista;
    }
    vistas->addStretch();
    derecha->addWidget(vistasEstadio_);
    lblDescripcion_ = new QLabel(pagina);
    lblDescripcion_->setObjectName(QStringLiteral("lblDescripcion"));
    lblDescripcion_->setWordWrap(true);
    lblDescripcion_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblDescripcion_->setFrameShape(QFrame::StyledPanel);
    lblDescripcion_->setMargin(8);
    derecha->addWidget(lblDescripcion_, 1);
    cuerpo->addLayout(derecha, 1);
    disposicion->addLayout(cuerpo, 1);

    connect(grupoEstadios_, &QButtonGroup::idClicked, this, [this](int estadio) {
        estadioEnVista_ = estadio;
        muestraEstadioEnVista();
    });
    connect(sldEstadio_, &QSlider::valueChanged, this, [this](int estadio) {
        estadioEnVista_ = estadio;
        muestraEstadioEnVista();
    });
    connect(btnSinEstadio_, &QToolButton::clicked, this, [this] {
        estadioEnVista_ = 0;
        muestraEstadioEnVista();
    });
}

void frmModuloOseo::construyeRadiografia(QWidget* panel) {
    auto* disposicion = new QVBoxLayout(panel);
    marcoRadiografia_ = new QScrollArea(panel);
    marcoRadiografia_->setObjectName(QStringLiteral("marcoRadiografia"));
    marcoRadiografia_->setAlignment(Qt::AlignCenter);
    marcoRadiografia_->setBackgroundRole(QPalette::Dark);
    imgRadiografia_ = new QLabel(marcoRadiografia_);
    imgRadiografia_->setObjectName(QStringLiteral("imgRadiografia"));
    imgRadiografia_->setAlignment(Qt::AlignCenter);
    marcoRadiografia_->setWidget(imgRadiografia_);
    // La radiografía ampliada se arrastra con el ratón dentro de su marco.
    marcoRadiografia_->viewport()->installEventFilter(this);
    marcoRadiografia_->viewport()->setCursor(Qt::OpenHandCursor);
    disposicion->addWidget(marcoRadiografia_, 1);
    auto* zoom = new QHBoxLayout();
    zoom->addWidget(new QLabel(QStringLiteral("Zoom"), panel));
    sldZoom_ = new QSlider(Qt::Horizontal, panel);
    sldZoom_->setObjectName(QStringLiteral("sldZoom"));
    sldZoom_->setRange(0, 30);
    zoom->addWidget(sldZoom_, 1);
    disposicion->addLayout(zoom);
    connect(sldZoom_, &QSlider::valueChanged, this, [this] { ajustaZoom(); });
}

bool frmModuloOseo::Abrir(int idPaciente, int idEvento) {
    const bool abierto = EjecutaProtegido(this, QStringLiteral("abrir el estudio de edad ósea"),
                                          [&] { presentador_.Abrir(idPaciente, idEvento); });
    if (!abierto) {
        return false;
    }
    core::ContextoActual::instancia().MuestraEvento(QStringLiteral("Maduración Osea"));
    enVistaEstadio_ = false;
    sldZoom_->setValue(0);
    muestra();
    show();
    muestraRadiografia();
    return true;
}

void frmModuloOseo::muestra() {
    const bool edicion = presentador_.editando();
    barra_->ModoEdicion(edicion && !enVistaEstadio_, false);
    barra_->informe()->setVisible(false);
    if (enVistaEstadio_) {
        barra_->editar()->setEnabled(false);
        barra_->salir()->setEnabled(false);
    }
    if (!presentador_.puedeEditar()) {
        barra_->editar()->setEnabled(false);
        barra_->grabar()->setEnabled(false);
    }
    definir_->setEnabled(edicion && !enVistaEstadio_);
    aceptar_->setEnabled(enVistaEstadio_);
    volver_->setEnabled(enVistaEstadio_);
    radiog_->setEnabled(enVistaEstadio_);
    importar_->setEnabled(!enVistaEstadio_);
    paginas_->setCurrentWidget(enVistaEstadio_ ? vistaEstadio_ : resumen_);
    // Sin fecha de nacimiento no hay edad que mostrar (la nota dice por qué).
    const QString fecha = presentador_.fecha().toString(QStringLiteral("dd/MM/yyyy"));
    const std::optional<double> edad = presentador_.edadAnios();
    lblFecha_->setText(edad ? QStringLiteral("Fecha: %1    Edad: %2 años")
                                  .arg(fecha, core::FormatoNumero(*edad, QStringLiteral("0.0")))
                            : QStringLiteral("Fecha: %1").arg(fecha));
    lblNota_->setText(presentador_.nota());
    lblNota_->setVisible(!presentador_.nota().isEmpty());
    muestraElementos();
    muestraEdades();
}

void frmModuloOseo::muestraElementos() {
    const QStringList& nombres = presentador_.elementos();
    for (int elemento = 1; elemento <= kElementosOseos; ++elemento) {
        QToolButton* boton = elementos_.at(elemento - 1);
        const int estadio = presentador_.estadio(elemento);
        boton->setText(QStringLiteral("%1\nEstadio: %2")
                           .arg(nombres.value(elemento - 1), LetraEstadioOseo(estadio)));
        boton->setStyleSheet(estadio > 0 ? kConEstadio : kSinEstadio);
        boton->setChecked(elemento == presentador_.elementoElegido());
    }
}

void frmModuloOseo::muestraEdades() {
    const anthropometry::EdadesOseas edades = presentador_.edades();
    const auto texto = [](const anthropometry::EdadSistemaOseo& sistema) {
        if (!sistema.edad) {
            return sistema.texto;
        }
        return QStringLiteral("%1 años (puntuación %2)")
            .arg(sistema.texto, core::FormatoNumero(*sistema.puntaje, QStringLiteral("0")));
    };
    lblEdadRUS_->setText(texto(edades.rus));
    lblEdadCARP_->setText(texto(edades.carp));
    lblEdadTW20_->setText(texto(edades.tw20));
}

void frmModuloOseo::muestraEstadioEnVista() {
    const int elemento = presentador_.elementoElegido();
    lblElemento_->setText(presentador_.elementos().value(elemento - 1));
    lblDibujoElemento_->setPixmap(
        DibujoDelElemento(elemento, lblDibujoElemento_->size())
            .scaled(lblDibujoElemento_->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    bool hayVistas = false;
    for (int vista = 1; vista <= lblVistas_.size(); ++vista) {
        const QString ruta = estadioEnVista_ > 0
                                 ? anthropometry::RutaDibujoEstadioOseo(
                                       elemento, estadioEnVista_, vista, core::DirectorioSistema())
                                 : QString();
        QLabel* etiqueta = lblVistas_.at(vista - 1);
        const QPixmap dibujo(ruta);
        etiqueta->setPixmap(dibujo.isNull() ? QPixmap()
                                            : dibujo.scaled(etiqueta->size(), Qt::KeepAspectRatio,
                                                            Qt::SmoothTransformation));
        hayVistas = hayVistas || !dibujo.isNull();
    }
    vistasEstadio_->setVisible(hayVistas);
    // Un grupo exclusivo no deja desmarcar su botón marcado: sin estadio no
    // debe quedar ninguno.
    grupoEstadios_->setExclusive(false);
    for (QToolButton* boton : estadios_) {
        boton->setChecked(grupoEstadios_->id(boton) == estadioEnVista_);
    }
    grupoEstadios_->setExclusive(true);
    // Sin estadio la barra tiene una posición antes de la A, para que llevarla
    // a la A la elija.
    sldEstadio_->blockSignals(true);
    sldEstadio_->setMinimum(estadioEnVista_ > 0 ? 1 : 0);
    sldEstadio_->setValue(estadioEnVista_);
    sldEstadio_->blockSignals(false);
    if (estadioEnVista_ == 0) {
        lblPuntuaciones_->setText(QStringLiteral("Sin estadio"));
        lblDescripcion_->clear();
        return;
    }
    const QString letra = LetraEstadioOseo(estadioEnVista_);
    if (!presentador_.hayTabla()) {
        lblPuntuaciones_->setText(
            QStringLiteral("Estadio %1 · Sin tabla de puntuaciones").arg(letra));
        lblDescripcion_->setText(QStringLiteral(
            "Importe una tabla de puntuaciones para ver la descripción y las puntuaciones de "
            "cada estadio."));
        return;
    }
    const anthropometry::PuntuacionEstadio* puntuacion =
        presentador_.puntuacion(elemento, estadioEnVista_);
    if (!puntuacion) {
        lblPuntuaciones_->setText(
            QStringLiteral("Estadio %1 · La tabla de puntuaciones no tiene este estadio")
                .arg(letra));
        lblDescripcion_->clear();
        return;
    }
    lblPuntuaciones_->setText(
        QStringLiteral("Estadio %1 · RUS: %2   Carpo: %3   TW20: %4")
            .arg(letra, core::FormatoNumero(puntuacion->rus, QStringLiteral("0.#")),
                 core::FormatoNumero(puntuacion->carp, QStringLiteral("0.#")),
                 core::FormatoNumero(puntuacion->tw20, QStringLiteral("0.#"))));
    lblDescripcion_->setText(textoDescripcion(puntuacion->descripcion));
}

void frmModuloOseo::definir() {
    if (!presentador_.editando()) {
        return;
    }
    enVistaEstadio_ = true;
    // La vista empieza en el estadio del elemento, o en la A si no tiene.
    estadioEnVista_ = std::max(1, presentador_.estadio(presentador_.elementoElegido()));
    muestraEstadioEnVista();
    muestra();
}

void frmModuloOseo::aceptar() {
    presentador_.FijaEstadio(presentador_.elementoElegido(), estadioEnVista_);
    volver();
}

void frmModuloOseo::volver() {
    enVistaEstadio_ = false;
    muestra();
}

void frmModuloOseo::radiografia() {
    if (presentador_.idEstudio() == anthropometry::PresentadorEdadOsea::kNuevo) {
        if (Pregunta(this,
                     QStringLiteral("Para asociar una radiografía a este evento, debe grabarlo "
                                    "primero. ¿Continuar?"),
                     QMessageBox::Yes | QMessageBox::No, QMessageBox::No) != QMessageBox::Yes) {
            return;
        }
        grabar();
        if (presentador_.idEstudio() == anthropometry::PresentadorEdadOsea::kNuevo) {
            return;
        }
    }
    const QString ruta = QFileDialog::getOpenFileName(this, QStringLiteral("Cargar radiografía"),
                                                      QDir::homePath(), FiltroImagenes());
    if (ruta.isEmpty()) {
        return;
    }
    if (Pregunta(this,
                 QStringLiteral("¿Desea usar %1 como radiografía de trabajo?")
                     .arg(QFileInfo(ruta).fileName()),
                 QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes) == QMessageBox::Yes) {
        EstableceRadiografia(ruta);
    }
}

bool frmModuloOseo::EstableceRadiografia(const QString& ruta) {
    const int id = presentador_.idEstudio();
    if (id == anthropometry::PresentadorEdadOsea::kNuevo) {
        Avisa(this, QStringLiteral("Grabe el estudio antes de asociarle una radiografía."));
        return false;
    }
    QImageReader lector(ruta);
    lector.setAutoTransform(true);
    const QImage imagen = lector.read();
    if (imagen.isNull()) {
        Avisa(this, QStringLiteral("No se pudo leer la imagen de la radiografía."),
              lector.errorString());
        return false;
    }
    const QString destino = anthropometry::RutaRadiografiaEstudioOseo(id);
    QDir().mkpath(QFileInfo(destino).absolutePath());
    QSaveFile fichero(destino);
    if (!fichero.open(QIODevice::WriteOnly) ||
        !imagen.convertToFormat(QImage::Format_RGB32).save(&fichero, "JPG", 92) ||
        !fichero.commit()) {
        Avisa(this, QStringLiteral("No se pudo guardar la radiografía del estudio."));
        return false;
    }
    muestraRadiografia();
    return true;
}

void frmModuloOseo::muestraRadiografia() {
    const int id = presentador_.idEstudio();
    radiografia_ = id == anthropometry::PresentadorEdadOsea::kNuevo
                       ? QPixmap()
                       : QPixmap(anthropometry::RutaRadiografiaEstudioOseo(id));
    ajustaZoom();
}

void frmModuloOseo::ajustaZoom() {
    if (radiografia_.isNull()) {
        imgRadiografia_->setPixmap(QPixmap());
        imgRadiografia_->setText(
            QStringLiteral("Sin radiografía.\nGrabe el estudio y use «Radiog.» "
                           "al definir un elemento para cargarla."));
        imgRadiografia_->setWordWrap(true);
        marcoRadiografia_->setWidgetResizable(true);
        sldZoom_->setEnabled(false);
        return;
    }
    marcoRadiografia_->setWidgetResizable(false);
    sldZoom_->setEnabled(true);
    // El centro que se ve se mantiene al acercar o alejar.
    QScrollBar* horizontal = marcoRadiografia_->horizontalScrollBar();
    QScrollBar* vertical = marcoRadiografia_->verticalScrollBar();
    const auto proporcion = [](QScrollBar* barra) {
        const int total = barra->maximum() + barra->pageStep();
        return total > 0 ? (barra->value() + barra->pageStep() / 2.0) / total : 0.5;
    };
    const double x = proporcion(horizontal);
    const double y = proporcion(vertical);
    const QSize base = marcoRadiografia_->viewport()->size();
    const double factor = 1.0 + sldZoom_->value() / 10.0;
    const QPixmap escalada =
        radiografia_.scaled(base * factor, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    imgRadiografia_->setPixmap(escalada);
    imgRadiografia_->resize(escalada.size());
    horizontal->setValue(static_cast<int>(x * (horizontal->maximum() + horizontal->pageStep()) -
                                          horizontal->pageStep() / 2.0));
    vertical->setValue(static_cast<int>(y * (vertical->maximum() + vertical->pageStep()) -
                                        vertical->pageStep() / 2.0));
}

void frmModuloOseo::importar() {
    const QString ruta =
        QFileDialog::getOpenFileName(this, QStringLiteral("Importar tabla de puntuaciones"),
                                     QDir::homePath(), QStringLiteral("Tablas CSV (*.csv *.txt)"));
    if (!ruta.isEmpty()) {
        ImportaTabla(ruta);
    }
}

void frmModuloOseo::ImportaTabla(const QString& ruta) {
    QFile fichero(ruta);
    if (!fichero.open(QIODevice::ReadOnly)) {
        Avisa(this,
              QStringLiteral("No se pudo abrir el fichero %1.").arg(QFileInfo(ruta).fileName()),
              fichero.errorString());
        return;
    }
    const QByteArray contenido = fichero.readAll();
    QString mensaje;
    if (EjecutaProtegido(this, QStringLiteral("importar la tabla de puntuaciones"),
                         [&] { mensaje = presentador_.ImportaTabla(contenido); })) {
        muestra();
        Informa(this, mensaje);
    }
}

void frmModuloOseo::grabar() {
    QString mensaje;
    if (EjecutaProtegido(this, QStringLiteral("grabar el estudio de edad ósea"),
                         [&] { mensaje = presentador_.Grabar(); })) {
        enVistaEstadio_ = false;
        muestraRadiografia();
        muestra();
        Informa(this, mensaje);
    }
}

void frmModuloOseo::cancelar() {
    if (presentador_.HayCambios() &&
        Pregunta(this, QStringLiteral("¿Desea descartar los cambios del estudio?"),
                 QMessageBox::Yes | QMessageBox::No, QMessageBox::No) != QMessageBox::Yes) {
        return;
    }
    bool hayGuardado = false;
    EjecutaProtegido(this, QStringLiteral("volver a leer el estudio de edad ósea"),
                     [&] { hayGuardado = presentador_.Cancelar(); });
    if (!hayGuardado) {
        Cerrar();
        return;
    }
    enVistaEstadio_ = false;
    muestra();
}

bool frmModuloOseo::eventFilter(QObject* objeto, QEvent* evento) {
    if (objeto == marcoRadiografia_->viewport()) {
        if (evento->type() == QEvent::MouseButtonPress) {
            arrastre_ = static_cast<QMouseEvent*>(evento)->position().toPoint();
        } else if (evento->type() == QEvent::MouseMove) {
            auto* raton = static_cast<QMouseEvent*>(evento);
            if (raton->buttons() & Qt::LeftButton) {
                const QPoint ahora = raton->position().toPoint();
                const QPoint desplazamiento = ahora - arrastre_;
                arrastre_ = ahora;
                marcoRadiografia_->horizontalScrollBar()->setValue(
                    marcoRadiografia_->horizontalScrollBar()->value() - desplazamiento.x());
                marcoRadiografia_->verticalScrollBar()->setValue(
                    marcoRadiografia_->verticalScrollBar()->value() - desplazamiento.y());
                return true;
            }
        }
    }
    return QWidget::eventFilter(objeto, evento);
}

void frmModuloOseo::resizeEvent(QResizeEvent* evento) {
    QWidget::resizeEvent(evento);
    ajustaZoom();
}

void frmModuloOseo::Cerrar() {
    hide();
    emit cerrado();
}

}  // namespace trofalia::ui
