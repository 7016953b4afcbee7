#include "ui/patients/frmpaciente.h"

#include <QComboBox>
#include <QCompleter>
#include <QDir>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/contexto.h"
#include "core/fechas.h"
#include "core/numeros.h"
#include "patients/clasesevento.h"
#include "patients/informespacientes.h"
#include "patients/lineadetiempo.h"
#include "patients/repositoriopacientes.h"
#include "patients/sexopaciente.h"
#include "ui/common/barraedicion.h"
#include "ui/common/editorfecha.h"
#include "ui/common/mensajes.h"
#include "ui/common/menuseventos.h"
#include "ui/common/politicaerrores.h"
#include "ui/common/visorinforme.h"
#include "ui/patients/fotopaciente.h"

namespace trofalia::ui {

namespace {

QLineEdit* campoTexto(const QString& nombre, int limite, QWidget* padre) {
    auto* campo = new QLineEdit(padre);
    campo->setObjectName(nombre);
    if (limite > 0) {
        campo->setMaxLength(limite);
    }
    return campo;
}

}  // namespace

frmPaciente::frmPaciente(QSqlDatabase db, QWidget* padre) : QWidget(padre), db_(std::move(db)) {
    setObjectName(QStringLiteral("frmPaciente"));
    setAutoFillBackground(true);
    construye();
}

QToolBar* frmPaciente::creaBarra(const QString& nombre) {
    auto* barra = new QToolBar(this);
    barra->setObjectName(nombre);
    barra->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    barra->setIconSize(QSize(18, 18));
    return barra;
}

QAction* frmPaciente::accion(QToolBar* barra, const QString& clave, const QString& texto,
                             const QString& descripcion, const QString& icono) {
    QAction* a = barra->addAction(Icono(icono), texto);
    a->setObjectName(clave);
    a->setToolTip(descripcion);
    return a;
}

void frmPaciente::construye() {
    auto* disposicion = new QVBoxLayout(this);
    disposicion->setContentsMargins(4, 2, 4, 4);
    disposicion->setSpacing(3);

    tlbPrincipal_ = new BarraEdicion(this);
    disposicion->addWidget(tlbPrincipal_);

    auto* superior = new QHBoxLayout();
    auto* izquierda = new QVBoxLayout();
    pctFoto_ = new QLabel(this);
    pctFoto_->setObjectName(QStringLiteral("pctFoto"));
    pctFoto_->setFixedSize(96, 120);
    pctFoto_->setFrameShape(QFrame::Box);
    pctFoto_->setAlignment(Qt::AlignCenter);
    pctFoto_->setToolTip(QStringLiteral("Haga doble click aquí para agregar la foto del usuario"));
    pctFoto_->installEventFilter(this);
    lblIdPaciente_ = new QLabel(this);
    lblIdPaciente_->setObjectName(QStringLiteral("lblIdPaciente"));
    lblFechaAlta_ = new QLabel(this);
    lblFechaAlta_->setObjectName(QStringLiteral("lblFechaAlta"));
    lblEdad_ = new QLabel(this);
    lblEdad_->setObjectName(QStringLiteral("lblEdad"));
    lblEdadColoquial_ = new QLabel(this);
    lblEdadColoquial_->setObjectName(QStringLiteral("lblEdadColoquial"));
    lblEdadColoquial_->setWordWrap(true);
    izquierda->addWidget(pctFoto_);
    izquierda->addWidget(lblIdPaciente_);
    izquierda->addWidget(lblFechaAlta_);
    izquierda->addWidget(lblEdad_);
    izquierda->addWidget(lblEdadColoquial_);
    izquierda->addStretch();
    superior->addLayout(izquierda);

    fraDatos_ = new QGroupBox(QStringLiteral("Datos personales"), this);
    fraDatos_->setObjectName(QStringLiteral("fraDatos"));
    auto* rejilla = new QGridLayout(fraDatos_);
    rejilla->setVerticalSpacing(2);
    txtNombres_ = campoTexto(QStringLiteral("txtNombres"), 50, fraDatos_);
    txtApellidos_ = campoTexto(QStringLiteral("txtApellidos"), 50, fraDatos_);
    cmbSexo_ = new QComboBox(fraDatos_);
    cmbSexo_->setObjectName(QStringLiteral("cmbSexo"));
    dtpFechaNacimiento_ = new EditorFecha(fraDatos_);
    dtpFechaNacimiento_->setObjectName(QStringLiteral("dtpFechaNacimiento"));
    txtDNI_ = campoTexto(QStringLiteral("txtDNI"), 10, fraDatos_);
    txtDireccion_ = campoTexto(QStringLiteral("txtDireccion"), 250, fraDatos_);
    txtCiudad_ = campoTexto(QStringLiteral("txtCiudad"), 100, fraDatos_);
    txtProvincia_ = campoTexto(QStringLiteral("txtProvincia"), 100, fraDatos_);
    txtCodigoPostal_ = campoTexto(QStringLiteral("txtCodigoPostal"), 20, fraDatos_);
    txtEmail_ = campoTexto(QStringLiteral("txtEmail"), 50, fraDatos_);
    txtTelefono_ = campoTexto(QStringLiteral("txtTelefono"), 50, fraDatos_);
    btnTelefonos_ = new QToolButton(fraDatos_);
    btnTelefonos_->setObjectName(QStringLiteral("btnTelefonos"));
    btnTelefonos_->setIcon(Icono(QStringLiteral("btnTelefono")));
    btnTelefonos_->setToolTip(QStringLiteral("Teléfonos"));
    txtEstudios_ = campoTexto(QStringLiteral("txtEstudios"), 100, fraDatos_);
    cmbEstadoCivil_ = new QComboBox(fraDatos_);
    cmbEstadoCivil_->setObjectName(QStringLiteral("cmbEstadoCivil"));
    txtOcupacion_ = campoTexto(QStringLiteral("txtOcupacion"), 100, fraDatos_);
    txtHobbies_ = campoTexto(QStringLiteral("txtHobbies"), 250, fraDatos_);

    auto* filaTelefono = new QHBoxLayout();
    filaTelefono->setContentsMargins(0, 0, 0, 0);
    filaTelefono->addWidget(txtTelefono_, 1);
    filaTelefono->addWidget(btnTelefonos_);
    const auto etiqueta = [this](const QString& texto, QWidget* campo) {
        auto* l = new QLabel(texto, fraDatos_);
        l->setBuddy(campo);
        return l;
    };
    int fila = 0;
    rejilla->addWidget(etiqueta(QStringLiteral("&Nombre:"), txtNombres_), fila, 0);
    rejilla->addWidget(txtNombres_, fila, 1);
    rejilla->addWidget(etiqueta(QStringLiteral("&Apellidos:"), txtApellidos_), fila, 2);
    rejilla->addWidget(txtApellidos_, fila++, 3);
    rejilla->addWidget(etiqueta(QStringLiteral("Sexo:"), cmbSexo_), fila, 0);
    rejilla->addWidget(cmbSexo_, fila, 1);
    rejilla->addWidget(etiqueta(QStringLiteral("F. nacimiento:"), dtpFechaNacimiento_), fila, 2);
    rejilla->addWidget(dtpFechaNacimiento_, fila++, 3);
    rejilla->addWidget(etiqueta(QStringLiteral("DNI:"), txtDNI_), fila, 0);
    rejilla->addWidget(txtDNI_, fila, 1);
    rejilla->addWidget(etiqueta(QStringLiteral("Estado civil:"), cmbEstadoCivil_), fila, 2);
    rejilla->addWidget(cmbEstadoCivil_, fila++, 3);
    rejilla->addWidget(etiqueta(QStringLiteral("Dirección:"), txtDireccion_), fila, 0);
    rejilla->addWidget(txtDireccion_, fila++, 1, 1, 3);
    rejilla->addWidget(etiqueta(QStringLiteral("Ciudad:"), txtCiudad_), fila, 0);
    rejilla->addWidget(txtCiudad_, fila, 1);
    rejilla->addWidget(etiqueta(QStringLiteral("Provincia:"), txtProvincia_), fila, 2);
    rejilla->addWidget(txtProvincia_, fila++, 3);
    rejilla->addWidget(etiqueta(QStringLiteral("C. postal:"), txtCodigoPostal_), fila, 0);
    rejilla->addWidget(txtCodigoPostal_, fila, 1);
    rejilla->addWidget(etiqueta(QStringLiteral("Teléfono:"), txtTelefono_), fila, 2);
    rejilla->addLayout(filaTelefono, fila++, 3);
    rejilla->addWidget(etiqueta(QStringLiteral("Email:"), txtEmail_), fila, 0);
    rejilla->addWidget(txtEmail_, fila, 1);
    rejilla->addWidget(etiqueta(QStringLiteral("Estudios:"), txtEstudios_), fila, 2);
    rejilla->addWidget(txtEstudios_, fila++, 3);
    rejilla->addWidget(etiqueta(QStringLiteral("Ocupación:"), txtOcupacion_), fila, 0);
    rejilla->addWidget(txtOcupacion_, fila, 1);
    rejilla->addWidget(etiqueta(QStringLiteral("Aficiones:"), txtHobbies_), fila, 2);
    rejilla->addWidget(txtHobbies_, fila++, 3);
    // Tab recorre los datos como se leen: por filas, de izquierda a derecha.
    const QList<QWidget*> ordenDatos = {
        txtNombres_,   txtApellidos_,    cmbSexo_,      dtpFechaNacimiento_,
        txtDNI_,       cmbEstadoCivil_,  txtDireccion_, txtCiudad_,
        txtProvincia_, txtCodigoPostal_, txtTelefono_,  btnTelefonos_,
        txtEmail_,     txtEstudios_,     txtOcupacion_, txtHobbies_};
    for (qsizetype i = 1; i < ordenDatos.size(); ++i) {
        QWidget::setTabOrder(ordenDatos.at(i - 1), ordenDatos.at(i));
    }
    superior->addWidget(fraDatos_, 1);

    auto* derecha = new QVBoxLayout();
    auto* fraObservaciones = new QGroupBox(QStringLiteral("Observaciones"), this);
    auto* obs = new QVBoxLayout(fraObservaciones);
    txtObservaciones_ = new QPlainTextEdit(fraObservaciones);
    txtObservaciones_->setObjectName(QStringLiteral("txtObservaciones"));
    txtObservaciones_->setMaximumWidth(190);
    // Tab pasa al control siguiente en vez de escribir un tabulador.
    txtObservaciones_->setTabChangesFocus(true);
    btnObservaciones_ = new QPushButton(Icono(QStringLiteral("btnGrabar")),
                                        QStringLiteral("Grabar observaciones"), fraObservaciones);
    btnObservaciones_->setObjectName(QStringLiteral("btnObservaciones"));
    obs->addWidget(txtObservaciones_);
    obs->addWidget(btnObservaciones_);
    derecha->addWidget(fraObservaciones);

    fraTelefonos_ = new QGroupBox(QStringLiteral("Teléfonos"), this);
    fraTelefonos_->setObjectName(QStringLiteral("fraTelefonos"));
    auto* tel = new QVBoxLayout(fraTelefonos_);
    lstTelefonos_ = new QListWidget(fraTelefonos_);
    lstTelefonos_->setObjectName(QStringLiteral("lstTelefonos"));
    lstTelefonos_->setMaximumWidth(190);
    txtNuevoTelefono_ = campoTexto(QStringLiteral("txtNuevoTelefono"), 50, fraTelefonos_);
    auto* btnAgregar = new QPushButton(QStringLiteral("Agregar"), fraTelefonos_);
    btnAgregar->setObjectName(QStringLiteral("btnAgregarTelefono"));
    auto* btnAgregarPrincipal =
        new QPushButton(QStringLiteral("Agregar como predeterminado"), fraTelefonos_);
    btnAgregarPrincipal->setObjectName(QStringLiteral("btnAgregarTelefonoPrincipal"));
    auto* btnPrincipal =
        new QPushButton(QStringLiteral("Establecer como predeterminado"), fraTelefonos_);
    btnPrincipal->setObjectName(QStringLiteral("btnEstablecerPrincipal"));
    auto* btnEliminar = new QPushButton(QStringLiteral("Eliminar"), fraTelefonos_);
    btnEliminar->setObjectName(QStringLiteral("btnEliminarTelefono"));
    auto* btnCerrarTelefonos = new QPushButton(QStringLiteral("Cerrar"), fraTelefonos_);
    for (QWidget* w : std::initializer_list<QWidget*>{lstTelefonos_, txtNuevoTelefono_, btnAgregar,
                                                      btnAgregarPrincipal, btnPrincipal,
                                                      btnEliminar, btnCerrarTelefonos}) {
        tel->addWidget(w);
    }
    fraTelefonos_->hide();
    derecha->addWidget(fraTelefonos_);
    superior->addLayout(derecha);
    disposicion->addLayout(superior);

    auto* barras = new QHBoxLayout();
    tlbPie_ = creaBarra(QStringLiteral("tlbPie"));
    tlbPie_->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    QAction* historia = accion(tlbPie_, QStringLiteral("HClinica"), QStringLiteral("H.clínica"),
                               QStringLiteral("Historia clínica"), QStringLiteral("btnHistoria"));
    QAction* habitos = accion(tlbPie_, QStringLiteral("Hábitos"), QStringLiteral("Hábitos"),
                              QStringLiteral("Hábitos"), QStringLiteral("btnHabitos"));
    QAction* visitas =
        accion(tlbPie_, QStringLiteral("DBasicos"), QStringLiteral("Antropometría"),
               QStringLiteral("Antropometría y gasto energético"), QStringLiteral("btnVisitas"));
    QAction* encuestas = accion(
        tlbPie_, QStringLiteral("eNutricional"), QStringLiteral("Encuestas"),
        QStringLiteral("Determinación del estado nutricional"), QStringLiteral("btnEncuesta24h"));
    QAction* dietas = accion(tlbPie_, QStringLiteral("Dietas"), QStringLiteral("Elab.Dietas"),
                             QStringLiteral("Diseño de dietas"), QStringLiteral("btnIntercambios"));
    QAction* edades =
        accion(tlbPie_, QStringLiteral("eBiologica"), QStringLiteral("Edad Biol."),
               QStringLiteral("Edades biológicas"), QStringLiteral("btnMaduracionOsea"));
    QAction* analitica = accion(tlbPie_, QStringLiteral("Analitica"), QStringLiteral("Analítica"),
                                QStringLiteral("Analítica clínica"), QStringLiteral("btnAnalisis"));
    barras->addWidget(tlbPie_);
    barras->addStretch();
    tlbBorrar_ = creaBarra(QStringLiteral("tlbBorrar"));
    QAction* eliminar =
        accion(tlbBorrar_, QStringLiteral("Eliminar"), QStringLiteral(" Eliminar evento"),
               QStringLiteral("Elimina evento seleccionado"), QStringLiteral("btnEliminar"));
    tlbDarBaja_ = creaBarra(QStringLiteral("tlbDarBaja"));
    QAction* darBaja =
        accion(tlbDarBaja_, QStringLiteral("DarBaja"), QStringLiteral("Dar de baja "),
               QStringLiteral("Dar de baja al paciente"), QStringLiteral("btnDarBaja"));
    auto* columnaBorrar = new QVBoxLayout();
    columnaBorrar->addWidget(tlbBorrar_);
    columnaBorrar->addWidget(tlbDarBaja_);
    barras->addLayout(columnaBorrar);
    disposicion->addLayout(barras);

    eventos_ = new QStandardItemModel(0, 5, this);
    eventos_->setHorizontalHeaderLabels({QStringLiteral("Nº"), QStringLiteral("Evento"),
                                         QStringLiteral("Descripción"), QStringLiteral("Fecha"),
                                         QStringLiteral("id")});
    grdEventos_ = new QTableView(this);
    grdEventos_->setObjectName(QStringLiteral("grdEventos"));
    grdEventos_->setModel(eventos_);
    grdEventos_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdEventos_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdEventos_->setSelectionMode(QAbstractItemView::SingleSelection);
    grdEventos_->setTabKeyNavigation(false);
    grdEventos_->verticalHeader()->hide();
    grdEventos_->verticalHeader()->setDefaultSectionSize(20);
    grdEventos_->setColumnHidden(0, true);
    grdEventos_->setColumnHidden(4, true);
    // La descripción se lleva el ancho que gane la ventana; la fecha, el justo.
    grdEventos_->setColumnWidth(1, 140);
    grdEventos_->horizontalHeader()->setStretchLastSection(false);
    grdEventos_->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
    grdEventos_->setColumnWidth(3, 90);
    disposicion->addWidget(grdEventos_, 1);

    const auto conObservaciones = [this](auto&& accionReal) {
        return [this, accionReal] {
            compruebaObservaciones();
            accionReal();
        };
    };
    connect(tlbPrincipal_, &BarraEdicion::editarPulsado, this, conObservaciones([this] {
                ModoEdicion(true, false);
                txtNombres_->setFocus();
                txtNombres_->end(false);
            }));
    connect(tlbPrincipal_, &BarraEdicion::grabarPulsado, this,
            conObservaciones([this] { Grabar(); }));
    connect(tlbPrincipal_, &BarraEdicion::cancelarPulsado, this,
            conObservaciones([this] { Cancelar(); }));
    connect(tlbPrincipal_, &BarraEdicion::informePulsado, this,
            conObservaciones([this] { Informe(); }));
    connect(tlbPrincipal_, &BarraEdicion::salirPulsado, this,
            conObservaciones([this] { Cerrar(); }));
    connect(historia, &QAction::triggered, this, conObservaciones([this] {
                int idHistoria = 0;
                if (EjecutaProtegido(this, QStringLiteral("leer la historia clínica"), [&] {
                        idHistoria = patients::RepositorioPacientes(db_).IdHistoria(idPaciente_);
                    })) {
                    abreVentana(patients::AperturaHistoriaClinica(idHistoria));
                }
            }));
    connect(habitos, &QAction::triggered, this,
            conObservaciones([this] { abreVentana(patients::AperturaHabitosPaciente()); }));
    connect(analitica, &QAction::triggered, this, conObservaciones([this] {
                abreClase(*patients::BuscaClaseEvento(QStringLiteral("Analítica")), -1);
            }));
    const std::pair<QAction*, patients::MenuEventos> menus[] = {
        {visitas, patients::MenuEventos::Visitas},
        {encuestas, patients::MenuEventos::EvaluacionEstadoNutricional},
        {dietas, patients::MenuEventos::ElaboracionDietas},
        {edades, patients::MenuEventos::Edades}};
    for (const auto& [boton, tipo] : menus) {
        QMenu* m = CreaMenuEventos(db_, tipo, this);
        QAction* b = boton;
        connect(b, &QAction::triggered, this,
                conObservaciones([this, b, m] { muestraMenu(tlbPie_, b, m); }));
        connect(m, &QMenu::triggered, this, [this](QAction* elegida) {
            if (const patients::ClaseEvento* clase =
                    patients::BuscaClaseEvento(elegida->data().toString())) {
                abreClase(*clase, -1);
            }
        });
    }
    // Todo lo que recarga la ficha o la deja pregunta antes por las
    // observaciones pendientes.
    connect(eliminar, &QAction::triggered, this,
            conObservaciones([this] { OcultaEventoSeleccionado(); }));
    connect(darBaja, &QAction::triggered, this, conObservaciones([this] { DarDeBaja(); }));
    connect(grdEventos_, &QTableView::doubleClicked, this, [this](const QModelIndex& indice) {
        compruebaObservaciones();
        AbreEventoDeFila(indice.row());
    });
    connect(btnObservaciones_, &QPushButton::clicked, this, &frmPaciente::GrabaObservaciones);
    connect(txtObservaciones_, &QPlainTextEdit::textChanged, this, [this] {
        if (txtObservaciones_->toPlainText().size() > 250) {
            QString texto = txtObservaciones_->toPlainText().left(250);
            txtObservaciones_->setPlainText(texto);
            txtObservaciones_->moveCursor(QTextCursor::End);
        }
        observacionesCambiadas_ = true;
    });
    connect(dtpFechaNacimiento_, &EditorFecha::fechaCambiada, this, [this] { actualizaEdad(); });
    connect(btnTelefonos_, &QToolButton::clicked, this, [this, fraObservaciones] {
        fraObservaciones->hide();
        fraTelefonos_->show();
        llenaTelefonos();
    });
    connect(btnCerrarTelefonos, &QPushButton::clicked, this, [this, fraObservaciones] {
        txtNuevoTelefono_->clear();
        if (lstTelefonos_->count() > 0) {
            lstTelefonos_->setCurrentRow(0);
        }
        fraTelefonos_->hide();
        fraObservaciones->show();
    });
    connect(btnAgregar, &QPushButton::clicked, this, [this] { AgregaTelefono(false); });
    connect(btnAgregarPrincipal, &QPushButton::clicked, this, [this] { AgregaTelefono(true); });
    connect(btnPrincipal, &QPushButton::clicked, this, &frmPaciente::EstableceTelefonoPrincipal);
    connect(btnEliminar, &QPushButton::clicked, this, &frmPaciente::EliminaTelefono);

    EjecutaProtegido(this, QStringLiteral("preparar la ficha del paciente"), [this] {
        const patients::RepositorioPacientes repositorio(db_);
        for (const patients::ElementoLista& sexo : repositorio.Sexos()) {
            cmbSexo_->addItem(sexo.nombre, sexo.id);
        }
        for (const patients::ElementoLista& estado : repositorio.EstadosCiviles()) {
            cmbEstadoCivil_->addItem(estado.nombre, estado.id);
        }
        auto* completador = new QCompleter(repositorio.Ciudades(), txtCiudad_);
        completador->setCaseSensitivity(Qt::CaseInsensitive);
        txtCiudad_->setCompleter(completador);
    });
}

void frmPaciente::Abrir(int idPaciente) {
    // Las observaciones que el usuario decidió no grabar todavía ("No" a la
    // pregunta) siguen pendientes al recargar el mismo paciente.
    const bool conservaObservaciones =
        observacionesCambiadas_ && idPaciente != -1 && idPaciente == idPaciente_;
    const QString observaciones = txtObservaciones_->toPlainText();
    idPaciente_ = idPaciente;
    core::ContextoActual::instancia().MuestraEvento(QStringLiteral("Ficha de Paciente"));
    fraTelefonos_->hide();
    dtpFechaNacimiento_->setRango(QDate(1900, 1, 1), QDate::currentDate());
    llenaCampos();
    lblIdPaciente_->setText(QStringLiteral("Nº %1").arg(idPaciente_));
    lblIdPaciente_->setVisible(idPaciente_ != -1);
    if (conservaObservaciones) {
        txtObservaciones_->setPlainText(observaciones);
    }
    observacionesCambiadas_ = conservaObservaciones;
    ModoEdicion(idPaciente_ == -1, idPaciente_ == -1);
    setEnabled(true);
    show();
}

void frmPaciente::llenaCampos() {
    const QList<QLineEdit*> textos = {txtNombres_,  txtApellidos_, txtDNI_,          txtDireccion_,
                                      txtCiudad_,   txtProvincia_, txtCodigoPostal_, txtEmail_,
                                      txtTelefono_, txtEstudios_,  txtOcupacion_,    txtHobbies_};
    if (idPaciente_ == -1) {
        for (QLineEdit* campo : textos) {
            campo->clear();
        }
        cmbSexo_->setCurrentIndex(0);
        cmbEstadoCivil_->setCurrentIndex(0);
        // La fecha de nacimiento no se conoce hasta que se escribe.
        dtpFechaNacimiento_->clear();
        lblFechaAlta_->setText(QStringLiteral("Alta: ") +
                               patients::FechaCorta(QDate::currentDate()));
        lblEdad_->clear();
        lblEdadColoquial_->clear();
        txtObservaciones_->clear();
        lstTelefonos_->clear();
        eventos_->removeRows(0, eventos_->rowCount());
        pctFoto_->clear();
        return;
    }
    EjecutaProtegido(this, QStringLiteral("leer la ficha del paciente"), [&] {
        const patients::RepositorioPacientes repositorio(db_);
        const auto ficha = repositorio.Carga(idPaciente_);
        if (!ficha) {
            MuestraError(this, QStringLiteral("Error en el formulario"));
            return;
        }
        versionPaciente_ = ficha->version;
        txtNombres_->setText(ficha->nombres);
        txtApellidos_->setText(ficha->apellidos);
        cmbSexo_->setCurrentIndex(cmbSexo_->findData(patients::IdDeSexo(ficha->sexo).value_or(0)));
        dtpFechaNacimiento_->setFecha(ficha->fechaNacimiento);
        txtDNI_->setText(ficha->dni);
        txtDireccion_->setText(ficha->direccion);
        txtCiudad_->setText(ficha->ciudad);
        txtProvincia_->setText(ficha->provincia);
        txtCodigoPostal_->setText(ficha->codigoPostal);
        txtEmail_->setText(ficha->email);
        txtEstudios_->setText(ficha->estudios);
        const int estado = cmbEstadoCivil_->findData(ficha->estadoCivil);
        cmbEstadoCivil_->setCurrentIndex(estado >= 0 ? estado : 0);
        txtOcupacion_->setText(ficha->ocupacion);
        txtHobbies_->setText(ficha->hobbies);
        txtTelefono_->setText(repositorio.TelefonoPrincipal(idPaciente_));
        lblFechaAlta_->setText(QStringLiteral("Alta: ") + patients::FechaCorta(ficha->fechaAlta));
        txtObservaciones_->setPlainText(ficha->observaciones);
        actualizaEdad();
        llenaTelefonos();
        llenaEventos();
        llenaFoto();
        actualizaIndicadores();
    });
}

void frmPaciente::actualizaEdad() {
    if (idPaciente_ == -1 && !edicion_) {
        return;
    }
    const QDate nacimiento = dtpFechaNacimiento_->fecha();
    if (!nacimiento.isValid()) {
        lblEdad_->clear();
        lblEdadColoquial_->clear();
        return;
    }
    const double edad = core::CalculaEdad(nacimiento, false, core::FechaVacia());
    const QString texto = core::FormatoNumero(edad, QStringLiteral("0.00"));
    lblEdad_->setText(texto);
    lblEdadColoquial_->setText(texto.isEmpty() ? QString() : core::EdadColoquial(texto));
}

void frmPaciente::llenaTelefonos() {
    lstTelefonos_->clear();
    if (idPaciente_ == -1) {
        return;
    }
    EjecutaProtegido(this, QStringLiteral("leer los teléfonos"), [this] {
        for (const patients::Telefono& t :
             patients::RepositorioPacientes(db_).Telefonos(idPaciente_)) {
            auto* item = new QListWidgetItem(t.numero, lstTelefonos_);
            item->setData(Qt::UserRole, t.id);
            if (t.principal) {
                item->setIcon(Icono(QStringLiteral("btnPrincipal")));
                item->setToolTip(QStringLiteral("Teléfono principal"));
            }
        }
        // El teléfono de los datos personales es siempre el principal.
        txtTelefono_->setText(patients::RepositorioPacientes(db_).TelefonoPrincipal(idPaciente_));
    });
    if (lstTelefonos_->count() > 0) {
        lstTelefonos_->setCurrentRow(0);
    }
}

void frmPaciente::llenaEventos() {
    eventos_->removeRows(0, eventos_->rowCount());
    const QVector<patients::EventoPaciente> lista = patients::EventosDelPaciente(db_, idPaciente_);
    int numero = 0;
    for (const patients::EventoPaciente& e : lista) {
        QList<QStandardItem*> fila = {new QStandardItem(QString::number(++numero)),
                                      new QStandardItem(e.clase), new QStandardItem(e.resumen),
                                      new QStandardItem(patients::FechaCorta(e.fecha)),
                                      new QStandardItem(QString::number(e.id))};
        fila[3]->setData(e.fecha, Qt::UserRole);
        eventos_->appendRow(fila);
    }
}

void frmPaciente::llenaFoto() {
    const QPixmap foto(RutaFotoPaciente(idPaciente_));
    if (foto.isNull()) {
        pctFoto_->clear();
        pctFoto_->setText(QStringLiteral("Sin foto"));
    } else {
        pctFoto_->setPixmap(
            foto.scaled(pctFoto_->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    }
}

void frmPaciente::actualizaIndicadores() {
    const patients::RepositorioPacientes repositorio(db_);
    const bool historia = repositorio.IdHistoria(idPaciente_) > 0;
    const bool habitos = repositorio.TieneHabitos(idPaciente_);
    QAction* hc = tlbPie_->findChild<QAction*>(QStringLiteral("HClinica"));
    QAction* hab = tlbPie_->findChild<QAction*>(QStringLiteral("Hábitos"));
    hc->setIcon(Icono(historia ? QStringLiteral("imgSI") : QStringLiteral("btnHistoria")));
    hab->setIcon(Icono(habitos ? QStringLiteral("imgSI") : QStringLiteral("btnHabitos")));
}

QStringList frmPaciente::valoresDelFormulario() const {
    // Todo lo que se puede cambiar en los datos personales, en el orden en
    // que se crearon los controles (el mismo en cada lectura).
    QStringList valores;
    for (const QLineEdit* campo : fraDatos_->findChildren<QLineEdit*>()) {
        valores << campo->text();
    }
    for (const QComboBox* lista : fraDatos_->findChildren<QComboBox*>()) {
        valores << QString::number(lista->currentIndex());
    }
    return valores;
}

bool frmPaciente::HayCambios() const {
    return edicion_ && valoresDelFormulario() != valoresAlEditar_;
}

void frmPaciente::ModoEdicion(bool edicion, bool nuevo) {
    edicion_ = edicion;
    valoresAlEditar_ = edicion ? valoresDelFormulario() : QStringList();
    tlbPrincipal_->ModoEdicion(edicion, !nuevo);
    tlbPie_->setEnabled(!edicion);
    tlbBorrar_->setEnabled(!edicion);
    tlbDarBaja_->setEnabled(!edicion);
    grdEventos_->setEnabled(!edicion);
    fraDatos_->setEnabled(edicion);
    fraTelefonos_->setEnabled(edicion);
    btnTelefonos_->setEnabled(edicion);
    txtObservaciones_->setEnabled(!edicion && !nuevo);
    btnObservaciones_->setEnabled(!edicion && !nuevo);
}

void frmPaciente::Grabar() {
    patients::FichaPaciente ficha;
    ficha.id = idPaciente_;
    ficha.nombres = txtNombres_->text();
    ficha.apellidos = txtApellidos_->text();
    const std::optional<QString> sexo = patients::CodigoDeSexo(cmbSexo_->currentData().toInt());
    if (!sexo) {
        Avisa(this, QStringLiteral("Atención:\n - Falta el sexo"));
        return;
    }
    ficha.sexo = *sexo;
    ficha.fechaNacimiento = dtpFechaNacimiento_->fecha();
    ficha.dni = txtDNI_->text();
    ficha.direccion = txtDireccion_->text();
    ficha.ciudad = txtCiudad_->text();
    ficha.provincia = txtProvincia_->text();
    ficha.codigoPostal = txtCodigoPostal_->text();
    ficha.email = txtEmail_->text();
    ficha.estudios = txtEstudios_->text();
    ficha.estadoCivil = cmbEstadoCivil_->currentData().toInt();
    ficha.ocupacion = txtOcupacion_->text();
    ficha.hobbies = txtHobbies_->text();

    const QString errores = patients::RepositorioPacientes::Valida(ficha, QDate::currentDate());
    if (!errores.trimmed().isEmpty()) {
        QString texto = QStringLiteral("Atención:") + errores;
        texto.replace(QLatin1Char('\r'), QLatin1Char('\n'));
        Avisa(this, texto);
        return;
    }
    const bool nuevo = idPaciente_ == -1;
    int id = idPaciente_;
    ficha.version = versionPaciente_;
    const bool grabado = GrabaProtegido(
        this, QStringLiteral("grabar el paciente"),
        [&] {
            patients::RepositorioPacientes repositorio(db_);
            if (nuevo) {
                id = repositorio.Inserta(ficha, txtTelefono_->text());
            } else {
                repositorio.Actualiza(ficha, txtTelefono_->text());
            }
        },
        // Volver a cargar: el usuario ya eligió perder lo tecleado.
        [this] { DescartaCambios(); },
        // Seguir editando: la próxima grabación, ya a sabiendas, sustituye la
        // del otro puesto.
        [this](int versionActual) { versionPaciente_ = versionActual; });
    if (!grabado) {
        return;
    }
    Informa(this, nuevo ? QStringLiteral("El paciente ha sido grabado correctamente.")
                        : QStringLiteral("Datos actualizados correctamente!"));
    ModoEdicion(false, false);
    Abrir(id);
    emit pacienteGrabado(id);
}

void frmPaciente::Cancelar() {
    if (HayCambios() &&
        Pregunta(this, QStringLiteral("¿Desea descartar los cambios del paciente?"),
                 QMessageBox::Yes | QMessageBox::No, QMessageBox::No) != QMessageBox::Yes) {
        return;
    }
    DescartaCambios();
}

void frmPaciente::DescartaCambios() {
    if (idPaciente_ == -1) {
        Cerrar();
        return;
    }
    ModoEdicion(false, false);
    Abrir(idPaciente_);
}

void frmPaciente::Cerrar() {
    observacionesCambiadas_ = false;
    hide();
    emit cerrado();
}

void frmPaciente::Informe() {
    core::ModeloInforme informe;
    const QString foto = RutaFotoPaciente(idPaciente_);
    if (EjecutaProtegido(this, QStringLiteral("preparar el informe del paciente"), [&] {
            informe = patients::InformeEventosPaciente(
                db_, idPaciente_, core::ContextoActual::instancia().textoEvento(),
                QFileInfo(foto).isFile() ? foto : QString());
            informe.nombreArchivo = core::NombreArchivoInforme(
                QStringLiteral("Paciente"),
                txtApellidos_->text() + QStringLiteral(", ") + txtNombres_->text(),
                QDate::currentDate());
        })) {
        VerInforme(this, informe);
    }
}

void frmPaciente::compruebaObservaciones() {
    if (!observacionesCambiadas_ || idPaciente_ == -1) {
        return;
    }
    switch (Pregunta(this, QStringLiteral("Las observaciones han cambiado. ¿Desea grabarlas?"),
                     QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel)) {
        case QMessageBox::Yes:
            GrabaObservaciones();
            break;
        case QMessageBox::No:
            txtObservaciones_->setFocus();
            break;
        default:
            EjecutaProtegido(this, QStringLiteral("leer las observaciones"), [this] {
                const auto ficha = patients::RepositorioPacientes(db_).Carga(idPaciente_);
                txtObservaciones_->setPlainText(ficha ? ficha->observaciones : QString());
            });
            observacionesCambiadas_ = false;
            break;
    }
}

void frmPaciente::GrabaObservaciones() {
    if (idPaciente_ == -1) {
        Avisa(this,
              QStringLiteral("Para agregar observaciones debe primero dar de alta al paciente."));
        return;
    }
    const bool grabado = GrabaProtegido(
        this, QStringLiteral("grabar las observaciones"),
        [this] {
            versionPaciente_ = patients::RepositorioPacientes(db_).GrabaObservaciones(
                idPaciente_, txtObservaciones_->toPlainText(), versionPaciente_);
        },
        [this] {
            // Volver a cargar muestra las observaciones del otro puesto, no
            // las tecleadas aquí.
            observacionesCambiadas_ = false;
            Abrir(idPaciente_);
        },
        [this](int versionActual) { versionPaciente_ = versionActual; });
    if (grabado) {
        observacionesCambiadas_ = false;
        Informa(this, QStringLiteral("Se han actualizado las observaciones del paciente."));
    }
}

void frmPaciente::AgregaTelefono(bool comoPrincipal) {
    if (idPaciente_ == -1) {
        Informa(this, comoPrincipal
                          ? QStringLiteral("No le puede agregar telefonos adicionales a un "
                                           "paciente nuevo")
                          : QStringLiteral("No puede agregar telefonos adicioanales a un "
                                           "paciente no grabado."));
        return;
    }
    const QString numero = txtNuevoTelefono_->text().trimmed();
    if (numero.isEmpty()) {
        MuestraError(this, QStringLiteral("Ingrese un número telefónico para agregar!"));
        return;
    }
    if (EjecutaProtegido(this, QStringLiteral("agregar un teléfono"), [&] {
            patients::RepositorioPacientes(db_).AgregaTelefono(idPaciente_, numero, comoPrincipal);
        })) {
        txtNuevoTelefono_->clear();
        llenaTelefonos();
    }
}

void frmPaciente::EstableceTelefonoPrincipal() {
    QListWidgetItem* actual = lstTelefonos_->currentItem();
    if (!actual) {
        MuestraError(this, QStringLiteral("Seleccione antes un número de teléfono"));
        return;
    }
    if (EjecutaProtegido(this, QStringLiteral("cambiar el teléfono principal"), [&] {
            patients::RepositorioPacientes(db_).EstablecePrincipal(
                idPaciente_, actual->data(Qt::UserRole).toInt());
        })) {
        llenaTelefonos();
    }
}

void frmPaciente::EliminaTelefono() {
    QListWidgetItem* actual = lstTelefonos_->currentItem();
    if (!actual) {
        MuestraError(this, QStringLiteral("Seleccione antes un número de teléfono"));
        return;
    }
    if (EjecutaProtegido(this, QStringLiteral("eliminar un teléfono"), [&] {
            patients::RepositorioPacientes(db_).EliminaTelefono(idPaciente_,
                                                                actual->data(Qt::UserRole).toInt());
        })) {
        llenaTelefonos();
    }
}

void frmPaciente::AbreEventoDeFila(int fila) {
    if (fila < 0 || fila >= eventos_->rowCount()) {
        return;
    }
    const QString idTexto = eventos_->item(fila, 4)->text();
    if (idTexto.isEmpty()) {
        return;
    }
    core::ContextoActual::instancia().setFechaEventoActual(
        eventos_->item(fila, 3)->data(Qt::UserRole).toDate());
    const patients::ClaseEvento* clase =
        patients::BuscaClaseEvento(eventos_->item(fila, 1)->text());
    if (!clase) {
        Informa(this, QStringLiteral("Elemento aún no contemplado"));
        return;
    }
    abreClase(*clase, idTexto.toInt());
}

void frmPaciente::abreClase(const patients::ClaseEvento& clase, int idEvento) {
    abreVentana(patients::AperturaDeClase(clase, idEvento));
}

void frmPaciente::abreVentana(const patients::AperturaEvento& apertura) {
    if (abridores_.Existe(apertura.ventana)) {
        hide();
        abridores_.Abre(apertura);
        return;
    }
    // Las demás ventanas de eventos se irán incorporando; hasta entonces se
    // dice claramente cuál falta.
    InformaVentanaNoDisponible(this, apertura.titulo);
}

void frmPaciente::muestraMenu(QToolBar* barra, QAction* accion, QMenu* menu) {
    QWidget* boton = barra->widgetForAction(accion);
    menu->popup(boton ? boton->mapToGlobal(QPoint(0, boton->height())) : QCursor::pos());
}

void frmPaciente::OcultaEventoSeleccionado() {
    // La fila actual sin seleccionar (la que el foco del teclado marca al
    // entrar en la lista) no cuenta: se elimina solo lo que se ve elegido.
    const QModelIndexList seleccionadas = grdEventos_->selectionModel()->selectedRows();
    if (seleccionadas.isEmpty()) {
        Informa(this, QStringLiteral("Seleccione antes un evento de la lista."));
        return;
    }
    const int fila = seleccionadas.constFirst().row();
    const QString clase = eventos_->item(fila, 1)->text();
    const int id = eventos_->item(fila, 4)->text().toInt();
    if (Pregunta(this, QStringLiteral("¿Desea eliminar el evento seleccionado?"),
                 QMessageBox::Yes | QMessageBox::No, QMessageBox::No) != QMessageBox::Yes) {
        return;
    }
    bool oculto = false;
    if (!EjecutaProtegido(this, QStringLiteral("eliminar el evento"),
                          [&] { oculto = patients::OcultaEvento(db_, clase, id); })) {
        return;
    }
    if (!oculto) {
        MuestraError(this, QStringLiteral("El evento seleccionado ya no existe; se vuelve a leer "
                                          "la lista de eventos."));
    }
    Abrir(idPaciente_);
}

void frmPaciente::DarDeBaja() {
    if (Pregunta(this,
                 QStringLiteral("¿Está seguro que desea dar de baja al paciente? Esto lo elimina "
                                "de la base de datos."),
                 QMessageBox::Yes | QMessageBox::No, QMessageBox::No) != QMessageBox::Yes) {
        return;
    }
    if (EjecutaProtegido(this, QStringLiteral("dar de baja al paciente"),
                         [this] { patients::RepositorioPacientes(db_).DaDeBaja(idPaciente_); })) {
        Cerrar();
    }
}

void frmPaciente::EstableceFoto(const QString& ruta) {
    const QString error = GuardaFotoPaciente(idPaciente_, ruta);
    if (!error.isEmpty()) {
        MuestraError(this, error);
        return;
    }
    llenaFoto();
}

void frmPaciente::preguntaFoto() {
    if (idPaciente_ == -1) {
        Informa(this,
                QStringLiteral("No puede agregarle la foto a un paciente en proceso de ingreso"));
        return;
    }
    const QString ruta = QFileDialog::getOpenFileName(this, QStringLiteral("Foto del paciente"),
                                                      QDir::homePath(), FiltroImagenes());
    if (ruta.isEmpty()) {
        return;
    }
    if (Pregunta(this, QStringLiteral("Desea usar %1 como fotografía del paciente?")
                           .arg(QFileInfo(ruta).fileName())) == QMessageBox::Yes) {
        EstableceFoto(ruta);
    }
}

bool frmPaciente::eventFilter(QObject* objeto, QEvent* evento) {
    if (objeto == pctFoto_ && evento->type() == QEvent::MouseButtonDblClick) {
        preguntaFoto();
        return true;
    }
    return QWidget::eventFilter(objeto, evento);
}

}  // namespace trofalia::ui
