#include "ui/common/instanciaunica.h"

#include <QCryptographicHash>
#include <QLocalServer>
#include <QLocalSocket>

namespace trofalia::ui {

namespace {
constexpr int kEsperaMs = 1000;
const QByteArray kOrdenActivar = QByteArrayLiteral("activar\n");

QString nombreSocket(const QString& clave) {
    const QByteArray usuario = qgetenv("USER") + qgetenv("USERNAME");
    const QByteArray resumen =
        QCryptographicHash::hash(clave.toUtf8() + '|' + usuario, QCryptographicHash::Sha1)
            .toHex()
            .left(16);
    return QStringLiteral("trofalia-") + QString::fromLatin1(resumen);
}
}  // namespace

InstanciaUnica::InstanciaUnica(const QString& clave, QObject* padre)
    : QObject(padre), nombre_(nombreSocket(clave)) {
    {
        QLocalSocket sonda;
        sonda.connectToServer(nombre_);
        if (sonda.waitForConnected(kEsperaMs)) {
            primera_ = false;
            return;
        }
    }
    // Nadie responde: un socket abandonado por una copia que terminó mal no
    // debe impedir arrancar.
    QLocalServer::removeServer(nombre_);
    servidor_ = new QLocalServer(this);
    servidor_->setSocketOptions(QLocalServer::UserAccessOption);
    primera_ = servidor_->listen(nombre_);
    connect(servidor_, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* cliente = servidor_->nextPendingConnection()) {
            connect(cliente, &QLocalSocket::readyRead, this, [this, cliente] {
                if (cliente->readAll().contains(kOrdenActivar.trimmed())) {
                    emit activacionSolicitada();
                }
            });
            connect(cliente, &QLocalSocket::disconnected, cliente, &QObject::deleteLater);
        }
    });
}

InstanciaUnica::~InstanciaUnica() = default;

bool InstanciaUnica::activaLaOtra() const {
    QLocalSocket socket;
    socket.connectToServer(nombre_);
    if (!socket.waitForConnected(kEsperaMs)) {
        return false;
    }
    socket.write(kOrdenActivar);
    const bool escrito = socket.waitForBytesWritten(kEsperaMs);
    socket.disconnectFromServer();
    return escrito;
}

}  // namespace trofalia::ui
