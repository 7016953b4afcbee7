#pragma once
// «Grabación de Receta»: el diálogo modal que elige la receta en que se
// graban los alimentos de la toma, una existente (propuesta o elegida por su
// nombre) o una nueva con el nombre tecleado, con su descripción y sus
// grupos. Graba de una vez la cabecera, los grupos y los elementos que le da
// quien lo abre; el mensaje de receta grabada sale después de confirmarse.
//
// Solo enlaza sus controles con diets::PresentadorGrabacionReceta. Un fallo
// de la base se muestra con el mensaje común, no queda nada escrito y el
// diálogo sigue abierto.

#include <QDialog>
#include <QSqlDatabase>
#include <optional>

#include "diets/presentadorreceta.h"

class QComboBox;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

namespace trofalia::ui {

class frmGruposRecetas : public QDialog {
    Q_OBJECT
public:
    frmGruposRecetas(QSqlDatabase db, QWidget* padre = nullptr);

    // Lee los grupos y las recetas y propone `idReceta`; `filas` son los
    // elementos que se grabarán en la receta. Falso si la base falla.
    bool Abrir(std::optional<int> idReceta, const QVector<diets::FilaComposicion>& filas);
    // La receta grabada, tras aceptar.
    std::optional<int> recetaGrabada() const { return grabada_; }

private:
    void eligeNombre(int fila);
    void muestraReceta();
    void graba();

    QSqlDatabase db_;
    diets::PresentadorGrabacionReceta grabacion_;
    QVector<diets::FilaComposicion> filas_;
    std::optional<int> grabada_;
    bool mostrando_ = false;

    QComboBox* cmbNombreRecetas_;
    QPlainTextEdit* txtDescripcionReceta_;
    QListWidget* lstGrupos_;
    QPushButton* btnAceptar_;
    QPushButton* btnCancelar_;
};

// Abre el diálogo para grabar `filas` como receta y devuelve la receta
// grabada, o nada si se cancela.
std::optional<int> GrabaComoReceta(QWidget* padre, QSqlDatabase db, std::optional<int> propuesta,
                                   const QVector<diets::FilaComposicion>& filas);

}  // namespace trofalia::ui
