/*
 * Builds the presentation dialog: title, version line, credits and contributing-entities panels,
 * and a progress bar that a timer advances. The caller starts the timer with IniciaProgreso. Each
 * tick adds 1 of 100, and on reaching the end "Aceptar" is enabled. HabilitaAceptar can also
 * enable it earlier. The two panels start hidden and at most one is shown at a time, and closing
 * the dialog stops the timer.
 */
#include "ui/common/frmpresentacion.h"

#include <QApplication>
#include <QFile>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTextBrowser>
#include <QTimer>
#include <QVBoxLayout>

#include "ui/common/mensajes.h"

namespace trofalia::ui {

namespace {

QLabel* etiquetaConTexto(const QString& texto, QWidget* padre) {
    auto* etiqueta = new QLabel(texto, padre);
    etiqueta->setWordWrap(true);
    // Plain text keeps the label from reading its text as rich text.
    etiqueta->setTextFormat(Qt::PlainText);
    return etiqueta;
}
}  // namespace

QString frmPresentacion::TextoCreditos() {
    // The resources are registered before the file is opened, and an unreadable file gives an
    // empty text rather than an error.
    RegistraRecursos();
    QFile fichero(QStringLiteral(":/textos/creditos.txt"));
    return fichero.open(QIODevice::ReadOnly) ? QString::fromUtf8(fichero.readAll()) : QString();
}

QString frmPresentacion::TextoVersion(int mayor, int menor, int revision) {
    // The leading "1." is fixed and the arguments follow it. For example, (2, 3, 45) gives
    // "Versión 1.2.3.r45 " with its trailing space.
    return QStringLiteral("Versión 1.%1.%2.r%3 ").arg(mayor).arg(menor).arg(revision);
}

frmPresentacion::frmPresentacion(QWidget* padre) : QDialog(padre) {
    setObjectName(QStringLiteral("frmPresentacion"));
    setWindowTitle(QStringLiteral("Trofalia"));
    setModal(false);
    setMinimumWidth(520);

    auto* disposicion = new QVBoxLayout(this);
    auto* titulo = new QLabel(QStringLiteral("Trofalia"), this);
    QFont fuente = titulo->font();
    fuente.setPointSize(fuente.pointSize() * 2);
    fuente.setBold(true);
    titulo->setFont(fuente);
    titulo->setAlignment(Qt::AlignCenter);
    disposicion->addWidget(titulo);
    auto* subtitulo = new QLabel(
        QStringLiteral("Programa para la consulta de dietética y nutrición clínica"), this);
    subtitulo->setAlignment(Qt::AlignCenter);
    disposicion->addWidget(subtitulo);

    lblVersion_ = new QLabel(
        TextoVersion(TROFALIA_VERSION_MAJOR, TROFALIA_VERSION_MINOR, TROFALIA_VERSION_PATCH), this);
    lblVersion_->setObjectName(QStringLiteral("lblVersion"));
    lblVersion_->setAlignment(Qt::AlignRight);
    disposicion->addWidget(lblVersion_);

    prbBarra_ = new QProgressBar(this);
    prbBarra_->setObjectName(QStringLiteral("prbBarra"));
    prbBarra_->setRange(0, 100);
    prbBarra_->setValue(0);
    prbBarra_->setTextVisible(false);
    // The bar stays hidden until the first tick of the timer.
    prbBarra_->setVisible(false);
    disposicion->addWidget(prbBarra_);

    fraCreditos_ = new QFrame(this);
    fraCreditos_->setObjectName(QStringLiteral("fraCreditos"));
    fraCreditos_->setFrameShape(QFrame::StyledPanel);
    auto* creditos = new QVBoxLayout(fraCreditos_);
    auto* txtCreditos = new QTextBrowser(fraCreditos_);
    txtCreditos->setObjectName(QStringLiteral("txtCreditos"));
    txtCreditos->setPlainText(TextoCreditos());
    txtCreditos->setMinimumHeight(220);
    creditos->addWidget(txtCreditos);
    fraCreditos_->setVisible(false);
    disposicion->addWidget(fraCreditos_);

    fraEntidades_ = new QFrame(this);
    fraEntidades_->setObjectName(QStringLiteral("fraEntidades"));
    fraEntidades_->setFrameShape(QFrame::StyledPanel);
    auto* entidades = new QVBoxLayout(fraEntidades_);
    entidades->addWidget(etiquetaConTexto(
        QStringLiteral("Estas entidades colaboradoras han proporcionado datos nutricionales sobre "
                       "sus productos, a fin de poder ampliar la Base de Datos de Alimentos que "
                       "contiene el programa Trofalia. "),
        fraEntidades_));
    fraEntidades_->setVisible(false);
    disposicion->addWidget(fraEntidades_);

    auto* botones = new QHBoxLayout();
    auto* btnCreditos = new QPushButton(QStringLiteral("Créditos"), this);
    btnCreditos->setObjectName(QStringLiteral("btnCreditos"));
    auto* btnEntidades = new QPushButton(QStringLiteral("Entidades Colaboradoras"), this);
    btnEntidades->setObjectName(QStringLiteral("btnEntidades"));
    btnAceptar_ = new QPushButton(QStringLiteral("Aceptar"), this);
    btnAceptar_->setObjectName(QStringLiteral("btnAceptar"));
    // Disabled until the progress ends or HabilitaAceptar is called.
    btnAceptar_->setEnabled(false);
    botones->addWidget(btnCreditos);
    botones->addWidget(btnEntidades);
    botones->addStretch();
    botones->addWidget(btnAceptar_);
    disposicion->addLayout(botones);

    Timer1_ = new QTimer(this);
    Timer1_->setObjectName(QStringLiteral("Timer1"));
    connect(Timer1_, &QTimer::timeout, this, &frmPresentacion::avanza);
    connect(btnAceptar_, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnCreditos, &QPushButton::clicked, this, [this] { muestraPanel(fraCreditos_); });
    connect(btnEntidades, &QPushButton::clicked, this, [this] { muestraPanel(fraEntidades_); });
    // Stops the ticks once the dialog has closed, however it was closed.
    connect(this, &QDialog::finished, Timer1_, &QTimer::stop);
}

void frmPresentacion::IniciaProgreso(std::chrono::milliseconds paso) {
    // `paso` is the time for each 1%, so the bar fills in about 100 steps: with 30 ms, about three
    // seconds.
    Timer1_->start(paso);
}

void frmPresentacion::HabilitaAceptar() {
    Timer1_->stop();
    btnAceptar_->setEnabled(true);
    // Focus on the button lets Enter close the dialog.
    btnAceptar_->setFocus();
}

void frmPresentacion::avanza() {
    prbBarra_->setVisible(true);
    prbBarra_->setValue(prbBarra_->value() + 1);
    // Reaching the maximum enables Aceptar, which stops the timer. Every stacked override cursor
    // is then removed, not only the top one.
    if (prbBarra_->value() >= prbBarra_->maximum()) {
        HabilitaAceptar();
        while (QApplication::overrideCursor()) {
            QApplication::restoreOverrideCursor();
        }
    }
}

void frmPresentacion::muestraPanel(QFrame* panel) {
    // The state is read before both panels are hidden. Pressing the same button again hides its
    // panel, and the other button switches to its own panel.
    const bool mostrar = !panel->isVisible();
    fraCreditos_->setVisible(false);
    fraEntidades_->setVisible(false);
    panel->setVisible(mostrar);
}

}  // namespace trofalia::ui
