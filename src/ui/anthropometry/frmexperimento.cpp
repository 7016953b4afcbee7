#include "ui/anthropometry/frmexperimento.h"

#include <QApplication>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QClipboard>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QLineSeries>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QScatterSeries>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QValueAxis>

#include "anthropometry/referenciaelegida.h"
#include "anthropometry/referenciascrecimiento.h"
#include "anthropometry/repositoriovisitas.h"
#include "core/numeros.h"
#include "ui/common/mensajes.h"
#include "ui/common/politicaerrores.h"

namespace trofalia::ui {

namespace {

const int kPercentilesTabla[] = {5, 10, 15, 25, 50, 75, 85, 90, 95};

const anthropometry::ReferenciasCrecimiento& referencias(const QSqlDatabase& db) {
    return anthropometry::ReferenciasCrecimiento::Globales(db);
}

QString numero(double valor) {
    return QString::number(valor, 'g', 10);
}

}  // namespace

frmExperimento::frmExperimento(QSqlDatabase db, QWidget* padre)
    : QDialog(padre), db_(std::move(db)) {
    setObjectName(QStringLiteral("frmExperimento"));
    setWindowTitle(QStringLiteral("Form1"));
    setModal(true);
    resize(980, 640);
    auto* disposicion = new QHBoxLayout(this);

    auto* listas = new QVBoxLayout();
    lstMedidas_ = new QListWidget(this);
    lstMedidas_->setObjectName(QStringLiteral("lstMedidas"));
    lstSexo_ = new QListWidget(this);
    lstSexo_->setObjectName(QStringLiteral("lstSexo"));
    lstSexo_->addItems({QStringLiteral("1"), QStringLiteral("2")});
    lstSexo_->setMaximumHeight(50);
    listas->addWidget(lstMedidas_, 1);
    listas->addWidget(lstSexo_);
    txtEdad_ = new QLineEdit(this);
    txtEdad_->setObjectName(QStringLiteral("txtEdad"));
    txtEdad_->setPlaceholderText(QStringLiteral("Edad en años + Intro"));
    lblLms_ = new QLabel(this);
    lblLms_->setObjectName(QStringLiteral("lblLms"));
    listas->addWidget(txtEdad_);
    listas->addWidget(lblLms_);
    disposicion->addLayout(listas);

    auto* pestanas = new QTabWidget(this);
    // Curvas
    auto* curvas = new QWidget(pestanas);
    auto* disposicionCurvas = new QVBoxLayout(curvas);
    auto* parametros = new QGridLayout();
    txtEdadMinima_ = new QLineEdit(QStringLiteral("3"), curvas);
    txtEdadMaxima_ = new QLineEdit(QStringLiteral("18"), curvas);
    txtPuntos_ = new QLineEdit(QStringLiteral("1"), curvas);
    parametros->addWidget(new QLabel(QStringLiteral("Edad mínima"), curvas), 0, 0);
    parametros->addWidget(txtEdadMinima_, 0, 1);
    parametros->addWidget(new QLabel(QStringLiteral("Edad máxima"), curvas), 0, 2);
    parametros->addWidget(txtEdadMaxima_, 0, 3);
    parametros->addWidget(new QLabel(QStringLiteral("Puntos por año"), curvas), 0, 4);
    parametros->addWidget(txtPuntos_, 0, 5);
    const char* porDefecto[] = {"3", "15", "50", "85", "97"};
    for (int i = 0; i < 5; ++i) {
        chkPercentil_[i] = new QCheckBox(curvas);
        chkPercentil_[i]->setChecked(true);
        txtPercentil_[i] = new QLineEdit(QString::fromLatin1(porDefecto[i]), curvas);
        parametros->addWidget(chkPercentil_[i], 1, i);
        parametros->addWidget(txtPercentil_[i], 2, i);
    }
    auto* botonGrafica = new QPushButton(QStringLiteral("[G]"), curvas);
    botonGrafica->setObjectName(QStringLiteral("btnGrafica"));
    parametros->addWidget(botonGrafica, 2, 5);
    txtEdadPrueba_ = new QLineEdit(curvas);
    txtEdadPrueba_->setPlaceholderText(QStringLiteral("edad"));
    txtValorPrueba_ = new QLineEdit(curvas);
    txtValorPrueba_->setPlaceholderText(QStringLiteral("valor"));
    auto* botonPrueba = new QPushButton(QStringLiteral("Añadir punto"), curvas);
    parametros->addWidget(txtEdadPrueba_, 3, 0);
    parametros->addWidget(txtValorPrueba_, 3, 1);
    parametros->addWidget(botonPrueba, 3, 2);
    disposicionCurvas->addLayout(parametros);
    prbProgreso_ = new QProgressBar(curvas);
    disposicionCurvas->addWidget(prbProgreso_);
    vista_ = new QChartView(curvas);
    disposicionCurvas->addWidget(vista_, 1);
    pestanas->addTab(curvas, QStringLiteral("Tab 0"));

    // Tabla
    auto* tablas = new QWidget(pestanas);
    auto* disposicionTabla = new QVBoxLayout(tablas);
    auto* botonGenerar = new QPushButton(QStringLiteral("Generar"), tablas);
    botonGenerar->setObjectName(QStringLiteral("btnGenerar"));
    disposicionTabla->addWidget(botonGenerar);
    grdTabla_ = new QTableWidget(80, 9, tablas);
    grdTabla_->setObjectName(QStringLiteral("grdTabla"));
    QStringList columnas;
    for (int p : kPercentilesTabla) {
        columnas << QStringLiteral("P: %1").arg(p, 2, 10, QLatin1Char('0'));
    }
    grdTabla_->setHorizontalHeaderLabels(columnas);
    QStringList filas;
    for (int edad = 1; edad <= 80; ++edad) {
        filas << QStringLiteral("[%1]").arg(edad);
    }
    grdTabla_->setVerticalHeaderLabels(filas);
    grdTabla_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdTabla_->setSelectionBehavior(QAbstractItemView::SelectRows);
    disposicionTabla->addWidget(grdTabla_, 2);
    grdTerminos_ = new QTableWidget(0, 4, tablas);
    grdTerminos_->setObjectName(QStringLiteral("grdTerminos"));
    grdTerminos_->setHorizontalHeaderLabels(
        {QStringLiteral("ID"), QStringLiteral("L"), QStringLiteral("M"), QStringLiteral("S")});
    grdTerminos_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    disposicionTabla->addWidget(grdTerminos_, 1);
    pestanas->addTab(tablas, QStringLiteral("Tab 1"));
    disposicion->addWidget(pestanas, 1);

    EjecutaProtegido(this, QStringLiteral("leer las medidas"), [this] {
        referencia_ = anthropometry::ReferenciaElegida(db_);
        lstMedidas_->setToolTip(QStringLiteral("Referencias de crecimiento: %1")
                                    .arg(anthropometry::NombreReferencia(referencia_)));
        for (const auto& [medida, reducidos] :
             anthropometry::RepositorioVisitas(db_).CatalogoMedidas()) {
            auto* item = new QListWidgetItem(
                QStringLiteral("%1) %2").arg(medida.id).arg(medida.nombre), lstMedidas_);
            item->setData(Qt::UserRole, medida.id);
        }
    });
    lstMedidas_->setCurrentRow(0);
    lstSexo_->setCurrentRow(0);

    connect(botonGrafica, &QPushButton::clicked, this, &frmExperimento::Grafica);
    connect(botonGenerar, &QPushButton::clicked, this, &frmExperimento::GeneraTabla);
    connect(grdTabla_, &QTableWidget::currentCellChanged, this,
            [this](int fila) { EligeFila(fila); });
    connect(txtEdad_, &QLineEdit::returnPressed, this,
            [this] { muestraLms(core::NumeroTecleado(txtEdad_->text()).value_or(0)); });
    connect(botonPrueba, &QPushButton::clicked, this, [this] {
        auto* punto = new QScatterSeries(vista_->chart());
        punto->setName(QStringLiteral("Prueba"));
        punto->append(core::NumeroTecleado(txtEdadPrueba_->text()).value_or(0),
                      core::NumeroTecleado(txtValorPrueba_->text()).value_or(0));
        vista_->chart()->addSeries(punto);
        for (QAbstractAxis* eje : vista_->chart()->axes()) {
            punto->attachAxis(eje);
        }
    });
    connect(grdTerminos_, &QTableWidget::cellClicked, this, [this](int fila, int columna) {
        if (columna < 1 || columna > 3) {
            return;
        }
        const QString letra = grdTerminos_->horizontalHeaderItem(columna)->text();
        bool ok = false;
        const double nuevo = QInputDialog::getDouble(
            this, QStringLiteral("Trofalia"), QStringLiteral("Nuevo Valor de %1").arg(letra),
            grdTerminos_->item(fila, columna)->data(Qt::UserRole).toDouble(), -1e9, 1e9, 12, &ok);
        if (ok) {
            const int cambiadas = CambiaCoeficiente(fila, columna, nuevo);
            Informa(this, QStringLiteral("Actualizadas %1").arg(cambiadas));
        }
    });
}

void frmExperimento::Selecciona(int idMedida, int sexo) {
    for (int i = 0; i < lstMedidas_->count(); ++i) {
        if (lstMedidas_->item(i)->data(Qt::UserRole).toInt() == idMedida) {
            lstMedidas_->setCurrentRow(i);
        }
    }
    lstSexo_->setCurrentRow(sexo == 2 ? 1 : 0);
}

void frmExperimento::Grafica() {
    const int medida =
        lstMedidas_->currentItem() ? lstMedidas_->currentItem()->data(Qt::UserRole).toInt() : 0;
    const int sexo = lstSexo_->currentRow() + 1;
    const double minimo = core::NumeroTecleado(txtEdadMinima_->text()).value_or(0);
    const double maximo = core::NumeroTecleado(txtEdadMaxima_->text()).value_or(0);
    const double porAnio = std::max(1.0, core::NumeroTecleado(txtPuntos_->text()).value_or(0));
    auto* grafica = new QChart();
    auto* ejeX = new QValueAxis(grafica);
    auto* ejeY = new QValueAxis(grafica);
    grafica->addAxis(ejeX, Qt::AlignBottom);
    grafica->addAxis(ejeY, Qt::AlignLeft);
    puntos_ = 0;
    double alto = 0;
    EjecutaProtegido(this, QStringLiteral("dibujar las curvas"), [&] {
        const auto& r = referencias(db_);
        const int pasos = static_cast<int>((maximo - minimo) * porAnio);
        prbProgreso_->setRange(0, std::max(1, pasos * 5));
        prbProgreso_->setValue(0);
        for (int c = 0; c < 5; ++c) {
            auto* serie = new QLineSeries(grafica);
            const double percentil = core::NumeroTecleado(txtPercentil_[c]->text()).value_or(0);
            serie->setName(QStringLiteral("P%1").arg(percentil));
            for (int i = 1; i <= pasos; ++i) {
                const double edad = minimo + i / porAnio;
                const double valor =
                    chkPercentil_[c]->isChecked()
                        ? r.ValorPercentil(medida, sexo,
                                           anthropometry::EdadReferencia::EnAnios(edad), percentil,
                                           referencia_)
                        : -1;
                serie->append(edad, valor);
                alto = std::max(alto, valor);
                ++puntos_;
                prbProgreso_->setValue(prbProgreso_->value() + 1);
            }
            grafica->addSeries(serie);
            serie->attachAxis(ejeX);
            serie->attachAxis(ejeY);
            connect(serie, &QLineSeries::clicked, this, [this, medida, sexo](const QPointF& punto) {
                const auto lms = referencias(db_).CoeficientesLMS(
                    medida, sexo, anthropometry::EdadReferencia::EnAnios(punto.x()), referencia_);
                const QStringList valores = {QString::number(medida), QString::number(sexo),
                                             numero(punto.x()),       numero(lms.L),
                                             numero(lms.M),           numero(lms.S)};
                if (Pregunta(this, valores.join(QStringLiteral(" | "))) == QMessageBox::Yes) {
                    QApplication::clipboard()->setText(valores.join(QLatin1Char('\t')));
                }
            });
        }
    });
    ejeX->setRange(minimo, maximo);
    ejeY->setRange(0, alto > 0 ? alto * 1.05 : 1);
    QChart* anterior = vista_->chart();
    vista_->setChart(grafica);
    delete anterior;
}

void frmExperimento::GeneraTabla() {
    const int medida =
        lstMedidas_->currentItem() ? lstMedidas_->currentItem()->data(Qt::UserRole).toInt() : 0;
    const int sexo = lstSexo_->currentRow() + 1;
    EjecutaProtegido(this, QStringLiteral("generar la tabla"), [&] {
        const auto& r = referencias(db_);
        for (int fila = 0; fila < 80; ++fila) {
            for (int c = 0; c < 9; ++c) {
                const double valor = r.ValorPercentil(
                    medida, sexo, anthropometry::EdadReferencia::EnAnios(edadDeFila(fila)),
                    kPercentilesTabla[c], referencia_);
                grdTabla_->setItem(
                    fila, c,
                    new QTableWidgetItem(core::FormatoNumero(valor, QStringLiteral("0.0"))));
            }
        }
    });
}

void frmExperimento::muestraLms(double edad) {
    const int medida =
        lstMedidas_->currentItem() ? lstMedidas_->currentItem()->data(Qt::UserRole).toInt() : 0;
    const auto lms =
        referencias(db_).CoeficientesLMS(medida, lstSexo_->currentRow() + 1,
                                         anthropometry::EdadReferencia::EnAnios(edad), referencia_);
    lblLms_->setText(
        QStringLiteral("L = %1\nM = %2\nS = %3").arg(numero(lms.L), numero(lms.M), numero(lms.S)));
}

void frmExperimento::EligeFila(int fila) {
    if (fila < 0) {
        return;
    }
    filaElegida_ = fila;
    const double edad = edadDeFila(fila);
    muestraLms(edad);
    const int medida =
        lstMedidas_->currentItem() ? lstMedidas_->currentItem()->data(Qt::UserRole).toInt() : 0;
    grdTerminos_->setRowCount(0);
    EjecutaProtegido(this, QStringLiteral("leer los coeficientes"), [&] {
        const auto terminos = referencias(db_).TerminosQueAplican(
            medida, lstSexo_->currentRow() + 1, anthropometry::EdadReferencia::EnAnios(edad),
            referencia_);
        for (int i = 0; i < terminos.size(); ++i) {
            grdTerminos_->insertRow(i);
            grdTerminos_->setItem(i, 0,
                                  new QTableWidgetItem(QString::number(terminos[i].potencia)));
            const double valores[] = {terminos[i].L, terminos[i].M, terminos[i].S};
            for (int c = 0; c < 3; ++c) {
                auto* celda = new QTableWidgetItem(numero(valores[c]));
                celda->setData(Qt::UserRole, valores[c]);
                grdTerminos_->setItem(i, c + 1, celda);
            }
        }
    });
}

int frmExperimento::CambiaCoeficiente(int filaTermino, int columna, double nuevo) {
    if (filaTermino < 0 || filaTermino >= grdTerminos_->rowCount() || columna < 1 || columna > 3) {
        return 0;
    }
    const double anterior = grdTerminos_->item(filaTermino, columna)->data(Qt::UserRole).toDouble();
    int cambiadas = 0;
    EjecutaProtegido(this, QStringLiteral("cambiar un coeficiente"), [&] {
        cambiadas = anthropometry::ReferenciasCrecimiento::ActualizaCoeficiente(
            db_, QStringLiteral("LMS").at(columna - 1), anterior, nuevo);
    });
    EligeFila(filaElegida_);
    return cambiadas;
}

QString frmExperimento::textoLms() const {
    return lblLms_->text();
}

}  // namespace trofalia::ui
