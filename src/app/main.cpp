// Entrada del programa: opciones de la línea de órdenes, una sola copia en
// marcha, arranque y ventanas iniciales.

#include <QApplication>
#include <QCommandLineParser>
#include <QMessageBox>
#include <QTextStream>
#include <cstring>
#include <memory>

#include "core/arranque.h"
#include "core/ayudaordenes.h"
#include "core/basededatos.h"
#include "core/conexionpuesto.h"
#include "core/configuracion.h"
#include "core/ubicaciones.h"
#include "foods/arranquealimentos.h"
#include "ui/common/frmpresentacion.h"
#include "ui/common/frmprincipal.h"
#include "ui/common/instanciaunica.h"
#include "ui/common/llavero.h"
#include "ui/common/traducciones.h"

using namespace trofalia;

namespace {

bool pideComprobar(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--comprobar") == 0) {
            return true;
        }
    }
    return false;
}

void muestraProblema(const core::ProblemaArranque& problema, bool sinVentanas) {
    if (sinVentanas) {
        QTextStream error(stderr);
        error << problema.mensaje;
        if (!problema.detalle.isEmpty()) {
            error << '\n' << problema.detalle;
        }
        error << '\n';
        return;
    }
    QMessageBox caja(QMessageBox::Critical, QStringLiteral("Trofalia"), problema.mensaje);
    caja.setInformativeText(problema.detalle);
    caja.exec();
}

}  // namespace

int main(int argc, char** argv) {
    const bool comprobar = pideComprobar(argc, argv);
    if (comprobar) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication aplicacion(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Trofalia"));
    QApplication::setApplicationName(QStringLiteral("Trofalia"));
    QApplication::setApplicationVersion(QStringLiteral("%1.%2.%3")
                                            .arg(TROFALIA_VERSION_MAJOR)
                                            .arg(TROFALIA_VERSION_MINOR)
                                            .arg(TROFALIA_VERSION_PATCH));
    ui::InstalaTraduccionesQt(aplicacion);

    QCommandLineParser opciones;
    const QCommandLineOption ayuda = core::OpcionAyuda();
    const QCommandLineOption version = core::OpcionVersion();
    const QCommandLineOption baseDeDatos(
        QStringLiteral("base-de-datos"),
        QStringLiteral("Usa la base de datos RUTA (se crea si no existe)."),
        QStringLiteral("RUTA"));
    const QCommandLineOption servidor(
        QStringLiteral("servidor"),
        QStringLiteral("Usa la base de datos de un servidor PostgreSQL con la cadena de conexión "
                       "de libpq CADENA (por ejemplo \"service=trofalia\"). También "
                       "TROFALIA_SERVIDOR. Las contraseñas van en ~/.pgpass."),
        QStringLiteral("CADENA"));
    const QCommandLineOption crear(
        QStringLiteral("crear"),
        QStringLiteral("Con --comprobar y --servidor: crea las tablas y los datos de referencia "
                       "si la base del servidor está vacía."));
    const QCommandLineOption soloComprobar(
        QStringLiteral("comprobar"),
        QStringLiteral("Hace todo el arranque sin ventanas, informa de los problemas y termina."));
    for (const QCommandLineOption& opcion :
         {ayuda, version, baseDeDatos, servidor, crear, soloComprobar}) {
        opciones.addOption(opcion);
    }
    const QString uso = QStringLiteral("trofalia [opciones]");
    if (!opciones.parse(QApplication::arguments())) {
        QTextStream(stderr) << core::ErrorOpcionesOrdenes(opciones) << "\nUso: " << uso << '\n';
        return 2;
    }
    if (opciones.isSet(ayuda)) {
        QTextStream(stdout) << core::TextoAyudaOrdenes(
            uso, QStringLiteral("Trofalia: consulta de dietética y nutrición"),
            {ayuda, version, baseDeDatos, servidor, crear, soloComprobar});
        return 0;
    }
    if (opciones.isSet(version)) {
        QTextStream(stdout)
            << QStringLiteral("Trofalia %1\n").arg(QApplication::applicationVersion());
        return 0;
    }

    // La comprobación no abre ventanas y puede convivir con el programa abierto.
    std::unique_ptr<ui::InstanciaUnica> instancia;
    if (!comprobar) {
        instancia = std::make_unique<ui::InstanciaUnica>(QStringLiteral("Trofalia"));
        if (!instancia->esPrimera()) {
            QMessageBox::information(nullptr, QStringLiteral("Trofalia"),
                                     core::kMensajeYaEnEjecucion);
            instancia->activaLaOtra();
            return 0;
        }
    }

    core::OpcionesArranque arranque;
    arranque.directorioPrograma = QApplication::applicationDirPath();
    arranque.directorioSistema = core::DirectorioSistema();
    arranque.directorioUsuario = core::DirectorioDatosUsuario();
    if (opciones.isSet(baseDeDatos)) {
        arranque.baseDeDatos = opciones.value(baseDeDatos);
    }
    if (qEnvironmentVariableIsSet("TROFALIA_DB")) {
        arranque.variableEntorno = qEnvironmentVariable("TROFALIA_DB");
    }
    if (opciones.isSet(servidor)) {
        arranque.servidor = opciones.value(servidor);
    }
    if (qEnvironmentVariableIsSet("TROFALIA_SERVIDOR")) {
        arranque.variableServidor = qEnvironmentVariable("TROFALIA_SERVIDOR");
    }
    // El servidor elegido en la configuración de este puesto, con la
    // contraseña del llavero solo si el usuario pidió recordarla.
    const QString guardado = core::ServidorGuardado();
    if (!guardado.isEmpty()) {
        arranque.servidorGuardado = guardado;
        const bool otraBase = arranque.servidor || arranque.variableServidor ||
                              arranque.baseDeDatos || arranque.variableEntorno;
        if (!otraBase && core::RecordarContrasenaServidor()) {
            arranque.contrasenaServidor = ui::LeeContrasenaDelLlavero(guardado).value_or(QString());
        }
    }
    const bool crearEnServidor = opciones.isSet(crear);
    arranque.confirmaCreacion = [comprobar, crearEnServidor](const QString& pregunta) {
        if (comprobar) {
            return crearEnServidor;
        }
        QApplication::restoreOverrideCursor();
        const bool si = QMessageBox::question(nullptr, QStringLiteral("Trofalia"), pregunta,
                                              QMessageBox::Yes | QMessageBox::No,
                                              QMessageBox::No) == QMessageBox::Yes;
        QApplication::setOverrideCursor(Qt::WaitCursor);
        return si;
    };

    if (!comprobar) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
    }
    const core::ResultadoArranque resultado = foods::Inicio(arranque);
    if (!resultado.correcto()) {
        QApplication::restoreOverrideCursor();
        muestraProblema(*resultado.problema, comprobar);
        return 1;
    }

    ui::frmPRINCIPAL principal(core::ConexionGlobal(), resultado.rutaBaseDeDatos);
    if (comprobar) {
        ui::frmPresentacion presentacion(&principal);
        QTextStream(stdout) << QStringLiteral("Trofalia puede arrancar. Base de datos: %1%2\n")
                                   .arg(resultado.descripcionBase,
                                        resultado.preparacion.creada
                                            ? QStringLiteral(" (creada ahora)")
                                            : QString());
        if (!resultado.derivadosPreparados) {
            QTextStream(stdout) << QStringLiteral(
                "Aviso: no se pudo preparar el almacén del explorador de tablas.\n");
        }
        return 0;
    }
    QObject::connect(instancia.get(), &ui::InstanciaUnica::activacionSolicitada, &principal,
                     &ui::frmPRINCIPAL::TraeAlFrente);
    principal.Abrir();
    ui::frmPresentacion presentacion(&principal);
    presentacion.setModal(true);
    presentacion.IniciaProgreso();
    presentacion.exec();
    return QApplication::exec();
}
