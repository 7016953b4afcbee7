#include <gtest/gtest.h>

#include <QFile>
#include <QHash>
#include <QSqlRecord>
#include <algorithm>

#include "core/basededatos.h"
#include "core/dialecto.h"
#include "core/esquema.h"
#include "core/revisionalimentos.h"
#include "core/sqltransaction.h"
#include "support/basedeprueba.h"

using namespace trofalia::core;
using trofalia::pruebas::BaseDePrueba;
using trofalia::pruebas::CuentaFilas;

namespace {

// Todas las tablas del índice de la base de datos con las columnas que
// describe la parte del sistema que es dueña de cada una.
const std::pair<const char*, const char*> kTablas[] = {
    {"tPaciente",
     "id Apellidos Nombres Ciudad Provincia FechaNacimiento FechaAlta Sexo Direccion "
     "Email EstadoCivil DNI Estudios Ocupacion Hobbies CodigoPostal Observaciones "
     "Visible ClaveBusqueda Version"},
    {"tPacienteTelefono", "idTelefono idPaciente NumeroTelefono TelefonoPrincipal"},
    {"tPacienteRestricciones", "idPaciente idGrupoAlimentos idValoracion"},
    {"mConfiguracion", "NombreParametro Valor"},
    {"sDatosEspecialista", "id Valor"},
    {"mSexo", "id Nombre01"},
    {"mEstadoCivil", "id Nombre01"},
    {"mCiudad", "id Nombre"},
    {"mEstados", "id Nombre"},
    {"mRecursos", "id 01"},
    {"tHistoria", "id idPaciente Fecha Resumen"},
    {"tHistoriaDescripcion", "idHistoria idSubClase Descripcion"},
    {"tHistoriaDescripcionAnalitica", "idHistoria idSubClase idDetalleHistoria Descripcion"},
    {"mDetallesPorDescribir", "id Orden Nombre idSubClaseDetalle"},
    {"mClaseDetalle", "id Nombre"},
    {"mSubClaseDetalle", "id Nombre Orden idClaseDetalle"},
    {"tAnalisis", "id idPaciente Fecha Resumen idReferenciaAnalitica Visible"},
    {"tAnalisisDetalle", "idParametro idAnalisis Valor"},
    {"mParametrosLaboratoriosDeAnalisis", "id Nombre"},
    {"mParametrosPorAnalizar", "ID idGrupo NombreParametro Unidades"},
    {"mParametrosPorSujeto", "idSujeto idParametro"},
    {"mParametrosPorSujetosLaboratorios",
     "idSujeto idParametro idLaboratorio Unidades Minimo Máximo"},
    {"mParametrosSujetosDeAnalisis", "id edadMIN edadMAX idSexo"},
    {"tVisitas",
     "id idPaciente Fecha idEstado OrigenGastoEnergetico GastoEnergetico "
     "idActividadFisica GrasaCorporal Complexion Resumen Detallada PesoDeReferencia "
     "PesoDeReferenciaCalculado PesoHabitual EdadDeMedida PesoObjetivo MesesAEmplear "
     "Visible Version"},
    {"tVisitasDatosAntropometricos",
     "idVisita idDatoAntropometrico Valor min MAX Percentil Detalles"},
    {"mDatosAntropometricos",
     "id Nombre Unidades Formateo PercentilesReducidos VistaBasica VistaDetallada"},
    {"mComplexion", "id nombre"},
    {"mIndicadores", "id Nombre01 Simple"},
    {"mCoeficientesCalculoGrasaDetalle", "idEdad idSexo SumaIdPliegues C M"},
    {"mCoeficientesCalculoGrasaEdad", "id Minimo Maximo"},
    {"mGrasaCorporalEstado", "id Nombre"},
    {"mGrasaCorporalGrupo", "id Sexo EdadMinima EdadMaxima"},
    {"mGrasaCorporalRango", "idGrupo idEstado Minimo Maximo"},
    {"mPesoReferencia", "idSEXO Talla idComplexion EdadMinima EdadMaxima prMIN prPESO prMAX"},
    {"mCoeficientesLMS", "ID L M S idMedida idSexo edadMinima EdadMaxima idFuente"},
    {"mFuentesLMS", "id Nombre OMS"},
    {"sPreferencias", "Clave Valor"},
    {"tAntropometriaDeporte",
     "id idPaciente fecha Peso Talla pliegueBiceps pliegueTriceps pliegueSubescapular "
     "pliegueSuprailiaco plieguePierna pliegueAbdominal pliegueMuslo pliegueBiestilo "
     "pliegueBiepihumero pliegueBiepifemur perimetroAntebrazo perimetroBrazo perimetroMuslo "
     "perimetroPierna porcentajeGraso Resumen Visible"},
    {"tPacienteMaduracionSexual",
     "id idPaciente Fecha EstadioGenital EstadioPiloso Descripcion Visible"},
    {"mMaduracionSexualDescripcion", "id idEscala Nombre FotoAsociada idMaduracion Sexo"},
    {"mMaduracionSexualEscala", "id idMaduracion Nombre Descripcion Estadio Edad Sexo"},
    {"tPacienteEdadOsea",
     "id idPaciente Fecha EdadRUS PuntajeRUS EdadCARP PuntajeCARP EdadTW20 "
     "PuntajeTW20 Descripcion Visible"},
    {"tPacienteEdadOseaDetalles", "idPacienteEdadOsea idElementoOseo idEstadoOseo"},
    {"mOseoElemento", "id Nombre"},
    {"mOseoEstadio",
     "idElementoOseo Nombre idSexo Descripcion Puntaje_RUS Puntaje_CARP Puntaje_TW20"},
    {"tPacienteGasto888",
     "id idVisita HorasSueno HorasTrabajo HorasOcio HorasDeporte "
     "NivelTrabajo NivelDeporte EfectoTermicoHC EfectoTermicoP "
     "EfectoTermicoG MetabolismoBasal GastoActividad EfectoTermico GETotal"},
    {"tPacienteGastoDetallado",
     "id idVisita HorasSueno HorasActividad EfectoTermicoHC EfectoTermicoP EfectoTermicoG "
     "MetabolismoBasal GastoActividad EfectoTermico GETotal"},
    {"tPacienteGastoDetalladoActividades", "idPacienteGastoDetallado idActividad Horas KCalorias"},
    {"mActividadFisica", "id Nombre"},
    {"mActividadesCotidianas",
     "id Nombre Factor Factor8 FactorDeCorrespondencia "
     "DescripcionMetodoAbreviado DescripcionTrabajo DescripcionDeporte"},
    {"mActividadesDetalladas", "id Nombre Factor Trabajo Ocio Detallado"},
    {"tIntercambios", "id Nombre Descripcion DeUsuario Hc P G E EA D1 D2 D3 D4 D5 D6 D7"},
    {"tIntercambiosDetalle", "id idMenu idGrupoIntercambio ValorObjetivo ValorReal"},
    {"mPatronesIntercambio", "id Nombre Descripcion DeUsuario Hc P G E EA D1 D2 D3 D4 D5 D6 D7"},
    {"mPatronesIntercambioDetalle", "id idMenu idGrupoIntercambio Factor"},
    {"mRecetas", "id Codigo Nombre Descripcion Racion Comestible EsHija Visible"},
    {"tRecetaElemento", "CodigoReceta |Codigo Elemento| |Tipo Elemento| Cantidad"},
    {"tRecetaGrupo", "idReceta idGrupo"},
    {"mRecetasGrupos", "id Codigo Nombre Descripcion"},
    {"mEnteralesAlimentos", "id Nombre"},
    {"mEnteralesComponentesAlimentos", "idAlimento idComponente Valor"},
    {"mAlimentos", "id Codigo Nombre Racion Comestible idGrupoAlimentos idGrupo2"},
    {"mAlimentosComponentes", "idAlimento idComponente Valor"},
    {"mComponentes",
     "id Nombre DescCorta Descripcion Unidades idGrupoIngesta PreMostrado "
     "AfectaFactor fEnergia"},
    {"mGrupoAlimentos", "id Codigo Nombre"},
    {"mGrupoAlimentos2", "id Codigo Nombre miColumna"},
    {"mGrupoAlimentosComerciales", "id Codigo Nombre"},
    {"mMedidaCaseraAlimento", "idAlimento idMedidaCasera RacionHabitual Habitual"},
    {"mMedidasCaseras", "ID Nombre NumeroDeMedidas KeyMedida"},
    {"tEncuesta", "id idPaciente Nombre Descripcion Fecha Tipo FechaInicio Duracion Visible"},
    {"tDieta", "Id idEncuesta Dia Nombre Descripcion Ingestas idIntercambioAsociado"},
    {"tMenu",
     "id idEncuesta idDieta idIngesta Nombre Descripcion Racion Comestible Confirmacion "
     "TieneMenuAsociado Definida"},
    {"tMenuElemento", "idMenu idElemento |Tipo Elemento| Cantidad Orden"},
    {"mIngestaGrupos", "id Codigo Nombre Descripcion"},
    {"mIngestasRecomendadas",
     "id Intervalo edadMinima edadMaxima idSexo idOrigen Gestante Lactante"},
    {"mIngestasRecomendadasDetalle", "idGrupoIngestas idComponente Valor"},
    {"mIngestasRecomendadasOrigen", "id Nombre"},
    {"mGrupoIngesta", "id Nombre"},
    {"tEncuestaFrecuenciaConsumo", "id idPaciente Fecha Resumen Visible"},
    {"tEncuestaFrecuenciaConsumoDetalle",
     "idEncuestaFrecuencia idAlimento Frecuencia Cantidad idMedidaCasera"},
    {"mFrecuenciaAlimentosAlimento", "id Nombre idGrupoAlimentos Orden"},
    {"mFrecuenciaAlimentosAlimentoComponente", "idAlimento idComponente Valor"},
    {"mFrecuenciaAlimentosAlimentoMedida", "idAlimento idMedidaCasera NumeroMedidas mL g"},
    {"mFrecuenciaAlimentosGrupo", "id Nombre Orden"},
    {"mFrecuenciaAlimentosMedida", "id Nombre"},
    {"tTablaFrecuencias", "CodigoControl FrecuenciaAcumulada"},
    {"tElementoFrecuencia",
     "CodigoElemento CodigoTipoElemento CodigoControl CodigoTAG FactorDeFrecuencia"},
    {"tEncuestaHabitos", "id idPaciente Fecha Resumen ConsumeVino Visible"},
    {"tEncuestaHabitosDetalle", "idEncuesta idSubgrupo Valor"},
    {"mPiramideEdad", "id min max"},
    {"mPiramideGrupos", "id Nombre"},
    {"mPiramideSubGrupos", "id Nombre idGrupo Escalon GrupoEnEscalon Factor"},
    {"mPiramideValores", "GrupoEdad subGrupo Valor"},
    {"tPacienteHabitos",
     "idPaciente NumeroComidasFuera AlimentosEnriquecidos ProductosDieteticos ComprasPersonales "
     "ComeDePrisa ComeEntreHoras ConsumeAlcohol ResponsableDeCocina ComidasPorDia ComidasAlDia "
     "Observaciones ComeSolo UltimaActualizacion ListaDieteticos"},
    {"mHabitos", "id Nombre Orden"},
    {"mValoracion", "id Nombre"},
};

// Columnas separadas por blancos; las que llevan blancos van entre barras.
QStringList columnas(const char* lista) {
    QStringList resultado;
    const QStringList trozos = QString::fromUtf8(lista).split(QLatin1Char('|'));
    for (int i = 0; i < trozos.size(); ++i) {
        if (i % 2 == 1) {
            resultado << trozos.at(i);
        } else {
            resultado << trozos.at(i).split(QLatin1Char(' '), Qt::SkipEmptyParts);
        }
    }
    return resultado;
}

}  // namespace

class EsquemaTest : public BaseDePrueba {};

TEST_F(EsquemaTest, TieneCadaTablaConSusColumnasEnOrden) {
    for (const auto& [tabla, lista] : kTablas) {
        const QSqlRecord registro = ColumnasDeTabla(db, QString::fromUtf8(tabla));
        ASSERT_FALSE(registro.isEmpty()) << "falta la tabla " << tabla;
        // Sin distinguir mayúsculas: PostgreSQL guarda en minúsculas los
        // nombres sin comillas.
        QStringList reales;
        for (int i = 0; i < registro.count(); ++i) {
            reales << registro.fieldName(i).toLower();
        }
        QStringList esperadas = columnas(lista);
        for (QString& columna : esperadas) {
            columna = columna.toLower();
        }
        EXPECT_EQ(reales, esperadas) << tabla;
    }
}

TEST_F(EsquemaTest, TieneLasTresVistasYSeLeen) {
    Ejecuta(db, QStringLiteral("DELETE FROM mAlimentos"));
    Ejecuta(db, QStringLiteral("DELETE FROM mRecetas"));
    Ejecuta(db, QStringLiteral("DELETE FROM tRecetaElemento"));
    Ejecuta(db, QStringLiteral("INSERT INTO mAlimentos (id, Nombre) VALUES (1, 'Arroz'), "
                               "(2, 'Tomate')"));
    Ejecuta(db, QStringLiteral("INSERT INTO mRecetas (id, Nombre) VALUES (1, 'Sofrito'), "
                               "(2, 'Arroz con tomate')"));
    Ejecuta(db,
            QStringLiteral("INSERT INTO tRecetaElemento VALUES (1, 2, 'A', 80), (2, 1, 'A', 100), "
                           "(2, 1, 'R', 50)"));
    Ejecuta(db, QStringLiteral(
                    "INSERT INTO tMenuElemento (idMenu, idElemento, \"Tipo Elemento\", Cantidad, "
                    "Orden) VALUES (5, 1, 'A', 70, 1), (5, 2, 'R', 200, 2)"));

    const Instantanea receta = AbreConsulta(
        db,
        QStringLiteral("SELECT * FROM _Extrae_Elementos_de_Receta WHERE CodigoReceta = ? "
                       "ORDER BY Nombre"),
        {2});
    ASSERT_EQ(receta.filas(), 2);
    EXPECT_EQ(receta.nombreColumna(0), QStringLiteral("Codigo Elemento"));
    EXPECT_EQ(receta.valor(0, 1).toString(), QStringLiteral("Arroz"));
    EXPECT_EQ(receta.valor(1, 1).toString(), QStringLiteral("Sofrito"));
    EXPECT_EQ(receta.valor(1, 2).toString(), QStringLiteral("R"));

    const Instantanea menu = AbreConsulta(
        db, QStringLiteral("SELECT idMenu, idElemento, Nombre, \"Tipo Elemento\", Cantidad, Orden "
                           "FROM _Extrae_Elementos_de_Menu ORDER BY Orden"));
    ASSERT_EQ(menu.filas(), 2);
    EXPECT_EQ(menu.valor(1, 2).toString(), QStringLiteral("Arroz con tomate"));

    const Instantanea alimentos = AbreConsulta(
        db, QStringLiteral("SELECT NombreElemento, CantidadElemento, TipoElemento FROM "
                           "Alimentos_Recetas WHERE idMenu = 5 ORDER BY CantidadElemento"));
    ASSERT_EQ(alimentos.filas(), 2);
    EXPECT_EQ(alimentos.valor(0, 2).toString(), QStringLiteral("Alimento"));
    EXPECT_EQ(alimentos.valor(1, 2).toString(), QStringLiteral("Alimento"));
}

TEST_F(EsquemaTest, CreaLosListadosDelNucleo) {
    EXPECT_EQ(VersionEsquema(db), VersionEsquemaDelPrograma());
    EXPECT_EQ(ValorEscalar(db, QStringLiteral("SELECT Valor FROM mConfiguracion WHERE "
                                              "NombreParametro = 'ValorDeControl'"))
                  .toString(),
              QStringLiteral("0.5"));
    EXPECT_EQ(CuentaFilas(db, QStringLiteral("sDatosEspecialista")), 4);
    const Instantanea ingestas = AbreConsulta(
        db, QStringLiteral("SELECT Codigo, Nombre FROM mIngestaGrupos ORDER BY Codigo"));
    const QStringList esperadas = {"Desayuno", "Almuerzo", "Comida", "Merienda",
                                   "Cena",     "Resopón",  "Otro"};
    ASSERT_EQ(ingestas.filas(), 7);
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(ingestas.valor(i, 0).toInt(), i + 1);
        EXPECT_EQ(ingestas.valor(i, 1).toString(), esperadas.at(i));
    }
    for (int id : {5001, 5011, 11001, 11016}) {
        EXPECT_FALSE(
            ValorEscalar(db, QStringLiteral("SELECT \"01\" FROM mRecursos WHERE id = ?"), {id})
                .toString()
                .isEmpty())
            << id;
    }
    EXPECT_EQ(
        ValorEscalar(db, QStringLiteral("SELECT Nombre FROM mEstados WHERE id = 1")).toString(),
        QStringLiteral("Ninguna"));
}

TEST_F(EsquemaTest, LosTreintaYCincoComponentesConSusIdsFijos) {
    const Instantanea filas = AbreConsulta(
        db, QStringLiteral("SELECT id, Nombre, Unidades, idGrupoIngesta, PreMostrado, fEnergia "
                           "FROM mComponentes ORDER BY id"));
    ASSERT_EQ(filas.filas(), 35);
    int premostrados = 0;
    int porGrupo[4] = {0, 0, 0, 0};
    for (int i = 0; i < 35; ++i) {
        EXPECT_EQ(filas.valor(i, 0).toInt(), i + 1) << "ids sin huecos";
        premostrados += filas.valor(i, 4).toBool() ? 1 : 0;
        ++porGrupo[std::clamp(filas.valor(i, 3).toInt(), 0, 3)];
    }
    EXPECT_LE(premostrados, 17);
    EXPECT_EQ(porGrupo[0], 0) << "todos en un grupo 1-3";
    EXPECT_EQ(porGrupo[1], 13);
    EXPECT_EQ(porGrupo[2], 9);
    EXPECT_EQ(porGrupo[3], 13);
    const std::pair<int, const char*> fijos[] = {{1, "kcal"}, {2, "kJ"}, {4, "g"}, {5, "g"},
                                                 {6, "g"},    {7, "g"},  {8, "g"}, {10, "g"}};
    for (const auto& [id, unidad] : fijos) {
        EXPECT_EQ(filas.valor(id - 1, 2).toString(), QString::fromUtf8(unidad)) << id;
    }
    EXPECT_EQ(filas.valor(3, 1).toString(), QStringLiteral("Proteínas"));
    EXPECT_EQ(filas.valor(9, 1).toString(), QStringLiteral("Hidratos de carbono"));
    // Con 2000 kcal: 15 % de proteínas, 52 % de hidratos a 3,75 kcal/g, 33 % de
    // grasas y 14 g de fibra por 1000 kcal.
    const auto paraDosMil = [&](int id) { return 2000 * filas.valor(id - 1, 5).toDouble(); };
    EXPECT_NEAR(paraDosMil(4), 75, 1e-9);
    EXPECT_NEAR(paraDosMil(10), 277.333, 1e-3);
    EXPECT_NEAR(paraDosMil(5), 73.333, 1e-3);
    EXPECT_NEAR(paraDosMil(12), 28, 1e-9);
    EXPECT_NEAR(paraDosMil(2), 8372, 1e-9);
    EXPECT_EQ(CuentaFilas(db, QStringLiteral("mGrupoIngesta")), 3);
    EXPECT_EQ(CuentaFilas(db, QStringLiteral("mGrupoAlimentos WHERE id > 25")), 0);
    EXPECT_EQ(
        ValorEscalar(db, QStringLiteral("SELECT id FROM mGrupoAlimentos WHERE Codigo = 0")).toInt(),
        1);
    EXPECT_EQ(
        ValorEscalar(db, QStringLiteral("SELECT miColumna FROM mGrupoAlimentos2 WHERE id = 15"))
            .toInt(),
        15)
        << "las recetas cuentan en las columnas de otros";
    EXPECT_EQ(ValorEscalar(db, QStringLiteral("SELECT Nombre FROM mMedidasCaseras WHERE ID = 18"))
                  .toString(),
              QStringLiteral("Ración"));
}

TEST_F(EsquemaTest, CadaCoeficienteLmsTieneSuFuenteYUnaBaseNuevaUsaLaOms) {
    EXPECT_EQ(ValorEscalar(db, QStringLiteral("SELECT COUNT(*) FROM mCoeficientesLMS WHERE "
                                              "idFuente IS NULL OR idFuente NOT IN (SELECT id "
                                              "FROM mFuentesLMS)"))
                  .toInt(),
              0);
    // Filas por fuente: 7 tablas diarias de los patrones de la OMS (días 0 a
    // 1826; brazo y pliegues desde el 91) por sexo; de la referencia de 2007,
    // un tramo de dos filas por mes (talla e IMC 60-229, peso 60-121); el IMC
    // del CDC, dos filas por punto de la rejilla (24, 24,5, 25,5... 240,5
    // meses: 219).
    const Instantanea porFuente = AbreConsulta(
        db, QStringLiteral("SELECT idFuente, COUNT(*) AS n FROM mCoeficientesLMS GROUP BY "
                           "idFuente ORDER BY idFuente"));
    QHash<int, int> filas;
    for (int i = 0; i < porFuente.filas(); ++i) {
        filas.insert(porFuente.valor(i, 0).toInt(), porFuente.valor(i, 1).toInt());
    }
    EXPECT_EQ(filas.value(5), 2 * (4 * 1827 + 3 * 1736));
    EXPECT_EQ(filas.value(6), 2 * 2 * (169 + 169 + 61));
    EXPECT_EQ(ValorEscalar(db, QStringLiteral("SELECT COUNT(*) FROM mCoeficientesLMS WHERE "
                                              "idMedida = 19 AND idFuente = 1"))
                  .toInt(),
              2 * 2 * 219);
    EXPECT_EQ(ValorEscalar(db, QStringLiteral("SELECT Valor FROM sPreferencias WHERE Clave = "
                                              "'ReferenciasCrecimiento'"))
                  .toString(),
              QStringLiteral("OMS"));
}

TEST_F(EsquemaTest, IngestasRecomendadasParaTodaEdadYSexoConSuplementos) {
    // El grupo base, como lo busca el resumen de ingestas: edad mínima
    // excluida, máxima incluida, -1 sin límite; sexo o ambos; ni gestación ni
    // lactancia; el id más alto.
    const auto grupoBase = [this](double edad, int sexo) {
        return ValorEscalar(
                   db,
                   QStringLiteral(
                       "SELECT id FROM mIngestasRecomendadas WHERE ((edadMinima < ? AND "
                       "edadMaxima >= ?) OR (edadMinima <= ? AND edadMaxima = -1) OR "
                       "(edadMinima = -1 AND edadMaxima >= ?)) AND (idSexo = ? OR idSexo = 3) "
                       "AND idOrigen = 1 AND NOT (Gestante OR Lactante) ORDER BY id DESC LIMIT 1"),
                   {edad, edad, edad, edad, sexo})
            .toInt();
    };
    const auto valor = [this](int grupo, int componente) {
        return ValorEscalar(db,
                            QStringLiteral("SELECT Valor FROM mIngestasRecomendadasDetalle WHERE "
                                           "idGrupoIngestas = ? AND idComponente = ?"),
                            {grupo, componente})
            .toDouble();
    };
    for (int sexo = 1; sexo <= 2; ++sexo) {
        for (double edad = 0; edad <= 100; edad += 1.0 / 12) {
            EXPECT_GT(grupoBase(edad, sexo), 0) << "sexo " << sexo << " edad " << edad;
        }
    }
    const int mujer30 = grupoBase(30, 2);
    EXPECT_EQ(valor(mujer30, 15), 18);           // hierro, mg
    EXPECT_EQ(valor(mujer30, 14), 1000);         // calcio, mg
    EXPECT_EQ(valor(mujer30, 1), 2000);          // energía, kcal
    EXPECT_EQ(valor(mujer30, 18), 1500);         // sodio: la ingesta adecuada, no el límite
    EXPECT_EQ(valor(grupoBase(30, 1), 4), 56);   // proteínas de un varón, g
    EXPECT_EQ(valor(grupoBase(75, 1), 26), 20);  // vitamina D a partir de 70, µg
    for (const char* situacion : {"Gestante", "Lactante"}) {
        for (double edad : {15.0, 30.0, 45.0}) {
            const int suplemento =
                ValorEscalar(db,
                             QStringLiteral("SELECT id FROM mIngestasRecomendadas WHERE "
                                            "edadMinima < ? AND edadMaxima >= ? AND idSexo = 2 "
                                            "AND %1")
                                 .arg(QString::fromLatin1(situacion)),
                             {edad, edad})
                    .toInt();
            EXPECT_GT(suplemento, 0) << situacion << " " << edad;
        }
    }
    const int gestacion30 = ValorEscalar(db, QStringLiteral("SELECT id FROM mIngestasRecomendadas "
                                                            "WHERE Gestante AND edadMinima = 19"))
                                .toInt();
    EXPECT_EQ(valor(mujer30, 15) + valor(gestacion30, 15), 27) << "hierro en la gestación";
    EXPECT_EQ(valor(mujer30, 32) + valor(gestacion30, 32), 600) << "folato en la gestación";

    // Valores de 2019 por edad y sexo, y suplementos de potasio.
    const int lactancia30 = ValorEscalar(db, QStringLiteral("SELECT id FROM mIngestasRecomendadas "
                                                            "WHERE Lactante AND edadMinima = 19"))
                                .toInt();
    const struct {
        int grupo;
        int componente;
        double esperado;
        const char* caso;
    } casos[] = {
        {grupoBase(2, 1), 18, 800, "sodio de 1 a 3 años, no el de lactantes"},
        {grupoBase(2, 2), 19, 2000, "potasio de 1 a 3 años, no el de lactantes"},
        {grupoBase(6, 1), 18, 1000, "sodio de 4 a 8 años"},
        {grupoBase(11, 2), 18, 1200, "sodio de 9 a 13 años"},
        {grupoBase(75, 1), 18, 1500, "sodio de un mayor de 70"},
        {grupoBase(6, 1), 1, 1400, "energía de un niño de 4 a 8 años"},
        {grupoBase(6, 2), 1, 1200, "energía de una niña de 4 a 8 años"},
        {gestacion30, 19, 300, "potasio que se añade en la gestación"},
        {lactancia30, 19, 200, "potasio que se añade en la lactancia"},
    };
    for (const auto& caso : casos) {
        EXPECT_EQ(valor(caso.grupo, caso.componente), caso.esperado) << caso.caso;
    }
}

TEST_F(EsquemaTest, ActualizaBaseDeDatosEsIdempotente) {
    EXPECT_TRUE(ActualizaBaseDeDatos(db).isEmpty());
    EXPECT_TRUE(PreparaBaseDeDatos(db).objetosCreados.isEmpty());
    EXPECT_TRUE(PreparaBaseDeDatos(db).migracionesAplicadas.isEmpty());
}

TEST_F(EsquemaTest, CreaSoloLoQueFaltaSinBorrarRecetas) {
    Ejecuta(db, QStringLiteral("DELETE FROM mRecetas"));
    Ejecuta(db, QStringLiteral("DELETE FROM tRecetaElemento"));
    Ejecuta(db, QStringLiteral("INSERT INTO mRecetas (id, Nombre) VALUES (1, 'Gazpacho')"));
    Ejecuta(db, QStringLiteral("INSERT INTO tRecetaElemento VALUES (1, 1, 'A', 100)"));
    // Una base antigua a la que le faltan algunos de los cinco objetos.
    Ejecuta(db, QStringLiteral("DROP VIEW _Extrae_Elementos_de_Menu"));
    Ejecuta(db, QStringLiteral("DROP VIEW Alimentos_Recetas"));
    Ejecuta(db, QStringLiteral("ALTER TABLE tMenuElemento DROP COLUMN Orden"));
    Ejecuta(db, QStringLiteral("DROP TABLE tAntropometriaDeporte"));

    const QStringList creados = ActualizaBaseDeDatos(db);
    EXPECT_EQ(creados, (QStringList{"tMenuElemento.Orden", "tAntropometriaDeporte",
                                    "_Extrae_Elementos_de_Menu", "Alimentos_Recetas"}));
    EXPECT_EQ(CuentaFilas(db, QStringLiteral("mRecetas")), 1);
    EXPECT_EQ(CuentaFilas(db, QStringLiteral("tRecetaElemento")), 1);
    EXPECT_TRUE(
        ColumnasDeTabla(db, QStringLiteral("tMenuElemento")).contains(QStringLiteral("Orden")));
    EXPECT_TRUE(ActualizaBaseDeDatos(db).isEmpty());
}

TEST_F(EsquemaTest, RechazaUnaBaseMasReciente) {
    Ejecuta(db, QStringLiteral("INSERT INTO VersionEsquema (Version, Descripcion) VALUES (?, ?)"),
            {VersionEsquemaDelPrograma() + 1, QStringLiteral("futura")});
    try {
        PreparaBaseDeDatos(db);
        FAIL() << "debía rechazarla";
    } catch (const ErrorEsquema& error) {
        EXPECT_TRUE(error.mensaje().contains(QStringLiteral("más reciente")));
    }
}

TEST_F(EsquemaTest, RechazaUnFicheroQueNoEsDeTrofalia) {
    QSqlDatabase otra = abreVacia(QStringLiteral("otra.db"));
    Ejecuta(otra, QStringLiteral("CREATE TABLE clientes (id INTEGER)"));
    EXPECT_THROW(PreparaBaseDeDatos(otra), ErrorEsquema);
    EXPECT_EQ(otra.tables().size(), 1) << "no se toca el fichero ajeno";
}

TEST(SeparaSentencias, RespetaComillasYComentarios) {
    const QStringList sentencias =
        SeparaSentencias(QStringLiteral("-- comentario; con punto y coma\n"
                                        "INSERT INTO t VALUES ('a;b', 'it''s');\n"
                                        "CREATE TABLE \"x;y\" (id INTEGER);\n\n   ;"));
    ASSERT_EQ(sentencias.size(), 2);
    EXPECT_EQ(sentencias.at(0), QStringLiteral("INSERT INTO t VALUES ('a;b', 'it''s')"));
    EXPECT_EQ(sentencias.at(1), QStringLiteral("CREATE TABLE \"x;y\" (id INTEGER)"));
}

namespace {

QString semillaDeAlimentos() {
    QFile fichero(QStringLiteral(":/semilla/alimentos.sql"));
    return fichero.open(QIODevice::ReadOnly) ? QString::fromUtf8(fichero.readAll()) : QString();
}

}  // namespace

TEST_F(EsquemaTest, LaRevisionDeLosAlimentosCorrigeLosDeReferenciaSinTocarLosDelUsuario) {
    const QString semilla = semillaDeAlimentos();
    ASSERT_FALSE(semilla.isEmpty());
    const auto escalar = [this](const QString& sql, const QVariantList& valores = {}) {
        return ValorEscalar(db, sql, valores);
    };
    const int idPlatano =
        escalar(QStringLiteral("SELECT id FROM mAlimentos WHERE Codigo = '09040'")).toInt();
    const int idJamon =
        escalar(QStringLiteral("SELECT id FROM mAlimentos WHERE Codigo = 'CQ28845'")).toInt();
    const int total = escalar(QStringLiteral("SELECT COUNT(*) FROM mAlimentos")).toInt();
    // Una base con datos de referencia antiguos: un plátano con la ración y el
    // nombre de antes y sin medidas, sin el jamón serrano, y un alimento del
    // usuario en el id que el jamón tenía.
    Ejecuta(db,
            QStringLiteral("UPDATE mAlimentos SET Racion = 118, Nombre = 'Banana' WHERE id = ?"),
            {idPlatano});
    Ejecuta(db, QStringLiteral("DELETE FROM mMedidaCaseraAlimento WHERE idAlimento = ?"),
            {idPlatano});
    Ejecuta(db, QStringLiteral("DELETE FROM mAlimentosComponentes WHERE idAlimento = ?"),
            {idJamon});
    Ejecuta(db, QStringLiteral("DELETE FROM mAlimentos WHERE id = ?"), {idJamon});
    Ejecuta(db,
            QStringLiteral("INSERT INTO mAlimentos (id, Codigo, Nombre, Racion, Comestible, "
                           "idGrupoAlimentos, idGrupo2) VALUES (?, '9999', 'Jamón De Mi Pueblo', "
                           "60, 100, 4, 13)"),
            {idJamon});

    {
        SqlTransaction transaccion(db);
        RevisaAlimentosDeReferencia(db, semilla);
        transaccion.commit();
    }

    EXPECT_EQ(escalar(QStringLiteral("SELECT Nombre FROM mAlimentos WHERE id = ?"), {idPlatano})
                  .toString(),
              QStringLiteral("Plátano"));
    EXPECT_DOUBLE_EQ(
        escalar(QStringLiteral("SELECT Racion FROM mAlimentos WHERE id = ?"), {idPlatano})
            .toDouble(),
        184.4);
    EXPECT_GT(escalar(QStringLiteral("SELECT COUNT(*) FROM mMedidaCaseraAlimento WHERE "
                                     "idAlimento = ?"),
                      {idPlatano})
                  .toInt(),
              0);
    EXPECT_EQ(
        escalar(QStringLiteral("SELECT Nombre FROM mAlimentos WHERE id = ?"), {idJamon}).toString(),
        QStringLiteral("Jamón De Mi Pueblo"));
    const int idJamonNuevo =
        escalar(QStringLiteral("SELECT id FROM mAlimentos WHERE Codigo = 'CQ28845'")).toInt();
    EXPECT_GT(idJamonNuevo, 0);
    EXPECT_NE(idJamonNuevo, idJamon);
    EXPECT_EQ(escalar(QStringLiteral("SELECT COUNT(*) FROM mAlimentosComponentes WHERE "
                                     "idAlimento = ?"),
                      {idJamonNuevo})
                  .toInt(),
              35);
    EXPECT_EQ(escalar(QStringLiteral("SELECT COUNT(*) FROM mAlimentos")).toInt(), total + 1);
    // Sin tablas de paso que queden atrás.
    EXPECT_FALSE(db.tables().contains(QStringLiteral("RevisionAlimentos"), Qt::CaseInsensitive));
}
