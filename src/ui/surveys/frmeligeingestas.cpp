#include "ui/surveys/frmeligeingestas.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "ui/common/mensajes.h"
#include "ui/common/politicaerrores.h"

namespace trofalia::ui {

frmEligeIngestas::frmEligeIngestas(QSqlDatabase db, surveys::EleccionIngestas eleccion,
                                   QWidget* padre)
    : QDialog(padre), db_(std::move(db)), eleccion_(std::move(eleccion)) {
    setObjectName(QStringLiteral("frmEligeIngestas"));
    setWindowTitle(surveys::kTituloEleccionIngestas);
    setModal(true);
    auto* disposicion = new QVBoxLayout(this);
    lblCabecera_ = new QLabel(eleccion_.Cabecera(), this);
    lblCabecera_->setObjectName(QStringLiteral("lblCabecera"));
    lblCabecera_->setWordWrap(true);
    disposicion->addWidget(lblCabecera_);

    lstIngestas_ = new QListWidget(this);
    lstIngestas_->setObjectName(QStringLiteral("lstIngestas"));
    for (const surveys::OpcionIngesta& opcion : eleccion_.Opciones()) {
        auto* elemento = new QListWidgetItem(opcion.nombre, lstIngestas_);
        elemento->setData(Qt::UserRole, opcion.codigo);
        elemento->setToolTip(opcion.descripcion);
        elemento->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        elemento->setCheckState(opcion.marcada ? Qt::Checked : Qt::Unchecked);
    }
    lstIngestas_->setCurrentRow(0);
    disposicion->addWidget(lstIngestas_, 1);

    auto* botones = new QDialogButtonBox(this);
    cmdAceptar_ = botones->addButton(QStringLiteral("Aceptar"), QDialogButtonBox::AcceptRole);
    cmdAceptar_->setObjectName(QStringLiteral("cmdAceptar"));
    cmdAceptar_->setDefault(true);
    cmdCancelar_ = botones->addButton(QStringLiteral("Cancelar"), QDialogButtonBox::RejectRole);
    cmdCancelar_->setObjectName(QStringLiteral("cmdCancelar"));
    disposicion->addWidget(botones);
    setTabOrder(lstIngestas_, cmdAceptar_);
    setTabOrder(cmdAceptar_, cmdCancelar_);

    connect(lstIngestas_, &QListWidget::itemChanged, this, &frmEligeIngestas::marca);
    connect(cmdAceptar_, &QPushButton::clicked, this, &frmEligeIngestas::aceptar);
    connect(cmdCancelar_, &QPushButton::clicked, this, &QDialog::reject);
    resize(sizeHint().expandedTo(QSize(360, 300)));
}

void frmEligeIngestas::marca(QListWidgetItem* elemento) {
    const bool marcada = elemento->checkState() == Qt::Checked;
    if (const auto rechazo = eleccion_.Marca(elemento->data(Qt::UserRole).toInt(), marcada)) {
        {
            const QSignalBlocker bloqueo(lstIngestas_);
            elemento->setCheckState(Qt::Checked);
        }
        Informa(this, *rechazo);
    }
}

void frmEligeIngestas::aceptar() {
    if (EjecutaProtegido(this, QStringLiteral("grabar las ingestas del día"),
                         [this] { eleccion_.Graba(db_); })) {
        accept();
    }
}

}  // namespace trofalia::ui
