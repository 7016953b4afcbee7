-- Tabla de alimentos revisada: medidas caseras españolas. La taza de SR28
-- (240 ml) se queda para quien la use, con su volumen en el nombre, pero
-- ningún alimento la tiene como habitual. Las cucharas toman los nombres de
-- uso en España (cucharada sopera de 15 ml, de postre de 10 ml, cucharadita
-- de 5 ml) y se añaden las tazas, los platos, la pieza mediana y el envase de
-- yogur. Los alimentos, sus medidas y las ingestas recomendadas se corrigen
-- después, desde las semillas.
UPDATE mMedidasCaseras SET Nombre = 'Taza (240 ml)' WHERE ID = 1;
UPDATE mMedidasCaseras SET Nombre = 'Cucharada' WHERE ID = 4;
UPDATE mMedidasCaseras SET Nombre = 'Cucharada de postre' WHERE ID = 5;
UPDATE mMedidasCaseras SET Nombre = 'Cucharadita' WHERE ID = 6;
UPDATE mMedidasCaseras SET Nombre = 'Pieza pequeña' WHERE ID = 10;
UPDATE mMedidasCaseras SET Nombre = 'Pieza grande' WHERE ID = 11;
INSERT INTO mMedidasCaseras (ID, Nombre, NumeroDeMedidas, KeyMedida) VALUES
(23, 'Taza de desayuno', 1, 23),
(24, 'Taza de café', 1, 24),
(25, 'Plato hondo', 1, 25),
(26, 'Plato llano', 1, 26),
(27, 'Pieza mediana', 1, 27),
(28, 'Unidad de yogur', 1, 28);
-- Los alimentos de referencia se reconocen por su código.
CREATE INDEX ixAlimentosCodigo ON mAlimentos (Codigo);
