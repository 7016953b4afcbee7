#include <gtest/gtest.h>

#include <functional>

#include "core/basededatos.h"
#include "core/errorformulario.h"
#include "diets/presentadorcomposicion.h"
#include "support/basedeprueba.h"
#include "surveys/estudios.h"

using namespace trofalia::core;
using namespace trofalia::diets;
using trofalia::foods::ValorNutriente;
using trofalia::foods::VectorNutrientes;
using trofalia::pruebas::BaseDePrueba;
using trofalia::pruebas::CuentaFilas;

// --- Claves del árbol ---------------------------------------------------------

struct CasoClave {
    const char* clave;
    std::optional<int> estudio;
    std::optional<int> dia;
    std::optional<int> toma;
    bool renombrable;
    const char* trasGrabar;
};

// Nombre legible y estable del caso en la lista de pruebas.
void PrintTo(const CasoClave& caso, std::ostream* salida) {
    *salida << caso.clave;
}

class ClavesTest : public ::testing::TestWithParam<CasoClave> {};

TEST_P(ClavesTest, IdsRenombrarYReseleccion) {
    const CasoClave& c = GetParam();
    const QString clave = QString::fromLatin1(c.clave);
    const IdsDeClave ids = LeeClave(clave);
    EXPECT_EQ(ids.estudio, c.estudio);
    EXPECT_EQ(ids.dia, c.dia);
    EXPECT_EQ(ids.toma, c.toma);
    EXPECT_EQ(EsRenombrable(clave), c.renombrable);
    EXPECT_EQ(ClaveTrasGrabar(clave), QString::fromLatin1(c.trasGrabar));
}

INSTANTIATE_TEST_SUITE_P(
    Arbol, ClavesTest,
    ::testing::Values(CasoClave{"RAIZ", std::nullopt, std::nullopt, std::nullopt, false, "RAIZ"},
                      CasoClave{"RAIZ12E", 12, std::nullopt, std::nullopt, true, "RAIZ12E"},
                      CasoClave{"RAIZ12E40D", 12, 40, std::nullopt, true, "RAIZ12E40D"},
                      CasoClave{"RAIZ12E40D7M", 12, 40, 7, true, "RAIZ12E40D7M"},
                      CasoClave{"RAIZ12E40D7M31R", 12, 40, 7, false, "RAIZ12E40D7M"},
                      CasoClave{"RAIZ12E40D7M31R5A", 12, 40, 7, false, "RAIZ12E40D7M"},
                      CasoClave{"RAIZ12E40D7M5A", 12, 40, 7, false, "RAIZ12E40D7M"},
                      CasoClave{"RAIZ12E40D7M8C", 12, 40, 7, false, "RAIZ12E40D7M"}));

TEST(TextosArbol, PreguntasYNombres) {
    EXPECT_EQ(CapitalizaPalabras(QStringLiteral("lunes de la 1 SEMANA")),
              QStringLiteral("Lunes De La 1 Semana"));
    EXPECT_EQ(CapitalizaPalabras(QStringLiteral("MIÉRCOLES")), QStringLiteral("Miércoles"));
    EXPECT_EQ(PreguntaRenombrar(QStringLiteral("Desayuno"), QStringLiteral("Desayuno temprano"),
                                QStringLiteral("RAIZ12E40D7M")),
              QStringLiteral("Confirme el cambio de \n\nDesayuno\n\npor:\n\nDesayuno temprano\n\n"
                             "(Elemento de clave RAIZ12E40D7M)"));
    PortapapelesTomas portapapeles;
    EXPECT_FALSE(portapapeles.HayCopia());
    portapapeles.Copia(QStringLiteral("RAIZ12E40D7M"), QStringLiteral("DESAYUNO"),
                       QStringLiteral("lunes de la 1 semana"));
    EXPECT_EQ(portapapeles.Descriptor(), QStringLiteral("Desayuno del Lunes De La 1 Semana"));
    EXPECT_EQ(portapapeles.IdTomaCopiada(), 7);
    EXPECT_EQ(
        portapapeles.PreguntaPegar(QStringLiteral("Cena"), QStringLiteral("Martes de la 1 semana")),
        QStringLiteral("Confirme el pegado de \n\n--> Desayuno del Lunes De La 1 "
                       "Semana\n\nsobre\n\n--> Cena del Martes de la 1 semana"));
}

// --- Ediciones de la composición ------------------------------------------------

struct FilaEsperada {
    int id;
    double bruto;
    double neto;
    double hc;
};

struct PasoEdicion {
    const char* descripcion;
    std::function<std::optional<CambioComposicion>(PresentadorComposicion&)> edicion;
    std::optional<AvisoAporte> aporte;
    std::optional<AvisoIntercambios> intercambios;
    std::vector<FilaEsperada> filas;
    int seleccionada;
};

EntradaElemento Leche(double gramos) {
    // 100 % comestible; 0.48 / 0.32 / 0.36 intercambios cada 100 g.
    return {u'A',
            900001,
            QStringLiteral("Leche de prueba"),
            gramos,
            1.0,
            gramos * 0.0048,
            gramos * 0.0032,
            gramos * 0.0036,
            1,
            3,
            {}};
}

TEST(EdicionComposicion, CadaPasoAvisaALosPanelesConLoQueCambio) {
    PresentadorComposicion composicion;
    composicion.informaIntercambios = true;
    const std::vector<PasoEdicion> pasos = {
        {"añadir 250 g de leche",
         [](PresentadorComposicion& c) { return c.Agrega(Leche(250)); },
         AvisoAporte{100, 250, 900001},
         AvisoIntercambios{0, 3, 1.2, 0.8, 0.9},
         {{900001, 250, 250, 1.2}},
         0},
        {"añadir 60 g de pan, 80 % comestible",
         [](PresentadorComposicion& c) {
             return c.Agrega(
                 {u'A', 900002, QStringLiteral("Pan de prueba"), 60, 0.8, 3, 0.5, 0.1, 2, 5, {}});
         },
         AvisoAporte{100, 60, 900002},
         AvisoIntercambios{0, 5, 3, 0.5, 0.1},
         {{900001, 250, 250, 1.2}, {900002, 60, 48, 3}},
         1},
        {"la misma leche otra vez se suma en su fila",
         [](PresentadorComposicion& c) { return c.Agrega(Leche(50)); },
         AvisoAporte{100, 50, 900001},
         AvisoIntercambios{0, 3, 0.24, 0.16, 0.18},
         {{900001, 300, 300, 1.44}, {900002, 60, 48, 3}},
         0},
        {"una receta va al grupo 15 de intercambios",
         [](PresentadorComposicion& c) {
             return c.Agrega({u'R',
                              900050,
                              QStringLiteral("Tortilla de prueba"),
                              200,
                              0.85,
                              2,
                              1,
                              1,
                              0,
                              0,
                              {}});
         },
         AvisoAporte{200, 200, 900050},
         AvisoIntercambios{0, 15, 2, 1, 1},
         {{900001, 300, 300, 1.44}, {900002, 60, 48, 3}, {900050, 200, 170, 2}},
         2},
        {"el pan pasa a 90 g: se avisa la diferencia",
         [](PresentadorComposicion& c) { return c.CambiaCantidad(1, 90); },
         AvisoAporte{100, 30, 900002},
         AvisoIntercambios{0, 5, 1.5, 0.25, 0.05},
         {{900001, 300, 300, 1.44}, {900002, 90, 72, 4.5}, {900050, 200, 170, 2}},
         1},
        {"mover la receta al principio no cambia el aporte",
         [](PresentadorComposicion& c) {
             c.Mueve(2, 0);
             return std::optional<CambioComposicion>();
         },
         std::nullopt,
         std::nullopt,
         {{900050, 200, 170, 2}, {900001, 300, 300, 1.44}, {900002, 90, 72, 4.5}},
         0},
        {"quitar la leche avisa con los valores en negativo",
         [](PresentadorComposicion& c) { return c.Quita(1); },
         AvisoAporte{100, -300, 900001},
         AvisoIntercambios{0, 3, -1.44, -0.96, -1.08},
         {{900050, 200, 170, 2}, {900002, 90, 72, 4.5}},
         1},
    };
    for (const PasoEdicion& paso : pasos) {
        SCOPED_TRACE(paso.descripcion);
        const std::optional<CambioComposicion> cambio = paso.edicion(composicion);
        if (paso.aporte) {
            ASSERT_TRUE(cambio && cambio->aporte);
            EXPECT_EQ(cambio->aporte->clase, paso.aporte->clase);
            EXPECT_EQ(cambio->aporte->id, paso.aporte->id);
            EXPECT_NEAR(cambio->aporte->cantidad, paso.aporte->cantidad, 1e-9);
            ASSERT_TRUE(cambio->intercambios);
            EXPECT_EQ(cambio->intercambios->grupo, paso.intercambios->grupo);
            EXPECT_NEAR(cambio->intercambios->hc, paso.intercambios->hc, 1e-9);
            EXPECT_NEAR(cambio->intercambios->p, paso.intercambios->p, 1e-9);
            EXPECT_NEAR(cambio->intercambios->g, paso.intercambios->g, 1e-9);
        } else {
            EXPECT_FALSE(cambio);
        }
        ASSERT_EQ(composicion.Filas().size(), static_cast<qsizetype>(paso.filas.size()));
        for (size_t i = 0; i < paso.filas.size(); ++i) {
            const FilaComposicion& fila = composicion.Filas()[static_cast<int>(i)];
            EXPECT_EQ(fila.id, paso.filas[i].id);
            EXPECT_NEAR(fila.bruto, paso.filas[i].bruto, 1e-9);
            EXPECT_NEAR(fila.neto, paso.filas[i].neto, 1e-9);
            EXPECT_NEAR(fila.hc, paso.filas[i].hc, 1e-9);
        }
        EXPECT_EQ(composicion.filaSeleccionada(), paso.seleccionada);
        EXPECT_TRUE(composicion.Cambiado());
    }
}

TEST(EdicionComposicion, UnAlimentoElegidoEntraConSusIntercambios) {
    // 120 g brutos de un alimento con 75 % comestible y 20 g de hidratos por
    // 100 g: (75 × 120 / 100) × 20 / 100 / 10 = 1.8 intercambios; la grasa
    // sin dato (-1) no da intercambios.
    trofalia::foods::AlimentoSeleccionable alimento;
    alimento.id = 900003;
    alimento.nombre = QStringLiteral("Patata de prueba");
    alimento.comestible = 75;
    alimento.idGrupo = 6;
    alimento.idGrupo2 = 3;
    alimento.hidratos = 20;
    alimento.proteinas = 2;
    alimento.grasas = -1;
    trofalia::foods::AlimentoElegido elegido;
    elegido.id = alimento.id;
    elegido.gramosBrutos = 120;
    const EntradaElemento entrada = EntradaDeAlimento(elegido, alimento);
    EXPECT_EQ(entrada.tipo, u'A');
    EXPECT_EQ(entrada.nombre, alimento.nombre);
    EXPECT_DOUBLE_EQ(entrada.cantidad, 120);
    EXPECT_DOUBLE_EQ(entrada.fraccionComestible, 0.75);
    EXPECT_NEAR(entrada.hc, 1.8, 1e-12);
    EXPECT_NEAR(entrada.p, 0.18, 1e-12);
    EXPECT_EQ(entrada.g, 0);
    EXPECT_EQ(entrada.grupo, 6);
    EXPECT_EQ(entrada.grupo2, 3);

    PresentadorComposicion composicion;
    composicion.Agrega(entrada);
    EXPECT_DOUBLE_EQ(composicion.Filas().at(0).neto, 90);
}

TEST(EdicionComposicion, ReglasYMensajes) {
    PresentadorComposicion composicion;
    EXPECT_EQ(composicion.ImpideGrabarReceta(), QStringLiteral("Receta sin componentes!"));
    composicion.informaAporte = false;
    const CambioComposicion sinPaneles = composicion.Agrega(Leche(250));
    EXPECT_FALSE(sinPaneles.aporte) << "el panel de aporte está desmarcado";
    EXPECT_FALSE(sinPaneles.intercambios);
    composicion.informaAporte = true;
    composicion.Agrega(
        {u'A', 900002, QStringLiteral("Pan de prueba"), 60, 0.8, 3, 0.5, 0.1, 2, 5, {}});
    EXPECT_TRUE(composicion.PuedeGrabarReceta());
    EXPECT_EQ(composicion.ImpideGrabarReceta(), std::nullopt);
    EXPECT_EQ(composicion.PreguntaBorrar(1), QStringLiteral("Borrar 60 g de 'Pan de prueba'?"));
    composicion.Agrega({u'R', 900050, QStringLiteral("Tortilla"), 200, 0.85, 2, 1, 1, 0, 0, {}});
    EXPECT_FALSE(composicion.PuedeGrabarReceta());
    EXPECT_FALSE(composicion.Confirmacion());
    composicion.CambiaCantidad(2, 0);
    EXPECT_TRUE(composicion.Confirmacion()) << "un elemento sin cantidad";

    composicion.MarcaGrabado();
    EXPECT_FALSE(composicion.Cambiado());

    EXPECT_THROW(composicion.Agrega(Leche(-5)), ErrorFormulario);
    EXPECT_THROW(composicion.CambiaCantidad(0, std::nan("")), ErrorFormulario);
    EXPECT_THROW(composicion.Quita(3), ErrorFormulario);
    EXPECT_THROW(composicion.Agrega({u'C', 7, QStringLiteral("Fórmula"), 30, 1, 0, 0, 0, 0, 0, {}}),
                 ErrorFormulario);
    EXPECT_FALSE(composicion.Cambiado()) << "una edición rechazada no cambia nada";
    EXPECT_EQ(composicion.Filas().size(), 3);

    const QVector<CambioComposicion> cambios = composicion.QuitaTodo();
    ASSERT_EQ(cambios.size(), 3);
    EXPECT_EQ(cambios[1].aporte, (AvisoAporte{100, -60, 900002}));
    EXPECT_TRUE(composicion.Filas().isEmpty());
    EXPECT_EQ(composicion.filaSeleccionada(), -1);

    composicion.setNombre(QStringLiteral("   "));
    try {
        composicion.ValidaNombre();
        FAIL() << "debía rechazarse";
    } catch (const ErrorFormulario& error) {
        EXPECT_EQ(error.texto(), QStringLiteral("Nombre de Composicion invalido"));
    }
    composicion.setNombre(QStringLiteral("Desayuno"));
    EXPECT_NO_THROW(composicion.ValidaNombre());
    EXPECT_EQ(composicion.Titulo(), QStringLiteral("Desayuno "));
}

// --- Árbol y composición desde la base ---------------------------------------------

class ArbolMenuTest : public BaseDePrueba {
protected:
    void SetUp() override {
        BaseDePrueba::SetUp();
        Ejecuta(db, QStringLiteral("INSERT INTO tPaciente (id, Apellidos, Nombres, Visible) "
                                   "VALUES (3, 'García Pérez', 'Lucía', TRUE)"));
        Ejecuta(db, QStringLiteral("INSERT INTO tEncuesta (id, idPaciente, Nombre, Tipo, Visible) "
                                   "VALUES (12, 3, 'Dieta de invierno', 'G', TRUE)"));
        Ejecuta(db, QStringLiteral("INSERT INTO tDieta (Id, idEncuesta, Dia, Nombre, Ingestas, "
                                   "idIntercambioAsociado) VALUES (41, 12, 2, 'Martes', 1, 0), "
                                   "(40, 12, 1, 'Lunes', 2, 50)"));
        Ejecuta(db, QStringLiteral("INSERT INTO tMenu (id, idEncuesta, idDieta, idIngesta, Nombre) "
                                   "VALUES (8, 12, 40, 5, 'Cena'), (7, 12, 40, 1, 'Desayuno'), "
                                   "(9, 12, 41, 3, 'Comida')"));
        Ejecuta(db, QStringLiteral("INSERT INTO mAlimentos (id, Codigo, Nombre, Comestible, "
                                   "idGrupoAlimentos, idGrupo2) VALUES (900001, '9999', 'Leche de "
                                   "prueba', 100, 1, 3), (900002, '9999', 'Pan de prueba', 80, 2, "
                                   "5)"));
        Ejecuta(db, QStringLiteral(
                        "INSERT INTO mAlimentosComponentes (idAlimento, idComponente, Valor) "
                        "VALUES (900001, 10, 4.8), (900001, 4, 3.2), (900001, 5, 3.6), (900002, "
                        "10, 50), (900002, 4, -2), (900002, 5, -1)"));
        Ejecuta(db, QStringLiteral("INSERT INTO mRecetas (id, Nombre) VALUES (900050, 'Tortilla "
                                   "de prueba'), (900052, 'Receta en bucle')"));
        // La tortilla suma 400 g; la receta en bucle se contiene a sí misma.
        Ejecuta(db, QStringLiteral("INSERT INTO tRecetaElemento (CodigoReceta, \"Codigo "
                                   "Elemento\", \"Tipo Elemento\", Cantidad) VALUES (900050, "
                                   "900002, 'A', 300), (900050, 900001, 'A', 100), (900052, "
                                   "900052, 'R', 100), (900052, 900001, 'A', 100)"));
        Ejecuta(db, QStringLiteral("INSERT INTO mEnteralesAlimentos (id, Nombre) VALUES (900070, "
                                   "'Fórmula de prueba')"));
        Ejecuta(db, QStringLiteral("INSERT INTO tMenuElemento (idMenu, idElemento, \"Tipo "
                                   "Elemento\", Cantidad, Orden) VALUES (7, 900050, 'R', 200, 2), "
                                   "(7, 900001, 'A', 250, 1), (7, 900070, 'C', 30, 3), (7, "
                                   "900002, 'A', 60, 4), (9, 900052, 'R', 50, 1)"));
    }
};

TEST_F(ArbolMenuTest, ElArbolDelEstudio) {
    const ArbolMenu arbol = ArbolMenu::Construye(db, 12);
    const NodoMenu& raiz = arbol.Raiz();
    EXPECT_EQ(raiz.clave, QStringLiteral("RAIZ"));
    EXPECT_EQ(raiz.texto, QStringLiteral("LUCÍA GARCÍA PÉREZ"));
    ASSERT_EQ(raiz.hijos.size(), 1);
    const NodoMenu& estudio = raiz.hijos[0];
    EXPECT_EQ(estudio.clave, QStringLiteral("RAIZ12E"));
    EXPECT_EQ(estudio.clase, ClaseNodo::Estudio);
    EXPECT_EQ(estudio.texto, QStringLiteral("Dieta de invierno"));
    EXPECT_TRUE(estudio.expandido);
    ASSERT_EQ(estudio.hijos.size(), 2);
    const NodoMenu& lunes = estudio.hijos[0];
    EXPECT_EQ(lunes.clave, QStringLiteral("RAIZ12E40D"));
    EXPECT_EQ(lunes.imagen, QStringLiteral("D*"));
    EXPECT_EQ(estudio.hijos[1].imagen, QStringLiteral("D"));
    ASSERT_EQ(lunes.hijos.size(), 2);
    const NodoMenu& desayuno = lunes.hijos[0];
    EXPECT_EQ(desayuno.clave, QStringLiteral("RAIZ12E40D7M"));
    EXPECT_EQ(desayuno.clase, ClaseNodo::Toma);
    EXPECT_FALSE(desayuno.expandido);
    EXPECT_EQ(lunes.hijos[1].texto, QStringLiteral("Cena"));

    ASSERT_EQ(desayuno.hijos.size(), 4);
    const NodoMenu& leche = desayuno.hijos[0];
    EXPECT_EQ(leche.clave, QStringLiteral("RAIZ12E40D7M900001A"));
    EXPECT_EQ(leche.clase, ClaseNodo::Alimento);
    EXPECT_EQ(leche.imagen, QStringLiteral("G1"));
    EXPECT_FALSE(leche.negrita);
    EXPECT_EQ(leche.Etiqueta(), QStringLiteral("900001|250"));
    const NodoMenu& tortilla = desayuno.hijos[1];
    EXPECT_EQ(tortilla.clase, ClaseNodo::Receta);
    EXPECT_TRUE(tortilla.negrita);
    EXPECT_EQ(tortilla.color, ColorDeTipo(QStringLiteral("R")));
    ASSERT_EQ(tortilla.hijos.size(), 2);
    // 200 g de una receta de 400 g: la mitad de cada ingrediente.
    EXPECT_EQ(tortilla.hijos[0].clave, QStringLiteral("RAIZ12E40D7M900050R900002A"));
    EXPECT_DOUBLE_EQ(tortilla.hijos[0].cantidad, 150);
    EXPECT_DOUBLE_EQ(tortilla.hijos[1].cantidad, 50);
    EXPECT_EQ(desayuno.hijos[2].clase, ClaseNodo::Complemento);
    EXPECT_EQ(desayuno.hijos[2].texto, QStringLiteral("Fórmula de prueba"));
    EXPECT_EQ(desayuno.hijos[3].imagen, QStringLiteral("G2"));

    const NodoMenu& bucle = estudio.hijos[1].hijos[0].hijos[0];
    ASSERT_EQ(bucle.hijos.size(), 2) << "la receta en bucle se abre una sola vez";
    EXPECT_TRUE(bucle.hijos[0].hijos.isEmpty());
    EXPECT_DOUBLE_EQ(bucle.hijos[1].cantidad, 25);

    struct CasoSeleccion {
        QString clave;
        int claseAporte;
        int idAporte;
        std::optional<int> idDia;
        bool intercambios;
    };
    const CasoSeleccion casos[] = {
        {QStringLiteral("RAIZ12E"), 500, 12, std::nullopt, false},
        {QStringLiteral("RAIZ12E40D"), 400, 40, 40, false},
        {QStringLiteral("RAIZ12E40D7M"), 300, 7, 40, true},
        {QStringLiteral("RAIZ12E41D9M"), 300, 9, 41, false},
        {QStringLiteral("RAIZ12E40D7M900001A"), 0, 0, std::nullopt, false},
        {QStringLiteral("RAIZ99E"), 0, 0, std::nullopt, false},
    };
    for (const CasoSeleccion& caso : casos) {
        SCOPED_TRACE(caso.clave.toStdString());
        const SeleccionNodo s = Selecciona(arbol, caso.clave);
        EXPECT_EQ(s.claseAporte, caso.claseAporte);
        EXPECT_EQ(s.idAporte, caso.idAporte);
        EXPECT_EQ(s.idDia, caso.idDia);
        EXPECT_EQ(s.vistaIntercambios, caso.intercambios);
    }
    EXPECT_EQ(arbol.Padre(QStringLiteral("RAIZ12E40D7M"))->clave, QStringLiteral("RAIZ12E40D"));
}

TEST_F(ArbolMenuTest, RenombrarYPegarTomas) {
    Renombra(db, QStringLiteral("RAIZ12E"), QStringLiteral("Dieta de primavera"));
    Renombra(db, QStringLiteral("RAIZ12E40D"), QStringLiteral("Lunes de fiesta"));
    Renombra(db, QStringLiteral("RAIZ12E40D8M"), QStringLiteral("Cena ligera"));
    const ArbolMenu arbol = ArbolMenu::Construye(db, 12);
    EXPECT_EQ(arbol.Busca(QStringLiteral("RAIZ12E"))->texto, QStringLiteral("Dieta de primavera"));
    EXPECT_EQ(arbol.Busca(QStringLiteral("RAIZ12E40D"))->texto, QStringLiteral("Lunes de fiesta"));
    EXPECT_EQ(arbol.Busca(QStringLiteral("RAIZ12E40D8M"))->texto, QStringLiteral("Cena ligera"));
    EXPECT_THROW(Renombra(db, QStringLiteral("RAIZ12E40D7M900050R"), QStringLiteral("x")),
                 ErrorFormulario);
    EXPECT_THROW(Renombra(db, QStringLiteral("RAIZ12E40D77M"), QStringLiteral("x")),
                 ErrorBaseDeDatos);

    PortapapelesTomas portapapeles;
    EXPECT_EQ(portapapeles.ImpidePegar(db, QStringLiteral("RAIZ12E40D8M")),
              QStringLiteral("No ha copiado ningún elemento"));
    portapapeles.Copia(QStringLiteral("RAIZ12E40D8M"), QStringLiteral("Cena"),
                       QStringLiteral("Lunes"));
    EXPECT_EQ(portapapeles.ImpidePegar(db, QStringLiteral("RAIZ12E40D8M")),
              QStringLiteral("No se puede pegar algo sobre si mismo!"));
    portapapeles.Copia(QStringLiteral("RAIZ12E40D7M"), QStringLiteral("Desayuno"),
                       QStringLiteral("Lunes"));
    EXPECT_EQ(portapapeles.ImpidePegar(db, QStringLiteral("RAIZ12E41D9M")),
              QStringLiteral("No se puede copiar en una ingesta con elementos"));
    EXPECT_EQ(portapapeles.ImpidePegar(db, QStringLiteral("RAIZ12E40D8M")), std::nullopt);
    portapapeles.Pega(db, QStringLiteral("RAIZ12E40D8M"));
    EXPECT_EQ(CuentaFilas(db, QStringLiteral("tMenuElemento WHERE idMenu = 8")), 4);
    // El pegado mismo rehúsa una toma que ya tiene elementos (otro puesto pudo
    // grabarlos después de la comprobación).
    EXPECT_THROW(portapapeles.Pega(db, QStringLiteral("RAIZ12E40D8M")), ErrorFormulario);
    EXPECT_EQ(CuentaFilas(db, QStringLiteral("tMenuElemento WHERE idMenu = 8")), 4);
    // La toma copiada se borró después de copiarla.
    Ejecuta(db, QStringLiteral("INSERT INTO tMenu (id, idEncuesta, idDieta, idIngesta, Nombre) "
                               "VALUES (10, 12, 41, 5, 'Cena')"));
    portapapeles.Copia(QStringLiteral("RAIZ12E41D77M"), QStringLiteral("Merienda"),
                       QStringLiteral("Martes"));
    EXPECT_EQ(portapapeles.ImpidePegar(db, QStringLiteral("RAIZ12E41D10M")),
              QStringLiteral("La ingesta copiada ya no existe"));
    try {
        portapapeles.Pega(db, QStringLiteral("RAIZ12E41D10M"));
        ADD_FAILURE() << "se pegó una ingesta que ya no existe";
    } catch (const ErrorFormulario& error) {
        EXPECT_EQ(error.texto(), QStringLiteral("La ingesta copiada ya no existe"));
    }
}

TEST_F(ArbolMenuTest, CargarUnaTomaEnLaComposicion) {
    EXPECT_EQ(PresentadorComposicion::IdMenu(db, 12, 40, 1), 7);
    EXPECT_EQ(PresentadorComposicion::IdMenu(db, 12, 40, 2), std::nullopt);

    // El motor da, para la tortilla, 15 g de hidratos y 5 g de proteínas cada
    // 100 g, y grasas sin dato.
    int consultasReceta = 0;
    const ComposicionReceta motor = [&](int idReceta, double gramos) {
        consultasReceta += idReceta == 900050 ? 1 : 0;
        VectorNutrientes v{};
        v[9] = ValorNutriente::Cantidad(0.15 * gramos);
        v[3] = ValorNutriente::Cantidad(0.05 * gramos);
        v[4] = ValorNutriente::SinDato();
        return v;
    };
    PresentadorComposicion composicion;
    composicion.Carga(db, 7, motor);
    EXPECT_EQ(consultasReceta, 1);
    EXPECT_EQ(composicion.nombre(), QStringLiteral("Desayuno"));
    EXPECT_EQ(composicion.ingesta(), 1);
    EXPECT_EQ(composicion.idDieta(), 40);
    EXPECT_TRUE(composicion.IntercambiosDisponibles());
    EXPECT_TRUE(composicion.informaIntercambios);
    EXPECT_EQ(composicion.vista, VistaComposicion::Intercambios);
    EXPECT_FALSE(composicion.Cambiado());

    // Sin el complemento, por Orden.
    const auto& filas = composicion.Filas();
    ASSERT_EQ(filas.size(), 3);
    struct Esperada {
        int id;
        QChar tipo;
        int grupo;
        double bruto, hc, p, g, neto;
    };
    const Esperada esperadas[] = {
        // 250 g de leche: 4.8 × 1 × 250 / 1000 = 1.2; 3.2 → 0.8; 3.6 → 0.9.
        {900001, u'A', 1, 250, 1.2, 0.8, 0.9, 250},
        // 200 g de tortilla: 30 g de hidratos / 10 = 3; 10 g de proteínas / 10
        // = 1; comestible (300 × 0.8 + 100) / 400 × 200 = 170.
        {900050, u'R', 0, 200, 3, 1, 0, 170},
        // 60 g de pan: 50 × 0.8 × 60 / 1000 = 2.4; trazas y sin dato, 0.
        {900002, u'A', 2, 60, 2.4, 0, 0, 48},
    };
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(filas[i].id, esperadas[i].id);
        EXPECT_EQ(filas[i].tipo, esperadas[i].tipo);
        EXPECT_EQ(filas[i].grupo, esperadas[i].grupo);
        EXPECT_NEAR(filas[i].bruto, esperadas[i].bruto, 1e-9);
        EXPECT_NEAR(filas[i].hc, esperadas[i].hc, 1e-9);
        EXPECT_NEAR(filas[i].p, esperadas[i].p, 1e-9);
        EXPECT_NEAR(filas[i].g, esperadas[i].g, 1e-9);
        EXPECT_NEAR(filas[i].neto, esperadas[i].neto, 1e-9);
    }
    EXPECT_EQ(filas[2].grupo2, 5);
    EXPECT_FALSE(composicion.PuedeGrabarReceta());

    // Cambiar la cantidad de la tortilla mantiene sus intercambios por gramo.
    const CambioComposicion cambio = composicion.CambiaCantidad(1, 100);
    ASSERT_TRUE(cambio.intercambios);
    EXPECT_EQ(cambio.intercambios->grupo, 15);
    EXPECT_NEAR(cambio.intercambios->hc, -1.5, 1e-9);
    EXPECT_NEAR(filas[1].neto, 85, 1e-9);

    composicion.Carga(db, 9, motor);
    EXPECT_FALSE(composicion.IntercambiosDisponibles());
    EXPECT_FALSE(composicion.informaIntercambios);
    EXPECT_EQ(composicion.vista, VistaComposicion::Componentes);
    EXPECT_THROW(composicion.Carga(db, 999, motor), ErrorBaseDeDatos);
}

// Un alimento y una receta que ya no están en sus tablas siguen en la toma:
// se ven, sin nutrientes, y grabar la toma los conserva.
TEST_F(ArbolMenuTest, LosElementosPerdidosNoSeQuitanAlGrabar) {
    Ejecuta(db, QStringLiteral("INSERT INTO tMenuElemento (idMenu, idElemento, \"Tipo "
                               "Elemento\", Cantidad, Orden) VALUES (9, 999991, 'A', 40, 2), "
                               "(9, 999992, 'R', 70, 3)"));
    PresentadorComposicion composicion;
    composicion.Carga(db, 9, [](int, double) { return VectorNutrientes{}; });
    const auto& filas = composicion.Filas();
    ASSERT_EQ(filas.size(), 3);
    EXPECT_EQ(filas[1].nombre, QStringLiteral("Alimento no encontrado (id 999991)"));
    EXPECT_EQ(filas[2].nombre, QStringLiteral("Receta no encontrada (id 999992)"));
    EXPECT_EQ(filas[1].bruto, 40);
    EXPECT_EQ(filas[2].bruto, 70);
    EXPECT_EQ(filas[1].hc + filas[1].p + filas[1].g + filas[1].neto, 0);

    composicion.Quita(2);
    trofalia::surveys::RepositorioEstudios(db).GrabaToma(
        9, trofalia::surveys::ElementosDeComposicion(composicion));
    EXPECT_EQ(CuentaFilas(db, QStringLiteral("tMenuElemento WHERE idMenu = 9 AND idElemento = "
                                             "999991 AND Cantidad = 40")),
              1);
    EXPECT_EQ(CuentaFilas(db, QStringLiteral("tMenuElemento WHERE idMenu = 9")), 2);
}
