-- Los 35 componentes (nutrientes) de las tablas, con ids fijos 1..35, y los
-- tres grupos en que se reparten. Escrito por nosotros; los criterios están en
-- data/PROCEDENCIA.md.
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
