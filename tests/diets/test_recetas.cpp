// Las recetas sin ventanas: listas por grupo y por nombre, la entrega a la
// toma (entera o alimento por alimento, también con una receta dentro de
// otra), la receta que se contendría a sí misma, renombrar, eliminar
// (ocultar la que se usa) y la grabación de una receta nueva.
#include <gtest/gtest.h>

#include "core/basededatos.h"
#include "core/errorformulario.h"
#include "diets/presentadorreceta.h"
#include "diets/recetas.h"
#include "foods/motorcomposicion.h"
#include "support/basedeprueba.h"

using namespace trofalia::core;
using namespace trofalia::diets;
using trofalia::foods::MotorComposicion;
using trofalia::pruebas::BaseDePrueba;
using trofalia::pruebas::CuentaFilas;

namespace {

constexpr int kLeche = 900001;       // 100 % comestible; HC 4.8, P 3.2, G 3.6 por 100 g
constexpr int kPan = 900002;         // 80 % comestible; HC 50, P 8, G 2
constexpr int kAceite = 900003;      // 100 % comestible; G 100
constexpr int kTortilla = 900050;    // 300 g de pan y 100 g de leche (400 g)
constexpr int kBocadillo = 900051;   // 200 g de tortilla y 50 g de aceite (250 g)
constexpr int kCrema = 900052;       // 100 g de leche; ninguna toma la usa
constexpr int kTomaConTortilla = 7;  // 200 g de tortilla

FilaComposicion Fila(QChar tipo, int id, double bruto) {
    FilaComposicion fila;
    fila.tipo = tipo;
    fila.id = id;
    fila.bruto = bruto;
    return fila;
}

}  // namespace

class RecetasTest : public BaseDePrueba {
protected:
    void SetUp() override {
        BaseDePrueba::SetUp();
        // Sin el recetario de partida: solo las recetas de cada prueba.
        for (const char* tabla :
             {"tRecetaElemento", "tRecetaGrupo", "mRecetas", "mRecetasGrupos"}) {
            Ejecuta(db, QStringLiteral("DELETE FROM %1").arg(QLatin1String(tabla)));
        }
        Ejecuta(db, QStringLiteral("INSERT INTO tPaciente (id, Apellidos, Nombres, Visible) "
                                   "VALUES (3, 'García Pérez', 'Lucía', TRUE)"));
        Ejecuta(db, QStringLiteral("INSERT INTO tEncuesta (id, idPaciente, Nombre, Tipo, Visible) "
                                   "VALUES (12, 3, 'Dieta de invierno', 'G', TRUE)"));
        Ejecuta(db, QStringLiteral("INSERT INTO tDieta (Id, idEncuesta, Dia, Nombre, Ingestas) "
                                   "VALUES (40, 12, 1, 'Lunes', 1)"));
        Ejecuta(db, QStringLiteral("INSERT INTO tMenu (id, idEncuesta, idDieta, idIngesta, Nombre) "
                                   "VALUES (7, 12, 40, 3, 'Comida')"));
        Ejecuta(db, QStringLiteral("INSERT INTO mAlimentos (id, Codigo, Nombre, Comestible, "
                                   "idGrupoAlimentos, idGrupo2) VALUES (900001, '9999', 'Leche de "
                                   "prueba', 100, 1, 3), (900002, '9999', 'Pan de prueba', 80, 2, "
                                   "5), (900003, '9999', 'Aceite de prueba', 100, 9, 14)"));
        Ejecuta(db, QStringLiteral(
                        "INSERT INTO mAlimentosComponentes (idAlimento, idComponente, Valor) "
                        "VALUES (900001, 10, 4.8), (900001, 4, 3.2), (900001, 5, 3.6), (900002, "
                        "10, 50), (900002, 4, 8), (900002, 5, 2), (900003, 5, 100)"));
        Ejecuta(db, QStringLiteral("INSERT INTO mRecetasGrupos (id, Codigo, Nombre) VALUES (1, 2, "
                                   "'Huevos'), (2, 1, 'Bocadillos')"));
        Ejecuta(db, QStringLiteral("INSERT INTO mRecetas (id, Codigo, Nombre, Descripcion) VALUES "
                                   "(900050, 3, 'Tortilla de prueba', 'Cuajada'), (900051, 1, "
                                   "'Bocadillo de prueba', NULL), (900052, NULL, 'Crema de "
                                   "plátano', NULL)"));
        Ejecuta(db, QStringLiteral("INSERT INTO tRecetaGrupo (idReceta, idGrupo) VALUES (900050, "
                                   "1), (900051, 2), (900052, 1)"));
        Ejecuta(db, QStringLiteral("INSERT INTO tRecetaElemento (CodigoReceta, \"Codigo "
                                   "Elemento\", \"Tipo Elemento\", Cantidad) VALUES (900050, "
                                   "900002, 'A', 300), (900050, 900001, 'A', 100), (900051, "
                                   "900050, 'R', 200), (900051, 900003, 'A', 50), (900052, "
                                   "900001, 'A', 100)"));
        Ejecuta(db, QStringLiteral("INSERT INTO tMenuElemento (idMenu, idElemento, \"Tipo "
                                   "Elemento\", Cantidad, Orden) VALUES (7, 900050, 'R', 200, 1)"));
    }

    void TearDown() override {
        panel_.reset();
        motor_.reset();
        BaseDePrueba::TearDown();
    }

    // El panel cargado para la comida, con el motor de composición de la base.
    PresentadorSeleccionReceta& panel() {
        motor_ = std::make_unique<MotorComposicion>(db);
        panel_ = std::make_unique<PresentadorSeleccionReceta>(
            [this](int id, double gramos) { return motor_->Receta(id, gramos); });
        panel_->Carga(db, 3);
        return *panel_;
    }

    QStringList nombresListados() {
        QStringList nombres;
        for (const int id : panel_->lista()) {
            nombres << panel_->Busca(id)->nombre;
        }
        return nombres;
    }

private:
    std::unique_ptr<MotorComposicion> motor_;
    std::unique_ptr<PresentadorSeleccionReceta> panel_;
};

TEST_F(RecetasTest, ListasPorGrupoYPorNombre) {
    PresentadorSeleccionReceta& p = panel();
    EXPECT_EQ(p.nombreIngesta(), QStringLiteral("Comida"));
    ASSERT_EQ(p.grupos().size(), 2);
    EXPECT_EQ(p.grupos()[0].nombre, QStringLiteral("Bocadillos"));
    // Por Codigo; la que no lo tiene, al final.
    EXPECT_EQ(nombresListados(),
              (QStringList{"Bocadillo de prueba", "Tortilla de prueba", "Crema de plátano"}));
    p.SeleccionaGrupo(1);
    EXPECT_EQ(nombresListados(), (QStringList{"Tortilla de prueba", "Crema de plátano"}));
    p.BuscaPorNombre(QStringLiteral("PLATANO"));
    EXPECT_EQ(nombresListados(), QStringList{"Crema de plátano"});
    p.SeleccionaGrupo(std::nullopt);
    p.BuscaPorNombre(QStringLiteral("de prueba"));
    EXPECT_EQ(nombresListados(), (QStringList{"Bocadillo de prueba", "Tortilla de prueba"}));
}

struct CasoAlimentos {
    const char* nombre;
    int receta;
    const char* cantidad;
    QVector<std::pair<int, double>> gramos;  // alimento y gramos entregados
};

void PrintTo(const CasoAlimentos& caso, std::ostream* salida) {
    *salida << caso.nombre;
}

class AgregaAlimentosTest : public RecetasTest,
                            public ::testing::WithParamInterface<CasoAlimentos> {};

TEST_P(AgregaAlimentosTest, CadaAlimentoConSuParte) {
    const CasoAlimentos& caso = GetParam();
    PresentadorSeleccionReceta& p = panel();
    p.Elige(db, caso.receta);
    const EntregaReceta entrega = p.AgregaAlimentos(QString::fromLatin1(caso.cantidad));
    ASSERT_EQ(entrega.estado, EntregaReceta::Estado::Entregada);
    EXPECT_EQ(entrega.idReceta, caso.receta);
    ASSERT_EQ(entrega.elementos.size(), caso.gramos.size());
    for (int i = 0; i < caso.gramos.size(); ++i) {
        EXPECT_EQ(entrega.elementos[i].tipo, u'A');
        EXPECT_EQ(entrega.elementos[i].id, caso.gramos[i].first);
        EXPECT_DOUBLE_EQ(entrega.elementos[i].cantidad, caso.gramos[i].second);
    }
    EXPECT_EQ(p.receta(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Recetas, AgregaAlimentosTest,
    ::testing::Values(
        CasoAlimentos{"mitad", kTortilla, "200", {{kPan, 150}, {kLeche, 50}}},
        CasoAlimentos{"entera", kTortilla, "400", {{kPan, 300}, {kLeche, 100}}},
        // 125 de 250 g: 100 g de tortilla (la cuarta parte de sus 400 g) y
        // 25 g de aceite.
        CasoAlimentos{"anidada", kBocadillo, "125", {{kPan, 75}, {kLeche, 25}, {kAceite, 25}}},
        CasoAlimentos{"coma decimal", kTortilla, "100,4", {{kPan, 75.3}, {kLeche, 25.1}}}));

TEST_F(RecetasTest, IntercambiosDeLosAlimentosEntregados) {
    PresentadorSeleccionReceta& p = panel();
    p.Elige(db, kTortilla);
    const EntregaReceta entrega = p.AgregaAlimentos(QStringLiteral("200"));
    ASSERT_EQ(entrega.elementos.size(), 2);
    // 150 g de pan son 120 g comestibles: 60 g de HC, 9,6 de P y 2,4 de G.
    const EntradaElemento& pan = entrega.elementos[0];
    EXPECT_EQ(pan.nombre, QStringLiteral("Pan de prueba"));
    EXPECT_DOUBLE_EQ(pan.fraccionComestible, 0.8);
    EXPECT_EQ(pan.grupo, 2);
    EXPECT_EQ(pan.grupo2, 5);
    EXPECT_NEAR(pan.hc, 6.0, 1e-9);
    EXPECT_NEAR(pan.p, 0.96, 1e-9);
    EXPECT_NEAR(pan.g, 0.24, 1e-9);
}

struct CasoEntera {
    const char* nombre;
    int receta;
    const char* cantidad;
    double fraccion;  // gramos comestibles / gramos
    double hc, p, g;  // intercambios
    QStringList lineas;
    const char* texto;
};

void PrintTo(const CasoEntera& caso, std::ostream* salida) {
    *salida << caso.nombre;
}

class AgregaEnteraTest : public RecetasTest, public ::testing::WithParamInterface<CasoEntera> {};

TEST_P(AgregaEnteraTest, LaRecetaConSusIntercambios) {
    const CasoEntera& caso = GetParam();
    PresentadorSeleccionReceta& p = panel();
    p.Elige(db, caso.receta);
    p.CambiaCantidad(QString::fromLatin1(caso.cantidad));
    EXPECT_EQ(p.LineasComposicion(), caso.lineas);
    EXPECT_EQ(p.TextoReceta(), QString::fromUtf8(caso.texto));
    const EntregaReceta entrega = p.Agrega(QString::fromLatin1(caso.cantidad));
    ASSERT_EQ(entrega.elementos.size(), 1);
    const EntradaElemento& e = entrega.elementos[0];
    EXPECT_EQ(e.tipo, u'R');
    EXPECT_EQ(e.id, caso.receta);
    EXPECT_DOUBLE_EQ(e.cantidad, QString::fromLatin1(caso.cantidad).toDouble());
    EXPECT_NEAR(e.fraccionComestible, caso.fraccion, 1e-12);
    EXPECT_NEAR(e.hc, caso.hc, 1e-9);
    EXPECT_NEAR(e.p, caso.p, 1e-9);
    EXPECT_NEAR(e.g, caso.g, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Recetas, AgregaEnteraTest,
                         ::testing::Values(
                             // 150 g de pan (120 comestibles) y 50 g de leche; (240 + 100) / 400.
                             CasoEntera{"mitad",
                                        kTortilla,
                                        "200",
                                        0.85,
                                        6.24,
                                        1.12,
                                        0.42,
                                        {"- Pan de prueba - 150 g", "- Leche de prueba - 50 g"},
                                        "Receta entera: 400 g (comestible: 85 %)"},
                             // 75 g de pan (60 comestibles), 25 de leche y 25 de aceite;
                             // (200 × 0,85 + 50) / 250.
                             CasoEntera{"anidada",
                                        kBocadillo,
                                        "125",
                                        0.88,
                                        3.12,
                                        0.56,
                                        2.71,
                                        {"- Tortilla de prueba (receta) - 100 g",
                                         "- Aceite de prueba - 25 g"},
                                        "Receta entera: 250 g (comestible: 88 %)"}));

// La parte comestible de una receta con otra dentro es la misma al
// entregarla entera y al volver a cargar la toma que la lleva.
TEST_F(RecetasTest, LaParteComestibleDeLaAnidadaAlCargarLaToma) {
    Ejecuta(db, QStringLiteral("INSERT INTO tMenuElemento (idMenu, idElemento, \"Tipo "
                               "Elemento\", Cantidad, Orden) VALUES (7, 900051, 'R', 125, 2)"));
    PresentadorComposicion toma;
    toma.Carga(db, 7, [](int, double) { return trofalia::foods::VectorNutrientes{}; });
    ASSERT_EQ(toma.Filas().size(), 2);
    // (200 × 0,85 + 50) / 250 = 0,88: 110 g comestibles de 125 g.
    EXPECT_NEAR(toma.Filas()[1].fraccionComestible, 0.88, 1e-12);
    EXPECT_NEAR(toma.Filas()[1].neto, 110, 1e-9);
    EXPECT_NEAR(toma.Filas()[0].neto, 170, 1e-9);
}

// Un ingrediente cuya parte se redondea a 0,0 g entra en la toma sabiendo
// sus intercambios por gramo: al darle cantidad, los tiene.
TEST_F(RecetasTest, ElIngredienteQueQuedaEnCeroSabeSusIntercambios) {
    PresentadorSeleccionReceta& p = panel();
    p.Elige(db, kTortilla);
    // 0,1 g de 400: 0,025 g de leche, que se entregan como 0,0 g.
    const EntregaReceta entrega = p.AgregaAlimentos(QStringLiteral("0.1"));
    ASSERT_EQ(entrega.elementos.size(), 2);
    ASSERT_EQ(entrega.elementos[1].id, kLeche);
    EXPECT_EQ(entrega.elementos[1].cantidad, 0);
    PresentadorComposicion toma;
    for (const EntradaElemento& e : entrega.elementos) {
        toma.Agrega(e);
    }
    toma.CambiaCantidad(1, 100);
    // 100 g de leche: 4,8 g de hidratos, 3,2 de proteínas y 3,6 de grasas.
    EXPECT_NEAR(toma.Filas()[1].hc, 0.48, 1e-9);
    EXPECT_NEAR(toma.Filas()[1].p, 0.32, 1e-9);
    EXPECT_NEAR(toma.Filas()[1].g, 0.36, 1e-9);
}

TEST_F(RecetasTest, SinRecetaOSinCantidadNoSeEntregaNada) {
    PresentadorSeleccionReceta& p = panel();
    EXPECT_EQ(p.Agrega(QStringLiteral("100")).mensaje, kSeleccioneReceta);
    p.Elige(db, kTortilla);
    EXPECT_EQ(p.textoCantidad(), QStringLiteral("400"));
    for (const QString& cantidad : {QStringLiteral("0"), QStringLiteral("-5"), QString()}) {
        const EntregaReceta entrega = p.AgregaAlimentos(cantidad);
        EXPECT_EQ(entrega.estado, EntregaReceta::Estado::CantidadNoValida);
        EXPECT_EQ(entrega.mensaje, kSinCantidadReceta);
        EXPECT_TRUE(entrega.elementos.isEmpty());
    }
    EXPECT_NE(p.receta(), nullptr);
}

struct CasoCiclo {
    const char* nombre;
    int receta;
    QVector<FilaComposicion> filas;
    const char* mensaje;  // vacío: se graba
};

void PrintTo(const CasoCiclo& caso, std::ostream* salida) {
    *salida << caso.nombre;
}

class CiclosTest : public RecetasTest, public ::testing::WithParamInterface<CasoCiclo> {};

TEST_P(CiclosTest, LaRecetaNoSeContieneASiMisma) {
    const CasoCiclo& caso = GetParam();
    const int antes = CuentaFilas(db, QStringLiteral("tRecetaElemento"));
    if (QString::fromUtf8(caso.mensaje).isEmpty()) {
        GrabaElementosReceta(db, caso.receta, caso.filas);
        const ElementosDeRecetas elementos = LeeElementosReceta(db, caso.receta);
        EXPECT_EQ(elementos.value(caso.receta).size(), caso.filas.size());
        EXPECT_EQ(ValorEscalar(db, QStringLiteral("SELECT EsHija FROM mRecetas WHERE id = ?"),
                               {kTortilla})
                      .toInt(),
                  1);
        return;
    }
    try {
        GrabaElementosReceta(db, caso.receta, caso.filas);
        FAIL() << "se grabó una receta que se contiene a sí misma";
    } catch (const ErrorFormulario& error) {
        EXPECT_EQ(error.texto(), QString::fromUtf8(caso.mensaje));
    }
    EXPECT_EQ(CuentaFilas(db, QStringLiteral("tRecetaElemento")), antes);
}

INSTANTIATE_TEST_SUITE_P(
    Recetas, CiclosTest,
    ::testing::Values(
        CasoCiclo{"directa",
                  kTortilla,
                  {Fila(u'A', kPan, 100), Fila(u'R', kTortilla, 50)},
                  "La receta «Tortilla de prueba» no puede contenerse a sí misma."},
        CasoCiclo{"a traves de otra",
                  kTortilla,
                  {Fila(u'R', kBocadillo, 100)},
                  "La receta «Tortilla de prueba» no puede llevar dentro «Bocadillo de prueba», "
                  "porque «Bocadillo de prueba» ya contiene «Tortilla de prueba»: la receta se "
                  "contendría a sí misma."},
        CasoCiclo{"sin ciclo", kCrema, {Fila(u'R', kTortilla, 100), Fila(u'A', kLeche, 50)}, ""}));

TEST_F(RecetasTest, UnFalloAlGrabarLosElementosDejaLaRecetaComoEstaba) {
    trofalia::pruebas::ProvocaFallo(db, QStringLiteral("falla_elemento"), QStringLiteral("INSERT"),
                                    QStringLiteral("tRecetaElemento"),
                                    QStringLiteral("NEW.Cantidad = 7"));
    EXPECT_THROW(GrabaElementosReceta(db, kTortilla, {Fila(u'A', kPan, 10), Fila(u'A', kLeche, 7)}),
                 ErrorBaseDeDatos);
    EXPECT_EQ(LeeElementosReceta(db, kTortilla).value(kTortilla).size(), 2);
    EXPECT_DOUBLE_EQ(LeeElementosReceta(db, kTortilla).value(kTortilla)[0].cantidad, 300);
}

TEST_F(RecetasTest, EliminarLaUsadaLaOcultaYLasTomasNoCambian) {
    MotorComposicion motor(db);
    const auto tomaAntes = motor.Toma(kTomaConTortilla);
    PresentadorSeleccionReceta& p = panel();
    p.Elige(db, kTortilla);
    EXPECT_EQ(p.PreguntaEliminar(db),
              QStringLiteral("Confirme la eliminación de \n\nTortilla de prueba\n\nLa receta se "
                             "usa en 1 ingesta de 1 estudio y forma parte de 1 receta. No se "
                             "borrará: dejará de aparecer en las listas de recetas y se "
                             "conservará donde se usa."));
    EXPECT_EQ(p.Elimina(db), kRecetaOcultada);
    EXPECT_EQ(nombresListados(), (QStringList{"Bocadillo de prueba", "Crema de plátano"}));
    EXPECT_EQ(CuentaFilas(db, QStringLiteral("tMenuElemento")), 1);
    motor.Recarga();
    EXPECT_EQ(motor.Toma(kTomaConTortilla), tomaAntes);
    // 200 g de tortilla: 60 g de hidratos del pan y 2,4 de la leche.
    EXPECT_NEAR(trofalia::foods::Componente(tomaAntes, 10).cantidad(), 62.4, 1e-9);
    // Ya no se puede renombrar ni sobrescribir.
    EXPECT_THROW(RenombraReceta(db, kTortilla, QStringLiteral("Otra")), ErrorFormulario);
    EXPECT_FALSE(LeeDatosReceta(db, kTortilla).has_value());
}

TEST_F(RecetasTest, EliminarLaQueNadieUsaLaBorra) {
    PresentadorSeleccionReceta& p = panel();
    p.Elige(db, kCrema);
    EXPECT_EQ(p.PreguntaEliminar(db),
              QStringLiteral("Confirme la eliminación de \n\nCrema de plátano"));
    EXPECT_EQ(p.Elimina(db), kRecetaEliminada);
    EXPECT_EQ(nombresListados(), (QStringList{"Bocadillo de prueba", "Tortilla de prueba"}));
    for (const char* sql : {"SELECT COUNT(*) FROM mRecetas WHERE id = ?",
                            "SELECT COUNT(*) FROM tRecetaElemento WHERE CodigoReceta = ?",
                            "SELECT COUNT(*) FROM tRecetaGrupo WHERE idReceta = ?"}) {
        EXPECT_EQ(ValorEscalar(db, QString::fromLatin1(sql), {kCrema}).toInt(), 0) << sql;
    }
}

// La crema aún no está en ninguna toma grabada, pero sí en la que se compone:
// se oculta, y la toma que se grabe después la sigue encontrando.
TEST_F(RecetasTest, EliminarLaDeLaTomaSinGrabarLaOculta) {
    PresentadorSeleccionReceta& p = panel();
    p.PonRecetasDeLaToma([] { return QSet<int>{kCrema}; });
    p.Elige(db, kCrema);
    EXPECT_EQ(p.PreguntaEliminar(db),
              QStringLiteral("Confirme la eliminación de \n\nCrema de plátano\n\nLa receta está "
                             "en la ingesta que se compone. No se borrará: dejará de aparecer en "
                             "las listas de recetas y se conservará donde se usa."));
    EXPECT_EQ(p.Elimina(db), kRecetaOcultada);
    EXPECT_EQ(nombresListados(), (QStringList{"Bocadillo de prueba", "Tortilla de prueba"}));
    EXPECT_EQ(LeeElementosReceta(db, kCrema).value(kCrema).size(), 1);
    EXPECT_EQ(ValorEscalar(db, QStringLiteral("SELECT Nombre FROM mRecetas WHERE id = ?"), {kCrema})
                  .toString(),
              QStringLiteral("Crema de plátano"));
}

TEST_F(RecetasTest, Renombrar) {
    PresentadorSeleccionReceta& p = panel();
    EXPECT_EQ(p.ImpideEditar(), kSeleccioneReceta);
    p.Elige(db, kTortilla);
    EXPECT_EQ(p.PreguntaRenombrar(),
              QStringLiteral("Ingrese el nuevo nombre para \n\nTortilla de prueba"));
    EXPECT_FALSE(p.Renombra(db, QStringLiteral("  ")));
    EXPECT_FALSE(p.Renombra(db, QStringLiteral("Tortilla de prueba ")));
    EXPECT_TRUE(p.Renombra(db, QStringLiteral(" Tortilla de patatas ")));
    ASSERT_NE(p.receta(), nullptr);
    EXPECT_EQ(p.receta()->nombre, QStringLiteral("Tortilla de patatas"));
    EXPECT_EQ(nombresListados(),
              (QStringList{"Bocadillo de prueba", "Tortilla de patatas", "Crema de plátano"}));
}

TEST_F(RecetasTest, GrabarUnaRecetaNuevaYSobrescribirla) {
    PresentadorGrabacionReceta dialogo;
    dialogo.Abre(db, kTortilla);
    EXPECT_EQ(dialogo.actual(), kTortilla);
    EXPECT_EQ(dialogo.descripcion(), QStringLiteral("Cuajada"));
    EXPECT_TRUE(dialogo.Marcado(1));
    EXPECT_FALSE(dialogo.Marcado(2));
    EXPECT_TRUE(dialogo.Sobrescribe());

    // Un nombre tecleado es una receta nueva; los grupos marcados siguen.
    dialogo.TecleaNombre();
    EXPECT_EQ(dialogo.actual(), std::nullopt);
    EXPECT_TRUE(dialogo.descripcion().isEmpty());
    dialogo.Marca(1, false);
    EXPECT_EQ(dialogo.Impide(QStringLiteral("Tortilla francesa")),
              QStringLiteral("Debe seleccionar al menos un grupo para la receta"));
    dialogo.Marca(2, true);
    dialogo.Marca(1, true);
    EXPECT_EQ(dialogo.Impide(QStringLiteral(" ")),
              QStringLiteral("Debe introducir un nombre para la receta"));
    EXPECT_TRUE(PresentadorGrabacionReceta::FaltaDescripcion(QStringLiteral("  ")));
    const auto nueva = dialogo.Graba(db, QStringLiteral(" Tortilla francesa "), QString(),
                                     {Fila(u'A', kLeche, 120), Fila(u'A', kAceite, 5)});
    EXPECT_EQ(nueva.mensaje, kRecetaGrabada);
    const std::optional<DatosReceta> datos = LeeDatosReceta(db, nueva.idReceta);
    ASSERT_TRUE(datos);
    EXPECT_EQ(datos->nombre, QStringLiteral("Tortilla francesa"));
    EXPECT_EQ(datos->grupos, (QVector<int>{1, 2}));
    // 5 g de aceite son 5 g de grasa; 120 g de leche, 4,32 g.
    EXPECT_NEAR(
        trofalia::foods::Componente(MotorComposicion(db).Receta(nueva.idReceta, 125), 5).cantidad(),
        9.32, 1e-9);

    dialogo.Abre(db, nueva.idReceta);
    dialogo.Marca(2, false);
    const auto otra = dialogo.Graba(db, QStringLiteral("Tortilla francesa"),
                                    QStringLiteral("Sin sal"), {Fila(u'A', kLeche, 100)});
    EXPECT_EQ(otra.mensaje, kRecetaActualizada);
    EXPECT_EQ(otra.idReceta, nueva.idReceta);
    EXPECT_EQ(LeeDatosReceta(db, nueva.idReceta)->grupos, QVector<int>{1});
    EXPECT_EQ(LeeElementosReceta(db, nueva.idReceta).value(nueva.idReceta).size(), 1);
    EXPECT_EQ(CuentaFilas(db, QStringLiteral("mRecetas")), 4);
}

// Cabecera, grupos y elementos van juntos: si falla un elemento no queda una
// receta nueva vacía, ni se cambia la cabecera de una existente.
TEST_F(RecetasTest, UnFalloAlGrabarLaRecetaNoDejaNadaEscrito) {
    trofalia::pruebas::ProvocaFallo(db, QStringLiteral("falla_elemento"), QStringLiteral("INSERT"),
                                    QStringLiteral("tRecetaElemento"),
                                    QStringLiteral("NEW.Cantidad = 7"));
    const QVector<FilaComposicion> filas{Fila(u'A', kLeche, 120), Fila(u'A', kAceite, 7)};
    PresentadorGrabacionReceta dialogo;
    dialogo.Abre(db, std::nullopt);
    dialogo.Marca(2, true);
    EXPECT_THROW(dialogo.Graba(db, QStringLiteral("Tortilla francesa"), QString(), filas),
                 ErrorBaseDeDatos);
    EXPECT_EQ(CuentaFilas(db, QStringLiteral("mRecetas")), 3);
    EXPECT_EQ(CuentaFilas(db, QStringLiteral("tRecetaGrupo")), 3);
    EXPECT_EQ(dialogo.actual(), std::nullopt);

    EXPECT_THROW(
        GrabaReceta(db, kTortilla, {QStringLiteral("Tortilla nueva"), QString(), {2}}, filas),
        ErrorBaseDeDatos);
    const std::optional<DatosReceta> tortilla = LeeDatosReceta(db, kTortilla);
    ASSERT_TRUE(tortilla);
    EXPECT_EQ(tortilla->nombre, QStringLiteral("Tortilla de prueba"));
    EXPECT_EQ(tortilla->grupos, QVector<int>{1});
    EXPECT_EQ(LeeElementosReceta(db, kTortilla).value(kTortilla).size(), 2);
}
