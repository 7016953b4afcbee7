#pragma once
// Ventana principal: el marco que aloja una sola zona de trabajo a la vez, la
// lista de pacientes o la franja de contexto con la ficha del paciente (o una
// ventana de evento) debajo. Empieza con su tamaño de siempre, pero se puede
// agrandar y maximizar: la zona de trabajo se lleva el espacio. F1 abre la
// ayuda desde cualquier ventana. Al cerrarla pregunta "¿Está seguro que desea
// salir?" salvo en un cierre controlado.

#include <QMainWindow>
#include <QSqlDatabase>

class QCheckBox;
class QStackedWidget;

namespace trofalia::ui {

class frmListaDePacientes;
class frmPaciente;
class frmUbicacionEnEncuesta;
class frmVisitas;
class frmGastoEnergetico;
class frmActividadFisica;
class frmHistoria;
class frmAnalisis;
class frmEstadiosSexuales;
class frmModuloOseo;
class frmAntropometriaDeporte;
class frmComposicionEncuesta;
class frmSeleccionMenu;

class frmPRINCIPAL : public QMainWindow {
    Q_OBJECT
public:
    frmPRINCIPAL(QSqlDatabase db, QString rutaBaseDeDatos, QWidget* padre = nullptr);

    // Tamaño inicial del marco: 12000 × 8610 twips a la resolución lógica, a
    // la escala de la letra actual y sin pasar de `disponible` (si es válido).
    static QSize TamanoInicial(double puntosPorPulgada, const QSize& disponible = {});

    // Abre la lista de pacientes y muestra la ventana.
    void Abrir();
    // Cierra el programa; con `controlado` no hace la pregunta de salida.
    void Cerrar(bool controlado);
    void TraeAlFrente();
    void AcercaDe();
    // Abre un paciente (o uno nuevo con -1) con la franja de contexto.
    void AbrePaciente(int id);
    // Cierra la franja y vuelve a la lista.
    void CierraPaciente();
    void AbreConfiguracion();

    frmListaDePacientes* lista() const { return lista_; }
    frmPaciente* paciente() const { return paciente_; }
    frmUbicacionEnEncuesta* franja() const { return franja_; }
    frmVisitas* visitas() const { return visitas_; }
    frmGastoEnergetico* estudio888() const { return estudio888_; }
    frmActividadFisica* estudioActividad() const { return estudioActividad_; }
    frmHistoria* historia() const { return historia_; }
    frmAnalisis* analisis() const { return analisis_; }
    frmEstadiosSexuales* maduracionSexual() const { return maduracionSexual_; }
    frmModuloOseo* edadOsea() const { return edadOsea_; }
    frmAntropometriaDeporte* antropometriaDeporte() const { return antropometriaDeporte_; }
    frmComposicionEncuesta* composicionEncuesta() const { return composicionEncuesta_; }
    frmSeleccionMenu* seleccionMenu() const { return seleccionMenu_; }
    bool muestraLista() const;

protected:
    QSize tamanoInicial() const;
    // "Confección" de un estudio: la definición de sus menús.
    void abreConfeccion(int idEncuesta);
    void closeEvent(QCloseEvent* evento) override;

private:
    QSqlDatabase db_;
    QString rutaBaseDeDatos_;
    QCheckBox* chkCierreControlado_;
    QStackedWidget* zonas_;
    frmListaDePacientes* lista_;
    QWidget* zonaContexto_;
    frmUbicacionEnEncuesta* franja_;
    frmPaciente* paciente_;
    frmVisitas* visitas_;
    frmGastoEnergetico* estudio888_;
    frmActividadFisica* estudioActividad_;
    frmHistoria* historia_;
    frmAnalisis* analisis_;
    frmEstadiosSexuales* maduracionSexual_;
    frmModuloOseo* edadOsea_;
    frmAntropometriaDeporte* antropometriaDeporte_;
    frmComposicionEncuesta* composicionEncuesta_;
    frmSeleccionMenu* seleccionMenu_;
    bool visitaDetallada_ = false;
};

}  // namespace trofalia::ui
