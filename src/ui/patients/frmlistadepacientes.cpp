#include "ui/patients/frmlistadepacientes.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/contexto.h"
#include "core/funcionesgenerales.h"
#include "patients/informespacientes.h"
#include "ui/common/ayuda.h"
#include "ui/common/mensajes.h"
#include "ui/common/politicaerrores.h"
#include "ui/common/visorinforme.h"
#include "ui/patients/modelolistapacientes.h"

namespace trofalia::ui {

frmListaDePacientes::frmListaDePacientes(QSqlDatabase db, QWidget* padre)
    : QWidget(padre), db_(std::move(db)) {
    setObjectName(QStringLiteral("frmListaDePacientes"));
    setAutoFillBackground(true);

    auto* principal = new QVBoxLayout(this);
    auto* cuerpo = new QHBoxLayout();
    principal->addLayout(cuerpo, 1);

    auto* acciones = new QVBoxLayout();
    acciones->setSpacing(4);
    auto* btnNuevo = botonAccion(QStringLiteral("btnNuevoPaciente"),
                                 QStringLiteral("btnPacienteNuevo"), 11001, 11002);
    auto* btnMostrar = botonAccion(QStringLiteral("btnMostrarPaciente"),
                                   QStringLiteral("btnPaciente"), 11003, 11004);
    auto* btnTablas =
        botonAccion(QStringLiteral("btnVELK2"), QStringLiteral("btnTablas"), 11007, 11008);
    btnTablas->setEnabled(false);  // el explorador de tablas llega con los datos de alimentos
    auto* btnConfiguracion =
        botonAccion(QStringLiteral("Command4"), QStringLiteral("btnConfiguracion"), 11009, 11010);
    auto* btnAyuda =
        botonAccion(QStringLiteral("Command5"), QStringLiteral("btnAyuda"), 11011, 11012);
    auto* btnSalir =
        botonAccion(QStringLiteral("btnSalir"), QStringLiteral("btnSalir"), 11013, 11014);
    for (QWidget* boton : {btnNuevo, btnMostrar, btnTablas, btnConfiguracion, btnAyuda, btnSalir}) {
        acciones->addWidget(boton);
    }
    acciones->addStretch();
    cuerpo->addLayout(acciones);

    auto* derecha = new QVBoxLayout();
    auto* titulo = new QLabel(core::TextoDeRecurso(db_, 11015), this);
    QFont fuenteTitulo = titulo->font();
    fuenteTitulo.setBold(true);
    fuenteTitulo.setPointSizeF(fuenteTitulo.pointSizeF() * 1.3);
    titulo->setFont(fuenteTitulo);
    derecha->addWidget(titulo);

    auto* filaFiltro = new QHBoxLayout();
    auto* lblFiltro = new QLabel(core::TextoDeRecurso(db_, 11016), this);
    txtFiltro_ = new QLineEdit(this);
    txtFiltro_->setObjectName(QStringLiteral("txtFiltro"));
    txtFiltro_->setMaxLength(25);
    txtFiltro_->setClearButtonEnabled(true);
    lblFiltro->setBuddy(txtFiltro_);
    auto* btReporte = new QToolButton(this);
    btReporte->setObjectName(QStringLiteral("btReporte"));
    btReporte->setIcon(Icono(QStringLiteral("btnReporte")));
    btReporte->setToolTip(QStringLiteral("Informe de pacientes"));
    filaFiltro->addWidget(lblFiltro);
    filaFiltro->addWidget(txtFiltro_, 1);
    filaFiltro->addWidget(btReporte);
    derecha->addLayout(filaFiltro);

    modelo_ = new ModeloListaPacientes(db_, this);
    grdPacientes_ = new QTableView(this);
    grdPacientes_->setObjectName(QStringLiteral("grdPacientes"));
    grdPacientes_->setModel(modelo_);
    grdPacientes_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdPacientes_->setSelectionMode(QAbstractItemView::SingleSelection);
    grdPacientes_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Tab sale de la rejilla (hacia "Nuevo"); las flechas recorren las filas.
    grdPacientes_->setTabKeyNavigation(false);
    grdPacientes_->verticalHeader()->hide();
    grdPacientes_->setAlternatingRowColors(true);
    grdPacientes_->horizontalHeader()->setStretchLastSection(true);
    grdPacientes_->setColumnWidth(0, ModeloListaPacientes::AnchoColumnaId(grdPacientes_));
    grdPacientes_->setColumnWidth(1, 28);
    grdPacientes_->setColumnWidth(2, 230);
    grdPacientes_->setColumnWidth(3, 80);
    grdPacientes_->setColumnWidth(4, 90);
    derecha->addWidget(grdPacientes_, 1);
    cuerpo->addLayout(derecha, 1);

    auto* pie = new QLabel(
        QStringLiteral("S i s t e m a   d e   I n f o r m a c i ó n   y   G e s t i ó n   p a r a "
                       "  l a   A t e n c i ó n   F a r m a c é u t i c a   N u t r i c i o n a l"),
        this);
    pie->setAlignment(Qt::AlignCenter);
    principal->addWidget(pie);

    connect(txtFiltro_, &QLineEdit::textChanged, this, [this](const QString& texto) {
        if (texto.trimmed().isEmpty() && !texto.isEmpty()) {
            txtFiltro_->clear();  // solo blancos: se vacía y se listan todos
            return;
        }
        Abrir();
    });
    connect(modelo_, &ModeloListaPacientes::errorDeLectura, this,
            [this](const core::ErrorBaseDeDatos& error) {
                MuestraErrorInesperado(this, QStringLiteral("leer la lista de pacientes"), error);
            });
    // Doble clic o Intro sobre la fila abren el paciente.
    connect(grdPacientes_, &QTableView::activated, this, [this] { MostrarPaciente(); });
    auto* atajoNuevo = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_N), this);
    atajoNuevo->setContext(Qt::WidgetWithChildrenShortcut);
    connect(atajoNuevo, &QShortcut::activated, this, &frmListaDePacientes::NuevoPaciente);
    connect(btReporte, &QToolButton::clicked, this, &frmListaDePacientes::VerReporte);
    connect(qobject_cast<QPushButton*>(btnNuevo), &QPushButton::clicked, this,
            &frmListaDePacientes::NuevoPaciente);
    connect(qobject_cast<QPushButton*>(btnMostrar), &QPushButton::clicked, this,
            &frmListaDePacientes::MostrarPaciente);
    connect(qobject_cast<QPushButton*>(btnConfiguracion), &QPushButton::clicked, this,
            &frmListaDePacientes::abrirConfiguracion);
    connect(qobject_cast<QPushButton*>(btnAyuda), &QPushButton::clicked, this,
            [this] { AbreAyuda(this); });
    connect(qobject_cast<QPushButton*>(btnSalir), &QPushButton::clicked, this, [this] {
        if (Pregunta(this, QStringLiteral("¿Está seguro que desea salir?"),
                     QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel,
                     QMessageBox::No) == QMessageBox::Yes) {
            emit salir();
        }
    });
}

QWidget* frmListaDePacientes::botonAccion(const QString& nombre, const QString& icono, int idTitulo,
                                          int idDescripcion) {
    auto* boton = new QPushButton(this);
    boton->setObjectName(nombre);
    boton->setIcon(Icono(icono));
    boton->setIconSize(QSize(28, 28));
    const QString titulo = core::TextoDeRecurso(db_, idTitulo);
    const QString descripcion = core::TextoDeRecurso(db_, idDescripcion);
    boton->setText(titulo);
    boton->setToolTip(descripcion);
    boton->setMinimumWidth(170);
    boton->setMinimumHeight(44);
    boton->setStyleSheet(QStringLiteral("text-align: left; padding-left: 6px;"));
    return boton;
}

void frmListaDePacientes::Abrir() {
    EjecutaProtegido(this, QStringLiteral("leer la lista de pacientes"),
                     [this] { modelo_->Filtra(txtFiltro_->text()); });
    show();
    txtFiltro_->setFocus();
}

void frmListaDePacientes::MuestraRecienGrabado() {
    // Un filtro que dejara fuera al paciente recién dado de alta lo haría
    // parecer perdido: la lista vuelve a mostrarlos todos, el nuevo primero.
    const QSignalBlocker bloqueo(txtFiltro_);
    txtFiltro_->clear();
}

int frmListaDePacientes::filasVisibles() const {
    return modelo_->rowCount();
}

void frmListaDePacientes::NuevoPaciente() {
    core::ContextoActual::instancia().setIdPacienteActual(-1);
    emit abrirPaciente(-1);
}

void frmListaDePacientes::MostrarPaciente() {
    const QModelIndex actual = grdPacientes_->currentIndex();
    if (!actual.isValid()) {
        Informa(this, QStringLiteral("No hay paciente que mostrar!"));
        return;
    }
    const int id = modelo_->fila(actual.row()).id;
    core::ContextoActual::instancia().setIdPacienteActual(id);
    emit abrirPaciente(id);
}

void frmListaDePacientes::VerReporte() {
    core::ModeloInforme informe;
    if (EjecutaProtegido(this, QStringLiteral("preparar la lista de pacientes"),
                         [&] { informe = patients::InformeListaPacientes(db_); })) {
        VerInforme(this, informe);
    }
}

}  // namespace trofalia::ui
