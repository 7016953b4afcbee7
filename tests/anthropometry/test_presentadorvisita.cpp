// La lógica de la visita sin ventana: apertura, reglas de edad, medidas
// tecleadas, peso de referencia en vigor, validación, cambios, grabación,
// fecha de una visita pasada y modelo del informe.
#include <gtest/gtest.h>

#include <cmath>

#include "anthropometry/presentadorvisita.h"
#include "anthropometry/referenciaelegida.h"
#include "core/basededatos.h"
#include "core/errorformulario.h"
#include "support/basedeprueba.h"

using namespace trofalia::anthropometry;
using trofalia::core::Ejecuta;
using trofalia::core::ErrorFormulario;
using trofalia::core::InsertaYDevuelveClave;
using trofalia::core::ValorEscalar;
using trofalia::pruebas::BaseDePrueba;

namespace {

const QDate kHoy(2026, 3, 1);

// Un cálculo de gasto que deja ver qué recibe: el peso en milésimas más el
// grado, y 10 kcal por cada paso de la situación.
class GastoDePrueba : public CalculoGastoVisita {
public:
    QStringList NombresGrados() const override {
        return {QStringLiteral("Reposo"), QStringLiteral("Ligera"), QStringLiteral("Moderada"),
                QStringLiteral("Intensa"), QStringLiteral("Muy intensa")};
    }
    QString DescripcionGrado(int grado) const override {
        return QStringLiteral("Grado %1").arg(grado);
    }
    int Estimacion(int grado, const QString&, double peso, double talla, double) const override {
        return peso > 0 && talla > 0 ? static_cast<int>(std::lround(peso * 1000)) + grado : 0;
    }
    int SegunSituacion(int total, EstadoFisiologico estado) const override {
        return total + 10 * static_cast<int>(estado);
    }
};

}  // namespace

class PresentadorVisitaTest : public BaseDePrueba {
protected:
    void SetUp() override {
        BaseDePrueba::SetUp();
        visita.emplace(db, gasto);
    }
    int paciente(const char* sexo, const QDate& nacimiento) {
        return InsertaYDevuelveClave(
            db,
            QStringLiteral("INSERT INTO tPaciente (Apellidos, Nombres, Sexo, FechaNacimiento, "
                           "Visible) VALUES ('Prueba', 'Visita', ?, ?, TRUE)"),
            {QString::fromLatin1(sexo), nacimiento});
    }
    // Una visita básica nueva de una mujer de 36 años.
    PresentadorVisita& nuevaDeAdulta() {
        EXPECT_EQ(visita->Abre(-1, paciente("F", QDate(1990, 1, 10)), false, kHoy),
                  PresentadorVisita::Apertura::Abierta);
        return *visita;
    }

    GastoDePrueba gasto;
    std::optional<PresentadorVisita> visita;
};

TEST_F(PresentadorVisitaTest, LoQueNoExisteNoSeAbre) {
    EXPECT_EQ(visita->Abre(-1, 999, false, kHoy), PresentadorVisita::Apertura::SinPaciente);
    const int id = paciente("M", QDate(1980, 5, 5));
    EXPECT_EQ(visita->Abre(4242, id, false, kHoy), PresentadorVisita::Apertura::SinVisita);
}

TEST_F(PresentadorVisitaTest, EdadEnAniosYSituacionesQueSeOfrecen) {
    // Meses de calendario hasta el 1-3-2026; años = meses / 12 con las mitades
    // al par.
    const struct {
        const char* sexo;
        QDate nacimiento;
        double meses;
        int anios;
        int situaciones;
    } casos[] = {
        {"F", QDate(2015, 9, 20), 126, 10, 1},  // 10,5 → 10
        {"F", QDate(2014, 9, 5), 138, 12, 1},   // 11,5 → 12
        {"F", QDate(2008, 3, 1), 216, 18, 1},   // 216 meses justos: todavía no adulta
        {"F", QDate(2008, 2, 1), 217, 18, 3},   // 217 meses: adulta, las tres
        {"M", QDate(1990, 1, 10), 434, 36, 1},  // un hombre, solo la primera
    };
    for (const auto& c : casos) {
        ASSERT_EQ(visita->Abre(-1, paciente(c.sexo, c.nacimiento), false, kHoy),
                  PresentadorVisita::Apertura::Abierta);
        EXPECT_EQ(visita->edadMeses(), c.meses) << c.nacimiento.toString().toStdString();
        EXPECT_EQ(visita->edadAnios(), c.anios) << c.nacimiento.toString().toStdString();
        EXPECT_EQ(visita->estados().size(), c.situaciones) << c.nacimiento.toString().toStdString();
        EXPECT_EQ(visita->estados().value(0).id, 1);
    }
}

TEST_F(PresentadorVisitaTest, MedidasTecleadasConPuntoOComa) {
    PresentadorVisita& v = nuevaDeAdulta();
    const struct {
        int medida;
        const char* texto;
        double valor;
    } casos[] = {
        {1, "70,5", 70.5}, {1, "abc", 0}, {1, "0", 0},       {1, "-3", 0},
        {7, "82.5", 82.5}, {7, "", 0},    {2, "175", 175.0},
    };
    for (const auto& c : casos) {
        const int fila = v.EscribeMedida(c.medida, QString::fromUtf8(c.texto));
        ASSERT_GE(fila, 0);
        EXPECT_EQ(v.medidas()[fila].valor, c.valor) << c.texto;
        if (c.valor == 0) {
            EXPECT_EQ(v.medidas()[fila].percentil, 0) << c.texto;
        }
    }
    EXPECT_EQ(v.EscribeMedida(12, QStringLiteral("10")), -1) << "sin referencia no está";
    const int talla = v.EscribeMedida(2, QStringLiteral("250"));
    EXPECT_EQ(v.medidas()[talla].percentil, -1) << "fuera del P2-P98: N/D";
}

TEST_F(PresentadorVisitaTest, PesoEnVigorComoNumeroYGastoQueLoUsa) {
    PresentadorVisita& v = nuevaDeAdulta();
    EXPECT_FALSE(v.pesoEnVigor().has_value()) << "sin talla no hay propuesta de adulto";
    EXPECT_EQ(v.gasto(), 0);
    v.EscribeMedida(1, QStringLiteral("70"));
    v.EscribeMedida(2, QStringLiteral("175"));
    // 22 × 1,75² = 67,375, que se muestra y se usa como 67,38.
    ASSERT_TRUE(v.pesoEnVigor().has_value());
    EXPECT_DOUBLE_EQ(*v.pesoEnVigor(), 67.38);
    EXPECT_FALSE(v.pesoFijado());
    EXPECT_EQ(v.gasto(), 67380 + 2);
    v.CambiaComplexion(2);
    EXPECT_DOUBLE_EQ(*v.pesoEnVigor(), 74.11) << "1,1 × 67,375 = 74,1125";
    v.EscribePesoReferencia(QStringLiteral("65,5"));
    EXPECT_TRUE(v.pesoFijado());
    EXPECT_DOUBLE_EQ(*v.pesoEnVigor(), 65.5);
    EXPECT_EQ(v.gasto(), 65500 + 2);
    v.CambiaComplexion(0);
    EXPECT_DOUBLE_EQ(*v.pesoEnVigor(), 65.5) << "el peso fijado se mantiene";
    v.EscribePesoReferencia(QStringLiteral("nada"));
    EXPECT_DOUBLE_EQ(*v.pesoEnVigor(), 65.5);
    v.CambiaGrado(4);
    EXPECT_EQ(v.gasto(), 65500 + 4);
    v.CambiaEstado(EstadoFisiologico::Lactancia);
    EXPECT_EQ(v.gastoSegunSituacion(), 65504 + 30);
}

TEST_F(PresentadorVisitaTest, ValidaLosCamposTecleados) {
    PresentadorVisita& v = nuevaDeAdulta();
    const struct {
        CamposVisita campos;
        double grasa, habitual, objetivo;
        int errores;
    } casos[] = {
        {{QStringLiteral("24"), QStringLiteral("70,5"), QStringLiteral("30"),
          QStringLiteral("65.5"), QString(), 6},
         24,
         70.5,
         65.5,
         0},
        {{QString(), QString(), QString(), QString(), QString(), 0}, 0, 0, 0, 0},
        {{QStringLiteral("abc"), QStringLiteral("70,5"), QString(), QStringLiteral("-2"), QString(),
          0},
         0,
         0,
         0,
         2},
    };
    for (const auto& c : casos) {
        if (c.errores > 0) {
            try {
                v.Valida(c.campos);
                ADD_FAILURE() << "debía rechazar " << c.campos.grasa.toStdString();
            } catch (const ErrorFormulario& error) {
                // La primera línea presenta la lista.
                EXPECT_EQ(error.lineas().size(), c.errores + 1);
                EXPECT_TRUE(error.texto().contains(QStringLiteral("«abc»")));
            }
            continue;
        }
        const DatosVisita d = v.Valida(c.campos);
        EXPECT_EQ(d.grasa, c.grasa);
        EXPECT_EQ(d.pesoHabitual, c.habitual) << "la coma vale igual que en las medidas";
        EXPECT_EQ(d.pesoObjetivo, c.objetivo);
    }
}

TEST_F(PresentadorVisitaTest, GrabaReabreYSabeQueCambio) {
    PresentadorVisita& v = nuevaDeAdulta();
    const CamposVisita vacios = v.camposIniciales();
    EXPECT_FALSE(v.HayCambios(vacios));
    v.EscribeMedida(1, QStringLiteral("70"));
    v.EscribeMedida(2, QStringLiteral("175"));
    EXPECT_TRUE(v.HayCambios(vacios));
    v.CambiaEstado(EstadoFisiologico::Gestacion);
    CamposVisita campos = vacios;
    campos.pesoHabitual = QStringLiteral("70,5");
    campos.resumen = QStringLiteral("Primera visita");
    const int id = v.Graba(campos, kHoy);
    ASSERT_GT(id, 0);

    ASSERT_EQ(v.Abre(id, v.datos().idPaciente, true, kHoy.addDays(3)),
              PresentadorVisita::Apertura::Abierta);
    EXPECT_FALSE(v.datos().detallada) << "el tipo es el guardado";
    EXPECT_EQ(v.datos().fecha, kHoy) << "la fecha es la guardada";
    EXPECT_EQ(v.estado(), EstadoFisiologico::Gestacion);
    EXPECT_EQ(v.camposIniciales().pesoHabitual, QStringLiteral("70.5"));
    EXPECT_EQ(v.camposIniciales().resumen, QStringLiteral("Primera visita"));
    EXPECT_EQ(v.gasto(), 67380 + 2) << "el total guardado, sin recalcular";
    EXPECT_FALSE(v.HayCambios(v.camposIniciales()));
    CamposVisita otro = v.camposIniciales();
    otro.resumen = QStringLiteral("Otra cosa");
    EXPECT_TRUE(v.HayCambios(otro));

    // Un estudio 8+8+8 de la visita manda sobre el total guardado.
    Ejecuta(db, QStringLiteral("INSERT INTO tPacienteGasto888 (idVisita, GETotal) VALUES (?, ?)"),
            {id, 2450});
    ASSERT_EQ(v.Abre(id, v.datos().idPaciente, false, kHoy), PresentadorVisita::Apertura::Abierta);
    EXPECT_EQ(v.gasto(), 2450);
    EXPECT_EQ(v.origen(), OrigenGasto::Estudio888);
    EXPECT_FALSE(v.gastoPorGrado());
    v.EscribeMedida(1, QStringLiteral("80"));
    EXPECT_EQ(v.gasto(), 2450) << "el total de un estudio no se recalcula";

    // Una visita un mes después ve lo guardado en la anterior.
    ASSERT_EQ(v.Abre(-1, v.datos().idPaciente, false, kHoy.addMonths(1)),
              PresentadorVisita::Apertura::Abierta);
    EXPECT_EQ(v.UltimasMedidas(v.filaDeMedida(1)),
              QStringList{QStringLiteral("01/03/2026: 70.00")});
    EXPECT_EQ(v.UltimasMedidas(v.filaDeMedida(7)), QStringList{QStringLiteral("01/03/2026: 0.00")});
}

TEST(FechaDeVisita, NiFuturaNiAnteriorAlNacimiento) {
    const QDate nacimiento(2015, 9, 20);
    const struct {
        QDate fecha;
        const char* error;  // parte del mensaje; vacío si se acepta
    } casos[] = {
        {kHoy, ""},
        {QDate(2025, 12, 1), ""},
        {nacimiento, ""},
        {QDate(2015, 9, 19), "anterior al nacimiento del paciente (20/09/2015)"},
        {kHoy.addDays(1), "posterior a hoy (01/03/2026)"},
        {QDate(), "dd/mm/aaaa"},
    };
    for (const auto& c : casos) {
        const QString error = ErrorDeFechaDeVisita(c.fecha, nacimiento, kHoy);
        const QString esperado = QString::fromUtf8(c.error);
        if (esperado.isEmpty()) {
            EXPECT_TRUE(error.isEmpty()) << error.toStdString();
        } else {
            EXPECT_TRUE(error.contains(esperado)) << error.toStdString();
        }
    }
}

// Otro puesto graba la misma visita: la grabación de este se rechaza; si el
// usuario sigue editando, la siguiente sustituye a sabiendas lo del otro.
TEST_F(PresentadorVisitaTest, SeguirEditandoTrasUnConflictoGrabaLoPropio) {
    PresentadorVisita& v = nuevaDeAdulta();
    v.EscribeMedida(1, QStringLiteral("70"));
    const int id = v.Graba(v.camposIniciales(), kHoy);
    ASSERT_EQ(v.Abre(id, v.datos().idPaciente, false, kHoy), PresentadorVisita::Apertura::Abierta);
    Ejecuta(otraConexion(),
            QStringLiteral("UPDATE tVisitas SET Resumen = 'Del otro puesto', Version = Version + "
                           "1 WHERE id = ?"),
            {id});
    CamposVisita campos = v.camposIniciales();
    campos.resumen = QStringLiteral("De este puesto");
    try {
        v.Graba(campos, kHoy);
        FAIL() << "la versión superada se grabó";
    } catch (const trofalia::core::ErrorConflictoEdicion& conflicto) {
        v.SigueEditandoSobre(conflicto.versionActual());
    }
    v.Graba(campos, kHoy);
    EXPECT_EQ(ValorEscalar(db, QStringLiteral("SELECT Resumen FROM tVisitas WHERE id = ?"), {id})
                  .toString(),
              QStringLiteral("De este puesto"));
}

TEST_F(PresentadorVisitaTest, UnaVisitaNuevaPuedeLlevarUnDiaAnterior) {
    // Una niña de 10 años y medio el 1-3-2026 (126 meses): un año antes tenía
    // 114 meses.
    ASSERT_EQ(visita->Abre(-1, paciente("F", QDate(2015, 9, 20)), false, kHoy),
              PresentadorVisita::Apertura::Abierta);
    PresentadorVisita& v = *visita;
    const CamposVisita campos = v.camposIniciales();
    const int fila = v.EscribeMedida(1, QStringLiteral("30"));
    const double percentilHoy = v.medidas()[fila].percentil;
    ASSERT_GT(percentilHoy, 0);

    EXPECT_THROW(v.CambiaFecha(kHoy.addDays(1), kHoy), ErrorFormulario);
    EXPECT_THROW(v.CambiaFecha(QDate(2015, 9, 1), kHoy), ErrorFormulario);
    EXPECT_EQ(v.datos().fecha, kHoy) << "una fecha rechazada no cambia nada";
    EXPECT_EQ(v.edadMeses(), 126);

    v.CambiaFecha(QDate(2025, 3, 1), kHoy);
    EXPECT_EQ(v.datos().fecha, QDate(2025, 3, 1));
    EXPECT_EQ(v.edadMeses(), 114);
    const int filaAntes = v.filaDeMedida(1);
    ASSERT_GE(filaAntes, 0);
    EXPECT_EQ(v.medidas()[filaAntes].valor, 30) << "lo tecleado se conserva";
    EXPECT_GT(v.medidas()[filaAntes].percentil, percentilHoy)
        << "el mismo peso un año más joven es un percentil mayor";
    EXPECT_TRUE(v.HayCambios(campos));

    const int id = v.Graba(campos, kHoy);
    ASSERT_EQ(v.Abre(id, v.datos().idPaciente, false, kHoy), PresentadorVisita::Apertura::Abierta);
    EXPECT_EQ(v.datos().fecha, QDate(2025, 3, 1)) << "se graba con su fecha, no con hoy";
    EXPECT_EQ(v.edadMeses(), 114);
    EXPECT_THROW(v.CambiaFecha(QDate(2025, 2, 1), kHoy), ErrorFormulario)
        << "la fecha de una visita grabada es fija";

    // Las últimas medidas son las anteriores a la fecha de la visita.
    ASSERT_EQ(v.Abre(-1, v.datos().idPaciente, false, kHoy), PresentadorVisita::Apertura::Abierta);
    EXPECT_EQ(v.UltimasMedidas(v.filaDeMedida(1)),
              QStringList{QStringLiteral("01/03/2025: 30.00")});
    v.CambiaFecha(QDate(2025, 1, 15), kHoy);
    EXPECT_TRUE(v.UltimasMedidas(v.filaDeMedida(1)).isEmpty());
}

TEST_F(PresentadorVisitaTest, LaFechaDecideLasSituacionesQueSeOfrecen) {
    // 217 meses el 1-3-2026 (adulta); un mes antes, 216 (todavía no).
    ASSERT_EQ(visita->Abre(-1, paciente("F", QDate(2008, 2, 1)), false, kHoy),
              PresentadorVisita::Apertura::Abierta);
    PresentadorVisita& v = *visita;
    ASSERT_EQ(v.estados().size(), 3);
    v.CambiaEstado(EstadoFisiologico::Gestacion);
    v.CambiaFecha(QDate(2026, 2, 1), kHoy);
    EXPECT_EQ(v.estados().size(), 1);
    EXPECT_EQ(v.estado(), EstadoFisiologico::Ninguna) << "la situación que ya no se ofrece";
    // Grabar vuelve a comprobar la fecha con el día en que se graba.
    v.CambiaFecha(kHoy, kHoy);
    EXPECT_THROW(v.Graba(v.camposIniciales(), kHoy.addDays(-1)), ErrorFormulario);
}

// La nota del informe dice la referencia elegida y de qué fuente sale cada
// medida: a los 8 años, la OMS no tiene cintura ni brazo (siguen con NCHS).
TEST_F(PresentadorVisitaTest, LaNotaDelInformeDiceDeDondeSalenLosPercentiles) {
    const int id = paciente("M", QDate(2018, 3, 1));
    const struct {
        Referencia referencia;
        const char* nota;
    } casos[] = {
        {Referencia::Oms,
         "Referencias de crecimiento: OMS (0–5 años) y OMS 2007 (5–19 años). OMS 2007 (5-19 "
         "años): Peso, Talla; NCHS 2021-2023: Perímetro de la cintura, Perímetro del brazo."},
        {Referencia::Cdc,
         "Referencias de crecimiento: CDC 2000. CDC 2000: Peso, Talla; NCHS 2021-2023: Perímetro "
         "de la cintura, Perímetro del brazo."},
    };
    for (const auto& c : casos) {
        GuardaReferencia(db, c.referencia);
        ASSERT_EQ(visita->Abre(-1, id, false, kHoy), PresentadorVisita::Apertura::Abierta);
        EXPECT_EQ(visita->referencia(), c.referencia);
        EXPECT_EQ(visita
                      ->Informe(visita->camposIniciales(), {}, QStringLiteral("Prueba, Visita"),
                                QStringLiteral("Datos básicos"))
                      .notaTabla,
                  QString::fromUtf8(c.nota));
    }
}

TEST_F(PresentadorVisitaTest, ModeloDelInforme) {
    PresentadorVisita& v = nuevaDeAdulta();
    v.EscribeMedida(1, QStringLiteral("70"));
    v.EscribeMedida(2, QStringLiteral("175"));
    v.CambiaEstado(EstadoFisiologico::Gestacion);
    CamposVisita campos = v.camposIniciales();
    campos.pesoHabitual = QStringLiteral("70,5");
    const trofalia::core::ModeloInforme informe =
        v.Informe(campos, {}, QStringLiteral("Prueba, Visita"), QStringLiteral("Datos básicos  "));
    EXPECT_EQ(informe.titulo, QStringLiteral("Informe de Datos básicos"));
    QHash<QString, QString> campo;
    for (const auto& c : informe.campos) {
        campo.insert(c.etiqueta, c.valor);
    }
    EXPECT_EQ(campo.value(QStringLiteral("Fecha")), QStringLiteral("01/03/2026"));
    EXPECT_EQ(campo.value(QStringLiteral("Sexo")), QStringLiteral("Mujer"));
    EXPECT_EQ(campo.value(QStringLiteral("Fecha de nacimiento")), QStringLiteral("10/01/1990"));
    // De enero de 1990 a marzo de 2026: 434 meses, 36 años y 2 meses.
    EXPECT_EQ(campo.value(QStringLiteral("Edad")), QStringLiteral("36 años 2 meses"));
    EXPECT_EQ(campo.value(QStringLiteral("Situación Fisiológica")), QStringLiteral("Gestación"));
    EXPECT_EQ(campo.value(QStringLiteral("Gasto energético")),
              QStringLiteral("Ligera · 67402 kcal · Determinado según cálculo simple."));
    EXPECT_EQ(campo.value(QStringLiteral("Peso de referencia")), QStringLiteral("67.38 kg"));
    EXPECT_EQ(campo.value(QStringLiteral("Peso habitual")), QStringLiteral("70,5 kg"));
    EXPECT_EQ(campo.value(QStringLiteral("Peso objetivo")), QString()) << "sin valor, sin unidad";
    EXPECT_EQ(informe.nombreArchivo, QStringLiteral("Visita - Prueba, Visita - 2026-03-01.pdf"));
    EXPECT_EQ(campo.value(QStringLiteral("Complexión")), QStringLiteral("Mediana"));
    // 70 / 1,75² = 22,857 → 22.9
    EXPECT_EQ(campo.value(QStringLiteral("Índice de masa corporal (kg/m²)")),
              QStringLiteral("22.9"));
    EXPECT_FALSE(campo.contains(QStringLiteral("Índice cintura/cadera"))) << "sin valor";
    ASSERT_EQ(informe.filas.size(), v.medidas().size());
    EXPECT_EQ(informe.columnas.value(2), QStringLiteral("Unidades"));
    const int peso = v.filaDeMedida(1);
    EXPECT_EQ(informe.filas[peso].value(1), QStringLiteral("70.0"));
    EXPECT_EQ(informe.filas[peso].value(2), QStringLiteral("kg"));
    const int cintura = v.filaDeMedida(7);
    EXPECT_EQ(informe.filas[cintura].value(1), QStringLiteral("-")) << "sin medir";
    EXPECT_EQ(informe.filas[cintura].value(5), QStringLiteral("-"));
}
