#include "ui/diets/frmdietasintercambios.h"

#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QCloseEvent>
#include <QEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPieSeries>
#include <QPieSlice>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QStyle>
#include <QTabBar>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

#include "core/numeros.h"
#include "ui/common/cajaconintro.h"
#include "ui/common/mensajes.h"
#include "ui/common/politicaerrores.h"
#include "ui/diets/frmenteral.h"
#include "ui/diets/frmmatrizintercambios.h"

namespace trofalia::ui {

using diets::Macro;

namespace {

const QString kUnDecimal = QStringLiteral("0.0;-0.0; ");
const QString kEntero = QStringLiteral("0; ; ");

// Hidratos, proteínas y grasas: verde, amarillo y rojo, claros sin bloquear.
const std::array<QColor, 3> kColorClaro = {QColor(200, 240, 200), QColor(255, 255, 192),
                                           QColor(255, 200, 200)};
const std::array<QColor, 3> kColorFuerte = {QColor(0, 176, 0), QColor(240, 200, 0),
                                            QColor(220, 50, 50)};
constexpr std::array<Macro, 3> kMacros = {Macro::Hidratos, Macro::Proteinas, Macro::Grasas};

void Colorea(QWidget* caja, const QColor& fondo) {
    caja->setStyleSheet(
        QStringLiteral("QLineEdit { background-color: %1; color: black; }").arg(fondo.name()));
}

QString Formato(double valor, const QString& patron) {
    return core::FormatoNumero(valor, patron);
}

}  // namespace

// La barra de los tres porcentajes: tres tramos de izquierda a derecha
// (hidratos, proteínas, grasas) tan anchos como su porcentaje. Arrastrar un
// borde mueve el reparto entre los tramos vecinos mientras no estén todos
// bloqueados.
class BarraPorcentajes : public QWidget {
public:
    using Arrastre = std::function<bool(int borde, double posicion)>;

    BarraPorcentajes(const diets::CalculoDieta& calculo, Arrastre arrastra,
                     std::function<void()> suelta, QWidget* padre)
        : QWidget(padre),
          calculo_(calculo),
          arrastra_(std::move(arrastra)),
          suelta_(std::move(suelta)) {
        setMinimumHeight(26);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter pintor(this);
        double x = 0;
        for (std::size_t i = 0; i < kMacros.size(); ++i) {
            const double ancho = calculo_.porcentaje(kMacros[i]) / 100.0 * width();
            const QRectF tramo(x, 0, ancho, height());
            pintor.fillRect(tramo,
                            calculo_.bloqueado(kMacros[i]) ? kColorFuerte[i] : kColorClaro[i]);
            pintor.setPen(Qt::black);
            pintor.drawText(tramo, Qt::AlignCenter,
                            Formato(calculo_.porcentaje(kMacros[i]), kUnDecimal));
            x += ancho;
        }
        pintor.setPen(palette().color(QPalette::Mid));
        pintor.drawRect(rect().adjusted(0, 0, -1, -1));
    }

    void mousePressEvent(QMouseEvent* evento) override {
        arrastrando_ = evento->button() == Qt::LeftButton && calculo_.BarraMovible();
        if (!arrastrando_) {
            return;
        }
        // 200 twips: unos 13 píxeles a 96 ppp.
        const double finHidratos = calculo_.porcentaje(Macro::Hidratos) / 100.0 * width();
        borde_ = std::abs(evento->position().x() - finHidratos) < 13.0 ? 1 : 2;
    }

    void mouseMoveEvent(QMouseEvent* evento) override {
        if (!arrastrando_ || !(evento->buttons() & Qt::LeftButton) || width() <= 0) {
            return;
        }
        const double posicion = std::clamp(evento->position().x() / width(), 0.0, 1.0);
        arrastrando_ = arrastra_(borde_, posicion);
        update();
    }

    void mouseReleaseEvent(QMouseEvent*) override {
        if (arrastrando_) {
            arrastrando_ = false;
            suelta_();
        }
    }

private:
    const diets::CalculoDieta& calculo_;
    Arrastre arrastra_;
    std::function<void()> suelta_;
    bool arrastrando_ = false;
    int borde_ = 1;
};

frmDietasIntercambios::frmDietasIntercambios(QSqlDatabase db, QWidget* padre)
    : QWidget(padre), db_(db), presentador_(db) {
    setObjectName(QStringLiteral("frmDietasIntercambios"));
    setWindowTitle(QStringLiteral("Dieta por Intercambios"));
    auto* principal = new QVBoxLayout(this);
    // Las pestañas solo señalan la página: no se pueden pulsar.
    tabWizard_ = new QTabBar(this);
    tabWizard_->setObjectName(QStringLiteral("tabWizard"));
    tabWizard_->setFocusPolicy(Qt::NoFocus);
    tabWizard_->setAttribute(Qt::WA_TransparentForMouseEvents);
    tabWizard_->setExpanding(false);
    for (const QString& titulo :
         {QStringLiteral("Elección de dietas"), QStringLiteral("Distribución calórica de la dieta"),
          QStringLiteral("Reparto inicial de intercambios"),
          QStringLiteral("Matriz de Intercambios")}) {
        tabWizard_->addTab(titulo);
    }
    principal->addWidget(tabWizard_);
    paginas_ = new QStackedWidget(this);
    paginas_->setObjectName(QStringLiteral("paginas"));
    paginas_->addWidget(creaPaginaEleccion());
    paginas_->addWidget(creaPaginaDistribucion());
    paginas_->addWidget(creaPaginaReparto());
    paginas_->addWidget(creaPaginaMatriz());
    principal->addWidget(paginas_, 1);
    resize(1200, 760);
}

QPushButton* frmDietasIntercambios::boton(const QString& nombre, const QString& texto) {
    auto* resultado = new QPushButton(texto, this);
    resultado->setObjectName(nombre);
    return resultado;
}

QLineEdit* frmDietasIntercambios::cajaLectura(const QString& nombre) {
    auto* caja = new QLineEdit(this);
    caja->setObjectName(nombre);
    caja->setReadOnly(true);
    caja->setFocusPolicy(Qt::NoFocus);
    caja->setAlignment(Qt::AlignRight);
    caja->setMaximumWidth(90);
    return caja;
}

QLineEdit* frmDietasIntercambios::cajaNumero(const QString& nombre,
                                             std::function<void(double)> acepta) {
    auto* caja = new QLineEdit(this);
    caja->setObjectName(nombre);
    caja->setAlignment(Qt::AlignRight);
    caja->setMaximumWidth(90);
    caja->installEventFilter(this);
    // Lo escrito que se deja sin pulsar Intro no se acepta.
    new RecuperaAlDejarLaCaja(caja, [this] {
        if (!mostrando_) {
            muestraDistribucion();
        }
    });
    connect(caja, &QLineEdit::returnPressed, this, [this, caja, acepta = std::move(acepta)] {
        if (mostrando_ || caja->isReadOnly()) {
            return;
        }
        mostrando_ = true;
        const QString texto = caja->text().trimmed();
        const std::optional<double> valor =
            texto.isEmpty() ? std::optional<double>(0.0) : core::NumeroTecleado(texto);
        if (valor) {
            acepta(*valor);
        } else {
            Informa(this, diets::kValorNoNumerico, diets::kTituloValorErroneo);
        }
        mostrando_ = false;
        muestra();
    });
    return caja;
}

bool frmDietasIntercambios::eventFilter(QObject* objeto, QEvent* evento) {
    if (evento->type() == QEvent::FocusIn) {
        if (auto* caja = qobject_cast<QLineEdit*>(objeto)) {
            QTimer::singleShot(0, caja, &QLineEdit::selectAll);
        }
    } else if (evento->type() == QEvent::FocusOut) {
        const auto razon = static_cast<QFocusEvent*>(evento)->reason();
        // Una toma recién marcada que se deja sin reparto vuelve a desmarcarse.
        const auto caja = std::find(txtDistribucion_.begin(), txtDistribucion_.end(), objeto);
        if (caja != txtDistribucion_.end() &&
            (razon == Qt::TabFocusReason || razon == Qt::BacktabFocusReason ||
             razon == Qt::MouseFocusReason)) {
            const int toma = static_cast<int>(caja - txtDistribucion_.begin()) + 1;
            QTimer::singleShot(0, this, [this, toma] {
                const diets::CalculoDieta& calculo = presentador_.calculo();
                if (!mostrando_ && calculo.tomaUsada(toma) && calculo.reparto(toma) <= 0 &&
                    !presentador_.MarcaToma(toma, false)) {
                    muestra();
                }
            });
        }
    }
    return QWidget::eventFilter(objeto, evento);
}

QWidget* frmDietasIntercambios::creaPaginaEleccion() {
    auto* pagina = new QWidget(this);
    auto* disposicion = new QVBoxLayout(pagina);
    auto* etiqueta =
        new QLabel(QStringLiteral("Patrones de distribución de intercambios:"), pagina);
    disposicion->addWidget(etiqueta);
    lstRepartos_ = new QListWidget(pagina);
    lstRepartos_->setObjectName(QStringLiteral("lstRepartos"));
    etiqueta->setBuddy(lstRepartos_);
    disposicion->addWidget(lstRepartos_, 3);
    txtDescripcion_ = new QPlainTextEdit(pagina);
    txtDescripcion_->setObjectName(QStringLiteral("txtDescripcion"));
    txtDescripcion_->setReadOnly(true);
    disposicion->addWidget(txtDescripcion_, 1);
    auto* botones = new QHBoxLayout();
    QPushButton* salir = boton(QStringLiteral("btnSalir0"), QStringLiteral("Cerrar el Asistente"));
    botones->addWidget(salir);
    botones->addStretch();
    btnSiguienteTab_ = boton(QStringLiteral("btnSiguienteTab"),
                             QStringLiteral("Volver a la distribución calórica  >>"));
    botones->addWidget(btnSiguienteTab_);
    QPushButton* inicio =
        boton(QStringLiteral("btnInicio"), QStringLiteral("Iniciar la distribución calórica  >>"));
    botones->addWidget(inicio);
    disposicion->addLayout(botones);

    connect(lstRepartos_, &QListWidget::currentItemChanged, this, [this](QListWidgetItem* actual) {
        if (!mostrando_ && actual) {
            presentador_.EligePatron(actual->data(Qt::UserRole).toInt());
            txtDescripcion_->setPlainText(presentador_.DescripcionElegido());
        }
    });
    connect(lstRepartos_, &QListWidget::itemActivated, this, &frmDietasIntercambios::iniciar);
    connect(inicio, &QPushButton::clicked, this, &frmDietasIntercambios::iniciar);
    connect(btnSiguienteTab_, &QPushButton::clicked, this,
            &frmDietasIntercambios::volverADistribucion);
    connect(salir, &QPushButton::clicked, this, &frmDietasIntercambios::salir);
    return pagina;
}

QWidget* frmDietasIntercambios::creaPaginaDistribucion() {
    auto* pagina = new QWidget(this);
    auto* disposicion = new QVBoxLayout(pagina);
    auto* arriba = new QHBoxLayout();
    diets::CalculoDieta& calculo = presentador_.calculo();

    auto* energia = new QGroupBox(QStringLiteral("Energía"), pagina);
    auto* rejillaEnergia = new QGridLayout(energia);
    txtKCalOriginal_ = cajaNumero(QStringLiteral("txtKCalOriginal"), [this](double valor) {
        aviso(presentador_.calculo().FijaEnergia(valor));
    });
    TxtKjuliosOriginal_ = cajaLectura(QStringLiteral("TxtKjuliosOriginal"));
    rejillaEnergia->addWidget(new QLabel(QStringLiteral("Energía total"), energia), 0, 0);
    rejillaEnergia->addWidget(txtKCalOriginal_, 0, 1);
    rejillaEnergia->addWidget(new QLabel(QStringLiteral("Kcal"), energia), 0, 2);
    rejillaEnergia->addWidget(TxtKjuliosOriginal_, 0, 3);
    rejillaEnergia->addWidget(new QLabel(QStringLiteral("Kjulios"), energia), 0, 4);
    chkAlcohol_ = new QCheckBox(QStringLiteral("Alcohol (%)"), energia);
    chkAlcohol_->setObjectName(QStringLiteral("chkAlcohol"));
    chkGramosAlcohol_ = new QCheckBox(QStringLiteral("Alcohol (g)"), energia);
    chkGramosAlcohol_->setObjectName(QStringLiteral("chkGramosAlcohol"));
    txtAlcohol_ = cajaNumero(QStringLiteral("txtAlcohol"), [this](double valor) {
        presentador_.calculo().FijaAlcoholPorcentaje(valor);
    });
    txtGramosAlcohol_ = cajaNumero(QStringLiteral("txtGramosAlcohol"), [this](double valor) {
        presentador_.calculo().FijaAlcoholGramos(valor);
    });
    txtKCalAlcohol_ = cajaLectura(QStringLiteral("txtKCalAlcohol"));
    txtKjuliosAlcohol_ = cajaLectura(QStringLiteral("txtKjuliosAlcohol"));
    rejillaEnergia->addWidget(chkAlcohol_, 1, 0);
    rejillaEnergia->addWidget(txtAlcohol_, 1, 1);
    rejillaEnergia->addWidget(chkGramosAlcohol_, 2, 0);
    rejillaEnergia->addWidget(txtGramosAlcohol_, 2, 1);
    rejillaEnergia->addWidget(txtKCalAlcohol_, 2, 2);
    rejillaEnergia->addWidget(txtKjuliosAlcohol_, 2, 3);
    lblAlcoholExcesivo_ = new QLabel(QStringLiteral("\u26A0 ") + diets::kAlcoholExcesivo, energia);
    lblAlcoholExcesivo_->setObjectName(QStringLiteral("lblAlcoholExcesivo"));
    lblAlcoholExcesivo_->setStyleSheet(QStringLiteral("color: #c00000; font-weight: bold;"));
    rejillaEnergia->addWidget(lblAlcoholExcesivo_, 1, 2, 1, 3);
    txtKCalDieta_ = cajaLectura(QStringLiteral("txtKCalDieta"));
    txtKjuliosDieta_ = cajaLectura(QStringLiteral("txtKjuliosDieta"));
    rejillaEnergia->addWidget(new QLabel(QStringLiteral("Macronutrientes"), energia), 3, 0);
    rejillaEnergia->addWidget(txtKCalDieta_, 3, 1);
    rejillaEnergia->addWidget(new QLabel(QStringLiteral("Kcal"), energia), 3, 2);
    rejillaEnergia->addWidget(txtKjuliosDieta_, 3, 3);
    rejillaEnergia->addWidget(new QLabel(QStringLiteral("Kjulios"), energia), 3, 4);
    rejillaEnergia->setColumnStretch(5, 1);
    arriba->addWidget(energia, 1);

    auto* perfil = new QGroupBox(QStringLiteral("Perfil calórico"), pagina);
    auto* rejillaPerfil = new QGridLayout(perfil);
    const std::array<QString, 3> nombres = {QStringLiteral("Hidratos de carbono"),
                                            QStringLiteral("Proteínas"), QStringLiteral("Grasas")};
    const std::array<QString, 3> cajas = {QStringLiteral("Hc"), QStringLiteral("Proteinas"),
                                          QStringLiteral("Grasas")};
    const std::array<QString, 3> gramos = {QStringLiteral("txtgHc"), QStringLiteral("txtgP"),
                                           QStringLiteral("txtgG")};
    rejillaPerfil->addWidget(new QLabel(QStringLiteral("%"), perfil), 0, 2);
    rejillaPerfil->addWidget(new QLabel(QStringLiteral("g"), perfil), 0, 3);
    for (std::size_t i = 0; i < kMacros.size(); ++i) {
        const Macro macro = kMacros[i];
        chkBloqueo_[i] = new QCheckBox(perfil);
        chkBloqueo_[i]->setObjectName(QStringLiteral("chk") + cajas[i]);
        chkBloqueo_[i]->setToolTip(QStringLiteral("Fijar el porcentaje"));
        txtPorcentaje_[i] = cajaNumero(QStringLiteral("txt") + cajas[i], [this, macro](double v) {
            presentador_.calculo().FijaPorcentaje(macro, v);
        });
        txtGramos_[i] = cajaLectura(gramos[i]);
        rejillaPerfil->addWidget(new QLabel(nombres[i], perfil), static_cast<int>(i) + 1, 0);
        rejillaPerfil->addWidget(chkBloqueo_[i], static_cast<int>(i) + 1, 1);
        rejillaPerfil->addWidget(txtPorcentaje_[i], static_cast<int>(i) + 1, 2);
        rejillaPerfil->addWidget(txtGramos_[i], static_cast<int>(i) + 1, 3);
        connect(chkBloqueo_[i], &QCheckBox::clicked, this, [this, macro] {
            if (!mostrando_) {
                presentador_.calculo().AlternaBloqueo(macro);
                muestra();
            }
        });
    }
    clbPorcentajes_ = new BarraPorcentajes(
        calculo,
        [this](int borde, double posicion) {
            const std::optional<diets::Aviso> rechazo =
                presentador_.calculo().ArrastraBorde(borde, posicion);
            muestraDistribucion();
            if (rechazo) {
                aviso(rechazo);
                return false;
            }
            return true;
        },
        [this] { muestra(); }, perfil);
    clbPorcentajes_->setObjectName(QStringLiteral("clbPorcentajes"));
    rejillaPerfil->addWidget(clbPorcentajes_, 4, 0, 1, 4);
    arriba->addWidget(perfil, 1);
    disposicion->addLayout(arriba);

    auto* medio = new QHBoxLayout();
    auto* tomas = new QGroupBox(QStringLiteral("Distribución por tomas"), pagina);
    auto* rejillaTomas = new QGridLayout(tomas);
    for (int i = 0; i < diets::kTomasDia; ++i) {
        const int toma = i + 1;
        chkDistribucion_[i] = new QCheckBox(tomas);
        chkDistribucion_[i]->setObjectName(QStringLiteral("chkDistribucion%1").arg(toma));
        lDisNombre_[i] = new QLabel(diets::NombreToma(toma), tomas);
        lDisNombre_[i]->setObjectName(QStringLiteral("lDisNombre%1").arg(toma));
        lDisNombre_[i]->setBuddy(chkDistribucion_[i]);
        txtDistribucion_[i] = cajaNumero(
            QStringLiteral("txtDistribucion%1").arg(toma),
            [this, toma](double valor) { aviso(presentador_.FijaReparto(toma, valor)); });
        lblPorciento_[i] = new QLabel(QStringLiteral("%"), tomas);
        rejillaTomas->addWidget(chkDistribucion_[i], i, 0);
        rejillaTomas->addWidget(lDisNombre_[i], i, 1);
        rejillaTomas->addWidget(txtDistribucion_[i], i, 2);
        rejillaTomas->addWidget(lblPorciento_[i], i, 3);
        connect(chkDistribucion_[i], &QCheckBox::clicked, this, [this, toma](bool marcada) {
            if (mostrando_) {
                return;
            }
            aviso(presentador_.MarcaToma(toma, marcada));
            muestra();
            if (marcada && presentador_.calculo().tomaUsada(toma)) {
                txtDistribucion_[toma - 1]->setFocus();
            }
        });
    }
    txtSumaDistribucion_ = cajaLectura(QStringLiteral("txtSumaDistribucion"));
    txtPorRepartir_ = cajaLectura(QStringLiteral("txtPorRepartir"));
    rejillaTomas->addWidget(new QLabel(QStringLiteral("Suma"), tomas), diets::kTomasDia, 1);
    rejillaTomas->addWidget(txtSumaDistribucion_, diets::kTomasDia, 2);
    btnRepartirDistribucion_ =
        boton(QStringLiteral("btnRepartirDistribucion"), QStringLiteral("Por repartir"));
    rejillaTomas->addWidget(btnRepartirDistribucion_, diets::kTomasDia + 1, 1);
    rejillaTomas->addWidget(txtPorRepartir_, diets::kTomasDia + 1, 2);
    prgSumaDistribucion_ = new QProgressBar(tomas);
    prgSumaDistribucion_->setObjectName(QStringLiteral("prgSumaDistribucion"));
    prgSumaDistribucion_->setRange(0, 150);
    prgSumaDistribucion_->setFormat(QStringLiteral("%v %"));
    rejillaTomas->addWidget(prgSumaDistribucion_, diets::kTomasDia + 2, 0, 1, 3);
    lblExcesoReparto_ = new QLabel(QStringLiteral("\u26A0 La suma supera el 100 %"), tomas);
    lblExcesoReparto_->setObjectName(QStringLiteral("lblExcesoReparto"));
    lblExcesoReparto_->setStyleSheet(QStringLiteral("color: #c00000; font-weight: bold;"));
    rejillaTomas->addWidget(lblExcesoReparto_, diets::kTomasDia + 3, 0, 1, 4);
    rejillaTomas->setColumnStretch(4, 1);
    rejillaTomas->setRowStretch(diets::kTomasDia + 4, 1);
    connect(btnRepartirDistribucion_, &QPushButton::clicked, this, [this] {
        presentador_.calculo().Reparte100();
        muestra();
    });
    medio->addWidget(tomas, 1);

    auto* derecha = new QVBoxLayout();
    auto* enteral = new QGroupBox(QStringLiteral("Complementos"), pagina);
    auto* rejillaEnteral = new QGridLayout(enteral);
    QPushButton* btnEnteral = boton(QStringLiteral("btnEnteral"), QStringLiteral("Complementos"));
    txtAporteEnteral_ = cajaLectura(QStringLiteral("txtAporteEnteral"));
    rejillaEnteral->addWidget(btnEnteral, 0, 0);
    rejillaEnteral->addWidget(new QLabel(QStringLiteral("Kcal"), enteral), 0, 1);
    rejillaEnteral->addWidget(txtAporteEnteral_, 0, 2);
    const std::array<QString, 3> enterales = {QStringLiteral("txtgHcE"), QStringLiteral("txtgPE"),
                                              QStringLiteral("txtgGE")};
    const std::array<QString, 3> cortos = {QStringLiteral("Hc (g)"), QStringLiteral("P (g)"),
                                           QStringLiteral("G (g)")};
    for (std::size_t i = 0; i < 3; ++i) {
        txtGramosEnteral_[i] = cajaLectura(enterales[i]);
        rejillaEnteral->addWidget(new QLabel(cortos[i], enteral), 1, static_cast<int>(i) * 2);
        rejillaEnteral->addWidget(txtGramosEnteral_[i], 1, static_cast<int>(i) * 2 + 1);
    }
    connect(btnEnteral, &QPushButton::clicked, this, &frmDietasIntercambios::complementos);
    derecha->addWidget(enteral);

    auto* resumen = new QGroupBox(QStringLiteral("A completar con intercambios"), pagina);
    auto* rejillaResumen = new QGridLayout(resumen);
    lblKcaloriasRepartir_ = new QLabel(resumen);
    lblKcaloriasRepartir_->setObjectName(QStringLiteral("lblKcaloriasRepartir"));
    QFont grande = lblKcaloriasRepartir_->font();
    grande.setBold(true);
    grande.setPointSizeF(grande.pointSizeF() * 1.4);
    lblKcaloriasRepartir_->setFont(grande);
    rejillaResumen->addWidget(lblKcaloriasRepartir_, 0, 0, 1, 4);
    txtKCalF_ = cajaLectura(QStringLiteral("txtKCalF"));
    rejillaResumen->addWidget(new QLabel(QStringLiteral("Energía (Kcal)"), resumen), 1, 0);
    rejillaResumen->addWidget(txtKCalF_, 1, 1);
    const std::array<QString, 3> completar = {QStringLiteral("txtgHcF"), QStringLiteral("txtgPF"),
                                              QStringLiteral("txtgGF")};
    const std::array<QString, 3> perfiles = {
        QStringLiteral("txtHcF"), QStringLiteral("txtProteinasF"), QStringLiteral("txtGrasasF")};
    rejillaResumen->addWidget(new QLabel(QStringLiteral("g"), resumen), 2, 1);
    rejillaResumen->addWidget(new QLabel(QStringLiteral("%"), resumen), 2, 2);
    for (std::size_t i = 0; i < 3; ++i) {
        txtGramosF_[i] = cajaLectura(completar[i]);
        txtPerfilF_[i] = cajaLectura(perfiles[i]);
        rejillaResumen->addWidget(new QLabel(nombres[i], resumen), static_cast<int>(i) + 3, 0);
        rejillaResumen->addWidget(txtGramosF_[i], static_cast<int>(i) + 3, 1);
        rejillaResumen->addWidget(txtPerfilF_[i], static_cast<int>(i) + 3, 2);
    }
    derecha->addWidget(resumen);
    derecha->addStretch();
    medio->addLayout(derecha, 1);
    disposicion->addLayout(medio, 1);

    auto* botones = new QHBoxLayout();
    QPushButton* salir = boton(QStringLiteral("btnSalir1"), QStringLiteral("Cerrar el Asistente"));
    QPushButton* atras =
        boton(QStringLiteral("Command2"), QStringLiteral("<< Elección de la dieta"));
    btnPrimerReparto_ = boton(QStringLiteral("btnPrimerReparto"),
                              QStringLiteral("Reparto inicial de intercambios  >>"));
    botones->addWidget(salir);
    botones->addStretch();
    botones->addWidget(atras);
    botones->addWidget(btnPrimerReparto_);
    disposicion->addLayout(botones);
    connect(salir, &QPushButton::clicked, this, &frmDietasIntercambios::salir);
    connect(atras, &QPushButton::clicked, this, &frmDietasIntercambios::retroceder);
    connect(btnPrimerReparto_, &QPushButton::clicked, this, &frmDietasIntercambios::repartoInicial);

    connect(chkAlcohol_, &QCheckBox::clicked, this, [this](bool marcada) {
        if (!mostrando_) {
            presentador_.calculo().setAlcoholEnGramos(!marcada);
            muestra();
            (marcada ? txtAlcohol_ : txtGramosAlcohol_)->setFocus();
        }
    });
    connect(chkGramosAlcohol_, &QCheckBox::clicked, this, [this](bool marcada) {
        if (!mostrando_) {
            presentador_.calculo().setAlcoholEnGramos(marcada);
            muestra();
            (marcada ? txtGramosAlcohol_ : txtAlcohol_)->setFocus();
        }
    });
    return pagina;
}

QWidget* frmDietasIntercambios::creaPaginaReparto() {
    auto* pagina = new QWidget(this);
    auto* disposicion = new QVBoxLayout(pagina);
    auto* arriba = new QHBoxLayout();

    auto* hidratos = new QGroupBox(QStringLiteral("Intercambios de hidratos por toma"), pagina);
    auto* rejilla = new QGridLayout(hidratos);
    for (int i = 0; i < diets::kTomasDia; ++i) {
        lblTomaReparto_[i] = new QLabel(diets::NombreToma(i + 1), hidratos);
        txtIntercambioHc_[i] = cajaLectura(QStringLiteral("txtIntercambioHc%1").arg(i + 1));
        rejilla->addWidget(lblTomaReparto_[i], i, 0);
        rejilla->addWidget(txtIntercambioHc_[i], i, 1);
    }
    arriba->addWidget(hidratos);

    auto* totales = new QGroupBox(QStringLiteral("Intercambios a completar"), pagina);
    auto* rejillaTotales = new QGridLayout(totales);
    txtIntercambiosHc_ = cajaLectura(QStringLiteral("txtIntercambiosHc"));
    txtIntercambiosProteinas_ = cajaLectura(QStringLiteral("txtIntercambiosProteinas"));
    txtIntercambiosGrasas_ = cajaLectura(QStringLiteral("txtIntercambiosGrasas"));
    rejillaTotales->addWidget(new QLabel(QStringLiteral("Hidratos de carbono"), totales), 0, 0);
    rejillaTotales->addWidget(txtIntercambiosHc_, 0, 1);
    rejillaTotales->addWidget(new QLabel(QStringLiteral("Proteínas"), totales), 1, 0);
    rejillaTotales->addWidget(txtIntercambiosProteinas_, 1, 1);
    rejillaTotales->addWidget(new QLabel(QStringLiteral("Grasas"), totales), 2, 0);
    rejillaTotales->addWidget(txtIntercambiosGrasas_, 2, 1);
    rejillaTotales->addWidget(new QLabel(QStringLiteral("Tomas principales"), totales), 3, 0);
    rejillaTotales->addWidget(new QLabel(QStringLiteral("Proteínas"), totales), 3, 1);
    rejillaTotales->addWidget(new QLabel(QStringLiteral("Grasas"), totales), 3, 2);
    for (int k = 0; k < 2; ++k) {
        lblDistMAX_[k] = new QLabel(totales);
        lblDistMAX_[k]->setObjectName(QStringLiteral("lblDistMAX%1").arg(k + 1));
        txtIntercambioP_[k] = cajaLectura(QStringLiteral("txtIntercambioP%1").arg(k + 1));
        txtIntercambioG_[k] = cajaLectura(QStringLiteral("txtIntercambioG%1").arg(k + 1));
        rejillaTotales->addWidget(lblDistMAX_[k], k + 4, 0);
        rejillaTotales->addWidget(txtIntercambioP_[k], k + 4, 1);
        rejillaTotales->addWidget(txtIntercambioG_[k], k + 4, 2);
    }
    auto* nota1 = new QLabel(QStringLiteral("Las proteínas y grasas se concentran en las 2 tomas "
                                            "principales o -si fuera el caso- en la única "
                                            "disponible."),
                             totales);
    nota1->setWordWrap(true);
    auto* nota2 = new QLabel(QStringLiteral("Distribución de intercambios de macronutrientes, "
                                            "suponiendo que hubiera fuentes puras de ellos."),
                             totales);
    nota2->setWordWrap(true);
    rejillaTotales->addWidget(nota1, 6, 0, 1, 3);
    rejillaTotales->addWidget(nota2, 7, 0, 1, 3);
    rejillaTotales->setRowStretch(8, 1);
    arriba->addWidget(totales, 1);
    disposicion->addLayout(arriba);

    auto* abajo = new QHBoxLayout();
    auto* resumen = new QVBoxLayout();
    lblEnergiaReparto_ = new QLabel(pagina);
    lblEnergiaReparto_->setObjectName(QStringLiteral("lblEnergiaReparto"));
    QFont negrita = lblEnergiaReparto_->font();
    negrita.setBold(true);
    lblEnergiaReparto_->setFont(negrita);
    resumen->addWidget(lblEnergiaReparto_);
    auto* rotulos = new QHBoxLayout();
    for (int i = 0; i < 4; ++i) {
        lblResumenReparto_[i] = new QLabel(pagina);
        lblResumenReparto_[i]->setObjectName(QStringLiteral("lblResumenReparto%1").arg(i + 1));
        lblResumenReparto_[i]->setAlignment(Qt::AlignCenter);
        rotulos->addWidget(lblResumenReparto_[i]);
    }
    resumen->addLayout(rotulos);
    resumen->addStretch();
    abajo->addLayout(resumen, 1);
    tartaEnergias_ = new QPieSeries();
    const std::array<QString, 3> nombres = {QStringLiteral("Hidratos de carbono"),
                                            QStringLiteral("Proteínas"), QStringLiteral("Grasas")};
    for (std::size_t i = 0; i < 3; ++i) {
        QPieSlice* porcion = tartaEnergias_->append(nombres[i], 1);
        porcion->setColor(kColorFuerte[i]);
    }
    auto* grafica = new QChart();
    grafica->addSeries(tartaEnergias_);
    grafica->setTitle(QStringLiteral("Energía a completar (Kcal)"));
    grafica->legend()->setAlignment(Qt::AlignRight);
    auto* vista = new QChartView(grafica, pagina);
    vista->setObjectName(QStringLiteral("grfEnergias"));
    vista->setRenderHint(QPainter::Antialiasing);
    vista->setMinimumSize(360, 220);
    abajo->addWidget(vista, 1);
    disposicion->addLayout(abajo, 1);

    auto* botones = new QHBoxLayout();
    QPushButton* salir = boton(QStringLiteral("btnSalir2"), QStringLiteral("Cerrar el Asistente"));
    QPushButton* atras =
        boton(QStringLiteral("Command1"), QStringLiteral("<<  Distribución calórica de la dieta"));
    QPushButton* segundo = boton(QStringLiteral("btnSegundoReparto"),
                                 QStringLiteral("Reparto final de intercambios  >>"));
    botones->addWidget(salir);
    botones->addStretch();
    botones->addWidget(atras);
    botones->addWidget(segundo);
    disposicion->addLayout(botones);
    connect(salir, &QPushButton::clicked, this, &frmDietasIntercambios::salir);
    connect(atras, &QPushButton::clicked, this, &frmDietasIntercambios::retroceder);
    connect(segundo, &QPushButton::clicked, this, &frmDietasIntercambios::repartoFinal);
    return pagina;
}

QWidget* frmDietasIntercambios::creaPaginaMatriz() {
    auto* pagina = new QWidget(this);
    auto* disposicion = new QVBoxLayout(pagina);
    matriz_ = new frmMatrizIntercambios(pagina);
    matriz_->setObjectName(QStringLiteral("frmMatrizIntercambios"));
    disposicion->addWidget(matriz_, 1);
    auto* botones = new QHBoxLayout();
    QPushButton* salir = boton(QStringLiteral("btnSalir3"), QStringLiteral("Cerrar el Asistente"));
    QPushButton* graba = boton(QStringLiteral("btnGraba"), QStringLiteral("Grabar matriz"));
    QPushButton* atras =
        boton(QStringLiteral("Command3"), QStringLiteral("<<  Reparto inicial de intercambios"));
    QPushButton* finaliza =
        boton(QStringLiteral("Command4"), QStringLiteral("Finalizar diseño de intercambio >>"));
    botones->addWidget(salir);
    botones->addWidget(graba);
    botones->addStretch();
    botones->addWidget(atras);
    botones->addWidget(finaliza);
    disposicion->addLayout(botones);
    connect(salir, &QPushButton::clicked, this, &frmDietasIntercambios::salir);
    connect(graba, &QPushButton::clicked, this, &frmDietasIntercambios::grabaPatron);
    connect(atras, &QPushButton::clicked, this, &frmDietasIntercambios::retroceder);
    connect(finaliza, &QPushButton::clicked, this, &frmDietasIntercambios::finalizar);
    return pagina;
}

bool frmDietasIntercambios::Abrir(int idPaciente, int idEncuesta, int dia) {
    if (!EjecutaProtegido(this, QStringLiteral("abrir la dieta por intercambios"),
                          [&] { presentador_.Abrir(idPaciente, idEncuesta, dia); })) {
        return false;
    }
    muestraPatrones();
    muestra();
    show();
    raise();
    lstRepartos_->setFocus();
    return true;
}

void frmDietasIntercambios::aviso(const std::optional<diets::Aviso>& mensaje) {
    if (mensaje) {
        Informa(this, mensaje->texto, mensaje->titulo);
    }
}

void frmDietasIntercambios::muestraPatrones() {
    mostrando_ = true;
    lstRepartos_->clear();
    for (const diets::ResumenPatron& patron : presentador_.patrones()) {
        auto* elemento = new QListWidgetItem(patron.nombre, lstRepartos_);
        elemento->setData(Qt::UserRole, patron.id);
        if (presentador_.idPatronElegido() == patron.id) {
            lstRepartos_->setCurrentItem(elemento);
        }
    }
    txtDescripcion_->setPlainText(presentador_.DescripcionElegido());
    mostrando_ = false;
}

void frmDietasIntercambios::muestra() {
    if (mostrando_) {
        return;
    }
    mostrando_ = true;
    irAPagina();
    btnSiguienteTab_->setEnabled(presentador_.PuedeVolverADistribucion());
    muestraDistribucion();
    muestraReparto();
    mostrando_ = false;
}

void frmDietasIntercambios::irAPagina() {
    const int pagina = static_cast<int>(presentador_.pagina());
    paginas_->setCurrentIndex(pagina);
    tabWizard_->setCurrentIndex(pagina);
}

void frmDietasIntercambios::muestraDistribucion() {
    const bool antes = mostrando_;
    mostrando_ = true;
    const diets::CalculoDieta& calculo = presentador_.calculo();
    txtKCalOriginal_->setText(Formato(calculo.energia(), kEntero));
    TxtKjuliosOriginal_->setText(Formato(calculo.kj(), kEntero));
    const bool enGramos = calculo.alcoholEnGramos();
    chkAlcohol_->setChecked(!enGramos);
    chkGramosAlcohol_->setChecked(enGramos);
    txtAlcohol_->setText(Formato(calculo.alcoholPorcentaje(), kUnDecimal));
    txtGramosAlcohol_->setText(Formato(calculo.alcoholGramos(), kUnDecimal));
    txtAlcohol_->setReadOnly(enGramos);
    txtGramosAlcohol_->setReadOnly(!enGramos);
    Colorea(txtAlcohol_, enGramos ? palette().color(QPalette::Window) : QColor(Qt::white));
    Colorea(txtGramosAlcohol_, enGramos ? QColor(Qt::white) : palette().color(QPalette::Window));
    txtKCalAlcohol_->setText(Formato(calculo.alcoholKcal(), kEntero));
    txtKjuliosAlcohol_->setText(Formato(calculo.alcoholKcal() * 4.18, kEntero));
    lblAlcoholExcesivo_->setVisible(calculo.AlcoholExcesivo());
    txtKCalDieta_->setText(Formato(calculo.energiaMacro(), kEntero));
    txtKjuliosDieta_->setText(Formato(calculo.energiaMacro() * 4.18, kEntero));
    for (std::size_t i = 0; i < kMacros.size(); ++i) {
        const bool bloqueado = calculo.bloqueado(kMacros[i]);
        chkBloqueo_[i]->setChecked(bloqueado);
        txtPorcentaje_[i]->setText(Formato(calculo.porcentaje(kMacros[i]), kUnDecimal));
        txtPorcentaje_[i]->setReadOnly(bloqueado);
        Colorea(txtPorcentaje_[i], bloqueado ? kColorFuerte[i] : QColor(Qt::white));
        txtGramos_[i]->setText(Formato(calculo.gramos(kMacros[i]), kUnDecimal));
        Colorea(txtGramos_[i], bloqueado ? kColorFuerte[i] : kColorClaro[i]);
    }
    clbPorcentajes_->update();
    for (int i = 0; i < diets::kTomasDia; ++i) {
        const int toma = i + 1;
        const bool usada = calculo.tomaUsada(toma);
        chkDistribucion_[i]->setChecked(usada);
        txtDistribucion_[i]->setVisible(usada);
        lblPorciento_[i]->setVisible(usada);
        txtDistribucion_[i]->setText(Formato(calculo.reparto(toma), kEntero));
        lDisNombre_[i]->setEnabled(usada);
        QFont fuente = lDisNombre_[i]->font();
        fuente.setBold(calculo.tomaConComplementos(toma));
        lDisNombre_[i]->setFont(fuente);
    }
    const int suma = calculo.SumaReparto();
    txtSumaDistribucion_->setText(QString::number(suma));
    txtPorRepartir_->setText(QString::number(calculo.PorRepartir()));
    lblExcesoReparto_->setVisible(suma > 100);
    prgSumaDistribucion_->setValue(std::clamp(suma, 0, 150));
    btnRepartirDistribucion_->setEnabled(suma != 100);
    btnPrimerReparto_->setEnabled(presentador_.PuedeRepartoInicial());
    const diets::TotalesComplementos& enteral = calculo.complementos();
    txtAporteEnteral_->setText(core::NumeroATexto(enteral.kcal));
    txtGramosEnteral_[0]->setText(Formato(enteral.hc, QStringLiteral("0.0")));
    txtGramosEnteral_[1]->setText(Formato(enteral.p, QStringLiteral("0.0")));
    txtGramosEnteral_[2]->setText(Formato(enteral.g, QStringLiteral("0.0")));
    const double aCompletar = calculo.energiaACompletar();
    lblKcaloriasRepartir_->setText(Formato(aCompletar, QStringLiteral("0")) +
                                   QStringLiteral(" Kcal"));
    txtKCalF_->setText(Formato(aCompletar, QStringLiteral("0")));
    for (std::size_t i = 0; i < kMacros.size(); ++i) {
        txtGramosF_[i]->setText(
            Formato(calculo.gramosACompletar(kMacros[i]), QStringLiteral("0.0")));
        txtPerfilF_[i]->setText(
            Formato(calculo.perfilACompletar(kMacros[i]), QStringLiteral("0.0")));
    }
    mostrando_ = antes;
}

void frmDietasIntercambios::muestraReparto() {
    const diets::RepartoInicial& inicial = presentador_.repartoInicial();
    for (int i = 0; i < diets::kTomasDia; ++i) {
        txtIntercambioHc_[i]->setText(Formato(inicial.hidratosToma[i], kUnDecimal));
        txtIntercambioHc_[i]->setVisible(inicial.usada[i]);
        lblTomaReparto_[i]->setEnabled(inicial.usada[i]);
    }
    txtIntercambiosHc_->setText(Formato(inicial.totalHidratos, kUnDecimal));
    txtIntercambiosProteinas_->setText(Formato(inicial.totalProteinas, kUnDecimal));
    txtIntercambiosGrasas_->setText(Formato(inicial.totalGrasas, kUnDecimal));
    const std::array<double, 2> proteinas = presentador_.calculo().ProteinasPrincipales();
    const std::array<double, 2> grasas = presentador_.calculo().GrasasPrincipales();
    const std::array<int, 2> principales = {inicial.principal1, inicial.principal2};
    for (std::size_t k = 0; k < 2; ++k) {
        lblDistMAX_[k]->setText(principales[k] > 0 ? diets::NombreToma(principales[k]) : QString());
        txtIntercambioP_[k]->setText(Formato(proteinas[k], kUnDecimal));
        txtIntercambioG_[k]->setText(Formato(grasas[k], kUnDecimal));
        const bool visible = k == 0 || (proteinas[k] != 0 || grasas[k] != 0);
        txtIntercambioP_[k]->setVisible(visible && (k == 0 || proteinas[k] != 0));
        txtIntercambioG_[k]->setVisible(visible && (k == 0 || grasas[k] != 0));
        lblDistMAX_[k]->setVisible(visible);
    }
    const diets::ResumenReparto resumen = presentador_.calculo().Resumen();
    lblEnergiaReparto_->setText(
        QStringLiteral("Energía total: %1 Kcal (%2 Kjulios)    "
                       "Energía a completar: %3 Kcal")
            .arg(Formato(resumen.energia, QStringLiteral("0")),
                 Formato(resumen.kj, QStringLiteral("0")),
                 Formato(presentador_.calculo().energiaACompletar(), QStringLiteral("0"))));
    const std::array<QString, 4> nombres = {QStringLiteral("Hidratos de carbono "),
                                            QStringLiteral("Proteínas "), QStringLiteral("Grasas "),
                                            QStringLiteral("Alcohol ")};
    for (std::size_t i = 0; i < 4; ++i) {
        const QString gramos = i == 3 ? Formato(resumen.gramos[i], QStringLiteral("0.0"))
                                      : Formato(resumen.gramos[i], QStringLiteral("0.00"));
        lblResumenReparto_[i]->setText(nombres[i] + QLatin1Char('\n') +
                                       Formato(resumen.porcentaje[i], QStringLiteral("0.00")) +
                                       QStringLiteral(" %\n(") + gramos + QStringLiteral(" g)"));
    }
    for (std::size_t i = 0; i < 3; ++i) {
        QPieSlice* porcion = tartaEnergias_->slices().at(static_cast<int>(i));
        porcion->setValue(std::max(0.0, resumen.energiaMacro[i]));
        porcion->setLabel(QStringLiteral("%1: %2").arg(
            i == 0 ? QStringLiteral("Hidratos")
                   : (i == 1 ? QStringLiteral("Proteínas") : QStringLiteral("Grasas")),
            Formato(resumen.energiaMacro[i], QStringLiteral("0"))));
    }
}

void frmDietasIntercambios::iniciar() {
    bool iniciado = false;
    if (!EjecutaProtegido(this, QStringLiteral("cargar el patrón"),
                          [&] { iniciado = presentador_.Inicia(); })) {
        return;
    }
    muestra();
    if (iniciado) {
        txtKCalOriginal_->setFocus();
    }
}

void frmDietasIntercambios::volverADistribucion() {
    presentador_.VuelveADistribucion();
    muestra();
}

void frmDietasIntercambios::repartoInicial() {
    presentador_.RepartoInicialPulsado();
    muestra();
}

void frmDietasIntercambios::repartoFinal() {
    std::vector<diets::Aviso> avisos;
    if (!EjecutaProtegido(this, QStringLiteral("repartir la matriz de intercambios"),
                          [&] { avisos = presentador_.RepartoFinal(); })) {
        return;
    }
    matriz_->Muestra(&presentador_.matriz());
    muestra();
    for (const diets::Aviso& mensaje : avisos) {
        if (mensaje.titulo == diets::kTituloCorreccion) {
            MuestraError(this, mensaje.texto, {}, mensaje.titulo);
        } else {
            Informa(this, mensaje.texto, mensaje.titulo);
        }
    }
}

void frmDietasIntercambios::retroceder() {
    presentador_.Retrocede();
    muestra();
}

void frmDietasIntercambios::complementos() {
    const QVector<diets::ComplementoCatalogo>* catalogo = nullptr;
    if (!EjecutaProtegido(this, QStringLiteral("leer los complementos"),
                          [&] { catalogo = &presentador_.CatalogoComplementos(); })) {
        return;
    }
    frmEnteral ventana(*catalogo, presentador_.complementos(), this);
    ventana.exec();
    presentador_.AplicaComplementos();
    muestra();
}

void frmDietasIntercambios::grabaPatron() {
    for (;;) {
        bool aceptado = false;
        const QString nombre =
            QInputDialog::getText(this, diets::kTituloPideNombrePatron, diets::kPideNombrePatron,
                                  QLineEdit::Normal, QString(), &aceptado);
        if (!aceptado) {
            return;
        }
        diets::GrabacionPatron grabacion;
        if (!EjecutaProtegido(this, QStringLiteral("grabar el patrón"),
                              [&] { grabacion = presentador_.GrabaPatronComo(nombre); })) {
            return;
        }
        switch (grabacion.estado) {
            case diets::EstadoGrabacionPatron::SinNombre:
                return;
            case diets::EstadoGrabacionPatron::NombreRepetido:
                MuestraError(this, grabacion.aviso.texto, {}, grabacion.aviso.titulo);
                break;
            case diets::EstadoGrabacionPatron::Grabado:
                muestraPatrones();
                muestra();
                Informa(this, grabacion.aviso.texto, grabacion.aviso.titulo);
                return;
        }
    }
}

void frmDietasIntercambios::finalizar() {
    diets::TerminoDiseno termino;
    if (!EjecutaProtegido(this, QStringLiteral("terminar el diseño de la dieta"),
                          [&] { termino = presentador_.Termina(); })) {
        return;
    }
    if (termino.aviso) {
        Avisa(this, termino.aviso->texto);
        return;
    }
    if (!termino.dia) {
        return;
    }
    hide();
    emit terminado(presentador_.idEncuesta());
}

void frmDietasIntercambios::salir() {
    close();
}

void frmDietasIntercambios::closeEvent(QCloseEvent* evento) {
    // Cerrar una ventana ya oculta (tras terminar o salir) no vuelve a
    // avisar: el estudio ya se mostró.
    const bool abierta = isVisible();
    QWidget::closeEvent(evento);
    if (abierta) {
        emit cerrado();
    }
}

}  // namespace trofalia::ui
