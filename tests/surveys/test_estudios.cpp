#include <gtest/gtest.h>

#include <QFile>
#include <stdexcept>

#include "core/basededatos.h"
#include "core/errorformulario.h"
#include "core/registro.h"
#include "diets/presentadorcomposicion.h"
#include "patients/lineadetiempo.h"
#include "support/basedeprueba.h"
#include "surveys/estudios.h"
#include "surveys/informesencuesta.h"

using namespace trofalia::core;
using namespace trofalia::surveys;
namespace diets = trofalia::diets;
using trofalia::pruebas::BaseDePrueba;
using trofalia::pruebas::CuentaFilas;

// --- Calendario -------------------------------------------------------------

struct CasoDia {
    int dia;
    int semana;
    int diaSemana;
    const char* titulo;
};

// Nombre legible y estable del caso en la lista de pruebas.
void PrintTo(const CasoDia& caso, std::ostream* salida) {
    *salida << "día " << caso.dia;
}

class CalendarioTest : public ::testing::TestWithParam<CasoDia> {};

TEST_P(CalendarioTest, SemanaDiaYTitulo) {
    const CasoDia& c = GetParam();
    EXPECT_EQ(SemanaDelDia(c.dia), c.semana);
    EXPECT_EQ(DiaDeLaSemana(c.dia), c.diaSemana);
    EXPECT_EQ(FilaDelDia(c.dia), c.semana - 1);
    EXPECT_EQ(ColumnaDelDia(c.dia), c.diaSemana - 1);
    EXPECT_EQ(TituloDiaCalendario(c.dia), QString::fromUtf8(c.titulo));
}

INSTANTIATE_TEST_SUITE_P(Dias, CalendarioTest,
                         ::testing::Values(CasoDia{1, 1, 1, "Lunes de la 1º semana."},
                                           CasoDia{3, 1, 3, "Miércoles de la 1º semana."},
                                           CasoDia{7, 1, 7, "Domingo de la 1º semana."},
                                           CasoDia{8, 2, 1, "Lunes de la 2º semana."},
                                           CasoDia{9, 2, 2, "Martes de la 2º semana."},
                                           CasoDia{27, 4, 6, "Sábado de la 4º semana."},
                                           CasoDia{35, 5, 7, "Domingo de la 5º semana."}));

TEST(Calendario, DiaBajoPunteroYTextos) {
    // Rejilla de 700 x 500: celdas de 100 x 100.
    EXPECT_EQ(DiaBajoPuntero(0, 0, 700, 500), 1);
    EXPECT_EQ(DiaBajoPuntero(150, 150, 700, 500), 9);
    EXPECT_EQ(DiaBajoPuntero(699, 499, 700, 500), 35);
    EXPECT_EQ(DiaBajoPuntero(600, 0, 700, 500), 7);
    EXPECT_EQ(DiaBajoPuntero(700, 10, 700, 500), 0);
    EXPECT_EQ(DiaBajoPuntero(-1, 10, 700, 500), 0);

    EXPECT_EQ(TextoDiasDefinidos(0), QStringLiteral("0 días definidos."));
    EXPECT_EQ(TextoDiasDefinidos(1), QStringLiteral("1 día definido."));
    EXPECT_EQ(TextoDiasDefinidos(3), QStringLiteral("3 días definidos."));
}

TEST(Calendario, TiposDeEstudio) {
    EXPECT_EQ(LetraDeTipo(TipoEstudio::Recordatorio24h), QStringLiteral("E"));
    EXPECT_EQ(TipoDeLetra(QStringLiteral("g")), TipoEstudio::DietaGramaje);
    EXPECT_EQ(TipoDeLetra(QStringLiteral("X")), std::nullopt);
    EXPECT_EQ(TextoEventoDeTipo(TipoEstudio::Recordatorio24h),
              QStringLiteral("Recordatorio 24 horas"));
    EXPECT_EQ(TextoEventoDeTipo(TipoEstudio::DietaIntercambios),
              QStringLiteral("Dieta por Intercambios"));
    EXPECT_EQ(TextoEventoDeTipo(TipoEstudio::DietaGramaje), QStringLiteral("Dieta por gramaje"));
    EXPECT_EQ(ClaseDeTipo(TipoEstudio::Recordatorio24h).clase, QStringLiteral("Rec.24h"));
    EXPECT_EQ(ClaseDeTipo(TipoEstudio::DietaGramaje).clase, QStringLiteral("Dieta Gramajes"));
    EXPECT_TRUE(OfreceEleccionIngestas(TipoEstudio::DietaGramaje));
    EXPECT_FALSE(OfreceEleccionIngestas(TipoEstudio::DietaIntercambios));
}

TEST(Apuntes, FechaYHoraSoloSiCabe) {
    const QString hora = QStringLiteral("13/12/2026 08:15:00");  // 19 caracteres
    EXPECT_EQ(AnadeFechaHora(QString(), hora), hora + QLatin1Char('\n'));
    EXPECT_EQ(AnadeFechaHora(QStringLiteral("  "), hora),
              QStringLiteral("  ") + hora + QLatin1Char('\n'));
    EXPECT_EQ(AnadeFechaHora(QStringLiteral("cena tarde"), hora),
              QStringLiteral("cena tarde\n") + hora + QLatin1Char('\n'));
    // Cabe mientras el resultado no pase de 255 caracteres: con texto, el
    // salto, los 19 de la hora y el salto final (234 + 1 + 19 + 1 = 255); sin
    // texto, solo el salto final (235 + 19 + 1 = 255).
    struct Caso {
        QString apuntes;
        bool cabe;
    };
    const Caso casos[] = {
        {QString(234, u'x'), true},
        {QString(235, u'x'), false},
        {QString(235, u' '), true},
        {QString(236, u' '), false},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.apuntes.size());
        const std::optional<QString> resultado = AnadeFechaHora(caso.apuntes, hora);
        EXPECT_EQ(resultado.has_value(), caso.cabe);
        if (resultado) {
            EXPECT_EQ(resultado->size(), 255);
        }
    }
}

// --- Repositorio --------------------------------------------------------------

class EstudiosTest : public BaseDePrueba {
protected:
    void SetUp() override {
        BaseDePrueba::SetUp();
        idPaciente = InsertaYDevuelveClave(
            db,
            QStringLiteral("INSERT INTO tPaciente (Apellidos, Nombres, Visible) VALUES ('García "
                           "Pérez', 'Lucía', TRUE)"),
            {});
        Ejecuta(db, QStringLiteral("INSERT INTO mAlimentos (id, Codigo, Nombre, Comestible, "
                                   "idGrupoAlimentos) VALUES (900001, '9999', 'Leche de prueba', "
                                   "100, 1), (900002, '9999', 'Pan de prueba', 80, 2)"));
        Ejecuta(db, QStringLiteral("INSERT INTO mRecetas (id, Nombre) VALUES (900050, 'Tortilla "
                                   "de prueba')"));
        Ejecuta(db, QStringLiteral("INSERT INTO tRecetaElemento (CodigoReceta, \"Codigo "
                                   "Elemento\", \"Tipo Elemento\", Cantidad) VALUES (900050, "
                                   "900002, 'A', 150), (900050, 900001, 'A', 50)"));
        Ejecuta(db, QStringLiteral("INSERT INTO mEnteralesAlimentos (id, Nombre) VALUES (900070, "
                                   "'Fórmula de prueba')"));
    }

    // Un estudio con el día 3 (Desayuno y Cena) y el día 9 (Comida, con plan
    // de intercambios y un complemento).
    int creaEstudioConDias() {
        RepositorioEstudios repositorio(db);
        const int id = repositorio.Crea(idPaciente, QStringLiteral("Semana de exámenes"),
                                        QStringLiteral("Antes de la consulta"),
                                        TipoEstudio::DietaGramaje, QDate(2026, 12, 1));
        EleccionIngestas dia3 = EleccionIngestas::Carga(db, id, std::nullopt, 3);
        dia3.Marca(1, true);
        dia3.Marca(5, true);
        idDia3 = *dia3.Graba(db);
        EleccionIngestas dia9 = EleccionIngestas::Carga(db, id, std::nullopt, 9);
        dia9.Marca(3, true);
        idDia9 = *dia9.Graba(db);
        Ejecuta(db, QStringLiteral("UPDATE tDieta SET idIntercambioAsociado = 40 WHERE Id = ?"),
                {idDia9});
        desayuno = idToma(idDia3, 1);
        cena = idToma(idDia3, 5);
        comida = idToma(idDia9, 3);
        Ejecuta(db,
                QStringLiteral("INSERT INTO tMenuElemento (idMenu, idElemento, \"Tipo "
                               "Elemento\", Cantidad, Orden) VALUES (?, 900002, 'A', 60, 2), (?, "
                               "900001, 'A', 250, 1), (?, 900050, 'R', 200, 1), (?, 900070, "
                               "'C', 30, 2)"),
                {desayuno, desayuno, comida, comida});
        return id;
    }

    int idToma(int idDia, int ingesta) {
        return ValorEscalar(db,
                            QStringLiteral("SELECT id FROM tMenu WHERE idDieta = ? AND "
                                           "idIngesta = ?"),
                            {idDia, ingesta})
            .toInt();
    }

    Instantanea elementosDe(int idMenu) {
        return AbreConsulta(db,
                            QStringLiteral("SELECT idElemento, \"Tipo Elemento\", Cantidad, "
                                           "Orden FROM tMenuElemento WHERE idMenu = ? ORDER BY "
                                           "\"Tipo Elemento\", Orden"),
                            {idMenu});
    }

    int idPaciente = 0;
    int idDia3 = 0;
    int idDia9 = 0;
    int desayuno = 0;
    int cena = 0;
    int comida = 0;
};

TEST_F(EstudiosTest, ElEstudioNuevoApareceEnLaLineaDeTiempoYConservaSuTipo) {
    RepositorioEstudios repositorio(db);
    const int id = repositorio.Crea(idPaciente, QStringLiteral("Recordatorio de ayer"), QString(),
                                    TipoEstudio::Recordatorio24h, QDate(2026, 12, 13));
    const auto eventos = trofalia::patients::EventosDelPaciente(db, idPaciente);
    ASSERT_EQ(eventos.size(), 1);
    EXPECT_EQ(eventos[0].id, id);
    EXPECT_EQ(eventos[0].clase, QStringLiteral("Rec.24h"));
    EXPECT_EQ(eventos[0].resumen, QStringLiteral("Recordatorio de ayer"));
    EXPECT_EQ(eventos[0].fecha, QDate(2026, 12, 13));

    const int gramaje = repositorio.Crea(idPaciente, QStringLiteral("Dieta"), QString(),
                                         TipoEstudio::DietaGramaje, QDate(2026, 12, 13));
    repositorio.Actualiza(gramaje, QStringLiteral("Dieta de verano"), QStringLiteral("sin sal"));
    const auto leido = repositorio.Lee(gramaje);
    ASSERT_TRUE(leido);
    EXPECT_EQ(leido->tipo, TipoEstudio::DietaGramaje);
    EXPECT_EQ(leido->nombre, QStringLiteral("Dieta de verano"));
    EXPECT_EQ(leido->descripcion, QStringLiteral("sin sal"));
    EXPECT_TRUE(leido->dias.isEmpty());

    EXPECT_FALSE(repositorio.Lee(gramaje + 100));
    EXPECT_THROW(repositorio.Actualiza(gramaje + 100, QStringLiteral("x"), QString()),
                 ErrorBaseDeDatos);
}

TEST_F(EstudiosTest, DesayunoYCenaEnElDiaTres) {
    const int id = RepositorioEstudios(db).Crea(idPaciente, QString(), QString(),
                                                TipoEstudio::Recordatorio24h, QDate(2026, 12, 13));
    EleccionIngestas eleccion = EleccionIngestas::Carga(db, id, std::nullopt, 3);
    EXPECT_EQ(
        eleccion.Cabecera(),
        QStringLiteral(
            "Elija las ingestas que corresponderán a la dieta del Miércoles de la 1º semana."));
    ASSERT_EQ(eleccion.Opciones().size(), 7);
    EXPECT_EQ(eleccion.Opciones()[5].nombre, QStringLiteral("Resopón"));
    EXPECT_EQ(eleccion.Marcadas(), 0);
    EXPECT_EQ(eleccion.Graba(db), std::nullopt) << "un día nuevo sin ingestas no se graba";
    EXPECT_EQ(CuentaFilas(db, QStringLiteral("tDieta")), 0);

    eleccion.Marca(1, true);
    eleccion.Marca(5, true);
    const auto idDia = eleccion.Graba(db);
    ASSERT_TRUE(idDia);
    const Instantanea dia =
        AbreConsulta(db, QStringLiteral("SELECT idEncuesta, Dia, Nombre, Ingestas FROM tDieta"));
    ASSERT_EQ(dia.filas(), 1);
    EXPECT_EQ(dia.valor(0, 0).toInt(), id);
    EXPECT_EQ(dia.valor(0, 1).toInt(), 3);
    EXPECT_EQ(dia.valor(0, 2).toString(), QStringLiteral("Miércoles de la 1 semana"));
    EXPECT_EQ(dia.valor(0, 3).toInt(), 2);
    const Instantanea tomas = AbreConsulta(
        db, QStringLiteral("SELECT idEncuesta, idDieta, idIngesta, Nombre FROM tMenu ORDER BY "
                           "idIngesta"));
    ASSERT_EQ(tomas.filas(), 2);
    EXPECT_EQ(tomas.valor(0, 1).toInt(), *idDia);
    EXPECT_EQ(tomas.valor(0, 3).toString(), QStringLiteral("Desayuno"));
    EXPECT_EQ(tomas.valor(1, 2).toInt(), 5);
    EXPECT_EQ(tomas.valor(1, 3).toString(), QStringLiteral("Cena"));
}

TEST_F(EstudiosTest, DesmarcarUnaTomaConElementosSeRechaza) {
    const int id = creaEstudioConDias();
    EleccionIngestas eleccion = EleccionIngestas::Carga(db, id, idDia3, 3);
    EXPECT_EQ(eleccion.Marcadas(), 2);
    EXPECT_EQ(eleccion.Marca(1, false),
              QStringLiteral("La ingesta del Miércoles de la 1º semana (Desayuno) contiene "
                             "elementos y no se puede desmarcar."));
    EXPECT_TRUE(eleccion.Opciones()[0].marcada);
    EXPECT_EQ(eleccion.Marca(5, false), std::nullopt);
    EXPECT_EQ(eleccion.Marca(2, true), std::nullopt);
    EXPECT_EQ(eleccion.Graba(db), idDia3);
    EXPECT_EQ(CuentaFilas(db, QStringLiteral("tMenu WHERE idDieta = ") + QString::number(idDia3)),
              2);
    EXPECT_EQ(idToma(idDia3, 5), 0) << "la cena vacía se borra";
    EXPECT_NE(idToma(idDia3, 2), 0);
    EXPECT_EQ(ValorEscalar(db, QStringLiteral("SELECT Ingestas FROM tDieta WHERE Id = ?"), {idDia3})
                  .toInt(),
              2);

    // Un día que ya existe no se queda sin ingestas.
    Ejecuta(db, QStringLiteral("DELETE FROM tMenuElemento WHERE idMenu = ?"), {comida});
    EleccionIngestas dia9 = EleccionIngestas::Carga(db, id, idDia9, 9);
    EXPECT_EQ(dia9.Marca(3, false), std::nullopt);
    try {
        dia9.Graba(db);
        FAIL() << "debía rechazarse";
    } catch (const ErrorFormulario& error) {
        EXPECT_EQ(error.texto(), QStringLiteral("Debe especificar al menos una ingesta"));
    }
    EXPECT_NE(idToma(idDia9, 3), 0);
}

TEST_F(EstudiosTest, ElEstudioEnteroYSuCalendario) {
    const int id = creaEstudioConDias();
    const auto estudio = RepositorioEstudios(db).Lee(id);
    ASSERT_TRUE(estudio);
    EXPECT_EQ(estudio->idPaciente, idPaciente);
    EXPECT_EQ(estudio->fecha, QDate(2026, 12, 1));
    ASSERT_EQ(estudio->dias.size(), 2);
    const DiaEstudio& d3 = estudio->dias[0];
    EXPECT_EQ(d3.dia, 3);
    ASSERT_EQ(d3.tomas.size(), 2);
    EXPECT_EQ(d3.tomas[0].nombre, QStringLiteral("Desayuno"));
    ASSERT_EQ(d3.tomas[0].elementos.size(), 2);
    EXPECT_EQ(d3.tomas[0].elementos[0].nombre, QStringLiteral("Leche de prueba"))
        << "los elementos van por Orden";
    EXPECT_DOUBLE_EQ(d3.tomas[0].elementos[0].cantidad, 250);
    EXPECT_EQ(d3.tomas[0].elementos[1].idElemento, 900002);
    EXPECT_TRUE(d3.tomas[1].elementos.isEmpty());
    const DiaEstudio* d9 = estudio->Dia(9);
    ASSERT_NE(d9, nullptr);
    EXPECT_EQ(d9->idIntercambio, 40);
    ASSERT_EQ(d9->tomas[0].elementos.size(), 2);
    EXPECT_EQ(d9->tomas[0].elementos[0].tipo, u'R');
    EXPECT_EQ(d9->tomas[0].elementos[0].nombre, QStringLiteral("Tortilla de prueba"));
    EXPECT_EQ(d9->tomas[0].elementos[1].nombre, QStringLiteral("Fórmula de prueba"));

    const Calendario calendario = CalendarioDe(*estudio);
    EXPECT_EQ(calendario.diasDefinidos, 2);
    const CeldaCalendario& c3 = calendario.Celda(0, 2);
    EXPECT_EQ(c3.dia, 3);
    EXPECT_EQ(c3.ingestas, 2);
    EXPECT_EQ(c3.tomas, (std::array<bool, 7>{true, false, false, false, true, false, false}));
    EXPECT_EQ(c3.marca, MarcaDia::SinPlan);
    const CeldaCalendario& c9 = calendario.Celda(1, 1);
    EXPECT_EQ(c9.dia, 9);
    EXPECT_EQ(c9.marca, MarcaDia::ConPlanYComplemento);
    EXPECT_FALSE(calendario.Celda(0, 0).definido());
    EXPECT_EQ(LetrasDeCelda(c3, TipoEstudio::DietaGramaje), QStringList{QStringLiteral("G")});
    EXPECT_EQ(LetrasDeCelda(c9, TipoEstudio::DietaIntercambios),
              (QStringList{QStringLiteral("I"), QStringLiteral("cE")}));
    EXPECT_TRUE(LetrasDeCelda(calendario.Celda(0, 0), TipoEstudio::DietaGramaje).isEmpty());
}

TEST_F(EstudiosTest, ApuntesDelDia) {
    const int id = creaEstudioConDias();
    RepositorioEstudios repositorio(db);
    EXPECT_FALSE(repositorio.GrabaApuntes(id, 3, QStringLiteral("  "), QStringLiteral("nada")));
    EXPECT_TRUE(repositorio.GrabaApuntes(id, 3, QStringLiteral("Día de fiesta"),
                                         QStringLiteral("Comió fuera")));
    const Instantanea dia = AbreConsulta(
        db, QStringLiteral("SELECT Nombre, Descripcion FROM tDieta WHERE Id = ?"), {idDia3});
    EXPECT_EQ(dia.valor(0, 0).toString(), QStringLiteral("Día de fiesta"));
    EXPECT_EQ(dia.valor(0, 1).toString(), QStringLiteral("Comió fuera"));
    EXPECT_THROW(repositorio.GrabaApuntes(id, 3, QStringLiteral("x"), QString(256, u'a')),
                 ErrorFormulario);
    EXPECT_THROW(repositorio.GrabaApuntes(id, 4, QStringLiteral("x"), QString()), ErrorBaseDeDatos)
        << "el día 4 no existe";
    EXPECT_EQ(repositorio.IdDia(id, 3), idDia3);
    EXPECT_EQ(repositorio.IdDia(id, 4), std::nullopt);
}

TEST_F(EstudiosTest, GrabarUnaTomaConservaLosComplementosYAvisaAlAprendiz) {
    creaEstudioConDias();
    RepositorioEstudios repositorio(db);
    int llamadas = 0;
    const Aprendiz aprendiz = [&](const QSqlDatabase& conexion) {
        ++llamadas;
        // El aprendiz ve ya los elementos nuevos.
        EXPECT_EQ(CuentaFilas(conexion, QStringLiteral("tMenuElemento WHERE idMenu = ") +
                                            QString::number(comida)),
                  3);
    };
    repositorio.GrabaToma(comida, {{u'A', 900002, 0, 0, {}}, {u'R', 900050, 150, 0, {}}}, aprendiz);
    EXPECT_EQ(llamadas, 1);
    const Instantanea elementos = elementosDe(comida);
    ASSERT_EQ(elementos.filas(), 3);
    EXPECT_EQ(elementos.valor(0, 0).toInt(), 900002);
    EXPECT_DOUBLE_EQ(elementos.valor(0, 2).toDouble(), 0);
    EXPECT_EQ(elementos.valor(0, 3).toInt(), 1);
    EXPECT_EQ(elementos.valor(1, 1).toString(), QStringLiteral("C")) << "el complemento se queda";
    EXPECT_EQ(elementos.valor(2, 0).toInt(), 900050);
    EXPECT_EQ(elementos.valor(2, 3).toInt(), 2);
    const Instantanea toma = AbreConsulta(
        db, QStringLiteral("SELECT Confirmacion, Definida FROM tMenu WHERE id = ?"), {comida});
    EXPECT_TRUE(toma.valor(0, 0).toBool()) << "un elemento sin cantidad";
    EXPECT_TRUE(toma.valor(0, 1).toBool());

    repositorio.GrabaToma(desayuno, {{u'A', 900001, 200, 0, {}}}, aprendiz);
    EXPECT_FALSE(
        ValorEscalar(db, QStringLiteral("SELECT Confirmacion FROM tMenu WHERE id = ?"), {desayuno})
            .toBool());
    EXPECT_EQ(llamadas, 2);

    repositorio.GrabaToma(cena, {}, aprendiz);
    EXPECT_EQ(llamadas, 2) << "una toma vacía no enseña nada";
    EXPECT_TRUE(ValorEscalar(db, QStringLiteral("SELECT Definida FROM tMenu WHERE id = ?"), {cena})
                    .toBool());
}

TEST_F(EstudiosTest, UnAprendizQueFallaNoImpideGrabarLaToma) {
    creaEstudioConDias();
    RepositorioEstudios repositorio(db);
    const auto fallaTrasEscribir = [&](bool deBase) {
        return [&, deBase](const QSqlDatabase& conexion) {
            Ejecuta(conexion,
                    QStringLiteral("UPDATE tMenu SET Descripcion = 'aprendido' WHERE "
                                   "id = ?"),
                    {desayuno});
            if (deBase) {
                Ejecuta(conexion, QStringLiteral("SELECT * FROM tablaQueNoExiste"));
            }
            throw std::runtime_error("el aprendiz falla");
        };
    };
    QFile::remove(RutaRegistro());
    for (const bool deBase : {false, true}) {
        repositorio.GrabaToma(desayuno, {{u'A', 900002, 40, 0, {}}}, fallaTrasEscribir(deBase));
        const Instantanea elementos = elementosDe(desayuno);
        ASSERT_EQ(elementos.filas(), 1);
        EXPECT_DOUBLE_EQ(elementos.valor(0, 2).toDouble(), 40);
        EXPECT_TRUE(ValorEscalar(db, QStringLiteral("SELECT Descripcion FROM tMenu WHERE id = ?"),
                                 {desayuno})
                        .isNull())
            << "lo escrito por el aprendiz se deshace";
    }
    QFile registro(RutaRegistro());
    ASSERT_TRUE(registro.open(QIODevice::ReadOnly));
    const QString texto = QString::fromUtf8(registro.readAll());
    EXPECT_EQ(texto.count(QStringLiteral("[aprendizaje al grabar la ingesta]")), 2);
    EXPECT_TRUE(texto.contains(QStringLiteral("el aprendiz falla")));
    EXPECT_TRUE(texto.contains(QStringLiteral("tablaQueNoExiste")));
}

TEST_F(EstudiosTest, UnFalloAlInsertarDejaLaTomaComoEstaba) {
    creaEstudioConDias();
    trofalia::pruebas::ProvocaFallo(db, QStringLiteral("fallo"), QStringLiteral("INSERT"),
                                    QStringLiteral("tMenuElemento"),
                                    QStringLiteral("NEW.idElemento = 900050"));
    RepositorioEstudios repositorio(db);
    bool aprendido = false;
    try {
        repositorio.GrabaToma(desayuno, {{u'A', 900001, 100, 0, {}}, {u'R', 900050, 0, 0, {}}},
                              [&](const QSqlDatabase&) { aprendido = true; });
        FAIL() << "debía fallar";
    } catch (const ErrorBaseDeDatos& error) {
        EXPECT_TRUE(error.detalle().startsWith(
            QStringLiteral("No se ha podido grabar la ingesta: queda como estaba.\n")));
    }
    EXPECT_FALSE(aprendido);
    const Instantanea elementos = elementosDe(desayuno);
    ASSERT_EQ(elementos.filas(), 2);
    EXPECT_EQ(elementos.valor(0, 0).toInt(), 900001);
    EXPECT_DOUBLE_EQ(elementos.valor(0, 2).toDouble(), 250);
    EXPECT_EQ(elementos.valor(1, 0).toInt(), 900002);
    const Instantanea toma = AbreConsulta(
        db, QStringLiteral("SELECT Confirmacion, Definida FROM tMenu WHERE id = ?"), {desayuno});
    EXPECT_FALSE(toma.valor(0, 0).toBool());
    EXPECT_FALSE(toma.valor(0, 1).toBool());

    EXPECT_THROW(repositorio.GrabaToma(987654, {{u'A', 900001, 10, 0, {}}}), ErrorBaseDeDatos)
        << "una toma que no existe";
    EXPECT_EQ(CuentaFilas(db, QStringLiteral("tMenuElemento WHERE idMenu = 987654")), 0);
}

TEST_F(EstudiosTest, LaGrabacionConjuntaVaEnLaTransaccionDeLaToma) {
    creaEstudioConDias();
    RepositorioEstudios repositorio(db);
    const auto conjunta = [&](bool falla) {
        return [&, falla](const QSqlDatabase& conexion) {
            Ejecuta(conexion, QStringLiteral("UPDATE tMenu SET Descripcion = 'junto' WHERE id = ?"),
                    {desayuno});
            if (falla) {
                Ejecuta(conexion, QStringLiteral("SELECT * FROM tablaQueNoExiste"));
            }
        };
    };
    const auto descripcion = [&] {
        return ValorEscalar(db, QStringLiteral("SELECT Descripcion FROM tMenu WHERE id = ?"),
                            {desayuno});
    };
    EXPECT_THROW(repositorio.GrabaToma(desayuno, {{u'A', 900002, 40, 0, {}}}, {}, conjunta(true)),
                 ErrorBaseDeDatos);
    EXPECT_TRUE(descripcion().isNull());
    const Instantanea antes = elementosDe(desayuno);
    ASSERT_EQ(antes.filas(), 2) << "la toma queda como estaba";
    EXPECT_DOUBLE_EQ(antes.valor(0, 2).toDouble(), 250);

    repositorio.GrabaToma(desayuno, {{u'A', 900002, 40, 0, {}}}, {}, conjunta(false));
    EXPECT_EQ(descripcion().toString(), QStringLiteral("junto"));
    EXPECT_EQ(elementosDe(desayuno).filas(), 1);
}

TEST_F(EstudiosTest, DatosDeLosInformes) {
    const int id = creaEstudioConDias();
    const auto informe = InformeEncuesta(db, id);
    ASSERT_TRUE(informe);
    EXPECT_EQ(informe->titulo, QStringLiteral("Informe de Encuesta"));
    ASSERT_GE(informe->campos.size(), 4);
    EXPECT_EQ(informe->campos[0].valor, QStringLiteral("Lucía García Pérez"));
    EXPECT_EQ(informe->campos[1].valor, QStringLiteral("Semana de exámenes"));
    EXPECT_EQ(informe->campos[2].valor, QStringLiteral("Dieta por gramaje"));
    EXPECT_EQ(informe->campos[3].valor, QStringLiteral("01/12/2026"));
    ASSERT_EQ(informe->filas.size(), 4);
    EXPECT_EQ(informe->filas[0],
              (QStringList{QStringLiteral("Miércoles de la 1º semana."), QStringLiteral("Desayuno"),
                           QStringLiteral("Alimento"), QStringLiteral("Leche de prueba"),
                           QStringLiteral("250.0")}));
    EXPECT_EQ(informe->filas[2][3], QStringLiteral("Tortilla de prueba"));
    EXPECT_EQ(informe->filas[3][2], QStringLiteral("Complemento"));
    EXPECT_FALSE(InformeEncuesta(db, id + 100));

    EXPECT_EQ(RepositorioEstudios(db).RecetasDelEstudio(id), QVector<int>{900050});
    const auto recetas = InformeRecetasEncuesta(db, id);
    ASSERT_TRUE(recetas);
    EXPECT_EQ(recetas->titulo, QStringLiteral("Recetas de la encuesta"));
    ASSERT_EQ(recetas->filas.size(), 2);
    EXPECT_EQ(recetas->filas[0],
              (QStringList{QStringLiteral("Tortilla de prueba"), QStringLiteral("Alimento"),
                           QStringLiteral("Leche de prueba"), QStringLiteral("50.0")}));
    EXPECT_EQ(recetas->filas[1][2], QStringLiteral("Pan de prueba"));

    Ejecuta(db, QStringLiteral("DELETE FROM tMenuElemento WHERE \"Tipo Elemento\" = 'R'"));
    EXPECT_FALSE(InformeRecetasEncuesta(db, id)) << kSinRecetas.toStdString();
    EXPECT_TRUE(RepositorioEstudios(db).RecetasDelEstudio(id).isEmpty());
}

TEST_F(EstudiosTest, LaComposicionEditadaSeGrabaEnSuOrden) {
    const int id = creaEstudioConDias();
    diets::PresentadorComposicion composicion;
    composicion.Carga(db, desayuno, {});
    ASSERT_EQ(composicion.Filas().size(), 2);
    composicion.Quita(0);  // la leche
    composicion.Agrega(
        {u'A', 900001, QStringLiteral("Leche de prueba"), 200, 1, 0, 0, 0, 1, 3, {}});
    composicion.Agrega({u'A', 900002, QStringLiteral("Pan de prueba"), 20, 0.8, 0, 0, 0, 2, 5, {}});
    composicion.Mueve(1, 0);
    RepositorioEstudios repositorio(db);
    repositorio.GrabaToma(desayuno, ElementosDeComposicion(composicion));
    composicion.MarcaGrabado();

    const auto estudio = repositorio.Lee(id);
    ASSERT_TRUE(estudio);
    const QVector<ElementoToma>& elementos = estudio->Dia(3)->tomas[0].elementos;
    ASSERT_EQ(elementos.size(), 2);
    EXPECT_EQ(elementos[0].idElemento, 900001);
    EXPECT_DOUBLE_EQ(elementos[0].cantidad, 200);
    EXPECT_EQ(elementos[0].orden, 1);
    EXPECT_EQ(elementos[1].idElemento, 900002);
    EXPECT_DOUBLE_EQ(elementos[1].cantidad, 80);
    EXPECT_EQ(elementos[1].orden, 2);

    EXPECT_THROW(repositorio.GrabaToma(desayuno, {{u'C', 900070, 30, 0, {}}}), ErrorFormulario);
    EXPECT_EQ(elementosDe(desayuno).filas(), 2);
}
