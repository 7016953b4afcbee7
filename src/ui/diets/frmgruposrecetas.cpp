#include "ui/diets/frmgruposrecetas.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/common/mensajes.h"
#include "ui/common/politicaerrores.h"

namespace trofalia::ui {

frmGruposRecetas::frmGruposRecetas(QSqlDatabase db, QWidget* padre)
    : QDialog(padre), db_(std::move(db)) {
    setObjectName(QStringLiteral("frmGruposRecetas"));
    setWindowTitle(QStringLiteral("Grabación de Receta"));
    setModal(true);
    resize(460, 420);

    cmbNombreRecetas_ = new QComboBox(this);
    cmbNombreRecetas_->setObjectName(QStringLiteral("cmbNombreRecetas"));
    cmbNombreRecetas_->setEditable(true);
    cmbNombreRecetas_->setInsertPolicy(QComboBox::NoInsert);
    cmbNombreRecetas_->setMaxVisibleItems(20);
    txtDescripcionReceta_ = new QPlainTextEdit(this);
    txtDescripcionReceta_->setObjectName(QStringLiteral("txtDescripcionReceta"));
    txtDescripcionReceta_->setTabChangesFocus(true);
    txtDescripcionReceta_->setMaximumHeight(90);
    lstGrupos_ = new QListWidget(this);
    lstGrupos_->setObjectName(QStringLiteral("lstGrupos"));

    auto* formulario = new QFormLayout();
    formulario->addRow(QStringLiteral("&Nombre de la Receta:"), cmbNombreRecetas_);
    formulario->addRow(QStringLiteral("&Descripción:"), txtDescripcionReceta_);
    formulario->addRow(QStringLiteral("&Grupo:"), lstGrupos_);

    btnAceptar_ =
        new QPushButton(Icono(QStringLiteral("btnGrabar")), QStringLiteral("Grabar"), this);
    btnAceptar_->setObjectName(QStringLiteral("btnAceptar"));
    btnAceptar_->setDefault(true);
    btnCancelar_ = new QPushButton(QStringLiteral("Cancelar"), this);
    btnCancelar_->setObjectName(QStringLiteral("btnCancelar"));
    auto* botones = new QHBoxLayout();
    botones->addStretch();
    botones->addWidget(btnAceptar_);
    botones->addWidget(btnCancelar_);

    auto* principal = new QVBoxLayout(this);
    principal->addLayout(formulario, 1);
    principal->addLayout(botones);

    connect(cmbNombreRecetas_, &QComboBox::activated, this, &frmGruposRecetas::eligeNombre);
    connect(cmbNombreRecetas_->lineEdit(), &QLineEdit::textEdited, this, [this] {
        if (!mostrando_) {
            grabacion_.TecleaNombre();
            muestraReceta();
        }
    });
    connect(lstGrupos_, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
        if (!mostrando_) {
            grabacion_.Marca(item->data(Qt::UserRole).toInt(), item->checkState() == Qt::Checked);
        }
    });
    connect(btnAceptar_, &QPushButton::clicked, this, &frmGruposRecetas::graba);
    connect(btnCancelar_, &QPushButton::clicked, this, &QDialog::reject);
}

bool frmGruposRecetas::Abrir(std::optional<int> idReceta,
                             const QVector<diets::FilaComposicion>& filas) {
    filas_ = filas;
    if (!EjecutaProtegido(this, QStringLiteral("leer las recetas"),
                          [&] { grabacion_.Abre(db_, idReceta); })) {
        return false;
    }
    mostrando_ = true;
    cmbNombreRecetas_->clear();
    for (const auto& receta : grabacion_.recetas()) {
        cmbNombreRecetas_->addItem(receta.nombre, receta.id);
    }
    lstGrupos_->clear();
    for (const diets::GrupoRecetas& grupo : grabacion_.grupos()) {
        auto* item = new QListWidgetItem(grupo.nombre, lstGrupos_);
        item->setData(Qt::UserRole, grupo.id);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
    }
    const std::optional<int> actual = grabacion_.actual();
    cmbNombreRecetas_->setCurrentIndex(actual ? cmbNombreRecetas_->findData(*actual) : -1);
    if (!actual) {
        cmbNombreRecetas_->setEditText(QString());
    }
    mostrando_ = false;
    muestraReceta();
    cmbNombreRecetas_->setFocus();
    return true;
}

void frmGruposRecetas::eligeNombre(int fila) {
    if (fila < 0) {
        return;
    }
    EjecutaProtegido(this, QStringLiteral("leer la receta"), [&] {
        grabacion_.EligeReceta(db_, cmbNombreRecetas_->itemData(fila).toInt());
    });
    muestraReceta();
}

void frmGruposRecetas::muestraReceta() {
    mostrando_ = true;
    txtDescripcionReceta_->setPlainText(grabacion_.descripcion());
    for (int i = 0; i < lstGrupos_->count(); ++i) {
        QListWidgetItem* item = lstGrupos_->item(i);
        item->setCheckState(grabacion_.Marcado(item->data(Qt::UserRole).toInt()) ? Qt::Checked
                                                                                 : Qt::Unchecked);
    }
    mostrando_ = false;
}

void frmGruposRecetas::graba() {
    const QString nombre = cmbNombreRecetas_->currentText();
    const QString descripcion = txtDescripcionReceta_->toPlainText();
    if (const std::optional<QString> impide = grabacion_.Impide(nombre)) {
        Avisa(this, *impide);
        return;
    }
    if (diets::PresentadorGrabacionReceta::FaltaDescripcion(descripcion) &&
        Pregunta(this, diets::kPreguntaDescripcion) == QMessageBox::Yes) {
        txtDescripcionReceta_->setFocus();
        return;
    }
    if (grabacion_.Sobrescribe() &&
        Pregunta(this, diets::kPreguntaSobreescribir) != QMessageBox::Yes) {
        cmbNombreRecetas_->setFocus();
        return;
    }
    diets::PresentadorGrabacionReceta::Grabacion grabacion;
    if (!EjecutaProtegido(this, QStringLiteral("grabar la receta"), [&] {
            grabacion = grabacion_.Graba(db_, nombre, descripcion, filas_);
        })) {
        return;
    }
    grabada_ = grabacion.idReceta;
    Informa(this, grabacion.mensaje);
    accept();
}

std::optional<int> GrabaComoReceta(QWidget* padre, QSqlDatabase db, std::optional<int> propuesta,
                                   const QVector<diets::FilaComposicion>& filas) {
    frmGruposRecetas dialogo(std::move(db), padre);
    if (!dialogo.Abrir(propuesta, filas) || dialogo.exec() != QDialog::Accepted) {
        return std::nullopt;
    }
    return dialogo.recetaGrabada();
}

}  // namespace trofalia::ui
