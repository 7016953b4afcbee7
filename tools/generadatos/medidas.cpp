#include "medidas.h"

#include <QHash>

int MedidaPorNombre(const QString& nombre) {
    static const QHash<QString, int> ids = {
        {QStringLiteral("Taza (240 ml)"), kTazaEeUu},
        {QStringLiteral("Vaso"), kVaso},
        {QStringLiteral("Copa"), kCopa},
        {QStringLiteral("Cucharada"), kCucharada},
        {QStringLiteral("Cucharada de postre"), kCucharadaPostre},
        {QStringLiteral("Cucharadita"), kCucharadita},
        {QStringLiteral("Rebanada"), kRebanada},
        {QStringLiteral("Loncha"), kLoncha},
        {QStringLiteral("Unidad"), kUnidad},
        {QStringLiteral("Pieza pequeña"), kPiezaPequena},
        {QStringLiteral("Pieza grande"), kPiezaGrande},
        {QStringLiteral("Pieza"), kPieza},
        {QStringLiteral("Puñado"), kPunado},
        {QStringLiteral("Plato"), kPlato},
        {QStringLiteral("Porción"), kPorcion},
        {QStringLiteral("Filete"), kFilete},
        {QStringLiteral("Lata"), kLata},
        {QStringLiteral("Ración"), kRacion},
        {QStringLiteral("Envase"), kEnvase},
        {QStringLiteral("Onza"), kOnza},
        {QStringLiteral("Pizca"), kPizca},
        {QStringLiteral("Gramo"), kGramo},
        {QStringLiteral("Taza de desayuno"), kTazaDesayuno},
        {QStringLiteral("Taza de café"), kTazaCafe},
        {QStringLiteral("Plato hondo"), kPlatoHondo},
        {QStringLiteral("Plato llano"), kPlatoLlano},
        {QStringLiteral("Pieza mediana"), kPiezaMediana},
        {QStringLiteral("Unidad de yogur"), kUnidadYogur},
    };
    return ids.value(nombre, kSinMedida);
}
