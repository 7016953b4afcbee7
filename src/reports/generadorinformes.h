#pragma once
// Convierte un core::ModeloInforme en HTML con la plantilla del programa y de
// ahí en un QTextDocument (para la vista previa y la impresión) o en un PDF.
// Funciona sin ventanas. Todo texto del modelo se escapa antes de entrar en
// el HTML.

#include <QHash>
#include <QString>
#include <memory>

#include "core/informe.h"

class QTextDocument;

namespace trofalia::reports {

// Sustituye cada marcador "{{nombre}}" de la plantilla por su valor en una
// sola pasada: lo que aporta un valor no se vuelve a examinar, así que un
// nombre de paciente con "{{tabla}}" queda tal cual. Un marcador sin valor
// se deja como está.
QString RellenaPlantilla(const QString& plantilla, const QHash<QString, QString>& valores);

QString GeneraHtml(const core::ModeloInforme& informe);
std::unique_ptr<QTextDocument> CreaDocumento(const core::ModeloInforme& informe);
// Escribe el PDF en `ruta` (A4). Devuelve false si no se pudo escribir.
bool EscribePdf(const core::ModeloInforme& informe, const QString& ruta);

}  // namespace trofalia::reports
