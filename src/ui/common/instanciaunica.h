#pragma once
// Una sola copia del programa por usuario. La primera escucha en un socket
// local con nombre; una segunda se conecta, pide a la primera que traiga su
// ventana al frente y termina.

#include <QObject>
#include <QString>

class QLocalServer;

namespace trofalia::ui {

class InstanciaUnica : public QObject {
    Q_OBJECT
public:
    explicit InstanciaUnica(const QString& clave, QObject* padre = nullptr);
    ~InstanciaUnica() override;

    // true si esta es la única copia en marcha (y ya escucha).
    bool esPrimera() const { return primera_; }
    // Desde una segunda copia: pide a la primera que se active.
    bool activaLaOtra() const;

signals:
    void activacionSolicitada();

private:
    QString nombre_;
    QLocalServer* servidor_ = nullptr;
    bool primera_ = false;
};

}  // namespace trofalia::ui
