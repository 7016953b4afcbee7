// La página de la matriz de intercambios sobre un reparto hecho a mano
// (plataforma offscreen): el deslizador de una celda, el bloqueo con doble
// clic, el valor tecleado fuera de rango y el objetivo de una toma por debajo
// de sus bloqueos.
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QSlider>
#include <QTableView>
#include <QtTest>

#include "core/numeros.h"
#include "diets/matrizintercambios.h"
#include "support/ventanasdeprueba.h"
#include "ui/diets/frmmatrizintercambios.h"

using namespace trofalia;
using pruebas::hijo;

namespace {

// Filas de la rejilla: toma − 1; columnas: 0 los intercambios de hidratos de
// la toma, 1..10 los grupos de hidratos, 11..13 los proteicos, 14 grasas.
constexpr int kDesayuno = 0;
constexpr int kComida = 2;
constexpr int kObjetivo = 0;
constexpr int kCereales = 1;
constexpr int kTuberculos = 2;
constexpr int kVerduras = 3;
constexpr int kBolleria = 6;

const QColor kGrisBloqueo(187, 187, 187);

// Desayuno con 4 intercambios de hidratos (1/2 cereales, 1/4 verduras, 1/4
// bollería: 2, 1 y 1) y comida con 8 (mitad cereales, mitad tubérculos: 4 y
// 4); las demás tomas no se usan.
void Reparte(diets::MatrizIntercambios& matriz) {
    diets::RepartoSugerido sugerido{};
    sugerido[1][1] = 0.5;
    sugerido[3][1] = 0.25;
    sugerido[6][1] = 0.25;
    sugerido[1][3] = 0.5;
    sugerido[2][3] = 0.5;
    diets::RepartoInicial inicial;
    inicial.hidratosToma[0] = 4;
    inicial.hidratosToma[2] = 8;
    inicial.usada[0] = true;
    inicial.usada[2] = true;
    inicial.porcentaje[0] = 40;
    inicial.porcentaje[2] = 60;
    inicial.totalHidratos = 12;
    inicial.totalProteinas = 10;
    inicial.totalGrasas = 10;
    inicial.principal1 = 3;
    inicial.principal2 = 1;
    matriz.Reparte(1, sugerido, inicial);
}

class Pagina {
public:
    Pagina() {
        Reparte(matriz);
        ventana.resize(1280, 800);
        ventana.Muestra(&matriz);
        ventana.show();
        rejilla = hijo<QTableView>(&ventana, QStringLiteral("grdMatriz"));
        modelo = rejilla->model();
        deslizador = hijo<QSlider>(&ventana, QStringLiteral("sldLimites"));
    }

    QModelIndex indice(int fila, int columna) const { return modelo->index(fila, columna); }
    QString texto(int fila, int columna) const { return indice(fila, columna).data().toString(); }
    QColor fondo(int fila, int columna) const {
        return indice(fila, columna).data(Qt::BackgroundRole).value<QColor>();
    }
    // Lo que suman las celdas de hidratos de una toma tal como se ven.
    double sumaFila(int fila) const {
        double suma = 0;
        for (int columna = kCereales; columna <= 10; ++columna) {
            suma += core::NumeroTecleado(texto(fila, columna)).value_or(0);
        }
        return suma;
    }
    QPoint centro(int fila, int columna) const {
        return rejilla->visualRect(indice(fila, columna)).center();
    }
    void pulsa(int fila, int columna) const {
        QTest::mouseClick(rejilla->viewport(), Qt::LeftButton, {}, centro(fila, columna));
    }
    // Como el usuario: pulsación, suelta y el doble clic.
    void dobleClic(int fila, int columna) const {
        pulsa(fila, columna);
        QTest::mouseDClick(rejilla->viewport(), Qt::LeftButton, {}, centro(fila, columna));
        QTest::mouseRelease(rejilla->viewport(), Qt::LeftButton, {}, centro(fila, columna));
    }
    // Doble clic en la etiqueta del valor, el número y Enter.
    void tecleaValor(const QString& valor) {
        QTest::mouseDClick(hijo<QLabel>(&ventana, QStringLiteral("lblValor")), Qt::LeftButton);
        auto* caja = hijo<QLineEdit>(&ventana, QStringLiteral("txtValor"));
        QVERIFY(caja->isVisible());
        QTest::keyClicks(caja, valor);
        QTest::keyClick(caja, Qt::Key_Return);
    }

    diets::MatrizIntercambios matriz;
    ui::frmMatrizIntercambios ventana;
    QTableView* rejilla = nullptr;
    QAbstractItemModel* modelo = nullptr;
    QSlider* deslizador = nullptr;
};

}  // namespace

class PruebasMatrizIntercambios : public QObject {
    Q_OBJECT
private slots:
    void deslizadorCambiaLaCeldaYLaTomaSigueSumando() {
        Pagina p;
        QVERIFY(QTest::qWaitForWindowExposed(&p.ventana));
        QCOMPARE(p.texto(kDesayuno, kCereales), QStringLiteral("2.0"));
        QCOMPARE(p.texto(kDesayuno, kTuberculos), QStringLiteral(" "));

        p.pulsa(kDesayuno, kCereales);
        QVERIFY(p.deslizador->isVisible());
        QCOMPARE(p.deslizador->maximum(), 40);
        QCOMPARE(p.deslizador->value(), 20);
        QCOMPARE(hijo<QLabel>(&p.ventana, QStringLiteral("lblMaximo"))->text(),
                 QStringLiteral("4.0"));
        QCOMPARE(hijo<QLabel>(&p.ventana, QStringLiteral("lblNombreGrupo"))->text(),
                 QStringLiteral("Cereales"));
        QCOMPARE(hijo<QLabel>(&p.ventana, QStringLiteral("lblPeso1"))->text(),
                 QStringLiteral("12 g"));
        QCOMPARE(hijo<QLineEdit>(&p.ventana, QStringLiteral("txtSumaProteinas"))->text(),
                 QStringLiteral("1.5"));

        // Un intercambio más de cereales sale de verduras y bollería, medio de
        // cada una (en proporción a lo que tenían).
        QSignalSpy cambios(&p.ventana, &ui::frmMatrizIntercambios::matrizCambiada);
        p.deslizador->setValue(30);
        QCOMPARE(cambios.count(), 1);
        QCOMPARE(p.texto(kDesayuno, kCereales), QStringLiteral("3.0"));
        QCOMPARE(p.texto(kDesayuno, kVerduras), QStringLiteral("0.5"));
        QCOMPARE(p.texto(kDesayuno, kBolleria), QStringLiteral("0.5"));
        QCOMPARE(p.sumaFila(kDesayuno), 4.0);
        QCOMPARE(p.texto(diets::kTomasDia, kCereales), QStringLiteral("7.0"));
        // 3 × 0.12 + 0.5 × 0.36 + 0.5 × 0.10 del desayuno y 4 × 0.12 + 4 × 0.09
        // de la comida: 1.43.
        QCOMPARE(hijo<QLineEdit>(&p.ventana, QStringLiteral("txtSumaProteinas"))->text(),
                 QStringLiteral("1.4"));
    }

    void dobleClicBloqueaYUnObjetivoMenorLibera() {
        pruebas::Respondedor respondedor;
        Pagina p;
        QVERIFY(QTest::qWaitForWindowExposed(&p.ventana));

        p.dobleClic(kComida, kCereales);
        QCOMPARE(p.fondo(kComida, kCereales), kGrisBloqueo);
        QVERIFY(!p.deslizador->isVisible());

        const QModelIndex objetivo = p.indice(kComida, kObjetivo);
        const auto teclea = [&](const QString& texto) {
            p.rejilla->setCurrentIndex(objetivo);
            p.rejilla->edit(objetivo);
            auto* editor = p.rejilla->viewport()->findChild<QLineEdit*>();
            QVERIFY(editor);
            editor->selectAll();
            QTest::keyClicks(editor, texto);
            QTest::keyClick(editor, Qt::Key_Return);
        };
        // Un objetivo desmesurado se rechaza y la toma queda como estaba.
        const QString antes = p.texto(kComida, kObjetivo);
        teclea(QStringLiteral("300000000"));
        QTRY_COMPARE(respondedor.ultimo(), diets::kObjetivoTomaIncorrecto);
        QCOMPARE(p.texto(kComida, kObjetivo), antes);
        QCOMPARE(p.fondo(kComida, kCereales), kGrisBloqueo);

        // 3 intercambios en la comida, menos que los 4 bloqueados: se libera
        // la fila y se reparte 3 / 8 de cada celda.
        teclea(QStringLiteral("3"));
        QTRY_COMPARE(respondedor.ultimo(), diets::MensajeCorreccionBloqueo(3));
        QCOMPARE(p.texto(kComida, kObjetivo), QStringLiteral("3.0"));
        QCOMPARE(p.fondo(kComida, kCereales), QColor(Qt::white));
        QCOMPARE(p.texto(kComida, kCereales), QStringLiteral("1.5"));
        QCOMPARE(p.texto(kComida, kTuberculos), QStringLiteral("1.5"));
    }

    void valorTecleado() {
        pruebas::Respondedor respondedor;
        Pagina p;
        QVERIFY(QTest::qWaitForWindowExposed(&p.ventana));
        p.pulsa(kDesayuno, kCereales);

        p.tecleaValor(QStringLiteral("9"));
        QTRY_COMPARE(respondedor.ultimo(),
                     QStringLiteral(
                         "Valor incorrecto. Ha de estar comprendido entre 0 y 4.0 intercambios."));
        QCOMPARE(p.texto(kDesayuno, kCereales), QStringLiteral("2.0"));

        // Un intercambio menos de cereales va a verduras y bollería.
        p.tecleaValor(QStringLiteral("1"));
        QCOMPARE(p.deslizador->value(), 10);
        QCOMPARE(p.texto(kDesayuno, kCereales), QStringLiteral("1.0"));
        QCOMPARE(p.texto(kDesayuno, kVerduras), QStringLiteral("1.5"));
        QCOMPARE(p.texto(kDesayuno, kBolleria), QStringLiteral("1.5"));
        QCOMPARE(respondedor.textos().size(), 1);
    }
};

QTEST_MAIN(PruebasMatrizIntercambios)
#include "test_matrizintercambios.moc"
