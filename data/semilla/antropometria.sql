-- Catálogo de medidas antropométricas. Los ids 1, 2, 5, 6, 7, 8, 9, 11, 12,
-- 13 y 18 los usan los cálculos de composición corporal y gasto energético.
-- Formateo: formato de los límites de referencia. PercentilesReducidos: usa
-- los límites 15/85 en lugar de 3/97.
INSERT INTO mDatosAntropometricos (id, Nombre, Unidades, Formateo, PercentilesReducidos, VistaBasica, VistaDetallada) VALUES
(1, 'Peso', 'kg', '0.0', FALSE, TRUE, TRUE),
(2, 'Talla', 'cm', '0.0', FALSE, TRUE, TRUE),
(3, 'Perímetro cefálico', 'cm', '0.0', FALSE, TRUE, TRUE),
(4, 'Perímetro del muslo', 'cm', '0.0', FALSE, FALSE, TRUE),
(5, 'Diámetro biacromial', 'cm', '0.0', FALSE, FALSE, TRUE),
(6, 'Diámetro bicrestal (biilíaco)', 'cm', '0.0', FALSE, FALSE, TRUE),
(7, 'Perímetro de la cintura', 'cm', '0.0', FALSE, TRUE, TRUE),
(8, 'Perímetro de la cadera', 'cm', '0.0', FALSE, TRUE, TRUE),
(9, 'Perímetro del brazo', 'cm', '0.0', FALSE, TRUE, TRUE),
(10, 'Perímetro de la pantorrilla', 'cm', '0.0', FALSE, FALSE, TRUE),
(11, 'Pliegue bicipital', 'mm', '0.0', FALSE, FALSE, TRUE),
(12, 'Pliegue tricipital', 'mm', '0.0', FALSE, FALSE, TRUE),
(13, 'Pliegue subescapular', 'mm', '0.0', FALSE, FALSE, TRUE),
(14, 'Pliegue suprailíaco', 'mm', '0.0', FALSE, FALSE, TRUE),
(15, 'Pliegue del muslo', 'mm', '0.0', FALSE, FALSE, TRUE),
(16, 'Pliegue de la pantorrilla', 'mm', '0.0', FALSE, FALSE, TRUE),
(17, 'Longitud del brazo', 'cm', '0.0', FALSE, FALSE, TRUE),
(18, 'Talla sentado', 'cm', '0.0', FALSE, FALSE, TRUE);

-- Indicadores de composición corporal, en el orden que usan los cálculos
-- (1 a 9) y el perímetro de la cintura (11). Simple: se ven en la visita básica.
INSERT INTO mIndicadores (id, Nombre01, Simple) VALUES
(1, 'Índice de masa corporal (kg/m²)', TRUE),
(2, 'Índice cintura/cadera', TRUE),
(3, 'Área muscular del brazo (cm²)', FALSE),
(4, 'Índice de androginia 1', FALSE),
(5, 'Índice de androginia 2', FALSE),
(6, 'Longitud subisquiática (cm)', FALSE),
(7, 'Grasa corporal por pliegues (%)', FALSE),
(8, 'Masa muscular total (kg)', FALSE),
(9, 'Área total del brazo (cm²)', FALSE),
(11, 'Perímetro de la cintura (cm)', TRUE);

-- Complexión, en el orden de la lista: pequeña, mediana, grande.
INSERT INTO mComplexion (id, nombre) VALUES
(1, 'Pequeña'),
(2, 'Mediana'),
(3, 'Grande');

-- Estados de la grasa corporal (Gallagher et al. 2000). El 1 es el sano
-- (verde); el 2, ámbar; el 3 y el 4, rojo.
INSERT INTO mGrasaCorporalEstado (id, Nombre) VALUES
(1, 'Saludable'),
(2, 'Sobrepeso'),
(3, 'Bajo en grasa'),
(4, 'Obesidad');

-- Grados de actividad. Factor: multiplicador diario del metabolismo basal;
-- Factor8: multiplicador por hora del estudio 8+8+8 (FAO/OMS/UNU 1985: reposo
-- 1,0; muy ligera 1,5; ligera 2,5; moderada 5,0; intensa 7,0);
-- FactorDeCorrespondencia: equivalente en kcal por kg y minuto de las
-- actividades detalladas (1 MET ≈ 0,0175).
INSERT INTO mActividadesCotidianas (id, Nombre, Factor, Factor8, FactorDeCorrespondencia, DescripcionMetodoAbreviado, DescripcionTrabajo, DescripcionDeporte) VALUES
(1, 'Reposo', 1.0, 1.0, 0.0175, 'Encamado o en reposo casi todo el día.', 'Sin actividad laboral.', 'Sueño y reposo.'),
(2, 'Muy ligera', 1.5, 1.5, 0.0263, 'Vida sedentaria: trabajo sentado y poco movimiento.', 'Trabajo sentado: oficina, conducción.', 'Tiempo libre sin deporte: leer, ver la televisión, pasear despacio.'),
(3, 'Ligera', 1.7, 2.5, 0.0438, 'Trabajo de pie o caminatas diarias.', 'Trabajo de pie: comercio, docencia, laboratorio.', 'Deporte suave: caminar deprisa, yoga, golf.'),
(4, 'Moderada', 2.0, 5.0, 0.0875, 'Trabajo físico o deporte regular.', 'Trabajo físico moderado: jardinería, limpieza, reparto.', 'Deporte moderado: nadar, bicicleta, baile.'),
(5, 'Intensa', 2.4, 7.0, 1.0, 'Trabajo físico duro o entrenamiento intenso diario.', 'Trabajo físico intenso: construcción, carga, agricultura.', 'Deporte intenso: carrera, fútbol, montañismo.');

-- Nombres de los grados para la exportación epidemiológica.
INSERT INTO mActividadFisica (id, Nombre) VALUES
(1, 'Reposo'),
(2, 'Muy ligera'),
(3, 'Ligera'),
(4, 'Moderada'),
(5, 'Intensa');
