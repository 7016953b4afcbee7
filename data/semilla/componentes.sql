-- Catálogos de las tablas de alimentos, escritos por nosotros (criterios en
-- data/PROCEDENCIA.md): los 35 componentes (nutrientes) con ids fijos 1..35 y
-- sus tres grupos, los grupos tradicionales de alimentos, los grupos de
-- intercambio y las medidas caseras.
-- fEnergia: gramos (o la unidad del componente) por kcal de la energía
-- necesaria. El perfil es el que propone el resumen de la dieta: 52 % de la
-- energía en hidratos (a 3,75 kcal/g), 15 % en proteínas (4 kcal/g), 33 % en
-- grasas (9 kcal/g), con 8 % de saturadas, 20 % de monoinsaturadas y 5 % de
-- poliinsaturadas; azúcares por debajo del 10 %; fibra 14 g por 1.000 kcal.
-- AfectaFactor: la energía de la tabla se ajusta al grado de actividad.
INSERT INTO mGrupoIngesta (id, Nombre) VALUES
(1, 'MACRONUTRIENTES'),
(2, 'MINERALES'),
(3, 'VITAMINAS');

INSERT INTO mComponentes (id, Nombre, DescCorta, Descripcion, Unidades, idGrupoIngesta, PreMostrado, AfectaFactor, fEnergia) VALUES
(1, 'Energía', 'Energía', 'Energía', 'kcal', 1, TRUE, TRUE, 1),
(2, 'Energía (kJ)', 'kJ', 'Energía en kilojulios', 'kJ', 1, FALSE, TRUE, 4.186),
(3, 'Agua', 'Agua', 'Agua', 'g', 1, FALSE, FALSE, 0),
(4, 'Proteínas', 'Prot.', 'Proteínas', 'g', 1, TRUE, FALSE, 0.0375),
(5, 'Grasa total', 'Grasa', 'Lípidos totales', 'g', 1, TRUE, FALSE, 0.036666666666666667),
(6, 'Ácidos grasos saturados', 'AGS', 'Ácidos grasos saturados', 'g', 1, TRUE, FALSE, 0.0088888888888888889),
(7, 'Ácidos grasos monoinsaturados', 'AGM', 'Ácidos grasos monoinsaturados', 'g', 1, TRUE, FALSE, 0.022222222222222222),
(8, 'Ácidos grasos poliinsaturados', 'AGP', 'Ácidos grasos poliinsaturados', 'g', 1, TRUE, FALSE, 0.0055555555555555556),
(9, 'Colesterol', 'Colest.', 'Colesterol', 'mg', 1, TRUE, FALSE, 0),
(10, 'Hidratos de carbono', 'HC', 'Hidratos de carbono disponibles', 'g', 1, TRUE, FALSE, 0.13866666666666667),
(11, 'Azúcares', 'Azúc.', 'Azúcares totales', 'g', 1, FALSE, FALSE, 0.025),
(12, 'Fibra', 'Fibra', 'Fibra alimentaria total', 'g', 1, TRUE, FALSE, 0.014),
(13, 'Alcohol', 'Alcohol', 'Alcohol (etanol)', 'g', 1, FALSE, FALSE, 0),
(14, 'Calcio', 'Ca', 'Calcio', 'mg', 2, TRUE, FALSE, 0),
(15, 'Hierro', 'Fe', 'Hierro', 'mg', 2, TRUE, FALSE, 0),
(16, 'Magnesio', 'Mg', 'Magnesio', 'mg', 2, FALSE, FALSE, 0),
(17, 'Zinc', 'Zn', 'Zinc', 'mg', 2, FALSE, FALSE, 0),
(18, 'Sodio', 'Na', 'Sodio', 'mg', 2, TRUE, FALSE, 0),
(19, 'Potasio', 'K', 'Potasio', 'mg', 2, FALSE, FALSE, 0),
(20, 'Fósforo', 'P', 'Fósforo', 'mg', 2, FALSE, FALSE, 0),
(21, 'Yodo', 'I', 'Yodo', 'µg', 2, FALSE, FALSE, 0),
(22, 'Selenio', 'Se', 'Selenio', 'µg', 2, FALSE, FALSE, 0),
(23, 'Vitamina A', 'Vit. A', 'Vitamina A (equivalentes de actividad de retinol)', 'µg', 3, TRUE, FALSE, 0),
(24, 'Retinol', 'Retinol', 'Retinol', 'µg', 3, FALSE, FALSE, 0),
(25, 'Carotenos', 'Carot.', 'Beta-caroteno', 'µg', 3, FALSE, FALSE, 0),
(26, 'Vitamina D', 'Vit. D', 'Vitamina D (D2 + D3)', 'µg', 3, TRUE, FALSE, 0),
(27, 'Vitamina E', 'Vit. E', 'Vitamina E (alfa-tocoferol)', 'mg', 3, FALSE, FALSE, 0),
(28, 'Tiamina', 'Vit. B1', 'Tiamina (vitamina B1)', 'mg', 3, FALSE, FALSE, 0),
(29, 'Riboflavina', 'Vit. B2', 'Riboflavina (vitamina B2)', 'mg', 3, FALSE, FALSE, 0),
(30, 'Niacina', 'Niacina', 'Niacina', 'mg', 3, FALSE, FALSE, 0),
(31, 'Vitamina B6', 'Vit. B6', 'Vitamina B6', 'mg', 3, FALSE, FALSE, 0),
(32, 'Folatos', 'Folatos', 'Folatos (equivalentes dietéticos de folato)', 'µg', 3, TRUE, FALSE, 0),
(33, 'Vitamina B12', 'Vit. B12', 'Vitamina B12', 'µg', 3, FALSE, FALSE, 0),
(34, 'Vitamina C', 'Vit. C', 'Vitamina C', 'mg', 3, TRUE, FALSE, 0),
(35, 'Vitamina K', 'Vit. K', 'Vitamina K (filoquinona)', 'µg', 3, FALSE, FALSE, 0);

-- Grupos tradicionales de alimentos (ids de 1 a 25: el programa agrupa en 25
-- todo lo que pase de ahí). El código 0 es el seudogrupo de los alimentos más
-- usados en cada ingesta.
INSERT INTO mGrupoAlimentos (id, Codigo, Nombre) VALUES
(1, 0, 'Más utilizados'),
(2, 1, 'Leche y derivados lácteos'),
(3, 2, 'Huevos'),
(4, 3, 'Carnes y derivados'),
(5, 4, 'Pescados, mariscos y derivados'),
(6, 5, 'Cereales y derivados'),
(7, 6, 'Pan y productos de panadería'),
(8, 7, 'Legumbres'),
(9, 8, 'Frutos secos y semillas'),
(10, 9, 'Verduras y hortalizas'),
(11, 10, 'Patatas y otros tubérculos'),
(12, 11, 'Frutas'),
(13, 12, 'Aceites y grasas'),
(14, 13, 'Azúcares, dulces y pastelería'),
(15, 14, 'Bebidas no alcohólicas'),
(16, 15, 'Bebidas alcohólicas'),
(17, 16, 'Platos preparados'),
(18, 17, 'Salsas, condimentos y especias'),
(19, 18, 'Sopas y caldos'),
(20, 19, 'Alimentos infantiles'),
(21, 20, 'Productos dietéticos y suplementos'),
(22, 21, 'Aperitivos'),
(23, 22, 'Otros');

-- Grupos de intercambio. miColumna es el grupo de intercambio (1 a 14) en que
-- cuentan los alimentos del grupo; 15 manda sus hidratos, proteínas y grasas a
-- las columnas de "otros" (15, 16 y 17), y 0 no cuenta nada. El 15 es también
-- el grupo con que se cuentan las recetas.
INSERT INTO mGrupoAlimentos2 (id, Codigo, Nombre, miColumna) VALUES
(1, 1, 'Cereales', 1),
(2, 2, 'Tubérculos', 2),
(3, 3, 'Verduras y hortalizas', 3),
(4, 4, 'Legumbres', 4),
(5, 5, 'Panes', 5),
(6, 6, 'Bollería', 6),
(7, 7, 'Frutas frescas', 7),
(8, 8, 'Lácteos magros', 8),
(9, 9, 'Lácteos semigrasos', 9),
(10, 10, 'Lácteos grasos', 10),
(11, 11, 'Proteicos magros', 11),
(12, 12, 'Proteicos semigrasos', 12),
(13, 13, 'Proteicos grasos', 13),
(14, 14, 'Grasas', 14),
(15, 15, 'Otros alimentos y recetas', 15),
(16, 16, 'Sin aporte de intercambios', 0);

-- Medidas caseras. La 18 es la que reciben los alimentos del usuario (su
-- ración). KeyMedida: posición del dibujo de la medida.
INSERT INTO mMedidasCaseras (ID, Nombre, NumeroDeMedidas, KeyMedida) VALUES
(1, 'Taza', 1, 1),
(2, 'Vaso', 1, 2),
(3, 'Copa', 1, 3),
(4, 'Cucharada sopera', 1, 4),
(5, 'Cucharadita de postre', 1, 5),
(6, 'Cucharadita de café', 1, 6),
(7, 'Rebanada', 1, 7),
(8, 'Loncha', 1, 8),
(9, 'Unidad', 1, 9),
(10, 'Unidad pequeña', 1, 10),
(11, 'Unidad grande', 1, 11),
(12, 'Pieza', 1, 12),
(13, 'Puñado', 1, 13),
(14, 'Plato', 1, 14),
(15, 'Porción', 1, 15),
(16, 'Filete', 1, 16),
(17, 'Lata', 1, 17),
(18, 'Ración', 1, 18),
(19, 'Envase', 1, 19),
(20, 'Onza', 1, 20),
(21, 'Pizca', 1, 21),
(22, 'Gramo', 1, 22);
