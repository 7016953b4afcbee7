// La maduración sexual y la edad ósea, abiertas desde la ficha del paciente y
// manejadas como lo haría el usuario sobre las ventanas reales (plataforma
// offscreen): elegir estadios, grabar, salir y volver a abrir desde la línea
// de tiempo.
#include <QFile>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QSlider>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>
#include <QtTest>

#include "anthropometry/edadosea.h"
#include "core/contexto.h"
#include "patients/pacientedeprueba.h"
#include "support/ventanasdeprueba.h"
#include "ui/anthropometry/dibujomano.h"
#include "ui/anthropometry/frmedadosea.h"
#include "ui/anthropometry/frmmaduracionsexual.h"
#include "ui/common/frmprincipal.h"
#include "ui/patients/frmpaciente.h"

using namespace trofalia;
using pruebas::BaseTemporal;
using pruebas::hijo;
using pruebas::Respondedor;

namespace {

QAction* accion(QWidget* ventana, const QString& barra, const QString& clave) {
    return hijo<QToolBar>(ventana, barra)->findChild<QAction*>(clave);
}

void pulsa(QWidget* ventana, const QString& barra, const QString& clave) {
    QAction* a = accion(ventana, barra, clave);
    QVERIFY2(a && a->isEnabled(), qPrintable(clave));
    a->trigger();
}

// Un evento nuevo desde el menú «Edades» de la ficha, en el orden de sus
// textos: la maduración ósea y luego la sexual.
void abreNuevo(ui::frmPRINCIPAL& principal, int entrada) {
    hijo<QMenu>(principal.paciente(), QStringLiteral("mnuEdades"))
        ->actions()
        .at(entrada)
        ->trigger();
}

// Doble clic en la única fila de la línea de tiempo, que debe ser `clase`.
void reabreDesdeLaFicha(ui::frmPRINCIPAL& principal, const QString& clase) {
    auto* eventos = hijo<QTableView>(principal.paciente(), QStringLiteral("grdEventos"));
    QCOMPARE(eventos->model()->rowCount(), 1);
    QCOMPARE(eventos->model()->index(0, 1).data().toString().trimmed(), clase);
    const QRect celda = eventos->visualRect(eventos->model()->index(0, 2));
    QTest::mouseClick(eventos->viewport(), Qt::LeftButton, {}, celda.center());
    QTest::mouseDClick(eventos->viewport(), Qt::LeftButton, {}, celda.center());
}

QString texto(QWidget* ventana, const QString& etiqueta) {
    return hijo<QLabel>(ventana, etiqueta)->text();
}

}  // namespace

class PruebasMaduracion : public QObject {
    Q_OBJECT
private slots:
    void maduracionSexualDeUnNino() {
        BaseTemporal base;
        const int id = pruebas::CreaPaciente(base.db(), QDate::currentDate().addYears(-13),
                                             QStringLiteral("M"), QStringLiteral("Luis"));
        ui::frmPRINCIPAL principal(base.db(), base.ruta());
        principal.Abrir();
        Respondedor usuario;
        principal.AbrePaciente(id);
        abreNuevo(principal, 1);
        ui::frmEstadiosSexuales* ventana = principal.maduracionSexual();
        QVERIFY(ventana->isVisible());
        QVERIFY(!principal.paciente()->isVisible());
        QCOMPARE(hijo<QGroupBox>(ventana, QStringLiteral("fraGenital"))->title(),
                 QStringLiteral("Desarrollo genital"));
        QCOMPARE(texto(ventana, QStringLiteral("lblEdadBiologica")), QStringLiteral("9.0"));
        QCOMPARE(texto(ventana, QStringLiteral("lblMarca")), QStringLiteral("<="));

        // Pulsar la ficha del estadio 2 lleva el deslizador a 3; el hueco
        // entre los estadios 2 y 3 del vello, a 4.
        QTest::mouseClick(hijo<QLabel>(ventana, QStringLiteral("lblEstadioGenital2")),
                          Qt::LeftButton);
        QCOMPARE(hijo<QSlider>(ventana, QStringLiteral("sldGenital"))->value(), 3);
        hijo<QToolButton>(ventana, QStringLiteral("btnEntrePiloso2"))->click();
        QCOMPARE(hijo<QSlider>(ventana, QStringLiteral("sldPiloso"))->value(), 4);
        // G2 11.64 y la media de P2 13.44 y P3 13.90: (11.64 + 13.67) / 2
        QCOMPARE(texto(ventana, QStringLiteral("lblEdadBiologica")), QStringLiteral("12.7"));
        QCOMPARE(texto(ventana, QStringLiteral("lblMarca")), QString());
        hijo<QSlider>(ventana, QStringLiteral("sldGenital"))->setValue(5);
        // G3 12.85: (12.85 + 13.67) / 2 = 13.26
        QCOMPARE(texto(ventana, QStringLiteral("lblEdadBiologica")), QStringLiteral("13.3"));

        pulsa(ventana, QStringLiteral("tlbPrincipal"), QStringLiteral("Grabar"));
        QTRY_COMPARE(usuario.ultimo(), QStringLiteral("Estadio grabado"));
        pulsa(ventana, QStringLiteral("tlbPrincipal"), QStringLiteral("Salir"));
        QVERIFY(!ventana->isVisible());
        QVERIFY(principal.paciente()->isVisible());

        reabreDesdeLaFicha(principal, QStringLiteral("Mad.Sexual"));
        QVERIFY(ventana->isVisible());
        QVERIFY(!accion(ventana, QStringLiteral("tlbPrincipal"), QStringLiteral("Grabar"))
                     ->isEnabled());
        QVERIFY(!hijo<QSlider>(ventana, QStringLiteral("sldGenital"))->isEnabled());
        QCOMPARE(hijo<QSlider>(ventana, QStringLiteral("sldGenital"))->value(), 5);
        QCOMPARE(hijo<QSlider>(ventana, QStringLiteral("sldPiloso"))->value(), 4);
        QCOMPARE(texto(ventana, QStringLiteral("lblEdadBiologica")), QStringLiteral("13.3"));
        principal.Cerrar(true);
    }

    void edadOseaDeUnaNinaConLaTablaImportada() {
        BaseTemporal base;
        const int id = pruebas::CreaPaciente(base.db(), QDate::currentDate().addYears(-10),
                                             QStringLiteral("F"));
        ui::frmPRINCIPAL principal(base.db(), base.ruta());
        principal.Abrir();
        Respondedor usuario;
        principal.AbrePaciente(id);
        abreNuevo(principal, 0);
        ui::frmModuloOseo* ventana = principal.edadOsea();
        QVERIFY(ventana->isVisible());
        QCOMPARE(texto(ventana, QStringLiteral("lblEdadRUS")),
                 QStringLiteral("Sin tabla de puntuaciones"));

        ventana->ImportaTabla(
            QStringLiteral(TROFALIA_PRUEBAS_ANTROPOMETRIA "/puntuaciones_inventadas.csv"));
        QCOMPARE(usuario.ultimo(),
                 QStringLiteral("Tabla de puntuaciones importada: 120 estadios."));
        QCOMPARE(texto(ventana, QStringLiteral("lblEdadRUS")), QStringLiteral("Faltan estadios"));

        for (int elemento = 1; elemento <= anthropometry::kElementosOseos; ++elemento) {
            hijo<QToolButton>(
                ventana, QStringLiteral("btnElemento%1").arg(elemento, 2, 10, QLatin1Char('0')))
                ->click();
            pulsa(ventana, QStringLiteral("tlbOseo"), QStringLiteral("Definir."));
            hijo<QToolButton>(ventana, QStringLiteral("btnEstadioB"))->click();
            if (elemento == 1) {
                QVERIFY(texto(ventana, QStringLiteral("lblPuntuaciones"))
                            .contains(QStringLiteral("RUS: 22")));
                QVERIFY(texto(ventana, QStringLiteral("lblDescripcion"))
                            .contains(QStringLiteral("pruebas.\n\nSegundo")));
            }
            pulsa(ventana, QStringLiteral("tlbOseo"), QStringLiteral("Aceptar"));
        }
        // La niña con sus puntuaciones y sus polinomios: RUS 13 × 22 = 286,
        // carpo 7 × 42 = 294, TW20 20 × 32 = 640.
        QCOMPARE(texto(ventana, QStringLiteral("lblEdadRUS")),
                 QStringLiteral("5.9 años (puntuación 286)"));
        QCOMPARE(texto(ventana, QStringLiteral("lblEdadCARP")),
                 QStringLiteral("3.9 años (puntuación 294)"));
        QCOMPARE(texto(ventana, QStringLiteral("lblEdadTW20")),
                 QStringLiteral("8.9 años (puntuación 640)"));
        pulsa(ventana, QStringLiteral("tlbPrincipal"), QStringLiteral("Grabar"));
        QTRY_COMPARE(usuario.ultimo(), QStringLiteral("Elemento grabado"));

        // La radiografía se guarda como JPEG con el id del estudio.
        const QString png = base.carpeta() + QStringLiteral("/mano.png");
        QImage imagen(60, 80, QImage::Format_RGB32);
        imagen.fill(Qt::gray);
        QVERIFY(imagen.save(png));
        QVERIFY(ventana->EstableceRadiografia(png));
        const int idEstudio =
            core::ValorEscalar(base.db(), QStringLiteral("SELECT MAX(id) FROM tPacienteEdadOsea"))
                .toInt();
        QCOMPARE(QImage(anthropometry::RutaRadiografiaEstudioOseo(idEstudio), "JPG").size(),
                 QSize(60, 80));
        QFile::remove(anthropometry::RutaRadiografiaEstudioOseo(idEstudio));

        pulsa(ventana, QStringLiteral("tlbPrincipal"), QStringLiteral("Salir"));
        reabreDesdeLaFicha(principal, QStringLiteral("Mad.Osea"));
        QVERIFY(ventana->isVisible());
        QVERIFY(
            !accion(ventana, QStringLiteral("tlbOseo"), QStringLiteral("Definir."))->isEnabled());
        QVERIFY(hijo<QToolButton>(ventana, QStringLiteral("btnElemento20"))
                    ->text()
                    .endsWith(QStringLiteral("Estadio: B")));
        QCOMPARE(texto(ventana, QStringLiteral("lblEdadRUS")),
                 QStringLiteral("5.9 años (puntuación 286)"));
        QCOMPARE(texto(ventana, QStringLiteral("lblEdadTW20")),
                 QStringLiteral("8.9 años (puntuación 640)"));
        principal.Cerrar(true);
    }

    // Cada uno de los veinte elementos tiene su hueso en el esquema de la
    // mano: resaltado, su centro toma el color de realce y ningún otro.
    void elEsquemaDeLaManoResaltaCadaElemento() {
        const QSize tamano(200, 280);
        for (int resaltado = 1; resaltado <= anthropometry::kElementosOseos; ++resaltado) {
            const QImage dibujo = ui::DibujaMano(resaltado, tamano).toImage();
            for (int elemento = 1; elemento <= anthropometry::kElementosOseos; ++elemento) {
                const QColor color =
                    dibujo.pixelColor(ui::CentroElementoOseo(elemento, tamano).toPoint());
                QCOMPARE(color == ui::ColorElementoResaltado(), elemento == resaltado);
            }
        }
    }

    // La vista del estadio: empieza en el del elemento o en la A, y sin
    // estadio no queda ninguna letra marcada y la barra lleva a la A.
    void laVistaDelEstadio() {
        BaseTemporal base;
        const int id = pruebas::CreaPaciente(base.db(), QDate::currentDate().addYears(-10),
                                             QStringLiteral("F"));
        ui::frmPRINCIPAL principal(base.db(), base.ruta());
        principal.Abrir();
        Respondedor usuario;
        principal.AbrePaciente(id);
        abreNuevo(principal, 0);
        ui::frmModuloOseo* ventana = principal.edadOsea();
        const auto elige = [&](int elemento) {
            hijo<QToolButton>(
                ventana, QStringLiteral("btnElemento%1").arg(elemento, 2, 10, QLatin1Char('0')))
                ->click();
            pulsa(ventana, QStringLiteral("tlbOseo"), QStringLiteral("Definir."));
        };
        const auto marcadas = [&] {
            QString letras;
            for (const QString& letra : QStringList{"A", "B", "C", "D", "E", "F", "G", "H", "I"}) {
                if (hijo<QToolButton>(ventana, QStringLiteral("btnEstadio") + letra)->isChecked()) {
                    letras += letra;
                }
            }
            return letras;
        };
        auto* barra = hijo<QSlider>(ventana, QStringLiteral("sldEstadio"));

        QVERIFY(!hijo<QToolButton>(ventana, QStringLiteral("btnElemento20"))->icon().isNull());
        elige(1);
        QCOMPARE(marcadas(), QStringLiteral("A"));
        QVERIFY(texto(ventana, QStringLiteral("lblPuntuaciones")).startsWith("Estadio A"));
        QVERIFY(!hijo<QLabel>(ventana, QStringLiteral("lblDibujoElemento"))->pixmap().isNull());
        hijo<QToolButton>(ventana, QStringLiteral("btnEstadioC"))->click();
        pulsa(ventana, QStringLiteral("tlbOseo"), QStringLiteral("Aceptar"));

        elige(2);
        QCOMPARE(marcadas(), QStringLiteral("A"));
        hijo<QToolButton>(ventana, QStringLiteral("btnSinEstadio"))->click();
        QCOMPARE(marcadas(), QString());
        QCOMPARE(texto(ventana, QStringLiteral("lblPuntuaciones")), QStringLiteral("Sin estadio"));
        barra->setValue(1);
        QCOMPARE(marcadas(), QStringLiteral("A"));
        hijo<QToolButton>(ventana, QStringLiteral("btnSinEstadio"))->click();
        pulsa(ventana, QStringLiteral("tlbOseo"), QStringLiteral("Aceptar"));
        QVERIFY(hijo<QToolButton>(ventana, QStringLiteral("btnElemento02"))
                    ->text()
                    .endsWith(QStringLiteral("Estadio: -")));

        elige(1);
        QCOMPARE(marcadas(), QStringLiteral("C"));
        QCOMPARE(barra->value(), 3);
        principal.Cerrar(true);
    }
};

int main(int argc, char** argv) {
    trofalia::pruebas::PreparaEntornoDePrueba();
    QApplication aplicacion(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Trofalia"));
    QApplication::setApplicationName(QStringLiteral("Trofalia"));
    PruebasMaduracion pruebas;
    return QTest::qExec(&pruebas, argc, argv);
}

#include "test_maduracion.moc"
