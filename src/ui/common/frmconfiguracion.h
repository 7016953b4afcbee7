#pragma once
// "Configuración": los datos del especialista que llevan los informes, la
// preferencia de porción comestible, la referencia de crecimiento de los
// niños, los componentes que se ven por defecto,
// las copias de seguridad y su restauración, y el comienzo de la exportación
// epidemiológica. Ventana modal sobre la principal.

#include <QDialog>
#include <QSqlDatabase>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;
class QTabWidget;

namespace trofalia::ui {

class frmConfiguracion : public QDialog {
    Q_OBJECT
public:
    // `rutaBaseDeDatos`: el fichero de la base abierta en `db`.
    frmConfiguracion(QSqlDatabase db, QString rutaBaseDeDatos, QWidget* padre = nullptr);

    // Escribe los datos del especialista, los componentes y la preferencia.
    bool Aplica();
    void HazCopia();
    void Restaura();
    void ActualizaListaCopias();

signals:
    // La base se ha restaurado: el programa debe cerrarse sin preguntar.
    void baseRestaurada();

private:
    QWidget* pestanaEspecialista();
    QWidget* pestanaComponentes();
    QWidget* pestanaCopias();

    QSqlDatabase db_;
    QString rutaBaseDeDatos_;
    int porcionAlCargar_ = 0;
    QTabWidget* pestanas_;
    QLineEdit* txtValor_[4];
    QCheckBox* chkPorcionComestible_;
    QComboBox* cmbReferencias_;
    QListWidget* lstComponentes_[3];
    QListWidget* lstBackups_;
};

}  // namespace trofalia::ui
