#include "ui/common/visorinforme.h"

#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTextDocument>

#include "reports/generadorinformes.h"
#include "ui/common/mensajes.h"

namespace trofalia::ui {

namespace {
bool enCurso = false;
}

void VerInforme(QWidget* padre, const core::ModeloInforme& informe) {
    if (enCurso) {
        Informa(padre, kInformeEnCurso);
        return;
    }
    enCurso = true;
    QPrinter impresora(QPrinter::HighResolution);
    if (QPrinterInfo::defaultPrinter().isNull()) {
        // Sin impresora la vista previa sigue sirviendo para guardar el PDF.
        Avisa(padre, kSinImpresora,
              QStringLiteral("Mientras tanto puede ver el informe y guardarlo como PDF."));
        impresora.setOutputFormat(QPrinter::PdfFormat);
    }
    impresora.setDocName(informe.titulo);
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
