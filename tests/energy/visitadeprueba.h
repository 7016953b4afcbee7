#pragma once
// Una paciente con una visita para las pruebas de los estudios del gasto:
// mujer nacida el 15/06/1990, visita del 15/06/2020 (30 años justos), peso de
// referencia 60 kg y talla 165 cm. Su basal es 655 + 9.56 × 60 + 1.85 × 165 −
// 4.7 × 30 = 655 + 573.6 + 305.25 − 141 = 1392.85 (su P75 de peso pasa de 60).

#include <QDate>
#include <QSqlDatabase>

#include "core/basededatos.h"

namespace trofalia::pruebas {

inline int CreaVisitaDeGasto(const QSqlDatabase& db, double peso = 60, double talla = 165,
                             int origen = 1, int total = 1800) {
    const int idPaciente = core::InsertaYDevuelveClave(
        db,
        QStringLiteral("INSERT INTO tPaciente (Apellidos, Nombres, FechaNacimiento, Sexo, Visible) "
                       "VALUES (?, ?, ?, ?, TRUE)"),
        {QStringLiteral("Prueba"), QStringLiteral("Ana"), QDate(1990, 6, 15), QStringLiteral("F")});
    const int idVisita = core::InsertaYDevuelveClave(
        db,
        QStringLiteral("INSERT INTO tVisitas (idPaciente, Fecha, PesoDeReferencia, "
                       "OrigenGastoEnergetico, GastoEnergetico, idActividadFisica, Visible) "
                       "VALUES (?, ?, ?, ?, ?, 2, TRUE)"),
        {idPaciente, QDate(2020, 6, 15), peso, origen, total});
    core::Ejecuta(db,
                  QStringLiteral("INSERT INTO tVisitasDatosAntropometricos (idVisita, "
                                 "idDatoAntropometrico, Valor) VALUES (?, 2, ?)"),
                  {idVisita, talla});
    return idVisita;
}

// La misma visita con el peso medido (dato 1) anotado, como la deja la ficha
// de la visita, para abrirla en la ventana principal.
struct VisitaDeGasto {
    int idVisita;
    int idPaciente;
};
inline VisitaDeGasto CreaVisitaDeGastoConPeso(const QSqlDatabase& db) {
    const int idVisita = CreaVisitaDeGasto(db);
    core::Ejecuta(db,
                  QStringLiteral("INSERT INTO tVisitasDatosAntropometricos (idVisita, "
                                 "idDatoAntropometrico, Valor) VALUES (?, 1, 60)"),
                  {idVisita});
    return {idVisita, core::ValorEscalar(db,
                                         QStringLiteral("SELECT idPaciente FROM tVisitas "
                                                        "WHERE id = ?"),
                                         {idVisita})
                          .toInt()};
}

// El id de una actividad del catálogo por su nombre.
inline int IdActividad(const QSqlDatabase& db, const char* nombre) {
    return core::ValorEscalar(db,
                              QStringLiteral("SELECT id FROM mActividadesDetalladas WHERE "
                                             "Nombre = ?"),
                              {QString::fromUtf8(nombre)})
        .toInt();
}

}  // namespace trofalia::pruebas
