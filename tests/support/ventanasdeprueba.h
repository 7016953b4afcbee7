#pragma once
// Ayudas para las pruebas de ventanas: una base de datos completa en una
// carpeta temporal y un "usuario" que contesta los diálogos según un guion.

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QMessageBox>
#include <QPushButton>
#include <QQueue>
#include <QSqlDatabase>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUuid>
#include <functional>

#include "core/basededatos.h"
#include "support/entornodeprueba.h"

namespace trofalia::pruebas {

class BaseTemporal {
public:
    BaseTemporal() {
        conexion_ = QUuid::createUuid().toString(QUuid::WithoutBraces);
        ruta_ = carpeta_.filePath(QStringLiteral("Trofalia.db"));
        db_ = AbreBaseCompleta(ruta_, conexion_);
    }
    ~BaseTemporal() {
        db_ = QSqlDatabase();
        CierraBaseDePrueba(conexion_);
    }
    const QSqlDatabase& db() const { return db_; }
    const QString& ruta() const { return ruta_; }
    QString carpeta() const { return carpeta_.path(); }

private:
    QTemporaryDir carpeta_;
    QString conexion_;
    QString ruta_;
    QSqlDatabase db_;
};

// Contesta los diálogos que aparezcan y guarda sus textos. Un aviso con un
// solo botón se acepta; una pregunta se contesta con el siguiente botón del
// guion. Una pregunta que el guion no esperaba, cualquier otro diálogo modal,
// o una respuesta del guion que nadie pidió hacen fallar la prueba: el diálogo
// se cierra para que la prueba no se quede colgada esperando.
class Respondedor : public QObject {
public:
    Respondedor() {
        temporizador_.setInterval(5);
        QObject::connect(&temporizador_, &QTimer::timeout, this, [this] { revisa(); });
        temporizador_.start();
    }
    ~Respondedor() override {
        if (!guion_.isEmpty()) {
            QTest::qFail("El guion esperaba más preguntas de las que aparecieron", __FILE__,
                         __LINE__);
        }
    }
    void contesta(QMessageBox::StandardButton boton) { guion_.enqueue(boton); }
    // Una ventana modal que la propia prueba abre y maneja (la configuración,
    // por ejemplo) no es un diálogo que contestar.
    void ignora(const QWidget* ventana) { ignoradas_ << ventana; }
    const QStringList& textos() const { return textos_; }
    QString ultimo() const { return textos_.isEmpty() ? QString() : textos_.constLast(); }
    void olvida() { textos_.clear(); }

private:
    void revisa() {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || modal->property("contestada").toBool() || ignoradas_.contains(modal)) {
            return;
        }
        modal->setProperty("contestada", true);
        auto* caja = qobject_cast<QMessageBox*>(modal);
        if (!caja) {
            inesperado(QStringLiteral("Diálogo inesperado: %1").arg(modal->windowTitle()));
            if (auto* dialogo = qobject_cast<QDialog*>(modal)) {
                QMetaObject::invokeMethod(dialogo, "reject", Qt::QueuedConnection);
            } else {
                QMetaObject::invokeMethod(modal, "close", Qt::QueuedConnection);
            }
            return;
        }
        textos_ << caja->text();
        // El botón "Mostrar detalles..." no es una respuesta: solo cuentan
        // los botones estándar.
        QList<QAbstractButton*> respuestas;
        for (QAbstractButton* boton : caja->buttons()) {
            if (caja->standardButton(boton) != QMessageBox::NoButton) {
                respuestas << boton;
            }
        }
        QAbstractButton* pulsar = nullptr;
        if (respuestas.size() == 1) {
            pulsar = respuestas.constFirst();
        } else if (!guion_.isEmpty()) {
            pulsar = caja->button(guion_.dequeue());
            if (!pulsar) {
                inesperado(QStringLiteral("La pregunta no tiene el botón del guion: %1")
                               .arg(caja->text()));
            }
        } else {
            inesperado(QStringLiteral("Pregunta inesperada: %1").arg(caja->text()));
        }
        if (!pulsar) {
            pulsar = caja->escapeButton() ? caja->escapeButton() : respuestas.value(0);
        }
        QMetaObject::invokeMethod(pulsar, "click", Qt::QueuedConnection);
    }

    static void inesperado(const QString& motivo) {
        QTest::qFail(qPrintable(motivo), __FILE__, __LINE__);
    }

    QTimer temporizador_;
    QQueue<QMessageBox::StandardButton> guion_;
    QStringList textos_;
    QList<const QWidget*> ignoradas_;
};

// Guarda el botón por defecto de cada caja de mensaje al mostrarse, antes de
// que el Respondedor la conteste: las preguntas que destruyen algo deben
// tenerlo en "No".
class BotonesPorDefecto : public QObject {
public:
    BotonesPorDefecto() { qApp->installEventFilter(this); }
    ~BotonesPorDefecto() override { qApp->removeEventFilter(this); }
    // El de la última caja con ese texto; NoButton si no apareció.
    QMessageBox::StandardButton de(const QString& texto) const {
        return botones_.value(texto, QMessageBox::NoButton);
    }

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override {
        if (evento->type() == QEvent::Show) {
            if (auto* caja = qobject_cast<QMessageBox*>(objeto)) {
                botones_.insert(caja->text(), caja->standardButton(caja->defaultButton()));
            }
        }
        return false;
    }

private:
    QHash<QString, QMessageBox::StandardButton> botones_;
};

// El control de la ventana con ese nombre; sin él, la prueba no puede seguir.
template <typename T>
T* hijo(QObject* ventana, const QString& nombre) {
    T* w = ventana->findChild<T*>(nombre);
    if (!w) {
        qFatal("No existe el control %s", qPrintable(nombre));
    }
    return w;
}

// Maneja cada ventana modal de la clase T en cuanto se muestra: la aparta del
// Respondedor (que la daría por inesperada) y la maneja desde el bucle de
// eventos de la propia ventana; si la prueba falla a medias, la cierra.
template <typename T>
class ManejaAlMostrarse : public QObject {
public:
    ManejaAlMostrarse(Respondedor& usuario, std::function<void(T*)> maneja)
        : usuario_(usuario), maneja_(std::move(maneja)) {
        qApp->installEventFilter(this);
    }
    ~ManejaAlMostrarse() override { qApp->removeEventFilter(this); }
    int veces() const { return veces_; }

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override {
        auto* ventana = qobject_cast<T*>(objeto);
        if (evento->type() == QEvent::Show && ventana && !ventana->property("manejada").toBool()) {
            ventana->setProperty("manejada", true);
            usuario_.ignora(ventana);
            ++veces_;
            QMetaObject::invokeMethod(
                ventana,
                [this, ventana] {
                    maneja_(ventana);
                    if (ventana->isVisible()) {
                        ventana->close();
                    }
                },
                Qt::QueuedConnection);
        }
        return false;
    }

private:
    Respondedor& usuario_;
    std::function<void(T*)> maneja_;
    int veces_ = 0;
};

// La plataforma offscreen simula una pantalla de 800 × 600; las pruebas del
// tamaño de las ventanas necesitan una de hoy. Se llama antes de crear la
// QApplication; con otra plataforma no hace nada.
inline void UsaPantallaDe(const QSize& tamano) {
    if (qEnvironmentVariable("QT_QPA_PLATFORM") != QLatin1String("offscreen")) {
        return;
    }
    static QTemporaryDir carpeta;
    const QString ruta = QDir(carpeta.path()).filePath(QStringLiteral("pantalla.json"));
    QFile configuracion(ruta);
    if (!configuracion.open(QIODevice::WriteOnly)) {
        qFatal("No se pudo escribir %s", qPrintable(ruta));
    }
    configuracion.write(
        QStringLiteral("{\"screens\": [{\"name\": \"Pantalla\", \"x\": 0, \"y\": 0, "
                       "\"width\": %1, \"height\": %2, \"logicalDpi\": 96, "
                       "\"logicalBaseDpi\": 96, \"dpr\": 1}]}")
            .arg(tamano.width())
            .arg(tamano.height())
            .toUtf8());
    configuracion.close();
    qputenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + ruta).toLocal8Bit());
}

}  // namespace trofalia::pruebas
