// El asistente de la dieta por intercambios sin ventanas: el paso de una
// página a otra, el aviso de un patrón sin reparto, los complementos, la
// grabación de un patrón y la terminación del diseño.
#include <gtest/gtest.h>

#include <array>
#include <functional>

#include "core/basededatos.h"
#include "diets/presentadordietaintercambios.h"
#include "support/basedeprueba.h"

using namespace trofalia::diets;
using trofalia::core::Ejecuta;
using trofalia::core::ErrorBaseDeDatos;
using trofalia::core::ValorEscalar;
using trofalia::pruebas::BaseDePrueba;
using trofalia::pruebas::CuentaFilas;

namespace {

struct DatosPatron {
    QString nombre;
    double hc;
    double p;
    double g;
    std::array<double, kTomasDia> d;
    // Reparto de los hidratos de cada toma usada: grupo y factor.
    std::vector<std::pair<int, double>> reparto;
};

// 50 % hidratos, 20 % proteínas, 30 % grasas; 1800 kcal sin alcohol en cinco
// tomas; los hidratos de cada toma, mitad cereales, 30 % fruta y 20 % lácteos
// magros.
const DatosPatron kEstandar{
    QStringLiteral("Prueba estándar"), 50, 20, 30, {20, 10, 35, 10, 25, 0, 0},
    {{1, 0.5}, {7, 0.3}, {8, 0.2}}};

}  // namespace

class PresentadorDietaIntercambiosTest : public BaseDePrueba {
protected:
    void SetUp() override {
        BaseDePrueba::SetUp();
        Ejecuta(db, QStringLiteral("INSERT INTO tEncuesta (idPaciente, Nombre, Tipo) "
                                   "VALUES (7, 'Plan', 'I')"));
        idEncuesta = ValorEscalar(db, QStringLiteral("SELECT MAX(id) FROM tEncuesta")).toInt();
    }

    int insertaPatron(const DatosPatron& datos) {
        QVariantList valores = {datos.nombre, datos.hc, datos.p, datos.g};
        for (double d : datos.d) {
            valores << d;
        }
        Ejecuta(db,
                QStringLiteral("INSERT INTO mPatronesIntercambio (Nombre, Descripcion, "
                               "DeUsuario, Hc, P, G, E, EA, D1, D2, D3, D4, D5, D6, D7) VALUES "
                               "(?, 'De prueba', FALSE, ?, ?, ?, 1800, 0, ?, ?, ?, ?, ?, ?, ?)"),
                valores);
        const int id = ValorEscalar(db,
                                    QStringLiteral("SELECT id FROM mPatronesIntercambio "
                                                   "WHERE Nombre = ?"),
                                    {datos.nombre})
                           .toInt();
        for (int toma = 1; toma <= kTomasDia; ++toma) {
            if (datos.d[toma - 1] <= 0) {
                continue;
            }
            for (const auto& [grupo, factor] : datos.reparto) {
                Ejecuta(db,
                        QStringLiteral("INSERT INTO mPatronesIntercambioDetalle "
                                       "(id, idMenu, idGrupoIntercambio, Factor) "
                                       "VALUES (?, ?, ?, ?)"),
                        {id, toma, grupo, factor});
            }
        }
        return id;
    }

    // Abre el asistente con el patrón elegido y llega a la matriz.
    void llegaALaMatriz(PresentadorDietaIntercambios& asistente, int idPatron) {
        asistente.Abrir(7, idEncuesta, 3);
        asistente.EligePatron(idPatron);
        ASSERT_TRUE(asistente.Inicia());
        ASSERT_TRUE(asistente.RepartoInicialPulsado());
        asistente.RepartoFinal();
        ASSERT_EQ(asistente.pagina(), PaginaAsistente::Matriz);
    }

    int idEncuesta = 0;
};

TEST_F(PresentadorDietaIntercambiosTest, LasPaginasSoloCambianCuandoLoPermitenSusReglas) {
    DatosPatron incompleto = kEstandar;
    incompleto.nombre = QStringLiteral("Prueba al 90 %");
    incompleto.d = {20, 10, 35, 10, 15, 0, 0};
    const int estandar = insertaPatron(kEstandar);
    const int alNoventa = insertaPatron(incompleto);

    enum class Boton { Inicio, SiguienteTab, PrimerReparto, SegundoReparto, Atras };
    struct Paso {
        Boton boton;
        PaginaAsistente pagina;
    };
    struct Caso {
        int idPatron;
        std::vector<Paso> pasos;
    };
    using P = PaginaAsistente;
    const std::vector<Caso> casos = {
        {estandar,
         {{Boton::SiguienteTab, P::Eleccion},
          {Boton::PrimerReparto, P::Eleccion},
          {Boton::Inicio, P::Distribucion},
          {Boton::SegundoReparto, P::Distribucion},
          {Boton::Atras, P::Eleccion},
          {Boton::SiguienteTab, P::Distribucion},
          {Boton::PrimerReparto, P::RepartoInicial},
          {Boton::SegundoReparto, P::Matriz},
          {Boton::Atras, P::RepartoInicial},
          {Boton::Atras, P::Distribucion}}},
        {alNoventa, {{Boton::Inicio, P::Distribucion}, {Boton::PrimerReparto, P::Distribucion}}},
    };
    for (const Caso& caso : casos) {
        PresentadorDietaIntercambios asistente(db);
        asistente.Abrir(7, idEncuesta, 3);
        asistente.EligePatron(caso.idPatron);
        for (std::size_t i = 0; i < caso.pasos.size(); ++i) {
            switch (caso.pasos[i].boton) {
                case Boton::Inicio:
                    asistente.Inicia();
                    break;
                case Boton::SiguienteTab:
                    asistente.VuelveADistribucion();
                    break;
                case Boton::PrimerReparto:
                    asistente.RepartoInicialPulsado();
                    break;
                case Boton::SegundoReparto:
                    asistente.RepartoFinal();
                    break;
                case Boton::Atras:
                    asistente.Retrocede();
                    break;
            }
            EXPECT_EQ(asistente.pagina(), caso.pasos[i].pagina)
                << "patrón " << caso.idPatron << ", paso " << i;
        }
    }
}

TEST_F(PresentadorDietaIntercambiosTest, CargarUnPatronLlenaElCalculoYLasTomas) {
    const int id = insertaPatron(kEstandar);
    PresentadorDietaIntercambios asistente(db);
    asistente.Abrir(7, idEncuesta, 3);
    asistente.EligePatron(id);
    EXPECT_EQ(asistente.DescripcionElegido(), QStringLiteral("De prueba"));
    ASSERT_TRUE(asistente.Inicia());
    const CalculoDieta& calculo = asistente.calculo();
    EXPECT_DOUBLE_EQ(calculo.energia(), 1800);
    EXPECT_DOUBLE_EQ(calculo.porcentaje(Macro::Proteinas), 20);
    EXPECT_DOUBLE_EQ(calculo.reparto(3), 35);
    EXPECT_TRUE(calculo.tomaUsada(5));
    EXPECT_FALSE(calculo.tomaUsada(6));
    EXPECT_TRUE(asistente.PuedeRepartoInicial());
}

TEST_F(PresentadorDietaIntercambiosTest, SoloUnCambioDeTomaUsadaTocaSuFilaDeLaMatriz) {
    PresentadorDietaIntercambios asistente(db);
    llegaALaMatriz(asistente, insertaPatron(kEstandar));
    const PosicionCelda cereales{TipoVector::Hidratos, 1, 1};
    const PosicionCelda resopon{TipoVector::Hidratos, 6, 1};
    ASSERT_TRUE(asistente.matriz().AlternaBloqueo(cereales));
    ASSERT_EQ(asistente.matriz().estado(resopon), EstadoCelda::Inactiva);

    EXPECT_FALSE(asistente.FijaReparto(1, 15));
    EXPECT_EQ(asistente.matriz().estado(cereales), EstadoCelda::Bloqueada);
    EXPECT_FALSE(asistente.MarcaToma(6, true));
    EXPECT_EQ(asistente.matriz().estado(resopon), EstadoCelda::Libre);
    EXPECT_FALSE(asistente.FijaReparto(1, 0));
    EXPECT_FALSE(asistente.calculo().tomaUsada(1));
    EXPECT_EQ(asistente.matriz().estado(cereales), EstadoCelda::Inactiva);
}

TEST_F(PresentadorDietaIntercambiosTest, IniciarConElMismoPatronConservaLosBloqueos) {
    const int id = insertaPatron(kEstandar);
    PresentadorDietaIntercambios asistente(db);
    llegaALaMatriz(asistente, id);
    const PosicionCelda cereales{TipoVector::Hidratos, 1, 1};
    ASSERT_TRUE(asistente.matriz().AlternaBloqueo(cereales));
    for (int pagina = 3; pagina > 0; --pagina) {
        asistente.Retrocede();
    }
    ASSERT_EQ(asistente.pagina(), PaginaAsistente::Eleccion);
    ASSERT_TRUE(asistente.Inicia());
    ASSERT_TRUE(asistente.RepartoInicialPulsado());
    asistente.RepartoFinal();
    EXPECT_EQ(asistente.matriz().estado(cereales), EstadoCelda::Bloqueada);
}

TEST_F(PresentadorDietaIntercambiosTest, UnPatronSinRepartoSeAvisaPorSuNombre) {
    DatosPatron sinReparto = kEstandar;
    sinReparto.nombre = QStringLiteral("Sin reparto");
    sinReparto.reparto.clear();
    const int id = insertaPatron(sinReparto);
    PresentadorDietaIntercambios asistente(db);
    asistente.Abrir(7, idEncuesta, 3);
    asistente.EligePatron(id);
    ASSERT_TRUE(asistente.Inicia());
    ASSERT_TRUE(asistente.RepartoInicialPulsado());
    const std::vector<Aviso> avisos = asistente.RepartoFinal();
    ASSERT_EQ(avisos.size(), 1u);
    EXPECT_EQ(avisos[0].texto, MensajePatronSinReparto(QStringLiteral("Sin reparto")));
    EXPECT_TRUE(avisos[0].texto.contains(QStringLiteral("Sin reparto")));
    EXPECT_EQ(asistente.pagina(), PaginaAsistente::Matriz);
}

TEST_F(PresentadorDietaIntercambiosTest, LosComplementosSeRestanDeLoQueQuedaPorCompletar) {
    const int idComplemento =
        ValorEscalar(db, QStringLiteral("SELECT COALESCE(MAX(id), 0) + 1 FROM mEnteralesAlimentos"))
            .toInt();
    Ejecuta(db, QStringLiteral("INSERT INTO mEnteralesAlimentos (id, Nombre) VALUES (?, 'Batido')"),
            {idComplemento});
    // Por 100 g: 400 kcal, 50 g de hidratos, 15 de proteínas y 10 de grasas.
    Ejecuta(db,
            QStringLiteral("INSERT INTO mEnteralesComponentesAlimentos (idAlimento, idComponente, "
                           "Valor) VALUES (?, 1, 400), (?, 10, 50), (?, 4, 15), (?, 5, 10)"),
            {idComplemento, idComplemento, idComplemento, idComplemento});
    const int id = insertaPatron(kEstandar);
    PresentadorDietaIntercambios asistente(db);
    asistente.Abrir(7, idEncuesta, 3);
    asistente.EligePatron(id);
    ASSERT_TRUE(asistente.Inicia());
    const ComplementoCatalogo* batido = nullptr;
    for (const ComplementoCatalogo& complemento : asistente.CatalogoComplementos()) {
        if (complemento.id == idComplemento) {
            batido = &complemento;
        }
    }
    ASSERT_NE(batido, nullptr);
    ASSERT_FALSE(asistente.complementos().Agrega(*batido, 100, 4));
    asistente.AplicaComplementos();
    // 1800 kcal sin alcohol menos 400 del batido; 1800 × 20 % / 4 = 90 g de
    // proteínas menos 15.
    EXPECT_DOUBLE_EQ(asistente.calculo().energiaACompletar(), 1400);
    EXPECT_NEAR(asistente.calculo().gramosACompletar(Macro::Proteinas), 75, 0.05);
    EXPECT_TRUE(asistente.calculo().tomaConComplementos(4));
    EXPECT_FALSE(asistente.calculo().tomaConComplementos(6));
}

TEST_F(PresentadorDietaIntercambiosTest, GrabarUnPatronRechazaUnNombreRepetidoYEligeElNuevo) {
    const int id = insertaPatron(kEstandar);
    PresentadorDietaIntercambios asistente(db);
    llegaALaMatriz(asistente, id);
    const int antes = CuentaFilas(db, QStringLiteral("mPatronesIntercambio"));

    EXPECT_EQ(asistente.GrabaPatronComo(QStringLiteral("   ")).estado,
              EstadoGrabacionPatron::SinNombre);
    const GrabacionPatron repetido = asistente.GrabaPatronComo(QStringLiteral("PRUEBA estándar"));
    EXPECT_EQ(repetido.estado, EstadoGrabacionPatron::NombreRepetido);
    EXPECT_EQ(repetido.aviso.titulo, QStringLiteral("NOMBRE REPETIDO"));
    EXPECT_EQ(CuentaFilas(db, QStringLiteral("mPatronesIntercambio")), antes);

    const GrabacionPatron grabado = asistente.GrabaPatronComo(QStringLiteral("  Mi reparto "));
    EXPECT_EQ(grabado.estado, EstadoGrabacionPatron::Grabado);
    EXPECT_EQ(
        grabado.aviso.texto,
        QStringLiteral("El patrón 'Mi reparto' ha sido grabado e incorporado correctamente."));
    EXPECT_EQ(CuentaFilas(db, QStringLiteral("mPatronesIntercambio")), antes + 1);
    const int nuevo = ValorEscalar(db, QStringLiteral("SELECT id FROM mPatronesIntercambio "
                                                      "WHERE Nombre = 'Mi reparto'"))
                          .toInt();
    EXPECT_EQ(asistente.idPatronElegido(), nuevo);
    EXPECT_EQ(asistente.DescripcionElegido(), QStringLiteral("Distribución del Usuario"));
    EXPECT_EQ(asistente.patrones().size(), antes + 1);
}

TEST_F(PresentadorDietaIntercambiosTest, VolverAlPatronDeAntesTrasGrabarLaMatrizLaReparte) {
    const int estandar = insertaPatron(kEstandar);
    PresentadorDietaIntercambios asistente(db);
    llegaALaMatriz(asistente, estandar);
    const PosicionCelda cereales{TipoVector::Hidratos, 1, 1};
    asistente.matriz().CambiaCelda(cereales, 3.0);
    ASSERT_DOUBLE_EQ(asistente.matriz().valor(cereales), 3.0);
    ASSERT_EQ(asistente.GrabaPatronComo(QStringLiteral("Mi reparto")).estado,
              EstadoGrabacionPatron::Grabado);

    for (int pagina = 3; pagina > 0; --pagina) {
        asistente.Retrocede();
    }
    asistente.EligePatron(estandar);
    ASSERT_TRUE(asistente.Inicia());
    ASSERT_TRUE(asistente.RepartoInicialPulsado());
    asistente.RepartoFinal();
    // El desayuno otra vez según el patrón estándar: 1800 kcal × 50 % × 20 %
    // / 37500 = 4.8 intercambios; la mitad de cereales (2.4), 30 % de fruta
    // (1.44 → 1.4) y 20 % de lácteos (0.96 → 1.0).
    for (const auto& [grupo, esperado] :
         {std::pair(1, 2.4), std::pair(7, 1.4), std::pair(8, 1.0)}) {
        EXPECT_NEAR(asistente.matriz().valor({TipoVector::Hidratos, 1, grupo}), esperado, 1e-9)
            << "grupo " << grupo;
    }
}

TEST_F(PresentadorDietaIntercambiosTest, TerminarEscribeElDiaConSusTomasYSuValoracion) {
    PresentadorDietaIntercambios asistente(db);
    llegaALaMatriz(asistente, insertaPatron(kEstandar));
    const TerminoDiseno termino = asistente.Termina();
    ASSERT_FALSE(termino.aviso);
    ASSERT_TRUE(termino.dia);
    EXPECT_EQ(ValorEscalar(db,
                           QStringLiteral("SELECT idIntercambioAsociado FROM tDieta "
                                          "WHERE idEncuesta = ? AND Dia = 3"),
                           {idEncuesta})
                  .toInt(),
              termino.dia->idIntercambio);
    EXPECT_EQ(termino.dia->ingestas, 5);
    EXPECT_EQ(CuentaFilas(db, QStringLiteral("tMenu WHERE idDieta = %1").arg(termino.dia->idDieta)),
              5);
    EXPECT_EQ(
        CuentaFilas(
            db,
            QStringLiteral("tIntercambiosDetalle WHERE id = %1").arg(termino.dia->idIntercambio)),
        119);
}

TEST_F(PresentadorDietaIntercambiosTest, NoSeTerminaUnaDietaIncoherenteNiTrasUnFallo) {
    // Con el 90 % de hidratos, todo en cereales, y el 5 % de proteínas, los
    // cereales ya traen más proteína (43,2 × 0,12 = 5,2 intercambios) que la
    // de la dieta (2,25): no queda nada que repartir.
    const DatosPatron incoherente{QStringLiteral("Incoherente"), 90,        5, 5,
                                  {30, 0, 40, 0, 30, 0, 0},      {{1, 1.0}}};
    PresentadorDietaIntercambios asistente(db);
    llegaALaMatriz(asistente, insertaPatron(incoherente));
    const TerminoDiseno rechazo = asistente.Termina();
    ASSERT_TRUE(rechazo.aviso);
    EXPECT_EQ(rechazo.aviso->texto, kDietaIncoherente);
    EXPECT_FALSE(rechazo.dia);
    EXPECT_EQ(CuentaFilas(db, QStringLiteral("tDieta")), 0);

    PresentadorDietaIntercambios otro(db);
    llegaALaMatriz(otro, insertaPatron(kEstandar));
    trofalia::pruebas::ProvocaFallo(db, QStringLiteral("fallo"), QStringLiteral("INSERT"),
                                    QStringLiteral("tIntercambiosDetalle"),
                                    QStringLiteral("NEW.idGrupoIntercambio = 17"));
    EXPECT_THROW(otro.Termina(), ErrorBaseDeDatos);
    EXPECT_EQ(otro.pagina(), PaginaAsistente::Matriz);
    for (const char* tabla : {"tDieta", "tMenu", "tIntercambios", "tIntercambiosDetalle"}) {
        EXPECT_EQ(CuentaFilas(db, QString::fromLatin1(tabla)), 0) << tabla;
    }
}
