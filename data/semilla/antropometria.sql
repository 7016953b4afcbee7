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
