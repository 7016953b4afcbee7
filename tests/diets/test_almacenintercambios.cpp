// El almacén de las dietas por intercambios: los factores de un patrón, el
// catálogo de patrones y de complementos, grabar un patrón (y rechazar un
// nombre repetido) y terminar un diseño: el día con sus tomas, los
// complementos, las 119 filas de objetivos y el enlace, todo o nada.
#include <gtest/gtest.h>

#include <QSqlQuery>
#include <cmath>

#include "core/basededatos.h"
#include "core/errorformulario.h"
#include "diets/almacenintercambios.h"
#include "support/basedeprueba.h"
#include "surveys/estudios.h"
#include "surveys/recomendaciones.h"

using namespace trofalia::core;
using namespace trofalia::diets;
using trofalia::pruebas::BaseDePrueba;
using trofalia::pruebas::CuentaFilas;
using trofalia::pruebas::ProvocaFallo;

namespace {

constexpr int kPaciente = 3;
constexpr int kEncuesta = 12;
constexpr int kBatido = 900;     // 100 kcal, Hc 12, P 6, G 3 por 100 g
constexpr int kEspesante = 901;  // solo energía (20 kcal); G con el código "sin dato"

// Filas de las tablas que escribe terminar un diseño, para ver que un fallo
// no deja nada.
const QStringList kTablasDelDia{"tDieta", "tMenu", "tMenuElemento", "tIntercambios",
                                "tIntercambiosDetalle"};

Patron PatronDe1800() {
    Patron p;
    p.hc = 50;
    p.p = 20;
    p.g = 30;
    p.e = 1800;
    p.ea = 0;
    p.d = {20, 0, 40, 0, 40, 0, 0};
    return p;
}

// Desayuno, comida y cena usadas; la merienda no, pero lleva un complemento
// (y 2 Cereales de cuando se usaba, que no cuentan).
// Comida: 3 Cereales, 1 Verduras, 1 Frutas; 2 proteicos magros y 1 graso; 2
// de grasas. Cena: sin hidratos, 1,5 proteicos semigrasos y 1 de grasas.
ValoresMatriz MatrizDeEjemplo() {
    ValoresMatriz m;
    m.usada[1] = m.usada[3] = m.usada[5] = true;
    m.hidratos[1][1] = 2;
    m.hidratos[1][8] = 1;
    m.hidratos[3][1] = 3;
    m.hidratos[3][3] = 1;
    m.hidratos[3][7] = 1;
    m.hidratos[4][1] = 2;
    m.proteinas[1][1] = 1;
    m.proteinas[1][3] = 2;
    m.proteinas[3][3] = 1;
    m.proteinas[2][5] = 1.5;
    m.grasas[1] = 1;
    m.grasas[3] = 2;
    m.grasas[5] = 1;
    return m;
}

QVector<FilaComplemento> ComplementosDeEjemplo() {
    FilaComplemento batidoDesayuno;
    batidoDesayuno.id = kBatido;
    batidoDesayuno.cantidad = 100;
    batidoDesayuno.toma = 1;
    FilaComplemento espesante = batidoDesayuno;
    espesante.id = kEspesante;
    espesante.cantidad = 50;
    FilaComplemento batidoMerienda = batidoDesayuno;
    batidoMerienda.cantidad = 200;
    batidoMerienda.toma = 4;
    return {batidoDesayuno, espesante, batidoMerienda};
}

}  // namespace

TEST(FactoresDeMatriz, ProporcionDeCadaGrupoOCerealesSinHidratos) {
    struct Caso {
        const char* nombre;
        bool usada;
        std::array<double, kGruposHidratos + 1> celdas;
        std::array<double, kGruposHidratos + 1> factores;
    };
    const Caso casos[] = {
        {"4 intercambios: 2 de cereales, 1 de fruta, 1 de lácteos magros",
         true,
         {0, 2, 0, 0, 0, 0, 0, 1, 1, 0, 0},
         {0, 0.5, 0, 0, 0, 0, 0, 0.25, 0.25, 0, 0}},
        {"todo en panes",
         true,
         {0, 0, 0, 0, 0, 3.5, 0, 0, 0, 0, 0},
         {0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0}},
        {"sin hidratos", true, {}, {0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"total negativo",
         true,
         {0, 0, -1, 0, 0, 0, 0, 0, 0, 0, 0},
         {0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"toma sin usar con celdas de antes",
         false,
         {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0},
         {0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        ValoresMatriz matriz;
        matriz.usada[6] = caso.usada;
        matriz.hidratos[6] = caso.celdas;
        const RepartoSugerido factores = FactoresDeMatriz(matriz);
        for (int grupo = 1; grupo <= kGruposHidratos; ++grupo) {
            EXPECT_DOUBLE_EQ(factores[grupo][6], caso.factores[grupo]) << "grupo " << grupo;
            // Las demás tomas, sin usar, van enteras a Cereales.
            EXPECT_DOUBLE_EQ(factores[grupo][2], grupo == 1 ? 1 : 0);
        }
    }
}

class AlmacenIntercambiosTest : public BaseDePrueba {
protected:
    void SetUp() override {
        BaseDePrueba::SetUp();
        // Solo los catálogos de cada prueba.
        for (const char* tabla : {"mPatronesIntercambioDetalle", "mPatronesIntercambio",
                                  "mEnteralesComponentesAlimentos", "mEnteralesAlimentos"}) {
            Ejecuta(db, QStringLiteral("DELETE FROM %1").arg(QLatin1String(tabla)));
        }
        Ejecuta(db, QStringLiteral("INSERT INTO tPaciente (id, Apellidos, Nombres, Visible) "
                                   "VALUES (3, 'García Pérez', 'Lucía', TRUE)"));
        Ejecuta(db, QStringLiteral("INSERT INTO tEncuesta (id, idPaciente, Nombre, Tipo, Visible) "
                                   "VALUES (12, 3, 'Dieta por intercambios', 'I', TRUE)"));
        Ejecuta(db, QStringLiteral("INSERT INTO mEnteralesAlimentos (id, Nombre) VALUES (900, "
                                   "'Batido hiperproteico'), (901, 'Agua espesada'), (902, "
                                   "'Zumo enriquecido')"));
        Ejecuta(db, QStringLiteral("INSERT INTO mEnteralesComponentesAlimentos (idAlimento, "
                                   "idComponente, Valor) VALUES (900, 1, 100), (900, 10, 12), "
                                   "(900, 4, 6), (900, 5, 3), (900, 2, 418), (901, 1, 20), (901, "
                                   "5, -1), (902, 10, 15)"));
    }

    int InsertaPatron(const QString& nombre) {
        return InsertaYDevuelveClave(
            db,
            QStringLiteral("INSERT INTO mPatronesIntercambio (Nombre, Descripcion, DeUsuario, Hc, "
                           "P, G, E, EA, D1, D2, D3, D4, D5, D6, D7) VALUES (?, 'De serie', "
                           "FALSE, 55, 15, 30, 2000, 0, 20, 10, 35, 10, 25, 0, 0)"),
            {nombre});
    }

    std::vector<int> Cuentas(const QStringList& tablas) {
        std::vector<int> cuentas;
        for (const QString& t : tablas) {
            cuentas.push_back(CuentaFilas(db, t));
        }
        return cuentas;
    }

    // ValorObjetivo de la fila (toma, grupo) de una valoración.
    double Objetivo(int idPlan, int toma, int grupo) {
        const Instantanea filas = AbreConsulta(
            db,
            QStringLiteral("SELECT ValorObjetivo, ValorReal FROM tIntercambiosDetalle WHERE id = "
                           "? AND idMenu = ? AND idGrupoIntercambio = ?"),
            {idPlan, toma, grupo});
        EXPECT_EQ(filas.filas(), 1) << "toma " << toma << ", grupo " << grupo;
        if (filas.vacia()) {
            return NAN;
        }
        EXPECT_EQ(filas.valor(0, QStringLiteral("ValorReal")).toDouble(), 0);
        return filas.valor(0, QStringLiteral("ValorObjetivo")).toDouble();
    }

    DiaDisenado TerminaDiaDeEjemplo(int dia = 9) {
        return TerminaDiseno(db, kPaciente, kEncuesta, dia, PatronDe1800(), MatrizDeEjemplo(),
                             ComplementosDeEjemplo());
    }
};

TEST_F(AlmacenIntercambiosTest, PatronesPorNombreConSuCabeceraYSuReparto) {
    const int normal = InsertaPatron(QStringLiteral("Normocalórica 2000"));
    const int diabetes = InsertaPatron(QStringLiteral("Diabetes 1800"));
    Ejecuta(db,
            QStringLiteral("INSERT INTO mPatronesIntercambioDetalle (id, idMenu, "
                           "idGrupoIntercambio, Factor) VALUES (?, 3, 1, 0.4), (?, 3, 7, "
                           "0.6), (?, 5, 4, 1)"),
            {diabetes, diabetes, diabetes});

    const QVector<ResumenPatron> patrones = LeePatrones(db);
    ASSERT_EQ(patrones.size(), 2);
    EXPECT_EQ(patrones[0].id, diabetes);
    EXPECT_EQ(patrones[0].nombre, QStringLiteral("Diabetes 1800"));
    EXPECT_EQ(patrones[0].descripcion, QStringLiteral("De serie"));
    EXPECT_EQ(patrones[1].id, normal);

    const std::optional<Patron> patron = LeePatron(db, normal);
    ASSERT_TRUE(patron);
    EXPECT_EQ(patron->nombre, QStringLiteral("Normocalórica 2000"));
    EXPECT_FALSE(patron->deUsuario);
    EXPECT_EQ(patron->hc, 55);
    EXPECT_EQ(patron->p, 15);
    EXPECT_EQ(patron->g, 30);
    EXPECT_EQ(patron->e, 2000);
    EXPECT_EQ(patron->d, (std::array<double, kTomasDia>{20, 10, 35, 10, 25, 0, 0}));
    EXPECT_FALSE(LeePatron(db, normal + diabetes + 1));

    const RepartoLeido reparto = LeeRepartoSugerido(db, diabetes);
    EXPECT_FALSE(reparto.sinReparto);
    EXPECT_DOUBLE_EQ(reparto.factores[1][3], 0.4);
    EXPECT_DOUBLE_EQ(reparto.factores[7][3], 0.6);
    EXPECT_DOUBLE_EQ(reparto.factores[4][5], 1);
    EXPECT_DOUBLE_EQ(reparto.factores[1][5], 0);

    // Sin filas de reparto: todo a 0, y un aviso que nombra el patrón.
    const RepartoLeido vacio = LeeRepartoSugerido(db, normal);
    EXPECT_TRUE(vacio.sinReparto);
    EXPECT_EQ(vacio.factores, RepartoSugerido{});
    EXPECT_EQ(MensajePatronSinReparto(QStringLiteral("Normocalórica 2000")),
              QStringLiteral("El patrón «Normocalórica 2000» no tiene reparto de los hidratos "
                             "entre grupos de alimentos: las tomas quedan sin repartir por "
                             "grupos hasta que las edite."));
}

TEST_F(AlmacenIntercambiosTest, ComplementosPorNombreConLoQueFaltaACero) {
    const QVector<ComplementoCatalogo> complementos = LeeComplementos(db);
    ASSERT_EQ(complementos.size(), 3);
    EXPECT_EQ(complementos[0].nombre, QStringLiteral("Agua espesada"));
    EXPECT_EQ(complementos[1].nombre, QStringLiteral("Batido hiperproteico"));
    EXPECT_EQ(complementos[2].nombre, QStringLiteral("Zumo enriquecido"));
    struct Esperado {
        int id;
        double kcal, hc, p, g;
    };
    const Esperado esperados[] = {
        {kEspesante, 20, 0, 0, 0}, {kBatido, 100, 12, 6, 3}, {902, 0, 15, 0, 0}};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(complementos[i].id, esperados[i].id);
        EXPECT_EQ(complementos[i].kcal, esperados[i].kcal);
        EXPECT_EQ(complementos[i].hc, esperados[i].hc);
        EXPECT_EQ(complementos[i].p, esperados[i].p);
        EXPECT_EQ(complementos[i].g, esperados[i].g);
    }
}

TEST_F(AlmacenIntercambiosTest, GrabaPatronYRechazaElNombreRepetido) {
    InsertaPatron(QStringLiteral("Pérdida de peso ÁGIL"));
    const std::optional<int> id =
        GrabaPatron(db, QStringLiteral("  Mi patrón  "), PatronDe1800(), MatrizDeEjemplo());
    ASSERT_TRUE(id);

    const std::optional<Patron> leido = LeePatron(db, *id);
    ASSERT_TRUE(leido);
    EXPECT_EQ(leido->nombre, QStringLiteral("Mi patrón"));
    EXPECT_EQ(leido->descripcion, kDescripcionUsuario);
    EXPECT_TRUE(leido->deUsuario);
    EXPECT_EQ(leido->e, 1800);
    EXPECT_EQ(leido->hc, 50);
    EXPECT_EQ(leido->d, PatronDe1800().d);
    EXPECT_EQ(ValorEscalar(db,
                           QStringLiteral("SELECT COUNT(*) FROM mPatronesIntercambioDetalle WHERE "
                                          "id = ?"),
                           {*id})
                  .toInt(),
              70);
    const RepartoLeido reparto = LeeRepartoSugerido(db, *id);
    // Desayuno: 2 Cereales y 1 Lácteos magros; comida 3 + 1 + 1; la cena,
    // sin hidratos, y la merienda, sin usar, enteras a Cereales.
    EXPECT_DOUBLE_EQ(reparto.factores[1][1], 2.0 / 3);
    EXPECT_DOUBLE_EQ(reparto.factores[8][1], 1.0 / 3);
    EXPECT_DOUBLE_EQ(reparto.factores[1][3], 0.6);
    EXPECT_DOUBLE_EQ(reparto.factores[3][3], 0.2);
    EXPECT_DOUBLE_EQ(reparto.factores[1][5], 1);
    EXPECT_DOUBLE_EQ(reparto.factores[2][5], 0);
    EXPECT_DOUBLE_EQ(reparto.factores[1][4], 1);

    // Otra forma de escribir un nombre que ya existe: no se escribe nada.
    const std::vector<int> antes = Cuentas({"mPatronesIntercambio", "mPatronesIntercambioDetalle"});
    for (const char* repetido : {"MI PATRÓN", " pérdida de peso ágil"}) {
        SCOPED_TRACE(repetido);
        EXPECT_FALSE(
            GrabaPatron(db, QString::fromUtf8(repetido), PatronDe1800(), MatrizDeEjemplo()));
    }
    EXPECT_EQ(Cuentas({"mPatronesIntercambio", "mPatronesIntercambioDetalle"}), antes);
    EXPECT_THROW(GrabaPatron(db, QStringLiteral("   "), PatronDe1800(), MatrizDeEjemplo()),
                 ErrorFormulario);
    EXPECT_EQ(MensajeNombreRepetido(QStringLiteral("Mi patrón")),
              QStringLiteral("El nombre elegido 'Mi patrón' ya existe en la base de patrones. "
                             "Elija otro por favor."));
    EXPECT_EQ(MensajePatronGrabado(QStringLiteral("Mi patrón")),
              QStringLiteral("El patrón 'Mi patrón' ha sido grabado e incorporado correctamente."));
}

TEST_F(AlmacenIntercambiosTest, UnFalloAlGrabarElPatronNoDejaNada) {
    ProvocaFallo(db, QStringLiteral("falla_factor"), QStringLiteral("INSERT"),
                 QStringLiteral("mPatronesIntercambioDetalle"),
                 QStringLiteral("NEW.idMenu = 7 AND NEW.idGrupoIntercambio = 10"));
    EXPECT_THROW(GrabaPatron(db, QStringLiteral("Mi patrón"), PatronDe1800(), MatrizDeEjemplo()),
                 ErrorBaseDeDatos);
    EXPECT_EQ(Cuentas({"mPatronesIntercambio", "mPatronesIntercambioDetalle"}),
              (std::vector<int>{0, 0}));
}

TEST_F(AlmacenIntercambiosTest, TerminaElDisenoConSusTomasComplementosYObjetivos) {
    const DiaDisenado hecho = TerminaDiaDeEjemplo();
    EXPECT_EQ(hecho.ingestas, 4);

    const Instantanea dia = AbreConsulta(
        db,
        QStringLiteral("SELECT Id, Dia, Nombre, Ingestas, idIntercambioAsociado FROM tDieta WHERE "
                       "idEncuesta = ?"),
        {kEncuesta});
    ASSERT_EQ(dia.filas(), 1);
    EXPECT_EQ(dia.valor(0, QStringLiteral("Id")).toInt(), hecho.idDieta);
    EXPECT_EQ(dia.valor(0, QStringLiteral("Dia")).toInt(), 9);
    EXPECT_EQ(dia.valor(0, QStringLiteral("Nombre")).toString(),
              QStringLiteral("Intercambio del dia 9."));
    EXPECT_EQ(dia.valor(0, QStringLiteral("Ingestas")).toInt(), 4);
    EXPECT_EQ(dia.valor(0, QStringLiteral("idIntercambioAsociado")).toInt(), hecho.idIntercambio);

    // Las tomas usadas y la merienda, que solo lleva el complemento.
    const Instantanea tomas = AbreConsulta(
        db,
        QStringLiteral("SELECT m.idIngesta, m.Nombre, e.idElemento, e.\"Tipo Elemento\" AS Tipo, "
                       "e.Cantidad, e.Orden FROM tMenu m LEFT JOIN tMenuElemento e ON e.idMenu = "
                       "m.id WHERE m.idEncuesta = ? AND m.idDieta = ? ORDER BY m.idIngesta, "
                       "e.Orden"),
        {kEncuesta, hecho.idDieta});
    QStringList vistas;
    for (int i = 0; i < tomas.filas(); ++i) {
        QString vista =
            QStringLiteral("%1 %2").arg(tomas.valor(i, QStringLiteral("idIngesta")).toString(),
                                        tomas.valor(i, QStringLiteral("Nombre")).toString());
        if (!tomas.valor(i, QStringLiteral("idElemento")).isNull()) {
            vista += QStringLiteral(": %1 %2 %3 g #%4")
                         .arg(tomas.valor(i, QStringLiteral("Tipo")).toString(),
                              tomas.valor(i, QStringLiteral("idElemento")).toString(),
                              tomas.valor(i, QStringLiteral("Cantidad")).toString(),
                              tomas.valor(i, QStringLiteral("Orden")).toString());
        }
        vistas << vista;
    }
    EXPECT_EQ(vistas, (QStringList{"1 DESAYUNO: C 900 100 g #1", "1 DESAYUNO: C 901 50 g #2",
                                   "3 COMIDA", "4 MERIENDA: C 900 200 g #1", "5 CENA"}));

    const Instantanea plan = AbreConsulta(
        db,
        QStringLiteral("SELECT Nombre, Descripcion, DeUsuario, Hc, P, G, E, EA, D1, D3, D5 FROM "
                       "tIntercambios WHERE id = ?"),
        {hecho.idIntercambio});
    ASSERT_EQ(plan.filas(), 1);
    EXPECT_EQ(plan.valor(0, QStringLiteral("Nombre")).toString(),
              QStringLiteral("3 - %1").arg(hecho.idDieta));
    EXPECT_EQ(plan.valor(0, QStringLiteral("Descripcion")).toString(), kDescripcionUsuario);
    EXPECT_TRUE(plan.valor(0, QStringLiteral("DeUsuario")).toBool());
    EXPECT_EQ(plan.valor(0, QStringLiteral("E")).toDouble(), 1800);
    EXPECT_EQ(plan.valor(0, QStringLiteral("Hc")).toDouble(), 50);
    EXPECT_EQ(plan.valor(0, QStringLiteral("D3")).toDouble(), 40);

    // 17 grupos por cada una de las 7 tomas, sin repetir ninguno.
    EXPECT_EQ(ValorEscalar(db,
                           QStringLiteral("SELECT COUNT(DISTINCT idMenu * 100 + "
                                          "idGrupoIntercambio) FROM tIntercambiosDetalle WHERE id "
                                          "= ?"),
                           {hecho.idIntercambio})
                  .toInt(),
              119);
    EXPECT_EQ(CuentaFilas(db, QStringLiteral("tIntercambiosDetalle")), 119);

    struct Fila {
        int toma, grupo;
        double objetivo;
    };
    // La comida: lo que traen 3 Cereales, 1 Verduras y 1 Frutas de proteína
    // (3 × 0,12 + 0,36 + 0,05 = 0,77) y, con 2 proteicos magros y 1 graso, de
    // grasa (3 × 0,03 + 0,07 + 0,01 + 2 × 0,16 + 1,79 = 2,28). La cena, usada
    // y sin hidratos: sus filas de hidratos a 0, y 1,5 semigrasos × 0,78 =
    // 1,17 de grasa. La merienda, sin usar: sus Cereales de antes no
    // cuentan, todo a 0.
    const Fila filas[] = {
        {3, 1, 3},    {3, 3, 1},  {3, 7, 1},     {3, 2, 0},     {3, 11, 2}, {3, 13, 1},
        {3, 14, 2},   {3, 15, 0}, {3, 16, 0.77}, {3, 17, 2.28}, {5, 1, 0},  {5, 10, 0},
        {5, 12, 1.5}, {5, 14, 1}, {5, 16, 0},    {5, 17, 1.17}, {4, 1, 0},  {4, 16, 0},
        {4, 17, 0},   {1, 8, 1},  {1, 11, 1},    {1, 16, 0.49}, {7, 14, 0},
    };
    for (const Fila& f : filas) {
        EXPECT_NEAR(Objetivo(hecho.idIntercambio, f.toma, f.grupo), f.objetivo, 1e-9)
            << "toma " << f.toma << ", grupo " << f.grupo;
    }
}

TEST_F(AlmacenIntercambiosTest, ElEstudioYElResumenLeenElDiaTerminado) {
    const DiaDisenado hecho = TerminaDiaDeEjemplo(9);

    const std::optional<trofalia::surveys::Estudio> estudio =
        trofalia::surveys::RepositorioEstudios(db).Lee(kEncuesta);
    ASSERT_TRUE(estudio);
    const trofalia::surveys::DiaEstudio* dia = estudio->Dia(9);
    ASSERT_NE(dia, nullptr);
    EXPECT_EQ(dia->idIntercambio, hecho.idIntercambio);
    ASSERT_EQ(dia->tomas.size(), 4);
    EXPECT_EQ(dia->tomas[2].nombre, QStringLiteral("MERIENDA"));
    ASSERT_EQ(dia->tomas[2].elementos.size(), 1);
    EXPECT_EQ(dia->tomas[2].elementos[0].nombre, QStringLiteral("Batido hiperproteico"));

    const trofalia::surveys::Calendario calendario = trofalia::surveys::CalendarioDe(*estudio);
    const trofalia::surveys::CeldaCalendario& celda = calendario.celdas[8];
    EXPECT_TRUE(celda.definido());
    EXPECT_EQ(celda.ingestas, 4);
    EXPECT_EQ(celda.tomas, (std::array<bool, 7>{true, false, true, true, true, false, false}));
    EXPECT_EQ(celda.marca, trofalia::surveys::MarcaDia::ConPlanYComplemento);

    using trofalia::surveys::PlanDeSeleccion;
    using trofalia::surveys::TipoSeleccion;
    for (const auto& [tipo, id] : {std::pair{TipoSeleccion::Dia, hecho.idDieta},
                                   std::pair{TipoSeleccion::Toma, dia->tomas[1].id}}) {
        const auto plan = PlanDeSeleccion(db, tipo, id);
        ASSERT_TRUE(plan);
        EXPECT_EQ(plan->energia, 1800);
        EXPECT_EQ(plan->hidratos, 50);
        EXPECT_EQ(plan->proteinas, 20);
        EXPECT_EQ(plan->grasas, 30);
    }
}

TEST_F(AlmacenIntercambiosTest, UnDisenoQueNoSePuedeTerminarNoEscribeNada) {
    Ejecuta(db,
            QStringLiteral("INSERT INTO tDieta (idEncuesta, Dia, Nombre, Ingestas) VALUES (?, "
                           "4, 'Jueves', 0)"),
            {kEncuesta});
    ValoresMatriz sinTomas;
    QVector<FilaComplemento> fueraDelDia = ComplementosDeEjemplo();
    fueraDelDia[1].toma = 8;
    struct Caso {
        const char* nombre;
        int encuesta;
        int dia;
        ValoresMatriz matriz;
        QVector<FilaComplemento> complementos;
    };
    const Caso casos[] = {
        {"día que ya tiene fila", kEncuesta, 4, MatrizDeEjemplo(), ComplementosDeEjemplo()},
        {"estudio que no existe", kEncuesta + 1, 9, MatrizDeEjemplo(), {}},
        {"ninguna toma", kEncuesta, 9, sinTomas, {}},
        {"complemento fuera de las tomas", kEncuesta, 9, MatrizDeEjemplo(), fueraDelDia},
    };
    const std::vector<int> antes = Cuentas(kTablasDelDia);
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        const auto termina = [&] {
            TerminaDiseno(db, kPaciente, caso.encuesta, caso.dia, PatronDe1800(), caso.matriz,
                          caso.complementos);
        };
        // Son rechazos del diseño, no fallos de la base: el usuario ve el motivo.
        EXPECT_THROW(termina(), ErrorFormulario);
        EXPECT_EQ(Cuentas(kTablasDelDia), antes);
    }
}

TEST_F(AlmacenIntercambiosTest, UnFalloAMitadDeTerminarNoDejaNada) {
    struct Caso {
        const char* suceso;
        const char* tabla;
        const char* condicion;
    };
    const Caso casos[] = {
        {"INSERT", "tMenuElemento", "NEW.idElemento = 901"},
        {"INSERT", "tIntercambiosDetalle", "NEW.idMenu = 7 AND NEW.idGrupoIntercambio = 17"},
        {"UPDATE", "tDieta", "NEW.idIntercambioAsociado IS NOT NULL"},
    };
    const std::vector<int> antes = Cuentas(kTablasDelDia);
    int n = 0;
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.tabla);
        const QString fallo = QStringLiteral("fallo_%1").arg(++n);
        ProvocaFallo(db, fallo, QLatin1String(caso.suceso), QLatin1String(caso.tabla),
                     QLatin1String(caso.condicion));
        try {
            TerminaDiaDeEjemplo();
            ADD_FAILURE() << "terminó a pesar del fallo";
        } catch (const ErrorBaseDeDatos& error) {
            EXPECT_TRUE(error.detalle().startsWith(QStringLiteral(
                "No se ha podido terminar el diseño de la dieta: no se ha grabado nada.")));
        }
        EXPECT_EQ(Cuentas(kTablasDelDia), antes);
        trofalia::pruebas::QuitaFallo(db, fallo, QLatin1String(caso.tabla));
    }
    // Sin fallos, el mismo diseño se termina.
    EXPECT_EQ(TerminaDiaDeEjemplo().ingestas, 4);
}
