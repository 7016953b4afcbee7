#pragma once
// Ventana de inspección de las referencias de crecimiento ("Form1"): curvas
// de los percentiles de una medida y sexo, tabla de percentiles de 1 a 80 años
// y edición de los coeficientes de mCoeficientesLMS. Se abre desde un atajo
// oculto de la ventana principal (Ctrl+Mayús+L).

#include <QDialog>
#include <QSqlDatabase>

#include "anthropometry/referenciascrecimiento.h"

class QChartView;
class QCheckBox;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QTableWidget;
class QLabel;

namespace trofalia::ui {

class frmExperimento : public QDialog {
    Q_OBJECT
public:
    explicit frmExperimento(QSqlDatabase db, QWidget* padre = nullptr);

    void Selecciona(int idMedida, int sexo);
    // "[G]": dibuja las curvas de los percentiles marcados.
    void Grafica();
    // "Generar": la tabla de 1 a 80 años.
    void GeneraTabla();
    // Fila de la tabla elegida: L, M, S y los términos que aplican.
    void EligeFila(int fila);
    // Cambia un coeficiente (columna 1 L, 2 M, 3 S de la lista de términos).
    int CambiaCoeficiente(int filaTermino, int columna, double nuevo);
    QString textoLms() const;
    int puntosDibujados() const { return puntos_; }
    QTableWidget* tabla() const { return grdTabla_; }
    QTableWidget* terminos() const { return grdTerminos_; }

private:
    double edadDeFila(int fila) const { return fila + 1; }
    void muestraLms(double edad);

    QSqlDatabase db_;
    // La referencia de crecimiento elegida al abrir la ventana.
    anthropometry::Referencia referencia_ = anthropometry::Referencia::Cdc;
    QListWidget* lstMedidas_;
    QListWidget* lstSexo_;
    QLineEdit* txtEdadMinima_;
    QLineEdit* txtEdadMaxima_;
    QLineEdit* txtPuntos_;
    QLineEdit* txtPercentil_[5];
    QCheckBox* chkPercentil_[5];
    QLineEdit* txtEdadPrueba_;
    QLineEdit* txtValorPrueba_;
    QLineEdit* txtEdad_;
    QLabel* lblLms_;
    QProgressBar* prbProgreso_;
    QChartView* vista_;
    QTableWidget* grdTabla_;
    QTableWidget* grdTerminos_;
    int puntos_ = 0;
    int filaElegida_ = 0;
};

}  // namespace trofalia::ui
