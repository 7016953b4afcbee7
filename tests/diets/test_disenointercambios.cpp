// El cálculo de una dieta por intercambios antes de la matriz: energía,
// alcohol, perfil con sus bloqueos y la barra, reparto entre tomas,
// complementos y reparto inicial, con cifras hechas a mano.
#include <gtest/gtest.h>

#include "diets/disenointercambios.h"
#include "support/basedeprueba.h"

using namespace trofalia::diets;

namespace {

using Tomas = std::array<double, kTomasDia>;

CalculoDieta Dieta(double e, double hc, double p, double g, double ea = 0,
                   Tomas d = {100, 0, 0, 0, 0, 0, 0}) {
    Patron patron;
    patron.hc = hc;
    patron.p = p;
    patron.g = g;
    patron.e = e;
    patron.ea = ea;
    patron.d = d;
    CalculoDieta dieta;
    dieta.CargaPatron(patron);
    return dieta;
}

void EsperaPerfil(const CalculoDieta& dieta, double hc, double p, double g) {
    EXPECT_DOUBLE_EQ(dieta.porcentaje(Macro::Hidratos), hc);
    EXPECT_DOUBLE_EQ(dieta.porcentaje(Macro::Proteinas), p);
    EXPECT_DOUBLE_EQ(dieta.porcentaje(Macro::Grasas), g);
}

void EsperaRepartos(const CalculoDieta& dieta, const Tomas& esperados) {
    for (int t = 1; t <= kTomasDia; ++t) {
        EXPECT_DOUBLE_EQ(dieta.reparto(t), esperados[static_cast<std::size_t>(t - 1)])
            << "toma " << t;
    }
}

}  // namespace

TEST(CalculoDieta, EnergiaAlcoholYGramosDeUnPatron) {
    struct Caso {
        double e, hc, p, g, ea;
        double alcoholPct, alcoholG, alcoholKcal, energiaMacro, kj;
        double gHc, gP, gG;
    };
    const Caso casos[] = {
        {1800, 52, 18, 30, 0, 0, 0, 0, 1800, 7524, 249.6, 81.0, 60.0},
        // 7 % de 2000 = 140 kcal = 20 g; 1860 × 50 % / 3,75 = 248
        {2000, 50, 20, 30, 140, 7.0, 20.0, 140, 1860, 8360, 248.0, 93.0, 62.0},
        // 5 % de 2000 / 7 = 14,29 → 14,3 g → 100,1 → 100 kcal
        {2000, 50, 20, 30, 100, 5.0, 14.3, 100, 1900, 8360, 253.3, 95.0, 63.3},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.e + c.ea);
        const CalculoDieta d = Dieta(c.e, c.hc, c.p, c.g, c.ea);
        EXPECT_FALSE(d.alcoholEnGramos());
        EXPECT_DOUBLE_EQ(d.energia(), c.e);
        EXPECT_DOUBLE_EQ(d.kj(), c.kj);
        EXPECT_DOUBLE_EQ(d.alcoholPorcentaje(), c.alcoholPct);
        EXPECT_DOUBLE_EQ(d.alcoholGramos(), c.alcoholG);
        EXPECT_DOUBLE_EQ(d.alcoholKcal(), c.alcoholKcal);
        EXPECT_DOUBLE_EQ(d.energiaMacro(), c.energiaMacro);
        EXPECT_DOUBLE_EQ(d.gramos(Macro::Hidratos), c.gHc);
        EXPECT_DOUBLE_EQ(d.gramos(Macro::Proteinas), c.gP);
        EXPECT_DOUBLE_EQ(d.gramos(Macro::Grasas), c.gG);
    }
}

TEST(CalculoDieta, EnergiaFueraDeRangoSeRechaza) {
    const struct {
        double valor;
        bool aceptada;
        double energia;
    } casos[] = {{99, false, 1800},
                 {10001, false, 1800},
                 {100, true, 100},
                 {10000, true, 10000},
                 {2500.4, true, 2500}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.valor);
        CalculoDieta d = Dieta(1800, 52, 18, 30);
        const auto aviso = d.FijaEnergia(c.valor);
        if (c.aceptada) {
            EXPECT_FALSE(aviso);
        } else {
            EXPECT_EQ(aviso, (Aviso{kTituloValorErroneo, kEnergiaFueraDeRango}));
        }
        EXPECT_DOUBLE_EQ(d.energia(), c.energia);
    }
}

TEST(CalculoDieta, AlcoholEnPorcentajeOEnGramos) {
    struct Caso {
        bool enGramos;
        double valor;
        double pct, gramos, kcal, energiaMacro;
        bool excesivo;
    };
    // Con 1800 kcal: el tope en gramos es 1800 / 7 = 257,1.
    const Caso casos[] = {
        {false, 10, 10.0, 25.7, 180, 1620, false}, {false, 12, 12.0, 30.9, 216, 1584, true},
        {false, 150, 100.0, 257.1, 1800, 0, true}, {true, 20, 7.8, 20.0, 140, 1660, false},
        {true, 400, 100.0, 257.1, 1800, 0, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(testing::Message() << c.enGramos << " " << c.valor);
        CalculoDieta d = Dieta(1800, 52, 18, 30);
        d.setAlcoholEnGramos(c.enGramos);
        if (c.enGramos) {
            d.FijaAlcoholGramos(c.valor);
        } else {
            d.FijaAlcoholPorcentaje(c.valor);
        }
        EXPECT_DOUBLE_EQ(d.alcoholPorcentaje(), c.pct);
        EXPECT_DOUBLE_EQ(d.alcoholGramos(), c.gramos);
        EXPECT_DOUBLE_EQ(d.alcoholKcal(), c.kcal);
        EXPECT_DOUBLE_EQ(d.energiaMacro(), c.energiaMacro);
        EXPECT_EQ(d.AlcoholExcesivo(), c.excesivo);
    }
}

TEST(CalculoDieta, NuevaEnergiaRecalculaElAlcoholEnSuModo) {
    CalculoDieta porcentaje = Dieta(1800, 52, 18, 30);
    porcentaje.FijaAlcoholPorcentaje(12);
    porcentaje.FijaEnergia(1400);
    EXPECT_DOUBLE_EQ(porcentaje.alcoholGramos(), 24.0);  // 12 % de 1400 / 7
    EXPECT_DOUBLE_EQ(porcentaje.energiaMacro(), 1232);

    CalculoDieta gramos = Dieta(1800, 52, 18, 30);
    gramos.setAlcoholEnGramos(true);
    gramos.FijaAlcoholGramos(20);
    gramos.FijaEnergia(1400);
    EXPECT_DOUBLE_EQ(gramos.alcoholGramos(), 20.0);
    EXPECT_DOUBLE_EQ(gramos.alcoholPorcentaje(), 10.0);  // 140 / 1400
}

TEST(CalculoDieta, PorcentajesConMinimoYBloqueos) {
    struct Caso {
        const char* nombre;
        double hc, p, g;
        std::optional<Macro> bloqueada;
        Macro editada;
        double valor;
        double eHc, eP, eG;
    };
    const Caso casos[] = {
        {"95 de hidratos se queda en 90", 52, 18, 30, {}, Macro::Hidratos, 95, 90, 5, 5},
        {"el resto en proporción", 55, 15, 30, {}, Macro::Hidratos, 50, 50, 16.7, 33.3},
        {"proteínas al mínimo", 52, 18, 30, {}, Macro::Proteinas, 2, 60.2, 5, 34.8},
        {"grasas: proteínas primero", 52, 18, 30, {}, Macro::Grasas, 35, 48.3, 16.7, 35},
        {"la menor sube al mínimo", 70, 6, 24, {}, Macro::Hidratos, 80, 80, 5, 15},
        {"grasas fijas: tope 65", 52, 18, 30, Macro::Grasas, Macro::Hidratos, 80, 65, 5, 30},
        {"grasas fijas: 70 − hidratos", 52, 18, 30, Macro::Grasas, Macro::Hidratos, 40, 40, 30, 30},
        {"grasas fijas: suelo 5", 52, 18, 30, Macro::Grasas, Macro::Hidratos, 3, 5, 65, 30},
        {"grasas fijas: edita proteínas", 52, 18, 30, Macro::Grasas, Macro::Proteinas, 10, 60, 10,
         30},
        {"la bloqueada no se teclea", 52, 18, 30, Macro::Grasas, Macro::Grasas, 40, 52, 18, 30},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        CalculoDieta d = Dieta(1800, c.hc, c.p, c.g);
        if (c.bloqueada) {
            d.AlternaBloqueo(*c.bloqueada);
        }
        d.FijaPorcentaje(c.editada, c.valor);
        EsperaPerfil(d, c.eHc, c.eP, c.eG);
    }
}

TEST(CalculoDieta, BloquearDosLosBloqueaTodosYLiberarUnoLosLibera) {
    CalculoDieta d = Dieta(1800, 52, 18, 30);
    d.AlternaBloqueo(Macro::Grasas);
    EXPECT_TRUE(d.bloqueado(Macro::Grasas));
    EXPECT_FALSE(d.bloqueado(Macro::Hidratos));
    EXPECT_FALSE(d.bloqueado(Macro::Proteinas));
    EXPECT_TRUE(d.BarraMovible());

    d.AlternaBloqueo(Macro::Proteinas);
    EXPECT_TRUE(d.bloqueado(Macro::Hidratos));
    EXPECT_TRUE(d.bloqueado(Macro::Proteinas));
    EXPECT_FALSE(d.BarraMovible());
    EXPECT_EQ(d.ArrastraBorde(1, 0.4), (Aviso{kTituloAviso, kRegionFijada}));
    EXPECT_EQ(d.ArrastraBorde(2, 0.6), (Aviso{kTituloAviso, kRegionFijada}));
    EsperaPerfil(d, 52, 18, 30);

    d.AlternaBloqueo(Macro::Hidratos);
    EXPECT_FALSE(d.bloqueado(Macro::Hidratos));
    EXPECT_FALSE(d.bloqueado(Macro::Proteinas));
    EXPECT_FALSE(d.bloqueado(Macro::Grasas));
}

TEST(CalculoDieta, BarraDePorcentajes) {
    struct Caso {
        const char* nombre;
        std::optional<Macro> bloqueada;
        int borde;
        double posicion;
        bool aviso;
        double hc, p, g;
    };
    // Desde 50 / 20 / 30: los bordes están en 0,5 y 0,7.
    const Caso casos[] = {
        {"borde 1", {}, 1, 0.40, false, 40, 30, 30},
        {"borde 2", {}, 2, 0.80, false, 50, 30, 20},
        {"proteínas al ancho mínimo", {}, 1, 0.69, false, 65, 5, 30},
        {"grasas al ancho mínimo", {}, 2, 0.99, false, 50, 45, 5},
        {"un decimal", {}, 1, 0.3333, false, 33.3, 36.7, 30},
        {"las proteínas absorben el redondeo", {}, 1, 0.3335, false, 33.4, 36.6, 30},
        {"las grasas absorben el redondeo", Macro::Proteinas, 1, 0.3335, false, 33.4, 20, 46.6},
        {"hidratos fijos, borde 1", Macro::Hidratos, 1, 0.40, true, 50, 20, 30},
        {"hidratos fijos, borde 2", Macro::Hidratos, 2, 0.80, false, 50, 30, 20},
        {"grasas fijas, borde 2", Macro::Grasas, 2, 0.60, true, 50, 20, 30},
        {"grasas fijas, borde 1", Macro::Grasas, 1, 0.40, false, 40, 30, 30},
        {"proteínas fijas, borde 2", Macro::Proteinas, 2, 0.80, false, 60, 20, 20},
        {"proteínas fijas, borde 1", Macro::Proteinas, 1, 0.40, false, 40, 20, 40},
        {"proteínas fijas, sin sitio", Macro::Proteinas, 1, 0.78, false, 50, 20, 30},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        CalculoDieta d = Dieta(1800, 50, 20, 30);
        if (c.bloqueada) {
            d.AlternaBloqueo(*c.bloqueada);
        }
        const auto aviso = d.ArrastraBorde(c.borde, c.posicion);
        EXPECT_EQ(aviso.has_value(), c.aviso);
        EsperaPerfil(d, c.hc, c.p, c.g);
    }
}

TEST(CalculoDieta, RepartoEntreTomas) {
    CalculoDieta d = Dieta(1800, 52, 18, 30, 0, {30, 30, 30, 0, 0, 0, 0});
    EXPECT_EQ(d.SumaReparto(), 90);
    EXPECT_EQ(d.PorRepartir(), 10);

    EXPECT_EQ(d.FijaReparto(1, 120), (Aviso{kTituloError, kRepartoSupera100}));
    EXPECT_DOUBLE_EQ(d.reparto(1), 30);

    EXPECT_FALSE(d.FijaReparto(2, 0));
    EXPECT_FALSE(d.tomaUsada(2));
    EXPECT_EQ(d.SumaReparto(), 60);

    EXPECT_FALSE(d.MarcaToma(3, false));
    EXPECT_DOUBLE_EQ(d.reparto(3), 0);
    EXPECT_EQ(d.MarcaToma(1, false), (Aviso{kTituloError, kUltimaToma}));
    EXPECT_EQ(d.FijaReparto(1, -5), (Aviso{kTituloError, kUltimaToma}));
    EXPECT_TRUE(d.tomaUsada(1));
    EXPECT_DOUBLE_EQ(d.reparto(1), 30);

    EXPECT_FALSE(d.FijaReparto(4, 69.6));
    EXPECT_TRUE(d.tomaUsada(4));
    EXPECT_EQ(d.SumaReparto(), 100);
    EXPECT_TRUE(d.RepartoCompleto());
}

TEST(CalculoDieta, PorRepartirReescalaA100) {
    const struct {
        Tomas antes, despues;
    } casos[] = {
        {{30, 30, 30, 0, 0, 0, 0}, {34, 33, 33, 0, 0, 0, 0}},
        // × (1 + 45 / 55): 18,2 36,4 45,5 → la mayor se queda con 100 − 54
        {{10, 20, 0, 25, 0, 0, 0}, {18, 36, 0, 46, 0, 0, 0}},
        {{40, 40, 40, 0, 0, 0, 0}, {34, 33, 33, 0, 0, 0, 0}},
    };
    for (const auto& c : casos) {
        CalculoDieta d = Dieta(1800, 52, 18, 30, 0, c.antes);
        d.Reparte100();
        EsperaRepartos(d, c.despues);
        EXPECT_TRUE(d.RepartoCompleto());
    }
}

TEST(ListaComplementos, FilasTotalesYTomas) {
    const ComplementoCatalogo a{1, QStringLiteral("Batido A"), 100, 15, 4, 3};
    const ComplementoCatalogo b{2, QStringLiteral("Batido B"), 150, 20, 6, 5};
    ListaComplementos lista;
    EXPECT_EQ(lista.Agrega(a, 0, 1), kIngreseCantidad);
    EXPECT_EQ(lista.Agrega(a, 100, 8), kElijaToma);
    EXPECT_FALSE(lista.Agrega(a, 100, 4));
    EXPECT_FALSE(lista.Agrega(b, 150, 2));
    ASSERT_EQ(lista.filas().size(), 2);

    // 150 g de B: sus valores por 100 g × 1,5.
    const FilaComplemento& fila = lista.filas().at(1);
    EXPECT_DOUBLE_EQ(fila.kcal, 225);
    EXPECT_DOUBLE_EQ(fila.hc, 30);
    EXPECT_DOUBLE_EQ(fila.g, 7.5);
    EXPECT_EQ(
        lista.PreguntaElimina(1),
        QStringLiteral("Confirme la eliminación de 150 g de Batido B asociado a Media mañana"));

    // Hidratos 15 + 30 = 45, × 4 / 3,75 = 48.
    const TotalesComplementos t = lista.Totales();
    EXPECT_DOUBLE_EQ(t.kcal, 325);
    EXPECT_NEAR(t.hc, 48.0, 1e-9);
    EXPECT_DOUBLE_EQ(t.p, 13);
    EXPECT_DOUBLE_EQ(t.g, 10.5);
    EXPECT_EQ(lista.TomasConComplementos(),
              (std::array<bool, kTomasDia>{false, true, false, true, false, false, false}));

    lista.Elimina(1);
    lista.Elimina(0);
    EXPECT_TRUE(lista.filas().isEmpty());
    EXPECT_DOUBLE_EQ(lista.Totales().hc, 0);
    EXPECT_EQ(lista.TomasConComplementos(), (std::array<bool, kTomasDia>{}));
}

TEST(CalculoDieta, LosComplementosSeRestanDeLoQueCubrenLosIntercambios) {
    CalculoDieta d = Dieta(1800, 52, 18, 30, 0, {0, 0, 100, 0, 0, 0, 0});
    d.FijaComplementos({300, 48.0, 10, 8}, {false, false, false, true, false, false, false});
    EXPECT_TRUE(d.tomaConComplementos(4));
    EXPECT_FALSE(d.tomaConComplementos(3));

    EXPECT_DOUBLE_EQ(d.energiaACompletar(), 1500);
    EXPECT_NEAR(d.gramosACompletar(Macro::Hidratos), 201.6, 1e-9);
    EXPECT_NEAR(d.gramosACompletar(Macro::Proteinas), 71, 1e-9);
    EXPECT_NEAR(d.gramosACompletar(Macro::Grasas), 52, 1e-9);
    // 756 + 284 + 468 = 1508 kcal.
    EXPECT_DOUBLE_EQ(d.perfilACompletar(Macro::Hidratos), 50.1);
    EXPECT_DOUBLE_EQ(d.perfilACompletar(Macro::Proteinas), 18.8);
    EXPECT_DOUBLE_EQ(d.perfilACompletar(Macro::Grasas), 31.0);

    // Una sola toma: 1500 × 50,1 × 100 / 375000 = 20,04; todo a la toma 3.
    const RepartoInicial r = d.Reparto1();
    EXPECT_DOUBLE_EQ(r.hidratosToma[2], 20.0);
    EXPECT_DOUBLE_EQ(r.totalHidratos, 20.2);
    EXPECT_DOUBLE_EQ(r.totalProteinas, 7.1);
    EXPECT_DOUBLE_EQ(r.totalGrasas, 5.2);
    EXPECT_EQ(r.principal1, 3);
    EXPECT_EQ(r.principal2, 0);
    EXPECT_EQ(d.ProteinasPrincipales(), (std::array<double, 2>{7.1, 0}));
    EXPECT_EQ(d.GrasasPrincipales(), (std::array<double, 2>{5.2, 0}));

    const ResumenReparto s = d.Resumen();
    EXPECT_DOUBLE_EQ(s.energia, 1800);
    EXPECT_DOUBLE_EQ(s.kj, 7524);
    EXPECT_EQ(s.porcentaje, (std::array<double, 4>{42.00, 15.78, 26.00, 0}));
    EXPECT_EQ(s.gramos, (std::array<double, 4>{201.60, 71.00, 52.00, 0}));
    EXPECT_NEAR(s.energiaMacro[0], 756, 1e-9);
    EXPECT_NEAR(s.energiaMacro[1], 284, 1e-9);
    EXPECT_NEAR(s.energiaMacro[2], 468, 1e-9);
}

TEST(CalculoDieta, ResumenConAlcohol) {
    // 2000 kcal con 140 de alcohol: 930 + 372 + 558 = 1860; el alcohol es el resto.
    const ResumenReparto s = Dieta(2000, 50, 20, 30, 140).Resumen();
    EXPECT_EQ(s.porcentaje, (std::array<double, 4>{46.50, 18.60, 27.90, 7.00}));
    EXPECT_EQ(s.gramos, (std::array<double, 4>{248.00, 93.00, 62.00, 20.0}));
}

TEST(CalculoDieta, Reparto1PorTomaYTomasPrincipales) {
    struct Caso {
        const char* nombre;
        Tomas reparto;
        Tomas hidratos;
        int principal1, principal2;
        std::array<double, 2> proteinas, grasas;
    };
    // 1800 kcal, 52 % de hidratos: toma = 1800 × 52 × % / 375000; totales 25,0 8,1 6,0.
    const Caso casos[] = {
        {"dos principales",
         {25, 10, 35, 10, 20, 0, 0},
         {6.2, 2.5, 8.7, 2.5, 5.0, 0, 0},
         3,
         1,
         {4.7, 3.4},  // 8,1 × 35 / 60 y 8,1 × 25 / 60
         {3.5, 2.5}},
        {"empate: la de número menor primero",
         {20, 10, 30, 10, 30, 0, 0},
         {5.0, 2.5, 7.5, 2.5, 7.5, 0, 0},
         3,
         5,
         {4.1, 4.1},
         {3.0, 3.0}},
        {"una sola toma",
         {0, 0, 0, 0, 100, 0, 0},
         {0, 0, 0, 0, 25.0, 0, 0},
         5,
         0,
         {8.1, 0},
         {6.0, 0}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        const CalculoDieta d = Dieta(1800, 52, 18, 30, 0, c.reparto);
        const RepartoInicial r = d.Reparto1();
        EXPECT_EQ(r.hidratosToma, c.hidratos);
        EXPECT_DOUBLE_EQ(r.totalHidratos, 25.0);
        EXPECT_DOUBLE_EQ(r.totalProteinas, 8.1);
        EXPECT_DOUBLE_EQ(r.totalGrasas, 6.0);
        EXPECT_EQ(r.principal1, c.principal1);
        EXPECT_EQ(r.principal2, c.principal2);
        EXPECT_EQ(r.porcentaje, c.reparto);
        EXPECT_EQ(d.ProteinasPrincipales(), c.proteinas);
        EXPECT_EQ(d.GrasasPrincipales(), c.grasas);
    }
}

TEST(CalculoDieta, ValoresAGrabar) {
    const Tomas tomas{20, 10, 30, 10, 30, 0, 0};
    CalculoDieta d = Dieta(2000, 50, 20, 30, 140, tomas);
    Patron v = d.ValoresAGrabar();
    EXPECT_EQ((std::array<double, 5>{v.hc, v.p, v.g, v.e, v.ea}),
              (std::array<double, 5>{50, 20, 30, 2000, 140}));
    EXPECT_EQ(v.d, tomas);

    // 2200 kcal con el 7 % de alcohol: 22 g = 154 kcal; 47,7 × 20 / 50 = 19,08.
    d.FijaEnergia(2200.4);
    d.FijaReparto(2, 0);
    d.FijaPorcentaje(Macro::Hidratos, 52.26);
    v = d.ValoresAGrabar();
    EXPECT_EQ((std::array<double, 5>{v.hc, v.p, v.g, v.e, v.ea}),
              (std::array<double, 5>{52.3, 19.1, 28.6, 2200, 154}));
    EXPECT_EQ(v.d, (Tomas{20, 0, 30, 10, 30, 0, 0}));
}
