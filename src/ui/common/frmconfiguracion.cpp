/*
 * Builds the modal configuration dialog, with tabs for the specialist, the visible components,
 * backups and the database choice, and loads their stored values. "Aceptar" calls Aplica. Aplica
 * first checks the database choice, then writes the specialist data, the components and the growth
 * reference in one transaction. Only if that succeeds does it store the edible-portion preference
 * and the database choice, including the password in the keychain. The edible-portion checkbox
 * takes effect for the session at once, and the rejected signal puts back the value read on
 * opening. The backup list refreshes each time its tab is shown. Restaura closes the connection
 * and emits baseRestaurada whether or not the restore succeeds.
 */
#include "ui/common/frmconfiguracion.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "anthropometry/referenciaelegida.h"
#include "core/conexionpuesto.h"
#include "core/configuracion.h"
#include "core/copiaseguridad.h"
#include "core/informe.h"
#include "core/sqltransaction.h"
#include "core/ubicaciones.h"
#include "foods/componentes.h"
#include "foods/datosglobales.h"
#include "foods/grabaconfiguracion.h"
#include "ui/common/llavero.h"
#include "ui/common/mensajes.h"
#include "ui/common/politicaerrores.h"

namespace trofalia::ui {

frmConfiguracion::frmConfiguracion(QSqlDatabase db, QString rutaBaseDeDatos, QWidget* padre)
    : QDialog(padre), db_(std::move(db)), rutaBaseDeDatos_(std::move(rutaBaseDeDatos)) {
    setObjectName(QStringLiteral("frmConfiguracion"));
    setWindowTitle(QStringLiteral("Configuración"));
    setModal(true);
    resize(620, 460);

    // The tabs are built before the loading below, because the loading fills the widgets they
    // create.
    auto* disposicion = new QVBoxLayout(this);
    pestanas_ = new QTabWidget(this);
    pestanas_->addTab(pestanaEspecialista(), QStringLiteral("Especialista"));
    pestanas_->addTab(pestanaComponentes(), QStringLiteral("Vista de componentes"));
    pestanas_->addTab(pestanaCopias(), QStringLiteral("Copias de seguridad"));
    pestanas_->addTab(pestanaBaseDeDatos(), QStringLiteral("Base de datos"));
    disposicion->addWidget(pestanas_);

    auto* botones = new QDialogButtonBox(this);
    QPushButton* aceptar =
        botones->addButton(QStringLiteral("Aceptar"), QDialogButtonBox::AcceptRole);
    aceptar->setObjectName(QStringLiteral("btnAceptar"));
    QPushButton* cancelar =
        botones->addButton(QStringLiteral("Cancelar"), QDialogButtonBox::RejectRole);
    cancelar->setObjectName(QStringLiteral("btnCancelar"));
    disposicion->addWidget(botones);
    connect(aceptar, &QPushButton::clicked, this, [this] {
        if (Aplica()) {
            accept();
        }
    });
    connect(cancelar, &QPushButton::clicked, this, &QDialog::reject);
    // rejected also fires when the dialog is closed or Escape is pressed, so any unsaved toggle of
    // the checkbox is undone there too.
    connect(this, &QDialog::rejected, this,
            [this] { core::CambiaPorcionComestible(porcionAlCargar_); });
    connect(pestanas_, &QTabWidget::currentChanged, this, [this](int indice) {
        // Index 2 is the backup tab, by the order of the addTab calls above. Reordering the tabs
        // means updating this index and the 3 used in eleccionValida.
        if (indice == 2) {
            ActualizaListaCopias();
        }
    });

    EjecutaProtegido(this, QStringLiteral("leer la configuración"), [this] {
        const core::DatosEspecialista datos = core::LeeDatosEspecialista(db_);
        txtValor_[0]->setText(datos.nombre);
        txtValor_[1]->setText(datos.empresa);
        txtValor_[2]->setText(datos.telefono);
        txtValor_[3]->setText(datos.correo);
        // An unknown stored value makes findData return -1, which leaves the combo with no
        // selection.
        cmbReferencias_->setCurrentIndex(
            cmbReferencias_->findData(static_cast<int>(anthropometry::ReferenciaElegida(db_))));
        for (const foods::ComponenteVisible& c : foods::LeeComponentes(db_)) {
            // Only intake groups 1 to 3 exist, one per list, so a component of any other group is
            // not shown. It is then also left out of what Aplica writes.
            if (c.idGrupoIngesta < 1 || c.idGrupoIngesta > 3) {
                continue;
            }
            auto* item = new QListWidgetItem(c.nombre, lstComponentes_[c.idGrupoIngesta - 1]);
            item->setData(Qt::UserRole, c.id);
            item->setSelected(c.preMostrado);
        }
    });
    // Captured after the load so that Cancelar can restore it. The setChecked below may emit
    // toggled, but it only applies this same value again.
    porcionAlCargar_ = core::UsarPorcionComestible();
    chkPorcionComestible_->setChecked(porcionAlCargar_ != 0);
}

QWidget* frmConfiguracion::pestanaEspecialista() {
    auto* pagina = new QWidget(this);
    auto* formulario = new QFormLayout(pagina);
    const QString etiquetas[] = {QStringLiteral("Nombre del especialista"),
                                 QStringLiteral("Nombre de la empresa"), QStringLiteral("Teléfono"),
                                 QStringLiteral("Correo electrónico")};
    // txtValor_[0..3] hold name, company, phone and email, the order used both when loading and in
    // Aplica.
    for (int i = 0; i < 4; ++i) {
        txtValor_[i] = new QLineEdit(pagina);
        txtValor_[i]->setObjectName(QStringLiteral("txtValor%1").arg(i + 1));
        txtValor_[i]->setMaxLength(250);
        formulario->addRow(etiquetas[i], txtValor_[i]);
    }
    chkPorcionComestible_ =
        new QCheckBox(QStringLiteral("Usar parte comestible del alimento por defecto"), pagina);
    chkPorcionComestible_->setObjectName(QStringLiteral("chkPorcionComestible"));
    // El cambio vale desde ya para esta sesión; los ajustes solo se escriben
    // con "Aceptar" y "Cancelar" lo deshace.
    connect(chkPorcionComestible_, &QCheckBox::toggled, this,
            [](bool marcado) { core::CambiaPorcionComestible(marcado ? 1 : 0); });
    formulario->addRow(chkPorcionComestible_);
    cmbReferencias_ = new QComboBox(pagina);
    cmbReferencias_->setObjectName(QStringLiteral("cmbReferencias"));
    for (const anthropometry::Referencia referencia :
         {anthropometry::Referencia::Oms, anthropometry::Referencia::Cdc}) {
        // The item data is the enum cast to int; Aplica casts currentData back to Referencia.
        cmbReferencias_->addItem(anthropometry::NombreReferencia(referencia),
                                 static_cast<int>(referencia));
    }
    cmbReferencias_->setToolTip(
        QStringLiteral("Curvas con las que se calculan los límites y percentiles de los niños. "
                       "Lo que la referencia elegida no cubre se calcula con las de siempre (CDC "
                       "2000, NCHS, ANSUR II o NHANES)."));
    formulario->addRow(QStringLiteral("Referencias de crecimiento"), cmbReferencias_);
    return pagina;
}

QWidget* frmConfiguracion::pestanaComponentes() {
    auto* pagina = new QWidget(this);
    auto* disposicion = new QVBoxLayout(pagina);
    auto* texto = new QLabel(
        QStringLiteral("Seleccione los componentes -hasta un máximo de 17- que desee ver de forma "
                       "predeterminada en su configuración personal de las tablas y en las "
                       "pantallas gráficas."),
        pagina);
    texto->setWordWrap(true);
    disposicion->addWidget(texto);
    auto* listas = new QHBoxLayout();
    const QString titulos[] = {QStringLiteral("Macronutrientes"), QStringLiteral("Minerales"),
                               QStringLiteral("Vitaminas")};
    for (int i = 0; i < 3; ++i) {
        auto* grupo = new QGroupBox(titulos[i], pagina);
        auto* caja = new QVBoxLayout(grupo);
        lstComponentes_[i] = new QListWidget(grupo);
        lstComponentes_[i]->setObjectName(QStringLiteral("lstComponentes%1").arg(i + 1));
        // MultiSelection makes each click toggle an item, and the selected state of each item is
        // the component's preMostrado flag.
        lstComponentes_[i]->setSelectionMode(QAbstractItemView::MultiSelection);
        caja->addWidget(lstComponentes_[i]);
        listas->addWidget(grupo);
    }
    disposicion->addLayout(listas);
    return pagina;
}

QWidget* frmConfiguracion::pestanaCopias() {
    auto* pagina = new QWidget(this);
    auto* disposicion = new QVBoxLayout(pagina);
    auto* btnBackup =
        new QPushButton(Icono(QStringLiteral("btnBackup")),
                        QStringLiteral("Hacer una copia de seguridad de la base de datos"), pagina);
    btnBackup->setObjectName(QStringLiteral("btnBackup"));
    disposicion->addWidget(btnBackup);
    disposicion->addWidget(new QLabel(QStringLiteral("Copias realizadas"), pagina));
    lstBackups_ = new QListWidget(pagina);
    lstBackups_->setObjectName(QStringLiteral("lstBackups"));
    disposicion->addWidget(lstBackups_, 1);
    auto* btnRestore = new QPushButton(
        Icono(QStringLiteral("btnRestore")),
        QStringLiteral("Recuperar la información de la copia de seguridad"), pagina);
    btnRestore->setObjectName(QStringLiteral("btnRestore"));
    disposicion->addWidget(btnRestore);

    auto* exportacion = new QGroupBox(QStringLiteral("Exportación epidemiológica"), pagina);
    auto* filaExportar = new QHBoxLayout(exportacion);
    auto* command1 = new QPushButton(Icono(QStringLiteral("btnExportar")),
                                     QStringLiteral("Exportar..."), exportacion);
    command1->setObjectName(QStringLiteral("Command1"));
    command1->setEnabled(false);
    command1->setToolTip(QStringLiteral("La exportación a CSV llegará en una próxima versión."));
    filaExportar->addWidget(command1);
    filaExportar->addStretch();
    disposicion->addWidget(exportacion);

    connect(btnBackup, &QPushButton::clicked, this, &frmConfiguracion::HazCopia);
    connect(btnRestore, &QPushButton::clicked, this, &frmConfiguracion::Restaura);
    return pagina;
}

QWidget* frmConfiguracion::pestanaBaseDeDatos() {
    auto* pagina = new QWidget(this);
    auto* disposicion = new QVBoxLayout(pagina);
    optLocal_ = new QRadioButton(QStringLiteral("En este equipo (un solo puesto)"), pagina);
    optLocal_->setObjectName(QStringLiteral("optLocal"));
    optServidor_ =
        new QRadioButton(QStringLiteral("En un servidor PostgreSQL (varios puestos)"), pagina);
    optServidor_->setObjectName(QStringLiteral("optServidor"));
    disposicion->addWidget(optLocal_);
    auto* local =
        new QLabel(rutaBaseDeDatos_.isEmpty() ? QString()
                                              : QStringLiteral("Fichero: %1").arg(rutaBaseDeDatos_),
                   pagina);
    local->setIndent(24);
    local->setWordWrap(true);
    disposicion->addWidget(local);
    disposicion->addWidget(optServidor_);

    auto* servidor = new QGroupBox(QStringLiteral("Servidor"), pagina);
    auto* formulario = new QFormLayout(servidor);
    txtCadena_ = new QLineEdit(servidor);
    txtCadena_->setObjectName(QStringLiteral("txtCadena"));
    txtCadena_->setPlaceholderText(QStringLiteral("host=servidor dbname=trofalia user=trofalia"));
    txtCadena_->setToolTip(
        QStringLiteral("Cadena de conexión de PostgreSQL (libpq), por ejemplo «service=trofalia» "
                       "o «host=servidor dbname=trofalia user=trofalia sslmode=verify-full»."));
    formulario->addRow(QStringLiteral("Cadena de conexión"), txtCadena_);
    txtContrasena_ = new QLineEdit(servidor);
    txtContrasena_->setObjectName(QStringLiteral("txtContrasena"));
    txtContrasena_->setEchoMode(QLineEdit::Password);
    txtContrasena_->setPlaceholderText(QStringLiteral("la de ~/.pgpass si se deja vacía"));
    formulario->addRow(QStringLiteral("Contraseña"), txtContrasena_);
    chkRecordar_ =
        new QCheckBox(QStringLiteral("Recordar la contraseña en el llavero del sistema"), servidor);
    chkRecordar_->setObjectName(QStringLiteral("chkRecordar"));
    formulario->addRow(QString(), chkRecordar_);
    auto* btnProbar = new QPushButton(QStringLiteral("Probar la conexión"), servidor);
    btnProbar->setObjectName(QStringLiteral("btnProbar"));
    formulario->addRow(QString(), btnProbar);
    lblPrueba_ = new QLabel(servidor);
    lblPrueba_->setObjectName(QStringLiteral("lblPrueba"));
    lblPrueba_->setWordWrap(true);
    formulario->addRow(QString(), lblPrueba_);
    disposicion->addWidget(servidor);

    auto* nota = new QLabel(
        QStringLiteral("La base elegida se usa desde la próxima vez que se abra Trofalia en este "
                       "puesto. La contraseña nunca se guarda en los ajustes: solo en el llavero "
                       "del sistema, si lo pide, o en ~/.pgpass."),
        pagina);
    nota->setWordWrap(true);
    disposicion->addWidget(nota);
    disposicion->addStretch();

    // cadenaAlCargar_ keeps the stored connection string so that aplicaBaseDeDatos can find the
    // keychain entry it may have to delete.
    const core::EleccionBase guardada = core::LeeEleccionBase();
    cadenaAlCargar_ = guardada.cadena;
    txtCadena_->setText(guardada.cadena);
    chkRecordar_->setChecked(guardada.recordar);
    (guardada.servidor ? optServidor_ : optLocal_)->setChecked(true);
    // The server group is enabled only while the server option is checked. It is called once for
    // the initial state and then on every toggle.
    const auto habilita = [servidor, this] { servidor->setEnabled(optServidor_->isChecked()); };
    habilita();
    connect(optServidor_, &QRadioButton::toggled, this, habilita);
    connect(btnProbar, &QPushButton::clicked, this, &frmConfiguracion::PruebaConexion);
    return pagina;
}

void frmConfiguracion::PruebaConexion() {
    // The test runs synchronously, so the wait cursor stays until the result text has been put in
    // lblPrueba_.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    lblPrueba_->setText(core::PruebaConexionServidor(txtCadena_->text(), txtContrasena_->text()));
    QApplication::restoreOverrideCursor();
}

core::EleccionBase frmConfiguracion::eleccionTecleada() const {
    core::EleccionBase eleccion;
    eleccion.servidor = optServidor_->isChecked();
    eleccion.cadena = txtCadena_->text().trimmed();
    eleccion.contrasena = txtContrasena_->text();
    // A local choice never asks for the password to be remembered, whatever the checkbox shows.
    eleccion.recordar = eleccion.servidor && chkRecordar_->isChecked();
    return eleccion;
}

bool frmConfiguracion::eleccionValida() {
    const QString error = core::ErrorEleccionBase(eleccionTecleada());
    if (!error.isEmpty()) {
        // An error switches to the database tab (index 3) before warning, so the user sees the
        // fields at fault.
        pestanas_->setCurrentIndex(3);
        Avisa(this, error);
    }
    return error.isEmpty();
}

void frmConfiguracion::aplicaBaseDeDatos() {
    core::EleccionBase eleccion = eleccionTecleada();
    // The old entry is deleted when a string had been stored, the new choice no longer remembers
    // it or uses another string, and core::RecordarContrasenaServidor() returns true. For example,
    // going from "service=a" to "service=b" with remembering on deletes the entry for "service=a"
    // and stores one for "service=b".
    if (!cadenaAlCargar_.isEmpty() && (!eleccion.recordar || eleccion.cadena != cadenaAlCargar_) &&
        core::RecordarContrasenaServidor()) {
        BorraContrasenaDelLlavero(cadenaAlCargar_);
    }
    if (eleccion.recordar) {
        const QString fallo = GuardaContrasenaEnElLlavero(eleccion.cadena, eleccion.contrasena);
        if (!fallo.isEmpty()) {
            Avisa(this, fallo);
            // If the keychain refuses the password, the choice is still saved, but as not
            // remembered.
            eleccion.recordar = false;
        }
    }
    core::GuardaEleccionBase(eleccion);
    // Updated so that a later Aplica in the same dialog compares against what was just saved.
    cadenaAlCargar_ = eleccion.servidor ? eleccion.cadena : QString();
}

bool frmConfiguracion::Aplica() {
    // The database choice is checked first, so an invalid one writes nothing at all.
    if (!eleccionValida()) {
        return false;
    }
    core::DatosEspecialista datos{txtValor_[0]->text(), txtValor_[1]->text(), txtValor_[2]->text(),
                                  txtValor_[3]->text()};
    QVector<foods::ComponenteVisible> componentes;
    // Every item of the three lists is written, selected or not, each with its preMostrado flag.
    for (QListWidget* lista : lstComponentes_) {
        for (int i = 0; i < lista->count(); ++i) {
            foods::ComponenteVisible c;
            c.id = lista->item(i)->data(Qt::UserRole).toInt();
            c.preMostrado = lista->item(i)->isSelected();
            componentes.push_back(c);
        }
    }
    const auto referencia =
        static_cast<anthropometry::Referencia>(cmbReferencias_->currentData().toInt());
    // Todo lo que graba "Aceptar" queda junto o no queda.
    const bool correcto = EjecutaProtegido(this, QStringLiteral("grabar la configuración"), [&] {
        core::SqlTransaction transaccion(db_);
        foods::GrabaConfiguracion(db_, datos, componentes);
        anthropometry::GuardaReferencia(db_, referencia);
        transaccion.commit();
    });
    // The preference and the database choice are written only after the transaction succeeds.
    // porcionAlCargar_ is updated so that a later rejected signal keeps the value just saved.
    if (correcto) {
        core::GuardaPorcionComestible(chkPorcionComestible_->isChecked() ? 1 : 0);
        porcionAlCargar_ = chkPorcionComestible_->isChecked() ? 1 : 0;
        aplicaBaseDeDatos();
    }
    return correcto;
}

void frmConfiguracion::ActualizaListaCopias() {
    // The directory is created if missing before being listed, and the list is rebuilt from
    // scratch each time.
    QDir().mkpath(core::DirectorioCopiasDeSeguridad());
    lstBackups_->clear();
    lstBackups_->addItems(core::ListaCopias(core::DirectorioCopiasDeSeguridad()));
}

void frmConfiguracion::HazCopia() {
    // The file name comes from today's date, so there is one backup per day, and a second one that
    // day asks before overwriting.
    const QString destino = QDir(core::DirectorioCopiasDeSeguridad())
                                .filePath(core::NombreCopiaDelDia(QDate::currentDate()));
    if (QFileInfo::exists(destino) &&
        Pregunta(this, QStringLiteral("Ya existe una copia de seguridad de este día, ¿Desea "
                                      "sobreescribirla?")) != QMessageBox::Yes) {
        return;
    }
    try {
        core::HazCopiaDeSeguridad(db_, destino);
    } catch (const core::ErrorCopiaSeguridad& error) {
        MuestraError(this, error.mensaje());
        return;
    }
    ActualizaListaCopias();
    Informa(this, QStringLiteral("Copia de seguridad generada."));
}

void frmConfiguracion::Restaura() {
    QListWidgetItem* elegida = lstBackups_->currentItem();
    if (!elegida) {
        MuestraError(this, QStringLiteral("Debe elegir una copia de seguridad para recuperar"));
        return;
    }
    const QString ruta = QDir(core::DirectorioCopiasDeSeguridad()).filePath(elegida->text());
    // A non-empty reason means the file cannot be restored, and nothing is closed.
    const QString motivo = core::MotivoCopiaNoValida(ruta);
    if (!motivo.isEmpty()) {
        MuestraError(this, QStringLiteral("No se puede restaurar «%1».").arg(elegida->text()),
                     motivo);
        return;
    }
    if (Pregunta(this,
                 QStringLiteral("Por favor, confirme la restauración desde %1.\nTenga en "
                                "cuenta que recuperar una copia de seguridad anterior "
                                "sobreescribe los datos actuales.")
                     .arg(elegida->text()),
                 QMessageBox::Yes | QMessageBox::No, QMessageBox::No) != QMessageBox::Yes) {
        return;
    }
    // The name is read before db_ is emptied, and this dialog's own handle is released before the
    // connection is closed so that it holds no reference to it.
    const QString conexion = db_.connectionName();
    foods::CierraDatosGlobales();
    db_ = QSqlDatabase();
    core::CierraConexion(conexion);
    try {
        const QString anterior = core::RestauraCopiaDeSeguridad(ruta, rutaBaseDeDatos_);
        Informa(this,
                QStringLiteral("Se ha restaurado la base de datos. Trofalia se cerrará para "
                               "aplicar los cambios.") +
                    QStringLiteral("\n\nLa base anterior se ha guardado en %1.").arg(anterior));
    } catch (const core::ErrorCopiaSeguridad& error) {
        MuestraError(this, error.mensaje(),
                     QStringLiteral("Trofalia se cerrará; la base de datos no ha cambiado."));
    }
    // The dialog closes and emits the signal on failure as well, because the connection is already
    // closed by then.
    accept();
    emit baseRestaurada();
}

}  // namespace trofalia::ui
