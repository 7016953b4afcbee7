#include "ui/anthropometry/frmantropometriadeporte.h"

#include <QAction>
#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLegendMarker>
#include <QLineEdit>
#include <QLineSeries>
#include <QScatterSeries>
#include <QToolTip>
#include <QVBoxLayout>
#include <QValueAxis>
#include <cmath>

#include "core/contexto.h"
#include "core/numeros.h"
#include "ui/common/barraedicion.h"
#include "ui/common/mensajes.h"
#include "ui/common/politicaerrores.h"
#include "ui/common/visorinforme.h"

namespace trofalia::ui {

using anthropometry::CampoDeporte;

namespace {

// Nombre del control de cada campo, en el orden de CampoDeporte.
const char* const kNombresCampos[anthropometry::kCamposDeporte] = {
    "txtPeso",
    "txtTalla",
    "txtPliegueBiceps",
    "txtPliegueTriceps",
    "txtPliegueSubescapular",
    "txtPliegueSuprailiaco",
    "txtPlieguePierna",
    "txtPliegueAbdominal",
    "txtPliegueMuslo",
    "txtDiametroBiestiloideo",
    "txtDiametroHumero",
    "txtDiametroFemur",
    "txtPerimetroAntebrazo",
    "txtPerimetroBrazo",
    "txtPerimetroMuslo",
    "txtPerimetroPierna",
    "txtPorcentajeGraso",
};

struct GrupoCampos {
    const char* titulo;
    CampoDeporte desde;
    CampoDeporte hasta;
};

const GrupoCampos kGrupos[] = {
    {"Peso y talla", CampoDeporte::Peso, CampoDeporte::Talla},
    {"Pliegues cutáneos", CampoDeporte::PliegueBiceps, CampoDeporte::PliegueMuslo},
    {"Diámetros óseos", CampoDeporte::DiametroBiestiloideo, CampoDeporte::DiametroFemur},
    {"Perímetros", CampoDeporte::PerimetroAntebrazo, CampoDeporte::PerimetroPierna},
    {"Objetivo", CampoDeporte::PorcentajeGraso, CampoDeporte::PorcentajeGraso},
};

QString Texto(const std::optional<double>& valor, const QString& patron) {
    return valor ? core::FormatoNumero(*valor, patron) : QString();
}

// Los puntos del arco de circunferencia que va de `a` a `b` pasando por `m`:
// así se trazan los lados curvos de la somatocarta.
QVector<QPointF> Arco(const QPointF& a, const QPointF& m, const QPointF& b, int pasos) {
    const double d =
        2 * (a.x() * (m.y() - b.y()) + m.x() * (b.y() - a.y()) + b.x() * (a.y() - m.y()));
    const auto cuadrado = [](const QPointF& p) { return p.x() * p.x() + p.y() * p.y(); };
    const QPointF centro((cuadrado(a) * (m.y() - b.y()) + cuadrado(m) * (b.y() - a.y()) +
                          cuadrado(b) * (a.y() - m.y())) /
                             d,
                         (cuadrado(a) * (b.x() - m.x()) + cuadrado(m) * (a.x() - b.x()) +
                          cuadrado(b) * (m.x() - a.x())) /
                             d);
    const auto angulo = [&](const QPointF& p) {
        return std::atan2(p.y() - centro.y(), p.x() - centro.x());
    };
    const double radio = std::hypot(a.x() - centro.x(), a.y() - centro.y());
    const double inicio = angulo(a);
    // El giro de `a` a `b` en el sentido que pasa por `m`.
    const auto normaliza = [](double giro) {
        while (giro < 0) {
            giro += 2 * M_PI;
        }
        return giro;
    };
    double giro = normaliza(angulo(b) - inicio);
    if (normaliza(angulo(m) - inicio) > giro) {
        giro -= 2 * M_PI;
    }
    QVector<QPointF> puntos;
    for (int paso = 0; paso <= pasos; ++paso) {
        const double t = inicio + giro * paso / pasos;
        puntos.push_back(centro + radio * QPointF(std::cos(t), std::sin(t)));
    }
    return puntos;
}

QPointF PuntoDeSomatotipo(double endo, double meso, double ecto) {
    return {ecto - endo, 2 * meso - (endo + ecto)};
}

}  // namespace

frmAntropometriaDeporte::frmAntropometriaDeporte(QSqlDatabase db, QWidget* padre)
    : QWidget(padre), db_(db), presentador_(db) {
    setObjectName(QStringLiteral("frmAntropometriaDeporte"));
    setWindowTitle(QStringLiteral("Antropometría para deportistas"));
    auto* principal = new QVBoxLayout(this);
    auto* barras = new QHBoxLayout();
    barra_ = new BarraEdicion(this);
    barras->addWidget(barra_);
    barras->addStretch();
    lblFecha_ = new QLabel(this);
    lblFecha_->setObjectName(QStringLiteral("lblFecha"));
    lblSexo_ = new QLabel(this);
    lblSexo_->setObjectName(QStringLiteral("lblSexo"));
    lblEdad_ = new QLabel(this);
    lblEdad_->setObjectName(QStringLiteral("lblEdad"));
    for (QLabel* etiqueta : {lblFecha_, lblSexo_, lblEdad_}) {
        barras->addSpacing(12);
        barras->addWidget(etiqueta);
    }
    principal->addLayout(barras);

    auto* cuerpo = new QHBoxLayout();
    // Las medidas, en grupos.
    auto* medidas = new QVBoxLayout();
    for (const GrupoCampos& grupo : kGrupos) {
        auto* caja = new QGroupBox(QString::fromUtf8(grupo.titulo), this);
        auto* formulario = new QFormLayout(caja);
        formulario->setContentsMargins(6, 4, 6, 4);
        formulario->setVerticalSpacing(2);
        for (int i = static_cast<int>(grupo.desde); i <= static_cast<int>(grupo.hasta); ++i) {
            const auto campo = static_cast<CampoDeporte>(i);
            auto* texto = new QLineEdit(caja);
            texto->setObjectName(QString::fromLatin1(kNombresCampos[i]));
            texto->setMaximumWidth(80);
            texto->setAlignment(Qt::AlignRight);
            formulario->addRow(anthropometry::NombreCampoDeporte(campo), texto);
            campos_.insert(i, texto);
            connect(texto, &QLineEdit::textEdited, this, [this, campo](const QString& valor) {
                presentador_.FijaTexto(campo, valor);
                presentador_.Calcula();
                muestraResultados();
            });
        }
        medidas->addWidget(caja);
    }
    medidas->addStretch();
    cuerpo->addLayout(medidas);

    // Los resultados.
    auto* columnaResultados = new QVBoxLayout();
    auto* generales = new QGroupBox(QStringLiteral("Resultados"), this);
    auto* formulario = new QFormLayout(generales);
    formulario->setVerticalSpacing(2);
    const std::pair<const char*, const char*> filas[] = {
        {"lblImc", "IMC (kg/m²)"},
        {"lblSumaSeisPliegues", "Suma de 6 pliegues (mm)"},
        {"lblBrazoCorregido", "Perímetro corregido del brazo (cm)"},
        {"lblMusloCorregido", "Perímetro corregido del muslo (cm)"},
        {"lblPiernaCorregida", "Perímetro corregido de la pierna (cm)"},
        {"lblPesoIdeal", "Peso ideal (kg)"},
        {"lblDiferenciaPeso", "Diferencia con el peso actual (kg)"},
        {"lblSuperficie", "Superficie corporal (m²)"},
    };
    for (const auto& [nombre, etiqueta] : filas) {
        formulario->addRow(QString::fromUtf8(etiqueta), resultado(QString::fromLatin1(nombre)));
    }
    columnaResultados->addWidget(generales);

    auto* composicion = new QGroupBox(QStringLiteral("Composición corporal"), this);
    auto* rejilla = new QGridLayout(composicion);
    rejilla->setVerticalSpacing(2);
    rejilla->addWidget(new QLabel(QStringLiteral("%"), composicion), 0, 1, Qt::AlignRight);
    rejilla->addWidget(new QLabel(QStringLiteral("kg"), composicion), 0, 2, Qt::AlignRight);
    const std::array<std::pair<const char*, const char*>, 4> compartimentos = {{
        {"Grasa", "Masa grasa (Faulkner)"},
        {"Musculo", "Masa muscular (Martin)"},
        {"Hueso", "Masa ósea (Rocha)"},
        {"Residual", "Masa residual"},
    }};
    int fila = 1;
    for (const auto& [clave, etiqueta] : compartimentos) {
        rejilla->addWidget(new QLabel(QString::fromUtf8(etiqueta), composicion), fila, 0);
        rejilla->addWidget(resultado(QStringLiteral("lbl%1Porcentaje").arg(clave)), fila, 1);
        rejilla->addWidget(resultado(QStringLiteral("lbl%1Kg").arg(clave)), fila, 2);
        ++fila;
    }
    columnaResultados->addWidget(composicion);

    auto* somatotipo = new QGroupBox(QStringLiteral("Somatotipo (Heath-Carter)"), this);
    auto* lineaSomatotipo = new QFormLayout(somatotipo);
    lineaSomatotipo->setVerticalSpacing(2);
    lineaSomatotipo->addRow(QStringLiteral("Endomorfia"),
                            resultado(QStringLiteral("lblEndomorfia")));
    lineaSomatotipo->addRow(QStringLiteral("Mesomorfia"),
                            resultado(QStringLiteral("lblMesomorfia")));
    lineaSomatotipo->addRow(QStringLiteral("Ectomorfia"),
                            resultado(QStringLiteral("lblEctomorfia")));
    columnaResultados->addWidget(somatotipo);
    columnaResultados->addStretch();
    cuerpo->addLayout(columnaResultados);

    // Las dos gráficas.
    auto* graficas = new QVBoxLayout();
    grfSomatotipo_ = new QChartView(this);
    grfSomatotipo_->setObjectName(QStringLiteral("grfSomatotipo"));
    grfSomatotipo_->setRenderHint(QPainter::Antialiasing);
    grfSomatotipo_->setMinimumSize(300, 180);
    grfSomatocarta_ = new QChartView(this);
    grfSomatocarta_->setObjectName(QStringLiteral("grfSomatocarta"));
    grfSomatocarta_->setRenderHint(QPainter::Antialiasing);
    grfSomatocarta_->setMinimumSize(300, 320);
    graficas->addWidget(grfSomatotipo_, 1);
    graficas->addWidget(grfSomatocarta_, 3);
    cuerpo->addLayout(graficas, 1);
    principal->addLayout(cuerpo, 1);

    auto* pie = new QHBoxLayout();
    txtResumen_ = new QLineEdit(this);
    txtResumen_->setObjectName(QStringLiteral("txtResumen"));
    txtResumen_->setMaxLength(anthropometry::PresentadorDeporte::kLongitudResumen);
    auto* etiquetaResumen = new QLabel(QStringLiteral("Breve resumen:"), this);
    etiquetaResumen->setBuddy(txtResumen_);
    pie->addWidget(etiquetaResumen);
    pie->addWidget(txtResumen_, 1);
    principal->addLayout(pie);

    connect(txtResumen_, &QLineEdit::textEdited, this,
            [this](const QString& texto) { presentador_.FijaResumen(texto); });
    connect(barra_, &BarraEdicion::editarPulsado, this, [this] {
        presentador_.Editar();
        muestra();
    });
    connect(barra_, &BarraEdicion::grabarPulsado, this, [this] { grabar(); });
    connect(barra_, &BarraEdicion::cancelarPulsado, this, [this] { cancelar(); });
    connect(barra_, &BarraEdicion::informePulsado, this, [this] { informe(); });
    connect(barra_, &BarraEdicion::salirPulsado, this, [this] { Cerrar(); });
}

QLabel* frmAntropometriaDeporte::resultado(const QString& nombre) {
    auto* etiqueta = new QLabel(this);
    etiqueta->setObjectName(nombre);
    etiqueta->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    etiqueta->setMinimumWidth(60);
    etiqueta->setTextInteractionFlags(Qt::TextSelectableByMouse);
    resultados_.insert(nombre, etiqueta);
    return etiqueta;
}

bool frmAntropometriaDeporte::Abrir(int idPaciente, int idEstudio) {
    const bool abierto =
        EjecutaProtegido(this, QStringLiteral("abrir el estudio de antropometría"),
                         [&] { presentador_.Abrir(idPaciente, idEstudio, QDate::currentDate()); });
    if (!abierto) {
        return false;
    }
    core::ContextoActual::instancia().MuestraEvento(
        QStringLiteral("Antropometría para deportistas"));
    muestra();
    show();
    return true;
}

void frmAntropometriaDeporte::muestra() {
    const bool edicion = presentador_.editando();
    for (auto i = campos_.cbegin(); i != campos_.cend(); ++i) {
        i.value()->setText(presentador_.texto(static_cast<CampoDeporte>(i.key())));
        i.value()->setReadOnly(!edicion);
    }
    txtResumen_->setText(presentador_.resumen());
    txtResumen_->setReadOnly(!edicion);
    barra_->ModoEdicion(edicion, !presentador_.nuevo());
    lblFecha_->setText(QStringLiteral("Fecha: %1")
                           .arg(presentador_.fecha().toString(QStringLiteral("dd/MM/yyyy"))));
    lblSexo_->setText(presentador_.sexo() == anthropometry::SexoDeportista::Mujer
                          ? QStringLiteral("Mujer")
                          : QStringLiteral("Varón"));
    lblEdad_->setText(presentador_.edadAnios()
                          ? QStringLiteral("Edad: %1 años").arg(*presentador_.edadAnios())
                          : QString());
    muestraResultados();
}

void frmAntropometriaDeporte::muestraResultados() {
    const anthropometry::ResultadosDeporte& r = presentador_.resultados();
    const QString uno = QStringLiteral("0.0");
    const QString dos = QStringLiteral("0.00");
    const std::pair<const char*, QString> valores[] = {
        {"lblImc", Texto(r.imc, uno)},
        {"lblSumaSeisPliegues", Texto(r.sumaSeisPliegues, QStringLiteral("0"))},
        {"lblBrazoCorregido", Texto(r.brazoCorregido, dos)},
        {"lblMusloCorregido", Texto(r.musloCorregido, dos)},
        {"lblPiernaCorregida", Texto(r.piernaCorregida, dos)},
        {"lblPesoIdeal", Texto(r.pesoIdeal, uno)},
        {"lblDiferenciaPeso", Texto(r.diferenciaPeso, QStringLiteral("0.0;-0.0;0.0"))},
        {"lblSuperficie", Texto(r.superficie, dos)},
        {"lblGrasaPorcentaje", Texto(r.grasaPorcentaje, uno)},
        {"lblGrasaKg", Texto(r.grasaKg, uno)},
        {"lblMusculoPorcentaje", Texto(r.musculoPorcentaje, uno)},
        {"lblMusculoKg", Texto(r.musculoKg, uno)},
        {"lblHuesoPorcentaje", Texto(r.huesoPorcentaje, uno)},
        {"lblHuesoKg", Texto(r.huesoKg, uno)},
        {"lblResidualPorcentaje", Texto(r.residualPorcentaje, uno)},
        {"lblResidualKg", Texto(r.residualKg, uno)},
        {"lblEndomorfia",
         r.somatotipo ? core::FormatoNumero(r.somatotipo->endomorfia, dos) : QString()},
        {"lblMesomorfia",
         r.somatotipo ? core::FormatoNumero(r.somatotipo->mesomorfia, dos) : QString()},
        {"lblEctomorfia",
         r.somatotipo ? core::FormatoNumero(r.somatotipo->ectomorfia, dos) : QString()},
    };
    for (const auto& [nombre, texto] : valores) {
        resultados_.value(QString::fromLatin1(nombre))->setText(texto);
    }
    dibujaBarras();
    dibujaSomatocarta();
}

void frmAntropometriaDeporte::dibujaBarras() {
    const auto& somatotipo = presentador_.resultados().somatotipo;
    auto* grafica = new QChart();
    grafica->setTitle(QStringLiteral("Somatotipo"));
    grafica->legend()->hide();
    auto* serie = new QBarSeries(grafica);
    auto* valores = new QBarSet(QStringLiteral("Somatotipo"), serie);
    valores->setColor(QColor(40, 110, 180));
    if (somatotipo) {
        *valores << somatotipo->endomorfia << somatotipo->mesomorfia << somatotipo->ectomorfia;
    } else {
        *valores << 0 << 0 << 0;
    }
    serie->append(valores);
    serie->setLabelsVisible(somatotipo.has_value());
    serie->setLabelsFormat(QStringLiteral("@value"));
    serie->setLabelsPrecision(3);
    grafica->addSeries(serie);
    auto* categorias = new QBarCategoryAxis(grafica);
    categorias->append(
        {QStringLiteral("Endomorfia"), QStringLiteral("Mesomorfia"), QStringLiteral("Ectomorfia")});
    auto* eje = new QValueAxis(grafica);
    double maximo = 7;
    if (somatotipo) {
        maximo = std::max(
            {maximo, somatotipo->endomorfia, somatotipo->mesomorfia, somatotipo->ectomorfia});
    }
    eje->setRange(0, std::ceil(maximo));
    eje->setLabelFormat(QStringLiteral("%.0f"));
    grafica->addAxis(categorias, Qt::AlignBottom);
    grafica->addAxis(eje, Qt::AlignLeft);
    serie->attachAxis(categorias);
    serie->attachAxis(eje);
    QChart* anterior = grfSomatotipo_->chart();
    grfSomatotipo_->setChart(grafica);
    delete anterior;
}

void frmAntropometriaDeporte::dibujaSomatocarta() {
    auto* grafica = new QChart();
    grafica->setTitle(QStringLiteral("Somatocarta"));
    QVector<anthropometry::Somatotipo> puntos;
    for (const anthropometry::SomatotipoAnterior& a : presentador_.anteriores()) {
        puntos << a.somatotipo;
    }
    if (const auto& s = presentador_.resultados().somatotipo) {
        puntos << *s;
    }
    const anthropometry::RangoSomatocarta rango = anthropometry::RangoParaSomatotipos(puntos);
    auto* ejeX = new QValueAxis(grafica);
    ejeX->setRange(rango.xMinimo, rango.xMaximo);
    ejeX->setTickType(QValueAxis::TicksDynamic);
    ejeX->setTickAnchor(0);
    ejeX->setTickInterval(2);
    ejeX->setLabelFormat(QStringLiteral("%.0f"));
    ejeX->setTitleText(QStringLiteral("X = ecto − endo"));
    auto* ejeY = new QValueAxis(grafica);
    ejeY->setRange(rango.yMinimo, rango.yMaximo);
    ejeY->setTickType(QValueAxis::TicksDynamic);
    ejeY->setTickAnchor(0);
    ejeY->setTickInterval(4);
    ejeY->setLabelFormat(QStringLiteral("%.0f"));
    ejeY->setTitleText(QStringLiteral("Y = 2·meso − (endo + ecto)"));
    grafica->addAxis(ejeX, Qt::AlignBottom);
    grafica->addAxis(ejeY, Qt::AlignLeft);
    const auto anade = [&](QXYSeries* serie) {
        grafica->addSeries(serie);
        serie->attachAxis(ejeX);
        serie->attachAxis(ejeY);
    };

    // El contorno clásico: los vértices de los tres componentes puros (7-1-1,
    // 1-7-1, 1-1-7) unidos por arcos que pasan por los somatotipos con dos
    // componentes altos (7-7-1, 1-7-7, 7-1-7), y los tres ejes que salen del
    // centro hacia los vértices.
    const QPointF endo = PuntoDeSomatotipo(7, 1, 1);
    const QPointF meso = PuntoDeSomatotipo(1, 7, 1);
    const QPointF ecto = PuntoDeSomatotipo(1, 1, 7);
    const QPen trazo(QColor(120, 120, 120), 1.2);
    auto* contorno = new QLineSeries(grafica);
    contorno->setName(QStringLiteral("Contorno"));
    const std::array<std::array<QPointF, 3>, 3> lados = {{
        {endo, PuntoDeSomatotipo(7, 7, 1), meso},
        {meso, PuntoDeSomatotipo(1, 7, 7), ecto},
        {ecto, PuntoDeSomatotipo(7, 1, 7), endo},
    }};
    for (const auto& lado : lados) {
        contorno->append(Arco(lado[0], lado[1], lado[2], 32));
    }
    contorno->setPen(trazo);
    anade(contorno);
    for (const QPointF& vertice : {endo, meso, ecto}) {
        auto* eje = new QLineSeries(grafica);
        eje->append(0, 0);
        eje->append(vertice);
        QPen discontinuo = trazo;
        discontinuo.setStyle(Qt::DashLine);
        eje->setPen(discontinuo);
        anade(eje);
    }

    auto* anteriores = new QScatterSeries(grafica);
    anteriores->setName(QStringLiteral("Estudios anteriores"));
    anteriores->setObjectName(QStringLiteral("serieAnteriores"));
    anteriores->setMarkerSize(9);
    anteriores->setColor(QColor(40, 110, 180, 80));
    anteriores->setBorderColor(QColor(40, 110, 180, 110));
    QStringList fechas;
    for (const anthropometry::SomatotipoAnterior& a : presentador_.anteriores()) {
        anteriores->append(a.somatotipo.x(), a.somatotipo.y());
        fechas << a.fecha.toString(QStringLiteral("dd/MM/yyyy"));
    }
    anade(anteriores);
    connect(anteriores, &QScatterSeries::hovered, grafica,
            [this, anteriores, fechas](const QPointF& punto, bool encima) {
                if (!encima) {
                    QToolTip::hideText();
                    return;
                }
                const QList<QPointF> puntos = anteriores->points();
                const auto i = puntos.indexOf(punto);
                if (i >= 0 && i < fechas.size()) {
                    QToolTip::showText(QCursor::pos(), fechas.at(i), grfSomatocarta_);
                }
            });

    auto* actual = new QScatterSeries(grafica);
    actual->setName(QStringLiteral("Este estudio"));
    actual->setObjectName(QStringLiteral("serieActual"));
    actual->setMarkerSize(13);
    actual->setColor(QColor(200, 40, 40));
    if (const auto& s = presentador_.resultados().somatotipo) {
        actual->append(s->x(), s->y());
    }
    anade(actual);
    // En la leyenda solo los puntos.
    for (QLegendMarker* marca : grafica->legend()->markers()) {
        marca->setVisible(marca->series() == anteriores || marca->series() == actual);
    }
    grafica->legend()->setAlignment(Qt::AlignBottom);
    QChart* anterior = grfSomatocarta_->chart();
    grfSomatocarta_->setChart(grafica);
    delete anterior;
}

void frmAntropometriaDeporte::grabar() {
    QString mensaje;
    if (EjecutaProtegido(this, QStringLiteral("grabar el estudio de antropometría"),
                         [&] { mensaje = presentador_.Grabar(); })) {
        muestra();
        Informa(this, mensaje);
    }
}

void frmAntropometriaDeporte::cancelar() {
    if (presentador_.HayCambios() &&
        Pregunta(this, QStringLiteral("¿Desea descartar los cambios del estudio?"),
                 QMessageBox::Yes | QMessageBox::No, QMessageBox::No) != QMessageBox::Yes) {
        return;
    }
    bool hayGuardado = false;
    EjecutaProtegido(this, QStringLiteral("volver a leer el estudio de antropometría"),
                     [&] { hayGuardado = presentador_.Cancelar(); });
    if (!hayGuardado) {
        Cerrar();
        return;
    }
    muestra();
}

void frmAntropometriaDeporte::informe() {
    core::ModeloInforme modelo;
    const bool preparado = EjecutaProtegido(
        this, QStringLiteral("preparar el informe de antropometría"),
        [&] { modelo = presentador_.Informe(core::ContextoActual::instancia().nombrePaciente()); });
    if (preparado) {
        VerInforme(this, modelo);
    }
}

void frmAntropometriaDeporte::Cerrar() {
    hide();
    emit cerrado();
}

}  // namespace trofalia::ui
