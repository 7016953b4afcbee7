#pragma once
// Ayudas para las pruebas de ventanas: una base de datos nueva en una carpeta
// temporal y un "usuario" que contesta las cajas de mensaje según un guion.

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QQueue>
#include <QSqlDatabase>
#include <QStringList>
#include <QTemporaryDir>
#include <QTimer>
#include <QUuid>

#include "core/basededatos.h"
#include "core/esquema.h"

namespace trofalia::pruebas {

class BaseTemporal {
public:
    BaseTemporal() {
        conexion_ = QUuid::createUuid().toString(QUuid::WithoutBraces);
        ruta_ = carpeta_.filePath(QStringLiteral("Trofalia.db"));
        db_ = core::AbreSQLite(ruta_, conexion_);
        core::PreparaBaseDeDatos(db_);
    }
    ~BaseTemporal() {
        db_ = QSqlDatabase();
        core::CierraConexion(conexion_);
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

// Contesta cada caja de mensaje que aparezca con el siguiente botón del guion
// (o con su botón por defecto si el guion se acabó) y guarda sus textos.
class Respondedor : public QObject {
public:
    Respondedor() {
        temporizador_.setInterval(5);
        QObject::connect(&temporizador_, &QTimer::timeout, this, [this] { revisa(); });
        temporizador_.start();
    }
    void contesta(QMessageBox::StandardButton boton) { guion_.enqueue(boton); }
    const QStringList& textos() const { return textos_; }
    QString ultimo() const { return textos_.isEmpty() ? QString() : textos_.constLast(); }
    void olvida() { textos_.clear(); }

private:
    void revisa() {
        auto* caja = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!caja || caja->property("contestada").toBool()) {
            return;
        }
        caja->setProperty("contestada", true);
        textos_ << caja->text();
        const QMessageBox::StandardButton boton =
            guion_.isEmpty() ? caja->standardButton(caja->defaultButton()) : guion_.dequeue();
        QAbstractButton* pulsar = caja->button(boton);
        if (!pulsar) {
            pulsar = caja->defaultButton() ? static_cast<QAbstractButton*>(caja->defaultButton())
                                           : caja->buttons().value(0);
        }
        QMetaObject::invokeMethod(pulsar, "click", Qt::QueuedConnection);
    }

    QTimer temporizador_;
    QQueue<QMessageBox::StandardButton> guion_;
    QStringList textos_;
};

}  // namespace trofalia::pruebas
