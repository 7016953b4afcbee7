#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/basededatos.h"
#include "foods/aprendizfrecuencia.h"
#include "foods/datosglobales.h"
#include "foods/seleccionalimentos.h"
#include "support/basedeprueba.h"

using namespace trofalia::foods;
using trofalia::core::Ejecuta;
using trofalia::pruebas::BaseDePrueba;

namespace {

// Una tabla de alimentos pequeña y conocida:
//  1 pan de molde: ración 120 g, 75 % comestible, HC 20, P 8, grasa sin dato;
//    medidas de 40 g y 60 g (ambas habituales: se elige la última) y 120 g;
//  2 leche, 3 ñame (sin medidas), 5 yogur sin grasa, 6 sal sin ración;
//  4 no tiene fila de grasas: no se puede elegir.
class SeleccionAlimentosTest : public BaseDePrueba {
protected:
    void SetUp() override {
        BaseDePrueba::SetUp();
        for (const char* tabla :
             {"mMedidaCaseraAlimento", "mMedidasCaseras", "mAlimentosComponentes", "mAlimentos",
              "mGrupoAlimentos", "mGrupoAlimentos2", "mGrupoAlimentosComerciales"}) {
            Ejecuta(db, QStringLiteral("DELETE FROM ") + QLatin1String(tabla));
        }
        Ejecuta(db, QStringLiteral("INSERT INTO mGrupoAlimentos (id, Codigo, Nombre) VALUES "
                                   "(1, 0, 'Más utilizados'), (2, 1, 'Lácteos'), "
                                   "(3, 2, 'Cereales'), (4, -1, 'Oculto')"));
        Ejecuta(db, QStringLiteral("INSERT INTO mGrupoAlimentos2 (id, Codigo, Nombre, miColumna) "
                                   "VALUES (1, 1, 'Leches', 1), (2, 2, 'Farináceos', 2)"));
        Ejecuta(db, QStringLiteral("INSERT INTO mGrupoAlimentosComerciales (id, Codigo, Nombre) "
                                   "VALUES (1, 1, 'Pascual'), (2, 2, 'Bimbo')"));
        Ejecuta(db,
                QStringLiteral("INSERT INTO mAlimentos (id, Codigo, Nombre, Racion, Comestible, "
                               "idGrupoAlimentos, idGrupo2) VALUES "
                               "(1, '01', 'Pan de molde (Bimbo)', 120, 75, 3, 2), "
                               "(2, '02', 'Leche entera (Pascual)', 250, 100, 2, 1), "
                               "(3, '03', 'Ñame cocido', 100, 80, 3, 2), "
                               "(4, '04', 'Arroz sin grasas', 80, 100, 3, 2), "
                               "(5, '05', 'Yogur natural', 125, 100, 2, 1), "
                               "(6, '06', 'Sal', 0, 100, 3, 2)"));
        Ejecuta(db, QStringLiteral("INSERT INTO mAlimentosComponentes VALUES "
                                   "(1, 10, 20), (1, 4, 8), (1, 5, -1), "
                                   "(2, 10, 4.7), (2, 4, 3.1), (2, 5, 3.6), "
                                   "(3, 10, 25), (3, 4, 1.5), (3, 5, 0.1), "
                                   "(4, 10, 77), (4, 4, 7), "
                                   "(5, 10, 4), (5, 4, 3.5), (5, 5, 0), "
                                   "(6, 10, 0), (6, 4, 0), (6, 5, 0)"));
        Ejecuta(db, QStringLiteral("INSERT INTO mMedidasCaseras (ID, Nombre, NumeroDeMedidas, "
                                   "KeyMedida) VALUES (1, 'Rebanada', 1, 3), "
                                   "(2, 'Rebanada gruesa', 1, 4), (18, 'Ración', 1, 18)"));
        Ejecuta(db, QStringLiteral("INSERT INTO mMedidaCaseraAlimento VALUES "
                                   "(1, 1, 40, TRUE), (1, 2, 60, TRUE), (1, 18, 120, FALSE), "
                                   "(2, 18, 250, FALSE)"));
        CargaDatosGlobales(db);
        catalogo.emplace(DatosGlobalesActuales());
    }
    void TearDown() override {
        CierraDatosGlobales();
        BaseDePrueba::TearDown();
    }

    std::optional<CatalogoAlimentos> catalogo;
};

TEST_F(SeleccionAlimentosTest, SoloLosQueTienenLosTresMacrosPorNombreSinTildes) {
    // "Ñame" se ordena como "name", no tras la zeta.
    EXPECT_EQ(catalogo->Todos(), (QVector<int>{2, 3, 1, 6, 5}));
    EXPECT_EQ(catalogo->Busca(4), nullptr) << "sin grasas no se puede elegir";
    ASSERT_EQ(catalogo->grupos().size(), 3) << "los grupos de código negativo no se listan";
    EXPECT_EQ(catalogo->grupos().first().codigo, kCodigoGrupoMasUtilizados);
}

struct CasoLista {
    std::string nombre;
    FormaDeListar forma;
    std::optional<int> grupo;  // nullopt: el que se elige al cambiar de forma
    QString busqueda;
    QVector<int> esperados;
};

void PrintTo(const CasoLista& caso, std::ostream* salida) {
    *salida << caso.nombre;
}

class ListasTest : public SeleccionAlimentosTest,
                   public ::testing::WithParamInterface<CasoLista> {};

TEST_P(ListasTest, ListaLosAlimentosDeLaFormaElegida) {
    const CasoLista& caso = GetParam();
    SeleccionAlimento seleccion(db, *catalogo, Declaracion::Bruta);
    seleccion.Abrir(1);
    seleccion.CambiaForma(caso.forma);
    if (caso.grupo) {
        seleccion.SeleccionaGrupo(caso.grupo);
    }
    seleccion.BuscaPorNombre(caso.busqueda);
    EXPECT_EQ(seleccion.lista(), caso.esperados);
}

INSTANTIATE_TEST_SUITE_P(
    Formas, ListasTest,
    ::testing::Values(
        CasoLista{"SinAgruparTodos", FormaDeListar::SinAgrupar, std::nullopt, {}, {2, 3, 1, 6, 5}},
        // Agrupados empieza por el primer grupo tras los más utilizados.
        CasoLista{"AgrupadosEmpiezaPorLacteos", FormaDeListar::Agrupados, std::nullopt, {}, {2, 5}},
        CasoLista{"GrupoCereales", FormaDeListar::Agrupados, 3, {}, {3, 1, 6}},
        CasoLista{
            "IntercambiosPrimerGrupo", FormaDeListar::DeIntercambios, std::nullopt, {}, {2, 5}},
        CasoLista{"PrimeraMarca", FormaDeListar::PorMarca, std::nullopt, {}, {2}},
        CasoLista{"MarcaSinTildesNiMayusculas", FormaDeListar::PorMarca, 2, {}, {1}},
        // La búsqueda por nombre no distingue mayúsculas ni tildes.
        CasoLista{"NameEncuentraName",
                  FormaDeListar::SinAgrupar,
                  std::nullopt,
                  QStringLiteral("name"),
                  {3}},
        CasoLista{"MayusculasYTilde",
                  FormaDeListar::SinAgrupar,
                  std::nullopt,
                  QStringLiteral("ÑAME"),
                  {3}},
        CasoLista{"TodasLasPalabras",
                  FormaDeListar::SinAgrupar,
                  std::nullopt,
                  QStringLiteral("pan  BIMBO"),
                  {1}},
        CasoLista{"PalabrasConComa",
                  FormaDeListar::SinAgrupar,
                  std::nullopt,
                  QStringLiteral("leche,pascual"),
                  {2}},
        CasoLista{"NingunoConLasDos",
                  FormaDeListar::SinAgrupar,
                  std::nullopt,
                  QStringLiteral("molde leche"),
                  {}},
        CasoLista{
            "BuscaDentroDelGrupo", FormaDeListar::Agrupados, 2, QStringLiteral("yogur"), {5}}),
    [](const ::testing::TestParamInfo<CasoLista>& info) { return info.param.nombre; });

TEST_F(SeleccionAlimentosTest, MasUtilizadosEsLoAprendidoParaLaIngesta) {
    SeleccionAlimento seleccion(db, *catalogo, Declaracion::Bruta);
    seleccion.Abrir(1);
    seleccion.CambiaForma(FormaDeListar::Agrupados);
    seleccion.SeleccionaGrupo(1);
    EXPECT_TRUE(seleccion.lista().isEmpty()) << "sin nada aprendido no hay más utilizados";

    AprendeDeToma(db, 1, {{5, 'A'}});
    AprendeDeToma(db, 1, {{1, 'A'}, {4, 'A'}, {7, 'R'}});
    AprendeDeToma(db, 2, {{3, 'A'}});
    seleccion.SeleccionaGrupo(1);
    // El yogur (1) antes que el pan (2/3); el 4 no se puede elegir.
    EXPECT_EQ(seleccion.lista(), (QVector<int>{5, 1}));
    seleccion.Abrir(2);
    EXPECT_EQ(seleccion.lista(), (QVector<int>{3}));

    EXPECT_EQ(catalogo->Elegibles({9, 5, 4, 1, 3}, 2), (QVector<int>{5, 1}))
        << "como mucho los pedidos, saltando los que no se pueden elegir";
}

// Las casillas tras cargar el pan (ración 120 g, 75 % comestible, HC 20, P 8,
// grasa sin dato, medida de 60 g) y pulsar Intro en cada una de las teclas.
struct CasoCantidad {
    std::string nombre;
    Declaracion declaracion;
    std::vector<std::pair<Casilla, QString>> teclas;
    // Ingesta, Racion, Medidas, Hidratos, Proteinas, Grasas.
    std::array<QString, kNumeroCasillas> esperados;
};

void PrintTo(const CasoCantidad& caso, std::ostream* salida) {
    *salida << caso.nombre;
}

class CantidadesTest : public SeleccionAlimentosTest,
                       public ::testing::WithParamInterface<CasoCantidad> {};

TEST_P(CantidadesTest, CadaCasillaConvierteLasDemas) {
    const CasoCantidad& caso = GetParam();
    SeleccionAlimento seleccion(db, *catalogo, caso.declaracion);
    seleccion.SeleccionaAlimento(1);
    for (const auto& [casilla, texto] : caso.teclas) {
        seleccion.Acepta(casilla, texto);
    }
    const std::array casillas{Casilla::Ingesta,  Casilla::Racion,    Casilla::Medidas,
                              Casilla::Hidratos, Casilla::Proteinas, Casilla::Grasas};
    for (int i = 0; i < kNumeroCasillas; ++i) {
        EXPECT_EQ(seleccion.texto(casillas[i]), caso.esperados[i]) << "casilla " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Pan, CantidadesTest,
    ::testing::Values(
        // 120 g brutos: 1 ración, 2 medidas de 60 g; (75 × 120 / 100) × 20 /
        // 100 / 10 = 1,8 intercambios de HC; 0,72 de proteínas; grasa vacía.
        CasoCantidad{
            "UnaRacionBruta", Declaracion::Bruta, {}, {"120.0", "1.0", "2.0", "1.8", "0.7", ""}},
        // Al empezar con la parte comestible, la ración son 90 g comestibles.
        CasoCantidad{"UnaRacionComestible",
                     Declaracion::Comestible,
                     {},
                     {"90.0", "1.0", "2.0", "1.8", "0.7", ""}},
        CasoCantidad{"NoventaComestibles",
                     Declaracion::Comestible,
                     {{Casilla::Ingesta, "90"}},
                     {"90.0", "1.0", "2.0", "1.8", "0.7", ""}},
        // 2 intercambios de HC: 2 × 100 × 10 / 20 / 0,75 = 133,33…, que se ve
        // 133.4; 1,11 raciones; 2,22 medidas; 0,8 de proteínas.
        CasoCantidad{"DosIntercambiosDeHidratos",
                     Declaracion::Bruta,
                     {{Casilla::Hidratos, "2"}},
                     {"133.4", "1.2", "2.3", "2.0", "0.8", ""}},
        // Ración y media: 180 g; 3 medidas; 135 g comestibles dan 2,7 y 1,08.
        CasoCantidad{"RacionYMedia",
                     Declaracion::Bruta,
                     {{Casilla::Racion, "1,5"}},
                     {"180.0", "1.5", "3.0", "2.7", "1.1", ""}},
        CasoCantidad{"TresMedidas",
                     Declaracion::Bruta,
                     {{Casilla::Medidas, "3"}},
                     {"180.0", "1.5", "3.0", "2.7", "1.1", ""}},
        // 150 g: 1,25 raciones, 2,5 medidas, 2,25 intercambios que suben a 2,3.
        CasoCantidad{"LoNoNumericoVuelve",
                     Declaracion::Bruta,
                     {{Casilla::Ingesta, "150"}, {Casilla::Ingesta, "abc"}, {Casilla::Racion, "x"}},
                     {"150.0", "1.3", "2.5", "2.3", "0.9", ""}},
        CasoCantidad{"CeroEnBlanco",
                     Declaracion::Bruta,
                     {{Casilla::Ingesta, "0"}},
                     {" ", " ", " ", "0.0", "0.0", ""}},
        // La grasa es «sin dato»: su casilla se vacía y no cambia nada.
        CasoCantidad{"GrasaSinDatoSeVacia",
                     Declaracion::Bruta,
                     {{Casilla::Grasas, "3"}},
                     {"120.0", "1.0", "2.0", "1.8", "0.7", ""}}),
    [](const ::testing::TestParamInfo<CasoCantidad>& info) { return info.param.nombre; });

TEST_F(SeleccionAlimentosTest, CargaElAlimentoConSuMedidaHabitual) {
    SeleccionAlimento seleccion(db, *catalogo, Declaracion::Bruta);
    EXPECT_FALSE(seleccion.cantidadesActivas());
    seleccion.SeleccionaAlimento(1);
    ASSERT_TRUE(seleccion.cantidadesActivas());
    ASSERT_EQ(seleccion.medidas().size(), 3);
    EXPECT_EQ(seleccion.medidaElegida(), 1) << "la última habitual";
    EXPECT_EQ(seleccion.textoGramosMedida(), QStringLiteral("60"));
    EXPECT_EQ(seleccion.textoUsarComestible(),
              QStringLiteral("Usar la parte comestible del alimento directamente (75 %)."));
    EXPECT_EQ(seleccion.ayudaUsarComestible(), QStringLiteral("Porción comestible: 75%"));
    EXPECT_EQ(seleccion.textoRacionTipo(), QStringLiteral("120"));
    EXPECT_EQ(seleccion.textoRacionComestible(), QStringLiteral("90.0"));
    EXPECT_FALSE(seleccion.racionComestibleVisible());
    EXPECT_EQ(seleccion.textoPorcionComestible(), QStringLiteral("0.75"));

    seleccion.EligeMedida(2);
    EXPECT_EQ(seleccion.texto(Casilla::Medidas), QStringLiteral("1.0"));

    // Cambiar la declaración cambia el número, no la cantidad.
    seleccion.CambiaDeclaracion(Declaracion::Comestible);
    EXPECT_EQ(seleccion.texto(Casilla::Ingesta), QStringLiteral("90.0"));
    EXPECT_TRUE(seleccion.racionComestibleVisible());
    seleccion.CambiaDeclaracion(Declaracion::Bruta);
    EXPECT_EQ(seleccion.texto(Casilla::Ingesta), QStringLiteral("120.0"));

    // Sin medidas la casilla queda vacía; sin ración, también la de raciones
    // y teclear en ella no cambia nada.
    seleccion.SeleccionaAlimento(3);
    EXPECT_EQ(seleccion.medidaElegida(), -1);
    EXPECT_EQ(seleccion.texto(Casilla::Medidas), QString());
    seleccion.SeleccionaAlimento(6);
    EXPECT_EQ(seleccion.texto(Casilla::Racion), QString());
    seleccion.Acepta(Casilla::Ingesta, QStringLiteral("5"));
    seleccion.Acepta(Casilla::Racion, QStringLiteral("2"));
    EXPECT_EQ(seleccion.texto(Casilla::Ingesta), QStringLiteral("5.0"));
    EXPECT_EQ(seleccion.texto(Casilla::Racion), QString());
}

TEST_F(SeleccionAlimentosTest, AgregaEntregaLosGramosBrutos) {
    using Estado = ResultadoAgrega::Estado;
    SeleccionAlimento seleccion(db, *catalogo, Declaracion::Comestible);

    const ResultadoAgrega sinAlimento = seleccion.Agrega(QString());
    EXPECT_EQ(sinAlimento.estado, Estado::SinAlimento);
    EXPECT_EQ(sinAlimento.mensaje, QStringLiteral("Debe seleccionar un alimento"));

    seleccion.SeleccionaAlimento(1);
    const ResultadoAgrega cero = seleccion.Agrega(QStringLiteral("0"));
    EXPECT_EQ(cero.estado, Estado::CantidadNoValida);
    EXPECT_FALSE(cero.alimento.has_value());
    EXPECT_EQ(cero.titulo, QStringLiteral("ERROR"));
    EXPECT_EQ(cero.mensaje, QStringLiteral("Ha indicado que la cantidad ingerida en g es de:  "
                                           "\n\nDebe ingresar una ración numérica (o válida)!"));
    ASSERT_NE(seleccion.alimento(), nullptr) << "el error no quita el alimento";

    // 90 g comestibles al 75 % son 90 × 100 / 75 = 120 g brutos.
    const ResultadoAgrega agregado = seleccion.Agrega(QStringLiteral("90"));
    ASSERT_EQ(agregado.estado, Estado::Agregado);
    ASSERT_TRUE(agregado.alimento.has_value());
    EXPECT_EQ(agregado.alimento->tipo, 'A');
    EXPECT_EQ(agregado.alimento->id, 1);
    EXPECT_EQ(agregado.alimento->nombre, QStringLiteral("Pan de molde (Bimbo)"));
    EXPECT_DOUBLE_EQ(agregado.alimento->gramosBrutos, 120.0);
    EXPECT_DOUBLE_EQ(agregado.alimento->porcionComestible, 0.75);
    EXPECT_EQ(agregado.alimento->intercambiosHidratos, QStringLiteral("1.8"));
    EXPECT_EQ(agregado.alimento->intercambiosGrasas, QString());
    EXPECT_EQ(seleccion.alimento(), nullptr) << "tras agregar se vacía";
    EXPECT_EQ(seleccion.texto(Casilla::Ingesta), QString());

    // 2 intercambios de HC en bruto: se entrega lo que se ve, 133.3 g.
    seleccion.CambiaDeclaracion(Declaracion::Bruta);
    seleccion.SeleccionaAlimento(1);
    seleccion.Acepta(Casilla::Hidratos, QStringLiteral("2"));
    const ResultadoAgrega porIntercambios = seleccion.Agrega(QStringLiteral("abc"));
    ASSERT_EQ(porIntercambios.estado, Estado::Agregado);
    EXPECT_DOUBLE_EQ(porIntercambios.alimento->gramosBrutos, 133.3);
}

TEST_F(SeleccionAlimentosTest, CambiarDeFormaVaciaElAlimento) {
    SeleccionAlimento seleccion(db, *catalogo, Declaracion::Bruta);
    seleccion.SeleccionaAlimento(2);
    seleccion.BuscaPorNombre(QStringLiteral("leche"));
    seleccion.CambiaForma(FormaDeListar::DeIntercambios);
    EXPECT_EQ(seleccion.alimento(), nullptr);
    EXPECT_EQ(seleccion.grupo(), std::optional<int>(1));
    EXPECT_EQ(seleccion.texto(Casilla::Ingesta), QString());
    EXPECT_EQ(seleccion.lista(), (QVector<int>{2, 5})) << "la búsqueda también se quita";
    seleccion.CambiaForma(FormaDeListar::SinAgrupar);
    EXPECT_EQ(seleccion.grupo(), std::nullopt);
}

}  // namespace
