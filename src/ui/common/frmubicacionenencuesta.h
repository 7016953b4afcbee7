#pragma once
// La franja de contexto: el paciente actual a la izquierda y el evento que se
// ve a la derecha (en cursiva y negrita). Sigue al contexto actual.

#include <QWidget>

class QLabel;

namespace trofalia::ui {

class frmUbicacionEnEncuesta : public QWidget {
    Q_OBJECT
public:
    explicit frmUbicacionEnEncuesta(QWidget* padre = nullptr);

    QString textoPaciente() const;
    QString textoEvento() const;

private:
    void actualiza();

    QLabel* lblNombrePaciente_;
    QLabel* lblNombreEvento_;
};

}  // namespace trofalia::ui
