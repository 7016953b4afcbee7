// El registro de clases de evento frente al esquema y a los textos de
// mRecursos: cada clase tiene una tabla real con las columnas que la línea de
// tiempo lee, y los menús salen en el orden de sus textos.
#include <gtest/gtest.h>

#include <QSet>
#include <QSqlRecord>

#include "core/basededatos.h"
#include "core/dialecto.h"
#include "patients/clasesevento.h"
#include "support/basedeprueba.h"

using namespace trofalia::core;
using namespace trofalia::patients;
using trofalia::pruebas::BaseDePrueba;

class ClasesEventoTest : public BaseDePrueba {};

TEST_F(ClasesEventoTest, CadaClaseTieneSuTablaEnElEsquema) {
    ASSERT_EQ(ClasesEvento().size(), 11);
    QSet<QString> clases;
    for (const ClaseEvento& c : ClasesEvento()) {
        SCOPED_TRACE(c.clase.toStdString());
        clases.insert(c.clase);
        const QSqlRecord columnas = ColumnasDeTabla(db, c.tabla);
        ASSERT_FALSE(columnas.isEmpty()) << "no existe la tabla " << c.tabla.toStdString();
        for (const QString& columna :
             {QStringLiteral("id"), QStringLiteral("idPaciente"), QStringLiteral("Fecha"),
              QStringLiteral("Visible"), c.columnaResumen}) {
            EXPECT_GE(columnas.indexOf(columna), 0) << columna.toStdString();
        }
        // Lo que distingue a la clase solo existe en las tablas compartidas.
        EXPECT_EQ(c.detallada.has_value(), c.tabla == QLatin1String("tVisitas"));
        EXPECT_EQ(!c.tipoEstudio.isEmpty(), c.tabla == QLatin1String("tEncuesta"));
        EXPECT_FALSE(c.titulo.isEmpty());
        EXPECT_EQ(BuscaClaseEvento(QStringLiteral("  ") + c.clase + QStringLiteral(" ")), &c);
    }
    EXPECT_EQ(clases.size(), 11);
    EXPECT_EQ(BuscaClaseEvento(QStringLiteral("Desconocido")), nullptr);
}

TEST_F(ClasesEventoTest, DosClasesNoAbrenLaMismaVentanaConLoMismo) {
    QSet<QString> aperturas;
    for (const ClaseEvento& c : ClasesEvento()) {
        const AperturaEvento a = AperturaDeClase(c, 7);
        EXPECT_EQ(a.idEvento, 7);
        aperturas.insert(QStringLiteral("%1/%2/%3")
                             .arg(static_cast<int>(a.ventana))
                             .arg(a.detallada)
                             .arg(a.tipoEstudio));
    }
    EXPECT_EQ(aperturas.size(), 11);
}

TEST_F(ClasesEventoTest, LosMenusSiguenLosTextosDeRecursos) {
    const auto textos = [this](MenuEventos menu) {
        QStringList lista;
        for (const ClaseEvento* c : ClasesDelMenu(menu)) {
            lista << ValorEscalar(db, QStringLiteral("SELECT \"01\" FROM mRecursos WHERE id = ?"),
                                  {c->idTextoMenu})
                         .toString();
        }
        return lista;
    };
    EXPECT_EQ(textos(MenuEventos::Visitas),
              (QStringList{"Datos Básicos", "Antropometría y Gasto energético",
                           "Antropometría para deportistas"}));
    EXPECT_EQ(textos(MenuEventos::EvaluacionEstadoNutricional),
              (QStringList{"Recordatorio 24 horas", "Encuesta de frecuencia de consumo reducida",
                           "Encuesta de hábitos"}));
    EXPECT_EQ(textos(MenuEventos::ElaboracionDietas),
              (QStringList{"Método de intercambios", "Método de gramaje"}));
    EXPECT_EQ(textos(MenuEventos::Edades), (QStringList{"Maduración ósea", "Maduración sexual"}));
    EXPECT_TRUE(ClasesDelMenu(MenuEventos::Ninguno).isEmpty());
    // Solo la analítica se crea sin menú (tiene su botón).
    int sinMenu = 0;
    for (const ClaseEvento& c : ClasesEvento()) {
        sinMenu += c.menu == MenuEventos::Ninguno ? 1 : 0;
    }
    EXPECT_EQ(sinMenu, 1);
    EXPECT_EQ(BuscaClaseEvento(QStringLiteral("Analítica"))->menu, MenuEventos::Ninguno);
}
