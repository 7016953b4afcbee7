// La lista de pacientes y la ficha del paciente, manejadas como lo haría el
// usuario sobre las ventanas reales (plataforma offscreen).
#include <QComboBox>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QToolBar>
#include <QtTest>

#include "core/basededatos.h"
#include "core/contexto.h"
#include "core/sqltransaction.h"
#include "core/textobusqueda.h"
#include "support/ventanasdeprueba.h"
#include "ui/anthropometry/frmvisitas.h"
#include "ui/common/editorfecha.h"
#include "ui/common/frmprincipal.h"
#include "ui/common/frmubicacionenencuesta.h"
#include "ui/common/traducciones.h"
#include "ui/patients/fotopaciente.h"
#include "ui/patients/frmlistadepacientes.h"
#include "ui/patients/frmpaciente.h"
#include "ui/patients/modelolistapacientes.h"
#include "ui/surveys/frmcomposicionencuesta.h"

using namespace trofalia;
using pruebas::BaseTemporal;
using pruebas::hijo;
using pruebas::Respondedor;

namespace {

void pulsa(QWidget* ventana, const QString& barra, const QString& clave) {
    hijo<QToolBar>(ventana, barra)->findChild<QAction*>(clave)->trigger();
}

void escribe(QWidget* ventana, const QString& campo, const QString& texto) {
    auto* edit = hijo<QLineEdit>(ventana, campo);
    edit->clear();
    // QTest solo teclea ASCII; el resto se inserta como lo haría un método de
    // entrada.
    for (const QChar c : texto) {
        if (c.unicode() < 128) {
            QTest::keyClick(edit, c.toLatin1());
        } else {
            edit->insert(QString(c));
        }
    }
}

// Con su clave de búsqueda, como la escribe el repositorio.
int insertaPaciente(const QSqlDatabase& db, const QString& apellidos, const QString& nombres,
                    const QDate& alta, bool visible = true) {
    return core::InsertaYDevuelveClave(
        db,
        QStringLiteral("INSERT INTO tPaciente (Apellidos, Nombres, ClaveBusqueda, Sexo, "
                       "FechaNacimiento, FechaAlta, Visible) VALUES (?, ?, ?, 'F', ?, ?, ?)"),
        {apellidos, nombres, core::ClaveDeBusqueda({apellidos, nombres}), QDate(1980, 5, 17), alta,
         visible});
}

// Teclea `texto` en el campo de fecha vacío, tecla a tecla, como el usuario.
void tecleaFecha(QWidget* ventana, const QString& campo, const QString& texto) {
    auto* edit = hijo<ui::EditorFecha>(ventana, campo);
    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, texto);
}

// Abre con doble clic la fila de la lista de pacientes.
void abreDesdeLista(ui::frmPRINCIPAL& principal, int fila = 0) {
    auto* rejilla = hijo<QTableView>(principal.lista(), QStringLiteral("grdPacientes"));
    const QRect celda = rejilla->visualRect(rejilla->model()->index(fila, 2));
    QTest::mouseClick(rejilla->viewport(), Qt::LeftButton, {}, celda.center());
    QTest::mouseDClick(rejilla->viewport(), Qt::LeftButton, {}, celda.center());
}

// Elige en el combo la entrada con ese texto, como lo haría el usuario.
void elige(QWidget* ventana, const QString& combo, const QString& texto) {
    auto* lista = hijo<QComboBox>(ventana, combo);
    const int indice = lista->findText(texto);
    if (indice < 0) {
        qFatal("El combo %s no tiene «%s»", qPrintable(combo), qPrintable(texto));
    }
    lista->setCurrentIndex(indice);
}

void pulsaFila(QTableView* tabla, int fila) {
    const QRect celda = tabla->visualRect(tabla->model()->index(fila, 1));
    QTest::mouseClick(tabla->viewport(), Qt::LeftButton, {}, celda.center());
}

void dobleClicEnFila(QTableView* tabla, int fila) {
    pulsaFila(tabla, fila);
    const QRect celda = tabla->visualRect(tabla->model()->index(fila, 1));
    QTest::mouseDClick(tabla->viewport(), Qt::LeftButton, {}, celda.center());
}

QStringList columna(QTableView* tabla, int col) {
    QStringList valores;
    for (int fila = 0; fila < tabla->model()->rowCount(); ++fila) {
        valores << tabla->model()->index(fila, col).data().toString();
    }
    return valores;
}

}  // namespace

class PruebasPacientes : public QObject {
    Q_OBJECT
private slots:
    void altaConValidacionYApostrofoYReapertura() {
        BaseTemporal base;
        ui::frmPRINCIPAL principal(base.db(), base.ruta());
        principal.Abrir();
        Respondedor usuario;

        hijo<QPushButton>(principal.lista(), QStringLiteral("btnNuevoPaciente"))->click();
        ui::frmPaciente* ficha = principal.paciente();
        QCOMPARE(core::ContextoActual::instancia().IdPacienteActual(), -1);
        QCOMPARE(principal.franja()->textoPaciente(), QStringLiteral(" No hay paciente activo."));
        QCOMPARE(principal.franja()->textoEvento(), QStringLiteral("Ficha de Paciente  "));
        QVERIFY(ficha->enEdicion());

        // La fecha de nacimiento empieza vacía: sin ella, ni nombre ni
        // apellidos, un solo aviso con tres líneas. Nacido mañana (la regla es
        // relativa a hoy), el mismo aviso.
        auto* nacimiento = hijo<ui::EditorFecha>(ficha, QStringLiteral("dtpFechaNacimiento"));
        QVERIFY(nacimiento->text().isEmpty());
        const QString tresLineas = QStringLiteral(
            "Atención:\n - Faltan Nombres\n - Faltan "
            "Apellidos\n - Error en Fecha");
        pulsa(ficha, QStringLiteral("tlbPrincipal"), QStringLiteral("Grabar"));
        QCOMPARE(usuario.textos(), QStringList{tresLineas});
        tecleaFecha(ficha, QStringLiteral("dtpFechaNacimiento"),
                    QDate::currentDate().addDays(1).toString(QStringLiteral("dd/MM/yyyy")));
        pulsa(ficha, QStringLiteral("tlbPrincipal"), QStringLiteral("Grabar"));
        QCOMPARE(usuario.textos(), (QStringList{tresLineas, tresLineas}));
        QCOMPARE(ficha->idPaciente(), -1);

        escribe(ficha, QStringLiteral("txtNombres"), QStringLiteral("Mercè"));
        escribe(ficha, QStringLiteral("txtApellidos"), QStringLiteral("d'Ors García"));
        escribe(ficha, QStringLiteral("txtTelefono"), QStringLiteral("600 111 222"));
        elige(ficha, QStringLiteral("cmbSexo"), QStringLiteral("Mujer"));
        elige(ficha, QStringLiteral("cmbEstadoCivil"), QStringLiteral("Viudo/a"));
        tecleaFecha(ficha, QStringLiteral("dtpFechaNacimiento"), QStringLiteral("17/05/1980"));
        QCOMPARE(nacimiento->text(), QStringLiteral("17/05/1980"));
        pulsa(ficha, QStringLiteral("tlbPrincipal"), QStringLiteral("Grabar"));
        QCOMPARE(usuario.ultimo(), QStringLiteral("El paciente ha sido grabado correctamente."));
        QVERIFY(ficha->idPaciente() > 0);
        QVERIFY(!ficha->enEdicion());
        QCOMPARE(core::ContextoActual::instancia().IdPacienteActual(), ficha->idPaciente());
        QCOMPARE(principal.franja()->textoPaciente(), QStringLiteral("Mercè d'Ors García"));
        QCOMPARE(core::ValorEscalar(base.db(), QStringLiteral("SELECT FechaNacimiento FROM "
                                                              "tPaciente"))
                     .toDate(),
                 QDate(1980, 5, 17));
        QVERIFY(QRegularExpression(QStringLiteral("^\\d+ años \\d+ meses$"))
                    .match(hijo<QLabel>(ficha, QStringLiteral("lblEdadColoquial"))->text())
                    .hasMatch());

        pulsa(ficha, QStringLiteral("tlbPrincipal"), QStringLiteral("Salir"));
        QVERIFY(principal.muestraLista());
        auto* rejilla = hijo<QTableView>(principal.lista(), QStringLiteral("grdPacientes"));
        QCOMPARE(columna(rejilla, 2), QStringList{QStringLiteral("d'Ors García, Mercè")});
        rejilla->setCurrentIndex(rejilla->model()->index(0, 2));
        hijo<QPushButton>(principal.lista(), QStringLiteral("btnMostrarPaciente"))->click();
        QCOMPARE(hijo<QLineEdit>(ficha, QStringLiteral("txtApellidos"))->text(),
                 QStringLiteral("d'Ors García"));
        QCOMPARE(hijo<QComboBox>(ficha, QStringLiteral("cmbSexo"))->currentText(),
                 QStringLiteral("Mujer"));
        QCOMPARE(hijo<QComboBox>(ficha, QStringLiteral("cmbEstadoCivil"))->currentText(),
                 QStringLiteral("Viudo/a"));
        QCOMPARE(core::ValorEscalar(base.db(),
                                    QStringLiteral("SELECT Sexo || EstadoCivil FROM tPaciente"))
                     .toString(),
                 QStringLiteral("F6"));
        QCOMPARE(hijo<QLineEdit>(ficha, QStringLiteral("txtTelefono"))->text(),
                 QStringLiteral("600 111 222"));

        // Edición: cambia la provincia.
        pulsa(ficha, QStringLiteral("tlbPrincipal"), QStringLiteral("Editar"));
        escribe(ficha, QStringLiteral("txtProvincia"), QStringLiteral("Lleida"));
        pulsa(ficha, QStringLiteral("tlbPrincipal"), QStringLiteral("Grabar"));
        QCOMPARE(usuario.ultimo(), QStringLiteral("Datos actualizados correctamente!"));
        QCOMPARE(core::ValorEscalar(base.db(), QStringLiteral("SELECT Provincia FROM tPaciente"))
                     .toString(),
                 QStringLiteral("Lleida"));
        principal.Cerrar(true);
    }

    void mostrarSinSeleccionYListaVacia() {
        BaseTemporal base;
        ui::frmPRINCIPAL principal(base.db(), base.ruta());
        principal.Abrir();
        Respondedor usuario;
        QCOMPARE(principal.lista()->filasVisibles(), 0);
        hijo<QPushButton>(principal.lista(), QStringLiteral("btnMostrarPaciente"))->click();
        QCOMPARE(usuario.ultimo(), QStringLiteral("No hay paciente que mostrar!"));
        principal.Cerrar(true);
    }

    void telefonosAgregarPrincipalYBorrar() {
        BaseTemporal base;
        const int id = insertaPaciente(base.db(), QStringLiteral("Pérez"), QStringLiteral("Luis"),
                                       QDate(2025, 1, 1));
        ui::frmPRINCIPAL principal(base.db(), base.ruta());
        principal.Abrir();
        Respondedor usuario;
        abreDesdeLista(principal);
        ui::frmPaciente* ficha = principal.paciente();
        pulsa(ficha, QStringLiteral("tlbPrincipal"), QStringLiteral("Editar"));
        hijo<QAbstractButton>(ficha, QStringLiteral("btnTelefonos"))->click();
        auto* lista = hijo<QListWidget>(ficha, QStringLiteral("lstTelefonos"));

        hijo<QPushButton>(ficha, QStringLiteral("btnAgregarTelefono"))->click();
        QCOMPARE(usuario.ultimo(), QStringLiteral("Ingrese un número telefónico para agregar!"));

        escribe(ficha, QStringLiteral("txtNuevoTelefono"), QStringLiteral("911 000 001"));
        hijo<QPushButton>(ficha, QStringLiteral("btnAgregarTelefono"))->click();
        escribe(ficha, QStringLiteral("txtNuevoTelefono"), QStringLiteral("911 000 002"));
        hijo<QPushButton>(ficha, QStringLiteral("btnAgregarTelefono"))->click();
        QCOMPARE(lista->count(), 2);
        QCOMPARE(lista->item(0)->text(), QStringLiteral("911 000 001"));  // el primero es principal
        QCOMPARE(hijo<QLineEdit>(ficha, QStringLiteral("txtTelefono"))->text(),
                 QStringLiteral("911 000 001"));

        escribe(ficha, QStringLiteral("txtNuevoTelefono"), QStringLiteral("600 999 999"));
        hijo<QPushButton>(ficha, QStringLiteral("btnAgregarTelefonoPrincipal"))->click();
        QCOMPARE(lista->item(0)->text(), QStringLiteral("600 999 999"));
        QCOMPARE(principales(base.db(), id), 1);

        lista->setCurrentRow(2);
        const QString elegido = lista->item(2)->text();
        hijo<QPushButton>(ficha, QStringLiteral("btnEstablecerPrincipal"))->click();
        QCOMPARE(lista->item(0)->text(), elegido);
        QCOMPARE(principales(base.db(), id), 1);

        // Borrar el principal: el primero que queda pasa a serlo.
        lista->setCurrentRow(0);
        hijo<QPushButton>(ficha, QStringLiteral("btnEliminarTelefono"))->click();
        QCOMPARE(lista->count(), 2);
        QCOMPARE(principales(base.db(), id), 1);
        QCOMPARE(lista->item(0)->text(), QStringLiteral("911 000 001"));
        lista->setCurrentRow(0);
        hijo<QPushButton>(ficha, QStringLiteral("btnEliminarTelefono"))->click();
        lista->setCurrentRow(0);
        hijo<QPushButton>(ficha, QStringLiteral("btnEliminarTelefono"))->click();
        QCOMPARE(lista->count(), 0);
        QCOMPARE(principales(base.db(), id), 0);
        lista->setCurrentRow(-1);
        hijo<QPushButton>(ficha, QStringLiteral("btnEliminarTelefono"))->click();
        QCOMPARE(usuario.ultimo(), QStringLiteral("Seleccione antes un número de teléfono"));
        principal.Cerrar(true);
    }

    void unPacienteNuevoNoAdmiteTelefonosFotoNiObservaciones() {
        BaseTemporal base;
        ui::frmPRINCIPAL principal(base.db(), base.ruta());
        principal.Abrir();
        Respondedor usuario;
        hijo<QPushButton>(principal.lista(), QStringLiteral("btnNuevoPaciente"))->click();
        ui::frmPaciente* ficha = principal.paciente();
        hijo<QAbstractButton>(ficha, QStringLiteral("btnTelefonos"))->click();
        escribe(ficha, QStringLiteral("txtNuevoTelefono"), QStringLiteral("911 000 001"));
        hijo<QPushButton>(ficha, QStringLiteral("btnAgregarTelefono"))->click();
        QCOMPARE(usuario.ultimo(), QStringLiteral("No puede agregar telefonos adicioanales a un "
                                                  "paciente no grabado."));
        hijo<QPushButton>(ficha, QStringLiteral("btnAgregarTelefonoPrincipal"))->click();
        QCOMPARE(usuario.ultimo(),
                 QStringLiteral("No le puede agregar telefonos adicionales a un paciente nuevo"));
        // Su botón de observaciones está deshabilitado; la ficha se niega igual.
        QVERIFY(!hijo<QPushButton>(ficha, QStringLiteral("btnObservaciones"))->isEnabled());
        ficha->GrabaObservaciones();
        QCOMPARE(usuario.ultimo(), QStringLiteral("Para agregar observaciones debe primero dar de "
                                                  "alta al paciente."));
        QTest::mouseDClick(hijo<QLabel>(ficha, QStringLiteral("pctFoto")), Qt::LeftButton);
        QCOMPARE(usuario.ultimo(), QStringLiteral("No puede agregarle la foto a un paciente en "
                                                  "proceso de ingreso"));
        pulsa(ficha, QStringLiteral("tlbPrincipal"), QStringLiteral("Cancelar"));
        QVERIFY(principal.muestraLista());
        principal.Cerrar(true);
    }

    void filtroPorNombreConApostrofoYSinOcultos() {
        BaseTemporal base;
        insertaPaciente(base.db(), QStringLiteral("García"), QStringLiteral("Ana"),
                        QDate(2025, 1, 1));
        insertaPaciente(base.db(), QStringLiteral("López"), QStringLiteral("Edgar"),
                        QDate(2025, 3, 1));
        insertaPaciente(base.db(), QStringLiteral("Garrido"), QStringLiteral("Oculto"),
                        QDate(2025, 4, 1), false);
        insertaPaciente(base.db(), QStringLiteral("O'Neill"), QStringLiteral("Rosa"),
                        QDate(2025, 2, 1));
        insertaPaciente(base.db(), QStringLiteral("Ruiz"), QStringLiteral("Tomás"),
                        QDate(2025, 5, 1));
        ui::frmPRINCIPAL principal(base.db(), base.ruta());
        principal.Abrir();
        auto* rejilla = hijo<QTableView>(principal.lista(), QStringLiteral("grdPacientes"));
        QCOMPARE(columna(rejilla, 2),
                 (QStringList{"Ruiz, Tomás", "López, Edgar", "O'Neill, Rosa", "García, Ana"}));

        escribe(principal.lista(), QStringLiteral("txtFiltro"), QStringLiteral("gar"));
        QCOMPARE(columna(rejilla, 2), (QStringList{"López, Edgar", "García, Ana"}));
        escribe(principal.lista(), QStringLiteral("txtFiltro"), QStringLiteral("garcia"));
        QCOMPARE(columna(rejilla, 2), QStringList{QStringLiteral("García, Ana")});
        escribe(principal.lista(), QStringLiteral("txtFiltro"), QStringLiteral("TOMAS RUIZ"));
        QCOMPARE(columna(rejilla, 2), QStringList{QStringLiteral("Ruiz, Tomás")});
        escribe(principal.lista(), QStringLiteral("txtFiltro"), QStringLiteral("o'n"));
        QCOMPARE(columna(rejilla, 2), QStringList{QStringLiteral("O'Neill, Rosa")});
        escribe(principal.lista(), QStringLiteral("txtFiltro"), QStringLiteral("%"));
        QCOMPARE(columna(rejilla, 2), QStringList());
        escribe(principal.lista(), QStringLiteral("txtFiltro"), QStringLiteral("   "));
        QCOMPARE(hijo<QLineEdit>(principal.lista(), QStringLiteral("txtFiltro"))->text(),
                 QString());
        QCOMPARE(columna(rejilla, 2).size(), 4);
        principal.Cerrar(true);
    }

    // Intro abre el paciente elegido, Tab sale de la rejilla hacia "Nuevo",
    // Ctrl+N da de alta uno nuevo y la columna ID cabe con seis cifras.
    void tecladoEnLaLista() {
        BaseTemporal base;
        core::Ejecuta(
            base.db(),
            QStringLiteral("INSERT INTO tPaciente (id, Apellidos, Nombres, ClaveBusqueda, "
                           "Sexo, FechaNacimiento, FechaAlta, Visible) VALUES (123456, "
                           "'Soler', 'Nuria', 'soler nuria', 'F', '1980-05-17', "
                           "'2025-01-01', TRUE)"));
        ui::frmPRINCIPAL principal(base.db(), base.ruta());
        principal.Abrir();
        QVERIFY(QTest::qWaitForWindowActive(&principal));
        auto* rejilla = hijo<QTableView>(principal.lista(), QStringLiteral("grdPacientes"));
        // El ancho que la propia rejilla pide para mostrar "123456" entero.
        const int necesario = static_cast<QAbstractItemView*>(rejilla)->sizeHintForColumn(0);
        QVERIFY2(rejilla->columnWidth(0) >= necesario,
                 qPrintable(QStringLiteral("%1 < %2").arg(rejilla->columnWidth(0)).arg(necesario)));
        QCOMPARE(QApplication::focusWidget(),
                 hijo<QWidget>(principal.lista(), QStringLiteral("txtFiltro")));

        rejilla->setFocus();
        rejilla->setCurrentIndex(rejilla->model()->index(0, 2));
        QTest::keyClick(rejilla, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(),
                 hijo<QWidget>(principal.lista(), QStringLiteral("btnNuevoPaciente")));

        rejilla->setFocus();
        QTest::keyClick(rejilla, Qt::Key_Return);
        QVERIFY(!principal.muestraLista());
        QCOMPARE(principal.paciente()->idPaciente(), 123456);
        pulsa(principal.paciente(), QStringLiteral("tlbPrincipal"), QStringLiteral("Salir"));
        QVERIFY(principal.muestraLista());

        QTest::keyClick(hijo<QWidget>(principal.lista(), QStringLiteral("txtFiltro")), Qt::Key_N,
                        Qt::ControlModifier);
        QVERIFY(!principal.muestraLista());
        QCOMPARE(principal.paciente()->idPaciente(), -1);
        QVERIFY(principal.paciente()->enEdicion());
        principal.Cerrar(true);
    }

    // Tab recorre los datos en el orden en que se ven y sale de las
    // observaciones; Escape con cambios pregunta ("No" por defecto) y sin
    // cambios solo deja la edición; Ctrl+S graba.
    void tecladoEnLaFicha() {
        BaseTemporal base;
        insertaPaciente(base.db(), QStringLiteral("Vidal"), QStringLiteral("Jon"),
                        QDate(2025, 1, 1));
        ui::frmPRINCIPAL principal(base.db(), base.ruta());
        principal.Abrir();
        Respondedor usuario;
        pruebas::BotonesPorDefecto defecto;
        abreDesdeLista(principal);
        ui::frmPaciente* ficha = principal.paciente();
        const auto activa = [&principal] {
            // La plataforma de pruebas no devuelve la activación al cerrar una caja.
            principal.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&principal));
        };
        activa();

        auto* observaciones = hijo<QPlainTextEdit>(ficha, QStringLiteral("txtObservaciones"));
        observaciones->setFocus();
        QTest::keyClicks(observaciones, QStringLiteral("Celiaca"));
        QTest::keyClick(observaciones, Qt::Key_Tab);
        QCOMPARE(observaciones->toPlainText(), QStringLiteral("Celiaca"));
        QCOMPARE(QApplication::focusWidget(),
                 hijo<QWidget>(ficha, QStringLiteral("btnObservaciones")));
        hijo<QPushButton>(ficha, QStringLiteral("btnObservaciones"))->click();
        activa();

        pulsa(ficha, QStringLiteral("tlbPrincipal"), QStringLiteral("Editar"));
        QCOMPARE(QApplication::focusWidget(), hijo<QWidget>(ficha, QStringLiteral("txtNombres")));
        const QStringList orden = {
            "txtApellidos", "cmbSexo",   "dtpFechaNacimiento", "txtDNI",          "cmbEstadoCivil",
            "txtDireccion", "txtCiudad", "txtProvincia",       "txtCodigoPostal", "txtTelefono",
            "btnTelefonos", "txtEmail",  "txtEstudios",        "txtOcupacion",    "txtHobbies"};
        for (const QString& siguiente : orden) {
            QWidget* actual = QApplication::focusWidget();
            // La fecha pasa antes por el día, el mes y el año.
            for (int seccion = 0; seccion < 4 && QApplication::focusWidget() == actual; ++seccion) {
                QTest::keyClick(actual, Qt::Key_Tab);
            }
            QCOMPARE(QApplication::focusWidget()->objectName(), siguiente);
        }

        escribe(ficha, QStringLiteral("txtProvincia"), QStringLiteral("Lleida"));
        usuario.contesta(QMessageBox::No);
        QTest::keyClick(hijo<QWidget>(ficha, QStringLiteral("txtProvincia")), Qt::Key_Escape);
        QCOMPARE(usuario.ultimo(), QStringLiteral("¿Desea descartar los cambios del paciente?"));
        QCOMPARE(defecto.de(usuario.ultimo()), QMessageBox::No);
        QVERIFY(ficha->enEdicion());
        activa();
        QTest::keyClick(hijo<QWidget>(ficha, QStringLiteral("txtProvincia")), Qt::Key_S,
                        Qt::ControlModifier);
        QCOMPARE(usuario.ultimo(), QStringLiteral("Datos actualizados correctamente!"));
        QCOMPARE(core::ValorEscalar(base.db(), QStringLiteral("SELECT Provincia FROM tPaciente"))
                     .toString(),
                 QStringLiteral("Lleida"));

        // Sin cambios, Escape deja la edición sin preguntar.
        activa();
        usuario.olvida();
        pulsa(ficha, QStringLiteral("tlbPrincipal"), QStringLiteral("Editar"));
        QTest::keyClick(hijo<QWidget>(ficha, QStringLiteral("txtNombres")), Qt::Key_Escape);
        QVERIFY(!ficha->enEdicion());
        QVERIFY(usuario.textos().isEmpty());

        // Con cambios y "Sí", vuelve lo guardado.
        pulsa(ficha, QStringLiteral("tlbPrincipal"), QStringLiteral("Editar"));
        escribe(ficha, QStringLiteral("txtCiudad"), QStringLiteral("Reus"));
        usuario.contesta(QMessageBox::Yes);
        QTest::keyClick(hijo<QWidget>(ficha, QStringLiteral("txtCiudad")), Qt::Key_Escape);
        QVERIFY(!ficha->enEdicion());
        QCOMPARE(hijo<QLineEdit>(ficha, QStringLiteral("txtCiudad"))->text(), QString());
        principal.Cerrar(true);
    }

    // Un paciente recién dado de alta no queda escondido por el filtro de la
    // lista.
    void elNuevoPacienteSeVeAunqueHubieraFiltro() {
        BaseTemporal base;
        insertaPaciente(base.db(), QStringLiteral("Ruiz"), QStringLiteral("Tomás"),
                        QDate(2025, 5, 1));
        ui::frmPRINCIPAL principal(base.db(), base.ruta());
        principal.Abrir();
        Respondedor usuario;
        escribe(principal.lista(), QStringLiteral("txtFiltro"), QStringLiteral("ruiz"));
        hijo<QPushButton>(principal.lista(), QStringLiteral("btnNuevoPaciente"))->click();
        ui::frmPaciente* ficha = principal.paciente();
        escribe(ficha, QStringLiteral("txtNombres"), QStringLiteral("Ana"));
        escribe(ficha, QStringLiteral("txtApellidos"), QStringLiteral("Gil"));
        elige(ficha, QStringLiteral("cmbSexo"), QStringLiteral("Mujer"));
        tecleaFecha(ficha, QStringLiteral("dtpFechaNacimiento"), QStringLiteral("17/05/1980"));
        pulsa(ficha, QStringLiteral("tlbPrincipal"), QStringLiteral("Grabar"));
        QCOMPARE(usuario.ultimo(), QStringLiteral("El paciente ha sido grabado correctamente."));
        pulsa(ficha, QStringLiteral("tlbPrincipal"), QStringLiteral("Salir"));
        QVERIFY(principal.muestraLista());
        QCOMPARE(hijo<QLineEdit>(principal.lista(), QStringLiteral("txtFiltro"))->text(),
                 QString());
        QVERIFY(columna(hijo<QTableView>(principal.lista(), QStringLiteral("grdPacientes")), 2)
                    .contains(QStringLiteral("Gil, Ana")));
        principal.Cerrar(true);
    }

    void laListaLeePorPaginasSegunSeDesplaza() {
        BaseTemporal base;
        {
            core::SqlTransaction transaccion(base.db());
            for (int i = 1; i <= 450; ++i) {
                insertaPaciente(base.db(),
                                QStringLiteral("Núñez %1").arg(i, 3, 10, QLatin1Char('0')),
                                QStringLiteral("Eva"), QDate(2025, 1, 1).addDays(i));
            }
            transaccion.commit();
        }
        ui::ModeloListaPacientes modelo(base.db());
        modelo.Filtra(QStringLiteral("nunez"));
        QCOMPARE(modelo.rowCount(), 200);
        QCOMPARE(modelo.index(0, 2).data().toString(), QStringLiteral("Núñez 450, Eva"));
        QVERIFY(modelo.canFetchMore({}));
        modelo.fetchMore({});
        QCOMPARE(modelo.rowCount(), 400);
        QCOMPARE(modelo.index(399, 2).data().toString(), QStringLiteral("Núñez 051, Eva"));
        QVERIFY(modelo.canFetchMore({}));
        modelo.fetchMore({});
        QCOMPARE(modelo.rowCount(), 450);
        QCOMPARE(modelo.index(449, 2).data().toString(), QStringLiteral("Núñez 001, Eva"));
        QVERIFY(!modelo.canFetchMore({}));
        modelo.fetchMore({});
        QCOMPARE(modelo.rowCount(), 450);

        // Un fallo al leer la página siguiente se avisa y la lista se queda como estaba.
        modelo.Filtra(QString());
        QString fallo;
        connect(&modelo, &ui::ModeloListaPacientes::errorDeLectura,
                [&fallo](const core::ErrorBaseDeDatos& error) { fallo = error.detalle(); });
        core::Ejecuta(base.db(), QStringLiteral("ALTER TABLE tPaciente RENAME TO tPacienteFuera"));
        modelo.fetchMore({});
        QVERIFY(!fallo.isEmpty());
        QCOMPARE(modelo.rowCount(), 200);
        QVERIFY(!modelo.canFetchMore({}));
        core::Ejecuta(base.db(), QStringLiteral("ALTER TABLE tPacienteFuera RENAME TO tPaciente"));

        // En la ventana, la rejilla pide la página siguiente al llegar al final.
        ui::frmPRINCIPAL principal(base.db(), base.ruta());
        principal.Abrir();
        auto* rejilla = hijo<QTableView>(principal.lista(), QStringLiteral("grdPacientes"));
        QCOMPARE(rejilla->model()->rowCount(), 200);
        rejilla->scrollToBottom();
        QCOMPARE(rejilla->model()->rowCount(), 400);
        escribe(principal.lista(), QStringLiteral("txtFiltro"), QStringLiteral("nunez 00"));
        QCOMPARE(columna(rejilla, 2).size(), 13);  // 001 a 009, 100, 200, 300 y 400
        QVERIFY(!rejilla->model()->canFetchMore({}));
        principal.Cerrar(true);
    }

    void lineaDeTiempoOrdenadaYOcultarEventoYPaciente() {
        BaseTemporal base;
        const QSqlDatabase& db = base.db();
        const int id =
            insertaPaciente(db, QStringLiteral("Sanz"), QStringLiteral("Eva"), QDate(2025, 1, 1));
        core::Ejecuta(db,
                      QStringLiteral("INSERT INTO tVisitas (id, idPaciente, Fecha, Resumen, "
                                     "Detallada, Visible) VALUES (1, ?, '2026-01-10', 'Primera', "
                                     "FALSE, TRUE), (2, ?, '2026-03-05', 'Control', TRUE, TRUE), "
                                     "(3, ?, '2026-02-01', 'Oculta', FALSE, FALSE)"),
                      {id, id, id});
        core::Ejecuta(db,
                      QStringLiteral("INSERT INTO tEncuesta (id, idPaciente, Nombre, Fecha, Tipo, "
                                     "Visible) VALUES (7, ?, 'Recordatorio lunes', '2026-02-15', "
                                     "'E', TRUE)"),
                      {id});
        core::Ejecuta(db, QStringLiteral("INSERT INTO tVisitasDatosAntropometricos (idVisita, "
                                         "idDatoAntropometrico, Valor) VALUES (2, 1, 61.5)"));
        ui::frmPRINCIPAL principal(db, base.ruta());
        principal.Abrir();
        Respondedor usuario;
        abreDesdeLista(principal);
        ui::frmPaciente* ficha = principal.paciente();
        auto* eventos = hijo<QTableView>(ficha, QStringLiteral("grdEventos"));
        QCOMPARE(columna(eventos, 1), (QStringList{"Antrop. y GE", "Rec.24h", "Datos Básicos"}));
        QCOMPARE(columna(eventos, 3), (QStringList{"05/03/2026", "15/02/2026", "10/01/2026"}));

        // Abrir un evento fija la fecha del evento actual.
        dobleClicEnFila(eventos, 1);
        QCOMPARE(core::ContextoActual::instancia().FechaEventoActual(), QDate(2026, 2, 15));
        QVERIFY(principal.composicionEncuesta()->isVisible());
        QCOMPARE(principal.composicionEncuesta()->presentador().idEncuesta(), 7);
        QVERIFY(
            principal.franja()->textoEvento().startsWith(QStringLiteral("Recordatorio 24 horas")));
        pulsa(principal.composicionEncuesta(), QStringLiteral("tlbPrincipal"),
              QStringLiteral("Salir"));
        QVERIFY(ficha->isVisible());

        // Entrar en la lista con el teclado hace actual la primera fila sin
        // elegirla: eliminar pide antes elegir un evento.
        eventos->clearSelection();
        eventos->setFocus();
        eventos->selectionModel()->setCurrentIndex(eventos->model()->index(0, 1),
                                                   QItemSelectionModel::NoUpdate);
        pulsa(ficha, QStringLiteral("tlbBorrar"), QStringLiteral("Eliminar"));
        QCOMPARE(usuario.ultimo(), QStringLiteral("Seleccione antes un evento de la lista."));
        QCOMPARE(eventos->model()->rowCount(), 3);

        pulsaFila(eventos, 0);
        usuario.contesta(QMessageBox::Yes);
        pruebas::BotonesPorDefecto defecto;
        pulsa(ficha, QStringLiteral("tlbBorrar"), QStringLiteral("Eliminar"));
        QCOMPARE(usuario.ultimo(), QStringLiteral("¿Desea eliminar el evento seleccionado?"));
        QCOMPARE(defecto.de(usuario.ultimo()), QMessageBox::No);
        QCOMPARE(columna(eventos, 1), (QStringList{"Rec.24h", "Datos Básicos"}));
        QCOMPARE(core::ValorEscalar(db, QStringLiteral("SELECT COUNT(*) FROM "
                                                       "tVisitasDatosAntropometricos"))
                     .toInt(),
                 1);

        // Un evento que ya no está en la base: se dice y se relee la lista.
        core::Ejecuta(db, QStringLiteral("DELETE FROM tEncuesta WHERE id = 7"));
        pulsaFila(eventos, 0);
        usuario.contesta(QMessageBox::Yes);
        pulsa(ficha, QStringLiteral("tlbBorrar"), QStringLiteral("Eliminar"));
        QCOMPARE(usuario.ultimo(), QStringLiteral("El evento seleccionado ya no existe; se vuelve "
                                                  "a leer la lista de eventos."));
        QCOMPARE(columna(eventos, 1), QStringList{QStringLiteral("Datos Básicos")});

        usuario.contesta(QMessageBox::Yes);
        pulsa(ficha, QStringLiteral("tlbDarBaja"), QStringLiteral("DarBaja"));
        QVERIFY(principal.muestraLista());
        QCOMPARE(principal.lista()->filasVisibles(), 0);
        QCOMPARE(core::ValorEscalar(db, QStringLiteral("SELECT COUNT(*) FROM tPaciente")).toInt(),
                 1);
        principal.Cerrar(true);
    }

    void observacionesPendientesSeGrabanAlPreguntar() {
        BaseTemporal base;
        insertaPaciente(base.db(), QStringLiteral("Vidal"), QStringLiteral("Jon"),
                        QDate(2025, 1, 1));
        ui::frmPRINCIPAL principal(base.db(), base.ruta());
        principal.Abrir();
        Respondedor usuario;
        abreDesdeLista(principal);
        ui::frmPaciente* ficha = principal.paciente();
        hijo<QPlainTextEdit>(ficha, QStringLiteral("txtObservaciones"))
            ->setPlainText(QStringLiteral("Intolerancia a la lactosa"));
        usuario.contesta(QMessageBox::Yes);
        pulsa(ficha, QStringLiteral("tlbPrincipal"), QStringLiteral("Salir"));
        QCOMPARE(usuario.textos().value(0),
                 QStringLiteral("Las observaciones han cambiado. ¿Desea grabarlas?"));
        QCOMPARE(usuario.ultimo(),
                 QStringLiteral("Se han actualizado las observaciones del paciente."));
        QCOMPARE(
            core::ValorEscalar(base.db(), QStringLiteral("SELECT Observaciones FROM tPaciente"))
                .toString(),
            QStringLiteral("Intolerancia a la lactosa"));
        principal.Cerrar(true);
    }

    // Abrir un evento (la ficha se recarga al volver) u ocultarlo (la ficha se
    // recarga) pregunta antes por las observaciones pendientes.
    void observacionesSePreguntanAntesDeRecargarLaFicha_data() {
        QTest::addColumn<bool>("abrirEvento");
        QTest::addColumn<int>("respuesta");
        QTest::addColumn<QString>("grabadas");
        QTest::addColumn<QString>("mostradas");
        const QString texto = QStringLiteral("Alergia al marisco");
        QTest::newRow("abrir la visita, Sí") << true << int(QMessageBox::Yes) << texto << texto;
        QTest::newRow("ocultar, Sí") << false << int(QMessageBox::Yes) << texto << texto;
        QTest::newRow("ocultar, No: siguen pendientes")
            << false << int(QMessageBox::No) << QString() << texto;
        QTest::newRow("ocultar, Cancelar: se descartan")
            << false << int(QMessageBox::Cancel) << QString() << QString();
    }

    void observacionesSePreguntanAntesDeRecargarLaFicha() {
        QFETCH(bool, abrirEvento);
        QFETCH(int, respuesta);
        QFETCH(QString, grabadas);
        QFETCH(QString, mostradas);
        BaseTemporal base;
        const int id = insertaPaciente(base.db(), QStringLiteral("Roca"), QStringLiteral("Aina"),
                                       QDate(2025, 1, 1));
        core::Ejecuta(base.db(),
                      QStringLiteral("INSERT INTO tVisitas (idPaciente, Fecha, Resumen, Detallada, "
                                     "Visible) VALUES (?, '2026-01-10', 'Primera', FALSE, TRUE)"),
                      {id});
        ui::frmPRINCIPAL principal(base.db(), base.ruta());
        principal.Abrir();
        Respondedor usuario;
        abreDesdeLista(principal);
        ui::frmPaciente* ficha = principal.paciente();
        auto* observaciones = hijo<QPlainTextEdit>(ficha, QStringLiteral("txtObservaciones"));
        QTest::keyClicks(observaciones, QStringLiteral("Alergia al marisco"));
        auto* eventos = hijo<QTableView>(ficha, QStringLiteral("grdEventos"));

        usuario.contesta(static_cast<QMessageBox::StandardButton>(respuesta));
        if (abrirEvento) {
            dobleClicEnFila(eventos, 0);
            QVERIFY(principal.visitas()->isVisible());
            pulsa(principal.visitas(), QStringLiteral("tlbPrincipal"), QStringLiteral("Salir"));
            QVERIFY(ficha->isVisible());
        } else {
            usuario.contesta(QMessageBox::Yes);  // ¿Desea eliminar el evento seleccionado?
            pulsaFila(eventos, 0);
            pulsa(ficha, QStringLiteral("tlbBorrar"), QStringLiteral("Eliminar"));
            QCOMPARE(eventos->model()->rowCount(), 0);
        }
        QCOMPARE(usuario.textos().value(0),
                 QStringLiteral("Las observaciones han cambiado. ¿Desea grabarlas?"));
        QCOMPARE(
            core::ValorEscalar(base.db(), QStringLiteral("SELECT Observaciones FROM tPaciente"))
                .toString(),
            grabadas);
        QCOMPARE(observaciones->toPlainText(), mostradas);
        principal.Cerrar(true);
    }

    void cerrarElProgramaPreguntaPorLasObservaciones() {
        BaseTemporal base;
        insertaPaciente(base.db(), QStringLiteral("Puig"), QStringLiteral("Rita"),
                        QDate(2025, 1, 1));
        ui::frmPRINCIPAL principal(base.db(), base.ruta());
        principal.Abrir();
        Respondedor usuario;
        abreDesdeLista(principal);
        QTest::keyClicks(
            hijo<QPlainTextEdit>(principal.paciente(), QStringLiteral("txtObservaciones")),
            QStringLiteral("Celiaca"));
        usuario.contesta(QMessageBox::Yes);  // ¿Está seguro que desea salir?
        usuario.contesta(QMessageBox::Yes);  // Las observaciones han cambiado...
        principal.close();
        QVERIFY(!principal.isVisible());
        QCOMPARE(
            usuario.textos().mid(0, 2),
            (QStringList{QStringLiteral("¿Está seguro que desea salir?"),
                         QStringLiteral("Las observaciones han cambiado. ¿Desea grabarlas?")}));
        QCOMPARE(
            core::ValorEscalar(base.db(), QStringLiteral("SELECT Observaciones FROM tPaciente"))
                .toString(),
            QStringLiteral("Celiaca"));
    }

    // Los cuatro menús de la barra inferior salen del registro de clases con
    // los textos de mRecursos; cada elección abre su ventana o dice cuál falta.
    void menusDeEventosAbrenSuVentanaODicenCualFalta() {
        BaseTemporal base;
        insertaPaciente(base.db(), QStringLiteral("Mas"), QStringLiteral("Joan"),
                        QDate(2025, 1, 1));
        ui::frmPRINCIPAL principal(base.db(), base.ruta());
        principal.Abrir();
        Respondedor usuario;
        abreDesdeLista(principal);
        ui::frmPaciente* ficha = principal.paciente();
        const QList<std::pair<QString, QStringList>> menus = {
            {QStringLiteral("mnuVIsitaS"),
             {"Datos Básicos", "Antropometría y Gasto energético",
              "Antropometría para deportistas"}},
            {QStringLiteral("mnuEvaluacionEstadoNutricional"),
             {"Recordatorio 24 horas", "Encuesta de frecuencia de consumo reducida",
              "Encuesta de hábitos"}},
            {QStringLiteral("mnuElaboracionDietas"),
             {"Método de intercambios", "Método de gramaje"}},
            {QStringLiteral("mnuEdades"), {"Maduración ósea", "Maduración sexual"}},
        };
        for (const auto& [nombre, textos] : menus) {
            auto* menu = hijo<QMenu>(ficha, nombre);
            QStringList vistos;
            for (QAction* accion : menu->actions()) {
                vistos << accion->text();
            }
            QCOMPARE(vistos, textos);
        }
        // Sin ventana todavía: el aviso nombra la que falta y la ficha sigue.
        hijo<QMenu>(ficha, QStringLiteral("mnuEvaluacionEstadoNutricional"))
            ->actions()
            .at(1)
            ->trigger();
        QCOMPARE(
            usuario.ultimo(),
            QStringLiteral("La ventana «Encuesta de frecuencia de consumo reducida» todavía no "
                           "está disponible en esta versión de Trofalia."));
        QVERIFY(ficha->isVisible());
        // Con ventana: la visita detallada nueva.
        hijo<QMenu>(ficha, QStringLiteral("mnuVIsitaS"))->actions().at(1)->trigger();
        QVERIFY(!ficha->isVisible());
        QVERIFY(principal.visitas()->isVisible());
        QCOMPARE(core::ContextoActual::instancia().textoEvento(),
                 QStringLiteral("Antropometría y Gasto energético  "));
        principal.Cerrar(true);
    }

    void laFotoSeGuardaComoJpegDelPaciente() {
        BaseTemporal base;
        const int id = insertaPaciente(base.db(), QStringLiteral("Foto"), QStringLiteral("Con"),
                                       QDate(2025, 1, 1));
        const QString png = base.carpeta() + QStringLiteral("/retrato.png");
        QImage imagen(40, 50, QImage::Format_RGB32);
        imagen.fill(Qt::darkGreen);
        QVERIFY(imagen.save(png));
        ui::frmPRINCIPAL principal(base.db(), base.ruta());
        principal.Abrir();
        abreDesdeLista(principal);
        QFile::remove(ui::RutaFotoPaciente(id));
        principal.paciente()->EstableceFoto(png);
        QImage guardada(ui::RutaFotoPaciente(id), "JPG");
        QVERIFY(!guardada.isNull());
        QCOMPARE(guardada.size(), QSize(40, 50));
        QVERIFY(!hijo<QLabel>(principal.paciente(), QStringLiteral("pctFoto"))->pixmap().isNull());

        // El motivo de un fallo, en castellano.
        Respondedor usuario;
        principal.paciente()->EstableceFoto(base.carpeta() + QStringLiteral("/no-existe.png"));
        QCOMPARE(usuario.ultimo(), QStringLiteral("No se pudo establecer la foto del paciente.\n"
                                                  "No se encuentra el archivo."));
        const QString falsa = base.carpeta() + QStringLiteral("/falsa.png");
        QFile texto(falsa);
        QVERIFY(texto.open(QIODevice::WriteOnly));
        texto.write("esto no es una imagen");
        texto.close();
        QCOMPARE(ui::GuardaFotoPaciente(id, falsa),
                 QStringLiteral("No se pudo establecer la foto del paciente.\n"
                                "El archivo no es una imagen de un formato conocido."));
        QFile::remove(ui::RutaFotoPaciente(id));
        principal.Cerrar(true);
    }

private:
    static int principales(const QSqlDatabase& db, int id) {
        return core::ValorEscalar(db,
                                  QStringLiteral("SELECT COUNT(*) FROM tPacienteTelefono WHERE "
                                                 "idPaciente = ? AND TelefonoPrincipal"),
                                  {id})
            .toInt();
    }
};

int main(int argc, char** argv) {
    trofalia::pruebas::PreparaEntornoDePrueba();
    QApplication aplicacion(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Trofalia"));
    QApplication::setApplicationName(QStringLiteral("Trofalia"));
    trofalia::ui::InstalaTraduccionesQt(aplicacion);
    PruebasPacientes pruebas;
    return QTest::qExec(&pruebas, argc, argv);
}

#include "test_pacientes.moc"
