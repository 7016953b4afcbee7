// El nombre que se propone al guardar un informe en PDF.
#include <gtest/gtest.h>

#include "core/informe.h"

using trofalia::core::NombreArchivoInforme;

TEST(NombreArchivoInforme, InformePacienteYFechaSinCaracteresProhibidos) {
    const struct {
        const char* informe;
        const char* paciente;
        QDate fecha;
        const char* esperado;
    } casos[] = {
        {"Visita", "García Pérez, Lucía", QDate(2026, 12, 13),
         "Visita - García Pérez, Lucía - 2026-12-13.pdf"},
        {"Lista de pacientes", "", QDate(2027, 1, 5), "Lista de pacientes - 2027-01-05.pdf"},
        {"Informe de Datos básicos", "O'Neill / Ruiz: \"Ana\"", QDate(2026, 3, 1),
         "Informe de Datos básicos - O'Neill Ruiz Ana - 2026-03-01.pdf"},
        {"Visita", "a*b?c<d>e|f\\g\th\ni", QDate(2026, 3, 1),
         "Visita - abcdefghi - 2026-03-01.pdf"},
        {"Visita", "  Sanz   Gil,  Eva ", QDate(2026, 3, 1),
         "Visita - Sanz Gil, Eva - 2026-03-01.pdf"},
    };
    for (const auto& c : casos) {
        EXPECT_EQ(NombreArchivoInforme(QString::fromUtf8(c.informe), QString::fromUtf8(c.paciente),
                                       c.fecha),
                  QString::fromUtf8(c.esperado))
            << c.paciente;
    }
}
