-- Esquema inicial de Trofalia.
-- {CLAVE} es la clave autonumérica de 32 bits; Esquema la traduce para cada
-- motor (SQLite: INTEGER PRIMARY KEY AUTOINCREMENT; PostgreSQL: SERIAL PRIMARY KEY).
-- Las columna Orden de tMenuElemento, la tabla tAntropometriaDeporte y las tres
-- vistas las crea ActualizaBaseDeDatos en cada arranque si faltan.

-- Pacientes y datos del especialista -----------------------------------------

CREATE TABLE tPaciente (
    id {CLAVE},
    Apellidos VARCHAR(50),
    Nombres VARCHAR(50),
    Ciudad VARCHAR(100),
    Provincia VARCHAR(100),
    FechaNacimiento DATE,
    FechaAlta DATE,
    Sexo VARCHAR(1),
    Direccion VARCHAR(250),
    Email VARCHAR(50),
    EstadoCivil INTEGER,
    DNI VARCHAR(10),
    Estudios VARCHAR(100),
    Ocupacion VARCHAR(100),
    Hobbies VARCHAR(250),
    CodigoPostal VARCHAR(20),
    Observaciones TEXT,
    Visible BOOLEAN DEFAULT TRUE
);
CREATE INDEX ixPacienteVisible ON tPaciente (Visible, FechaAlta);

CREATE TABLE tPacienteTelefono (
    idTelefono {CLAVE},
    idPaciente INTEGER,
    NumeroTelefono VARCHAR(50),
    TelefonoPrincipal BOOLEAN
);
CREATE INDEX ixPacienteTelefono ON tPacienteTelefono (idPaciente);

CREATE TABLE tPacienteRestricciones (
    idPaciente INTEGER,
    idGrupoAlimentos INTEGER,
    idValoracion INTEGER
);
CREATE INDEX ixPacienteRestricciones ON tPacienteRestricciones (idPaciente);

CREATE TABLE mConfiguracion (
    NombreParametro VARCHAR(50) PRIMARY KEY,
    Valor VARCHAR(250)
);

CREATE TABLE sDatosEspecialista (
    id INTEGER PRIMARY KEY,
    Valor VARCHAR(250)
);

CREATE TABLE mSexo (id INTEGER PRIMARY KEY, Nombre01 VARCHAR(50));
CREATE TABLE mEstadoCivil (id INTEGER PRIMARY KEY, Nombre01 VARCHAR(50));
CREATE TABLE mCiudad (id INTEGER PRIMARY KEY, Nombre VARCHAR(100));
CREATE TABLE mEstados (id INTEGER PRIMARY KEY, Nombre VARCHAR(100));
CREATE TABLE mRecursos (id INTEGER PRIMARY KEY, "01" VARCHAR(250));

-- Historia clínica ----------------------------------------------------------

CREATE TABLE mClaseDetalle (id INTEGER PRIMARY KEY, Nombre VARCHAR(100));
CREATE TABLE mSubClaseDetalle (
    id INTEGER PRIMARY KEY,
    Nombre VARCHAR(100),
    Orden INTEGER,
    idClaseDetalle INTEGER
);
CREATE TABLE mDetallesPorDescribir (
    id INTEGER PRIMARY KEY,
    Orden INTEGER,
    Nombre VARCHAR(150),
    idSubClaseDetalle INTEGER
);
CREATE TABLE tHistoria (
    id {CLAVE},
    idPaciente INTEGER,
    Fecha DATE,
    Resumen VARCHAR(250)
);
CREATE INDEX ixHistoriaPaciente ON tHistoria (idPaciente);
CREATE TABLE tHistoriaDescripcion (
    idHistoria INTEGER,
    idSubClase INTEGER,
    Descripcion VARCHAR(250)
);
CREATE INDEX ixHistoriaDescripcion ON tHistoriaDescripcion (idHistoria, idSubClase);
CREATE TABLE tHistoriaDescripcionAnalitica (
    idHistoria INTEGER,
    idSubClase INTEGER,
    idDetalleHistoria INTEGER,
    Descripcion VARCHAR(10)
);
CREATE INDEX ixHistoriaDescripcionAnalitica
    ON tHistoriaDescripcionAnalitica (idHistoria, idSubClase);

-- Analítica -----------------------------------------------------------------

CREATE TABLE mParametrosSujetosDeAnalisis (
    id INTEGER PRIMARY KEY,
    edadMIN DOUBLE PRECISION,
    edadMAX DOUBLE PRECISION,
    idSexo INTEGER
);
CREATE TABLE mParametrosPorAnalizar (
    ID INTEGER PRIMARY KEY,
    idGrupo INTEGER,
    NombreParametro VARCHAR(150),
    Unidades VARCHAR(50)
);
CREATE TABLE mParametrosPorSujeto (idSujeto INTEGER, idParametro INTEGER);
CREATE TABLE mParametrosLaboratoriosDeAnalisis (id INTEGER PRIMARY KEY, Nombre VARCHAR(150));
CREATE TABLE mParametrosPorSujetosLaboratorios (
    idSujeto INTEGER,
    idParametro INTEGER,
    idLaboratorio INTEGER,
    Unidades VARCHAR(50),
    Minimo DOUBLE PRECISION,
    "Máximo" DOUBLE PRECISION
);
CREATE TABLE tAnalisis (
    id {CLAVE},
    idPaciente INTEGER,
    Fecha DATE,
    Resumen VARCHAR(250),
    idReferenciaAnalitica INTEGER,
    Visible BOOLEAN DEFAULT TRUE
);
CREATE INDEX ixAnalisisPaciente ON tAnalisis (idPaciente);
CREATE TABLE tAnalisisDetalle (
    idParametro INTEGER,
    idAnalisis INTEGER,
    Valor DOUBLE PRECISION
);
CREATE INDEX ixAnalisisDetalle ON tAnalisisDetalle (idAnalisis);

-- Visitas y antropometría ---------------------------------------------------

CREATE TABLE tVisitas (
    id {CLAVE},
    idPaciente INTEGER,
    Fecha DATE,
    idEstado INTEGER,
    OrigenGastoEnergetico INTEGER,
    GastoEnergetico INTEGER,
    idActividadFisica INTEGER,
    GrasaCorporal DOUBLE PRECISION,
    Complexion INTEGER,
    Resumen VARCHAR(250),
    Detallada BOOLEAN,
    PesoDeReferencia DOUBLE PRECISION,
    PesoDeReferenciaCalculado BOOLEAN,
    PesoHabitual DOUBLE PRECISION,
    EdadDeMedida DOUBLE PRECISION,
    PesoObjetivo DOUBLE PRECISION,
    MesesAEmplear DOUBLE PRECISION,
    Visible BOOLEAN DEFAULT TRUE
);
CREATE INDEX ixVisitasPaciente ON tVisitas (idPaciente, Fecha);
CREATE TABLE tVisitasDatosAntropometricos (
    idVisita INTEGER,
    idDatoAntropometrico INTEGER,
    Valor DOUBLE PRECISION,
    min DOUBLE PRECISION,
    MAX DOUBLE PRECISION,
    Percentil DOUBLE PRECISION,
    Detalles VARCHAR(250)
);
CREATE INDEX ixVisitasDatos ON tVisitasDatosAntropometricos (idVisita);
CREATE TABLE mDatosAntropometricos (
    id INTEGER PRIMARY KEY,
    Nombre VARCHAR(100),
    Unidades VARCHAR(20),
    Formateo VARCHAR(20),
    PercentilesReducidos BOOLEAN,
    VistaBasica BOOLEAN,
    VistaDetallada BOOLEAN
);
CREATE TABLE mComplexion (id INTEGER PRIMARY KEY, nombre VARCHAR(50));
CREATE TABLE mIndicadores (id INTEGER PRIMARY KEY, Nombre01 VARCHAR(100), Simple BOOLEAN);

-- Composición corporal y peso de referencia ---------------------------------

CREATE TABLE mGrasaCorporalGrupo (
    id INTEGER PRIMARY KEY,
    Sexo VARCHAR(1),
    EdadMinima INTEGER,
    EdadMaxima INTEGER
);
CREATE TABLE mGrasaCorporalRango (
    idGrupo INTEGER,
    idEstado INTEGER,
    Minimo DOUBLE PRECISION,
    Maximo DOUBLE PRECISION
);
CREATE TABLE mGrasaCorporalEstado (id INTEGER PRIMARY KEY, Nombre VARCHAR(100));
CREATE TABLE mCoeficientesCalculoGrasaEdad (
    id INTEGER PRIMARY KEY,
    Minimo DOUBLE PRECISION,
    Maximo DOUBLE PRECISION
);
CREATE TABLE mCoeficientesCalculoGrasaDetalle (
    idEdad INTEGER,
    idSexo INTEGER,
    SumaIdPliegues INTEGER,
    C DOUBLE PRECISION,
    M DOUBLE PRECISION
);
CREATE TABLE mPesoReferencia (
    idSEXO INTEGER,
    Talla INTEGER,
    idComplexion INTEGER,
    EdadMinima DOUBLE PRECISION,
    EdadMaxima DOUBLE PRECISION,
    prMIN DOUBLE PRECISION,
    prPESO DOUBLE PRECISION,
    prMAX DOUBLE PRECISION
);
CREATE INDEX ixPesoReferencia ON mPesoReferencia (idSEXO, idComplexion, Talla);

-- Percentiles de crecimiento ------------------------------------------------

CREATE TABLE mCoeficientesLMS (
    ID INTEGER,
    L DOUBLE PRECISION,
    M DOUBLE PRECISION,
    S DOUBLE PRECISION,
    idMedida INTEGER,
    idSexo INTEGER,
    edadMinima DOUBLE PRECISION,
    EdadMaxima DOUBLE PRECISION
);
CREATE INDEX ixCoeficientesLMS ON mCoeficientesLMS (idMedida, idSexo);

-- Maduración sexual y edad ósea ---------------------------------------------

CREATE TABLE tPacienteMaduracionSexual (
    id {CLAVE},
    idPaciente INTEGER,
    Fecha DATE,
    EstadioGenital INTEGER,
    EstadioPiloso INTEGER,
    Descripcion VARCHAR(250),
    Visible BOOLEAN DEFAULT TRUE
);
CREATE INDEX ixMaduracionSexualPaciente ON tPacienteMaduracionSexual (idPaciente);
CREATE TABLE mMaduracionSexualEscala (
    id INTEGER PRIMARY KEY,
    idMaduracion INTEGER,
    Nombre VARCHAR(100),
    Descripcion TEXT,
    Estadio INTEGER,
    Edad DOUBLE PRECISION,
    Sexo VARCHAR(1)
);
CREATE TABLE mMaduracionSexualDescripcion (
    id INTEGER PRIMARY KEY,
    idEscala INTEGER,
    Nombre VARCHAR(100),
    FotoAsociada VARCHAR(100),
    idMaduracion INTEGER,
    Sexo VARCHAR(1)
);
CREATE TABLE tPacienteEdadOsea (
    id {CLAVE},
    idPaciente INTEGER,
    Fecha DATE,
    EdadRUS DOUBLE PRECISION,
    PuntajeRUS DOUBLE PRECISION,
    EdadCARP DOUBLE PRECISION,
    PuntajeCARP DOUBLE PRECISION,
    EdadTW20 DOUBLE PRECISION,
    PuntajeTW20 DOUBLE PRECISION,
    Descripcion VARCHAR(250),
    Visible BOOLEAN DEFAULT TRUE
);
CREATE INDEX ixEdadOseaPaciente ON tPacienteEdadOsea (idPaciente);
CREATE TABLE tPacienteEdadOseaDetalles (
    idPacienteEdadOsea INTEGER,
    idElementoOseo INTEGER,
    idEstadoOseo INTEGER
);
CREATE INDEX ixEdadOseaDetalles ON tPacienteEdadOseaDetalles (idPacienteEdadOsea);
CREATE TABLE mOseoElemento (id INTEGER PRIMARY KEY, Nombre VARCHAR(100));
CREATE TABLE mOseoEstadio (
    idElementoOseo INTEGER,
    Nombre VARCHAR(1),
    idSexo INTEGER,
    Descripcion TEXT,
    Puntaje_RUS DOUBLE PRECISION,
    Puntaje_CARP DOUBLE PRECISION,
    Puntaje_TW20 DOUBLE PRECISION
);

-- Gasto energético ----------------------------------------------------------

CREATE TABLE tPacienteGasto888 (
    id {CLAVE},
    idVisita INTEGER,
    HorasSueno INTEGER,
    HorasTrabajo INTEGER,
    HorasOcio INTEGER,
    HorasDeporte INTEGER,
    NivelTrabajo INTEGER,
    NivelDeporte INTEGER,
    EfectoTermicoHC INTEGER,
    EfectoTermicoP INTEGER,
    EfectoTermicoG INTEGER,
    MetabolismoBasal INTEGER,
    GastoActividad INTEGER,
    EfectoTermico INTEGER,
    GETotal INTEGER
);
CREATE INDEX ixGasto888Visita ON tPacienteGasto888 (idVisita);
CREATE TABLE tPacienteGastoDetallado (
    id {CLAVE},
    idVisita INTEGER,
    HorasSueno INTEGER,
    HorasActividad INTEGER,
    EfectoTermicoHC INTEGER,
    EfectoTermicoP INTEGER,
    EfectoTermicoG INTEGER,
    MetabolismoBasal INTEGER,
    GastoActividad INTEGER,
    EfectoTermico INTEGER,
    GETotal INTEGER
);
CREATE INDEX ixGastoDetalladoVisita ON tPacienteGastoDetallado (idVisita);
CREATE TABLE tPacienteGastoDetalladoActividades (
    idPacienteGastoDetallado INTEGER,
    idActividad INTEGER,
    Horas DOUBLE PRECISION,
    KCalorias INTEGER
);
CREATE INDEX ixGastoDetalladoActividades
    ON tPacienteGastoDetalladoActividades (idPacienteGastoDetallado);
CREATE TABLE mActividadFisica (id INTEGER PRIMARY KEY, Nombre VARCHAR(100));
CREATE TABLE mActividadesCotidianas (
    id INTEGER PRIMARY KEY,
    Nombre VARCHAR(100),
    Factor DOUBLE PRECISION,
    Factor8 DOUBLE PRECISION,
    FactorDeCorrespondencia DOUBLE PRECISION,
    DescripcionMetodoAbreviado TEXT,
    DescripcionTrabajo TEXT,
    DescripcionDeporte TEXT
);
CREATE TABLE mActividadesDetalladas (
    id INTEGER PRIMARY KEY,
    Nombre VARCHAR(150),
    Factor DOUBLE PRECISION,
    Trabajo BOOLEAN,
    Ocio BOOLEAN,
    Detallado BOOLEAN
);

-- Intercambios --------------------------------------------------------------

CREATE TABLE mPatronesIntercambio (
    id {CLAVE},
    Nombre VARCHAR(100),
    Descripcion VARCHAR(250),
    DeUsuario BOOLEAN,
    Hc DOUBLE PRECISION,
    P DOUBLE PRECISION,
    G DOUBLE PRECISION,
    E DOUBLE PRECISION,
    EA DOUBLE PRECISION,
    D1 DOUBLE PRECISION,
    D2 DOUBLE PRECISION,
    D3 DOUBLE PRECISION,
    D4 DOUBLE PRECISION,
    D5 DOUBLE PRECISION,
    D6 DOUBLE PRECISION,
    D7 DOUBLE PRECISION
);
CREATE TABLE mPatronesIntercambioDetalle (
    id INTEGER,
    idMenu INTEGER,
    idGrupoIntercambio INTEGER,
    Factor DOUBLE PRECISION
);
CREATE INDEX ixPatronesDetalle ON mPatronesIntercambioDetalle (id);
CREATE TABLE tIntercambios (
    id {CLAVE},
    Nombre VARCHAR(100),
    Descripcion VARCHAR(250),
    DeUsuario BOOLEAN,
    Hc DOUBLE PRECISION,
    P DOUBLE PRECISION,
    G DOUBLE PRECISION,
    E DOUBLE PRECISION,
    EA DOUBLE PRECISION,
    D1 DOUBLE PRECISION,
    D2 DOUBLE PRECISION,
    D3 DOUBLE PRECISION,
    D4 DOUBLE PRECISION,
    D5 DOUBLE PRECISION,
    D6 DOUBLE PRECISION,
    D7 DOUBLE PRECISION
);
CREATE TABLE tIntercambiosDetalle (
    id INTEGER,
    idMenu INTEGER,
    idGrupoIntercambio INTEGER,
    ValorObjetivo DOUBLE PRECISION,
    ValorReal DOUBLE PRECISION
);
CREATE INDEX ixIntercambiosDetalle ON tIntercambiosDetalle (id, idMenu);

-- Recetas y complementos enterales ------------------------------------------

CREATE TABLE mRecetas (
    id {CLAVE},
    Codigo INTEGER,
    Nombre VARCHAR(150),
    Descripcion TEXT,
    Racion DOUBLE PRECISION,
    Comestible DOUBLE PRECISION,
    EsHija INTEGER
);
CREATE TABLE tRecetaElemento (
    CodigoReceta INTEGER,
    "Codigo Elemento" INTEGER,
    "Tipo Elemento" VARCHAR(1),
    Cantidad DOUBLE PRECISION
);
CREATE INDEX ixRecetaElemento ON tRecetaElemento (CodigoReceta);
CREATE TABLE tRecetaGrupo (idReceta INTEGER, idGrupo INTEGER);
CREATE TABLE mRecetasGrupos (
    id INTEGER PRIMARY KEY,
    Codigo INTEGER,
    Nombre VARCHAR(100),
    Descripcion VARCHAR(250)
);
CREATE TABLE mEnteralesAlimentos (id INTEGER PRIMARY KEY, Nombre VARCHAR(150));
CREATE TABLE mEnteralesComponentesAlimentos (
    idAlimento INTEGER,
    idComponente INTEGER,
    Valor DOUBLE PRECISION
);
CREATE INDEX ixEnteralesComponentes ON mEnteralesComponentesAlimentos (idAlimento);

-- Alimentos -----------------------------------------------------------------

CREATE TABLE mAlimentos (
    id {CLAVE},
    Codigo VARCHAR(20),
    Nombre VARCHAR(150),
    Racion DOUBLE PRECISION,
    Comestible DOUBLE PRECISION,
    idGrupoAlimentos INTEGER,
    idGrupo2 INTEGER
);
CREATE INDEX ixAlimentosNombre ON mAlimentos (Nombre);
CREATE TABLE mAlimentosComponentes (
    idAlimento INTEGER,
    idComponente INTEGER,
    Valor DOUBLE PRECISION
);
CREATE UNIQUE INDEX ixAlimentosComponentes ON mAlimentosComponentes (idAlimento, idComponente);
CREATE TABLE mComponentes (
    id INTEGER PRIMARY KEY,
    Nombre VARCHAR(100),
    DescCorta VARCHAR(30),
    Descripcion VARCHAR(250),
    Unidades VARCHAR(20),
    idGrupoIngesta INTEGER,
    PreMostrado BOOLEAN,
    AfectaFactor BOOLEAN,
    fEnergia DOUBLE PRECISION
);
CREATE TABLE mGrupoAlimentos (id INTEGER PRIMARY KEY, Codigo INTEGER, Nombre VARCHAR(100));
CREATE TABLE mGrupoAlimentos2 (
    id INTEGER PRIMARY KEY,
    Codigo INTEGER,
    Nombre VARCHAR(100),
    miColumna INTEGER
);
CREATE TABLE mGrupoAlimentosComerciales (
    id INTEGER PRIMARY KEY,
    Codigo INTEGER,
    Nombre VARCHAR(100)
);
CREATE TABLE mMedidasCaseras (
    ID INTEGER PRIMARY KEY,
    Nombre VARCHAR(100),
    NumeroDeMedidas DOUBLE PRECISION,
    KeyMedida INTEGER
);
CREATE TABLE mMedidaCaseraAlimento (
    idAlimento INTEGER,
    idMedidaCasera INTEGER,
    RacionHabitual DOUBLE PRECISION,
    Habitual BOOLEAN
);
CREATE INDEX ixMedidaCaseraAlimento ON mMedidaCaseraAlimento (idAlimento);

-- Selección de alimentos: frecuencias de uso por ingesta --------------------

CREATE TABLE tTablaFrecuencias (
    CodigoControl VARCHAR(20),
    FrecuenciaAcumulada INTEGER
);
CREATE TABLE tElementoFrecuencia (
    CodigoElemento INTEGER,
    CodigoTipoElemento VARCHAR(1),
    CodigoControl VARCHAR(20),
    CodigoTAG VARCHAR(20),
    FactorDeFrecuencia DOUBLE PRECISION
);
CREATE INDEX ixElementoFrecuencia ON tElementoFrecuencia (CodigoControl);

-- Estudios: encuestas y dietas ----------------------------------------------

CREATE TABLE tEncuesta (
    id {CLAVE},
    idPaciente INTEGER,
    Nombre VARCHAR(100),
    Descripcion TEXT,
    Fecha DATE,
    Tipo VARCHAR(1),
    FechaInicio DATE,
    Duracion INTEGER,
    Visible BOOLEAN DEFAULT TRUE
);
CREATE INDEX ixEncuestaPaciente ON tEncuesta (idPaciente);
CREATE TABLE tDieta (
    Id {CLAVE},
    idEncuesta INTEGER,
    Dia INTEGER,
    Nombre VARCHAR(100),
    Descripcion VARCHAR(255),
    Ingestas INTEGER,
    idIntercambioAsociado INTEGER
);
CREATE INDEX ixDietaEncuesta ON tDieta (idEncuesta, Dia);
CREATE TABLE tMenu (
    id {CLAVE},
    idEncuesta INTEGER,
    idDieta INTEGER,
    idIngesta INTEGER,
    Nombre VARCHAR(100),
    Descripcion TEXT,
    Racion DOUBLE PRECISION,
    Comestible DOUBLE PRECISION,
    Confirmacion BOOLEAN,
    TieneMenuAsociado BOOLEAN,
    Definida BOOLEAN
);
CREATE INDEX ixMenuDieta ON tMenu (idDieta, idIngesta);
CREATE TABLE tMenuElemento (
    idMenu INTEGER,
    idElemento INTEGER,
    "Tipo Elemento" VARCHAR(1),
    Cantidad DOUBLE PRECISION
);
CREATE INDEX ixMenuElemento ON tMenuElemento (idMenu);
CREATE TABLE mIngestaGrupos (
    id INTEGER PRIMARY KEY,
    Codigo INTEGER,
    Nombre VARCHAR(50),
    Descripcion VARCHAR(250)
);

-- Ingestas recomendadas -----------------------------------------------------

CREATE TABLE mIngestasRecomendadas (
    id INTEGER PRIMARY KEY,
    Intervalo VARCHAR(100),
    edadMinima DOUBLE PRECISION,
    edadMaxima DOUBLE PRECISION,
    idSexo INTEGER,
    idOrigen INTEGER,
    Gestante BOOLEAN,
    Lactante BOOLEAN
);
CREATE TABLE mIngestasRecomendadasDetalle (
    idGrupoIngestas INTEGER,
    idComponente INTEGER,
    Valor DOUBLE PRECISION
);
CREATE INDEX ixIngestasRecomendadasDetalle ON mIngestasRecomendadasDetalle (idGrupoIngestas);
CREATE TABLE mIngestasRecomendadasOrigen (id INTEGER PRIMARY KEY, Nombre VARCHAR(150));
CREATE TABLE mGrupoIngesta (id INTEGER PRIMARY KEY, Nombre VARCHAR(100));

-- Cuestionario reducido de frecuencia de consumo ----------------------------

CREATE TABLE tEncuestaFrecuenciaConsumo (
    id {CLAVE},
    idPaciente INTEGER,
    Fecha DATE,
    Resumen VARCHAR(250),
    Visible BOOLEAN DEFAULT TRUE
);
CREATE INDEX ixFrecuenciaConsumoPaciente ON tEncuestaFrecuenciaConsumo (idPaciente);
CREATE TABLE tEncuestaFrecuenciaConsumoDetalle (
    idEncuestaFrecuencia INTEGER,
    idAlimento INTEGER,
    Frecuencia INTEGER,
    Cantidad DOUBLE PRECISION,
    idMedidaCasera INTEGER
);
CREATE INDEX ixFrecuenciaConsumoDetalle
    ON tEncuestaFrecuenciaConsumoDetalle (idEncuestaFrecuencia);
CREATE TABLE mFrecuenciaAlimentosGrupo (
    id INTEGER PRIMARY KEY,
    Nombre VARCHAR(100),
    Orden INTEGER
);
CREATE TABLE mFrecuenciaAlimentosAlimento (
    id INTEGER PRIMARY KEY,
    Nombre VARCHAR(150),
    idGrupoAlimentos INTEGER,
    Orden INTEGER
);
CREATE TABLE mFrecuenciaAlimentosMedida (id INTEGER PRIMARY KEY, Nombre VARCHAR(100));
CREATE TABLE mFrecuenciaAlimentosAlimentoMedida (
    idAlimento INTEGER,
    idMedidaCasera INTEGER,
    NumeroMedidas DOUBLE PRECISION,
    mL DOUBLE PRECISION,
    g DOUBLE PRECISION
);
CREATE TABLE mFrecuenciaAlimentosAlimentoComponente (
    idAlimento INTEGER,
    idComponente INTEGER,
    Valor DOUBLE PRECISION
);

-- Encuesta de hábitos (pirámide) --------------------------------------------

CREATE TABLE tEncuestaHabitos (
    id {CLAVE},
    idPaciente INTEGER,
    Fecha DATE,
    Resumen VARCHAR(250),
    ConsumeVino BOOLEAN,
    Visible BOOLEAN DEFAULT TRUE
);
CREATE INDEX ixEncuestaHabitosPaciente ON tEncuestaHabitos (idPaciente);
CREATE TABLE tEncuestaHabitosDetalle (
    idEncuesta INTEGER,
    idSubgrupo INTEGER,
    Valor DOUBLE PRECISION
);
CREATE INDEX ixEncuestaHabitosDetalle ON tEncuestaHabitosDetalle (idEncuesta);
CREATE TABLE mPiramideEdad (id INTEGER PRIMARY KEY, min INTEGER, max INTEGER);
CREATE TABLE mPiramideValores (
    GrupoEdad INTEGER,
    subGrupo INTEGER,
    Valor DOUBLE PRECISION
);
CREATE TABLE mPiramideSubGrupos (
    id INTEGER PRIMARY KEY,
    Nombre VARCHAR(100),
    idGrupo INTEGER,
    Escalon INTEGER,
    GrupoEnEscalon INTEGER,
    Factor DOUBLE PRECISION
);
CREATE TABLE mPiramideGrupos (id INTEGER PRIMARY KEY, Nombre VARCHAR(100));

-- Hábitos del paciente ------------------------------------------------------

CREATE TABLE tPacienteHabitos (
    idPaciente INTEGER PRIMARY KEY,
    NumeroComidasFuera INTEGER,
    AlimentosEnriquecidos BOOLEAN,
    ProductosDieteticos BOOLEAN,
    ComprasPersonales BOOLEAN,
    ComeDePrisa BOOLEAN,
    ComeEntreHoras BOOLEAN,
    ConsumeAlcohol BOOLEAN,
    ResponsableDeCocina BOOLEAN,
    ComidasPorDia INTEGER,
    ComidasAlDia VARCHAR(20),
    Observaciones VARCHAR(250),
    ComeSolo INTEGER,
    UltimaActualizacion DATE,
    ListaDieteticos VARCHAR(30)
);
CREATE TABLE mHabitos (id INTEGER PRIMARY KEY, Nombre VARCHAR(100), Orden INTEGER);
CREATE TABLE mValoracion (id INTEGER PRIMARY KEY, Nombre VARCHAR(50));
