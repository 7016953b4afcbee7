#pragma once
// Muestra un informe en la vista previa de impresión, desde la que se imprime
// o, sin impresora, se guarda en PDF con el nombre que propone el informe.
// Avisa con los mensajes del programa si ya se está creando otro informe y,
// una sola vez en cada ejecución, si no hay impresora.

#include "core/informe.h"

class QWidget;

namespace trofalia::ui {

inline const QString kSinImpresora =
    QStringLiteral("No tiene una impresora predeterminada! Defina una y vuelva a intentarlo.");
inline const QString kErrorInesperadoInforme =
    QStringLiteral("Error inesperado (%1). Reinicie el programa y vuelva a intentarlo.");
inline const QString kInformeEnCurso =
    QStringLiteral("El reporte ya se está creando. Por favor espere.");

void VerInforme(QWidget* padre, const core::ModeloInforme& informe);

}  // namespace trofalia::ui
