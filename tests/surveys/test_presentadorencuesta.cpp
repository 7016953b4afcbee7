#include <gtest/gtest.h>

#include "core/basededatos.h"
#include "support/basedeprueba.h"
#include "surveys/presentadorencuesta.h"

using namespace trofalia::core;
using namespace trofalia::surveys;
using trofalia::pruebas::BaseDePrueba;
using trofalia::pruebas::CuentaFilas;

class PresentadorEncuestaTest : public BaseDePrueba {
protected:
    void SetUp() override {
        BaseDePrueba::SetUp();
        idPaciente = InsertaYDevuelveClave(
            db,
            QStringLiteral("INSERT INTO tPaciente (Apellidos, Nombres, Visible) VALUES "
                           "('García', 'Lucía', TRUE)"),
            {});
    }
    int idPaciente = 0;
};

TEST_F(PresentadorEncuestaTest, DeEstudioNuevoADiaConApuntes) {
    PresentadorEncuesta encuesta(db);
    encuesta.Abre(idPaciente, std::nullopt, TipoEstudio::Recordatorio24h);
    EXPECT_EQ(encuesta.modo(), ModoEncuesta::Edicion);
    EXPECT_EQ(encuesta.TextoEvento(), QStringLiteral("Recordatorio 24 horas"));
    EXPECT_TRUE(encuesta.BotonIngestasVisible());
    EXPECT_FALSE(encuesta.BotonIntercambioVisible());
    EXPECT_EQ(encuesta.Controles(),
              (ControlesEncuesta{true, false, false, false, false, true, true, false}));
    EXPECT_EQ(encuesta.TituloDias(), QStringLiteral("0 días definidos."));

    encuesta.nombre = QStringLiteral("Recordatorio de ayer");
    EXPECT_EQ(encuesta.Grabar(QDate(2026, 12, 13)),
              QStringLiteral("Datos grabados. Proceda con su definición"));
    ASSERT_TRUE(encuesta.idEncuesta());
    EXPECT_EQ(encuesta.modo(), ModoEncuesta::Consulta);
    EXPECT_EQ(encuesta.Controles(),
              (ControlesEncuesta{false, true, false, true, true, false, false, true}));
    EXPECT_EQ(encuesta.PulsaConfeccionar(),
              (RespuestaBoton{AccionBoton::Mensaje,
                              QStringLiteral("¡No se han definido elementos en el plan dietético!"),
                              IconoMensaje::Error}));

    encuesta.SeleccionaDia(9);
    EXPECT_EQ(encuesta.TituloDia(), QStringLiteral("Martes de la 2º semana."));
    EXPECT_EQ(encuesta.ImpideApuntes(),
              QStringLiteral(
                  "Debería haber seleccionado un día (o no hay dias definidos en la encuesta)"));
    EXPECT_FALSE(encuesta.Controles().apuntes);
    ASSERT_EQ(encuesta.PulsaIngestas().accion, AccionBoton::EligeIngestas);
    EleccionIngestas eleccion = encuesta.EligeIngestas();
    eleccion.Marca(1, true);
    eleccion.Marca(3, true);
    eleccion.Graba(db);
    encuesta.Recarga();
    EXPECT_EQ(encuesta.TituloDias(), QStringLiteral("1 día definido."));
    EXPECT_EQ(encuesta.calendario().Celda(1, 1).ingestas, 2);
    EXPECT_EQ(encuesta.nombreDia, QStringLiteral("Martes de la 2 semana"));
    EXPECT_TRUE(encuesta.Controles().apuntes);
    EXPECT_EQ(encuesta.PulsaConfeccionar().accion, AccionBoton::Confecciona);

    EXPECT_EQ(encuesta.InsertaFechaHora(QStringLiteral("13/12/2026 08:00")), std::nullopt);
    EXPECT_EQ(encuesta.apuntesDia, QStringLiteral("13/12/2026 08:00\n"));
    encuesta.apuntesDia += QString(240, u'x');
    EXPECT_EQ(encuesta.InsertaFechaHora(QStringLiteral("13/12/2026 08:00")),
              QStringLiteral("No puede insertarse más texto."));
    encuesta.LimpiaApuntes();
    encuesta.apuntesDia = QStringLiteral("Cenó fuera");
    EXPECT_TRUE(encuesta.GrabaApuntes());
    encuesta.SeleccionaDia(1);
    encuesta.SeleccionaDia(9);
    EXPECT_EQ(encuesta.apuntesDia, QStringLiteral("Cenó fuera"));
    encuesta.nombreDia = QStringLiteral(" ");
    EXPECT_FALSE(encuesta.GrabaApuntes()) << "sin nombre del día no se graba";

    EXPECT_EQ(encuesta.ImpideInformeRecetas(),
              QStringLiteral("No hay recetas en la distribución actual"));

    // Editar y cancelar vuelve a lo guardado.
    encuesta.Editar();
    encuesta.nombre = QStringLiteral("otro nombre");
    EXPECT_EQ(encuesta.Cancelar(), ResultadoCancelar::Recargado);
    EXPECT_EQ(encuesta.nombre, QStringLiteral("Recordatorio de ayer"));
    encuesta.Editar();
    encuesta.descripcion = QStringLiteral("con la madre");
    EXPECT_EQ(encuesta.Grabar(), QStringLiteral("Datos actualizados. Continúe con su definición."));
    EXPECT_EQ(CuentaFilas(db, QStringLiteral("tEncuesta WHERE Descripcion = 'con la madre' AND "
                                             "Tipo = 'E'")),
              1);

    PresentadorEncuesta nueva(db);
    nueva.Abre(idPaciente, std::nullopt, TipoEstudio::DietaGramaje);
    EXPECT_EQ(nueva.Cancelar(), ResultadoCancelar::Abandonado);
    EXPECT_EQ(CuentaFilas(db, QStringLiteral("tEncuesta")), 1);
}

TEST_F(PresentadorEncuestaTest, RespuestasDeLaBarraDelCalendario) {
    const int id = RepositorioEstudios(db).Crea(idPaciente, QStringLiteral("Dieta"), QString(),
                                                TipoEstudio::DietaIntercambios, QDate(2026, 12, 1));
    EleccionIngestas dia2 = EleccionIngestas::Carga(db, id, std::nullopt, 2);
    dia2.Marca(3, true);
    dia2.Graba(db);
    PresentadorEncuesta encuesta(db);
    encuesta.Abre(idPaciente, id, TipoEstudio::DietaIntercambios);
    EXPECT_TRUE(encuesta.BotonIntercambioVisible());
    EXPECT_FALSE(encuesta.BotonIngestasVisible());

    const RespuestaBoton seleccione{AccionBoton::Mensaje,
                                    QStringLiteral("Antes debe seleccionar un día del calendario."),
                                    IconoMensaje::Informacion};
    struct Caso {
        int dia;
        RespuestaBoton ingestas;
        RespuestaBoton intercambio;
    };
    const Caso casos[] = {
        {0, seleccione, seleccione},
        {2,
         {AccionBoton::EligeIngestas, {}, IconoMensaje::Informacion},
         {AccionBoton::Mensaje,
          QStringLiteral("El diseño de una dieta debe hacerse en un día sin fracciones "
                         "asignadas."),
          IconoMensaje::Advertencia}},
        {5,
         {AccionBoton::EligeIngestas, {}, IconoMensaje::Informacion},
         {AccionBoton::AbreIntercambios, {}, IconoMensaje::Informacion}},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.dia);
        encuesta.SeleccionaDia(caso.dia);
        EXPECT_EQ(encuesta.PulsaIngestas(), caso.ingestas);
        EXPECT_EQ(encuesta.PulsaIntercambio(), caso.intercambio);
    }

    encuesta.SeleccionaDia(0);
    EXPECT_EQ(encuesta.PulsaCopiar(), QStringLiteral("Primero seleccione el día a copiar"));
    encuesta.SeleccionaDia(5);
    EXPECT_EQ(encuesta.PulsaCopiar(),
              QStringLiteral("El día seleccionado no tiene ingestas definidas: no hay nada que "
                             "copiar"));
    EXPECT_EQ(encuesta.portapapeles().diaCopiado(), 0);
    encuesta.SeleccionaDia(2);
    EXPECT_EQ(encuesta.PulsaCopiar(), std::nullopt);
    encuesta.SeleccionaDia(10);
    ASSERT_EQ(encuesta.portapapeles().CompruebaPegado(db, id, 10), ComprobacionPegado::Preguntar);
    encuesta.portapapeles().Pega(db, id, 10, false);
    encuesta.Recarga();
    EXPECT_EQ(encuesta.TituloDias(), QStringLiteral("2 días definidos."));
    EXPECT_EQ(encuesta.nombreDia, QStringLiteral("Miércoles de la 2 Semana"));
}
