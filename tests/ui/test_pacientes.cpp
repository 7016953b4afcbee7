// La lista de pacientes y la ficha del paciente, manejadas como lo haría el
// usuario sobre las ventanas reales (plataforma offscreen).
#include <QComboBox>
#include <QDateEdit>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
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
#include "ui/common/frmprincipal.h"
#include "ui/common/frmubicacionenencuesta.h"
#include "ui/patients/fotopaciente.h"
#include "ui/patients/frmlistadepacientes.h"
#include "ui/patients/frmpaciente.h"
#include "ui/patients/modelolistapacientes.h"

using namespace trofalia;
using pruebas::BaseTemporal;
using pruebas::Respondedor;

namespace {

template <typename T>
T* hijo(QWidget* ventana, const QString& nombre) {
    T* w = ventana->findChild<T*>(nombre);
    if (!w) {
        qFatal("No existe el control %s", qPrintable(nombre));
    }
    return w;
}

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

        // Sin nombre ni apellidos, y nacido mañana: un solo aviso con tres líneas.
        hijo<QDateEdit>(ficha, QStringLiteral("dtpFechaNacimiento"))
            ->setDate(QDate::currentDate().addDays(1));
        pulsa(ficha, QStringLiteral("tlbPrincipal"), QStringLiteral("Grabar"));
        QCOMPARE(usuario.textos().size(), 1);
        QCOMPARE(usuario.ultimo(), QStringLiteral("Atención:\n - Faltan Nombres\n - Faltan "
                                                  "Apellidos\n - Error en Fecha"));
        QCOMPARE(ficha->idPaciente(), -1);

        escribe(ficha, QStringLiteral("txtNombres"), QStringLiteral("Mercè"));
        escribe(ficha, QStringLiteral("txtApellidos"), QStringLiteral("d'Ors García"));
        escribe(ficha, QStringLiteral("txtTelefono"), QStringLiteral("600 111 222"));
        hijo<QComboBox>(ficha, QStringLiteral("cmbSexo"))->setCurrentIndex(1);
        hijo<QDateEdit>(ficha, QStringLiteral("dtpFechaNacimiento"))->setDate(QDate::currentDate());
        pulsa(ficha, QStringLiteral("tlbPrincipal"), QStringLiteral("Grabar"));
        QCOMPARE(usuario.ultimo(), QStringLiteral("El paciente ha sido grabado correctamente."));
        QVERIFY(ficha->idPaciente() > 0);
        QVERIFY(!ficha->enEdicion());
        QCOMPARE(core::ContextoActual::instancia().IdPacienteActual(), ficha->idPaciente());
        QCOMPARE(principal.franja()->textoPaciente(), QStringLiteral("Mercè d'Ors García"));
        QCOMPARE(hijo<QLabel>(ficha, QStringLiteral("lblEdad"))->text(), QStringLiteral("0.00"));
        QCOMPARE(hijo<QLabel>(ficha, QStringLiteral("lblEdadColoquial"))->text(),
                 QStringLiteral("0 años 0 meses"));

        pulsa(ficha, QStringLiteral("tlbPrincipal"), QStringLiteral("Salir"));
        QVERIFY(principal.muestraLista());
        auto* rejilla = hijo<QTableView>(principal.lista(), QStringLiteral("grdPacientes"));
        QCOMPARE(columna(rejilla, 2), QStringList{QStringLiteral("d'Ors García, Mercè")});
        rejilla->setCurrentIndex(rejilla->model()->index(0, 2));
        hijo<QPushButton>(principal.lista(), QStringLiteral("btnMostrarPaciente"))->click();
        QCOMPARE(hijo<QLineEdit>(ficha, QStringLiteral("txtApellidos"))->text(),
                 QStringLiteral("d'Ors García"));
        QCOMPARE(hijo<QComboBox>(ficha, QStringLiteral("cmbSexo"))->currentIndex(), 1);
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
        principal.AbrePaciente(id);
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
        principal.AbrePaciente(-1);
        ui::frmPaciente* ficha = principal.paciente();
        ficha->AgregaTelefono(false);
        QCOMPARE(usuario.ultimo(), QStringLiteral("No puede agregar telefonos adicioanales a un "
                                                  "paciente no grabado."));
        ficha->AgregaTelefono(true);
        QCOMPARE(usuario.ultimo(),
                 QStringLiteral("No le puede agregar telefonos adicionales a un paciente nuevo"));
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
        principal.AbrePaciente(id);
        ui::frmPaciente* ficha = principal.paciente();
        auto* eventos = hijo<QTableView>(ficha, QStringLiteral("grdEventos"));
        QCOMPARE(columna(eventos, 1), (QStringList{"Antrop. y GE", "Rec.24h", "Datos Básicos"}));
        QCOMPARE(columna(eventos, 3), (QStringList{"05/03/2026", "15/02/2026", "10/01/2026"}));

        // Abrir un evento fija la fecha del evento actual.
        ficha->AbreEventoDeFila(1);
        QCOMPARE(core::ContextoActual::instancia().FechaEventoActual(), QDate(2026, 2, 15));
        QVERIFY(usuario.ultimo().contains(QStringLiteral("Recordatorio 24 horas")));

        eventos->setCurrentIndex(eventos->model()->index(0, 1));
        usuario.contesta(QMessageBox::Yes);
        pulsa(ficha, QStringLiteral("tlbBorrar"), QStringLiteral("Eliminar"));
        QCOMPARE(usuario.ultimo(), QStringLiteral("¿Desea eliminar el evento seleccionado?"));
        QCOMPARE(columna(eventos, 1), (QStringList{"Rec.24h", "Datos Básicos"}));
        QCOMPARE(core::ValorEscalar(db, QStringLiteral("SELECT COUNT(*) FROM "
                                                       "tVisitasDatosAntropometricos"))
                     .toInt(),
                 1);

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
        const int id = insertaPaciente(base.db(), QStringLiteral("Vidal"), QStringLiteral("Jon"),
                                       QDate(2025, 1, 1));
        ui::frmPRINCIPAL principal(base.db(), base.ruta());
        principal.Abrir();
        Respondedor usuario;
        principal.AbrePaciente(id);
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
        principal.AbrePaciente(id);
        QFile::remove(ui::RutaFotoPaciente(id));
        principal.paciente()->EstableceFoto(png);
        QImage guardada(ui::RutaFotoPaciente(id), "JPG");
        QVERIFY(!guardada.isNull());
        QCOMPARE(guardada.size(), QSize(40, 50));
        QVERIFY(!hijo<QLabel>(principal.paciente(), QStringLiteral("pctFoto"))->pixmap().isNull());

        Respondedor usuario;
        principal.paciente()->EstableceFoto(base.carpeta() + QStringLiteral("/no-existe.png"));
        QVERIFY(usuario.ultimo().startsWith(QStringLiteral("No se pudo establecer la foto")));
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
    QApplication aplicacion(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Trofalia"));
    QApplication::setApplicationName(QStringLiteral("Trofalia"));
    PruebasPacientes pruebas;
    return QTest::qExec(&pruebas, argc, argv);
}

#include "test_pacientes.moc"
