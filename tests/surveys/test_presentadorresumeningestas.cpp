#include <gtest/gtest.h>

#include "core/basededatos.h"
#include "support/basedeprueba.h"
#include "surveys/presentadorresumeningestas.h"

using namespace trofalia::surveys;
using trofalia::core::Ejecuta;
using trofalia::core::ValorEscalar;
using trofalia::foods::ValorNutriente;
using trofalia::foods::VectorNutrientes;
using trofalia::pruebas::BaseDePrueba;

namespace {

// Un vector con los componentes dados y 0 en los demás.
VectorNutrientes Vector(std::initializer_list<std::pair<int, ValorNutriente>> valores) {
    VectorNutrientes v{};
    for (const auto& [id, valor] : valores) {
        v[id - 1] = valor;
    }
    return v;
}

ValorNutriente C(double cantidad) {
    return ValorNutriente::Cantidad(cantidad);
}

// Calcio 1000, hidratos 130, energía 2000; el colesterol (9) sin recomendación.
Recomendaciones RecomendacionesDePrueba() {
    Recomendaciones r;
    r.valores = Vector({{1, C(2000)}, {4, C(50)}, {10, C(130)}, {14, C(1000)}, {12, C(25)}});
    r.energia = 2000;
    return r;
}

}  // namespace

class PresentadorResumenTest : public BaseDePrueba {
protected:
    void SetUp() override {
        BaseDePrueba::SetUp();
        if (IsSkipped()) {
            return;  // sin servidor de pruebas
        }
        componentes = LeeComponentesResumen(db);
    }
    QVector<ComponenteResumen> componentes;
};

TEST_F(PresentadorResumenTest, CabecerasYTitulos) {
    const PresentadorResumenIngestas p(componentes);
    EXPECT_EQ(p.columnas(), 36);
    const char* cabeceras[] = {"Componente",   "Aporte Ingesta", "Complementos",
                               "Aporte Total", "Rec.Nutr.",      "%IR cubierto"};
    for (int fila = 0; fila < kFilasResumen; ++fila) {
        EXPECT_EQ(p.Texto(static_cast<FilaResumen>(fila), 0), QString::fromUtf8(cabeceras[fila]));
    }
    EXPECT_EQ(p.Texto(FilaResumen::Componente, 1), QStringLiteral("Energía (kcal)"));
    EXPECT_EQ(p.Texto(FilaResumen::Componente, 4), QStringLiteral("Prot. (g)"));
    EXPECT_EQ(p.Texto(FilaResumen::Componente, 35), QStringLiteral("Vit. K (µg)"));
}

TEST_F(PresentadorResumenTest, IngestaComplementosTotalYCobertura) {
    PresentadorResumenIngestas p(componentes);
    p.PonRecomendaciones(RecomendacionesDePrueba());
    p.MuestraIngesta(Vector({{12, ValorNutriente::SinDato()},
                             {14, C(617.25)},
                             {10, ValorNutriente::Trazas()},
                             {9, C(120)}}),
                     Vector({{12, C(3.5)}}), std::nullopt);
    struct Caso {
        int columna;
        const char* ingesta;
        const char* complementos;
        const char* total;
        const char* recomendacion;
        const char* cobertura;
    };
    const Caso casos[] = {
        // Sin dato en la ingesta + 3.50 de complementos = 3.50.
        {12, "[--]", "3,50", "3,50", "25,00", "14,0 %"},
        {14, "617,25", "0,00", "617,25", "1000,00", "61,7 %"},
        // Un código en el total cubre un 0 %.
        {10, "[Tr]", "0,00", "[Tr]", "130,00", "0,0 %"},
        // Sin recomendación: "-" en la recomendación y en la cobertura.
        {9, "120,00", "0,00", "120,00", "-", "-"},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.columna);
        EXPECT_EQ(p.Texto(FilaResumen::Ingesta, caso.columna), QString::fromUtf8(caso.ingesta));
        EXPECT_EQ(p.Texto(FilaResumen::Complementos, caso.columna),
                  QString::fromUtf8(caso.complementos));
        EXPECT_EQ(p.Texto(FilaResumen::Total, caso.columna), QString::fromUtf8(caso.total));
        EXPECT_EQ(p.Texto(FilaResumen::Recomendacion, caso.columna),
                  QString::fromUtf8(caso.recomendacion));
        EXPECT_EQ(p.Texto(FilaResumen::Cobertura, caso.columna), QString::fromUtf8(caso.cobertura));
    }
    EXPECT_DOUBLE_EQ(*p.Cobertura(14), 61.725);

    // Sin complementos la fila lleva "-" en cada columna y el total es la ingesta.
    p.MuestraIngesta(Vector({{12, ValorNutriente::SinDato()}}), std::nullopt, std::nullopt);
    EXPECT_EQ(p.Texto(FilaResumen::Complementos, 12), QStringLiteral("-"));
    EXPECT_EQ(p.Texto(FilaResumen::Complementos, 1), QStringLiteral("-"));
    EXPECT_EQ(p.Texto(FilaResumen::Total, 12), QStringLiteral("[--]"));
}

TEST_F(PresentadorResumenTest, ElEstudioEsLaMediaPorDia) {
    PresentadorResumenIngestas p(componentes);
    p.PonRecomendaciones(RecomendacionesDePrueba());
    // 1500 + 2500 + 2000 = 6000 kcal en 3 días: 2000 por día, el 100 %.
    p.MuestraEstudio({Vector({{1, C(1500)}, {9, ValorNutriente::SinDato()}}),
                      Vector({{1, C(2500)}, {9, ValorNutriente::SinDato()}}),
                      Vector({{1, C(2000)}, {9, ValorNutriente::SinDato()}})});
    EXPECT_EQ(p.Texto(FilaResumen::Ingesta, 1), QStringLiteral("2000,00"));
    EXPECT_EQ(p.Texto(FilaResumen::Cobertura, 1), QStringLiteral("100,0 %"));
    EXPECT_EQ(p.Texto(FilaResumen::Ingesta, 9), QStringLiteral("[--]"));
    EXPECT_EQ(p.Texto(FilaResumen::Complementos, 1), QStringLiteral("-"));
    p.MuestraEstudio({});
    EXPECT_EQ(p.Texto(FilaResumen::Ingesta, 1), QStringLiteral("0,00")) << "estudio sin días";
}

TEST_F(PresentadorResumenTest, ElPlanDelDiaSustituyeLaEnergiaYLosMacronutrientes) {
    PresentadorResumenIngestas p(componentes);
    p.PonRecomendaciones(RecomendacionesDePrueba());
    const PlanIntercambio plan{1800, 50, 20, 30};
    p.MuestraIngesta(VectorNutrientes{}, std::nullopt, plan);
    // 1800 × 50 / 100 / 3.75 = 240 g de hidratos.
    EXPECT_EQ(p.Texto(FilaResumen::Recomendacion, 10), QStringLiteral("240,00"));
    EXPECT_EQ(p.Texto(FilaResumen::Recomendacion, 1), QStringLiteral("1800,00"));
    EXPECT_EQ(p.Texto(FilaResumen::Recomendacion, 14), QStringLiteral("1000,00"));
    EXPECT_EQ(p.Texto(FilaResumen::Recomendacion, 9), QStringLiteral("0,00"))
        << "con plan, todas las recomendaciones con dos decimales";
    // Otra selección sin plan vuelve a las del paciente.
    p.MuestraIngesta(VectorNutrientes{}, std::nullopt, std::nullopt);
    EXPECT_EQ(p.Texto(FilaResumen::Recomendacion, 10), QStringLiteral("130,00"));
    EXPECT_EQ(p.Texto(FilaResumen::Recomendacion, 9), QStringLiteral("-"));
}

TEST_F(PresentadorResumenTest, LaRecomendacionDeUnaCuotaDeEnergia) {
    Ejecuta(db, QStringLiteral("UPDATE mComponentes SET fEnergia = 0.05 WHERE id = 12"));
    Recomendaciones r = CalculaRecomendaciones(
        db,
        {30, 2, VisitaRecomendacion{trofalia::anthropometry::EstadoFisiologico::Ninguna, 2000}, 1},
        1);
    PresentadorResumenIngestas p(componentes);
    p.PonRecomendaciones(r);
    EXPECT_EQ(p.Texto(FilaResumen::Recomendacion, 12), QStringLiteral("100,00"));  // 2000 × 0.05
}

TEST_F(PresentadorResumenTest, AnadirYQuitarElementos) {
    PresentadorResumenIngestas p(componentes);
    p.MuestraIngesta(
        Vector({{14, C(1.004)}, {9, ValorNutriente::SinDato()}, {15, ValorNutriente::Trazas()}}),
        std::nullopt, std::nullopt);
    // Se suma la cifra con dos decimales: 1.00 + 250.46 = 251.46.
    p.AplicaElemento(Vector({{14, C(250.456)}, {9, C(5)}, {20, ValorNutriente::SinDato()}}), 250);
    EXPECT_EQ(p.Texto(FilaResumen::Ingesta, 14), QStringLiteral("251,46"));
    EXPECT_EQ(p.Texto(FilaResumen::Ingesta, 9), QStringLiteral("5,00")) << "la cantidad gana";
    EXPECT_EQ(p.Texto(FilaResumen::Ingesta, 20), QStringLiteral("0,00")) << "sin dato no cambia";
    p.AplicaElemento(Vector({{14, C(250.456)}, {9, C(5)}}), -250);
    EXPECT_EQ(p.Texto(FilaResumen::Ingesta, 14), QStringLiteral("1,00"));
    // Quitar 0.996 (1.00) de 1.004 deja 0.00, no un resto.
    p.AplicaElemento(Vector({{14, C(0.996)}, {15, C(3)}}), -10);
    EXPECT_EQ(p.Texto(FilaResumen::Ingesta, 14), QStringLiteral("0,00"));
    EXPECT_DOUBLE_EQ(p.Ingesta(14).cantidad(), 0);
    EXPECT_EQ(p.Texto(FilaResumen::Ingesta, 15), QStringLiteral("[Tr]")) << "quitar de un código";
}

TEST_F(PresentadorResumenTest, LasCifrasSeVenYSeGuardanConLaMitadHaciaArriba) {
    // 250 g de leche con 88,13 g de agua por 100 g: 220,325, que se ve 220,33
    // (mitad hacia arriba) y así se queda tras añadir y quitar otro alimento.
    PresentadorResumenIngestas p(componentes);
    p.MuestraIngesta(Vector({{3, C(220.325)}}), Vector({{14, C(0.125)}}), std::nullopt);
    EXPECT_EQ(p.Texto(FilaResumen::Ingesta, 3), QStringLiteral("220,33"));
    EXPECT_EQ(p.Texto(FilaResumen::Complementos, 14), QStringLiteral("0,13"));
    p.AplicaElemento(Vector({{3, C(45.1)}}), 50);
    EXPECT_EQ(p.Texto(FilaResumen::Ingesta, 3), QStringLiteral("265,43"));
    p.AplicaElemento(Vector({{3, C(45.1)}}), -50);
    EXPECT_EQ(p.Texto(FilaResumen::Ingesta, 3), QStringLiteral("220,33"));
    // 282,5 mg de calcio frente a 1000: 28,25 % se ve 28,3 %.
    p.PonRecomendaciones(RecomendacionesDePrueba());
    p.MuestraIngesta(Vector({{14, C(282.5)}}), std::nullopt, std::nullopt);
    EXPECT_EQ(p.Texto(FilaResumen::Cobertura, 14), QStringLiteral("28,3 %"));
    // El mismo día en la tabla día a día se ve igual.
    PresentadorResumenEncuesta dias(componentes);
    dias.PonDias({{QStringLiteral("Lunes"), Vector({{3, C(220.325)}})}});
    EXPECT_EQ(dias.Texto(2, 1), QStringLiteral("220,33"));
    EXPECT_EQ(dias.Texto(2, 2), QStringLiteral("220,33"));
}

TEST_F(PresentadorResumenTest, BarrasDeLaGrafica) {
    PresentadorResumenIngestas p(componentes);
    p.PonRecomendaciones(RecomendacionesDePrueba());
    p.MuestraIngesta(Vector({{1, C(3000)}, {4, C(0.2)}, {14, C(450)}, {9, C(300)}, {10, C(110)}}),
                     Vector({{14, C(50)}}), std::nullopt);
    // Mostrados: energía, proteínas, colesterol (sin recomendación), hidratos y calcio;
    // la fibra tiene recomendación pero no se muestra.
    const QVector<BarraGrafica> barras = p.Barras({1, 4, 9, 10, 14}, 80);
    ASSERT_EQ(barras.size(), 4);
    EXPECT_EQ(barras[0].idComponente, 1);
    EXPECT_DOUBLE_EQ(barras[0].proporcion, 1.25) << "3000 / 2000 = 1.5, tope 1.25";
    EXPECT_TRUE(barras[0].conBorde);
    EXPECT_FALSE(barras[0].clara);
    EXPECT_EQ(barras[1].idComponente, 4);
    EXPECT_DOUBLE_EQ(barras[1].proporcion, 0.01) << "0.2 / 50 = 0.004, mínimo 0.01";
    EXPECT_TRUE(barras[1].clara);
    // Hidratos: 110 / 130 = 84.6 %, sobre la referencia del 80 %.
    EXPECT_EQ(barras[2].etiqueta, QStringLiteral("HC"));
    EXPECT_FALSE(barras[2].clara);
    EXPECT_FALSE(barras[2].conBorde);
    // Calcio: 450 + 50 = 500 de 1000.
    EXPECT_DOUBLE_EQ(barras[3].proporcion, 0.5);
    EXPECT_DOUBLE_EQ(barras[3].proporcionComplementos, 0.05);
    EXPECT_TRUE(barras[3].clara);
    EXPECT_EQ(barras[3].ayuda, QStringLiteral(" 500,00 mg   (50,0 %) "));
    EXPECT_EQ(barras[3].ayudaComplementos,
              QStringLiteral("Calcio: 50,00 aportado por Complementos Nutricionales."));
    EXPECT_TRUE(p.Barras({1, 4, 9, 10, 14}, 90)[2].clara) << "84.6 % < 90 %";

    QSet<int> todos;
    for (int id = 1; id <= 35; ++id) {
        todos.insert(id);
    }
    Recomendaciones todas;
    for (auto& valor : todas.valores) {
        valor = C(10);
    }
    p.PonRecomendaciones(todas);
    EXPECT_EQ(p.Barras(todos, 80).size(), kMaximoBarras);
}

TEST_F(PresentadorResumenTest, ResumenDeLaEncuestaDiaADia) {
    PresentadorResumenEncuesta p(componentes);
    p.PonDias(
        {{QStringLiteral("Lunes"),
          Vector({{14, C(800)}, {9, ValorNutriente::SinDato()}, {15, ValorNutriente::Trazas()}})},
         {QStringLiteral("Martes"),
          Vector({{14, C(1000)}, {9, C(10)}, {15, ValorNutriente::Trazas()}})},
         {QStringLiteral("Miércoles"),
          Vector({{14, C(1200)}, {9, C(20)}, {15, ValorNutriente::Trazas()}})}});
    EXPECT_EQ(p.Cabeceras(),
              (QStringList{"Componentes", "Lunes", "Martes", "Miércoles", "Media", "DE", ""}));
    EXPECT_EQ(p.filas(), 35);
    EXPECT_EQ(p.columnas(), 7);
    EXPECT_TRUE(p.muestraDesviacion());
    struct Caso {
        int id;
        const char* textos[7];
    };
    const Caso casos[] = {
        // Media 1000; DE = √((200² + 0 + 200²) / 2) = 200.
        {14, {"Ca", "800,00", "1000,00", "1200,00", "1000,00", "200,00", "mg"}},
        // El día sin dato cuenta 0: media 30 / 3 = 10; DE = √((100 + 0 + 100) / 2) = 10.
        {9, {"Colest.", "[--]", "10,00", "20,00", "10,00", "10,00", "mg"}},
        // Solo trazas: la media es el código y no hay desviación.
        {15, {"Fe", "[Tr]", "[Tr]", "[Tr]", "[Tr]", "", "mg"}},
        {1, {"Energía", "0,00", "0,00", "0,00", "0,00", "0,00", "kcal"}},
    };
    for (const Caso& caso : casos) {
        for (int columna = 0; columna < 7; ++columna) {
            EXPECT_EQ(p.Texto(caso.id - 1, columna), QString::fromUtf8(caso.textos[columna]))
                << "componente " << caso.id << ", columna " << columna;
        }
    }

    p.PonDias({{QStringLiteral("Lunes"), Vector({{14, C(800)}})}});
    EXPECT_FALSE(p.muestraDesviacion());
    EXPECT_EQ(p.Texto(13, 2), QStringLiteral("800,00"));
    EXPECT_EQ(p.Texto(13, 3), QString()) << "un día no tiene desviación";
}

TEST(LineaReferencia, DeslizadorYLista) {
    LineaReferencia linea;
    EXPECT_EQ(LineaReferencia::Opciones(), (QStringList{"80%", "66%", "33%"}));
    EXPECT_EQ(linea.porcentaje(), 80);
    EXPECT_EQ(linea.valorDeslizador(), 120);
    struct Caso {
        const char* texto;  // nullptr: se mueve el deslizador a `deslizador`
        int deslizador;
        bool aceptado;
        int porcentaje;
        const char* lista;
    };
    const Caso casos[] = {
        {nullptr, 134, true, 66, "66%"}, {"33%", 0, true, 33, "33%"},
        {"75", 0, true, 75, "75%"},      {"abc", 0, false, 75, "75%"},
        {"250", 0, true, 200, "200%"},   {nullptr, -5, true, 200, "200%"},
        {nullptr, 200, true, 0, "0%"},
    };
    for (const Caso& caso : casos) {
        if (caso.texto) {
            EXPECT_EQ(linea.PonTexto(QString::fromUtf8(caso.texto)), caso.aceptado) << caso.texto;
        } else {
            linea.PonDeslizador(caso.deslizador);
        }
        EXPECT_EQ(linea.porcentaje(), caso.porcentaje);
        EXPECT_EQ(linea.valorDeslizador(), 200 - caso.porcentaje);
        EXPECT_EQ(linea.textoLista(), QString::fromUtf8(caso.lista));
    }
}

TEST_F(PresentadorResumenTest, ComponentesMostradosYSuGrabacion) {
    const QSet<int> preMostrados{1, 4, 5, 6, 7, 8, 9, 10, 12, 14, 15, 18, 23, 26, 32, 34};
    ConfiguracionComponentes c(componentes);
    EXPECT_EQ(c.mostrados(), preMostrados);
    EXPECT_FALSE(c.hayQuePreguntar());

    c.MuestraGrupo(2);  // minerales
    EXPECT_EQ(c.mostrados(), (QSet<int>{14, 15, 16, 17, 18, 19, 20, 21, 22}));
    c.MuestraSeleccionados();
    EXPECT_EQ(c.mostrados(), preMostrados);
    EXPECT_FALSE(c.hayQuePreguntar()) << "la lista de grupos no pregunta";

    c.Marca(3, true);
    EXPECT_TRUE(c.hayQuePreguntar());
    EXPECT_EQ(kPreguntaGrabarConfiguracion, QStringLiteral("Desea grabar la configuración?"));
    c.Cancela();
    EXPECT_EQ(c.mostrados(), preMostrados);
    EXPECT_FALSE(c.hayQuePreguntar());

    c.Marca(3, true);
    c.Marca(1, false);
    c.Aplica();
    EXPECT_TRUE(c.mostrado(3));
    EXPECT_FALSE(
        ValorEscalar(db, QStringLiteral("SELECT PreMostrado FROM mComponentes WHERE id = 3"))
            .toBool())
        << "«No» no graba";

    c.Marca(2, true);
    c.Graba(db);
    EXPECT_FALSE(c.hayQuePreguntar());
    const ConfiguracionComponentes releida(LeeComponentesResumen(db));
    EXPECT_TRUE(releida.mostrado(2));
    EXPECT_TRUE(releida.mostrado(3));
    EXPECT_FALSE(releida.mostrado(1));
    EXPECT_TRUE(releida.mostrado(14));
    c.MuestraGrupo(1);
    c.MuestraSeleccionados();
    EXPECT_EQ(c.mostrados(), releida.mostrados()) << "«Seleccionados» son ya los grabados";
}

TEST_F(PresentadorResumenTest, GruposDeNutrientesCapitalizados) {
    const QVector<GrupoNutrientes> grupos = LeeGruposNutrientes(db);
    ASSERT_EQ(grupos.size(), 3);
    EXPECT_EQ(grupos[0].nombre, QStringLiteral("Macronutrientes"));
    EXPECT_EQ(grupos[2].nombre, QStringLiteral("Vitaminas"));
    EXPECT_EQ(kFiltroSeleccionados, QStringLiteral("Seleccionados"));
}

TEST_F(PresentadorResumenTest, LasRecomendacionesSeLeenUnaVezPorPaciente) {
    const auto creaPaciente = [&] {
        return trofalia::core::InsertaYDevuelveClave(
            db,
            QStringLiteral("INSERT INTO tPaciente (Apellidos, Nombres, FechaNacimiento, Sexo, "
                           "Visible) VALUES ('Prueba', 'Ana', ?, 'F', TRUE)"),
            {QDate(1990, 6, 15)});
    };
    const auto calcioDelGrupo = [&](double valor) {
        Ejecuta(db,
                QStringLiteral("UPDATE mIngestasRecomendadasDetalle SET Valor = ? WHERE "
                               "idGrupoIngestas = 14 AND idComponente = 14"),
                {valor});
    };
    const int ana = creaPaciente();
    const QDate evento(2020, 6, 15);  // 30 años: «Mujeres 19-30 años», calcio 1000
    PresentadorResumenIngestas p(componentes);
    p.AbrePaciente(db, ana, evento, 1);
    EXPECT_EQ(p.idPaciente(), ana);
    EXPECT_DOUBLE_EQ(p.Recomendacion(14), 1000);

    calcioDelGrupo(1100);
    p.AbrePaciente(db, ana, evento.addDays(1), 1);
    EXPECT_DOUBLE_EQ(p.Recomendacion(14), 1000) << "mismo paciente: se conservan";

    p.MuestraIngesta(VectorNutrientes{}, std::nullopt, PlanIntercambio{1800, 50, 20, 30});
    p.CambiaOrigen(db, 1);
    EXPECT_DOUBLE_EQ(p.Recomendacion(14), 1100) << "otro origen: se recalculan";
    EXPECT_DOUBLE_EQ(p.Recomendacion(10), 240) << "y el plan de la selección sigue";

    calcioDelGrupo(1200);
    const int otra = creaPaciente();
    p.AbrePaciente(db, otra, evento, 1);
    EXPECT_DOUBLE_EQ(p.Recomendacion(14), 1200) << "otro paciente";
    calcioDelGrupo(1300);
    p.Cierra();
    EXPECT_FALSE(p.idPaciente());
    p.AbrePaciente(db, otra, evento, 1);
    EXPECT_DOUBLE_EQ(p.Recomendacion(14), 1300) << "tras cerrar se vuelven a leer";
}
