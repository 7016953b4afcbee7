// Dos puestos con el mismo paciente: la ficha (o sus observaciones) que graba
// sobre una versión ya superada pregunta si volver a cargar o seguir editando,
// y solo la segunda grabación tras seguir editando sustituye los datos del
// otro puesto.
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QToolBar>
#include <QtTest>

#include "core/basededatos.h"
#include "patients/repositoriopacientes.h"
#include "support/ventanasdeprueba.h"
#include "ui/common/frmprincipal.h"
#include "ui/patients/frmpaciente.h"

using namespace trofalia;
using pruebas::BaseTemporal;
using pruebas::Respondedor;

namespace {

void pulsa(QWidget* ventana, const QString& clave) {
    ventana->findChild<QToolBar*>(QStringLiteral("tlbPrincipal"))
        ->findChild<QAction*>(clave)
        ->trigger();
}

QLineEdit* campo(QWidget* ventana, const QString& nombre) {
    return ventana->findChild<QLineEdit*>(nombre);
}

QString ciudadGuardada(const QSqlDatabase& db) {
    return core::ValorEscalar(db, QStringLiteral("SELECT Ciudad FROM tPaciente")).toString();
}

QString observacionesGuardadas(const QSqlDatabase& db) {
    return core::ValorEscalar(db, QStringLiteral("SELECT Observaciones FROM tPaciente")).toString();
}

}  // namespace

class PruebasConflictoEdicion : public QObject {
    Q_OBJECT
private slots:
    void volverACargarYSeguirEditando() {
        BaseTemporal base;
        patients::FichaPaciente ficha;
        ficha.apellidos = QStringLiteral("Gil");
        ficha.nombres = QStringLiteral("Ana");
        ficha.fechaNacimiento = QDate(1980, 1, 1);
        patients::RepositorioPacientes otroPuesto(base.db());
        const int id = otroPuesto.Inserta(ficha, {});

        ui::frmPRINCIPAL principal(base.db(), base.ruta());
        principal.Abrir();
        principal.AbrePaciente(id);
        ui::frmPaciente* ventana = principal.paciente();
        Respondedor usuario;

        // Volver a cargar: se ve lo que grabó el otro puesto.
        pulsa(ventana, QStringLiteral("Editar"));
        campo(ventana, QStringLiteral("txtCiudad"))->setText(QStringLiteral("Lleida"));
        ficha = *otroPuesto.Carga(id);
        ficha.ciudad = QStringLiteral("Girona");
        otroPuesto.Actualiza(ficha, {});
        usuario.contesta(QMessageBox::Reset);
        pulsa(ventana, QStringLiteral("Grabar"));
        QVERIFY(usuario.ultimo().startsWith(QStringLiteral("Otro puesto ha modificado")));
        QCOMPARE(ciudadGuardada(base.db()), QStringLiteral("Girona"));
        QCOMPARE(campo(ventana, QStringLiteral("txtCiudad"))->text(), QStringLiteral("Girona"));

        // Seguir editando: lo tecleado se queda y la grabación siguiente,
        // ya a sabiendas, sustituye lo del otro puesto.
        pulsa(ventana, QStringLiteral("Editar"));
        campo(ventana, QStringLiteral("txtCiudad"))->setText(QStringLiteral("Lleida"));
        ficha = *otroPuesto.Carga(id);
        ficha.ciudad = QStringLiteral("Reus");
        otroPuesto.Actualiza(ficha, {});
        usuario.contesta(QMessageBox::Ignore);
        pulsa(ventana, QStringLiteral("Grabar"));
        QVERIFY(usuario.ultimo().startsWith(QStringLiteral("Otro puesto ha modificado")));
        QCOMPARE(ciudadGuardada(base.db()), QStringLiteral("Reus"));
        QCOMPARE(campo(ventana, QStringLiteral("txtCiudad"))->text(), QStringLiteral("Lleida"));
        QVERIFY(ventana->enEdicion());
        pulsa(ventana, QStringLiteral("Grabar"));
        QCOMPARE(usuario.ultimo(), QStringLiteral("Datos actualizados correctamente!"));
        QCOMPARE(ciudadGuardada(base.db()), QStringLiteral("Lleida"));
        principal.Cerrar(true);
    }

    // Volver a cargar tras un conflicto en las observaciones muestra las del
    // otro puesto y ya no deja pendientes las tecleadas aquí, que la siguiente
    // grabación pisaría sin preguntar.
    void volverACargarMuestraLasObservacionesDelOtroPuesto() {
        BaseTemporal base;
        patients::FichaPaciente ficha;
        ficha.apellidos = QStringLiteral("Mas");
        ficha.nombres = QStringLiteral("Pau");
        ficha.fechaNacimiento = QDate(1975, 6, 1);
        patients::RepositorioPacientes otroPuesto(base.db());
        const int id = otroPuesto.Inserta(ficha, {});

        ui::frmPRINCIPAL principal(base.db(), base.ruta());
        principal.Abrir();
        principal.AbrePaciente(id);
        ui::frmPaciente* ventana = principal.paciente();
        Respondedor usuario;
        auto* observaciones =
            ventana->findChild<QPlainTextEdit*>(QStringLiteral("txtObservaciones"));
        QTest::keyClicks(observaciones, QStringLiteral("Celiaca"));
        otroPuesto.GrabaObservaciones(id, QStringLiteral("Alergia al huevo"),
                                      otroPuesto.Carga(id)->version);
        usuario.contesta(QMessageBox::Reset);
        ventana->GrabaObservaciones();
        QVERIFY(usuario.ultimo().startsWith(QStringLiteral("Otro puesto ha modificado")));
        QCOMPARE(observaciones->toPlainText(), QStringLiteral("Alergia al huevo"));
        QCOMPARE(observacionesGuardadas(base.db()), QStringLiteral("Alergia al huevo"));

        // Salir no pregunta por unas observaciones que ya no están cambiadas.
        usuario.olvida();
        pulsa(ventana, QStringLiteral("Salir"));
        QVERIFY(usuario.textos().isEmpty());
        QCOMPARE(observacionesGuardadas(base.db()), QStringLiteral("Alergia al huevo"));
        principal.Cerrar(true);
    }
};

int main(int argc, char** argv) {
    trofalia::pruebas::PreparaEntornoDePrueba();
    QApplication aplicacion(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Trofalia"));
    QApplication::setApplicationName(QStringLiteral("Trofalia"));
    PruebasConflictoEdicion pruebas;
    return QTest::qExec(&pruebas, argc, argv);
}

#include "test_conflictoedicion.moc"
