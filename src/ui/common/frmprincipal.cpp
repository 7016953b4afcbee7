#include "ui/common/frmprincipal.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QScreen>
#include <QStackedWidget>
#include <QToolBar>
#include <QVBoxLayout>
#include <QWidget>

#include "core/contexto.h"
#include "patients/repositoriopacientes.h"
#include "ui/anthropometry/frmantropometriadeporte.h"
#include "ui/anthropometry/frmedadosea.h"
#include "ui/anthropometry/frmexperimento.h"
#include "ui/anthropometry/frmmaduracionsexual.h"
#include "ui/anthropometry/frmvisitas.h"
#include "ui/common/ayuda.h"
#include "ui/common/frmconfiguracion.h"
#include "ui/common/frmpresentacion.h"
#include "ui/common/frmubicacionenencuesta.h"
#include "ui/common/mensajes.h"
#include "ui/common/politicaerrores.h"
#include "ui/energy/frmactividadfisica.h"
#include "ui/energy/frmgastoenergetico.h"
#include "ui/patients/frmanalisis.h"
#include "ui/patients/frmhistoria.h"
#include "ui/patients/frmlistadepacientes.h"
#include "ui/patients/frmpaciente.h"
#include "ui/surveys/frmcomposicionencuesta.h"
#include "ui/surveys/frmseleccionmenu.h"

namespace trofalia::ui {

QSize frmPRINCIPAL::TamanoInicial(double puntosPorPulgada, const QSize& disponible) {
    // 12000 × 8610 twips se pensaron para la letra de 8 puntos de entonces; con
    // la letra actual (un 25 % mayor) el marco crece en la misma proporción,
    // sin pasar de la pantalla disponible.
    constexpr double kEscalaLetra = 1.25;
    const QSize marco(qRound(12000 * kEscalaLetra * puntosPorPulgada / 1440.0),
                      qRound(8610 * kEscalaLetra * puntosPorPulgada / 1440.0));
    return disponible.isValid() ? marco.boundedTo(disponible) : marco;
}

QSize frmPRINCIPAL::tamanoInicial() const {
    const QScreen* pantalla = screen();
    return TamanoInicial(logicalDpiX(), pantalla ? pantalla->availableSize() : QSize());
}

frmPRINCIPAL::frmPRINCIPAL(QSqlDatabase db, QString rutaBaseDeDatos, QWidget* padre)
    : QMainWindow(padre), db_(std::move(db)), rutaBaseDeDatos_(std::move(rutaBaseDeDatos)) {
    setObjectName(QStringLiteral("frmPRINCIPAL"));
    setWindowTitle(QStringLiteral("Trofalia - Nutrición Ovalense"));
    resize(tamanoInicial());

    auto* tlbPrincipal = addToolBar(QStringLiteral("tlbPrincipal"));
    tlbPrincipal->setObjectName(QStringLiteral("tlbPrincipal"));
    tlbPrincipal->setMovable(false);
    tlbPrincipal->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    tlbPrincipal->setIconSize(QSize(18, 18));
    const auto boton = [&](const QString& clave, const QString& texto, const QString& ayuda,
                           const QString& icono) {
        QAction* accion = tlbPrincipal->addAction(Icono(icono), texto);
        accion->setObjectName(clave);
        accion->setIconText(texto);  // la barra quitaría los puntos suspensivos
        accion->setToolTip(ayuda);
        return accion;
    };
    QAction* acercaDe = boton(QStringLiteral("AcercaDe"), QStringLiteral("Acerca de..."),
                              QStringLiteral("Acerca de Trofalia"), QStringLiteral("btnAcercaDe"));
    auto* espacio = new QWidget(tlbPrincipal);
    espacio->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    tlbPrincipal->addWidget(espacio);
    QAction* ayuda = boton(QStringLiteral("Ayuda"), QStringLiteral("Ayuda     "),
                           QStringLiteral("Ayuda del Sistema"), QStringLiteral("btnAyuda"));
    QAction* salir = boton(QStringLiteral("Salir"), QStringLiteral("Cerrar     "),
                           QStringLiteral("Cierra Trofalia."), QStringLiteral("btnSalir"));
    connect(acercaDe, &QAction::triggered, this, &frmPRINCIPAL::AcercaDe);
    // F1 sirve en toda la ventana, esté abierta la lista, la ficha o un evento.
    ayuda->setShortcut(QKeySequence(Qt::Key_F1));
    ayuda->setShortcutContext(Qt::WindowShortcut);
    connect(ayuda, &QAction::triggered, this, [this] { AbreAyuda(this); });
    connect(salir, &QAction::triggered, this, &QWidget::close);
    // Botón oculto: la inspección de las referencias de crecimiento.
    auto* experimento = new QAction(this);
    experimento->setObjectName(QStringLiteral("Experimento"));
    experimento->setShortcut(QKeySequence(QStringLiteral("Ctrl+Shift+L")));
    addAction(experimento);
    connect(experimento, &QAction::triggered, this, [this] {
        frmExperimento inspeccion(db_, this);
        inspeccion.exec();
    });

    auto* central = new QWidget(this);
    central->setObjectName(QStringLiteral("fondo"));
    QPalette verde = central->palette();
    verde.setColor(QPalette::Window, QColor(0, 128, 0));
    central->setPalette(verde);
    central->setAutoFillBackground(true);
    auto* disposicion = new QVBoxLayout(central);
    disposicion->setContentsMargins(4, 4, 4, 4);

    zonas_ = new QStackedWidget(central);
    // El verde es solo el marco: la zona de trabajo lleva el fondo normal.
    QPalette normal = zonas_->palette();
    normal.setColor(QPalette::Window, QApplication::palette().color(QPalette::Window));
    zonas_->setPalette(normal);
    zonas_->setAutoFillBackground(true);
    lista_ = new frmListaDePacientes(db_, zonas_);
    zonas_->addWidget(lista_);
    zonaContexto_ = new QWidget(zonas_);
    auto* contexto = new QVBoxLayout(zonaContexto_);
    contexto->setContentsMargins(0, 0, 0, 0);
    contexto->setSpacing(2);
    franja_ = new frmUbicacionEnEncuesta(zonaContexto_);
    paciente_ = new frmPaciente(db_, zonaContexto_);
    visitas_ = new frmVisitas(db_, zonaContexto_);
    visitas_->hide();
    // Dentro del marco, los estudios se ocultan al cerrarse en lugar de borrarse.
    estudio888_ = new frmGastoEnergetico(db_, zonaContexto_);
    estudio888_->setAttribute(Qt::WA_DeleteOnClose, false);
    estudio888_->hide();
    estudioActividad_ = new frmActividadFisica(db_, zonaContexto_);
    estudioActividad_->setAttribute(Qt::WA_DeleteOnClose, false);
    estudioActividad_->hide();
    historia_ = new frmHistoria(db_, zonaContexto_);
    historia_->hide();
    analisis_ = new frmAnalisis(db_, zonaContexto_);
    analisis_->hide();
    antropometriaDeporte_ = new frmAntropometriaDeporte(db_, zonaContexto_);
    antropometriaDeporte_->hide();
    composicionEncuesta_ = new frmComposicionEncuesta(db_, zonaContexto_);
    composicionEncuesta_->hide();
    seleccionMenu_ = new frmSeleccionMenu(db_, zonaContexto_);
    seleccionMenu_->hide();
    maduracionSexual_ = new frmEstadiosSexuales(db_, zonaContexto_);
    maduracionSexual_->hide();
    edadOsea_ = new frmModuloOseo(db_, zonaContexto_);
    edadOsea_->hide();
    contexto->addWidget(franja_);
    contexto->addWidget(paciente_, 1);
    contexto->addWidget(visitas_, 1);
    contexto->addWidget(estudio888_, 1);
    contexto->addWidget(estudioActividad_, 1);
    contexto->addWidget(historia_, 1);
    contexto->addWidget(analisis_, 1);
    contexto->addWidget(antropometriaDeporte_, 1);
    contexto->addWidget(composicionEncuesta_, 1);
    contexto->addWidget(seleccionMenu_, 1);
    contexto->addWidget(maduracionSexual_, 1);
    contexto->addWidget(edadOsea_, 1);
    zonas_->addWidget(zonaContexto_);
    disposicion->addWidget(zonas_);

    chkCierreControlado_ = new QCheckBox(central);
    chkCierreControlado_->setObjectName(QStringLiteral("chkCierreControlado"));
    chkCierreControlado_->hide();
    setCentralWidget(central);

    connect(lista_, &frmListaDePacientes::abrirPaciente, this, &frmPRINCIPAL::AbrePaciente);
    connect(lista_, &frmListaDePacientes::abrirConfiguracion, this,
            &frmPRINCIPAL::AbreConfiguracion);
    connect(lista_, &frmListaDePacientes::salir, this, [this] { Cerrar(true); });
    connect(paciente_, &frmPaciente::cerrado, this, &frmPRINCIPAL::CierraPaciente);
    connect(paciente_, &frmPaciente::pacienteGrabado, this, [this](int id) {
        // -1 en el contexto: se acaba de dar de alta.
        if (core::ContextoActual::instancia().IdPacienteActual() == -1) {
            lista_->MuestraRecienGrabado();
        }
        AbrePaciente(id);
    });
    // Una función por ventana de evento; las que faltan las anuncia la ficha.
    paciente_->abridores().Registra(
        patients::VentanaEvento::Visita, [this](const patients::AperturaEvento& apertura) {
            visitas_->Abrir(apertura.idEvento, core::ContextoActual::instancia().IdPacienteActual(),
                            apertura.detallada);
        });
    connect(visitas_, &frmVisitas::cerrado, this,
            [this] { paciente_->Abrir(core::ContextoActual::instancia().IdPacienteActual()); });
    // La historia clínica y la analítica ocupan el sitio de la ficha; si no se
    // pueden abrir, o al cerrarse, vuelve la ficha.
    const auto vuelveALaFicha = [this] {
        paciente_->Abrir(core::ContextoActual::instancia().IdPacienteActual());
    };
    paciente_->abridores().Registra(
        patients::VentanaEvento::HistoriaClinica,
        [this, vuelveALaFicha](const patients::AperturaEvento& apertura) {
            if (!historia_->Abrir(core::ContextoActual::instancia().IdPacienteActual(),
                                  apertura.idEvento)) {
                vuelveALaFicha();
            }
        });
    paciente_->abridores().Registra(
        patients::VentanaEvento::Analisis,
        [this, vuelveALaFicha](const patients::AperturaEvento& apertura) {
            if (!analisis_->Abrir(core::ContextoActual::instancia().IdPacienteActual(),
                                  apertura.idEvento)) {
                vuelveALaFicha();
            }
        });
    // Los recordatorios y las dietas (por gramaje o por intercambios) comparten
    // la ventana del estudio; la apertura trae la letra del tipo.
    paciente_->abridores().Registra(
        patients::VentanaEvento::ComposicionEncuesta,
        [this, vuelveALaFicha](const patients::AperturaEvento& apertura) {
            const std::optional<surveys::TipoEstudio> tipo =
                surveys::TipoDeLetra(apertura.tipoEstudio);
            const std::optional<int> idEncuesta =
                apertura.idEvento > 0 ? std::optional<int>(apertura.idEvento) : std::nullopt;
            if (!tipo ||
                !composicionEncuesta_->Abrir(core::ContextoActual::instancia().IdPacienteActual(),
                                             idEncuesta, *tipo)) {
                vuelveALaFicha();
            }
        });
    connect(historia_, &frmHistoria::cerrado, this, vuelveALaFicha);
    connect(analisis_, &frmAnalisis::cerrado, this, vuelveALaFicha);
    paciente_->abridores().Registra(
        patients::VentanaEvento::AntropometriaDeporte,
        [this, vuelveALaFicha](const patients::AperturaEvento& apertura) {
            if (!antropometriaDeporte_->Abrir(core::ContextoActual::instancia().IdPacienteActual(),
                                              apertura.idEvento)) {
                vuelveALaFicha();
            }
        });
    connect(antropometriaDeporte_, &frmAntropometriaDeporte::cerrado, this, vuelveALaFicha);
    connect(composicionEncuesta_, &frmComposicionEncuesta::cerrado, this, vuelveALaFicha);
    connect(composicionEncuesta_, &frmComposicionEncuesta::pideConfeccion, this,
            &frmPRINCIPAL::abreConfeccion);
    // Al salir del árbol del menú vuelve el estudio.
    connect(seleccionMenu_, &frmSeleccionMenu::cerrado, this, [this](int idEncuesta) {
        if (!composicionEncuesta_->Abrir(core::ContextoActual::instancia().IdPacienteActual(),
                                         idEncuesta, seleccionMenu_->tipoEstudio())) {
            paciente_->Abrir(core::ContextoActual::instancia().IdPacienteActual());
        }
    });
    paciente_->abridores().Registra(
        patients::VentanaEvento::MaduracionSexual,
        [this, vuelveALaFicha](const patients::AperturaEvento& apertura) {
            if (!maduracionSexual_->Abrir(core::ContextoActual::instancia().IdPacienteActual(),
                                          apertura.idEvento)) {
                vuelveALaFicha();
            }
        });
    paciente_->abridores().Registra(
        patients::VentanaEvento::MaduracionOsea,
        [this, vuelveALaFicha](const patients::AperturaEvento& apertura) {
            if (!edadOsea_->Abrir(core::ContextoActual::instancia().IdPacienteActual(),
                                  apertura.idEvento)) {
                vuelveALaFicha();
            }
        });
    connect(maduracionSexual_, &frmEstadiosSexuales::cerrado, this, vuelveALaFicha);
    connect(edadOsea_, &frmModuloOseo::cerrado, this, vuelveALaFicha);
    // Los estudios del gasto se abren desde la visita y, al cerrarse, vuelven
    // a ella (con el total que hayan escrito).
    connect(visitas_, &frmVisitas::pideEstudio, this, [this](int idVisita, bool porActividad) {
        visitaDetallada_ = visitas_->detallada();
        QWidget* estudio = porActividad ? static_cast<QWidget*>(estudioActividad_) : estudio888_;
        const bool abierto =
            porActividad ? estudioActividad_->Abrir(idVisita) : estudio888_->Abrir(idVisita);
        if (abierto) {
            visitas_->hide();
            estudio->show();
        }
    });
    const auto vuelveALaVisita = [this](int idVisita) {
        visitas_->Abrir(idVisita, core::ContextoActual::instancia().IdPacienteActual(),
                        visitaDetallada_);
    };
    connect(estudio888_, &frmGastoEnergetico::cerrada, this, vuelveALaVisita);
    connect(estudioActividad_, &frmActividadFisica::cerrada, this, vuelveALaVisita);
}

void frmPRINCIPAL::Abrir() {
    zonas_->setCurrentWidget(lista_);
    lista_->Abrir();
    show();
    TraeAlFrente();
}

bool frmPRINCIPAL::muestraLista() const {
    return zonas_->currentWidget() == lista_;
}

void frmPRINCIPAL::AbrePaciente(int id) {
    core::ContextoActual& contexto = core::ContextoActual::instancia();
    QString nombre = core::kSinPacienteActivo;
    if (id != 0 && id != -1) {
        const bool leido = EjecutaProtegido(this, QStringLiteral("abrir el paciente"), [&] {
            const auto ficha = patients::RepositorioPacientes(db_).Carga(id);
            if (ficha) {
                nombre = ficha->nombres + QLatin1Char(' ') + ficha->apellidos;
            }
        });
        if (!leido) {
            return;
        }
    }
    contexto.setNombrePaciente(nombre);
    contexto.setIdPacienteActual(id);
    zonas_->setCurrentWidget(zonaContexto_);
    visitas_->hide();
    estudio888_->hide();
    estudioActividad_->hide();
    historia_->hide();
    analisis_->hide();
    antropometriaDeporte_->hide();
    composicionEncuesta_->hide();
    seleccionMenu_->hide();
    maduracionSexual_->hide();
    edadOsea_->hide();
    paciente_->Abrir(id);
}

void frmPRINCIPAL::abreConfeccion(int idEncuesta) {
    // El estudio ya se ha ocultado; si el árbol no se puede abrir, vuelve.
    if (!seleccionMenu_->Abrir(idEncuesta)) {
        composicionEncuesta_->show();
    }
}

void frmPRINCIPAL::CierraPaciente() {
    core::ContextoActual::instancia().setIdPacienteActual(0);
    core::ContextoActual::instancia().setNombrePaciente(core::kSinPacienteActivo);
    core::ContextoActual::instancia().MuestraEvento(QString());
    zonas_->setCurrentWidget(lista_);
    lista_->Abrir();
}

void frmPRINCIPAL::AbreConfiguracion() {
    frmConfiguracion configuracion(db_, rutaBaseDeDatos_, this);
    connect(&configuracion, &frmConfiguracion::baseRestaurada, this, [this] {
        db_ = QSqlDatabase();
        Cerrar(true);
    });
    configuracion.exec();
}

void frmPRINCIPAL::Cerrar(bool controlado) {
    chkCierreControlado_->setChecked(controlado);
    close();
}

void frmPRINCIPAL::TraeAlFrente() {
    if (isMinimized()) {
        showNormal();
    }
    raise();
    activateWindow();
}

void frmPRINCIPAL::AcercaDe() {
    auto* presentacion = new frmPresentacion(this);
    presentacion->setAttribute(Qt::WA_DeleteOnClose);
    presentacion->HabilitaAceptar();
    presentacion->show();
}

void frmPRINCIPAL::closeEvent(QCloseEvent* evento) {
    if (!chkCierreControlado_->isChecked()) {
        if (Pregunta(this, QStringLiteral("¿Está seguro que desea salir?"),
                     QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel,
                     QMessageBox::No) != QMessageBox::Yes) {
            evento->ignore();
            return;
        }
        if (paciente_->isVisible()) {
            paciente_->compruebaObservaciones();
        }
        // Una toma a medio componer no se pierde sin preguntar.
        if (seleccionMenu_->isVisible() && !seleccionMenu_->PreguntaSiGrabar()) {
            evento->ignore();
            return;
        }
    }
    evento->accept();
    for (QWidget* ventana : QApplication::topLevelWidgets()) {
        if (ventana != this && ventana->isVisible()) {
            ventana->close();
        }
    }
}

}  // namespace trofalia::ui
