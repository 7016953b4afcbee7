#pragma once
// Ayudas para las pruebas de ventanas: una base de datos completa en una
// carpeta temporal y un "usuario" que contesta los diálogos según un guion.

#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QQueue>
#include <QSqlDatabase>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUuid>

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

}  // namespace trofalia::pruebas
