#include "reports/generadorinformes.h"

#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QTextDocument>
#include <QUrl>

namespace trofalia::reports {

namespace {

const QString kUrlFoto = QStringLiteral("informe://foto");
const QString kUrlImagen = QStringLiteral("informe://imagen/%1");

QString plantilla() {
    QFile fichero(QStringLiteral(":/plantillas/informe.html"));
    if (!fichero.open(QIODevice::ReadOnly)) {
        return QStringLiteral(
            "<html><body><h1>{{titulo}}</h1>{{especialista}}{{campos}}{{imagenes}}{{tabla}}"
            "</body></html>");
    }
    return QString::fromUtf8(fichero.readAll());
}

QString esc(const QString& texto) {
    QString html = texto.toHtmlEscaped();
    html.replace(QLatin1Char('\n'), QStringLiteral("<br>"));
    return html;
}

QString htmlEspecialista(const core::DatosEspecialista& e) {
    QStringList partes;
    for (const QString& dato : {e.nombre, e.empresa, e.telefono, e.correo}) {
        if (!dato.trimmed().isEmpty()) {
            partes << esc(dato.trimmed());
        }
    }
    return partes.join(QStringLiteral(" · "));
}

QString htmlCampos(const core::ModeloInforme& informe) {
    if (informe.campos.isEmpty()) {
        return {};
    }
    QString html = QStringLiteral("<table class=\"campos\">");
    for (const core::CampoInforme& campo : informe.campos) {
        html += QStringLiteral("<tr><td class=\"etiqueta\">%1</td><td>%2</td></tr>")
                    .arg(esc(campo.etiqueta), esc(campo.valor));
    }
    return html + QStringLiteral("</table>");
}

// Las gráficas en una fila, repartiéndose el ancho de la página.
QString htmlImagenes(const core::ModeloInforme& informe) {
    if (informe.imagenes.isEmpty()) {
        return {};
    }
    const int ancho = 620 / static_cast<int>(informe.imagenes.size());
    QString html = QStringLiteral("<table class=\"imagenes\" width=\"100%\"><tr>");
    for (int i = 0; i < informe.imagenes.size(); ++i) {
        html +=
            QStringLiteral("<td align=\"center\"><b>%1</b><br><img src=\"%2\" width=\"%3\"></td>")
                .arg(esc(informe.imagenes.at(i).titulo), kUrlImagen.arg(i))
                .arg(ancho - 10);
    }
    return html + QStringLiteral("</tr></table>");
}

QString htmlTabla(const core::ModeloInforme& informe) {
    QString html;
    if (!informe.tituloTabla.isEmpty()) {
        html += QStringLiteral("<h2>%1</h2>").arg(esc(informe.tituloTabla));
    }
    html += QStringLiteral("<table class=\"filas\" width=\"100%\" cellspacing=\"0\"><tr>");
    for (const QString& columna : informe.columnas) {
        html += QStringLiteral("<th>%1</th>").arg(esc(columna));
    }
    html += QStringLiteral("</tr>");
    for (const QStringList& fila : informe.filas) {
        html += QStringLiteral("<tr>");
        for (const QString& celda : fila) {
            html += QStringLiteral("<td>%1</td>").arg(esc(celda));
        }
        html += QStringLiteral("</tr>");
    }
    html += QStringLiteral("</table>");
    if (!informe.notaTabla.isEmpty()) {
        html += QStringLiteral("<p class=\"nota\">%1</p>").arg(esc(informe.notaTabla));
    }
    return html;
}

}  // namespace

QString RellenaPlantilla(const QString& plantilla, const QHash<QString, QString>& valores) {
    const QString apertura = QStringLiteral("{{");
    const QString cierre = QStringLiteral("}}");
    QString resultado;
    resultado.reserve(plantilla.size());
    qsizetype desde = 0;
    while (desde < plantilla.size()) {
        const qsizetype inicio = plantilla.indexOf(apertura, desde);
        const qsizetype fin = inicio < 0 ? -1 : plantilla.indexOf(cierre, inicio + apertura.size());
        if (fin < 0) {
            break;
        }
        resultado += QStringView(plantilla).mid(desde, inicio - desde);
        const QString nombre =
            plantilla.mid(inicio + apertura.size(), fin - inicio - apertura.size());
        const auto valor = valores.constFind(nombre);
        if (valor != valores.constEnd()) {
            resultado += valor.value();
        } else {
            resultado += QStringView(plantilla).mid(inicio, fin + cierre.size() - inicio);
        }
        desde = fin + cierre.size();
    }
    resultado += QStringView(plantilla).mid(desde);
    return resultado;
}

QString GeneraHtml(const core::ModeloInforme& informe) {
    const bool conFoto = !informe.rutaFoto.isEmpty() && QFileInfo(informe.rutaFoto).isFile();
    return RellenaPlantilla(
        plantilla(),
        {{QStringLiteral("titulo"), esc(informe.titulo)},
         {QStringLiteral("especialista"), htmlEspecialista(informe.especialista)},
         {QStringLiteral("foto"),
          conFoto ? QStringLiteral("<img src=\"%1\" height=\"110\">").arg(kUrlFoto) : QString()},
         {QStringLiteral("campos"), htmlCampos(informe)},
         {QStringLiteral("imagenes"), htmlImagenes(informe)},
         {QStringLiteral("tabla"), htmlTabla(informe)},
         {QStringLiteral("fecha"), QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"))}});
}

std::unique_ptr<QTextDocument> CreaDocumento(const core::ModeloInforme& informe) {
    auto documento = std::make_unique<QTextDocument>();
    if (!informe.rutaFoto.isEmpty()) {
        const QImage foto(informe.rutaFoto);
        if (!foto.isNull()) {
            documento->addResource(QTextDocument::ImageResource, QUrl(kUrlFoto), foto);
        }
    }
    for (int i = 0; i < informe.imagenes.size(); ++i) {
        documento->addResource(QTextDocument::ImageResource, QUrl(kUrlImagen.arg(i)),
                               QImage::fromData(informe.imagenes.at(i).png, "PNG"));
    }
    documento->setHtml(GeneraHtml(informe));
    return documento;
}

bool EscribePdf(const core::ModeloInforme& informe, const QString& ruta) {
    QPdfWriter pdf(ruta);
    pdf.setTitle(informe.titulo);
    pdf.setCreator(QStringLiteral("Trofalia"));
    pdf.setPageSize(QPageSize(QPageSize::A4));
    pdf.setPageMargins(QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter);
    pdf.setResolution(300);
    const auto documento = CreaDocumento(informe);
    documento->print(&pdf);
    return QFileInfo(ruta).size() > 0;
}

}  // namespace trofalia::reports
