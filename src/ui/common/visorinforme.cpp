#include "ui/common/visorinforme.h"

#include <QDir>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QStandardPaths>
#include <QTextDocument>

#include "reports/generadorinformes.h"
#include "ui/common/mensajes.h"

namespace trofalia::ui {

namespace {
bool enCurso = false;
// La falta de impresora se dice una vez por ejecución: no cambia de un
// informe a otro y repetirla solo interrumpe.
bool sinImpresoraAvisado = false;
}  // namespace

void VerInforme(QWidget* padre, const core::ModeloInforme& informe) {
    if (enCurso) {
        Informa(padre, kInformeEnCurso);
        return;
    }
    enCurso = true;
    const QString nombre =
        informe.nombreArchivo.isEmpty()
            ? core::NombreArchivoInforme(informe.titulo, QString(), QDate::currentDate())
            : informe.nombreArchivo;
    QPrinter impresora(QPrinter::HighResolution);
    // El nombre del trabajo es el que propone el diálogo al imprimir en fichero.
    impresora.setDocName(nombre.chopped(4));
    if (QPrinterInfo::defaultPrinter().isNull()) {
        if (!sinImpresoraAvisado) {
            sinImpresoraAvisado = true;
            // Sin impresora la vista previa sigue sirviendo para guardar el PDF.
            Avisa(padre, kSinImpresora,
                  QStringLiteral("Mientras tanto puede ver el informe y guardarlo como PDF."));
        }
        impresora.setOutputFormat(QPrinter::PdfFormat);
        const QString carpeta = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        impresora.setOutputFileName(QDir(carpeta).filePath(nombre));
    }
    try {
        const auto documento = reports::CreaDocumento(informe);
        QPrintPreviewDialog vista(&impresora, padre);
        vista.setWindowTitle(informe.titulo);
        vista.resize(900, 700);
        QObject::connect(&vista, &QPrintPreviewDialog::paintRequested, &vista,
                         [&documento](QPrinter* destino) { documento->print(destino); });
        vista.exec();
    } catch (const std::exception& error) {
        MuestraError(padre, kErrorInesperadoInforme.arg(1), QString::fromUtf8(error.what()));
    }
    enCurso = false;
}

}  // namespace trofalia::ui
