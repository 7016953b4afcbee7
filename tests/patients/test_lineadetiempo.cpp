#include <gtest/gtest.h>

#include "core/basededatos.h"
#include "patients/clasesevento.h"
#include "patients/lineadetiempo.h"
#include "support/basedeprueba.h"

using namespace trofalia::core;
using namespace trofalia::patients;
using trofalia::pruebas::BaseDePrueba;
using trofalia::pruebas::CuentaFilas;

class LineaDeTiempoTest : public BaseDePrueba {
protected:
    void SetUp() override {
        BaseDePrueba::SetUp();
        // Un evento de cada clase del paciente 1, uno oculto y otro de otro paciente.
        const char* sentencias[] = {
            "INSERT INTO tVisitas (id, idPaciente, Fecha, Resumen, Detallada, Visible) VALUES "
            "(1, 1, '2026-01-01', 'basica', FALSE, TRUE), (2, 1, '2026-01-02', 'detallada', TRUE, "
            "TRUE), (3, 1, '2026-06-01', 'oculta', FALSE, FALSE), (4, 2, '2026-06-01', 'ajena', "
            "FALSE, TRUE)",
            "INSERT INTO tAnalisis (id, idPaciente, Fecha, Resumen, Visible) VALUES (1, 1, "
            "'2026-01-03', 'analitica', TRUE)",
            "INSERT INTO tEncuesta (id, idPaciente, Nombre, Fecha, Tipo, Visible) VALUES "
            "(1, 1, 'intercambios', '2026-01-04', 'I', TRUE), (2, 1, 'gramajes', '2026-01-05', "
            "'G', TRUE), (3, 1, 'recordatorio', '2026-01-06', 'E', TRUE)",
            "INSERT INTO tEncuestaFrecuenciaConsumo (id, idPaciente, Fecha, Resumen, Visible) "
            "VALUES (1, 1, '2026-01-07', 'frecuencia', TRUE)",
            "INSERT INTO tEncuestaHabitos (id, idPaciente, Fecha, Resumen, Visible) VALUES "
            "(1, 1, '2026-01-08', 'habitos', TRUE)",
            "INSERT INTO tPacienteEdadOsea (id, idPaciente, Fecha, Descripcion, Visible) VALUES "
            "(1, 1, '2026-01-09', 'osea', TRUE)",
            "INSERT INTO tPacienteMaduracionSexual (id, idPaciente, Fecha, Descripcion, Visible) "
            "VALUES (1, 1, '2026-01-09', 'sexual', TRUE)",
            "INSERT INTO tAntropometriaDeporte (id, idPaciente, fecha, Resumen, Visible) VALUES "
            "(1, 1, '2026-01-11', 'deporte', TRUE)",
        };
        for (const char* sql : sentencias) {
            Ejecuta(db, QString::fromUtf8(sql));
        }
        Ejecuta(db, QStringLiteral("INSERT INTO tDieta (idEncuesta, Dia) VALUES (3, 1)"));
    }
};

TEST_F(LineaDeTiempoTest, OnceClasesDeLaMasRecienteALaMasAntigua) {
    const auto eventos = EventosDelPaciente(db, 1);
    QStringList clases;
    QStringList resumenes;
    for (const auto& e : eventos) {
        clases << e.clase;
        resumenes << e.resumen;
    }
    EXPECT_EQ(clases,
              (QStringList{"Antrop.Deporte", "Mad.Osea", "Mad.Sexual", "Enc.Hab", "CFC Reducida",
                           "Rec.24h", "Dieta Gramajes", "Dieta Intercambios", "Analítica",
                           "Antrop. y GE", "Datos Básicos"}));
    EXPECT_EQ(resumenes.at(0), QStringLiteral("deporte"));
    EXPECT_EQ(resumenes.at(5), QStringLiteral("recordatorio"));
    EXPECT_EQ(eventos.at(0).fecha, QDate(2026, 1, 11));
    // La línea de tiempo une exactamente las clases del registro.
    QStringList registro;
    for (const ClaseEvento& c : ClasesEvento()) {
        registro << c.clase;
    }
    clases.sort();
    registro.sort();
    EXPECT_EQ(clases, registro);
}

TEST_F(LineaDeTiempoTest, OcultarUnEventoNoTocaSusDetalles) {
    EXPECT_TRUE(OcultaEvento(db, QStringLiteral("Rec.24h"), 3));
    EXPECT_TRUE(OcultaEvento(db, QStringLiteral(" Antrop. y GE "), 2));
    EXPECT_EQ(EventosDelPaciente(db, 1).size(), 9);
    EXPECT_EQ(CuentaFilas(db, QStringLiteral("tDieta WHERE idEncuesta = 3")), 1);
    EXPECT_EQ(CuentaFilas(db, QStringLiteral("tEncuesta")), 3);
}

TEST_F(LineaDeTiempoTest, OcultarLoQueNoExisteEsUnFallo) {
    struct Caso {
        const char* clase;
        int id;
    };
    const Caso casos[] = {
        {"Desconocido", 1},      // clase que no está en el registro
        {"Antrop.Deporte", 99},  // evento que no existe
        {"Datos Básicos", 2},    // el 2 es una visita detallada
        {"Dieta Gramajes", 3},   // el estudio 3 es un recordatorio
    };
    for (const Caso& caso : casos) {
        EXPECT_FALSE(OcultaEvento(db, QString::fromUtf8(caso.clase), caso.id)) << caso.clase;
    }
    EXPECT_EQ(EventosDelPaciente(db, 1).size(), 11);
}
