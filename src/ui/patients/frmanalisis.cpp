#include "ui/patients/frmanalisis.h"

#include <QAbstractItemDelegate>
#include <QAction>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QToolBar>
#include <QVBoxLayout>

#include "core/contexto.h"
#include "core/numeros.h"
#include "ui/common/barraedicion.h"
#include "ui/common/mensajes.h"
#include "ui/common/politicaerrores.h"
#include "ui/patients/modeloanalitica.h"

namespace trofalia::ui {

frmAnalisis::frmAnalisis(QSqlDatabase db, QWidget* padre)
    : QWidget(padre), db_(db), presentador_(db) {
    setObjectName(QStringLiteral("frmAnalisis"));
    setWindowTitle(QStringLiteral("Analítica clínica"));
    auto* principal = new QVBoxLayout(this);
    auto* barras = new QHBoxLayout();
    barra_ = new BarraEdicion(this);
    barra_->informe()->setVisible(false);
    barras->addWidget(barra_);
    barras->addStretch();
    tlbFiltro_ = new QToolBar(this);
    tlbFiltro_->setObjectName(QStringLiteral("tlbFiltro"));
    tlbFiltro_->setToolButtonStyle(Qt::ToolButtonTextOnly);
    for (patients::GrupoAnalitica grupo : patients::kGruposAnalitica) {
        QAction* filtro = tlbFiltro_->addAction(patients::NombreGrupo(grupo));
        filtro->setObjectName(patients::NombreGrupo(grupo));
        filtro->setCheckable(true);
        filtro->setData(static_cast<int>(grupo));
        filtros_.push_back(filtro);
        connect(filtro, &QAction::toggled, this, [this, grupo](bool pulsado) {
            // Rehacer la tabla cerraría sin más el editor de una celda.
            aceptaCeldaAbierta();
            presentador_.FijaFiltro(grupo, pulsado);
            aplicaFiltro();
        });
    }
    barras->addWidget(tlbFiltro_);
    principal->addLayout(barras);

    auto* cabecera = new QHBoxLayout();
    cmbLaboratorios_ = new QComboBox(this);
    cmbLaboratorios_->setObjectName(QStringLiteral("cmbLaboratorios"));
    cmbLaboratorios_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    auto* etiqueta = new QLabel(QStringLiteral("Laboratorio de referencia"), this);
    etiqueta->setBuddy(cmbLaboratorios_);
    lblFecha_ = new QLabel(this);
    lblFecha_->setObjectName(QStringLiteral("lblFecha"));
    cabecera->addWidget(etiqueta);
    cabecera->addWidget(cmbLaboratorios_);
    cabecera->addStretch();
    cabecera->addWidget(lblFecha_);
    principal->addLayout(cabecera);

    modelo_ = new ModeloAnalitica(presentador_, this);
    grdAnalisis_ = new QTableView(this);
    grdAnalisis_->setObjectName(QStringLiteral("grdAnalisis"));
    grdAnalisis_->setModel(modelo_);
    grdAnalisis_->setSelectionBehavior(QAbstractItemView::SelectItems);
    grdAnalisis_->setSelectionMode(QAbstractItemView::SingleSelection);
    grdAnalisis_->setEditTriggers(QAbstractItemView::DoubleClicked |
                                  QAbstractItemView::EditKeyPressed |
                                  QAbstractItemView::AnyKeyPressed);
    grdAnalisis_->verticalHeader()->hide();
    grdAnalisis_->verticalHeader()->setDefaultSectionSize(20);
    QHeaderView* columnas = grdAnalisis_->horizontalHeader();
    columnas->setSectionResizeMode(ModeloAnalitica::Parametro, QHeaderView::Stretch);
    const std::pair<int, int> anchos[] = {
        {ModeloAnalitica::Grupo, 30},   {ModeloAnalitica::Valor, 70},
        {ModeloAnalitica::Unidad, 110}, {ModeloAnalitica::Minimo, 60},
        {ModeloAnalitica::Maximo, 60},  {ModeloAnalitica::Observacion, 110},
        {ModeloAnalitica::Tipo, 40}};
    for (const auto& [columna, ancho] : anchos) {
        grdAnalisis_->setColumnWidth(columna, ancho);
    }
    principal->addWidget(grdAnalisis_, 1);

    auto* pie = new QHBoxLayout();
    txtResumen_ = new QLineEdit(this);
    txtResumen_->setObjectName(QStringLiteral("txtResumen"));
    txtResumen_->setMaxLength(patients::PresentadorAnalitica::kLongitudResumen);
    auto* etiquetaResumen = new QLabel(QStringLiteral("Breve resumen:"), this);
    etiquetaResumen->setBuddy(txtResumen_);
    pie->addWidget(etiquetaResumen);
    pie->addWidget(txtResumen_, 1);
    principal->addLayout(pie);
    lblNota_ = new QLabel(this);
    lblNota_->setObjectName(QStringLiteral("lblNota"));
    lblNota_->setWordWrap(true);
    principal->addWidget(lblNota_);

    connect(cmbLaboratorios_, &QComboBox::currentIndexChanged, this, [this] {
        if (!mostrando_) {
            presentador_.EligeLaboratorio(cmbLaboratorios_->currentData().toInt());
            modelo_->Refresca();
        }
    });
    // Enter en un valor lo acepta y pasa al de la fila siguiente.
    connect(grdAnalisis_->itemDelegate(), &QAbstractItemDelegate::closeEditor, this,
            [this](QWidget*, QAbstractItemDelegate::EndEditHint pista) {
                if (pista != QAbstractItemDelegate::SubmitModelCache) {
                    return;
                }
                const QModelIndex actual = grdAnalisis_->currentIndex();
                const QModelIndex siguiente = actual.sibling(actual.row() + 1, actual.column());
                if (siguiente.isValid()) {
                    grdAnalisis_->setCurrentIndex(siguiente);
                }
            });
    connect(txtResumen_, &QLineEdit::textEdited, this,
            [this](const QString& texto) { presentador_.FijaResumen(texto); });
    connect(barra_, &BarraEdicion::editarPulsado, this, [this] {
        presentador_.Editar();
        muestra();
    });
    connect(barra_, &BarraEdicion::grabarPulsado, this, [this] { grabar(); });
    connect(barra_, &BarraEdicion::cancelarPulsado, this, [this] { cancelar(); });
    connect(barra_, &BarraEdicion::salirPulsado, this, [this] { Cerrar(); });
}

bool frmAnalisis::Abrir(int idPaciente, int idAnalisis) {
    const bool abierta = EjecutaProtegido(this, QStringLiteral("abrir la analítica"),
                                          [&] { presentador_.Abrir(idPaciente, idAnalisis); });
    if (!abierta) {
        return false;
    }
    core::ContextoActual::instancia().MuestraEvento(QStringLiteral("Analítica clínica"));
    mostrando_ = true;
    for (QAction* filtro : filtros_) {
        filtro->setChecked(false);
    }
    cmbLaboratorios_->clear();
    for (const patients::Laboratorio& laboratorio : presentador_.laboratorios()) {
        cmbLaboratorios_->addItem(laboratorio.nombre, laboratorio.id);
    }
    mostrando_ = false;
    muestra();
    show();
    return true;
}

void frmAnalisis::muestra() {
    mostrando_ = true;
    cmbLaboratorios_->setCurrentIndex(cmbLaboratorios_->findData(presentador_.idLaboratorio()));
    txtResumen_->setText(presentador_.resumen());
    mostrando_ = false;
    const bool edicion = presentador_.editando();
    barra_->ModoEdicion(edicion, false);
    barra_->informe()->setVisible(false);
    txtResumen_->setReadOnly(!edicion);
    // Sin fecha de nacimiento no hay edad que mostrar (la nota lo explica).
    QString fecha = QStringLiteral("Fecha: %1")
                        .arg(presentador_.fecha().toString(QStringLiteral("dd/MM/yyyy")));
    if (const std::optional<double> edad = presentador_.edadAnios()) {
        fecha += QStringLiteral("    Edad: %1 años")
                     .arg(core::FormatoNumero(*edad, QStringLiteral("0.0")));
    }
    lblFecha_->setText(fecha);
    lblNota_->setText(presentador_.nota());
    lblNota_->setVisible(!presentador_.nota().isEmpty());
    aplicaFiltro();
}

void frmAnalisis::aplicaFiltro() {
    modelo_->Refresca();
}

void frmAnalisis::aceptaCeldaAbierta() {
    // Dejar la celda actual cierra el editor abierto y pasa su valor.
    grdAnalisis_->setCurrentIndex(QModelIndex());
}

void frmAnalisis::grabar() {
    aceptaCeldaAbierta();
    QString mensaje;
    if (EjecutaProtegido(this, QStringLiteral("grabar la analítica"),
                         [&] { mensaje = presentador_.Grabar(); })) {
        muestra();
        Informa(this, mensaje);
    }
}

void frmAnalisis::cancelar() {
    if (presentador_.HayCambios() &&
        Pregunta(this, QStringLiteral("¿Desea descartar los cambios de la analítica?"),
                 QMessageBox::Yes | QMessageBox::No, QMessageBox::No) != QMessageBox::Yes) {
        return;
    }
    bool hayGuardada = false;
    EjecutaProtegido(this, QStringLiteral("volver a leer la analítica"),
                     [&] { hayGuardada = presentador_.Cancelar(); });
    if (!hayGuardada) {
        Cerrar();
        return;
    }
    muestra();
}

void frmAnalisis::Cerrar() {
    hide();
    emit cerrado();
}

}  // namespace trofalia::ui
