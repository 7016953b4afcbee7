#include <gtest/gtest.h>

#include "core/basededatos.h"
#include "core/errorformulario.h"
#include "support/basedeprueba.h"
#include "surveys/diasestudio.h"

using namespace trofalia::core;
using namespace trofalia::surveys;
using trofalia::pruebas::BaseDePrueba;
using trofalia::pruebas::CuentaFilas;

class DiasEstudioTest : public BaseDePrueba {
protected:
    void SetUp() override {
        BaseDePrueba::SetUp();
        // Estudio 1, día 3 (miércoles de la 1ª semana) con plan de intercambios
        // 50 y dos tomas con elementos.
        Ejecuta(db, QStringLiteral("INSERT INTO tIntercambios (id, Nombre, Hc, P, G, E, EA, D1) "
                                   "VALUES (50, '1 - 10', 50, 20, 30, 2000, 0, 25)"));
        Ejecuta(db, QStringLiteral("INSERT INTO tIntercambiosDetalle VALUES (50, 1, 1, 2.5, 1.5), "
                                   "(50, 3, 11, 1, 0.5)"));
        Ejecuta(db, QStringLiteral("INSERT INTO tDieta (Id, idEncuesta, Dia, Nombre, Ingestas, "
                                   "idIntercambioAsociado) VALUES (10, 1, 3, 'Miércoles', 2, 50)"));
        Ejecuta(db,
                QStringLiteral("INSERT INTO tMenu (id, idEncuesta, idDieta, idIngesta, Nombre) "
                               "VALUES (100, 1, 10, 1, 'Desayuno'), (101, 1, 10, 3, 'Comida')"));
        Ejecuta(db, QStringLiteral(
                        "INSERT INTO tMenuElemento (idMenu, idElemento, \"Tipo Elemento\", "
                        "Cantidad, Orden) VALUES (100, 5, 'A', 200, 1), (101, 6, 'A', 150, 1), "
                        "(101, 2, 'R', 300, 2)"));
    }
};

TEST_F(DiasEstudioTest, PegarDiaCompletoCopiaTomasElementosYPlan) {
    const int nuevo = CopiaDieta(db, 1, 3, 9, true);
    ASSERT_GT(nuevo, 0);
    const Instantanea dia = AbreConsulta(
        db,
        QStringLiteral("SELECT Dia, Nombre, Ingestas, idIntercambioAsociado FROM tDieta WHERE "
                       "Id = ?"),
        {nuevo});
    EXPECT_EQ(dia.valor(0, 0).toInt(), 9);
    EXPECT_EQ(dia.valor(0, 1).toString(), QStringLiteral("Martes de la 2 Semana"));
    EXPECT_EQ(dia.valor(0, 2).toInt(), 2);
    const int plan = dia.valor(0, 3).toInt();
    EXPECT_NE(plan, 50);
    EXPECT_EQ(
        ValorEscalar(db, QStringLiteral("SELECT Nombre FROM tIntercambios WHERE id = ?"), {plan})
            .toString(),
        QStringLiteral("Pegada"));
    EXPECT_EQ(
        CuentaFilas(db, QStringLiteral("tIntercambiosDetalle WHERE id = ") + QString::number(plan)),
        2);
    EXPECT_DOUBLE_EQ(ValorEscalar(db,
                                  QStringLiteral("SELECT ValorReal FROM tIntercambiosDetalle "
                                                 "WHERE id = ? AND idMenu = 1"),
                                  {plan})
                         .toDouble(),
                     1.5)
        << "los valores reales llegan con la copia de cada toma";
    EXPECT_EQ(CuentaFilas(db, QStringLiteral("tMenuElemento WHERE idMenu IN (SELECT id FROM tMenu "
                                             "WHERE idDieta = ") +
                                  QString::number(nuevo) + QStringLiteral(")")),
              3);
}

TEST_F(DiasEstudioTest, PegarSoloEstructuraNoCopiaElementos) {
    const int nuevo = CopiaDieta(db, 1, 3, 4, false);
    EXPECT_EQ(CuentaFilas(db, QStringLiteral("tMenu WHERE idDieta = ") + QString::number(nuevo)),
              2);
    EXPECT_EQ(CuentaFilas(db, QStringLiteral("tMenuElemento")), 3);
    EXPECT_EQ(CopiaDieta(db, 1, 30, 31, true), -1) << "día origen inexistente";
    EXPECT_EQ(CuentaFilas(db, QStringLiteral("tDieta")), 2);
}

TEST_F(DiasEstudioTest, BorrarDiaQuitaTomasYElementosPeroNoElPlan) {
    BorraDieta(db, 1, 3);
    EXPECT_EQ(CuentaFilas(db, QStringLiteral("tDieta")), 0);
    EXPECT_EQ(CuentaFilas(db, QStringLiteral("tMenu")), 0);
    EXPECT_EQ(CuentaFilas(db, QStringLiteral("tMenuElemento")), 0);
    EXPECT_EQ(CuentaFilas(db, QStringLiteral("tIntercambios")), 1);
    BorraDieta(db, 1, 3);  // ya no existe: nada
}

TEST_F(DiasEstudioTest, PortapapelesDeDias) {
    PortapapelesDias portapapeles;
    EXPECT_EQ(portapapeles.CompruebaPegado(db, 1, 5), ComprobacionPegado::NadaQuePegar);
    portapapeles.Copia(3);
    EXPECT_EQ(portapapeles.CompruebaPegado(db, 1, 3), ComprobacionPegado::DestinoConContenido);
    EXPECT_EQ(portapapeles.CompruebaPegado(db, 1, 5), ComprobacionPegado::Preguntar);
    EXPECT_EQ(portapapeles.PreguntaPegar(5),
              QStringLiteral("Pegar el esquema del dia 3 al dia 5?"));
    EXPECT_EQ(PortapapelesDias::PreguntaEliminar(5),
              QStringLiteral("Confirme eliminacion del día 5"));

    // Pegar sobre un día con contenido no se hace: la comprobación lo impide.
    const int antes = CuentaFilas(db, QStringLiteral("tMenu"));
    portapapeles.Pega(db, 1, 5, false);
    EXPECT_EQ(CuentaFilas(db, QStringLiteral("tMenu")), antes + 2);
    EXPECT_EQ(portapapeles.CompruebaPegado(db, 1, 5), ComprobacionPegado::DestinoConContenido);
    // Pegar de nuevo sobre el día 5, ya con contenido, no escribe nada.
    EXPECT_THROW(portapapeles.Pega(db, 1, 5, false), ErrorFormulario);
    EXPECT_EQ(CuentaFilas(db, QStringLiteral("tMenu")), antes + 2);

    // El día copiado se borró después de copiarlo: se dice, no se pega nada.
    BorraDieta(db, 1, 3);
    EXPECT_EQ(portapapeles.CompruebaPegado(db, 1, 6), ComprobacionPegado::CopiaInexistente);
    const int dias = CuentaFilas(db, QStringLiteral("tDieta"));
    try {
        portapapeles.Pega(db, 1, 6, true);
        ADD_FAILURE() << "se pegó un día que ya no existe";
    } catch (const ErrorFormulario& error) {
        EXPECT_EQ(error.texto(), kDiaCopiadoInexistente);
    }
    EXPECT_EQ(CuentaFilas(db, QStringLiteral("tDieta")), dias);
}

TEST_F(DiasEstudioTest, UnFalloAMitadDeLaCopiaNoDejaNada) {
    trofalia::pruebas::ProvocaFallo(db, QStringLiteral("fallo"), QStringLiteral("INSERT"),
                                    QStringLiteral("tMenuElemento"),
                                    QStringLiteral("NEW.\"Tipo Elemento\" = 'R'"));
    EXPECT_THROW(CopiaDieta(db, 1, 3, 9, true), ErrorBaseDeDatos);
    EXPECT_EQ(CuentaFilas(db, QStringLiteral("tDieta")), 1);
    EXPECT_EQ(CuentaFilas(db, QStringLiteral("tMenu")), 2);
    EXPECT_EQ(CuentaFilas(db, QStringLiteral("tIntercambios")), 1);
}
