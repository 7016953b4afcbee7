#pragma once
// La pantalla de inicio: a la izquierda las acciones principales (nuevo
// paciente, mostrar, tablas de alimentos, configuración, ayuda, salir) con su
// título y descripción de mRecursos; a la derecha los pacientes visibles, los
// más recientes primero, con el filtro por nombre (cada palabra, en cualquier
// orden y sin distinguir mayúsculas ni tildes) y el informe. La rejilla lee
// los pacientes por páginas según se desplaza. Teclado: Intro abre el
// paciente elegido, Ctrl+N da de alta uno nuevo y Tab recorre los controles
// en el orden en que se ven.

#include <QSqlDatabase>
#include <QWidget>

class QLineEdit;
class QTableView;

namespace trofalia::ui {

class ModeloListaPacientes;

class frmListaDePacientes : public QWidget {
    Q_OBJECT
public:
    explicit frmListaDePacientes(QSqlDatabase db, QWidget* padre = nullptr);

    // Vuelve a empezar la lista (con el filtro actual) y se muestra.
    void Abrir();
    // Tras dar de alta un paciente: el filtro se vacía para que la lista lo
    // muestre al volver.
    void MuestraRecienGrabado();
    void NuevoPaciente();
    void MostrarPaciente();
    void VerReporte();

    int filasVisibles() const;

signals:
    // El paciente que hay que abrir (-1 para uno nuevo).
    void abrirPaciente(int id);
    void abrirConfiguracion();
    void salir();

private:
    QWidget* botonAccion(const QString& nombre, const QString& icono, int idTitulo,
                         int idDescripcion);

    QSqlDatabase db_;
    ModeloListaPacientes* modelo_;
    QTableView* grdPacientes_;
    QLineEdit* txtFiltro_;
};

}  // namespace trofalia::ui
