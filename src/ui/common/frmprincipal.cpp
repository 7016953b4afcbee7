#include "ui/common/frmprincipal.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QLabel>
#include <QMessageBox>
#include <QToolBar>
#include <QVBoxLayout>

#include "ui/common/frmpresentacion.h"

namespace trofalia::ui {

frmPRINCIPAL::frmPRINCIPAL(QWidget* padre) : QMainWindow(padre) {
    setObjectName(QStringLiteral("frmPRINCIPAL"));
    setWindowTitle(QStringLiteral("Trofalia"));
    resize(1024, 720);

    auto* tlbPrincipal = addToolBar(QStringLiteral("tlbPrincipal"));
    tlbPrincipal->setObjectName(QStringLiteral("tlbPrincipal"));
    tlbPrincipal->setMovable(false);
    QAction* acercaDe = tlbPrincipal->addAction(QStringLiteral("Acerca de..."));
    acercaDe->setObjectName(QStringLiteral("AcercaDe"));
    acercaDe->setIconText(acercaDe->text());  // la barra quitaría los puntos suspensivos
    connect(acercaDe, &QAction::triggered, this, &frmPRINCIPAL::AcercaDe);
    QAction* salir = tlbPrincipal->addAction(QStringLiteral("Cerrar"));
    salir->setObjectName(QStringLiteral("Salir"));
    connect(salir, &QAction::triggered, this, &QWidget::close);

    auto* central = new QWidget(this);
    auto* disposicion = new QVBoxLayout(central);
    lblZonaTrabajo_ = new QLabel(central);
    lblZonaTrabajo_->setObjectName(QStringLiteral("lblZonaTrabajo"));
    lblZonaTrabajo_->setAlignment(Qt::AlignCenter);
    lblZonaTrabajo_->setText(QStringLiteral("Trofalia"));
    disposicion->addWidget(lblZonaTrabajo_);
    chkCierreControlado_ = new QCheckBox(central);
    chkCierreControlado_->setObjectName(QStringLiteral("chkCierreControlado"));
    chkCierreControlado_->setVisible(false);
    disposicion->addWidget(chkCierreControlado_);
    setCentralWidget(central);
}

void frmPRINCIPAL::Abrir() {
    show();
    TraeAlFrente();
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
        QMessageBox pregunta(QMessageBox::Question, QStringLiteral("Trofalia"),
                             QStringLiteral("¿Está seguro que desea salir?"),
                             QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, this);
        pregunta.setDefaultButton(QMessageBox::No);
        if (pregunta.exec() != QMessageBox::Yes) {
            evento->ignore();
            return;
        }
    }
    evento->accept();
    // Se descargan también las demás ventanas abiertas.
    for (QWidget* ventana : QApplication::topLevelWidgets()) {
        if (ventana != this && ventana->isVisible()) {
            ventana->close();
        }
    }
}

}  // namespace trofalia::ui
