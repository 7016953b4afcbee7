#include "ui/diets/frmenteral.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTableView>
#include <QVBoxLayout>

#include "core/numeros.h"
#include "ui/common/mensajes.h"

namespace trofalia::ui {

namespace {

enum Columna { Componente, Gramos, Ingesta, Kcal, Hc, P, G, NumeroColumnas };

QLineEdit* CajaResumen(const QString& nombre, QWidget* padre) {
    auto* caja = new QLineEdit(padre);
    caja->setObjectName(nombre);
    caja->setReadOnly(true);
    caja->setAlignment(Qt::AlignRight);
    return caja;
}

}  // namespace

ModeloComplementos::ModeloComplementos(const diets::ListaComplementos& lista, QObject* padre)
    : QAbstractTableModel(padre), lista_(lista) {}

int ModeloComplementos::rowCount(const QModelIndex& padre) const {
    return padre.isValid() ? 0 : static_cast<int>(lista_.filas().size());
}

int ModeloComplementos::columnCount(const QModelIndex& padre) const {
    return padre.isValid() ? 0 : NumeroColumnas;
}

QVariant ModeloComplementos::data(const QModelIndex& indice, int rol) const {
    if (!indice.isValid() || indice.row() >= lista_.filas().size()) {
        return {};
    }
    const diets::FilaComplemento& fila = lista_.filas().at(indice.row());
    if (rol == Qt::TextAlignmentRole) {
        return indice.column() == Componente || indice.column() == Ingesta
                   ? QVariant(Qt::AlignLeft | Qt::AlignVCenter)
                   : QVariant(Qt::AlignRight | Qt::AlignVCenter);
    }
    if (rol == Qt::UserRole) {
        return indice.column() == Ingesta ? fila.toma : fila.id;
    }
    if (rol != Qt::DisplayRole) {
        return {};
    }
    const QString unDecimal = QStringLiteral("0.0");
    switch (indice.column()) {
        case Componente:
            return fila.nombre;
        case Gramos:
            return core::FormatoNumero(fila.cantidad, QStringLiteral("0"));
        case Ingesta:
            return diets::NombreToma(fila.toma);
        case Kcal:
            return core::FormatoNumero(fila.kcal, unDecimal);
        case Hc:
            return core::FormatoNumero(fila.hc, unDecimal);
        case P:
            return core::FormatoNumero(fila.p, unDecimal);
        case G:
            return core::FormatoNumero(fila.g, unDecimal);
        default:
            return {};
    }
}

QVariant ModeloComplementos::headerData(int seccion, Qt::Orientation orientacion, int rol) const {
    if (orientacion != Qt::Horizontal || rol != Qt::DisplayRole) {
        return QAbstractTableModel::headerData(seccion, orientacion, rol);
    }
    static const QStringList titulos = {QStringLiteral("Componente"), QStringLiteral("g"),
                                        QStringLiteral("Ingesta"),    QStringLiteral("Kcal"),
                                        QStringLiteral("Hc"),         QStringLiteral("P"),
                                        QStringLiteral("G")};
    return titulos.value(seccion);
}

void ModeloComplementos::Refresca() {
    beginResetModel();
    endResetModel();
}

frmEnteral::frmEnteral(const QVector<diets::ComplementoCatalogo>& catalogo,
                       diets::ListaComplementos& lista, QWidget* padre)
    : QDialog(padre), catalogo_(catalogo), lista_(lista) {
    setObjectName(QStringLiteral("frmEnteral"));
    setWindowTitle(QStringLiteral("Ingreso de Complementos"));
    setModal(true);
    auto* principal = new QVBoxLayout(this);
    auto* arriba = new QHBoxLayout();

    lstEnterales_ = new QListWidget(this);
    lstEnterales_->setObjectName(QStringLiteral("lstEnterales"));
    for (const diets::ComplementoCatalogo& complemento : catalogo_) {
        auto* elemento = new QListWidgetItem(complemento.nombre, lstEnterales_);
        elemento->setData(Qt::UserRole, complemento.id);
    }
    arriba->addWidget(lstEnterales_, 3);

    auto* eleccion = new QVBoxLayout();
    lblEnteral_ = new QLabel(this);
    lblEnteral_->setObjectName(QStringLiteral("lblEnteral"));
    lblEnteral_->setWordWrap(true);
    QFont negrita = lblEnteral_->font();
    negrita.setBold(true);
    lblEnteral_->setFont(negrita);
    eleccion->addWidget(lblEnteral_);
    cmbFraccionDia_ = new QComboBox(this);
    cmbFraccionDia_->setObjectName(QStringLiteral("cmbFraccionDia"));
    for (int toma = 1; toma <= diets::kTomasDia; ++toma) {
        cmbFraccionDia_->addItem(diets::NombreToma(toma), toma);
    }
    cmbFraccionDia_->setCurrentIndex(0);
    eleccion->addWidget(cmbFraccionDia_);
    auto* cantidad = new QHBoxLayout();
    txtCantidad_ = new QLineEdit(this);
    txtCantidad_->setObjectName(QStringLiteral("txtCantidad"));
    txtCantidad_->setAlignment(Qt::AlignRight);
    txtCantidad_->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[0-9]{0,6}")), txtCantidad_));
    auto* etiquetaCantidad = new QLabel(QStringLiteral("Cantidad:"), this);
    etiquetaCantidad->setBuddy(txtCantidad_);
    cantidad->addWidget(etiquetaCantidad);
    cantidad->addWidget(txtCantidad_);
    cantidad->addWidget(new QLabel(QStringLiteral("g"), this));
    eleccion->addLayout(cantidad);
    btnAgregar_ = new QPushButton(QStringLiteral("Agregar >>"), this);
    btnAgregar_->setObjectName(QStringLiteral("btnAgregar"));
    btnAgregar_->setAutoDefault(false);
    eleccion->addWidget(btnAgregar_);
    eleccion->addStretch();
    arriba->addLayout(eleccion, 1);

    auto* derecha = new QVBoxLayout();
    modelo_ = new ModeloComplementos(lista_, this);
    grdEnterales_ = new QTableView(this);
    grdEnterales_->setObjectName(QStringLiteral("grdEnterales"));
    grdEnterales_->setModel(modelo_);
    grdEnterales_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdEnterales_->setSelectionMode(QAbstractItemView::SingleSelection);
    grdEnterales_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdEnterales_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    grdEnterales_->horizontalHeader()->setSectionResizeMode(Componente, QHeaderView::Stretch);
    grdEnterales_->verticalHeader()->setVisible(false);
    derecha->addWidget(grdEnterales_, 1);
    btnEliminar_ = new QPushButton(QStringLiteral("Eliminar seleccionado"), this);
    btnEliminar_->setObjectName(QStringLiteral("btnEliminar"));
    btnEliminar_->setAutoDefault(false);
    derecha->addWidget(btnEliminar_, 0, Qt::AlignRight);
    arriba->addLayout(derecha, 3);
    principal->addLayout(arriba, 1);

    auto* abajo = new QHBoxLayout();
    auto* resumen = new QGroupBox(QStringLiteral("Resumen"), this);
    auto* cajas = new QGridLayout(resumen);
    txtKcal_ = CajaResumen(QStringLiteral("txtKcal"), resumen);
    txtgHc_ = CajaResumen(QStringLiteral("txtgHc"), resumen);
    txtgP_ = CajaResumen(QStringLiteral("txtgP"), resumen);
    txtgG_ = CajaResumen(QStringLiteral("txtgG"), resumen);
    const QStringList nombres = {QStringLiteral("Kilocalorías"),
                                 QStringLiteral("Hidratos de carbono (g)"),
                                 QStringLiteral("Proteínas (g)"), QStringLiteral("Grasas (g)")};
    const QList<QLineEdit*> totales = {txtKcal_, txtgHc_, txtgP_, txtgG_};
    for (int i = 0; i < totales.size(); ++i) {
        auto* etiqueta = new QLabel(nombres.at(i), resumen);
        etiqueta->setBuddy(totales.at(i));
        cajas->addWidget(etiqueta, 0, i);
        cajas->addWidget(totales.at(i), 1, i);
    }
    abajo->addWidget(resumen, 1);
    btnSalir_ = new QPushButton(QStringLiteral("Salir >>"), this);
    btnSalir_->setObjectName(QStringLiteral("btnSalir"));
    btnSalir_->setAutoDefault(false);
    abajo->addWidget(btnSalir_, 0, Qt::AlignBottom);
    principal->addLayout(abajo);

    setTabOrder(lstEnterales_, cmbFraccionDia_);
    setTabOrder(cmbFraccionDia_, txtCantidad_);
    setTabOrder(txtCantidad_, btnAgregar_);
    setTabOrder(btnAgregar_, grdEnterales_);
    setTabOrder(grdEnterales_, btnEliminar_);
    setTabOrder(btnEliminar_, btnSalir_);

    connect(lstEnterales_, &QListWidget::currentRowChanged, this, &frmEnteral::eligeComplemento);
    connect(cmbFraccionDia_, &QComboBox::activated, this, [this] {
        txtCantidad_->setFocus();
        txtCantidad_->selectAll();
    });
    connect(txtCantidad_, &QLineEdit::returnPressed, this, &frmEnteral::agregar);
    connect(btnAgregar_, &QPushButton::clicked, this, &frmEnteral::agregar);
    connect(btnEliminar_, &QPushButton::clicked, this, &frmEnteral::eliminar);
    connect(btnSalir_, &QPushButton::clicked, this, &QDialog::accept);

    if (lstEnterales_->count() > 0) {
        lstEnterales_->setCurrentRow(0);
    }
    sumaTotales();
    resize(QSize(1180, 520));
}

void frmEnteral::eligeComplemento(int fila) {
    lblEnteral_->setText(fila >= 0 && fila < catalogo_.size() ? catalogo_.at(fila).nombre
                                                              : QString());
    txtCantidad_->clear();
}

void frmEnteral::agregar() {
    const int fila = lstEnterales_->currentRow();
    if (fila < 0 || fila >= catalogo_.size()) {
        return;
    }
    const double cantidad = core::NumeroTecleado(txtCantidad_->text()).value_or(0);
    if (const auto aviso =
            lista_.Agrega(catalogo_.at(fila), cantidad, cmbFraccionDia_->currentData().toInt())) {
        Avisa(this, *aviso);
        txtCantidad_->setFocus();
        return;
    }
    txtCantidad_->clear();
    modelo_->Refresca();
    sumaTotales();
}

void frmEnteral::eliminar() {
    const QModelIndex actual = grdEnterales_->currentIndex();
    if (!actual.isValid()) {
        MuestraError(this, diets::kSeleccioneComplemento);
    } else if (Pregunta(this, lista_.PreguntaElimina(actual.row()),
                        QMessageBox::Yes | QMessageBox::No, QMessageBox::No) == QMessageBox::Yes) {
        lista_.Elimina(actual.row());
        modelo_->Refresca();
    }
    sumaTotales();
}

void frmEnteral::sumaTotales() {
    const diets::TotalesComplementos totales = lista_.Totales();
    const QString unDecimal = QStringLiteral("0.0");
    txtKcal_->setText(core::FormatoNumero(totales.kcal, unDecimal));
    txtgHc_->setText(core::FormatoNumero(totales.hc, unDecimal));
    txtgP_->setText(core::FormatoNumero(totales.p, unDecimal));
    txtgG_->setText(core::FormatoNumero(totales.g, unDecimal));
}

}  // namespace trofalia::ui
