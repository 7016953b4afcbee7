#pragma once
// Gráfica de crecimiento de un paciente menor de 20 años: las curvas P3, P15,
// P50, P85 y P97 del peso, la talla, el perímetro cefálico o el IMC para la
// edad en la referencia de crecimiento elegida, y las medidas del paciente de
// cada visita visible como puntos sueltos (el IMC, de las visitas con peso y
// talla). Solo se ofrecen las medidas con referencias a la edad del paciente
// en `fecha`: con el CDC, el perímetro cefálico hasta los 36 meses y el IMC
// desde los 2 años; con la OMS, el peso hasta los 10 años, el perímetro
// cefálico hasta los 5 y la talla y el IMC hasta los 19. Los ejes marcan
// valores redondos (0, 10, 20 kg...).

#include <QDate>
#include <QDialog>
#include <QSqlDatabase>

#include "anthropometry/referenciascrecimiento.h"

class QChartView;
class QComboBox;

namespace trofalia::ui {

class frmGraficaCrecimiento : public QDialog {
    Q_OBJECT
public:
    frmGraficaCrecimiento(QSqlDatabase db, int idPaciente, const QDate& fecha,
                          QWidget* padre = nullptr);

    // Dibuja la medida; una que no se ofrece a esta edad deja la primera.
    void MuestraMedida(int idMedida);
    // Para las pruebas: las medidas que se ofrecen, por id.
    QList<int> medidasOfrecidas() const;
    // Para las pruebas: series de curvas y puntos dibujados.
    int curvas() const { return curvas_; }
    int puntos() const { return puntos_; }

private:
    // La edad en años con la regla de la referencia elegida: días (OMS) o
    // meses cumplidos (CDC).
    double edadSegunReferencia(const QDate& nacimiento, const QDate& fecha) const;

    QSqlDatabase db_;
    int idPaciente_;
    QString sexo_;
    QDate nacimiento_;
    anthropometry::Referencia referencia_ = anthropometry::Referencia::Cdc;
    QComboBox* cmbMedida_;
    QChartView* vista_;
    int curvas_ = 0;
    int puntos_ = 0;
};

}  // namespace trofalia::ui
