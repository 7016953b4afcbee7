#pragma once
// "Configuración": los datos del especialista que llevan los informes, la
// preferencia de porción comestible, la referencia de crecimiento de los
// niños, los componentes que se ven por defecto, las copias de seguridad y su
// restauración, el comienzo de la exportación epidemiológica y la base de
// datos de este puesto (la local o la de un servidor PostgreSQL). Ventana
// modal sobre la principal.

#include <QDialog>
#include <QSqlDatabase>

#include "core/conexionpuesto.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QRadioButton;
class QTabWidget;

namespace trofalia::ui {

class frmConfiguracion : public QDialog {
    Q_OBJECT
public:
    // `rutaBaseDeDatos`: el fichero de la base abierta en `db`.
    frmConfiguracion(QSqlDatabase db, QString rutaBaseDeDatos, QWidget* padre = nullptr);

    // Escribe los datos del especialista, los componentes, la preferencia y la
    // base de datos de este puesto.
    bool Aplica();
    // "Probar la conexión": el resultado queda en la etiqueta de la pestaña.
    void PruebaConexion();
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
    QWidget* pestanaBaseDeDatos();
    core::EleccionBase eleccionTecleada() const;
    bool eleccionValida();
    void aplicaBaseDeDatos();

    QSqlDatabase db_;
    QString rutaBaseDeDatos_;
    int porcionAlCargar_ = 0;
    QTabWidget* pestanas_;
    QLineEdit* txtValor_[4];
    QCheckBox* chkPorcionComestible_;
    QComboBox* cmbReferencias_;
    QListWidget* lstComponentes_[3];
    QListWidget* lstBackups_;
    QRadioButton* optLocal_;
    QRadioButton* optServidor_;
    QLineEdit* txtCadena_;
    QLineEdit* txtContrasena_;
    QCheckBox* chkRecordar_;
    QLabel* lblPrueba_;
    QString cadenaAlCargar_;
};

}  // namespace trofalia::ui
