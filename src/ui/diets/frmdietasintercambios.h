#pragma once
// "Dieta por Intercambios": el asistente de cuatro páginas que diseña un día
// de un estudio por intercambios (elección del patrón, distribución calórica,
// reparto inicial y matriz de intercambios). Las páginas solo cambian con los
// botones del asistente: pulsar las pestañas o el teclado no hace nada.
//
// Solo enlaza sus controles con diets::PresentadorDietaIntercambios, que
// tiene el diseño y sus reglas. Todo número tecleado se lee con
// core::NumeroTecleado al pulsar Intro; lo que no es un número se avisa y la
// caja recupera su último valor aceptado, como la caja que se deja sin pulsar
// Intro.
//
// Al terminar el diseño emite `terminado` (el día ya está escrito) y se
// oculta; "Cerrar el Asistente", como cerrar la ventana, la cierra sin
// escribir nada y emite `cerrado` una sola vez.

#include <QSqlDatabase>
#include <QVector>
#include <QWidget>
#include <array>
#include <functional>

#include "diets/presentadordietaintercambios.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPieSeries;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QStackedWidget;
class QTabBar;

namespace trofalia::ui {

class BarraPorcentajes;
class frmMatrizIntercambios;

class frmDietasIntercambios : public QWidget {
    Q_OBJECT
public:
    explicit frmDietasIntercambios(QSqlDatabase db, QWidget* padre = nullptr);

    // Empieza el diseño del día y se muestra en la primera página. Si no se
    // pueden leer los patrones avisa y devuelve false.
    bool Abrir(int idPaciente, int idEncuesta, int dia);
    diets::PresentadorDietaIntercambios& presentador() { return presentador_; }

signals:
    void terminado(int idEncuesta);
    void cerrado();

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    void closeEvent(QCloseEvent* evento) override;

private:
    QWidget* creaPaginaEleccion();
    QWidget* creaPaginaDistribucion();
    QWidget* creaPaginaReparto();
    QWidget* creaPaginaMatriz();
    QLineEdit* cajaNumero(const QString& nombre, std::function<void(double)> acepta);
    QLineEdit* cajaLectura(const QString& nombre);
    QPushButton* boton(const QString& nombre, const QString& texto);

    void muestra();
    void muestraPatrones();
    void muestraDistribucion();
    void muestraReparto();
    void irAPagina();
    void aviso(const std::optional<diets::Aviso>& aviso);

    void iniciar();
    void volverADistribucion();
    void repartoInicial();
    void repartoFinal();
    void retroceder();
    void complementos();
    void grabaPatron();
    void finalizar();
    void salir();

    QSqlDatabase db_;
    diets::PresentadorDietaIntercambios presentador_;
    bool mostrando_ = false;

    QTabBar* tabWizard_;
    QStackedWidget* paginas_;

    QListWidget* lstRepartos_;
    QPlainTextEdit* txtDescripcion_;
    QPushButton* btnSiguienteTab_;

    QLineEdit* txtKCalOriginal_;
    QLineEdit* TxtKjuliosOriginal_;
    QCheckBox* chkAlcohol_;
    QCheckBox* chkGramosAlcohol_;
    QLineEdit* txtAlcohol_;
    QLineEdit* txtGramosAlcohol_;
    QLineEdit* txtKCalAlcohol_;
    QLineEdit* txtKjuliosAlcohol_;
    QLabel* lblAlcoholExcesivo_;
    QLineEdit* txtKCalDieta_;
    QLineEdit* txtKjuliosDieta_;
    std::array<QLineEdit*, 3> txtPorcentaje_{};
    std::array<QCheckBox*, 3> chkBloqueo_{};
    std::array<QLineEdit*, 3> txtGramos_{};
    BarraPorcentajes* clbPorcentajes_;
    std::array<QCheckBox*, diets::kTomasDia> chkDistribucion_{};
    std::array<QLabel*, diets::kTomasDia> lDisNombre_{};
    std::array<QLineEdit*, diets::kTomasDia> txtDistribucion_{};
    std::array<QLabel*, diets::kTomasDia> lblPorciento_{};
    QLineEdit* txtSumaDistribucion_;
    QLineEdit* txtPorRepartir_;
    QLabel* lblExcesoReparto_;
    QProgressBar* prgSumaDistribucion_;
    QPushButton* btnRepartirDistribucion_;
    QLineEdit* txtAporteEnteral_;
    std::array<QLineEdit*, 3> txtGramosEnteral_{};
    QLabel* lblKcaloriasRepartir_;
    QLineEdit* txtKCalF_;
    std::array<QLineEdit*, 3> txtGramosF_{};
    std::array<QLineEdit*, 3> txtPerfilF_{};
    QPushButton* btnPrimerReparto_;

    std::array<QLabel*, diets::kTomasDia> lblTomaReparto_{};
    std::array<QLineEdit*, diets::kTomasDia> txtIntercambioHc_{};
    QLineEdit* txtIntercambiosHc_;
    QLineEdit* txtIntercambiosProteinas_;
    QLineEdit* txtIntercambiosGrasas_;
    std::array<QLabel*, 2> lblDistMAX_{};
    std::array<QLineEdit*, 2> txtIntercambioP_{};
    std::array<QLineEdit*, 2> txtIntercambioG_{};
    QLabel* lblEnergiaReparto_;
    std::array<QLabel*, 4> lblResumenReparto_{};
    QPieSeries* tartaEnergias_;

    frmMatrizIntercambios* matriz_;
};

}  // namespace trofalia::ui
