// Pruebas de las ventanas comunes con las ventanas reales (plataforma
// offscreen): presentación, ventana principal, política de errores, una sola
// copia, configuración con copias de seguridad, textos de Qt en español y el
// campo de fecha.
#include <QAbstractItemView>
#include <QAction>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSettings>
#include <QSignalSpy>
#include <QTabBar>
#include <QtTest>

#include "core/basededatos.h"
#include "core/configuracion.h"
#include "core/copiaseguridad.h"
#include "core/informe.h"
#include "core/numeros.h"
#include "core/registro.h"
#include "core/ubicaciones.h"
#include "support/ventanasdeprueba.h"
#include "ui/common/editorfecha.h"
#include "ui/common/frmconfiguracion.h"
#include "ui/common/frmpresentacion.h"
#include "ui/common/frmprincipal.h"
#include "ui/common/instanciaunica.h"
#include "ui/common/politicaerrores.h"
#include "ui/common/traducciones.h"
#include "ui/patients/frmlistadepacientes.h"

using namespace trofalia;
using pruebas::BaseTemporal;
using pruebas::Respondedor;

// Recibe los enlaces que el programa abriría en el navegador.
class ReceptorDeEnlaces : public QObject {
    Q_OBJECT
public:
    QList<QUrl> abiertos;
public slots:
    void abre(const QUrl& enlace) { abiertos << enlace; }
};

class PruebasVentanas : public QObject {
    Q_OBJECT
private slots:
    void presentacionMuestraVersionYHabilitaAceptarAlLlenarse() {
        ui::frmPresentacion presentacion;
        QCOMPARE(ui::frmPresentacion::TextoVersion(2, 3, 4), QStringLiteral("Versión 1.2.3.r4 "));
        auto* version = presentacion.findChild<QLabel*>(QStringLiteral("lblVersion"));
        QVERIFY(version->text().startsWith(QStringLiteral("Versión 1.")));
        auto* aceptar = presentacion.findChild<QPushButton*>(QStringLiteral("btnAceptar"));
        auto* barra = presentacion.findChild<QProgressBar*>(QStringLiteral("prbBarra"));
        QVERIFY(!aceptar->isEnabled());
        presentacion.show();
        presentacion.IniciaProgreso(std::chrono::milliseconds(0));
        QTRY_VERIFY(aceptar->isEnabled());
        QCOMPARE(barra->value(), 100);
    }

    void presentacionAlternaLosPaneles() {
        ui::frmPresentacion presentacion;
        presentacion.show();
        auto* creditos = presentacion.findChild<QWidget*>(QStringLiteral("fraCreditos"));
        auto* entidades = presentacion.findChild<QWidget*>(QStringLiteral("fraEntidades"));
        QTest::mouseClick(presentacion.findChild<QPushButton*>(QStringLiteral("btnCreditos")),
                          Qt::LeftButton);
        QVERIFY(creditos->isVisible() && !entidades->isVisible());
        const QString textoCreditos = ui::frmPresentacion::TextoCreditos();
        QVERIFY(textoCreditos.contains(QStringLiteral("Standard Reference, Release 28")));
        QVERIFY(textoCreditos.contains(QStringLiteral("2000 CDC Growth")));
        auto* btnEntidades = presentacion.findChild<QPushButton*>(QStringLiteral("btnEntidades"));
        QTest::mouseClick(btnEntidades, Qt::LeftButton);
        QVERIFY(!creditos->isVisible() && entidades->isVisible());
        QTest::mouseClick(btnEntidades, Qt::LeftButton);
        QVERIFY(!creditos->isVisible() && !entidades->isVisible());
    }

    void cerrarPreguntaSalvoCierreControlado() {
        BaseTemporal base;
        ui::frmPRINCIPAL principal(base.db(), base.ruta());
        principal.Abrir();
        QCOMPARE(principal.windowTitle(), QStringLiteral("Trofalia - Nutrición Ovalense"));
        Respondedor usuario;
        usuario.contesta(QMessageBox::No);
        principal.close();
        QCOMPARE(usuario.ultimo(), QStringLiteral("¿Está seguro que desea salir?"));
        QVERIFY(principal.isVisible());
        usuario.contesta(QMessageBox::Cancel);
        principal.close();
        QVERIFY(principal.isVisible());
        usuario.contesta(QMessageBox::Yes);
        principal.close();
        QVERIFY(!principal.isVisible());

        principal.Abrir();
        usuario.olvida();
        principal.Cerrar(true);
        QVERIFY(!principal.isVisible());
        QVERIFY(usuario.textos().isEmpty());
    }

    // El marco empieza con su tamaño de siempre, pero se maximiza (y vuelve).
    void elMarcoEmpiezaConSuTamanoYSeMaximiza() {
        QCOMPARE(ui::frmPRINCIPAL::TamanoInicial(96), QSize(1000, 718));
        QCOMPARE(ui::frmPRINCIPAL::TamanoInicial(96, QSize(1366, 700)), QSize(1000, 700));
        BaseTemporal base;
        ui::frmPRINCIPAL principal(base.db(), base.ruta());
        principal.Abrir();
        const QSize disponible = principal.screen()->availableSize();
        const QSize inicial = ui::frmPRINCIPAL::TamanoInicial(principal.logicalDpiX(), disponible);
        QCOMPARE(principal.size(), inicial);
        QVERIFY(principal.minimumSize() != principal.maximumSize());
        QVERIFY(principal.windowFlags() & Qt::WindowMaximizeButtonHint);
        principal.showMaximized();
        QTRY_VERIFY(principal.windowState() & Qt::WindowMaximized);
        QTRY_COMPARE(principal.frameGeometry().size(), disponible);
        principal.showNormal();
        QTRY_COMPARE(principal.size(), inicial);
        principal.Cerrar(true);
    }

    // F1 abre la ayuda tenga el foco quien lo tenga (si falta la página, lo
    // dice).
    void f1AbreLaAyuda() {
        BaseTemporal base;
        ui::frmPRINCIPAL principal(base.db(), base.ruta());
        principal.Abrir();
        QVERIFY(QTest::qWaitForWindowActive(&principal));
        Respondedor usuario;
        ReceptorDeEnlaces navegador;
        QDesktopServices::setUrlHandler(QStringLiteral("file"), &navegador, "abre");
        QTest::keyClick(principal.lista()->findChild<QLineEdit*>(QStringLiteral("txtFiltro")),
                        Qt::Key_F1);
        QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
        if (navegador.abiertos.isEmpty()) {
            QVERIFY(usuario.ultimo().startsWith(QStringLiteral("No se ha podido abrir la ayuda")));
        } else {
            QCOMPARE(navegador.abiertos.size(), 1);
            QVERIFY(navegador.abiertos.constFirst().path().contains(QStringLiteral("AyudaHTML/")));
        }
        principal.Cerrar(true);
    }

    void politicaDeErroresAvisaRegistraYAbandona() {
        QFile::remove(core::RutaRegistro());
        Respondedor usuario;
        bool despues = false;
        const bool correcto =
            ui::EjecutaProtegido(nullptr, QStringLiteral("guardar la visita"), [&] {
                throw core::ErrorBaseDeDatos(QStringLiteral("INSERT INTO tVisitas (id) VALUES (?)"),
                                             QStringLiteral("database is locked"));
                despues = true;
            });
        QVERIFY(!correcto);
        QVERIFY(!despues);
        QVERIFY(usuario.ultimo().contains(QStringLiteral("«guardar la visita» se ha cancelado")));
        QFile registro(core::RutaRegistro());
        QVERIFY(registro.open(QIODevice::ReadOnly));
        const QString linea = QString::fromUtf8(registro.readAll());
        QVERIFY(linea.contains(QStringLiteral("database is locked")));
    }

    void losBotonesDeLosMensajesEstanEnEspanol() {
        QMessageBox pregunta(QMessageBox::Question, QStringLiteral("Trofalia"),
                             QStringLiteral("¿Desea grabar?"),
                             QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        QMessageBox aviso(QMessageBox::Information, QStringLiteral("Trofalia"),
                          QStringLiteral("Grabado."), QMessageBox::Ok);
        pregunta.show();
        aviso.show();
        const auto texto = [](QMessageBox& caja, QMessageBox::StandardButton boton) {
            return caja.button(boton)->text().remove(QLatin1Char('&'));
        };
        QCOMPARE(texto(pregunta, QMessageBox::Yes), QStringLiteral("Sí"));
        QCOMPARE(texto(pregunta, QMessageBox::No), QStringLiteral("No"));
        QCOMPARE(texto(pregunta, QMessageBox::Cancel), QStringLiteral("Cancelar"));
        QCOMPARE(texto(aviso, QMessageBox::Ok), QStringLiteral("Aceptar"));
    }

    void losNumerosNoCambianConElIdioma() {
        QCOMPARE(QLocale().language(), QLocale::Spanish);
        QCOMPARE(core::FormatoNumero(1234.5, QStringLiteral("0.00")), QStringLiteral("1234.50"));
        QCOMPARE(core::NumeroTecleado(QStringLiteral("70.5")), std::optional<double>(70.5));
        QCOMPARE(core::NumeroTecleado(QStringLiteral("70,5")), std::optional<double>(70.5));
    }

    void laFechaSeTeclea_data() {
        QTest::addColumn<QString>("teclas");
        QTest::addColumn<QString>("mostrado");
        QTest::addColumn<QDate>("fecha");
        QTest::addColumn<QString>("alTerminar");
        QTest::newRow("dd/mm/aaaa") << "15/03/2016"
                                    << "15/03/2016" << QDate(2016, 3, 15) << "15/03/2016";
        QTest::newRow("solo cifras") << "15032016"
                                     << "15/03/2016" << QDate(2016, 3, 15) << "15/03/2016";
        QTest::newRow("d/m/aa") << "5/3/16"
                                << "5/3/16" << QDate(2016, 3, 5) << "05/03/2016";
        QTest::newRow("día 1 y mes 10") << "1/10/2016"
                                        << "1/10/2016" << QDate(2016, 10, 1) << "01/10/2016";
        QTest::newRow("con guiones") << "7-11-2019"
                                     << "7/11/2019" << QDate(2019, 11, 7) << "07/11/2019";
        QTest::newRow("no existe") << "31/02/2016"
                                   << "31/02/2016" << QDate() << "31/02/2016";
        QTest::newRow("año a medias") << "15/03/201"
                                      << "15/03/201" << QDate() << "15/03/201";
        QTest::newRow("letras") << "ab"
                                << "" << QDate() << "";
    }

    void laFechaSeTeclea() {
        QFETCH(QString, teclas);
        QFETCH(QString, mostrado);
        QFETCH(QDate, fecha);
        QFETCH(QString, alTerminar);
        ui::EditorFecha editor;
        QSignalSpy terminada(&editor, &ui::EditorFecha::edicionTerminada);
        editor.show();
        QTest::keyClicks(&editor, teclas);
        QCOMPARE(editor.text(), mostrado);
        QCOMPARE(editor.fecha(), fecha);
        QTest::keyClick(&editor, Qt::Key_Return);
        QCOMPARE(editor.text(), alTerminar);
        QCOMPARE(terminada.count(), 1);
    }

    void unAnioDeDosCifrasNoQuedaEnElFuturo() {
        const QDate hoy(2026, 3, 1);
        QCOMPARE(ui::LeeFechaTecleada(QStringLiteral("5/3/26"), hoy), QDate(2026, 3, 5));
        QCOMPARE(ui::LeeFechaTecleada(QStringLiteral("5/3/27"), hoy), QDate(1927, 3, 5));
        QCOMPARE(ui::LeeFechaTecleada(QStringLiteral("5/3/00"), hoy), QDate(2000, 3, 5));
        QCOMPARE(ui::LeeFechaTecleada(QStringLiteral("5/3/99"), hoy), QDate(1999, 3, 5));
        QCOMPARE(ui::LeeFechaTecleada(QStringLiteral("050327"), hoy), QDate(1927, 3, 5));
        // Cuatro cifras son el año tal cual.
        QCOMPARE(ui::LeeFechaTecleada(QStringLiteral("5/3/0027"), hoy), QDate(27, 3, 5));
    }

    void elCalendarioEstaEnEspanolYEmpiezaEnLunes() {
        // Dentro de una ventana que cancela con Escape.
        QWidget ventana;
        QAction cancelar(&ventana);
        cancelar.setShortcut(Qt::Key_Escape);
        cancelar.setShortcutContext(Qt::WidgetWithChildrenShortcut);
        ventana.addAction(&cancelar);
        QSignalSpy cancelaciones(&cancelar, &QAction::triggered);
        auto* editor = new ui::EditorFecha(&ventana);
        QSignalSpy terminada(editor, &ui::EditorFecha::edicionTerminada);
        ventana.show();
        editor->setFecha(QDate(2016, 3, 15));
        QTest::keyClick(editor, Qt::Key_Down, Qt::AltModifier);
        QCalendarWidget* calendario = editor->calendario();
        QVERIFY(calendario->isVisible());
        // Escape cierra el calendario y nada más.
        QTest::keyClick(calendario->findChild<QAbstractItemView*>(), Qt::Key_Escape);
        QVERIFY(!calendario->isVisible());
        QCOMPARE(cancelaciones.count(), 0);
        QCOMPARE(editor->text(), QStringLiteral("15/03/2016"));

        QTest::keyClick(editor, Qt::Key_F4);
        QVERIFY(calendario->isVisible());
        QCOMPARE(calendario->firstDayOfWeek(), Qt::Monday);
        QCOMPARE(calendario->selectedDate(), QDate(2016, 3, 15));
        QCOMPARE(calendario->locale().monthName(3), QStringLiteral("marzo"));
        QCOMPARE(calendario->locale().dayName(1, QLocale::ShortFormat).left(2),
                 QStringLiteral("lu"));
        emit calendario->activated(QDate(2016, 3, 16));
        QVERIFY(!calendario->isVisible());
        QCOMPARE(editor->text(), QStringLiteral("16/03/2016"));
        QCOMPARE(terminada.count(), 1);
    }

    void unaSegundaCopiaActivaLaPrimera() {
        const QString clave = QStringLiteral("prueba-%1").arg(QCoreApplication::applicationPid());
        ui::InstanciaUnica primera(clave);
        QVERIFY(primera.esPrimera());
        QSignalSpy activaciones(&primera, &ui::InstanciaUnica::activacionSolicitada);
        ui::InstanciaUnica segunda(clave);
        QVERIFY(!segunda.esPrimera());
        QVERIFY(segunda.activaLaOtra());
        QTRY_COMPARE(activaciones.count(), 1);
    }

    void configuracionAceptarGuardaElEspecialistaYLosComponentes() {
        BaseTemporal base;
        {
            ui::frmConfiguracion configuracion(base.db(), base.ruta());
            configuracion.show();
            escribe(&configuracion, QStringLiteral("txtValor1"), QStringLiteral("Pilar d'Ors"));
            escribe(&configuracion, QStringLiteral("txtValor4"),
                    QStringLiteral("consulta@ejemplo.es"));
            QCOMPARE(lista(&configuracion, 1)->count(), 13);
            QCOMPARE(lista(&configuracion, 2)->count(), 9);
            QListWidget* vitaminas = lista(&configuracion, 3);
            QCOMPARE(vitaminas->count(), 13);
            QVERIFY(vitaminas->item(0)->isSelected());   // vitamina A, mostrada por defecto
            QVERIFY(!vitaminas->item(1)->isSelected());  // retinol
            pulsaElemento(vitaminas, 0);
            pulsaElemento(vitaminas, 1);
            pulsaBoton(&configuracion, QStringLiteral("btnAceptar"));
            QVERIFY(!configuracion.isVisible());
            QCOMPARE(configuracion.result(), int(QDialog::Accepted));
        }
        const core::DatosEspecialista datos = core::LeeDatosEspecialista(base.db());
        QCOMPARE(datos.nombre, QStringLiteral("Pilar d'Ors"));
        QCOMPARE(datos.correo, QStringLiteral("consulta@ejemplo.es"));
        QVERIFY(!mostrado(base.db(), 23));
        QVERIFY(mostrado(base.db(), 24));
        QVERIFY(mostrado(base.db(), 34));
    }

    // La base de este puesto: un servidor se guarda sin contraseña, una cadena
    // que la lleva se rechaza sin guardar nada, y al volver a abrir la ventana
    // está lo elegido.
    void configuracionGuardaElServidorDeEstePuestoSinContrasena() {
        BaseTemporal base;
        core::GuardaServidor(QString());
        Respondedor usuario;
        {
            ui::frmConfiguracion configuracion(base.db(), base.ruta());
            usuario.ignora(&configuracion);
            configuracion.show();
            auto* servidor = configuracion.findChild<QRadioButton*>(QStringLiteral("optServidor"));
            QVERIFY(
                configuracion.findChild<QRadioButton*>(QStringLiteral("optLocal"))->isChecked());
            QVERIFY(!configuracion.findChild<QLineEdit*>(QStringLiteral("txtCadena"))->isEnabled());
            QTest::mouseClick(servidor, Qt::LeftButton);
            escribe(&configuracion, QStringLiteral("txtCadena"),
                    QStringLiteral("host=servidor dbname=trofalia password=secreta"));
            pulsaBoton(&configuracion, QStringLiteral("btnAceptar"));
            QVERIFY(usuario.ultimo().contains(QStringLiteral("no debe llevar la contraseña")));
            QVERIFY(configuracion.isVisible());
            QVERIFY(core::ServidorGuardado().isEmpty());
            escribe(&configuracion, QStringLiteral("txtCadena"),
                    QStringLiteral("host=servidor dbname=trofalia user=trofalia"));
            pulsaBoton(&configuracion, QStringLiteral("btnAceptar"));
            QVERIFY(!configuracion.isVisible());
        }
        QCOMPARE(core::ServidorGuardado(),
                 QStringLiteral("host=servidor dbname=trofalia user=trofalia"));
        {
            ui::frmConfiguracion configuracion(base.db(), base.ruta());
            configuracion.show();
            QVERIFY(
                configuracion.findChild<QRadioButton*>(QStringLiteral("optServidor"))->isChecked());
            QCOMPARE(configuracion.findChild<QLineEdit*>(QStringLiteral("txtCadena"))->text(),
                     QStringLiteral("host=servidor dbname=trofalia user=trofalia"));
            // Una base local de nuevo.
            QTest::mouseClick(configuracion.findChild<QRadioButton*>(QStringLiteral("optLocal")),
                              Qt::LeftButton);
            pulsaBoton(&configuracion, QStringLiteral("btnAceptar"));
        }
        QVERIFY(core::ServidorGuardado().isEmpty());
    }

    // Si los componentes no se pueden grabar, tampoco quedan los datos del
    // especialista: el aviso dice la verdad.
    void configuracionAceptarConUnFalloNoGuardaNada() {
        BaseTemporal base;
        const QString nombreAntes = core::LeeDatosEspecialista(base.db()).nombre;
        core::Ejecuta(base.db(),
                      QStringLiteral("CREATE TRIGGER falla BEFORE UPDATE ON mComponentes BEGIN "
                                     "SELECT RAISE(ABORT, 'fallo provocado'); END"));
        Respondedor usuario;
        ui::frmConfiguracion configuracion(base.db(), base.ruta());
        usuario.ignora(&configuracion);
        configuracion.show();
        escribe(&configuracion, QStringLiteral("txtValor1"), QStringLiteral("Otro nombre"));
        pulsaBoton(&configuracion, QStringLiteral("btnAceptar"));
        QVERIFY(usuario.ultimo().contains(QStringLiteral("no se ha guardado ningún cambio")));
        QVERIFY(configuracion.isVisible());
        QCOMPARE(core::LeeDatosEspecialista(base.db()).nombre, nombreAntes);
        QVERIFY(mostrado(base.db(), 23));
    }

    // La porción comestible vale desde el clic, pero los ajustes solo se
    // escriben con "Aceptar"; "Cancelar" devuelve el valor de antes.
    void porcionComestibleSeGuardaSoloAlAceptar_data() {
        QTest::addColumn<QString>("boton");
        QTest::addColumn<int>("guardada");
        QTest::newRow("Cancelar") << QStringLiteral("btnCancelar") << 0;
        QTest::newRow("Aceptar") << QStringLiteral("btnAceptar") << 1;
    }

    void porcionComestibleSeGuardaSoloAlAceptar() {
        QFETCH(QString, boton);
        QFETCH(int, guardada);
        BaseTemporal base;
        core::GuardaPorcionComestible(0);
        ui::frmConfiguracion configuracion(base.db(), base.ruta());
        configuracion.show();
        auto* porcion = configuracion.findChild<QCheckBox*>(QStringLiteral("chkPorcionComestible"));
        QVERIFY(!porcion->isChecked());
        QTest::mouseClick(porcion, Qt::LeftButton);
        QVERIFY(porcion->isChecked());
        QCOMPARE(core::UsarPorcionComestible(), 1);  // vale desde ya
        QCOMPARE(porcionGuardada(), 0);              // pero aún no se ha escrito
        pulsaBoton(&configuracion, boton);
        QCOMPARE(porcionGuardada(), guardada);
        QCOMPARE(core::UsarPorcionComestible(), guardada);
    }

    void copiaCambioYRestauracionDevuelvenLosDatos() {
        BaseTemporal base;
        const QString carpetaCopias = core::DirectorioCopiasDeSeguridad();
        QDir(carpetaCopias).removeRecursively();
        core::Ejecuta(base.db(),
                      QStringLiteral("INSERT INTO tPaciente (Apellidos, Nombres, Visible) VALUES "
                                     "('Original', 'Ana', TRUE)"));
        Respondedor usuario;
        ui::frmConfiguracion configuracion(base.db(), base.ruta());
        usuario.ignora(&configuracion);
        configuracion.show();
        eligePestanaCopias(&configuracion);
        pulsaBoton(&configuracion, QStringLiteral("btnBackup"));
        QCOMPARE(usuario.ultimo(), QStringLiteral("Copia de seguridad generada."));
        const QString copia =
            QDir(carpetaCopias).filePath(core::NombreCopiaDelDia(QDate::currentDate()));
        QVERIFY(QFileInfo(copia).isFile());

        // Otra copia el mismo día: pregunta; "No" conserva la primera.
        core::Ejecuta(base.db(), QStringLiteral("UPDATE tPaciente SET Apellidos = 'Cambiado'"));
        usuario.contesta(QMessageBox::No);
        pulsaBoton(&configuracion, QStringLiteral("btnBackup"));
        QCOMPARE(usuario.ultimo(), QStringLiteral("Ya existe una copia de seguridad de este día, "
                                                  "¿Desea sobreescribirla?"));
        QCOMPARE(pacienteEn(copia), QStringLiteral("Original"));

        auto* lista = configuracion.findChild<QListWidget*>(QStringLiteral("lstBackups"));
        QCOMPARE(lista->count(), 1);
        pulsaElemento(lista, 0);
        QSignalSpy restaurada(&configuracion, &ui::frmConfiguracion::baseRestaurada);
        pruebas::BotonesPorDefecto defecto;
        usuario.contesta(QMessageBox::Yes);
        pulsaBoton(&configuracion, QStringLiteral("btnRestore"));
        QCOMPARE(restaurada.count(), 1);
        // Sobreescribir los datos actuales es lo peligroso: el botón por
        // defecto es "No".
        const QString pregunta = usuario.textos().at(usuario.textos().size() - 2);
        QVERIFY(pregunta.startsWith(QStringLiteral("Por favor, confirme la restauración")));
        QCOMPARE(defecto.de(pregunta), QMessageBox::No);
        QVERIFY(usuario.ultimo().startsWith(QStringLiteral(
            "Se ha restaurado la base de datos. Trofalia se cerrará para aplicar los cambios.")));
        QCOMPARE(pacienteEn(base.ruta()), QStringLiteral("Original"));
        QDir(carpetaCopias).removeRecursively();
    }

    void unaCopiaAjenaSeRechazaSinTocarLaBase() {
        BaseTemporal base;
        const QString carpetaCopias = core::DirectorioCopiasDeSeguridad();
        QDir(carpetaCopias).removeRecursively();
        QDir().mkpath(carpetaCopias);
        QFile ajena(QDir(carpetaCopias).filePath(QStringLiteral("QBD-01.01.20.bkp")));
        QVERIFY(ajena.open(QIODevice::WriteOnly));
        ajena.write("esto no es una base de datos de Trofalia");
        ajena.close();
        core::Ejecuta(base.db(), QStringLiteral("INSERT INTO tPaciente (Apellidos, Visible) "
                                                "VALUES ('Intacto', TRUE)"));

        Respondedor usuario;
        ui::frmConfiguracion configuracion(base.db(), base.ruta());
        usuario.ignora(&configuracion);
        QSignalSpy restaurada(&configuracion, &ui::frmConfiguracion::baseRestaurada);
        configuracion.show();
        eligePestanaCopias(&configuracion);
        pulsaElemento(configuracion.findChild<QListWidget*>(QStringLiteral("lstBackups")), 0);
        pulsaBoton(&configuracion, QStringLiteral("btnRestore"));
        QCOMPARE(restaurada.count(), 0);
        QVERIFY(usuario.ultimo().startsWith(QStringLiteral("No se puede restaurar")));
        QVERIFY(base.db().isOpen());
        QCOMPARE(core::ValorEscalar(base.db(), QStringLiteral("SELECT Apellidos FROM tPaciente"))
                     .toString(),
                 QStringLiteral("Intacto"));
        QDir(carpetaCopias).removeRecursively();
    }

private:
    static void escribe(QWidget* ventana, const QString& campo, const QString& texto) {
        auto* edit = ventana->findChild<QLineEdit*>(campo);
        QVERIFY2(edit, qPrintable(campo));
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        QTest::keyClicks(edit, texto);
    }
    static void pulsaBoton(QWidget* ventana, const QString& nombre) {
        auto* boton = ventana->findChild<QPushButton*>(nombre);
        QVERIFY2(boton, qPrintable(nombre));
        QTest::mouseClick(boton, Qt::LeftButton);
    }
    // Elegir la pestaña de copias rellena su lista.
    static void eligePestanaCopias(QWidget* ventana) {
        QTabBar* pestanas = ventana->findChild<QTabBar*>();
        QTest::mouseClick(pestanas, Qt::LeftButton, {}, pestanas->tabRect(2).center());
    }
    static QListWidget* lista(QWidget* ventana, int grupo) {
        return ventana->findChild<QListWidget*>(QStringLiteral("lstComponentes%1").arg(grupo));
    }
    static void pulsaElemento(QListWidget* lista, int fila) {
        const QRect rect = lista->visualItemRect(lista->item(fila));
        QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, rect.center());
    }
    static bool mostrado(const QSqlDatabase& db, int id) {
        return core::ValorEscalar(
                   db, QStringLiteral("SELECT PreMostrado FROM mComponentes WHERE id = ?"), {id})
            .toBool();
    }
    static int porcionGuardada() {
        return QSettings(QStringLiteral("Trofalia"), QStringLiteral("Trofalia"))
            .value(QStringLiteral("Configuracion/PorcionComestible"))
            .toInt();
    }
    static QString pacienteEn(const QString& ruta) {
        const QString conexion = QStringLiteral("lectura-") + QUuid::createUuid().toString();
        QString apellidos;
        {
            QSqlDatabase db = core::AbreSQLite(ruta, conexion);
            apellidos = core::ValorEscalar(db, QStringLiteral("SELECT Apellidos FROM tPaciente"))
                            .toString();
        }
        core::CierraConexion(conexion);
        return apellidos;
    }
};

int main(int argc, char** argv) {
    trofalia::pruebas::PreparaEntornoDePrueba();
    trofalia::pruebas::UsaPantallaDe(QSize(1366, 768));
    QApplication aplicacion(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Trofalia"));
    QApplication::setApplicationName(QStringLiteral("Trofalia"));
    ui::InstalaTraduccionesQt(aplicacion);
    PruebasVentanas pruebas;
    return QTest::qExec(&pruebas, argc, argv);
}

#include "test_ventanas.moc"
