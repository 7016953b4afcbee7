#include "ui/anthropometry/frmmaduracionsexual.h"

#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QSlider>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/contexto.h"
#include "core/numeros.h"
#include "core/ubicaciones.h"
#include "ui/common/barraedicion.h"
#include "ui/common/mensajes.h"
#include "ui/common/politicaerrores.h"

namespace trofalia::ui {

using anthropometry::EscalaMaduracion;
using anthropometry::kEstadiosMaduracion;
using anthropometry::kPosicionesMaduracion;

namespace {

const QString kFichaNormal = QStringLiteral(
    "QFrame#ficha { border: 1px solid palette(mid); border-radius: 4px; background: palette(base); "
    "}");
const QString kFichaMarcada = QStringLiteral(
    "QFrame#ficha { border: 2px solid #2a7ab0; border-radius: 4px; background: #e6f1fa; }");

// El dibujo de una vista: el fichero con ese nombre en la carpeta de los
// estadios, en el primer formato que exista.
QString rutaDibujo(const QString& foto) {
    const QDir carpeta(QDir(core::DirectorioSistema())
                           .filePath(QStringLiteral("Recursos/DeSistema/EstadioSexual")));
    for (const QString& extension :
         {QStringLiteral(".gif"), QStringLiteral(".svg"), QStringLiteral(".png")}) {
        const QString ruta = carpeta.filePath(foto + extension);
        if (QFileInfo::exists(ruta)) {
            return ruta;
        }
    }
    return {};
}

}  // namespace

frmEstadiosSexuales::frmEstadiosSexuales(QSqlDatabase db, QWidget* padre)
    : QWidget(padre), db_(db), presentador_(db) {
    setObjectName(QStringLiteral("frmEstadiosSexuales"));
    setWindowTitle(QStringLiteral("Maduración Sexual"));
    auto* principal = new QVBoxLayout(this);
    barra_ = new BarraEdicion(this);
    barra_->informe()->setVisible(false);
    principal->addWidget(barra_);

    auto* cabecera = new QHBoxLayout();
    lblFecha_ = new QLabel(this);
    lblFecha_->setObjectName(QStringLiteral("lblFecha"));
    cabecera->addWidget(lblFecha_);
    cabecera->addStretch();
    principal->addLayout(cabecera);
    lblNota_ = new QLabel(this);
    lblNota_->setObjectName(QStringLiteral("lblNota"));
    lblNota_->setWordWrap(true);
    lblNota_->setStyleSheet(QStringLiteral("color: #a03000;"));
    principal->addWidget(lblNota_);

    genital_.escala = EscalaMaduracion::Genital;
    piloso_.escala = EscalaMaduracion::Piloso;
    construyeEscala(genital_, QStringLiteral("Genital"));
    construyeEscala(piloso_, QStringLiteral("Piloso"));
    principal->addWidget(genital_.grupo, 1);
    principal->addWidget(piloso_.grupo, 1);

    auto* pie = new QHBoxLayout();
    auto* etiqueta = new QLabel(QStringLiteral("Edad biológica:"), this);
    QFont grande = etiqueta->font();
    grande.setPointSizeF(grande.pointSizeF() * 1.3);
    grande.setBold(true);
    etiqueta->setFont(grande);
    lblMarca_ = new QLabel(this);
    lblMarca_->setObjectName(QStringLiteral("lblMarca"));
    lblMarca_->setFont(grande);
    lblEdadBiologica_ = new QLabel(this);
    lblEdadBiologica_->setObjectName(QStringLiteral("lblEdadBiologica"));
    lblEdadBiologica_->setFont(grande);
    auto* anios = new QLabel(QStringLiteral("años"), this);
    anios->setFont(grande);
    pie->addStretch();
    pie->addWidget(etiqueta);
    pie->addWidget(lblMarca_);
    pie->addWidget(lblEdadBiologica_);
    pie->addWidget(anios);
    principal->addLayout(pie);

    connect(barra_, &BarraEdicion::editarPulsado, this, [this] {
        presentador_.Editar();
        muestra();
    });
    connect(barra_, &BarraEdicion::grabarPulsado, this, [this] { grabar(); });
    connect(barra_, &BarraEdicion::cancelarPulsado, this, [this] { cancelar(); });
    connect(barra_, &BarraEdicion::salirPulsado, this, [this] { Cerrar(); });
}

void frmEstadiosSexuales::construyeEscala(Escala& escala, const QString& sufijo) {
    escala.grupo = new QGroupBox(this);
    escala.grupo->setObjectName(QStringLiteral("fra") + sufijo);
    auto* disposicion = new QGridLayout(escala.grupo);
    for (int n = 1; n <= kEstadiosMaduracion; ++n) {
        Ficha ficha;
        ficha.marco = new QFrame(escala.grupo);
        ficha.marco->setObjectName(QStringLiteral("ficha"));
        ficha.marco->setProperty("estadio", n);
        ficha.marco->setCursor(Qt::PointingHandCursor);
        ficha.marco->setStyleSheet(kFichaNormal);
        ficha.marco->installEventFilter(this);
        auto* contenido = new QVBoxLayout(ficha.marco);
        ficha.nombre = new QLabel(ficha.marco);
        ficha.nombre->setObjectName(QStringLiteral("lblEstadio%1%2").arg(sufijo).arg(n));
        QFont negrita = ficha.nombre->font();
        negrita.setBold(true);
        ficha.nombre->setFont(negrita);
        ficha.imagen = new QLabel(ficha.marco);
        ficha.imagen->setAlignment(Qt::AlignCenter);
        ficha.imagen->hide();
        ficha.vistas = new QComboBox(ficha.marco);
        ficha.vistas->hide();
        ficha.descripcion = new QLabel(ficha.marco);
        ficha.descripcion->setWordWrap(true);
        ficha.descripcion->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        ficha.descripcion->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
        ficha.edad = new QLabel(ficha.marco);
        ficha.edad->setStyleSheet(QStringLiteral("color: palette(dark);"));
        contenido->addWidget(ficha.nombre);
        contenido->addWidget(ficha.imagen);
        contenido->addWidget(ficha.vistas);
        contenido->addWidget(ficha.descripcion, 1);
        contenido->addWidget(ficha.edad);
        disposicion->addWidget(ficha.marco, 0, 2 * (n - 1));
        disposicion->setColumnStretch(2 * (n - 1), 1);
        escala.fichas.push_back(ficha);
        const int indice = n - 1;
        connect(ficha.vistas, &QComboBox::currentIndexChanged, this,
                [this, &escala, indice] { muestraVista(escala.fichas.at(indice)); });
        if (n < kEstadiosMaduracion) {
            auto* hueco = new QToolButton(escala.grupo);
            hueco->setObjectName(QStringLiteral("btnEntre%1%2").arg(sufijo).arg(n));
            hueco->setText(QStringLiteral("↔"));
            hueco->setToolTip(QStringLiteral("Entre los estadios %1 y %2").arg(n).arg(n + 1));
            hueco->setAutoRaise(true);
            disposicion->addWidget(hueco, 0, 2 * n - 1, Qt::AlignVCenter);
            escala.huecos.push_back(hueco);
            connect(hueco, &QToolButton::clicked, this, [this, &escala, n] {
                escala.deslizador->setValue(anthropometry::PosicionTrasEstadio(n));
            });
        }
    }
    escala.deslizador = new QSlider(Qt::Horizontal, escala.grupo);
    escala.deslizador->setObjectName(QStringLiteral("sld") + sufijo);
    escala.deslizador->setRange(1, kPosicionesMaduracion);
    escala.deslizador->setPageStep(1);
    escala.deslizador->setTickPosition(QSlider::TicksBelow);
    escala.deslizador->setTickInterval(1);
    escala.edad = new QLabel(escala.grupo);
    escala.edad->setObjectName(QStringLiteral("lblEdad") + sufijo);
    escala.edad->setMinimumWidth(90);
    disposicion->addWidget(escala.deslizador, 1, 0, 1, 2 * kEstadiosMaduracion - 1);
    disposicion->addWidget(escala.edad, 1, 2 * kEstadiosMaduracion - 1);
    connect(escala.deslizador, &QSlider::valueChanged, this, [this, &escala](int posicion) {
        if (mostrando_) {
            return;
        }
        presentador_.FijaPosicion(escala.escala, posicion);
        muestraPosicion(escala);
    });
}

bool frmEstadiosSexuales::eventFilter(QObject* objeto, QEvent* evento) {
    if (evento->type() == QEvent::MouseButtonPress && presentador_.editando()) {
        for (Escala* escala : {&genital_, &piloso_}) {
            for (const Ficha& ficha : escala->fichas) {
                if (ficha.marco == objeto) {
                    escala->deslizador->setValue(
                        anthropometry::PosicionDeEstadio(ficha.marco->property("estadio").toInt()));
                    return true;
                }
            }
        }
    }
    return QWidget::eventFilter(objeto, evento);
}

bool frmEstadiosSexuales::Abrir(int idPaciente, int idEvento) {
    const bool abierta = EjecutaProtegido(this, QStringLiteral("abrir la maduración sexual"),
                                          [&] { presentador_.Abrir(idPaciente, idEvento); });
    if (!abierta) {
        return false;
    }
    core::ContextoActual::instancia().MuestraEvento(QStringLiteral("Maduración Sexual"));
    genital_.grupo->setTitle(presentador_.mujer() ? QStringLiteral("Desarrollo mamario")
                                                  : QStringLiteral("Desarrollo genital"));
    piloso_.grupo->setTitle(QStringLiteral("Vello púbico"));
    llenaEscala(genital_);
    llenaEscala(piloso_);
    muestra();
    show();
    return true;
}

void frmEstadiosSexuales::llenaEscala(Escala& escala) {
    const auto& estadios = presentador_.estadios(escala.escala);
    for (int i = 0; i < escala.fichas.size(); ++i) {
        Ficha& ficha = escala.fichas[i];
        const auto estadio = std::find_if(estadios.cbegin(), estadios.cend(),
                                          [i](const auto& e) { return e.estadio == i + 1; });
        const bool existe = estadio != estadios.cend();
        ficha.nombre->setText(existe ? estadio->nombre : QStringLiteral("Estadio %1").arg(i + 1));
        ficha.descripcion->setText(existe ? estadio->descripcion : QString());
        ficha.edad->setText(existe ? QStringLiteral("%1 años").arg(
                                         core::FormatoNumero(estadio->edad, QStringLiteral("0.0")))
                                   : QString());
        ficha.vistas->blockSignals(true);
        ficha.vistas->clear();
        if (existe) {
            for (const auto& vista : estadio->vistas) {
                ficha.vistas->addItem(vista.nombre, vista.fotoAsociada);
            }
        }
        ficha.vistas->setVisible(ficha.vistas->count() > 1);
        ficha.vistas->setCurrentIndex(ficha.vistas->count() > 0 ? 0 : -1);
        ficha.vistas->blockSignals(false);
        muestraVista(ficha);
    }
}

void frmEstadiosSexuales::muestraVista(const Ficha& ficha) {
    const QString foto = ficha.vistas->currentData().toString();
    const QString ruta = foto.isEmpty() ? QString() : rutaDibujo(foto);
    const QPixmap dibujo(ruta);
    if (ruta.isEmpty() || dibujo.isNull()) {
        ficha.imagen->clear();
        ficha.imagen->hide();
        return;
    }
    ficha.imagen->setPixmap(dibujo.scaled(140, 140, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    ficha.imagen->show();
}

void frmEstadiosSexuales::muestra() {
    const bool edicion = presentador_.editando();
    barra_->ModoEdicion(edicion, false);
    barra_->informe()->setVisible(false);
    if (!presentador_.puedeEditar()) {
        barra_->editar()->setEnabled(false);
        barra_->grabar()->setEnabled(false);
    }
    // Sin fecha de nacimiento no hay edad que mostrar (la nota dice por qué).
    const QString fecha = presentador_.fecha().toString(QStringLiteral("dd/MM/yyyy"));
    const std::optional<double> edad = presentador_.edadAnios();
    lblFecha_->setText(edad ? QStringLiteral("Fecha: %1    Edad: %2 años")
                                  .arg(fecha, core::FormatoNumero(*edad, QStringLiteral("0.0")))
                            : QStringLiteral("Fecha: %1").arg(fecha));
    lblNota_->setText(presentador_.nota());
    lblNota_->setVisible(!presentador_.nota().isEmpty());
    for (Escala* escala : {&genital_, &piloso_}) {
        escala->deslizador->setEnabled(edicion);
        for (QToolButton* hueco : escala->huecos) {
            hueco->setEnabled(edicion);
        }
        muestraPosicion(*escala);
    }
}

void frmEstadiosSexuales::muestraPosicion(Escala& escala) {
    mostrando_ = true;
    const int posicion = presentador_.posicion(escala.escala);
    escala.deslizador->setValue(posicion);
    mostrando_ = false;
    const QVector<int> marcados = anthropometry::EstadiosDePosicion(posicion);
    for (const Ficha& ficha : escala.fichas) {
        ficha.marco->setStyleSheet(marcados.contains(ficha.marco->property("estadio").toInt())
                                       ? kFichaMarcada
                                       : kFichaNormal);
    }
    const auto edad = presentador_.edadEscala(escala.escala);
    escala.edad->setText(
        edad ? QStringLiteral("%1 años").arg(core::FormatoNumero(*edad, QStringLiteral("0.0")))
             : QString());
    lblMarca_->setText(presentador_.marca());
    lblEdadBiologica_->setText(presentador_.textoEdadBiologica());
}

void frmEstadiosSexuales::grabar() {
    QString mensaje;
    if (EjecutaProtegido(this, QStringLiteral("grabar la maduración sexual"),
                         [&] { mensaje = presentador_.Grabar(); })) {
        muestra();
        Informa(this, mensaje);
    }
}

void frmEstadiosSexuales::cancelar() {
    if (presentador_.HayCambios() &&
        Pregunta(this, QStringLiteral("¿Desea descartar los cambios de la valoración?"),
                 QMessageBox::Yes | QMessageBox::No, QMessageBox::No) != QMessageBox::Yes) {
        return;
    }
    bool hayGuardada = false;
    EjecutaProtegido(this, QStringLiteral("volver a leer la maduración sexual"),
                     [&] { hayGuardada = presentador_.Cancelar(); });
    if (!hayGuardada) {
        Cerrar();
        return;
    }
    muestra();
}

void frmEstadiosSexuales::Cerrar() {
    hide();
    emit cerrado();
}

}  // namespace trofalia::ui
