#include "ui/energy/frmactividadfisica.h"

#include <QAbstractTableModel>
#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTableView>
#include <QVBoxLayout>
#include <cmath>

#include "core/contexto.h"
#include "core/numeros.h"
#include "ui/common/barraedicion.h"
#include "ui/common/cajaconintro.h"
#include "ui/common/mensajes.h"
#include "ui/common/politicaerrores.h"

namespace trofalia::ui {

// Las actividades del estudio: nombre, horas y kcal.
class ModeloActividadesEstudio : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;

    void Fija(QVector<energy::FilaActividad> filas) {
        beginResetModel();
        filas_ = std::move(filas);
        endResetModel();
    }
    int rowCount(const QModelIndex& padre = {}) const override {
        return padre.isValid() ? 0 : static_cast<int>(filas_.size());
    }
    int columnCount(const QModelIndex& padre = {}) const override {
        return padre.isValid() ? 0 : 3;
    }
    QVariant data(const QModelIndex& indice, int rol) const override {
        if (!indice.isValid() || indice.row() >= filas_.size()) {
            return {};
        }
        const energy::FilaActividad& fila = filas_.at(indice.row());
        if (rol == Qt::UserRole) {
            return fila.idActividad;
        }
        if (rol == Qt::TextAlignmentRole && indice.column() > 0) {
            return QVariant(Qt::AlignRight | Qt::AlignVCenter);
        }
        if (rol != Qt::DisplayRole) {
            return {};
        }
        switch (indice.column()) {
            case 0:
                return fila.nombre;
            case 1:
                return core::NumeroATexto(fila.horas);
            default:
                return fila.kcal;
        }
    }
    QVariant headerData(int seccion, Qt::Orientation orientacion, int rol) const override {
        if (orientacion != Qt::Horizontal || rol != Qt::DisplayRole) {
            return {};
        }
        const QStringList titulos = {QStringLiteral("Actividad"), QStringLiteral("Horas"),
                                     QStringLiteral("Kcal")};
        return titulos.value(seccion);
    }

private:
    QVector<energy::FilaActividad> filas_;
};

namespace {

QString textoPorcentaje(std::optional<int> valor) {
    return valor ? QString::number(*valor) : QString();
}

QLineEdit* porcentaje(const QString& nombre, QWidget* padre) {
    auto* texto = new QLineEdit(padre);
    texto->setObjectName(nombre);
    texto->setMaximumWidth(60);
    // Solo cifras; en blanco también se confirma con Intro (y faltan datos).
    texto->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,3}")), texto));
    return texto;
}

}  // namespace

frmActividadFisica::frmActividadFisica(QSqlDatabase db, QWidget* padre)
    : QWidget(padre), presentador_(std::move(db)) {
    setWindowTitle(QStringLiteral("-= Actividad Física Detallada =-"));
    setAttribute(Qt::WA_DeleteOnClose);
    auto* principal = new QVBoxLayout(this);
    barra_ = new BarraEdicion(this);
    barra_->informe()->setVisible(false);
    principal->addWidget(barra_);

    auto* panel = new QGroupBox(QStringLiteral("Actividades del día"), this);
    auto* rejilla = new QGridLayout(panel);
    cboActividad_ = new QComboBox(panel);
    cboActividad_->setObjectName(QStringLiteral("cboActividad"));
    lblActividad_ = new QLabel(panel);
    lblActividad_->setObjectName(QStringLiteral("lblActividad"));
    txtHoras_ = new QLineEdit(panel);
    txtHoras_->setObjectName(QStringLiteral("txtHoras"));
    txtHoras_->setMaximumWidth(60);
    btnAgregar_ = new QPushButton(QStringLiteral("Agregar >>"), panel);
    btnAgregar_->setObjectName(QStringLiteral("btnAgregar"));
    btnBorrar_ = new QPushButton(QStringLiteral("Borrar"), panel);
    btnBorrar_->setObjectName(QStringLiteral("btnBorrar"));
    tabla_ = new QTableView(panel);
    tabla_->setObjectName(QStringLiteral("tblActividades"));
    modelo_ = new ModeloActividadesEstudio(tabla_);
    tabla_->setModel(modelo_);
    tabla_->setSelectionBehavior(QAbstractItemView::SelectRows);
    tabla_->setSelectionMode(QAbstractItemView::SingleSelection);
    tabla_->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    tabla_->verticalHeader()->hide();
    rejilla->addWidget(cboActividad_, 0, 0, 1, 3);
    rejilla->addWidget(lblActividad_, 1, 0);
    rejilla->addWidget(new QLabel(QStringLiteral("Horas"), panel), 1, 1);
    rejilla->addWidget(txtHoras_, 1, 2);
    rejilla->addWidget(btnAgregar_, 2, 2);
    rejilla->addWidget(tabla_, 3, 0, 1, 3);
    rejilla->addWidget(btnBorrar_, 4, 2);
    rejilla->setColumnStretch(0, 1);
    principal->addWidget(panel, 1);

    auto* dieta = new QGroupBox(QStringLiteral("Dieta (%)"), this);
    auto* formaDieta = new QFormLayout(dieta);
    txtProteinas_ = porcentaje(QStringLiteral("txtProteinas"), dieta);
    txtGrasas_ = porcentaje(QStringLiteral("txtGrasas"), dieta);
    txtHidratos_ = porcentaje(QStringLiteral("txtHidratos"), dieta);
    txtHidratos_->setReadOnly(true);
    formaDieta->addRow(QStringLiteral("Hidratos de carbono"), txtHidratos_);
    formaDieta->addRow(QStringLiteral("Proteínas"), txtProteinas_);
    formaDieta->addRow(QStringLiteral("Grasas"), txtGrasas_);
    principal->addWidget(dieta);

    auto* resultado = new QGroupBox(QStringLiteral("Gasto energético"), this);
    auto* formaResultado = new QFormLayout(resultado);
    lblTotal_ = new QLabel(resultado);
    lblTotal_->setObjectName(QStringLiteral("lblTotal"));
    chkDetalle_ = new QCheckBox(QStringLiteral("Mostrar cálculo detallado"), resultado);
    chkDetalle_->setObjectName(QStringLiteral("chkDetalle"));
    lblDetalle_ = new QLabel(resultado);
    lblDetalle_->setObjectName(QStringLiteral("lblDetalle"));
    barSueno_ = new QProgressBar(resultado);
    barSueno_->setObjectName(QStringLiteral("barSueno"));
    barActividad_ = new QProgressBar(resultado);
    barActividad_->setObjectName(QStringLiteral("barActividad"));
    for (QProgressBar* barra : {barSueno_, barActividad_}) {
        barra->setRange(0, 240);
        barra->setTextVisible(false);
    }
    formaResultado->addRow(lblTotal_);
    formaResultado->addRow(chkDetalle_);
    formaResultado->addRow(lblDetalle_);
    formaResultado->addRow(QStringLiteral("Sueño"), barSueno_);
    formaResultado->addRow(QStringLiteral("Actividad"), barActividad_);
    principal->addWidget(resultado);

    connect(cboActividad_, &QComboBox::currentIndexChanged, this,
            [this] { lblActividad_->setText(cboActividad_->currentText()); });
    connect(btnAgregar_, &QPushButton::clicked, this, [this] { agregar(); });
    connect(txtHoras_, &QLineEdit::returnPressed, this, [this] { agregar(); });
    connect(btnBorrar_, &QPushButton::clicked, this, [this] { borrar(); });
    connect(chkDetalle_, &QCheckBox::toggled, lblDetalle_, &QWidget::setVisible);
    for (QLineEdit* caja : {txtProteinas_, txtGrasas_}) {
        connect(caja, &QLineEdit::returnPressed, this, [this, caja] { aplica(caja); });
        new RecuperaAlDejarLaCaja(caja, [this] { muestraCifras(); });
    }
    connect(barra_, &BarraEdicion::editarPulsado, this, [this] {
        presentador_.Editar();
        muestra();
    });
    connect(barra_, &BarraEdicion::grabarPulsado, this, [this] { grabar(); });
    connect(barra_, &BarraEdicion::cancelarPulsado, this, [this] { cancelar(); });
    connect(barra_, &BarraEdicion::salirPulsado, this, &QWidget::close);
}

bool frmActividadFisica::Abrir(int idVisita) {
    idVisita_ = idVisita;
    if (!EjecutaProtegido(this, QStringLiteral("abrir el estudio detallado"),
                          [&] { presentador_.Abrir(idVisita); })) {
        return false;
    }
    // La visita vuelve a poner su nombre en la franja al reabrirse.
    core::ContextoActual::instancia().MuestraEvento(
        QStringLiteral("Estudio detallado del gasto energético"));
    cboActividad_->clear();
    for (const energy::ActividadDetallada& a : presentador_.catalogo()) {
        cboActividad_->addItem(a.nombre, a.id);
    }
    muestra();
    if (!presentador_.datosCompletos()) {
        Avisa(this, energy::AvisoFaltanPesoYTalla());
    }
    return true;
}

void frmActividadFisica::muestra() {
    const bool edicion = presentador_.editando();
    for (QWidget* control : std::initializer_list<QWidget*>{
             cboActividad_, txtHoras_, btnAgregar_, btnBorrar_, txtProteinas_, txtGrasas_}) {
        control->setEnabled(edicion);
    }
    barra_->ModoEdicion(edicion, false);
    barra_->informe()->setVisible(false);
    for (QLineEdit* caja : {txtProteinas_, txtGrasas_}) {
        caja->setText(aceptado(caja));
    }
    muestraCifras();
}

QString frmActividadFisica::aceptado(const QLineEdit* caja) const {
    return textoPorcentaje(caja == txtProteinas_ ? presentador_.reparto().proteinas()
                                                 : presentador_.reparto().grasas());
}

bool frmActividadFisica::aplica(QLineEdit* caja) {
    const std::optional<double> valor = core::NumeroTecleado(caja->text());
    const bool aceptada = EjecutaProtegido(this, QStringLiteral("aplicar el valor tecleado"), [&] {
        if (caja == txtProteinas_) {
            presentador_.FijaProteinas(valor);
        } else {
            presentador_.FijaGrasas(valor);
        }
    });
    if (aceptada) {
        caja->setText(aceptado(caja));
    }
    muestraCifras();
    return aceptada;
}

void frmActividadFisica::muestraCifras() {
    modelo_->Fija(presentador_.filas());
    for (QLineEdit* caja : {txtProteinas_, txtGrasas_}) {
        RefrescaCaja(caja, aceptado(caja));
    }
    txtHidratos_->setText(textoPorcentaje(presentador_.reparto().hidratos()));
    barSueno_->setValue(static_cast<int>(std::lround(presentador_.horasSueno() * 10)));
    barActividad_->setValue(static_cast<int>(std::lround(presentador_.horasActividad() * 10)));
    std::optional<energy::CifrasGasto> cifras;
    EjecutaProtegido(this, QStringLiteral("calcular el gasto energético"),
                     [&] { cifras = presentador_.Cifras(); });
    lblTotal_->setText(cifras ? QStringLiteral("G.E.T. = %1 Kcal").arg(cifras->total) : QString());
    lblDetalle_->setText(cifras ? QStringLiteral("%1 + %2 + %3")
                                      .arg(cifras->basal)
                                      .arg(cifras->actividad)
                                      .arg(cifras->efectoTermico)
                                : QString());
    const bool conDetalle = cifras && presentador_.gastoActividad() > 0;
    if (!conDetalle) {
        chkDetalle_->setChecked(false);
    }
    chkDetalle_->setVisible(conDetalle);
    lblDetalle_->setVisible(conDetalle && chkDetalle_->isChecked());
}

void frmActividadFisica::agregar() {
    const std::optional<double> horas = core::NumeroTecleado(txtHoras_->text());
    const int idActividad =
        cboActividad_->currentIndex() >= 0 ? cboActividad_->currentData().toInt() : 0;
    if (EjecutaProtegido(this, QStringLiteral("agregar una actividad"),
                         [&] { presentador_.Agrega(idActividad, horas.value_or(0)); })) {
        muestraCifras();
        return;
    }
    txtHoras_->setFocus();
    txtHoras_->selectAll();
}

void frmActividadFisica::borrar() {
    const QModelIndexList seleccion = tabla_->selectionModel()->selectedRows();
    const int fila = seleccion.isEmpty() ? -1 : seleccion.constFirst().row();
    if (fila < 0) {
        Informa(this, QStringLiteral("Debe seleccionar una actividad a borrar"));
        return;
    }
    if (Pregunta(this, presentador_.ConfirmacionBorrado(fila), QMessageBox::Yes | QMessageBox::No,
                 QMessageBox::No) != QMessageBox::Yes) {
        return;
    }
    EjecutaProtegido(this, QStringLiteral("borrar una actividad"),
                     [&] { presentador_.Borra(fila); });
    muestraCifras();
}

void frmActividadFisica::grabar() {
    // Se graba lo que se ve: lo tecleado sin Intro se aplica antes.
    for (QLineEdit* caja : {txtProteinas_, txtGrasas_}) {
        if (caja->text() != aceptado(caja) && !aplica(caja)) {
            return;
        }
    }
    QString mensaje;
    if (EjecutaProtegido(this, QStringLiteral("grabar el estudio detallado"),
                         [&] { mensaje = presentador_.Grabar(); })) {
        muestra();
        Informa(this, mensaje);
    }
}

void frmActividadFisica::cancelar() {
    bool hayGuardado = false;
    EjecutaProtegido(this, QStringLiteral("volver a leer el estudio detallado"),
                     [&] { hayGuardado = presentador_.Cancelar(); });
    if (!hayGuardado) {
        close();
        return;
    }
    muestra();
}

void frmActividadFisica::changeEvent(QEvent* evento) {
    QWidget::changeEvent(evento);
    if (evento->type() == QEvent::ActivationChange && isActiveWindow() && idVisita_ > 0) {
        muestraCifras();
    }
}

void frmActividadFisica::closeEvent(QCloseEvent* evento) {
    emit cerrada(idVisita_);
    QWidget::closeEvent(evento);
}

}  // namespace trofalia::ui
