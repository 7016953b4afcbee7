// El informe gráfico de adecuación: las barras frente a una tabla conocida,
// la referencia, y la tabla que se construye desde el resumen de ingestas.
#include <gtest/gtest.h>

#include "support/basedeprueba.h"
#include "surveys/adecuacion.h"

using namespace trofalia::surveys;
using trofalia::foods::ValorNutriente;
using trofalia::foods::VectorNutrientes;
using trofalia::pruebas::BaseDePrueba;

namespace {

struct Columna {
    const char* titulo;
    const char* complementos;
    const char* total;
    const char* recomendacion;
};

// Los componentes 1..n con las columnas dadas; el resto sin recomendación.
TablaAdecuacion Tabla(const QVector<Columna>& columnas) {
    TablaAdecuacion tabla;
    for (int i = 0; i < columnas.size(); ++i) {
        const Columna& c = columnas.at(i);
        tabla.PonCelda(FilaResumen::Componente, i + 1, QString::fromUtf8(c.titulo));
        tabla.PonCelda(FilaResumen::Complementos, i + 1, QString::fromUtf8(c.complementos));
        tabla.PonCelda(FilaResumen::Total, i + 1, QString::fromUtf8(c.total));
        tabla.PonCelda(FilaResumen::Recomendacion, i + 1, QString::fromUtf8(c.recomendacion));
    }
    return tabla;
}

// 35 componentes: los 1..5 del grupo 1 y los demás del grupo 2.
QVector<ComponenteResumen> Componentes() {
    QVector<ComponenteResumen> componentes;
    for (int id = 1; id <= 35; ++id) {
        ComponenteResumen c;
        c.id = id;
        c.idGrupoIngesta = id <= 5 ? 1 : 2;
        componentes << c;
    }
    return componentes;
}

struct BarraEsperada {
    int idComponente;
    double proporcion;
    double complementos;
    bool clara;
    bool conBorde;
    const char* rotulo;
};

}  // namespace

TEST(AdecuacionTest, BarrasFrenteAUnaTablaConocida) {
    const TablaAdecuacion tabla = Tabla({
        {"Ca (mg)", "-", "50.00", "100.00"},
        {"Hierro (mg)", "0.50", "150.00", "100.00"},
        {"Vit. C (mg)", "-", "0.00", "100.00"},
        {"Colest. (mg)", "-", "80.00", "-"},    // sin recomendación: sin hueco
        {"Yodo (µg)", "-", "-1.00", "150.00"},  // sin dato
        {"Fibra (g)", "30.00", "30.00", "25.00"},
        {"Na (mg)", "-", "0.50", "100.00"},
        {"Zn (mg)", "-", "9.00", "0"},  // recomendación 0: sin hueco
        {"Mg (mg)", "-", "330.00", "400.00"},
    });
    struct Caso {
        int referencia;
        QVector<BarraEsperada> barras;
    };
    const Caso casos[] = {
        {100,
         {{1, 0.5, 0, true, false, "50,0\n%"},
          {2, 1.25, 0.01, false, true, "150,0\n%"},
          {3, 0, 0, true, false, "\n%"},
          {5, 0, 0, true, false, "\n%"},
          {6, 1.2, 1.2, false, true, "120,0\n%"},
          {7, 0.01, 0, true, false, "0,5\n%"},
          {9, 0.825, 0, true, false, "82,5\n%"}}},
        // Con la referencia en el 33 % solo se aclaran las de menos del 33 %.
        {33,
         {{1, 0.5, 0, false, false, "50,0\n%"},
          {2, 1.25, 0.01, false, true, "150,0\n%"},
          {3, 0, 0, true, false, "\n%"},
          {5, 0, 0, true, false, "\n%"},
          {6, 1.2, 1.2, false, true, "120,0\n%"},
          {7, 0.01, 0, true, false, "0,5\n%"},
          {9, 0.825, 0, false, false, "82,5\n%"}}},
        // Con el 125 % se aclara todo lo que no llega al 100 %.
        {125,
         {{1, 0.5, 0, true, false, "50,0\n%"},
          {2, 1.25, 0.01, false, true, "150,0\n%"},
          {3, 0, 0, true, false, "\n%"},
          {5, 0, 0, true, false, "\n%"},
          {6, 1.2, 1.2, false, true, "120,0\n%"},
          {7, 0.01, 0, true, false, "0,5\n%"},
          {9, 0.825, 0, true, false, "82,5\n%"}}},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.referencia);
        const PresentadorAdecuacion p(tabla, caso.referencia, QStringLiteral("VELK"),
                                      Componentes());
        const QVector<BarraAdecuacion> barras = p.Barras();
        ASSERT_EQ(barras.size(), caso.barras.size());
        for (int i = 0; i < barras.size(); ++i) {
            const BarraAdecuacion& b = barras.at(i);
            const BarraEsperada& e = caso.barras.at(i);
            SCOPED_TRACE(e.idComponente);
            EXPECT_EQ(b.hueco, i);
            EXPECT_EQ(b.idComponente, e.idComponente);
            EXPECT_DOUBLE_EQ(b.proporcion, e.proporcion);
            EXPECT_DOUBLE_EQ(b.proporcionComplementos, e.complementos);
            EXPECT_EQ(b.clara, e.clara);
            EXPECT_EQ(b.conBorde, e.conBorde);
            EXPECT_EQ(b.rotulo, QString::fromUtf8(e.rotulo));
        }
    }
    const QVector<BarraAdecuacion> barras =
        PresentadorAdecuacion(tabla, 100, QStringLiteral("VELK"), Componentes()).Barras();
    EXPECT_EQ(barras.at(1).nombre, QStringLiteral("Hierro"));
    EXPECT_EQ(barras.at(1).unidad, QStringLiteral("mg"));
    EXPECT_EQ(barras.at(1).ayuda, QStringLiteral(" 150,00 mg   (150,0 %) "));
    EXPECT_EQ(barras.at(1).ayudaComplementos, QStringLiteral("Hierro: 0,50 aportado por enteral."));
    EXPECT_EQ(barras.at(3).ayuda, QStringLiteral(" [--] µg   ( %) "));
}

TEST(AdecuacionTest, SeleccionYLimiteDeDiecisieteHuecos) {
    QVector<Columna> columnas;
    for (int i = 0; i < 20; ++i) {
        columnas << Columna{"X (g)", "-", "10.00", "20.00"};
    }
    PresentadorAdecuacion p(Tabla(columnas), 80, QStringLiteral("VELK"), Componentes());
    QVector<BarraAdecuacion> barras = p.Barras();
    ASSERT_EQ(barras.size(), 17);
    EXPECT_EQ(barras.constLast().idComponente, 17);
    // Quitar uno deja entrar al 18.
    p.Selecciona(3, false);
    barras = p.Barras();
    ASSERT_EQ(barras.size(), 17);
    EXPECT_EQ(barras.at(2).idComponente, 4);
    EXPECT_EQ(barras.constLast().idComponente, 18);
    p.SeleccionaGrupo(1);
    EXPECT_EQ(p.Barras().size(), 5);
    p.SeleccionaTodos();
    EXPECT_EQ(p.Barras().size(), 17);
}

TEST(AdecuacionTest, Referencia) {
    PresentadorAdecuacion p(TablaAdecuacion(), 80, QStringLiteral("VELK"), Componentes());
    EXPECT_EQ(p.valorDeslizador(), 45);
    p.PonDeslizador(25);
    EXPECT_EQ(p.porcentaje(), 100);
    EXPECT_EQ(p.textoPorcentaje(), QStringLiteral("100%"));
    EXPECT_TRUE(p.PonTexto(QStringLiteral("66%")));
    EXPECT_EQ(p.valorDeslizador(), 59);
    EXPECT_TRUE(p.PonTexto(QStringLiteral("300")));
    EXPECT_EQ(p.porcentaje(), 125);
    EXPECT_FALSE(p.PonTexto(QStringLiteral("mucho")));
    EXPECT_EQ(p.porcentaje(), 125);
}

TEST(AdecuacionTest, TextosDeLaRejilla) {
    EXPECT_EQ(TextoCeldaAdecuacion(QStringLiteral("-1.00")), QStringLiteral("[--]"));
    EXPECT_EQ(TextoCeldaAdecuacion(QStringLiteral("-2.00")), QStringLiteral("[Tr]"));
    EXPECT_EQ(TextoCeldaAdecuacion(QStringLiteral("282.50")), QStringLiteral("282,50"));
    EXPECT_EQ(TextoCeldaAdecuacion(QStringLiteral("21.7 %")), QStringLiteral("21,7 %"));
    EXPECT_EQ(TextoCeldaAdecuacion(QStringLiteral("-")), QStringLiteral("-"));
}

class TablaDeResumenTest : public BaseDePrueba {};

TEST_F(TablaDeResumenTest, LaTablaDelResumenDeIngestas) {
    PresentadorResumenIngestas resumen(LeeComponentesResumen(db));
    Recomendaciones r;
    r.valores[13] = ValorNutriente::Cantidad(1300);  // calcio
    resumen.PonRecomendaciones(r);
    VectorNutrientes ingesta{};
    ingesta[13] = ValorNutriente::Cantidad(282.5);
    ingesta[20] = ValorNutriente::SinDato();  // yodo
    ingesta[21] = ValorNutriente::Trazas();
    resumen.MuestraIngesta(ingesta, std::nullopt, std::nullopt);
    const TablaAdecuacion t = TablaDeResumen(resumen);
    EXPECT_EQ(t.Celda(FilaResumen::Cobertura, 0), QStringLiteral("%IR cubierto"));
    EXPECT_EQ(t.Celda(FilaResumen::Componente, 14), QStringLiteral("Ca (mg)"));
    EXPECT_EQ(t.Celda(FilaResumen::Ingesta, 14), QStringLiteral("282.50"));
    EXPECT_EQ(t.Celda(FilaResumen::Complementos, 14), QStringLiteral("-"));
    EXPECT_EQ(t.Celda(FilaResumen::Total, 14), QStringLiteral("282.50"));
    EXPECT_EQ(t.Celda(FilaResumen::Recomendacion, 14), QStringLiteral("1300.00"));
    // 282.5 / 1300 = 21.73 %
    EXPECT_EQ(t.Celda(FilaResumen::Cobertura, 14), QStringLiteral("21.7 %"));
    EXPECT_EQ(t.Celda(FilaResumen::Total, 21), QStringLiteral("-1.00"));
    EXPECT_EQ(t.Celda(FilaResumen::Total, 22), QStringLiteral("-2.00"));
    EXPECT_EQ(t.Celda(FilaResumen::Recomendacion, 21), QStringLiteral("-"));
    EXPECT_EQ(t.Celda(FilaResumen::Cobertura, 21), QStringLiteral("-"));
}
