#include "ui/energy/frmgastoenergetico.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QSlider>
#include <QVBoxLayout>

#include "core/contexto.h"
#include "core/numeros.h"
#include "ui/common/barraedicion.h"
#include "ui/common/cajaconintro.h"
#include "ui/common/mensajes.h"
#include "ui/common/politicaerrores.h"

namespace trofalia::ui {

namespace {

QString horas(double valor) {
    return QString::number(valor, 'f', 1);
}

QString porcentaje(std::optional<int> valor) {
    return valor ? QString::number(*valor) : QString();
}

QComboBox* listaActividades(const QString& nombre, QWidget* padre) {
    auto* lista = new QComboBox(padre);
    lista->setObjectName(nombre);
    return lista;
}

QLineEdit* campo(const QString& nombre, QWidget* padre) {
    auto* texto = new QLineEdit(padre);
    texto->setObjectName(nombre);
    texto->setMaximumWidth(60);
    return texto;
}

QLabel* cifra(const QString& nombre, QWidget* padre) {
    auto* etiqueta = new QLabel(padre);
    etiqueta->setObjectName(nombre);
    etiqueta->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return etiqueta;
}

}  // namespace

frmGastoEnergetico::frmGastoEnergetico(QSqlDatabase db, QWidget* padre)
    : QWidget(padre), db_(db), presentador_(db) {
    setWindowTitle(QStringLiteral("Form1"));
    setAttribute(Qt::WA_DeleteOnClose);
    auto* principal = new QVBoxLayout(this);
    barra_ = new BarraEdicion(this);
    barra_->informe()->setVisible(false);
    principal->addWidget(barra_);
    auto* titulo = new QLabel(QStringLiteral("8 + 8 + 8"), this);
    QFont letra = titulo->font();
    letra.setPointSize(letra.pointSize() + 6);
    letra.setBold(true);
    titulo->setFont(letra);
    principal->addWidget(titulo);

    auto* actividades = new QGroupBox(QStringLiteral("Actividades"), this);
    auto* rejilla = new QGridLayout(actividades);
    cboTrabajo_ = listaActividades(QStringLiteral("cboTrabajo"), actividades);
    cboOcio_ = listaActividades(QStringLiteral("cboOcio"), actividades);
    lblTrabajo_ = new QLabel(actividades);
    lblOcio_ = new QLabel(actividades);
    lblTrabajo_->setWordWrap(true);
    lblOcio_->setWordWrap(true);
    rejilla->addWidget(new QLabel(QStringLiteral("Trabajo"), actividades), 0, 0);
    rejilla->addWidget(cboTrabajo_, 0, 1);
    rejilla->addWidget(lblTrabajo_, 1, 1);
    rejilla->addWidget(new QLabel(QStringLiteral("Ocio y deporte"), actividades), 2, 0);
    rejilla->addWidget(cboOcio_, 2, 1);
    rejilla->addWidget(lblOcio_, 3, 1);
    rejilla->setColumnStretch(1, 1);
    principal->addWidget(actividades);

    auto* dia = new QGroupBox(QStringLiteral("Reparto del día"), this);
    auto* formaDia = new QFormLayout(dia);
    sldSueno_ = new QSlider(Qt::Horizontal, dia);
    sldSueno_->setObjectName(QStringLiteral("sldSueno"));
    sldSueno_->setRange(0, energy::PresentadorGasto888::kMaxPosicionSueno);
    sldOcio_ = new QSlider(Qt::Horizontal, dia);
    sldOcio_->setObjectName(QStringLiteral("sldOcio"));
    sldOcio_->setRange(0, energy::PresentadorGasto888::kMaxPosicionOcio);
    lblHoras_ = new QLabel(dia);
    lblHoras_->setObjectName(QStringLiteral("lblHoras"));
    txtDeporte_ = campo(QStringLiteral("txtDeporte"), dia);
    txtDeporte_->setMaxLength(4);
    lblSueno_ = new QLabel(dia);
    lblSueno_->setObjectName(QStringLiteral("lblSueno"));
    lblTiempoLibre_ = new QLabel(dia);
    lblTiempoLibre_->setObjectName(QStringLiteral("lblTiempoLibre"));
    for (QLabel* descripcion : {lblSueno_, lblTiempoLibre_}) {
        descripcion->setWordWrap(true);
    }
    formaDia->addRow(QStringLiteral("Sueño"), sldSueno_);
    formaDia->addRow(QString(), lblSueno_);
    formaDia->addRow(QStringLiteral("Tiempo libre"), sldOcio_);
    formaDia->addRow(QString(), lblTiempoLibre_);
    formaDia->addRow(QString(), lblHoras_);
    formaDia->addRow(QStringLiteral("Horas de deporte"), txtDeporte_);
    principal->addWidget(dia);

    auto* dieta = new QGroupBox(QStringLiteral("Dieta (%)"), this);
    auto* formaDieta = new QFormLayout(dieta);
    txtProteinas_ = campo(QStringLiteral("txtProteinas"), dieta);
    txtGrasas_ = campo(QStringLiteral("txtGrasas"), dieta);
    txtHidratos_ = campo(QStringLiteral("txtHidratos"), dieta);
    txtHidratos_->setReadOnly(true);
    for (QLineEdit* porcentaje : {txtProteinas_, txtGrasas_}) {
        // Solo cifras; en blanco también se confirma con Intro (y faltan datos).
        porcentaje->setValidator(new QRegularExpressionValidator(
            QRegularExpression(QStringLiteral("[0-9]{0,3}")), porcentaje));
    }
    formaDieta->addRow(QStringLiteral("Hidratos de carbono"), txtHidratos_);
    formaDieta->addRow(QStringLiteral("Proteínas"), txtProteinas_);
    formaDieta->addRow(QStringLiteral("Grasas"), txtGrasas_);
    principal->addWidget(dieta);

    auto* cifras = new QGroupBox(QStringLiteral("Gasto energético (kcal/día)"), this);
    auto* formaCifras = new QFormLayout(cifras);
    lblBasal_ = cifra(QStringLiteral("lblBasal"), cifras);
    lblActividad_ = cifra(QStringLiteral("lblActividad"), cifras);
    lblEfecto_ = cifra(QStringLiteral("lblEfectoTermico"), cifras);
    lblTotal_ = cifra(QStringLiteral("lblTotal"), cifras);
    formaCifras->addRow(QStringLiteral("Metabolismo basal"), lblBasal_);
    formaCifras->addRow(QStringLiteral("Actividad física"), lblActividad_);
    formaCifras->addRow(QStringLiteral("Efecto térmico de los alimentos"), lblEfecto_);
    formaCifras->addRow(QStringLiteral("Total"), lblTotal_);
    principal->addWidget(cifras);
    principal->addStretch();

    connect(cboTrabajo_, &QComboBox::currentIndexChanged, this, [this] {
        if (!mostrando_) {
            presentador_.EligeTrabajo(cboTrabajo_->currentData().toInt());
            muestraCifras();
        }
    });
    connect(cboOcio_, &QComboBox::currentIndexChanged, this, [this] {
        if (!mostrando_) {
            presentador_.EligeOcio(cboOcio_->currentData().toInt());
            muestraCifras();
        }
    });
    connect(sldSueno_, &QSlider::valueChanged, this, [this](int posicion) {
        if (!mostrando_) {
            presentador_.FijaPosicionSueno(posicion);
            muestraCifras();
        }
    });
    connect(sldOcio_, &QSlider::valueChanged, this, [this](int posicion) {
        if (!mostrando_) {
            presentador_.FijaPosicionOcio(posicion);
            muestraCifras();
        }
    });
    for (QLineEdit* caja : {txtDeporte_, txtProteinas_, txtGrasas_}) {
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

bool frmGastoEnergetico::Abrir(int idVisita) {
    idVisita_ = idVisita;
    const bool abierta = EjecutaProtegido(this, QStringLiteral("abrir el estudio 8+8+8"),
                                          [&] { presentador_.Abrir(idVisita); });
    if (!abierta) {
        return false;
    }
    // La visita vuelve a poner su nombre en la franja al reabrirse.
    core::ContextoActual::instancia().MuestraEvento(
        QStringLiteral("Estudio del gasto energético 8+8+8"));
    mostrando_ = true;
    cboTrabajo_->clear();
    for (const energy::ActividadDetallada& a : presentador_.actividadesTrabajo()) {
        cboTrabajo_->addItem(a.nombre, a.id);
    }
    cboOcio_->clear();
    for (const energy::ActividadDetallada& a : presentador_.actividadesOcio()) {
        cboOcio_->addItem(a.nombre, a.id);
    }
    lblSueno_->setText(presentador_.descripcionSueno());
    sldSueno_->setToolTip(presentador_.descripcionSueno());
    lblTiempoLibre_->setText(presentador_.descripcionTiempoLibre());
    sldOcio_->setToolTip(presentador_.descripcionTiempoLibre());
    mostrando_ = false;
    muestra();
    return true;
}

void frmGastoEnergetico::muestra() {
    mostrando_ = true;
    cboTrabajo_->setCurrentIndex(cboTrabajo_->findData(presentador_.idTrabajo()));
    cboOcio_->setCurrentIndex(cboOcio_->findData(presentador_.idOcio()));
    sldSueno_->setValue(presentador_.posicionSueno());
    sldOcio_->setValue(presentador_.posicionOcio());
    const bool edicion = presentador_.editando();
    for (QWidget* control : std::initializer_list<QWidget*>{
             cboTrabajo_, cboOcio_, sldSueno_, sldOcio_, txtDeporte_, txtProteinas_, txtGrasas_}) {
        control->setEnabled(edicion);
    }
    barra_->ModoEdicion(edicion, false);
    barra_->informe()->setVisible(false);
    for (QLineEdit* caja : {txtDeporte_, txtProteinas_, txtGrasas_}) {
        caja->setText(aceptado(caja));
    }
    mostrando_ = false;
    muestraCifras();
}

QString frmGastoEnergetico::aceptado(const QLineEdit* caja) const {
    if (caja == txtDeporte_) {
        const std::optional<double> deporte = presentador_.horasDeporte();
        return deporte ? core::NumeroATexto(*deporte) : QString();
    }
    return porcentaje(caja == txtProteinas_ ? presentador_.reparto().proteinas()
                                            : presentador_.reparto().grasas());
}

bool frmGastoEnergetico::aplica(QLineEdit* caja) {
    const std::optional<double> valor = core::NumeroTecleado(caja->text());
    const bool aceptada = EjecutaProtegido(this, QStringLiteral("aplicar el valor tecleado"), [&] {
        if (caja == txtDeporte_) {
            presentador_.FijaHorasDeporte(valor);
        } else if (caja == txtProteinas_) {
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

void frmGastoEnergetico::muestraCifras() {
    lblTrabajo_->setText(presentador_.descripcionTrabajo());
    lblOcio_->setText(presentador_.descripcionOcio());
    lblHoras_->setText(QStringLiteral("Sueño %1 h · Trabajo %2 h · Tiempo libre %3 h")
                           .arg(horas(presentador_.horasSueno()),
                                horas(presentador_.horasTrabajo()),
                                horas(presentador_.horasOcio())));
    for (QLineEdit* caja : {txtDeporte_, txtProteinas_, txtGrasas_}) {
        RefrescaCaja(caja, aceptado(caja));
    }
    txtHidratos_->setText(porcentaje(presentador_.reparto().hidratos()));
    std::optional<energy::CifrasGasto> cifras;
    EjecutaProtegido(this, QStringLiteral("calcular el gasto energético"),
                     [&] { cifras = presentador_.Cifras(); });
    const auto texto = [&cifras](int energy::CifrasGasto::*miembro) {
        return cifras ? QString::number((*cifras).*miembro) : QString();
    };
    lblBasal_->setText(texto(&energy::CifrasGasto::basal));
    lblActividad_->setText(texto(&energy::CifrasGasto::actividad));
    lblEfecto_->setText(texto(&energy::CifrasGasto::efectoTermico));
    lblTotal_->setText(texto(&energy::CifrasGasto::total));
}

void frmGastoEnergetico::grabar() {
    // Se graba lo que se ve: lo tecleado sin Intro se aplica antes.
    for (QLineEdit* caja : {txtDeporte_, txtProteinas_, txtGrasas_}) {
        if (caja->text() != aceptado(caja) && !aplica(caja)) {
            return;
        }
    }
    QString mensaje;
    if (EjecutaProtegido(this, QStringLiteral("grabar el estudio 8+8+8"),
                         [&] { mensaje = presentador_.Grabar(); })) {
        muestra();
        Informa(this, mensaje);
    }
}

void frmGastoEnergetico::cancelar() {
    bool hayGuardado = false;
    EjecutaProtegido(this, QStringLiteral("volver a leer el estudio 8+8+8"),
                     [&] { hayGuardado = presentador_.Cancelar(); });
    if (!hayGuardado) {
        close();
        return;
    }
    muestra();
}

void frmGastoEnergetico::changeEvent(QEvent* evento) {
    QWidget::changeEvent(evento);
    if (evento->type() == QEvent::ActivationChange && isActiveWindow() && idVisita_ > 0) {
        muestraCifras();
    }
}

void frmGastoEnergetico::closeEvent(QCloseEvent* evento) {
    emit cerrada(idVisita_);
    QWidget::closeEvent(evento);
}

}  // namespace trofalia::ui
