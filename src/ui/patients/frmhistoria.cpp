#include "ui/patients/frmhistoria.h"

#include <QAction>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QStandardItemModel>
#include <QTableView>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>

#include "core/contexto.h"
#include "ui/common/barraedicion.h"
#include "ui/common/mensajes.h"
#include "ui/common/politicaerrores.h"

namespace trofalia::ui {

namespace {

constexpr int kColumnaId = 0;
constexpr int kColumnaNombre = 1;
constexpr int kColumnaMarca = 2;

// Lo que guarda cada nodo del árbol: su clave ("C" + id o "S" + id) y, en
// las subclases, el id.
constexpr int kRolClave = Qt::UserRole;
constexpr int kRolSubclase = Qt::UserRole + 1;

}  // namespace

frmHistoria::frmHistoria(QSqlDatabase db, QWidget* padre)
    : QWidget(padre), db_(db), presentador_(db) {
    setObjectName(QStringLiteral("frmHistoria"));
    setWindowTitle(QStringLiteral("Historia clínica"));
    auto* principal = new QVBoxLayout(this);
    barra_ = new BarraEdicion(this);
    barra_->informe()->setVisible(false);
    principal->addWidget(barra_);

    auto* division = new QSplitter(Qt::Horizontal, this);
    arbol_ = new QTreeWidget(division);
    arbol_->setObjectName(QStringLiteral("tvwHistoria"));
    arbol_->setHeaderHidden(true);
    arbol_->setRootIsDecorated(true);
    arbol_->setMinimumWidth(220);

    auto* derecha = new QWidget(division);
    auto* columna = new QVBoxLayout(derecha);
    columna->setContentsMargins(0, 0, 0, 0);
    lblTitulo_ = new QLabel(derecha);
    lblTitulo_->setObjectName(QStringLiteral("lblTitulo"));
    QFont letra = lblTitulo_->font();
    letra.setBold(true);
    letra.setPointSize(letra.pointSize() + 2);
    lblTitulo_->setFont(letra);
    txtDescripcion_ = new QPlainTextEdit(derecha);
    txtDescripcion_->setObjectName(QStringLiteral("txtDescripcion"));
    txtDescripcion_->setTabChangesFocus(true);
    txtDescripcion_->setMaximumHeight(110);
    hallazgos_ = new QStandardItemModel(0, 3, this);
    hallazgos_->setHorizontalHeaderLabels(
        {QStringLiteral("id"), QStringLiteral("Patologías"), QStringLiteral("Sí")});
    grdPatologias_ = new QTableView(derecha);
    grdPatologias_->setObjectName(QStringLiteral("grdPatologias"));
    grdPatologias_->setModel(hallazgos_);
    grdPatologias_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdPatologias_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdPatologias_->setSelectionMode(QAbstractItemView::SingleSelection);
    grdPatologias_->setTabKeyNavigation(false);
    grdPatologias_->verticalHeader()->hide();
    grdPatologias_->verticalHeader()->setDefaultSectionSize(22);
    grdPatologias_->setColumnHidden(kColumnaId, true);
    grdPatologias_->horizontalHeader()->setSectionResizeMode(kColumnaNombre, QHeaderView::Stretch);
    grdPatologias_->horizontalHeader()->setSectionResizeMode(kColumnaMarca, QHeaderView::Fixed);
    grdPatologias_->setColumnWidth(kColumnaMarca, 60);
    grdPatologias_->installEventFilter(this);
    columna->addWidget(lblTitulo_);
    columna->addWidget(new QLabel(QStringLiteral("Descripción:"), derecha));
    columna->addWidget(txtDescripcion_);
    columna->addWidget(grdPatologias_, 1);
    division->addWidget(arbol_);
    division->addWidget(derecha);
    division->setStretchFactor(1, 1);
    division->setSizes({300, 700});
    principal->addWidget(division, 1);

    auto* pie = new QHBoxLayout();
    txtResumen_ = new QLineEdit(this);
    txtResumen_->setObjectName(QStringLiteral("txtResumen"));
    txtResumen_->setMaxLength(patients::PresentadorHistoria::kLongitudTexto);
    auto* etiqueta = new QLabel(QStringLiteral("Resumen:"), this);
    etiqueta->setBuddy(txtResumen_);
    pie->addWidget(etiqueta);
    pie->addWidget(txtResumen_, 1);
    principal->addLayout(pie);

    connect(arbol_, &QTreeWidget::currentItemChanged, this, [this] {
        if (!mostrando_) {
            muestraSubclase();
        }
    });
    connect(txtDescripcion_, &QPlainTextEdit::textChanged, this, [this] {
        if (!mostrando_ && idSubclase_ != 0 && presentador_.editando()) {
            presentador_.FijaTexto(idSubclase_, txtDescripcion_->toPlainText());
            marcaNegrita(idSubclase_);
        }
    });
    connect(grdPatologias_, &QTableView::clicked, this,
            [this](const QModelIndex& indice) { cambiaMarca(indice.row()); });
    connect(txtResumen_, &QLineEdit::textEdited, this,
            [this](const QString& texto) { presentador_.FijaResumen(texto); });
    connect(barra_, &BarraEdicion::editarPulsado, this, [this] {
        presentador_.Editar();
        muestraModo();
        txtDescripcion_->setFocus();
    });
    connect(barra_, &BarraEdicion::grabarPulsado, this, [this] { grabar(); });
    connect(barra_, &BarraEdicion::cancelarPulsado, this, [this] { cancelar(); });
    connect(barra_, &BarraEdicion::salirPulsado, this, [this] { Cerrar(); });
}

bool frmHistoria::Abrir(int idPaciente, int idHistoria) {
    idPaciente_ = idPaciente;
    const bool abierta = EjecutaProtegido(this, QStringLiteral("abrir la historia clínica"),
                                          [&] { presentador_.Abrir(idPaciente, idHistoria); });
    if (!abierta) {
        return false;
    }
    core::ContextoActual::instancia().MuestraEvento(QStringLiteral("Historia clínica"));
    llenaArbol();
    muestraModo();
    show();
    return true;
}

void frmHistoria::llenaArbol() {
    mostrando_ = true;
    arbol_->clear();
    QTreeWidgetItem* primera = nullptr;
    for (const patients::ClaseHistoria& clase : presentador_.catalogo()) {
        auto* nodo = new QTreeWidgetItem(arbol_, {clase.nombre.toUpper()});
        nodo->setData(0, kRolClave, QStringLiteral("C%1").arg(clase.id));
        for (const patients::SubclaseHistoria& s : clase.subclases) {
            auto* hijo = new QTreeWidgetItem(nodo, {s.nombre});
            hijo->setData(0, kRolClave, QStringLiteral("S%1").arg(s.id));
            hijo->setData(0, kRolSubclase, s.id);
            QFont letra = hijo->font(0);
            letra.setBold(presentador_.tieneContenido(s.id));
            hijo->setFont(0, letra);
            if (!primera) {
                primera = hijo;
            }
        }
    }
    arbol_->expandAll();
    mostrando_ = false;
    if (primera) {
        arbol_->setCurrentItem(primera);
    }
    muestraSubclase();
}

void frmHistoria::muestraModo() {
    const bool edicion = presentador_.editando();
    barra_->ModoEdicion(edicion, false);
    barra_->informe()->setVisible(false);
    txtDescripcion_->setReadOnly(!edicion);
    txtResumen_->setReadOnly(!edicion);
    grdPatologias_->setEnabled(edicion);
    mostrando_ = true;
    txtResumen_->setText(presentador_.resumen());
    mostrando_ = false;
}

void frmHistoria::muestraSubclase() {
    const QTreeWidgetItem* nodo = arbol_->currentItem();
    idSubclase_ = nodo ? nodo->data(0, kRolSubclase).toInt() : 0;
    const patients::SubclaseHistoria* subclase = presentador_.subclase(idSubclase_);
    mostrando_ = true;
    hallazgos_->removeRows(0, hallazgos_->rowCount());
    if (!subclase) {
        idSubclase_ = 0;
        lblTitulo_->clear();
        txtDescripcion_->clear();
        txtDescripcion_->hide();
        mostrando_ = false;
        return;
    }
    lblTitulo_->setText(subclase->nombre);
    txtDescripcion_->show();
    txtDescripcion_->setPlainText(presentador_.texto(subclase->id));
    for (const patients::HallazgoHistoria& h : subclase->hallazgos) {
        auto* id = new QStandardItem(QString::number(h.id));
        id->setData(h.id, Qt::UserRole);
        auto* marca = new QStandardItem();
        const bool marcado = presentador_.marcado(subclase->id, h.id);
        marca->setData(marcado, Qt::UserRole);
        if (marcado) {
            marca->setIcon(Icono(QStringLiteral("imgSI")));
        }
        marca->setTextAlignment(Qt::AlignCenter);
        hallazgos_->appendRow({id, new QStandardItem(h.nombre), marca});
    }
    mostrando_ = false;
}

void frmHistoria::marcaNegrita(int idSubclase) {
    const QString clave = QStringLiteral("S%1").arg(idSubclase);
    for (int i = 0; i < arbol_->topLevelItemCount(); ++i) {
        QTreeWidgetItem* clase = arbol_->topLevelItem(i);
        for (int j = 0; j < clase->childCount(); ++j) {
            QTreeWidgetItem* hijo = clase->child(j);
            if (hijo->data(0, kRolClave).toString() == clave) {
                QFont letra = hijo->font(0);
                letra.setBold(presentador_.tieneContenido(idSubclase));
                hijo->setFont(0, letra);
                return;
            }
        }
    }
}

void frmHistoria::cambiaMarca(int fila) {
    if (!presentador_.editando() || idSubclase_ == 0 || fila < 0 ||
        fila >= hallazgos_->rowCount()) {
        return;
    }
    const int idHallazgo = hallazgos_->item(fila, kColumnaId)->data(Qt::UserRole).toInt();
    presentador_.CambiaMarca(idSubclase_, idHallazgo);
    const bool marcado = presentador_.marcado(idSubclase_, idHallazgo);
    QStandardItem* marca = hallazgos_->item(fila, kColumnaMarca);
    marca->setData(marcado, Qt::UserRole);
    marca->setIcon(marcado ? Icono(QStringLiteral("imgSI")) : QIcon());
    marcaNegrita(idSubclase_);
}

bool frmHistoria::eventFilter(QObject* objeto, QEvent* evento) {
    // Con el teclado, la barra espaciadora marca o desmarca el hallazgo.
    if (objeto == grdPatologias_ && evento->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(evento)->key() == Qt::Key_Space) {
        cambiaMarca(grdPatologias_->currentIndex().row());
        return true;
    }
    return QWidget::eventFilter(objeto, evento);
}

void frmHistoria::grabar() {
    QString mensaje;
    if (EjecutaProtegido(this, QStringLiteral("grabar la historia clínica"),
                         [&] { mensaje = presentador_.Grabar(); })) {
        const int actual = idSubclase_;
        llenaArbol();
        muestraModo();
        // Sigue a la vista la subclase en la que se estaba.
        for (QTreeWidgetItemIterator it(arbol_); *it; ++it) {
            if ((*it)->data(0, kRolSubclase).toInt() == actual && actual != 0) {
                arbol_->setCurrentItem(*it);
            }
        }
        Informa(this, mensaje);
    }
}

void frmHistoria::cancelar() {
    if (presentador_.HayCambios() &&
        Pregunta(this, QStringLiteral("¿Desea descartar los cambios de la historia clínica?"),
                 QMessageBox::Yes | QMessageBox::No, QMessageBox::No) != QMessageBox::Yes) {
        return;
    }
    bool hayGuardada = false;
    EjecutaProtegido(this, QStringLiteral("volver a leer la historia clínica"),
                     [&] { hayGuardada = presentador_.Cancelar(); });
    if (!hayGuardada) {
        Cerrar();
        return;
    }
    llenaArbol();
    muestraModo();
}

void frmHistoria::Cerrar() {
    hide();
    emit cerrado();
}

}  // namespace trofalia::ui
