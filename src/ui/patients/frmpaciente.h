#pragma once
// La ficha del paciente: datos personales, teléfonos, foto, observaciones y
// edad, y debajo la línea de tiempo de sus eventos. Modos de consulta y de
// edición; un paciente nuevo empieza en edición. Desde aquí se abren y se
// crean eventos, se ocultan eventos, se imprime el informe del paciente y se
// da de baja al paciente. Cancelar (o Escape) con datos cambiados pregunta
// antes de descartarlos. Sin SQL: usa RepositorioPacientes y la línea de
// tiempo de la biblioteca de pacientes.

#include <QSqlDatabase>
#include <QStringList>
#include <QWidget>

#include "ui/common/abridoreseventos.h"

class QAction;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QStandardItemModel;
class QTableView;
class QToolBar;
class QToolButton;

namespace trofalia::ui {

class BarraEdicion;
class EditorFecha;

class frmPaciente : public QWidget {
    Q_OBJECT
public:
    explicit frmPaciente(QSqlDatabase db, QWidget* padre = nullptr);

    // Carga el paciente (o prepara uno nuevo con -1) y se muestra.
    void Abrir(int idPaciente);
    void Cerrar();

    void ModoEdicion(bool edicion, bool nuevo);
    void Grabar();
    void Cancelar();
    // En edición, si algún dato personal difiere de como estaba al empezar.
    bool HayCambios() const;
    void Informe();
    void GrabaObservaciones();
    void OcultaEventoSeleccionado();
    void DarDeBaja();
    // Abre el evento de la fila `fila` de la línea de tiempo.
    void AbreEventoDeFila(int fila);
    // Fija la foto desde un fichero de imagen (lo que hace el doble clic tras
    // elegir el fichero y confirmar).
    void EstableceFoto(const QString& ruta);

    // Teléfonos (marco "Teléfonos").
    void AgregaTelefono(bool comoPrincipal);
    void EstableceTelefonoPrincipal();
    void EliminaTelefono();

    // Antes de lo que recarga la ficha o la deja: si las observaciones han
    // cambiado, pregunta si se graban.
    void compruebaObservaciones();

    // Quién abre cada ventana de evento (lo registra la ventana principal).
    AbridoresEventos& abridores() { return abridores_; }

    int idPaciente() const { return idPaciente_; }
    bool enEdicion() const { return edicion_; }

signals:
    // Se cerró la ficha: hay que volver a la lista.
    void cerrado();
    // Se grabó el paciente: la franja debe mostrarlo (con su id nuevo).
    void pacienteGrabado(int id);

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    // Vuelve a lo guardado sin preguntar (o cierra un paciente nuevo).
    void DescartaCambios();
    void construye();
    QStringList valoresDelFormulario() const;
    QToolBar* creaBarra(const QString& nombre);
    QAction* accion(QToolBar* barra, const QString& clave, const QString& texto,
                    const QString& descripcion, const QString& icono);
    void llenaCampos();
    void llenaTelefonos();
    void llenaEventos();
    void llenaFoto();
    void actualizaIndicadores();
    void actualizaEdad();
    void abreClase(const patients::ClaseEvento& clase, int idEvento);
    // Oculta la ficha y abre la ventana, o avisa de que aún no existe.
    void abreVentana(const patients::AperturaEvento& apertura);
    void muestraMenu(QToolBar* barra, QAction* accion, class QMenu* menu);
    void preguntaFoto();

    QSqlDatabase db_;
    AbridoresEventos abridores_;
    int idPaciente_ = -1;
    int versionPaciente_ = 0;  // la de la ficha leída; la grabación la exige
    bool edicion_ = false;
    bool observacionesCambiadas_ = false;
    QStringList valoresAlEditar_;

    BarraEdicion* tlbPrincipal_;
    QToolBar* tlbPie_;
    QToolBar* tlbBorrar_;
    QToolBar* tlbDarBaja_;
    QGroupBox* fraDatos_;
    QLineEdit* txtNombres_;
    QLineEdit* txtApellidos_;
    QComboBox* cmbSexo_;
    EditorFecha* dtpFechaNacimiento_;
    QLineEdit* txtDNI_;
    QLineEdit* txtDireccion_;
    QLineEdit* txtCiudad_;
    QLineEdit* txtProvincia_;
    QLineEdit* txtCodigoPostal_;
    QLineEdit* txtEmail_;
    QLineEdit* txtTelefono_;
    QToolButton* btnTelefonos_;
    QLineEdit* txtEstudios_;
    QComboBox* cmbEstadoCivil_;
    QLineEdit* txtOcupacion_;
    QLineEdit* txtHobbies_;
    QPlainTextEdit* txtObservaciones_;
    QPushButton* btnObservaciones_;
    QLabel* lblFechaAlta_;
    QLabel* lblEdad_;
    QLabel* lblEdadColoquial_;
    QLabel* lblIdPaciente_;
    QLabel* pctFoto_;
    QGroupBox* fraTelefonos_;
    QListWidget* lstTelefonos_;
    QLineEdit* txtNuevoTelefono_;
    QTableView* grdEventos_;
    QStandardItemModel* eventos_;
};

}  // namespace trofalia::ui
