#pragma once
// Un formulario con datos que no se pueden aceptar. Lleva las líneas en
// español que se muestran al usuario, una por problema. No es un fallo de la
// base de datos: no se registra en el registro de errores y no contiene datos
// de la base, solo lo que el usuario ha escrito mal.

#include <QString>
#include <QStringList>
#include <stdexcept>
#include <utility>

namespace trofalia::core {

class ErrorFormulario : public std::runtime_error {
public:
    explicit ErrorFormulario(QStringList lineas)
        : std::runtime_error("formulario no válido"), lineas_(std::move(lineas)) {}
    const QStringList& lineas() const { return lineas_; }
    QString texto() const { return lineas_.join(QLatin1Char('\n')); }

private:
    QStringList lineas_;
};

}  // namespace trofalia::core
