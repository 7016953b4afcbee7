#pragma once
// La ventana de un estudio de antropometría para deportistas: peso, talla,
// pliegues, diámetros, perímetros y porcentaje graso objetivo; los resultados
// (IMC, suma de seis pliegues, perímetros corregidos, composición en cuatro
// compartimentos, peso ideal, superficie corporal y somatotipo), las tres
// barras del somatotipo y la somatocarta con los estudios anteriores del
// paciente como puntos atenuados. Solo enlaza sus controles con
// anthropometry::PresentadorDeporte. Al cerrarse emite `cerrado` para que
// vuelva la ficha del paciente.

#include <QHash>
#include <QSqlDatabase>
#include <QWidget>

#include "anthropometry/presentadordeporte.h"

class QChartView;
class QLabel;
class QLineEdit;

namespace trofalia::ui {

class BarraEdicion;

class frmAntropometriaDeporte : public QWidget {
    Q_OBJECT
public:
    frmAntropometriaDeporte(QSqlDatabase db, QWidget* padre = nullptr);

    // Abre el estudio `idEstudio` del paciente (-1: uno nuevo) y se muestra.
    // Si no se puede leer avisa y devuelve false.
    bool Abrir(int idPaciente, int idEstudio);
    void Cerrar();

signals:
    void cerrado();

private:
    void muestra();
    void muestraResultados();
    void dibujaBarras();
    void dibujaSomatocarta();
    void grabar();
    void cancelar();
    void informe();
    QLabel* resultado(const QString& nombre);

    QSqlDatabase db_;
    anthropometry::PresentadorDeporte presentador_;
    BarraEdicion* barra_;
    QLabel* lblFecha_;
    QLabel* lblSexo_;
    QLabel* lblEdad_;
    QHash<int, QLineEdit*> campos_;  // por anthropometry::CampoDeporte
    QLineEdit* txtResumen_;
    QHash<QString, QLabel*> resultados_;
    QChartView* grfSomatotipo_;
    QChartView* grfSomatocarta_;
};

}  // namespace trofalia::ui
