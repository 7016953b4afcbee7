-- Listas pequeñas del núcleo que una base nueva trae desde el primer arranque.
-- Contenido propio del proyecto (sin fuentes externas).

INSERT INTO mConfiguracion (NombreParametro, Valor) VALUES ('ValorDeControl', '0.5');

INSERT INTO sDatosEspecialista (id, Valor) VALUES (1, '');
INSERT INTO sDatosEspecialista (id, Valor) VALUES (2, '');
INSERT INTO sDatosEspecialista (id, Valor) VALUES (3, '');
INSERT INTO sDatosEspecialista (id, Valor) VALUES (4, '');

-- La posición 0 de la lista es "M" y la 1 es "F".
INSERT INTO mSexo (id, Nombre01) VALUES (1, 'Varón');
INSERT INTO mSexo (id, Nombre01) VALUES (2, 'Mujer');

INSERT INTO mEstadoCivil (id, Nombre01) VALUES (1, 'Soltero/a');
INSERT INTO mEstadoCivil (id, Nombre01) VALUES (2, 'Casado/a');
INSERT INTO mEstadoCivil (id, Nombre01) VALUES (3, 'Pareja de hecho');
INSERT INTO mEstadoCivil (id, Nombre01) VALUES (4, 'Separado/a');
INSERT INTO mEstadoCivil (id, Nombre01) VALUES (5, 'Divorciado/a');
INSERT INTO mEstadoCivil (id, Nombre01) VALUES (6, 'Viudo/a');

-- Capitales de provincia y ciudades autónomas de España.
INSERT INTO mCiudad (id, Nombre) VALUES (1, 'A Coruña');
INSERT INTO mCiudad (id, Nombre) VALUES (2, 'Albacete');
INSERT INTO mCiudad (id, Nombre) VALUES (3, 'Alicante');
INSERT INTO mCiudad (id, Nombre) VALUES (4, 'Almería');
INSERT INTO mCiudad (id, Nombre) VALUES (5, 'Ávila');
INSERT INTO mCiudad (id, Nombre) VALUES (6, 'Badajoz');
INSERT INTO mCiudad (id, Nombre) VALUES (7, 'Barcelona');
INSERT INTO mCiudad (id, Nombre) VALUES (8, 'Bilbao');
INSERT INTO mCiudad (id, Nombre) VALUES (9, 'Burgos');
INSERT INTO mCiudad (id, Nombre) VALUES (10, 'Cáceres');
INSERT INTO mCiudad (id, Nombre) VALUES (11, 'Cádiz');
INSERT INTO mCiudad (id, Nombre) VALUES (12, 'Castellón de la Plana');
INSERT INTO mCiudad (id, Nombre) VALUES (13, 'Ceuta');
INSERT INTO mCiudad (id, Nombre) VALUES (14, 'Ciudad Real');
INSERT INTO mCiudad (id, Nombre) VALUES (15, 'Córdoba');
INSERT INTO mCiudad (id, Nombre) VALUES (16, 'Cuenca');
INSERT INTO mCiudad (id, Nombre) VALUES (17, 'Girona');
INSERT INTO mCiudad (id, Nombre) VALUES (18, 'Granada');
INSERT INTO mCiudad (id, Nombre) VALUES (19, 'Guadalajara');
INSERT INTO mCiudad (id, Nombre) VALUES (20, 'Huelva');
INSERT INTO mCiudad (id, Nombre) VALUES (21, 'Huesca');
INSERT INTO mCiudad (id, Nombre) VALUES (22, 'Jaén');
INSERT INTO mCiudad (id, Nombre) VALUES (23, 'Las Palmas de Gran Canaria');
INSERT INTO mCiudad (id, Nombre) VALUES (24, 'León');
INSERT INTO mCiudad (id, Nombre) VALUES (25, 'Lleida');
INSERT INTO mCiudad (id, Nombre) VALUES (26, 'Logroño');
INSERT INTO mCiudad (id, Nombre) VALUES (27, 'Lugo');
INSERT INTO mCiudad (id, Nombre) VALUES (28, 'Madrid');
INSERT INTO mCiudad (id, Nombre) VALUES (29, 'Málaga');
INSERT INTO mCiudad (id, Nombre) VALUES (30, 'Melilla');
INSERT INTO mCiudad (id, Nombre) VALUES (31, 'Murcia');
INSERT INTO mCiudad (id, Nombre) VALUES (32, 'Ourense');
INSERT INTO mCiudad (id, Nombre) VALUES (33, 'Oviedo');
INSERT INTO mCiudad (id, Nombre) VALUES (34, 'Palencia');
INSERT INTO mCiudad (id, Nombre) VALUES (35, 'Palma');
INSERT INTO mCiudad (id, Nombre) VALUES (36, 'Pamplona');
INSERT INTO mCiudad (id, Nombre) VALUES (37, 'Pontevedra');
INSERT INTO mCiudad (id, Nombre) VALUES (38, 'Salamanca');
INSERT INTO mCiudad (id, Nombre) VALUES (39, 'San Sebastián');
INSERT INTO mCiudad (id, Nombre) VALUES (40, 'Santa Cruz de Tenerife');
INSERT INTO mCiudad (id, Nombre) VALUES (41, 'Santander');
INSERT INTO mCiudad (id, Nombre) VALUES (42, 'Segovia');
INSERT INTO mCiudad (id, Nombre) VALUES (43, 'Sevilla');
INSERT INTO mCiudad (id, Nombre) VALUES (44, 'Soria');
INSERT INTO mCiudad (id, Nombre) VALUES (45, 'Tarragona');
INSERT INTO mCiudad (id, Nombre) VALUES (46, 'Teruel');
INSERT INTO mCiudad (id, Nombre) VALUES (47, 'Toledo');
INSERT INTO mCiudad (id, Nombre) VALUES (48, 'Valencia');
INSERT INTO mCiudad (id, Nombre) VALUES (49, 'Valladolid');
INSERT INTO mCiudad (id, Nombre) VALUES (50, 'Vitoria-Gasteiz');
INSERT INTO mCiudad (id, Nombre) VALUES (51, 'Zamora');
INSERT INTO mCiudad (id, Nombre) VALUES (52, 'Zaragoza');

-- Situaciones fisiológicas de una visita: la 1 se ofrece a todos; las demás,
-- solo a mujeres adultas.
INSERT INTO mEstados (id, Nombre) VALUES (1, 'Ninguna');
INSERT INTO mEstados (id, Nombre) VALUES (2, 'Gestación');
INSERT INTO mEstados (id, Nombre) VALUES (3, 'Lactancia');

-- Las siete ingestas del día, en orden.
INSERT INTO mIngestaGrupos (id, Codigo, Nombre, Descripcion) VALUES (1, 1, 'Desayuno', 'Primera comida del día');
INSERT INTO mIngestaGrupos (id, Codigo, Nombre, Descripcion) VALUES (2, 2, 'Almuerzo', 'Media mañana');
INSERT INTO mIngestaGrupos (id, Codigo, Nombre, Descripcion) VALUES (3, 3, 'Comida', 'Comida del mediodía');
INSERT INTO mIngestaGrupos (id, Codigo, Nombre, Descripcion) VALUES (4, 4, 'Merienda', 'Media tarde');
INSERT INTO mIngestaGrupos (id, Codigo, Nombre, Descripcion) VALUES (5, 5, 'Cena', 'Última comida principal');
INSERT INTO mIngestaGrupos (id, Codigo, Nombre, Descripcion) VALUES (6, 6, 'Resopón', 'Antes de acostarse');
INSERT INTO mIngestaGrupos (id, Codigo, Nombre, Descripcion) VALUES (7, 7, 'Otro', 'Otra toma');

-- Textos de la interfaz por número (columna del idioma "01").
-- 5001-5011: menús emergentes de nuevos eventos.
INSERT INTO mRecursos (id, "01") VALUES (5001, 'Recordatorio 24 horas');
INSERT INTO mRecursos (id, "01") VALUES (5002, 'Encuesta de frecuencia de consumo reducida');
INSERT INTO mRecursos (id, "01") VALUES (5003, 'Encuesta de hábitos');
INSERT INTO mRecursos (id, "01") VALUES (5004, 'Método de intercambios');
INSERT INTO mRecursos (id, "01") VALUES (5005, 'Método de gramaje');
INSERT INTO mRecursos (id, "01") VALUES (5006, 'Datos Básicos');
INSERT INTO mRecursos (id, "01") VALUES (5007, 'Antropometría y Gasto energético');
INSERT INTO mRecursos (id, "01") VALUES (5008, 'Antropometría para deportistas');
INSERT INTO mRecursos (id, "01") VALUES (5009, 'Maduración ósea');
INSERT INTO mRecursos (id, "01") VALUES (5010, 'Maduración sexual');
INSERT INTO mRecursos (id, "01") VALUES (5011, 'Edad biológica');
-- 11001-11016: lista de pacientes (texto del botón / descripción).
INSERT INTO mRecursos (id, "01") VALUES (11001, 'Nuevo');
INSERT INTO mRecursos (id, "01") VALUES (11002, 'Dar de alta un paciente nuevo');
INSERT INTO mRecursos (id, "01") VALUES (11003, 'Mostrar');
INSERT INTO mRecursos (id, "01") VALUES (11004, 'Abrir la ficha del paciente seleccionado');
INSERT INTO mRecursos (id, "01") VALUES (11005, 'Informe');
INSERT INTO mRecursos (id, "01") VALUES (11006, 'Informe de pacientes');
INSERT INTO mRecursos (id, "01") VALUES (11007, 'Tablas');
INSERT INTO mRecursos (id, "01") VALUES (11008, 'Explorar las tablas de composición de alimentos');
INSERT INTO mRecursos (id, "01") VALUES (11009, 'Configuración');
INSERT INTO mRecursos (id, "01") VALUES (11010, 'Datos del especialista, copias de seguridad y preferencias');
INSERT INTO mRecursos (id, "01") VALUES (11011, 'Ayuda');
INSERT INTO mRecursos (id, "01") VALUES (11012, 'Abrir la ayuda del programa');
INSERT INTO mRecursos (id, "01") VALUES (11013, 'Salir');
INSERT INTO mRecursos (id, "01") VALUES (11014, 'Salir de Trofalia');
INSERT INTO mRecursos (id, "01") VALUES (11015, 'Pacientes');
INSERT INTO mRecursos (id, "01") VALUES (11016, 'Buscar por apellidos o nombre:');
