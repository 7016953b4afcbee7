#pragma once
// La elección de las ingestas de un día de un estudio ("-= INGESTAS =-"): las
// siete ingestas con su casilla, marcadas las que el día ya tiene. Desmarcar
// una ingesta con elementos se rechaza con un aviso. "Aceptar" graba la
// elección (en una transacción, en surveys::EleccionIngestas) y cierra el
// diálogo aceptado; "Cancelar" (o Escape) lo cierra sin grabar. Es modal sobre
// la ventana del estudio.

#include <QDialog>
#include <QSqlDatabase>

#include "surveys/estudios.h"

class QLabel;
class QListWidget;
class QListWidgetItem;
class QPushButton;

namespace trofalia::ui {

class frmEligeIngestas : public QDialog {
    Q_OBJECT
public:
    frmEligeIngestas(QSqlDatabase db, surveys::EleccionIngestas eleccion, QWidget* padre = nullptr);

    const surveys::EleccionIngestas& eleccion() const { return eleccion_; }

private:
    void marca(QListWidgetItem* elemento);
    void aceptar();

    QSqlDatabase db_;
    surveys::EleccionIngestas eleccion_;
    QLabel* lblCabecera_;
    QListWidget* lstIngestas_;
    QPushButton* cmdAceptar_;
    QPushButton* cmdCancelar_;
};

}  // namespace trofalia::ui
