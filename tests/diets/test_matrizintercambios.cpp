#include <gtest/gtest.h>

#include "diets/matrizintercambios.h"

using namespace trofalia::diets;

namespace {

PosicionCelda Hc(int toma, int grupo) {
    return {TipoVector::Hidratos, toma, grupo};
}
PosicionCelda Pr(int toma, int grupo) {
    return {TipoVector::Proteinas, toma, grupo};
}
PosicionCelda Gr(int toma) {
    return {TipoVector::Grasas, toma, 1};
}

// Un factor por grupo, el mismo en todas las tomas.
RepartoSugerido Sugerido(std::initializer_list<std::pair<int, double>> factores) {
    RepartoSugerido s{};
    for (const auto& [grupo, factor] : factores) {
        for (int toma = 1; toma <= kTomasDia; ++toma) {
            s[grupo][toma] = factor;
        }
    }
    return s;
}

// Desayuno, Comida y Cena con 4, 10 y 6 intercambios de hidratos, y el 25, 40
// y 35 % de la energía; las principales son la Comida y la Cena.
RepartoInicial TresTomas(double proteinas = 10, double grasas = 8) {
    RepartoInicial r;
    r.hidratosToma = {4, 0, 10, 0, 6, 0, 0};
    r.usada = {true, false, true, false, true, false, false};
    r.porcentaje = {25, 0, 40, 0, 35, 0, 0};
    r.totalHidratos = 20;
    r.totalProteinas = proteinas;
    r.totalGrasas = grasas;
    r.principal1 = 3;
    r.principal2 = 5;
    return r;
}

// Solo la Comida, con `hidratos` intercambios.
RepartoInicial SoloComida(double hidratos, double proteinas, double grasas) {
    RepartoInicial r;
    r.hidratosToma[2] = hidratos;
    r.usada[2] = true;
    r.porcentaje[2] = 100;
    r.totalHidratos = hidratos;
    r.totalProteinas = proteinas;
    r.totalGrasas = grasas;
    r.principal1 = 3;
    return r;
}

const RepartoSugerido kCerealesPanFruta = Sugerido({{1, 0.5}, {5, 0.3}, {7, 0.2}});

}  // namespace

TEST(MatrizIntercambios, NombresMensajesYAportesDeGrupo) {
    EXPECT_EQ(NombreToma(1), QStringLiteral("Desayuno"));
    EXPECT_EQ(NombreToma(2), QStringLiteral("Media mañana"));
    EXPECT_EQ(NombreToma(6), QStringLiteral("Resopón"));
    EXPECT_EQ(NombreToma(7), QStringLiteral("Otro"));
    EXPECT_EQ(MensajeCorreccionBloqueo(3),
              QStringLiteral("No se puede repartir con el bloqueo preexistente.\r\rSe va a "
                             "proceder a liberar las celdas bloqueadas del menú número 3."));

    struct Caso {
        PosicionCelda posicion;
        AporteGrupo aporte;
    };
    const Caso casos[] = {
        {Hc(1, 10), {1, 0.69, 0.76}},
        {Hc(2, 6), {1, 0.10, 0.37}},
        {Pr(3, 3), {0, 1, 1.79}},
        {Gr(4), {0, 0, 1}},
    };
    for (const Caso& c : casos) {
        const AporteGrupo a = AporteDeGrupo(c.posicion);
        EXPECT_DOUBLE_EQ(a.hidratos, c.aporte.hidratos);
        EXPECT_DOUBLE_EQ(a.proteinas, c.aporte.proteinas);
        EXPECT_DOUBLE_EQ(a.grasas, c.aporte.grasas);
    }
}

// El redondeo de un vector deja en la mayor celda elegible la diferencia
// hasta el objetivo; las mitades se alejan de cero.
TEST(VectorIntercambios, RedondeoDaElRestoALaMayorCelda) {
    struct Caso {
        const char* nombre;
        double objetivo;
        std::array<double, 4> valores;
        int bloqueada;  // 0 ninguna
        int actual;
        bool bloqueadasCuentan;
        bool actualCuenta;
        std::array<double, 4> esperado;
    };
    const Caso casos[] = {
        {"mitades", 1, {0.25, 0.35, 0.4, 0}, 0, 0, false, false, {0.3, 0.4, 0.3, 0}},
        {"todo a cero: la primera", 1, {0, 0, 0, 0}, 0, 0, false, false, {1, 0, 0, 0}},
        {"la bloqueada absorbe", 2.9, {2, 0.45, 0.45, 0}, 1, 0, true, false, {1.9, 0.5, 0.5, 0}},
        {"la bloqueada no cuenta", 2.9, {2, 0.45, 0.45, 0}, 1, 0, false, false, {2, 0.4, 0.5, 0}},
        {"la actual no cuenta", 1, {0.14, 0.14, 0.72, 0}, 0, 3, false, false, {0.2, 0.1, 0.7, 0}},
        {"la actual cuenta", 1, {0.14, 0.14, 0.72, 0}, 0, 3, false, true, {0.1, 0.1, 0.8, 0}},
        // 0,05 × 4: las otras redondean a 0,3 y la mayor quedaría en −0,1.
        {"sin quedar negativa",
         0.2,
         {0.05, 0.05, 0.05, 0.05},
         0,
         0,
         false,
         false,
         {0, 0, 0.1, 0.1}},
    };
    for (const Caso& c : casos) {
        VectorIntercambios v(4);
        v.setObjetivo(c.objetivo);
        for (int i = 1; i <= 4; ++i) {
            v.celda(i).valor = c.valores[i - 1];
        }
        if (c.bloqueada) {
            v.celda(c.bloqueada).estado = EstadoCelda::Bloqueada;
        }
        v.actual = c.actual;
        v.Redondea(c.bloqueadasCuentan, c.actualCuenta);
        for (int i = 1; i <= 4; ++i) {
            EXPECT_NEAR(v.celda(i).valor, c.esperado[i - 1], 1e-9) << c.nombre << " celda " << i;
        }
        EXPECT_NEAR(v.SumaTodas(), c.objetivo, 1e-9) << c.nombre;
    }
}

TEST(MatrizIntercambios, LimiteDeBloqueosDejaDosCeldasLibres) {
    struct Caso {
        std::vector<PosicionCelda> celdas;
        int admitidas;
    };
    Caso hidratos{{}, 8};
    for (int g = 1; g <= kGruposHidratos; ++g) {
        hidratos.celdas.push_back(Hc(2, g));
    }
    Caso proteinas{{}, 19};
    for (int g = 1; g <= kGruposProteicos; ++g) {
        for (int t = 1; t <= kTomasDia; ++t) {
            proteinas.celdas.push_back(Pr(t, g));
        }
    }
    Caso grasas{{}, 5};
    for (int t = 1; t <= kTomasDia; ++t) {
        grasas.celdas.push_back(Gr(t));
    }
    for (const Caso& c : {hidratos, proteinas, grasas}) {
        MatrizIntercambios m;
        int admitidas = 0;
        for (const PosicionCelda& p : c.celdas) {
            admitidas += m.AlternaBloqueo(p) ? 1 : 0;
        }
        EXPECT_EQ(admitidas, c.admitidas);
        EXPECT_EQ(m.estado(c.celdas.back()), EstadoCelda::Libre);
        // Liberar una deja bloquear otra.
        EXPECT_TRUE(m.AlternaBloqueo(c.celdas.front()));
        EXPECT_EQ(m.estado(c.celdas.front()), EstadoCelda::Libre);
        EXPECT_TRUE(m.AlternaBloqueo(c.celdas.back()));
    }
}

// El primer reparto: cada toma según los factores del patrón, y lo que queda
// de proteína y de grasa a las dos tomas principales según su energía.
TEST(MatrizIntercambios, PrimerRepartoPorFactoresYTomasPrincipales) {
    MatrizIntercambios m;
    EXPECT_TRUE(m.Reparte(1, kCerealesPanFruta, TresTomas()).empty());

    struct Caso {
        PosicionCelda posicion;
        double valor;
    };
    const Caso casos[] = {
        {Hc(1, 1), 2},
        {Hc(1, 5), 1.2},
        {Hc(1, 7), 0.8},
        {Hc(3, 1), 5},
        {Hc(3, 5), 3},
        {Hc(3, 7), 2},
        {Hc(5, 1), 3},
        {Hc(5, 5), 1.8},
        {Hc(5, 7), 1.2},
        {Hc(3, 2), 0},
        // 7,6 de proteína × 40/75 y × 35/75.
        {Pr(3, 1), 4.1},
        {Pr(5, 1), 3.5},
        {Pr(1, 1), 0},
        {Pr(3, 2), 0},
        // 6,1 de grasa.
        {Gr(3), 3.3},
        {Gr(5), 2.8},
        {Gr(1), 0},
    };
    for (const Caso& c : casos) {
        EXPECT_NEAR(m.valor(c.posicion), c.valor, 1e-9)
            << static_cast<int>(c.posicion.tipo) << " " << c.posicion.toma << " "
            << c.posicion.grupo;
    }
    // Proteína de los hidratos: 10 × 0,12 + 6 × 0,16 + 4 × 0,05 = 2,36.
    EXPECT_DOUBLE_EQ(m.proteinasDeHidratos(), 2.4);
    EXPECT_DOUBLE_EQ(m.restoProteinas(), 7.6);
    // Grasa: 10 × 0,03 + 6 × 0,06 + 4 × 0,01 = 0,7; de proteínas 7,6 × 0,16.
    EXPECT_DOUBLE_EQ(m.grasasDeHidratos(), 0.7);
    EXPECT_DOUBLE_EQ(m.grasasDeProteinas(), 1.2);
    EXPECT_DOUBLE_EQ(m.restoGrasas(), 6.1);
    EXPECT_FALSE(m.Incoherente());

    EXPECT_EQ(m.estado(Hc(2, 1)), EstadoCelda::Inactiva);
    EXPECT_EQ(m.estado(Pr(2, 3)), EstadoCelda::Inactiva);
    EXPECT_EQ(m.estado(Gr(2)), EstadoCelda::Inactiva);
    EXPECT_FALSE(m.tomaUsada(2));

    EXPECT_DOUBLE_EQ(m.SumaColumna(1), 10);
    EXPECT_DOUBLE_EQ(m.SumaColumna(5), 6);
    EXPECT_DOUBLE_EQ(m.SumaColumna(11), 7.6);
    EXPECT_DOUBLE_EQ(m.SumaColumna(12), 0);
    EXPECT_DOUBLE_EQ(m.SumaColumna(14), 6.1);

    const BarrasAporte barras = m.Barras();
    EXPECT_DOUBLE_EQ(barras.proteinas, 0.24);
    EXPECT_FALSE(barras.proteinasCompletas);
    EXPECT_DOUBLE_EQ(barras.grasasDeHidratos, 0.7 / 8);
    EXPECT_DOUBLE_EQ(barras.grasasDeProteinas, 1.2 / 8);
    EXPECT_FALSE(barras.grasasCompletas);

    const ValoresMatriz v = m.Valores();
    EXPECT_DOUBLE_EQ(v.hidratos[3][5], 3);
    EXPECT_DOUBLE_EQ(v.proteinas[1][5], 3.5);
    EXPECT_DOUBLE_EQ(v.grasas[3], 3.3);
    EXPECT_TRUE(v.usada[5]);
    EXPECT_FALSE(v.usada[4]);
}

// Cambios del objetivo de la Comida (5 / 0 / 3 / 2 de Cereales, Tubérculos,
// Pan y Fruta).
TEST(MatrizIntercambios, NuevoObjetivoDeToma) {
    struct Caso {
        const char* nombre;
        std::vector<int> bloqueos;
        std::vector<double> objetivos;
        bool aviso;
        std::array<double, 4> esperado;
        std::array<EstadoCelda, 4> estados;
    };
    constexpr auto L = EstadoCelda::Libre;
    constexpr auto B = EstadoCelda::Bloqueada;
    const Caso casos[] = {
        {"bloqueos por encima: se liberan y se reescala",
         {1, 5},
         {6},
         true,
         {3, 0, 1.8, 1.2},
         {L, L, L, L}},
        {"bloqueo por debajo: se reescala lo libre",
         {1},
         {12},
         false,
         {5, 0, 4.2, 2.8},
         {B, L, L, L}},
        {"objetivo 0: la fila se vacía y sus bloqueos siguen",
         {2},
         {0},
         false,
         {0, 0, 0, 0},
         {L, B, L, L}},
        {"objetivo 0 bajo un bloqueo: se libera", {1}, {0}, true, {0, 0, 0, 0}, {L, L, L, L}},
        // Sin nada libre que reescalar, lo libre se reparte de nuevo según
        // el patrón.
        {"vaciada y con objetivo nuevo", {2}, {0, 5}, false, {2.5, 0, 1.5, 1}, {L, B, L, L}},
    };
    const int grupos[] = {1, 2, 5, 7};
    for (const Caso& c : casos) {
        MatrizIntercambios m;
        m.Reparte(1, kCerealesPanFruta, TresTomas());
        for (const int g : c.bloqueos) {
            ASSERT_TRUE(m.AlternaBloqueo(Hc(3, g)));
        }
        bool aviso = false;
        for (const double objetivo : c.objetivos) {
            aviso = m.CambiaObjetivoToma(3, objetivo).has_value() || aviso;
        }
        EXPECT_EQ(aviso, c.aviso) << c.nombre;
        for (int i = 0; i < 4; ++i) {
            EXPECT_NEAR(m.valor(Hc(3, grupos[i])), c.esperado[i], 1e-9) << c.nombre;
            EXPECT_EQ(m.estado(Hc(3, grupos[i])), c.estados[i]) << c.nombre;
        }
        EXPECT_NEAR(m.fila(3).SumaTodas(), c.objetivos.back(), 1e-9) << c.nombre;
    }
}

TEST(MatrizIntercambios, ObjetivoTecleadoDeUnaToma) {
    const std::pair<double, bool> casos[] = {
        {-0.1, false}, {0, true}, {7.5, true}, {200, true}, {200.1, false}, {300000000, false},
    };
    for (const auto& [objetivo, aceptable] : casos) {
        EXPECT_EQ(ObjetivoTomaAceptable(objetivo), aceptable) << objetivo;
    }
}

TEST(MatrizIntercambios, FilaConTodoLoLibreAgotadoSeRepartePorElPatron) {
    // Cereales bloqueado a 5, Pan llevado a 5 (la Fruta queda a 0) y Pan
    // bloqueado: la parte libre suma 0. Con 14, los 4 libres van según el
    // patrón, es decir, a la Fruta.
    MatrizIntercambios m;
    m.Reparte(1, kCerealesPanFruta, TresTomas());
    ASSERT_TRUE(m.AlternaBloqueo(Hc(3, 1)));
    m.CambiaCelda(Hc(3, 5), 5);
    EXPECT_DOUBLE_EQ(m.valor(Hc(3, 7)), 0);
    ASSERT_TRUE(m.AlternaBloqueo(Hc(3, 5)));
    EXPECT_FALSE(m.CambiaObjetivoToma(3, 14).has_value());
    EXPECT_DOUBLE_EQ(m.valor(Hc(3, 1)), 5);
    EXPECT_DOUBLE_EQ(m.valor(Hc(3, 5)), 5);
    EXPECT_DOUBLE_EQ(m.valor(Hc(3, 7)), 4);
    EXPECT_DOUBLE_EQ(m.fila(3).SumaTodas(), 14);
}

TEST(MatrizIntercambios, UnPatronDistintoRehaceElRepartoYElMismoReescala) {
    MatrizIntercambios m;
    m.Reparte(1, kCerealesPanFruta, TresTomas());
    RepartoInicial otra = TresTomas();
    otra.hidratosToma[2] = 20;
    const RepartoSugerido soloCereales = Sugerido({{1, 1}});
    m.Reparte(1, soloCereales, otra);  // mismo patrón: conserva proporciones
    EXPECT_DOUBLE_EQ(m.valor(Hc(3, 1)), 10);
    EXPECT_DOUBLE_EQ(m.valor(Hc(3, 5)), 6);
    EXPECT_DOUBLE_EQ(m.valor(Hc(3, 7)), 4);
    m.Reparte(2, soloCereales, otra);
    EXPECT_DOUBLE_EQ(m.valor(Hc(3, 1)), 20);
    EXPECT_DOUBLE_EQ(m.valor(Hc(3, 5)), 0);
    EXPECT_DOUBLE_EQ(m.valor(Hc(1, 1)), 4);
}

// Subir una celda de hidratos quita a las demás libres de la fila; bajarla
// les da.
TEST(MatrizIntercambios, CambioEnCarbohidratos) {
    struct Caso {
        const char* nombre;
        RepartoSugerido sugerido;
        std::vector<int> bloqueos;
        bool optimiza;
        bool redondeo;
        double fruta;  // nuevo valor de Frutas frescas
        std::vector<std::pair<int, double>> esperado;
    };
    const RepartoSugerido conLacteos = Sugerido({{1, 0.5}, {6, 0.2}, {10, 0.3}});
    const RepartoSugerido soloFruta = Sugerido({{7, 1}});
    const Caso casos[] = {
        // 2 más de fruta: 5 y 3 ceden 2 × 5/8 y 2 × 3/8.
        {"en proporción a su valor",
         kCerealesPanFruta,
         {},
         false,
         false,
         4,
         {{1, 3.75}, {5, 2.25}, {7, 4}}},
        {"redondeado (R.)", kCerealesPanFruta, {}, false, true, 4, {{1, 3.7}, {5, 2.3}, {7, 4}}},
        {"bajando", kCerealesPanFruta, {}, false, false, 0, {{1, 6.25}, {5, 3.75}, {7, 0}}},
        // Pesos v × P × G: 5 × 0,12 × 0,03 = 0,018; 2 × 0,10 × 0,37 = 0,074;
        // 3 × 0,69 × 0,76 = 1,5732 (total 1,6652).
        {"optimizado: más de lácteos grasos y bollería",
         conLacteos,
         {},
         true,
         false,
         2,
         {{1, 5 - 2 * 0.018 / 1.6652},
          {6, 2 - 2 * 0.074 / 1.6652},
          {10, 3 - 2 * 1.5732 / 1.6652},
          {7, 2}}},
        {"optimizado y redondeado",
         conLacteos,
         {},
         true,
         true,
         2,
         {{1, 5}, {6, 1.9}, {10, 1.1}, {7, 2}}},
        // 8 / 1 / 1: los lácteos grasos darían 4 × 0,5244 / 0,5532 = 3,79;
        // se quedan en 0 y los 3 restantes salen de los cereales.
        {"optimizado sin bajar de cero",
         Sugerido({{1, 0.8}, {7, 0.1}, {10, 0.1}}),
         {},
         true,
         false,
         5,
         {{1, 5}, {10, 0}, {7, 5}}},
        // Las demás a 0: a partes iguales entre las libres...
        {"desde cero, a partes iguales",
         soloFruta,
         {3, 4, 5, 6, 8, 9, 10},
         false,
         false,
         1,
         {{1, 4.5}, {2, 4.5}, {3, 0}, {7, 1}}},
        // ... u, optimizado, por (1 − P)(1 − G): 0,88 × 0,97 = 0,8536 para
        // Cereales y 0,91 × 0,99 = 0,9009 para Tubérculos.
        {"desde cero, optimizado",
         soloFruta,
         {3, 4, 5, 6, 8, 9, 10},
         true,
         false,
         1,
         {{1, 9 * 0.8536 / 1.7545}, {2, 9 * 0.9009 / 1.7545}, {3, 0}, {7, 1}}},
    };
    for (const Caso& c : casos) {
        MatrizIntercambios m;
        m.Reparte(1, c.sugerido, SoloComida(10, 30, 30));
        for (const int g : c.bloqueos) {
            ASSERT_TRUE(m.AlternaBloqueo(Hc(3, g))) << c.nombre;
        }
        m.optimizaReparto = c.optimiza;
        m.redondeo = c.redondeo;
        m.CambiaCelda(Hc(3, 7), c.fruta);
        for (const auto& [grupo, valor] : c.esperado) {
            EXPECT_NEAR(m.valor(Hc(3, grupo)), valor, 1e-9) << c.nombre << " grupo " << grupo;
        }
        EXPECT_NEAR(m.fila(3).SumaTodas(), 10, 1e-9) << c.nombre;
    }
}

TEST(MatrizIntercambios, UnCambioDeHidratosReescalaProteinasYGrasas) {
    MatrizIntercambios m;
    m.Reparte(1, kCerealesPanFruta, TresTomas());
    m.CambiaCelda(Hc(3, 7), 4);  // Comida: 3,75 / 2,25 / 4
    // Proteína de hidratos: 8,75 × 0,12 + 5,25 × 0,16 + 6 × 0,05 = 2,19.
    EXPECT_DOUBLE_EQ(m.proteinasDeHidratos(), 2.2);
    EXPECT_DOUBLE_EQ(m.restoProteinas(), 7.8);
    // 4,1 y 3,5 × 7,8 / 7,6.
    EXPECT_DOUBLE_EQ(m.valor(Pr(3, 1)), 4.2);
    EXPECT_DOUBLE_EQ(m.valor(Pr(5, 1)), 3.6);
    // Grasa: 0,2625 + 0,315 + 0,06 de hidratos y 7,8 × 0,16 de proteínas.
    EXPECT_DOUBLE_EQ(m.grasasDeHidratos(), 0.6);
    EXPECT_DOUBLE_EQ(m.grasasDeProteinas(), 1.2);
    EXPECT_DOUBLE_EQ(m.restoGrasas(), 6.2);
    EXPECT_DOUBLE_EQ(m.valor(Gr(3)), 3.4);
    EXPECT_DOUBLE_EQ(m.valor(Gr(5)), 2.8);
}

TEST(MatrizIntercambios, CambiosEnProteinasYGrasas) {
    struct Caso {
        const char* nombre;
        RepartoSugerido sugerido;
        RepartoInicial inicial;
        PosicionCelda celda;
        double nuevo;
        std::vector<std::pair<PosicionCelda, double>> esperado;
    };
    const Caso casos[] = {
        // Pesos 2 − G × valor: 1,84 × 4,1 y 1,84 × 3,5; la grasa de proteínas
        // pasa a 0,48 + 0,416 + 1,56 = 2,456 y la grasa por repartir a 4,8.
        {"proteína quitada en proporción",
         kCerealesPanFruta,
         TresTomas(),
         Pr(5, 2),
         2,
         {{Pr(3, 1), 3}, {Pr(5, 1), 2.6}, {Pr(5, 2), 2}, {Gr(3), 2.6}, {Gr(5), 2.2}}},
        // Las demás a cero: reciben 2,1 por 2 − G: 1,22 y 0,21 de 1,43.
        {"proteína dada a celdas vacías",
         Sugerido({{1, 1}}),
         SoloComida(10, 20, 20),
         Pr(3, 1),
         16.7,
         {{Pr(3, 1), 16.7}, {Pr(3, 2), 1.8}, {Pr(3, 3), 0.3}}},
        // 1,2 de grasa sale de 3,3 y 2,8 en proporción (0,649 y 0,551).
        {"grasa",
         kCerealesPanFruta,
         TresTomas(),
         Gr(1),
         1.2,
         {{Gr(1), 1.2}, {Gr(3), 2.7}, {Gr(5), 2.2}}},
    };
    for (const Caso& c : casos) {
        MatrizIntercambios m;
        m.Reparte(1, c.sugerido, c.inicial);
        m.CambiaCelda(c.celda, c.nuevo);
        for (const auto& [posicion, valor] : c.esperado) {
            EXPECT_NEAR(m.valor(posicion), valor, 1e-9)
                << c.nombre << " " << static_cast<int>(posicion.tipo) << " " << posicion.toma << " "
                << posicion.grupo;
        }
        EXPECT_NEAR(m.proteinas().SumaTodas(), m.restoProteinas(), 1e-9) << c.nombre;
        EXPECT_NEAR(m.grasas().SumaTodas(), m.restoGrasas(), 1e-9) << c.nombre;
    }
}

// Diez intercambios de lácteos grasos traen 6,9 de proteína y 7,6 de grasa.
TEST(MatrizIntercambios, NadaQueRepartirEsIncoherente) {
    struct Caso {
        double proteinas;
        double grasas;
        bool errorProteinas;
        bool errorGrasas;
        double celdaProteinas;
        double celdaGrasas;
    };
    const Caso casos[] = {
        {5, 20, true, false, 0, 12.4},
        {20, 5, false, true, 13.1, 0},  // 7,6 + 13,1 × 0,16 = 9,7 > 5
        {20, 20, false, false, 13.1, 10.3},
    };
    for (const Caso& c : casos) {
        MatrizIntercambios m;
        m.Reparte(1, Sugerido({{10, 1}}), SoloComida(10, c.proteinas, c.grasas));
        EXPECT_EQ(m.errorProteinas(), c.errorProteinas) << c.proteinas;
        EXPECT_EQ(m.errorGrasas(), c.errorGrasas) << c.grasas;
        EXPECT_EQ(m.Incoherente(), c.errorProteinas || c.errorGrasas);
        EXPECT_DOUBLE_EQ(m.valor(Pr(3, 1)), c.celdaProteinas);
        EXPECT_DOUBLE_EQ(m.valor(Gr(3)), c.celdaGrasas);
        EXPECT_EQ(m.LimiteSuperior(Pr(3, 1)).has_value(), !c.errorProteinas);
    }
    // Con más proteína total el vector vuelve a repartirse desde cero.
    MatrizIntercambios m;
    m.Reparte(1, Sugerido({{10, 1}}), SoloComida(10, 5, 20));
    ASSERT_TRUE(m.errorProteinas());
    m.Reparte(1, Sugerido({{10, 1}}), SoloComida(10, 20, 20));
    EXPECT_FALSE(m.Incoherente());
    EXPECT_DOUBLE_EQ(m.valor(Pr(3, 1)), 13.1);
}

TEST(MatrizIntercambios, TopesDelDeslizadorYTomasActivas) {
    MatrizIntercambios m;
    m.Reparte(1, kCerealesPanFruta, TresTomas());
    ASSERT_TRUE(m.AlternaBloqueo(Hc(3, 1)));
    EXPECT_EQ(m.LimiteSuperior(Hc(3, 7)), 5.0);
    EXPECT_EQ(m.LimiteSuperior(Hc(1, 7)), 4.0);
    EXPECT_EQ(m.LimiteSuperior(Hc(3, 1)), std::nullopt);
    EXPECT_EQ(m.LimiteSuperior(Hc(2, 1)), std::nullopt);
    EXPECT_EQ(m.LimiteSuperior(Pr(1, 3)), 7.6);
    EXPECT_EQ(m.LimiteSuperior(Gr(5)), 6.1);

    // Un valor por encima del tope se queda en el tope.
    m.CambiaCelda(Hc(3, 7), 9);
    EXPECT_DOUBLE_EQ(m.valor(Hc(3, 7)), 5);
    EXPECT_DOUBLE_EQ(m.valor(Hc(3, 5)), 0);

    m.ActivaToma(3, false);
    EXPECT_FALSE(m.tomaUsada(3));
    for (const PosicionCelda& p : {Hc(3, 1), Hc(3, 10), Pr(3, 1), Pr(3, 2), Pr(3, 3), Gr(3)}) {
        EXPECT_EQ(m.estado(p), EstadoCelda::Inactiva);
    }
    EXPECT_FALSE(m.AlternaBloqueo(Hc(3, 2)));
    m.ActivaToma(3, true);
    EXPECT_TRUE(m.tomaUsada(3));
    for (const PosicionCelda& p : {Hc(3, 1), Pr(3, 3), Gr(3)}) {
        EXPECT_EQ(m.estado(p), EstadoCelda::Libre);
    }
}

// Tras cada cambio, con y sin "Optimizar reparto" y "R.", cada vector suma
// su objetivo y ninguna celda libre queda por debajo de cero.
TEST(MatrizIntercambios, CadaCambioDejaLosVectoresEnSuObjetivo) {
    struct Paso {
        PosicionCelda celda;
        double valor;  // < 0: alterna el bloqueo
    };
    const Paso pasos[] = {
        {Hc(3, 1), -1},  {Hc(3, 5), 6},    {Hc(3, 7), 0.3}, {Hc(1, 1), 0},   {Hc(5, 7), 5.9},
        {Hc(5, 2), 1.7}, {Pr(3, 1), 1},    {Pr(1, 3), 2.5}, {Pr(5, 1), -1},  {Pr(3, 2), 0.7},
        {Pr(1, 3), 0.1}, {Gr(1), 5},       {Gr(5), 0},      {Gr(3), 0.4},    {Hc(3, 1), -1},
        {Hc(3, 1), 9.6}, {Hc(1, 10), 3.9}, {Hc(1, 6), 0.1}, {Pr(3, 1), 6.2}, {Hc(3, 3), 0.2},
    };
    for (const bool optimiza : {false, true}) {
        for (const bool redondeo : {false, true}) {
            MatrizIntercambios m;
            m.Reparte(1, kCerealesPanFruta, TresTomas(12, 14));
            m.optimizaReparto = optimiza;
            m.redondeo = redondeo;
            int paso = 0;
            for (const Paso& p : pasos) {
                ++paso;
                if (p.valor < 0) {
                    m.AlternaBloqueo(p.celda);
                } else {
                    m.CambiaCelda(p.celda, p.valor);
                }
                std::vector<const VectorIntercambios*> vectores = {&m.proteinas(), &m.grasas()};
                for (const int toma : {1, 3, 5}) {
                    vectores.push_back(&m.fila(toma));
                }
                for (const VectorIntercambios* v : vectores) {
                    EXPECT_NEAR(v->SumaTodas(), v->objetivo(), 1e-9)
                        << optimiza << redondeo << " paso " << paso;
                    for (int i = 1; i <= v->n(); ++i) {
                        EXPECT_GE(v->celda(i).valor, 0) << optimiza << redondeo << " paso " << paso;
                    }
                }
            }
            EXPECT_FALSE(m.Incoherente());
        }
    }
}
