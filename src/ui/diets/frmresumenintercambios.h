#pragma once
// El resumen de intercambios de un día con valoración por intercambios, junto
// a la composición de sus tomas: la tabla del día (por toma, una fila de lo
// real y otra del objetivo, en las bandas de hidratos, proteínas y grasas),
// los medidores del día y las barras de la toma elegida. Cada elemento que
// entra o sale de la toma suma o resta sus intercambios; los reales se graban
// con la toma. Solo enlaza sus controles con diets::ResumenIntercambios.
//
// La tabla ("grdIntercambios") tiene 14 filas: la fila 2(m - 1) es lo real de
// la toma m y la siguiente su objetivo; la columna c - 1 es el grupo c
// (1..17). Qt::UserRole da el valor como número.

#include <QSqlDatabase>
#include <QWidget>

#include "diets/resumenintercambios.h"

class QLabel;
class QProgressBar;
class QTableView;

namespace trofalia::ui {

class ModeloIntercambios;
class BarrasToma;

class frmResumenIntercambios : public QWidget {
    Q_OBJECT
public:
    explicit frmResumenIntercambios(QSqlDatabase db, QWidget* padre = nullptr);
    // El modelo lee del resumen, que muere antes que los hijos: se suelta
    // antes.
    ~frmResumenIntercambios() override;

    // Lee la valoración del día y elige la toma `idIngesta` (0: ninguna).
    // False si el día no tiene valoración (el panel queda vacío) o si no se
    // pudo leer (ya se avisó).
    bool Abrir(int idDieta, int idIngesta);
    void Cerrar();
    bool abierto() const { return resumen_.cargado(); }
    int idDieta() const { return idDieta_; }
    int toma() const { return toma_; }

    // Un elemento que entra en la toma o sale de ella.
    void AplicaElemento(const diets::AvisoIntercambios& aviso);
    // Escribe los reales del día (dentro de la transacción de quien graba).
    void Graba(const QSqlDatabase& db) const;

    const diets::ResumenIntercambios& resumen() const { return resumen_; }
    QTableView* rejilla() const { return grdIntercambios_; }

private:
    void refresca();

    QSqlDatabase db_;
    diets::ResumenIntercambios resumen_;
    int idDieta_ = 0;
    int toma_ = 0;

    QLabel* lblObjetivoToma_;
    QTableView* grdIntercambios_;
    ModeloIntercambios* modelo_;
    QProgressBar* pbrDiaHc_;
    QProgressBar* pbrDiaP_;
    QProgressBar* pbrDiaG_;
    BarrasToma* barras_;
};

}  // namespace trofalia::ui
