#include <gtest/gtest.h>

#include <QDate>

#include "core/basededatos.h"
#include "energy/factoractividad.h"
#include "support/basedeprueba.h"

using namespace trofalia::energy;
using trofalia::core::Ejecuta;
using trofalia::pruebas::BaseDePrueba;

class FactorActividadTest : public BaseDePrueba {};

TEST_F(FactorActividadTest, DeLaUltimaVisitaVisible) {
    const QDate hoy(2026, 6, 1);
    EXPECT_DOUBLE_EQ(FactorActividadFisica(db, 1, hoy), 1.0) << "sin visitas";
    const auto visita = [&](int id, int grado, QDate fecha, bool visible) {
        Ejecuta(db,
                QStringLiteral("INSERT INTO tVisitas (id, idPaciente, idActividadFisica, Fecha, "
                               "Visible) VALUES (?, 1, ?, ?, ?)"),
                {id, grado, fecha, visible});
    };
    visita(1, 2, QDate(2026, 1, 10), true);
    EXPECT_DOUBLE_EQ(FactorActividadFisica(db, 1, hoy), 0.9);
    visita(2, 5, QDate(2026, 5, 10), false);  // oculta: no cuenta
    EXPECT_DOUBLE_EQ(FactorActividadFisica(db, 1, hoy), 0.9);
    visita(3, 4, QDate(2026, 7, 1), true);  // posterior a la fecha
    EXPECT_DOUBLE_EQ(FactorActividadFisica(db, 1, hoy), 0.9);
    visita(4, 1, QDate(2026, 6, 1), true);  // el mismo día cuenta
    EXPECT_DOUBLE_EQ(FactorActividadFisica(db, 1, hoy), 0.8);
    visita(5, 9, QDate(2026, 6, 1), true);
    EXPECT_DOUBLE_EQ(FactorActividadFisica(db, 1, hoy), 0.0) << "grado fuera de 1..5";
}
