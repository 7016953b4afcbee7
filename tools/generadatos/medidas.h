#pragma once
// Catálogo de medidas caseras (mMedidasCaseras): ids fijos y nombres, para los
// ficheros de raciones escritos a mano.

#include <QString>

// Medidas caseras (mMedidasCaseras.ID).
enum Medida {
    kSinMedida = 0,
    kTazaEeUu = 1,  // la taza de 240 ml de SR28: nunca es la medida habitual
    kVaso = 2,
    kCopa = 3,
    kCucharada = 4,
    kCucharadaPostre = 5,
    kCucharadita = 6,
    kRebanada = 7,
    kLoncha = 8,
    kUnidad = 9,
    kPiezaPequena = 10,
    kPiezaGrande = 11,
    kPieza = 12,
    kPunado = 13,
    kPlato = 14,
    kPorcion = 15,
    kFilete = 16,
    kLata = 17,
    kRacion = 18,
    kEnvase = 19,
    kOnza = 20,
    kPizca = 21,
    kGramo = 22,
    kTazaDesayuno = 23,
    kTazaCafe = 24,
    kPlatoHondo = 25,
    kPlatoLlano = 26,
    kPiezaMediana = 27,
    kUnidadYogur = 28,
};

// Id de una medida por su nombre exacto en el catálogo; kSinMedida si no está.
int MedidaPorNombre(const QString& nombre);
