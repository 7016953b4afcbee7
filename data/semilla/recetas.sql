-- Generado por tools/generadatos desde data/fuentes/recetas_es.csv; no editar a mano.
-- Recetario de partida compuesto por nosotros (ver data/PROCEDENCIA.md). Racion: gramos brutos de una
-- ración; Comestible: porción comestible de la receta. Cada alimento se busca por su código al cargar.
INSERT INTO mRecetasGrupos (id, Codigo, Nombre, Descripcion) VALUES
(1, 1, 'Sopas y cremas', 'Sopas, cremas y purés, fríos y calientes'),
(2, 2, 'Entrantes y ensaladas', 'Ensaladas, aperitivos y platos de picar'),
(3, 3, 'Legumbres', 'Potajes, guisos y cocidos de legumbres'),
(4, 4, 'Arroces y pastas', 'Arroces, paellas y platos de pasta'),
(5, 5, 'Verduras, hortalizas y patatas', 'Platos de verdura, hortalizas y patata'),
(6, 6, 'Huevos', 'Tortillas y platos de huevo'),
(7, 7, 'Carnes', 'Guisos, asados y platos de carne'),
(8, 8, 'Pescados y mariscos', 'Pescados, moluscos y crustáceos'),
(9, 9, 'Postres', 'Postres caseros');
INSERT INTO mRecetas (id, Codigo, Nombre, Descripcion, Racion, Comestible, EsHija) VALUES
(1, 1, 'Gazpacho', 'Tomate, pepino, pimiento, cebolla y ajo triturados con pan, aceite de oliva y vinagre, aclarado con agua fría.', 425.5, 90.9, 0),
(2, 2, 'Salmorejo', 'Crema fría y espesa de tomate, pan y aceite de oliva con ajo, servida con huevo cocido y jamón picados.', 385.5, 93.2, 0),
(3, 3, 'Sopa de ajo', 'Pan del día anterior dorado con ajo, aceite y pimentón, cocido en agua con jamón y con huevo cuajado en la sopa.', 435.5, 98.1, 0),
(4, 4, 'Porrusalda', 'Puerro, patata y zanahoria cocidos en agua con un refrito de ajo y aceite de oliva.', 725.5, 82.7, 0),
(5, 5, 'Crema de calabacín', 'Calabacín, puerro y patata cocidos y triturados con queso fundido y un chorro de aceite de oliva.', 549, 89.2, 0),
(6, 6, 'Crema de calabaza', 'Calabaza, cebolla, zanahoria y patata cocidas y trituradas con nata ligera y nuez moscada.', 559.1, 82.9, 0),
(7, 7, 'Croquetas de jamón', 'Bechamel espesa de leche, harina y mantequilla con jamón picado, rebozada en huevo y pan rallado y frita en aceite de oliva.', 343.4, 98.4, 0),
(8, 8, 'Ensaladilla rusa', 'Patata, zanahoria y guisantes cocidos con huevo duro, atún y aceitunas, ligados con mayonesa.', 411.3, 86.6, 0),
(9, 9, 'Ensalada mixta', 'Lechuga, tomate, cebolla y zanahoria con atún, huevo duro y aceitunas, aliñada con aceite de oliva, vinagre y sal.', 361, 92.8, 0),
(10, 10, 'Lentejas estofadas', 'Lentejas guisadas con chorizo, patata, zanahoria y un sofrito de cebolla, pimiento, ajo, tomate y pimentón.', 677.5, 95.4, 0),
(11, 11, 'Cocido madrileño', 'Garbanzos cocidos a fuego lento con morcillo, gallina, tocino, jamón, chorizo y morcilla, patata, zanahoria y repollo; el caldo, con fideos.', 1427.5, 89.7, 0),
(12, 12, 'Fabada asturiana', 'Alubias blancas cocidas despacio con chorizo, morcilla, paleta de cerdo, tocino y azafrán.', 813.6, 98.3, 0),
(13, 13, 'Garbanzos con espinacas', 'Garbanzos guisados con espinacas y un majado de pan frito, ajo, pimentón, comino y vinagre.', 480.5, 92.6, 0),
(14, 14, 'Paella valenciana', 'Arroz cocido en caldo con pollo y conejo dorados, judía verde, garrofón, tomate, pimentón y azafrán.', 847.9, 93.1, 0),
(15, 15, 'Paella de marisco', 'Arroz cocido en caldo de pescado con gambas, calamar, mejillones y almejas sobre un sofrito de tomate, pimiento y ajo, con azafrán.', 701.9, 97.3, 0),
(16, 16, 'Fideuá', 'Fideos tostados y cocidos en caldo de pescado con sepia, gambas y rape sobre un sofrito de tomate, ajo y pimentón.', 621.6, 98.1, 0),
(17, 17, 'Arroz a la cubana', 'Arroz blanco con salsa de tomate, huevo frito y plátano frito.', 332.8, 87, 0),
(18, 18, 'Macarrones con chorizo', 'Macarrones con un sofrito de cebolla, salsa de tomate y chorizo, gratinados con queso rallado.', 273.8, 99.1, 0),
(19, 19, 'Pisto', 'Calabacín, pimientos, cebolla y tomate pochados despacio en aceite de oliva.', 457.3, 90.3, 0),
(20, 20, 'Menestra de verduras', 'Alcachofa, judía verde, guisantes, zanahoria y espárragos cocidos por separado y rehogados con cebolla, ajo y jamón.', 425.5, 69.3, 0),
(21, 21, 'Judías verdes con jamón', 'Judías verdes y patata cocidas y salteadas con ajo y jamón en aceite de oliva.', 389, 85.8, 0),
(22, 22, 'Escalivada', 'Berenjena, pimiento rojo y cebolla asados enteros, pelados en tiras y aliñados con aceite de oliva y ajo.', 392.5, 83.9, 0),
(23, 23, 'Patatas a la riojana', 'Patatas cascadas guisadas con chorizo, cebolla, pimiento, ajo y pimentón.', 677.5, 87.7, 0),
(24, 24, 'Tortilla de patatas', 'Patata y cebolla pochadas en aceite de oliva, escurridas y cuajadas con huevo batido.', 361.5, 81.8, 0),
(25, 25, 'Huevos rotos con jamón', 'Patatas fritas cubiertas con huevos fritos de yema blanda y jamón serrano.', 371.3, 82.7, 0),
(26, 26, 'Huevos a la flamenca', 'Huevos cuajados al horno sobre un sofrito de tomate con guisantes, jamón, chorizo, espárragos y pimiento.', 366, 95.4, 0),
(27, 27, 'Albóndigas en salsa', 'Bolas de carne picada de vacuno y cerdo con huevo, pan rallado, ajo y perejil, enharinadas, fritas y guisadas en salsa de cebolla, tomate y vino blanco.', 381.8, 97.3, 0),
(28, 28, 'Pollo al ajillo', 'Pollo troceado dorado en aceite de oliva con ajos enteros, laurel y vino blanco.', 357.3, 72.8, 0),
(29, 29, 'Lomo con pimientos', 'Filetes de lomo de cerdo a la plancha con pimientos verdes y rojos fritos en aceite de oliva.', 368.5, 80.7, 0),
(30, 30, 'Pimientos rellenos de carne', 'Pimientos rojos rellenos de carne picada con cebolla, huevo y pan rallado, asados con salsa de tomate.', 448, 90.7, 0),
(31, 31, 'Estofado de ternera', 'Morcillo de vacuno guisado con patata, zanahoria, cebolla, guisantes, tomate y vino tinto.', 679.3, 80.6, 0),
(32, 32, 'Merluza en salsa verde', 'Merluza con almejas en una salsa de aceite de oliva, ajo, harina, perejil, vino blanco y caldo de pescado.', 334.5, 99.8, 0),
(33, 33, 'Marmitako', 'Bonito guisado con patata, cebolla, pimientos, tomate y pimentón.', 820.3, 90, 0),
(34, 34, 'Bacalao al pil-pil', 'Lomos de bacalao desalado confitados en aceite de oliva con ajo y guindilla, ligados en salsa con su gelatina.', 255.3, 99.7, 0),
(35, 35, 'Pulpo a la gallega', 'Pulpo cocido en rodajas sobre patata cocida, con aceite de oliva, pimentón y sal gruesa.', 469, 92, 0),
(36, 36, 'Calamares a la romana', 'Anillas de calamar rebozadas en harina y huevo y fritas en aceite de oliva, con limón.', 301.5, 94.9, 0),
(37, 37, 'Dorada al horno con patatas', 'Dorada asada sobre una cama de patata y cebolla con aceite de oliva, vino blanco, ajo, perejil y limón.', 494.3, 86.4, 0),
(38, 38, 'Arroz con leche', 'Arroz cocido despacio en leche con azúcar, canela y cáscara de limón.', 306.8, 100, 0),
(39, 39, 'Crema catalana', 'Crema de leche, yemas, azúcar y maicena aromatizada con canela y limón, con azúcar quemado por encima.', 192.8, 100, 0),
(40, 40, 'Flan de huevo', 'Leche, huevo y azúcar cuajados al baño maría en un molde con caramelo.', 230, 96.9, 0),
(41, 41, 'Natillas', 'Crema de leche, yemas, azúcar y maicena con canela y limón, servida con una galleta.', 327.8, 100, 0),
(42, 42, 'Torrijas', 'Rebanadas de pan empapadas en leche con azúcar, canela y limón, pasadas por huevo, fritas y rebozadas en azúcar y canela.', 287, 98.7, 0);
INSERT INTO tRecetaGrupo (idReceta, idGrupo) VALUES
(1, 1),
(2, 1),
(3, 1),
(4, 1),
(5, 1),
(6, 1),
(7, 2),
(8, 2),
(9, 2),
(10, 3),
(11, 3),
(12, 3),
(13, 3),
(14, 4),
(15, 4),
(16, 4),
(17, 4),
(18, 4),
(19, 5),
(20, 5),
(21, 5),
(22, 5),
(23, 5),
(24, 6),
(25, 6),
(26, 6),
(27, 7),
(28, 7),
(29, 7),
(30, 7),
(31, 7),
(32, 8),
(33, 8),
(34, 8),
(35, 8),
(36, 8),
(37, 8),
(38, 9),
(39, 9),
(40, 9),
(41, 9),
(42, 9);
-- Gazpacho
INSERT INTO tRecetaElemento (CodigoReceta, "Codigo Elemento", "Tipo Elemento", Cantidad) SELECT 1, id, 'A', 1000 FROM mAlimentos WHERE Codigo = '11529';
INSERT INTO tRecetaElemento (CodigoReceta, "Codigo Elemento", "Tipo Elemento", Cantidad) SELECT 1, id, 'A', 150 FROM mAlimentos WHERE Codigo = '11206';
INSERT INTO tRecetaElemento (CodigoReceta, "Codigo Elemento", "Tipo Elemento", Cantidad) SELECT 1, id, 'A', 100 FROM mAlimentos WHERE Codigo = '11333';
INSERT INTO tRecetaElemento (CodigoReceta, "Codigo Elemento", "Tipo Elemento", Cantidad) SELECT 1, id, 'A', 50 FROM mAlimentos WHERE Codigo = '11282';
INSERT INTO tRecetaElemento (CodigoReceta, "Codigo Elemento", "Tipo Elemento", Cantidad) SELECT 1, id, 'A', 6 FROM mAlimentos WHERE Codigo = '11215';
INSERT INTO tRecetaElemento (CodigoReceta, "Codigo Elemento", "Tipo Elemento", Cantidad) SELECT 1, id, 'A', 60 FROM mAlimentos WHERE Codigo = '18029';
INSERT INTO tRecetaElemento (CodigoReceta, "Codigo Elemento", "Tipo Elemento", Cantidad) SELECT 1, id, 'A', 60 FROM mAlimentos WHERE Codigo = '04053';
INSERT INTO tRecetaElemento (CodigoReceta, "Codigo Elemento", "Tipo Elemento", Cantidad) SELECT 1, id, 'A', 20 FROM mAlimentos WHERE Codigo = '02068';
INSERT INTO tRecetaElemento (CodigoReceta, "Codigo Elemento", "Tipo Elemento", Cantidad) SELECT 1, id, 'A', 6 FROM mAlimentos WHERE Codigo = '02047';
INSERT INTO tRecetaElemento (CodigoReceta, "Codigo Elemento", "Tipo Elemento", Cantidad) SELECT 1, id, 'A', 250 FROM mAlimentos WHERE Codigo = '14411';
-- Salmorejo
INSERT INTO tRecetaElemento (CodigoReceta, "Codigo Elemento", "Tipo Elemento", Cantidad) SELECT 2, id, 'A', 1000 FROM mAlimentos WHERE Codigo = '11529';
INSERT INTO tRecetaElemento (CodigoReceta, "Codigo Elemento", "Tipo Elemento", Cantidad) SELECT 2, id, 'A', 200 FROM mAlimentos WHERE Codigo = '18029';
INSERT INTO tRecetaElemento (CodigoReceta, "Codigo Elemento", "Tipo Elemento", Cantidad) SELECT 2, id, 'A', 150 FROM mAlimentos WHERE Codigo = '04053';
INSERT INTO tRecetaElemento (CodigoReceta, "Codigo Elemento", "Tipo Elemento", Cantidad) SELECT 2, id, 'A', 6 FROM mAlimentos WHERE Codigo = '11215';
INSERT INTO tRecetaElemento (CodigoReceta, "Codigo Elemento", "Tipo Elemento", Cantidad) SELECT 2, id, 'A', 6 FROM mAlimentos WHERE Codigo = '02047';
INSERT INTO tRecetaElemento (CodigoReceta, "Codigo Elemento", "Tipo Elemento", Cantidad) SELECT 2, id, 'A', 120 FROM mAlimentos WHERE Codigo = '01129';
INSERT INTO tRecetaElemento (CodigoReceta, "Codigo Elemento", "Tipo Elemento", Cantidad) SELECT 2, id, 'A', 60 FROM mAlimentos WHERE Codigo = 'CQ28845';
-- Sopa de ajo
INSERT INTO tRecetaElemento (CodigoReceta, "Codigo Elemento", "Tipo Elemento", Cantidad) SELECT 3, id, 'A', 150 FROM mAlimentos WHERE Codigo = '18029';
INSERT INTO tRecetaElemento (CodigoReceta, "Codigo Elemento", "Tipo Elemento", Cantidad) SELECT 3, id, 'A', 30 FROM mAlimentos WHERE Codigo = '11215';
INSERT INTO tRecetaElemento (CodigoReceta, "Codigo Elemento", "Tipo Elemento", Cantidad) SELECT 3, id, 'A', 50 FROM mAlimentos WHERE Codigo = '04053';
INSERT INTO tRecetaElemento (CodigoReceta, "Codigo Elemento", "Tipo Elemento", Cantidad) SELECT 3, id, 'A', 6 FROM mAlimentos WHERE Codigo = '02028';
INSERT INTO tRecetaElemento (CodigoReceta, "Codigo Elemento", "Tipo Elemento", Cantidad) SELECT 3, id, 'A', 60 FROM mAlimentos WHERE Codigo = 'CQ28845';
INSERT INTO tRecetaElemento (CodigoReceta, "Codigo Elemento", "Tipo Elemento", Cantidad) SELECT 3, id, 'A', 240 FROM mAlimentos WHERE Codigo = '01123';
INSERT INTO tRecetaElemento (CodigoReceta, "Codigo Elemento", "Tipo Elemento", Cantidad) SELECT 3, id, 'A', 1200 FROM mAlimentos WHERE Codigo = '14411';
INSERT INTO tRecetaElemento (CodigoReceta, "Codigo Elemento", "Tipo Elemento", Cantidad) SELECT 3, id, 'A', 6 FROM mAlimentos WHERE Codigo = '02047';
-- Porrusalda
INSERT INTO tRecetaElemento (CodigoReceta, "Codigo Elemento", "Tipo Elemento", Cantidad) SELECT 4, id, 'A', 600 FROM mAlimentos WHERE Codigo = '11246';
INSERT INTO tRecetaElemento (CodigoReceta, "Codigo Elemento", "Tipo Elemento", Cantidad) SELECT 4, id, 'A', 600 FROM mAlimentos WHERE Codigo = '11352';
INSERT INTO tRecetaElemento (CodigoReceta, "Codigo Elemento", "Tipo Elemento", Cantidad) SELECT 4, id, 'A', 150 FROM mAlimentos WHERE Codigo = '11124';
INSERT INTO tRecetaElemento (CodigoReceta, "Codigo Elemento", "Tipo Elemento", Cantidad) SELECT 4, id, 'A', 6 FROM mAlimentos WHERE Codigo = '11215';
INSERT INTO tRecetaElemento (CodigoReceta, "Codigo Elemento", "Tipo Elemento", Cantidad) SELECT 4, id, 'A', 40 FROM mAlimentos WHERE Codigo = '04053';
INSERT INTO tRecetaElemento (CodigoReceta, "Codigo Elemento", "Tipo Elemento", Cantidad) SELECT 4, id, 'A', 1500 FROM mAlimentos WHERE Codigo = '14411';
INSERT INTO tRecetaElemento (CodigoReceta, "Codigo Elemento", "Tipo Elemento", Cantidad) SELECT 4, id, 'A', 6 FROM mAlimentos WHERE Codigo = '02047';
-- Crema de calabacín
INSERT INTO tRecetaElemento (CodigoReceta, "Codigo Elemento", "Tipo Elemento", Cantidad) SELECT 5, id, 'A', 1000 FROM mAlimentos WHERE Codigo = '11477';
INSERT INTO tRecetaElemento (CodigoReceta, "Codigo Elemento", "Tipo Elemento", Cantidad) SELECT 5, id, 'A', 200 FROM mAlimentos WHERE Codigo = '11246';
INSERT INTO tRecetaElemento (CodigoReceta, "Codigo Elemento", "Tipo Elemento", Cantidad) SELECT 5, id, 'A', 300 FROM mAlimentos WHERE Codigo = '11352';
INSERT INTO tRecetaElemento (CodigoReceta, "Codigo Elemento", "Tipo Elemento", Cantidad) SELECT 5, id, 'A', 60 FROM mAlimentos WHERE Codigo = '01048';
INSERT INTO tRecetaElemento (CodigoReceta, "Codigo Elemento", "Tipo Elemento", Cantidad) SELECT 5, id, 'A', 30 FROM mAlimentos WHERE Codigo = '04053';
INSERT INTO tRecetaElemento (CodigoReceta, "Codigo Elemento", "Tipo Elemento", Cantidad) SELECT 5, id, 'A', 600 FROM mAlimentos WHERE Codigo = '14411';
INSERT INTO tRecetaElemento (CodigoReceta, "Codigo Elemento", "Tipo Elemento", Cantidad) SELECT 5, id, 'A', 6 FROM mAlimentos WHERE Codigo = '02047';
-- Crema de calabaza
INSERT INTO tRecetaElemento (CodigoReceta, "Codigo Elemento", "Tipo Elemento", Cantidad) SELECT 6, id, 'A', 1000 FROM mAlimentos WHERE Codigo = '11422';
INSERT INTO tRecetaElemento (CodigoReceta, "Codigo Elemento", "Tipo Elemento", Cantidad) SELECT 6, id, 'A', 150 FROM mAlimentos WHERE Codigo = '11282';
INSERT INTO tRecetaElemento (CodigoReceta, "Codigo Elemento", "Tipo Elemento", Cantidad) SELECT 6, id, 'A', 150 FROM mAlimentos WHERE Codigo = '11124';
INSERT INTO tRecetaElemento (CodigoReceta, "Codigo Elemento", "Tipo Elemento", Cantidad) SELECT 6, id, 'A', 200 FROM mAlimentos WHERE Codigo = '11352';
INSERT INTO tRecetaElemento (CodigoReceta, "Codigo Elemento", "Tipo Elemento", Cantidad) SELECT 6, id, 'A', 100 FROM mAlimentos WHERE Codigo = '01050';
INSERT INTO tRecetaElemento (CodigoReceta, "Codigo Elemento", "Tipo Elemento", Cantidad) SELECT 6, id, 'A', 30 FROM mAlimentos WHERE Codigo = '04053';
INSERT INTO tRecetaElemento (CodigoReceta, "Codigo Elemento", "Tipo Elemento", Cantidad) SELECT 6, id, 'A', 0.5 FROM mAlimentos WHERE Codigo = '02025';
INSERT INTO tRecetaElemento (CodigoReceta, "Codigo Elemento", "Tipo Elemento", Cantidad) SELECT 6, id, 'A', 600 FROM mAlimentos WHERE Codigo = '14411';
INSERT INTO tRecetaElemento (CodigoReceta, "Codigo Elemento", "Tipo Elemento", Cantidad) SELECT 6, id, 'A', 6 FROM mAlimentos WHERE Codigo = '02047';
-- Croquetas de jamón
INSERT INTO tRecetaElemento (CodigoReceta, "Codigo Elemento", "Tipo Elemento", Cantidad) SELECT 7, id, 'A', 700 FROM mAlimentos WHERE Codigo = '01077';
INSERT INTO tRecetaElemento (CodigoReceta, "Codigo Elemento", "Tipo Elemento", Cantidad) SELECT 7, id, 'A', 100 FROM mAlimentos WHERE Codigo = '20081';
INSERT INTO tRecetaElemento (CodigoReceta, "Codigo Elemento", "Tipo Elemento", Cantidad) SELECT 7, id, 'A', 60 FROM mAlimentos WHERE Codigo = '01145';
INSERT INTO tRecetaElemento (CodigoReceta, "Codigo Elemento", "Tipo Elemento", Cantidad) SELECT 7, id, 'A', 90 FROM mAlimentos WHERE Codigo = '04053';
INSERT INTO tRecetaElemento (CodigoReceta, "Codigo Elemento", "Tipo Elemento", Cantidad) SELECT 7, id, 'A', 120 FROM mAlimentos WHERE Codigo = 'CQ28845';
INSERT INTO tRecetaElemento (CodigoReceta, "Codigo Elemento", "Tipo Elemento", Cantidad) SELECT 7, id, 'A', 80 FROM mAlimentos WHERE Codigo = '11282';
INSERT INTO tRecetaElemento (CodigoReceta, "Codigo Elemento", "Tipo Elemento", Cantidad) SELECT 7, id, 'A', 0.5 FROM mAlimentos WHERE Codigo = '02025';
INSERT INTO tRecetaElemento (CodigoReceta, "Codigo Elemento", "Tipo Elemento", Cantidad) SELECT 7, id, 'A', 120 FROM mAlimentos WHERE Codigo = '01123';
INSERT INTO tRecetaElemento (CodigoReceta, "Codigo Elemento", "Tipo Elemento", Cantidad) SELECT 7, id, 'A', 100 FROM mAlimentos WHERE Codigo = '18079';
INSERT INTO tRecetaElemento (CodigoReceta, "Codigo Elemento", "Tipo Elemento", Cantidad) SELECT 7, id, 'A', 3 FROM mAlimentos WHERE Codigo = '02047';
-- Ensaladilla rusa
INSERT INTO tRecetaElemento (CodigoReceta, "Codigo Elemento", "Tipo Elemento", Cantidad) SELECT 8, id, 'A', 700 FROM mAlimentos WHERE Codigo = '11352';
INSERT INTO tRecetaElemento (CodigoReceta, "Codigo Elemento", "Tipo Elemento", Cantidad) SELECT 8, id, 'A', 150 FROM mAlimentos WHERE Codigo = '11124';
INSERT INTO tRecetaElemento (CodigoReceta, "Codigo Elemento", "Tipo Elemento", Cantidad) SELECT 8, id, 'A', 100 FROM mAlimentos WHERE Codigo = '11312';
INSERT INTO tRecetaElemento (CodigoReceta, "Codigo Elemento", "Tipo Elemento", Cantidad) SELECT 8, id, 'A', 240 FROM mAlimentos WHERE Codigo = '01129';
INSERT INTO tRecetaElemento (CodigoReceta, "Codigo Elemento", "Tipo Elemento", Cantidad) SELECT 8, id, 'A', 160 FROM mAlimentos WHERE Codigo = '15119';
INSERT INTO tRecetaElemento (CodigoReceta, "Codigo Elemento", "Tipo Elemento", Cantidad) SELECT 8, id, 'A', 200 FROM mAlimentos WHERE Codigo = '04025';
INSERT INTO tRecetaElemento (CodigoReceta, "Codigo Elemento", "Tipo Elemento", Cantidad) SELECT 8, id, 'A', 40 FROM mAlimentos WHERE Codigo = '09195';
INSERT INTO tRecetaElemento (CodigoReceta, "Codigo Elemento", "Tipo Elemento", Cantidad) SELECT 8, id, 'A', 50 FROM mAlimentos WHERE Codigo = '11916';
INSERT INTO tRecetaElemento (CodigoReceta, "Codigo Elemento", "Tipo Elemento", Cantidad) SELECT 8, id, 'A', 5 FROM mAlimentos WHERE Codigo = '02047';
-- Ensalada mixta
INSERT INTO tRecetaElemento (CodigoReceta, "Codigo Elemento", "Tipo Elemento", Cantidad) SELECT 9, id, 'A', 300 FROM mAlimentos WHERE Codigo = '11251';
INSERT INTO tRecetaElemento (CodigoReceta, "Codigo Elemento", "Tipo Elemento", Cantidad) SELECT 9, id, 'A', 400 FROM mAlimentos WHERE Codigo = '11529';
INSERT INTO tRecetaElemento (CodigoReceta, "Codigo Elemento", "Tipo Elemento", Cantidad) SELECT 9, id, 'A', 100 FROM mAlimentos WHERE Codigo = '11282';
INSERT INTO tRecetaElemento (CodigoReceta, "Codigo Elemento", "Tipo Elemento", Cantidad) SELECT 9, id, 'A', 100 FROM mAlimentos WHERE Codigo = '11124';
INSERT INTO tRecetaElemento (CodigoReceta, "Codigo Elemento", "Tipo Elemento", Cantidad) SELECT 9, id, 'A', 160 FROM mAlimentos WHERE Codigo = '15119';
INSERT INTO tRecetaElemento (CodigoReceta, "Codigo Elemento", "Tipo Elemento", Cantidad) SELECT 9, id, 'A', 240 FROM mAlimentos WHERE Codigo = '01129';
INSERT INTO tRecetaElemento (CodigoReceta, "Codigo Elemento", "Tipo Elemento", Cantidad) SELECT 9, id, 'A', 60 FROM mAlimentos WHERE Codigo = '09195';
INSERT INTO tRecetaElemento (CodigoReceta, "Codigo Elemento", "Tipo Elemento", Cantidad) SELECT 9, id, 'A', 60 FROM mAlimentos WHERE Codigo = '04053';
INSERT INTO tRecetaElemento (CodigoReceta, "Codigo Elemento", "Tipo Elemento", Cantidad) SELECT 9, id, 'A', 20 FROM mAlimentos WHERE Codigo = '02068';
INSERT INTO tRecetaElemento (CodigoReceta, "Codigo Elemento", "Tipo Elemento", Cantidad) SELECT 9, id, 'A', 4 FROM mAlimentos WHERE Codigo = '02047';
-- Lentejas estofadas
INSERT INTO tRecetaElemento (CodigoReceta, "Codigo Elemento", "Tipo Elemento", Cantidad) SELECT 10, id, 'A', 320 FROM mAlimentos WHERE Codigo = '16069';
INSERT INTO tRecetaElemento (CodigoReceta, "Codigo Elemento", "Tipo Elemento", Cantidad) SELECT 10, id, 'A', 120 FROM mAlimentos WHERE Codigo = '07019';
INSERT INTO tRecetaElemento (CodigoReceta, "Codigo Elemento", "Tipo Elemento", Cantidad) SELECT 10, id, 'A', 300 FROM mAlimentos WHERE Codigo = '11352';
INSERT INTO tRecetaElemento (CodigoReceta, "Codigo Elemento", "Tipo Elemento", Cantidad) SELECT 10, id, 'A', 120 FROM mAlimentos WHERE Codigo = '11124';
INSERT INTO tRecetaElemento (CodigoReceta, "Codigo Elemento", "Tipo Elemento", Cantidad) SELECT 10, id, 'A', 120 FROM mAlimentos WHERE Codigo = '11282';
INSERT INTO tRecetaElemento (CodigoReceta, "Codigo Elemento", "Tipo Elemento", Cantidad) SELECT 10, id, 'A', 80 FROM mAlimentos WHERE Codigo = '11333';
INSERT INTO tRecetaElemento (CodigoReceta, "Codigo Elemento", "Tipo Elemento", Cantidad) SELECT 10, id, 'A', 8 FROM mAlimentos WHERE Codigo = '11215';
INSERT INTO tRecetaElemento (CodigoReceta, "Codigo Elemento", "Tipo Elemento", Cantidad) SELECT 10, id, 'A', 100 FROM mAlimentos WHERE Codigo = '11529';
INSERT INTO tRecetaElemento (CodigoReceta, "Codigo Elemento", "Tipo Elemento", Cantidad) SELECT 10, id, 'A', 5 FROM mAlimentos WHERE Codigo = '02028';
INSERT INTO tRecetaElemento (CodigoReceta, "Codigo Elemento", "Tipo Elemento", Cantidad) SELECT 10, id, 'A', 30 FROM mAlimentos WHERE Codigo = '04053';
INSERT INTO tRecetaElemento (CodigoReceta, "Codigo Elemento", "Tipo Elemento", Cantidad) SELECT 10, id, 'A', 1 FROM mAlimentos WHERE Codigo = '02004';
INSERT INTO tRecetaElemento (CodigoReceta, "Codigo Elemento", "Tipo Elemento", Cantidad) SELECT 10, id, 'A', 1500 FROM mAlimentos WHERE Codigo = '14411';
INSERT INTO tRecetaElemento (CodigoReceta, "Codigo Elemento", "Tipo Elemento", Cantidad) SELECT 10, id, 'A', 6 FROM mAlimentos WHERE Codigo = '02047';
-- Cocido madrileño
INSERT INTO tRecetaElemento (CodigoReceta, "Codigo Elemento", "Tipo Elemento", Cantidad) SELECT 11, id, 'A', 400 FROM mAlimentos WHERE Codigo = '16056';
INSERT INTO tRecetaElemento (CodigoReceta, "Codigo Elemento", "Tipo Elemento", Cantidad) SELECT 11, id, 'A', 400 FROM mAlimentos WHERE Codigo = '13227';
INSERT INTO tRecetaElemento (CodigoReceta, "Codigo Elemento", "Tipo Elemento", Cantidad) SELECT 11, id, 'A', 500 FROM mAlimentos WHERE Codigo = '05123';
INSERT INTO tRecetaElemento (CodigoReceta, "Codigo Elemento", "Tipo Elemento", Cantidad) SELECT 11, id, 'A', 100 FROM mAlimentos WHERE Codigo = '10004';
INSERT INTO tRecetaElemento (CodigoReceta, "Codigo Elemento", "Tipo Elemento", Cantidad) SELECT 11, id, 'A', 100 FROM mAlimentos WHERE Codigo = 'CQ28845';
INSERT INTO tRecetaElemento (CodigoReceta, "Codigo Elemento", "Tipo Elemento", Cantidad) SELECT 11, id, 'A', 150 FROM mAlimentos WHERE Codigo = '07019';
INSERT INTO tRecetaElemento (CodigoReceta, "Codigo Elemento", "Tipo Elemento", Cantidad) SELECT 11, id, 'A', 150 FROM mAlimentos WHERE Codigo = '07005';
INSERT INTO tRecetaElemento (CodigoReceta, "Codigo Elemento", "Tipo Elemento", Cantidad) SELECT 11, id, 'A', 500 FROM mAlimentos WHERE Codigo = '11352';
INSERT INTO tRecetaElemento (CodigoReceta, "Codigo Elemento", "Tipo Elemento", Cantidad) SELECT 11, id, 'A', 200 FROM mAlimentos WHERE Codigo = '11124';
INSERT INTO tRecetaElemento (CodigoReceta, "Codigo Elemento", "Tipo Elemento", Cantidad) SELECT 11, id, 'A', 600 FROM mAlimentos WHERE Codigo = '11109';
INSERT INTO tRecetaElemento (CodigoReceta, "Codigo Elemento", "Tipo Elemento", Cantidad) SELECT 11, id, 'A', 100 FROM mAlimentos WHERE Codigo = '20120';
INSERT INTO tRecetaElemento (CodigoReceta, "Codigo Elemento", "Tipo Elemento", Cantidad) SELECT 11, id, 'A', 2500 FROM mAlimentos WHERE Codigo = '14411';
INSERT INTO tRecetaElemento (CodigoReceta, "Codigo Elemento", "Tipo Elemento", Cantidad) SELECT 11, id, 'A', 10 FROM mAlimentos WHERE Codigo = '02047';
-- Fabada asturiana
INSERT INTO tRecetaElemento (CodigoReceta, "Codigo Elemento", "Tipo Elemento", Cantidad) SELECT 12, id, 'A', 500 FROM mAlimentos WHERE Codigo = '16049';
INSERT INTO tRecetaElemento (CodigoReceta, "Codigo Elemento", "Tipo Elemento", Cantidad) SELECT 12, id, 'A', 200 FROM mAlimentos WHERE Codigo = '07019';
INSERT INTO tRecetaElemento (CodigoReceta, "Codigo Elemento", "Tipo Elemento", Cantidad) SELECT 12, id, 'A', 200 FROM mAlimentos WHERE Codigo = '07005';
INSERT INTO tRecetaElemento (CodigoReceta, "Codigo Elemento", "Tipo Elemento", Cantidad) SELECT 12, id, 'A', 250 FROM mAlimentos WHERE Codigo = '10074';
INSERT INTO tRecetaElemento (CodigoReceta, "Codigo Elemento", "Tipo Elemento", Cantidad) SELECT 12, id, 'A', 100 FROM mAlimentos WHERE Codigo = '10165';
INSERT INTO tRecetaElemento (CodigoReceta, "Codigo Elemento", "Tipo Elemento", Cantidad) SELECT 12, id, 'A', 0.5 FROM mAlimentos WHERE Codigo = '02037';
INSERT INTO tRecetaElemento (CodigoReceta, "Codigo Elemento", "Tipo Elemento", Cantidad) SELECT 12, id, 'A', 2000 FROM mAlimentos WHERE Codigo = '14411';
INSERT INTO tRecetaElemento (CodigoReceta, "Codigo Elemento", "Tipo Elemento", Cantidad) SELECT 12, id, 'A', 4 FROM mAlimentos WHERE Codigo = '02047';
-- Garbanzos con espinacas
INSERT INTO tRecetaElemento (CodigoReceta, "Codigo Elemento", "Tipo Elemento", Cantidad) SELECT 13, id, 'A', 300 FROM mAlimentos WHERE Codigo = '16056';
INSERT INTO tRecetaElemento (CodigoReceta, "Codigo Elemento", "Tipo Elemento", Cantidad) SELECT 13, id, 'A', 500 FROM mAlimentos WHERE Codigo = '11457';
INSERT INTO tRecetaElemento (CodigoReceta, "Codigo Elemento", "Tipo Elemento", Cantidad) SELECT 13, id, 'A', 40 FROM mAlimentos WHERE Codigo = '18029';
INSERT INTO tRecetaElemento (CodigoReceta, "Codigo Elemento", "Tipo Elemento", Cantidad) SELECT 13, id, 'A', 10 FROM mAlimentos WHERE Codigo = '11215';
INSERT INTO tRecetaElemento (CodigoReceta, "Codigo Elemento", "Tipo Elemento", Cantidad) SELECT 13, id, 'A', 50 FROM mAlimentos WHERE Codigo = '04053';
INSERT INTO tRecetaElemento (CodigoReceta, "Codigo Elemento", "Tipo Elemento", Cantidad) SELECT 13, id, 'A', 4 FROM mAlimentos WHERE Codigo = '02028';
INSERT INTO tRecetaElemento (CodigoReceta, "Codigo Elemento", "Tipo Elemento", Cantidad) SELECT 13, id, 'A', 2 FROM mAlimentos WHERE Codigo = '02014';
INSERT INTO tRecetaElemento (CodigoReceta, "Codigo Elemento", "Tipo Elemento", Cantidad) SELECT 13, id, 'A', 10 FROM mAlimentos WHERE Codigo = '02068';
INSERT INTO tRecetaElemento (CodigoReceta, "Codigo Elemento", "Tipo Elemento", Cantidad) SELECT 13, id, 'A', 1000 FROM mAlimentos WHERE Codigo = '14411';
INSERT INTO tRecetaElemento (CodigoReceta, "Codigo Elemento", "Tipo Elemento", Cantidad) SELECT 13, id, 'A', 6 FROM mAlimentos WHERE Codigo = '02047';
-- Paella valenciana
INSERT INTO tRecetaElemento (CodigoReceta, "Codigo Elemento", "Tipo Elemento", Cantidad) SELECT 14, id, 'A', 400 FROM mAlimentos WHERE Codigo = '20044';
INSERT INTO tRecetaElemento (CodigoReceta, "Codigo Elemento", "Tipo Elemento", Cantidad) SELECT 14, id, 'A', 600 FROM mAlimentos WHERE Codigo = '05006';
INSERT INTO tRecetaElemento (CodigoReceta, "Codigo Elemento", "Tipo Elemento", Cantidad) SELECT 14, id, 'A', 400 FROM mAlimentos WHERE Codigo = '17177';
INSERT INTO tRecetaElemento (CodigoReceta, "Codigo Elemento", "Tipo Elemento", Cantidad) SELECT 14, id, 'A', 250 FROM mAlimentos WHERE Codigo = '11052';
INSERT INTO tRecetaElemento (CodigoReceta, "Codigo Elemento", "Tipo Elemento", Cantidad) SELECT 14, id, 'A', 100 FROM mAlimentos WHERE Codigo = '16071';
INSERT INTO tRecetaElemento (CodigoReceta, "Codigo Elemento", "Tipo Elemento", Cantidad) SELECT 14, id, 'A', 150 FROM mAlimentos WHERE Codigo = '11529';
INSERT INTO tRecetaElemento (CodigoReceta, "Codigo Elemento", "Tipo Elemento", Cantidad) SELECT 14, id, 'A', 80 FROM mAlimentos WHERE Codigo = '04053';
INSERT INTO tRecetaElemento (CodigoReceta, "Codigo Elemento", "Tipo Elemento", Cantidad) SELECT 14, id, 'A', 3 FROM mAlimentos WHERE Codigo = '02028';
INSERT INTO tRecetaElemento (CodigoReceta, "Codigo Elemento", "Tipo Elemento", Cantidad) SELECT 14, id, 'A', 0.5 FROM mAlimentos WHERE Codigo = '02037';
INSERT INTO tRecetaElemento (CodigoReceta, "Codigo Elemento", "Tipo Elemento", Cantidad) SELECT 14, id, 'A', 1400 FROM mAlimentos WHERE Codigo = '14411';
INSERT INTO tRecetaElemento (CodigoReceta, "Codigo Elemento", "Tipo Elemento", Cantidad) SELECT 14, id, 'A', 8 FROM mAlimentos WHERE Codigo = '02047';
-- Paella de marisco
INSERT INTO tRecetaElemento (CodigoReceta, "Codigo Elemento", "Tipo Elemento", Cantidad) SELECT 15, id, 'A', 400 FROM mAlimentos WHERE Codigo = '20044';
INSERT INTO tRecetaElemento (CodigoReceta, "Codigo Elemento", "Tipo Elemento", Cantidad) SELECT 15, id, 'A', 300 FROM mAlimentos WHERE Codigo = '15270';
INSERT INTO tRecetaElemento (CodigoReceta, "Codigo Elemento", "Tipo Elemento", Cantidad) SELECT 15, id, 'A', 300 FROM mAlimentos WHERE Codigo = '15175';
INSERT INTO tRecetaElemento (CodigoReceta, "Codigo Elemento", "Tipo Elemento", Cantidad) SELECT 15, id, 'A', 150 FROM mAlimentos WHERE Codigo = '15164';
INSERT INTO tRecetaElemento (CodigoReceta, "Codigo Elemento", "Tipo Elemento", Cantidad) SELECT 15, id, 'A', 80 FROM mAlimentos WHERE Codigo = '15157';
INSERT INTO tRecetaElemento (CodigoReceta, "Codigo Elemento", "Tipo Elemento", Cantidad) SELECT 15, id, 'A', 200 FROM mAlimentos WHERE Codigo = '11529';
INSERT INTO tRecetaElemento (CodigoReceta, "Codigo Elemento", "Tipo Elemento", Cantidad) SELECT 15, id, 'A', 100 FROM mAlimentos WHERE Codigo = '11821';
INSERT INTO tRecetaElemento (CodigoReceta, "Codigo Elemento", "Tipo Elemento", Cantidad) SELECT 15, id, 'A', 8 FROM mAlimentos WHERE Codigo = '11215';
INSERT INTO tRecetaElemento (CodigoReceta, "Codigo Elemento", "Tipo Elemento", Cantidad) SELECT 15, id, 'A', 60 FROM mAlimentos WHERE Codigo = '04053';
INSERT INTO tRecetaElemento (CodigoReceta, "Codigo Elemento", "Tipo Elemento", Cantidad) SELECT 15, id, 'A', 3 FROM mAlimentos WHERE Codigo = '02028';
INSERT INTO tRecetaElemento (CodigoReceta, "Codigo Elemento", "Tipo Elemento", Cantidad) SELECT 15, id, 'A', 0.5 FROM mAlimentos WHERE Codigo = '02037';
INSERT INTO tRecetaElemento (CodigoReceta, "Codigo Elemento", "Tipo Elemento", Cantidad) SELECT 15, id, 'A', 1200 FROM mAlimentos WHERE Codigo = '06174';
INSERT INTO tRecetaElemento (CodigoReceta, "Codigo Elemento", "Tipo Elemento", Cantidad) SELECT 15, id, 'A', 6 FROM mAlimentos WHERE Codigo = '02047';
-- Fideuá
INSERT INTO tRecetaElemento (CodigoReceta, "Codigo Elemento", "Tipo Elemento", Cantidad) SELECT 16, id, 'A', 400 FROM mAlimentos WHERE Codigo = '20120';
INSERT INTO tRecetaElemento (CodigoReceta, "Codigo Elemento", "Tipo Elemento", Cantidad) SELECT 16, id, 'A', 300 FROM mAlimentos WHERE Codigo = '15163';
INSERT INTO tRecetaElemento (CodigoReceta, "Codigo Elemento", "Tipo Elemento", Cantidad) SELECT 16, id, 'A', 250 FROM mAlimentos WHERE Codigo = '15270';
INSERT INTO tRecetaElemento (CodigoReceta, "Codigo Elemento", "Tipo Elemento", Cantidad) SELECT 16, id, 'A', 300 FROM mAlimentos WHERE Codigo = '15054';
INSERT INTO tRecetaElemento (CodigoReceta, "Codigo Elemento", "Tipo Elemento", Cantidad) SELECT 16, id, 'A', 150 FROM mAlimentos WHERE Codigo = '11529';
INSERT INTO tRecetaElemento (CodigoReceta, "Codigo Elemento", "Tipo Elemento", Cantidad) SELECT 16, id, 'A', 8 FROM mAlimentos WHERE Codigo = '11215';
INSERT INTO tRecetaElemento (CodigoReceta, "Codigo Elemento", "Tipo Elemento", Cantidad) SELECT 16, id, 'A', 3 FROM mAlimentos WHERE Codigo = '02028';
INSERT INTO tRecetaElemento (CodigoReceta, "Codigo Elemento", "Tipo Elemento", Cantidad) SELECT 16, id, 'A', 70 FROM mAlimentos WHERE Codigo = '04053';
INSERT INTO tRecetaElemento (CodigoReceta, "Codigo Elemento", "Tipo Elemento", Cantidad) SELECT 16, id, 'A', 0.3 FROM mAlimentos WHERE Codigo = '02037';
INSERT INTO tRecetaElemento (CodigoReceta, "Codigo Elemento", "Tipo Elemento", Cantidad) SELECT 16, id, 'A', 1000 FROM mAlimentos WHERE Codigo = '06174';
INSERT INTO tRecetaElemento (CodigoReceta, "Codigo Elemento", "Tipo Elemento", Cantidad) SELECT 16, id, 'A', 5 FROM mAlimentos WHERE Codigo = '02047';
-- Arroz a la cubana
INSERT INTO tRecetaElemento (CodigoReceta, "Codigo Elemento", "Tipo Elemento", Cantidad) SELECT 17, id, 'A', 320 FROM mAlimentos WHERE Codigo = '20044';
INSERT INTO tRecetaElemento (CodigoReceta, "Codigo Elemento", "Tipo Elemento", Cantidad) SELECT 17, id, 'A', 300 FROM mAlimentos WHERE Codigo = '11549';
INSERT INTO tRecetaElemento (CodigoReceta, "Codigo Elemento", "Tipo Elemento", Cantidad) SELECT 17, id, 'A', 240 FROM mAlimentos WHERE Codigo = '01123';
INSERT INTO tRecetaElemento (CodigoReceta, "Codigo Elemento", "Tipo Elemento", Cantidad) SELECT 17, id, 'A', 400 FROM mAlimentos WHERE Codigo = '09040';
INSERT INTO tRecetaElemento (CodigoReceta, "Codigo Elemento", "Tipo Elemento", Cantidad) SELECT 17, id, 'A', 60 FROM mAlimentos WHERE Codigo = '04053';
INSERT INTO tRecetaElemento (CodigoReceta, "Codigo Elemento", "Tipo Elemento", Cantidad) SELECT 17, id, 'A', 6 FROM mAlimentos WHERE Codigo = '11215';
INSERT INTO tRecetaElemento (CodigoReceta, "Codigo Elemento", "Tipo Elemento", Cantidad) SELECT 17, id, 'A', 5 FROM mAlimentos WHERE Codigo = '02047';
-- Macarrones con chorizo
INSERT INTO tRecetaElemento (CodigoReceta, "Codigo Elemento", "Tipo Elemento", Cantidad) SELECT 18, id, 'A', 400 FROM mAlimentos WHERE Codigo = '20120';
INSERT INTO tRecetaElemento (CodigoReceta, "Codigo Elemento", "Tipo Elemento", Cantidad) SELECT 18, id, 'A', 400 FROM mAlimentos WHERE Codigo = '11549';
INSERT INTO tRecetaElemento (CodigoReceta, "Codigo Elemento", "Tipo Elemento", Cantidad) SELECT 18, id, 'A', 120 FROM mAlimentos WHERE Codigo = '07019';
INSERT INTO tRecetaElemento (CodigoReceta, "Codigo Elemento", "Tipo Elemento", Cantidad) SELECT 18, id, 'A', 100 FROM mAlimentos WHERE Codigo = '11282';
INSERT INTO tRecetaElemento (CodigoReceta, "Codigo Elemento", "Tipo Elemento", Cantidad) SELECT 18, id, 'A', 40 FROM mAlimentos WHERE Codigo = '01033';
INSERT INTO tRecetaElemento (CodigoReceta, "Codigo Elemento", "Tipo Elemento", Cantidad) SELECT 18, id, 'A', 30 FROM mAlimentos WHERE Codigo = '04053';
INSERT INTO tRecetaElemento (CodigoReceta, "Codigo Elemento", "Tipo Elemento", Cantidad) SELECT 18, id, 'A', 5 FROM mAlimentos WHERE Codigo = '02047';
-- Pisto
INSERT INTO tRecetaElemento (CodigoReceta, "Codigo Elemento", "Tipo Elemento", Cantidad) SELECT 19, id, 'A', 500 FROM mAlimentos WHERE Codigo = '11477';
INSERT INTO tRecetaElemento (CodigoReceta, "Codigo Elemento", "Tipo Elemento", Cantidad) SELECT 19, id, 'A', 200 FROM mAlimentos WHERE Codigo = '11333';
INSERT INTO tRecetaElemento (CodigoReceta, "Codigo Elemento", "Tipo Elemento", Cantidad) SELECT 19, id, 'A', 200 FROM mAlimentos WHERE Codigo = '11821';
INSERT INTO tRecetaElemento (CodigoReceta, "Codigo Elemento", "Tipo Elemento", Cantidad) SELECT 19, id, 'A', 250 FROM mAlimentos WHERE Codigo = '11282';
INSERT INTO tRecetaElemento (CodigoReceta, "Codigo Elemento", "Tipo Elemento", Cantidad) SELECT 19, id, 'A', 600 FROM mAlimentos WHERE Codigo = '11529';
INSERT INTO tRecetaElemento (CodigoReceta, "Codigo Elemento", "Tipo Elemento", Cantidad) SELECT 19, id, 'A', 8 FROM mAlimentos WHERE Codigo = '11215';
INSERT INTO tRecetaElemento (CodigoReceta, "Codigo Elemento", "Tipo Elemento", Cantidad) SELECT 19, id, 'A', 60 FROM mAlimentos WHERE Codigo = '04053';
INSERT INTO tRecetaElemento (CodigoReceta, "Codigo Elemento", "Tipo Elemento", Cantidad) SELECT 19, id, 'A', 5 FROM mAlimentos WHERE Codigo = '19335';
INSERT INTO tRecetaElemento (CodigoReceta, "Codigo Elemento", "Tipo Elemento", Cantidad) SELECT 19, id, 'A', 6 FROM mAlimentos WHERE Codigo = '02047';
-- Menestra de verduras
INSERT INTO tRecetaElemento (CodigoReceta, "Codigo Elemento", "Tipo Elemento", Cantidad) SELECT 20, id, 'A', 600 FROM mAlimentos WHERE Codigo = '11007';
INSERT INTO tRecetaElemento (CodigoReceta, "Codigo Elemento", "Tipo Elemento", Cantidad) SELECT 20, id, 'A', 300 FROM mAlimentos WHERE Codigo = '11052';
INSERT INTO tRecetaElemento (CodigoReceta, "Codigo Elemento", "Tipo Elemento", Cantidad) SELECT 20, id, 'A', 150 FROM mAlimentos WHERE Codigo = '11312';
INSERT INTO tRecetaElemento (CodigoReceta, "Codigo Elemento", "Tipo Elemento", Cantidad) SELECT 20, id, 'A', 200 FROM mAlimentos WHERE Codigo = '11124';
INSERT INTO tRecetaElemento (CodigoReceta, "Codigo Elemento", "Tipo Elemento", Cantidad) SELECT 20, id, 'A', 200 FROM mAlimentos WHERE Codigo = '11011';
INSERT INTO tRecetaElemento (CodigoReceta, "Codigo Elemento", "Tipo Elemento", Cantidad) SELECT 20, id, 'A', 80 FROM mAlimentos WHERE Codigo = 'CQ28845';
INSERT INTO tRecetaElemento (CodigoReceta, "Codigo Elemento", "Tipo Elemento", Cantidad) SELECT 20, id, 'A', 100 FROM mAlimentos WHERE Codigo = '11282';
INSERT INTO tRecetaElemento (CodigoReceta, "Codigo Elemento", "Tipo Elemento", Cantidad) SELECT 20, id, 'A', 6 FROM mAlimentos WHERE Codigo = '11215';
INSERT INTO tRecetaElemento (CodigoReceta, "Codigo Elemento", "Tipo Elemento", Cantidad) SELECT 20, id, 'A', 50 FROM mAlimentos WHERE Codigo = '04053';
INSERT INTO tRecetaElemento (CodigoReceta, "Codigo Elemento", "Tipo Elemento", Cantidad) SELECT 20, id, 'A', 10 FROM mAlimentos WHERE Codigo = '20081';
INSERT INTO tRecetaElemento (CodigoReceta, "Codigo Elemento", "Tipo Elemento", Cantidad) SELECT 20, id, 'A', 6 FROM mAlimentos WHERE Codigo = '02047';
-- Judías verdes con jamón
INSERT INTO tRecetaElemento (CodigoReceta, "Codigo Elemento", "Tipo Elemento", Cantidad) SELECT 21, id, 'A', 1000 FROM mAlimentos WHERE Codigo = '11052';
INSERT INTO tRecetaElemento (CodigoReceta, "Codigo Elemento", "Tipo Elemento", Cantidad) SELECT 21, id, 'A', 400 FROM mAlimentos WHERE Codigo = '11352';
INSERT INTO tRecetaElemento (CodigoReceta, "Codigo Elemento", "Tipo Elemento", Cantidad) SELECT 21, id, 'A', 100 FROM mAlimentos WHERE Codigo = 'CQ28845';
INSERT INTO tRecetaElemento (CodigoReceta, "Codigo Elemento", "Tipo Elemento", Cantidad) SELECT 21, id, 'A', 10 FROM mAlimentos WHERE Codigo = '11215';
INSERT INTO tRecetaElemento (CodigoReceta, "Codigo Elemento", "Tipo Elemento", Cantidad) SELECT 21, id, 'A', 40 FROM mAlimentos WHERE Codigo = '04053';
INSERT INTO tRecetaElemento (CodigoReceta, "Codigo Elemento", "Tipo Elemento", Cantidad) SELECT 21, id, 'A', 6 FROM mAlimentos WHERE Codigo = '02047';
-- Escalivada
INSERT INTO tRecetaElemento (CodigoReceta, "Codigo Elemento", "Tipo Elemento", Cantidad) SELECT 22, id, 'A', 600 FROM mAlimentos WHERE Codigo = '11209';
INSERT INTO tRecetaElemento (CodigoReceta, "Codigo Elemento", "Tipo Elemento", Cantidad) SELECT 22, id, 'A', 600 FROM mAlimentos WHERE Codigo = '11821';
INSERT INTO tRecetaElemento (CodigoReceta, "Codigo Elemento", "Tipo Elemento", Cantidad) SELECT 22, id, 'A', 300 FROM mAlimentos WHERE Codigo = '11282';
INSERT INTO tRecetaElemento (CodigoReceta, "Codigo Elemento", "Tipo Elemento", Cantidad) SELECT 22, id, 'A', 60 FROM mAlimentos WHERE Codigo = '04053';
INSERT INTO tRecetaElemento (CodigoReceta, "Codigo Elemento", "Tipo Elemento", Cantidad) SELECT 22, id, 'A', 6 FROM mAlimentos WHERE Codigo = '11215';
INSERT INTO tRecetaElemento (CodigoReceta, "Codigo Elemento", "Tipo Elemento", Cantidad) SELECT 22, id, 'A', 4 FROM mAlimentos WHERE Codigo = '02047';
-- Patatas a la riojana
INSERT INTO tRecetaElemento (CodigoReceta, "Codigo Elemento", "Tipo Elemento", Cantidad) SELECT 23, id, 'A', 1200 FROM mAlimentos WHERE Codigo = '11352';
INSERT INTO tRecetaElemento (CodigoReceta, "Codigo Elemento", "Tipo Elemento", Cantidad) SELECT 23, id, 'A', 200 FROM mAlimentos WHERE Codigo = '07019';
INSERT INTO tRecetaElemento (CodigoReceta, "Codigo Elemento", "Tipo Elemento", Cantidad) SELECT 23, id, 'A', 150 FROM mAlimentos WHERE Codigo = '11282';
INSERT INTO tRecetaElemento (CodigoReceta, "Codigo Elemento", "Tipo Elemento", Cantidad) SELECT 23, id, 'A', 100 FROM mAlimentos WHERE Codigo = '11333';
INSERT INTO tRecetaElemento (CodigoReceta, "Codigo Elemento", "Tipo Elemento", Cantidad) SELECT 23, id, 'A', 8 FROM mAlimentos WHERE Codigo = '11215';
INSERT INTO tRecetaElemento (CodigoReceta, "Codigo Elemento", "Tipo Elemento", Cantidad) SELECT 23, id, 'A', 5 FROM mAlimentos WHERE Codigo = '02028';
INSERT INTO tRecetaElemento (CodigoReceta, "Codigo Elemento", "Tipo Elemento", Cantidad) SELECT 23, id, 'A', 40 FROM mAlimentos WHERE Codigo = '04053';
INSERT INTO tRecetaElemento (CodigoReceta, "Codigo Elemento", "Tipo Elemento", Cantidad) SELECT 23, id, 'A', 1 FROM mAlimentos WHERE Codigo = '02004';
INSERT INTO tRecetaElemento (CodigoReceta, "Codigo Elemento", "Tipo Elemento", Cantidad) SELECT 23, id, 'A', 1000 FROM mAlimentos WHERE Codigo = '14411';
INSERT INTO tRecetaElemento (CodigoReceta, "Codigo Elemento", "Tipo Elemento", Cantidad) SELECT 23, id, 'A', 6 FROM mAlimentos WHERE Codigo = '02047';
-- Tortilla de patatas
INSERT INTO tRecetaElemento (CodigoReceta, "Codigo Elemento", "Tipo Elemento", Cantidad) SELECT 24, id, 'A', 800 FROM mAlimentos WHERE Codigo = '11352';
INSERT INTO tRecetaElemento (CodigoReceta, "Codigo Elemento", "Tipo Elemento", Cantidad) SELECT 24, id, 'A', 360 FROM mAlimentos WHERE Codigo = '01123';
INSERT INTO tRecetaElemento (CodigoReceta, "Codigo Elemento", "Tipo Elemento", Cantidad) SELECT 24, id, 'A', 200 FROM mAlimentos WHERE Codigo = '11282';
INSERT INTO tRecetaElemento (CodigoReceta, "Codigo Elemento", "Tipo Elemento", Cantidad) SELECT 24, id, 'A', 80 FROM mAlimentos WHERE Codigo = '04053';
INSERT INTO tRecetaElemento (CodigoReceta, "Codigo Elemento", "Tipo Elemento", Cantidad) SELECT 24, id, 'A', 6 FROM mAlimentos WHERE Codigo = '02047';
-- Huevos rotos con jamón
INSERT INTO tRecetaElemento (CodigoReceta, "Codigo Elemento", "Tipo Elemento", Cantidad) SELECT 25, id, 'A', 800 FROM mAlimentos WHERE Codigo = '11352';
INSERT INTO tRecetaElemento (CodigoReceta, "Codigo Elemento", "Tipo Elemento", Cantidad) SELECT 25, id, 'A', 480 FROM mAlimentos WHERE Codigo = '01123';
INSERT INTO tRecetaElemento (CodigoReceta, "Codigo Elemento", "Tipo Elemento", Cantidad) SELECT 25, id, 'A', 100 FROM mAlimentos WHERE Codigo = '04053';
INSERT INTO tRecetaElemento (CodigoReceta, "Codigo Elemento", "Tipo Elemento", Cantidad) SELECT 25, id, 'A', 100 FROM mAlimentos WHERE Codigo = 'CQ28845';
INSERT INTO tRecetaElemento (CodigoReceta, "Codigo Elemento", "Tipo Elemento", Cantidad) SELECT 25, id, 'A', 5 FROM mAlimentos WHERE Codigo = '02047';
-- Huevos a la flamenca
INSERT INTO tRecetaElemento (CodigoReceta, "Codigo Elemento", "Tipo Elemento", Cantidad) SELECT 26, id, 'A', 480 FROM mAlimentos WHERE Codigo = '01123';
INSERT INTO tRecetaElemento (CodigoReceta, "Codigo Elemento", "Tipo Elemento", Cantidad) SELECT 26, id, 'A', 400 FROM mAlimentos WHERE Codigo = '11693';
INSERT INTO tRecetaElemento (CodigoReceta, "Codigo Elemento", "Tipo Elemento", Cantidad) SELECT 26, id, 'A', 100 FROM mAlimentos WHERE Codigo = '11312';
INSERT INTO tRecetaElemento (CodigoReceta, "Codigo Elemento", "Tipo Elemento", Cantidad) SELECT 26, id, 'A', 80 FROM mAlimentos WHERE Codigo = 'CQ28845';
INSERT INTO tRecetaElemento (CodigoReceta, "Codigo Elemento", "Tipo Elemento", Cantidad) SELECT 26, id, 'A', 80 FROM mAlimentos WHERE Codigo = '07019';
INSERT INTO tRecetaElemento (CodigoReceta, "Codigo Elemento", "Tipo Elemento", Cantidad) SELECT 26, id, 'A', 100 FROM mAlimentos WHERE Codigo = '11015';
INSERT INTO tRecetaElemento (CodigoReceta, "Codigo Elemento", "Tipo Elemento", Cantidad) SELECT 26, id, 'A', 80 FROM mAlimentos WHERE Codigo = '11916';
INSERT INTO tRecetaElemento (CodigoReceta, "Codigo Elemento", "Tipo Elemento", Cantidad) SELECT 26, id, 'A', 100 FROM mAlimentos WHERE Codigo = '11282';
INSERT INTO tRecetaElemento (CodigoReceta, "Codigo Elemento", "Tipo Elemento", Cantidad) SELECT 26, id, 'A', 40 FROM mAlimentos WHERE Codigo = '04053';
INSERT INTO tRecetaElemento (CodigoReceta, "Codigo Elemento", "Tipo Elemento", Cantidad) SELECT 26, id, 'A', 4 FROM mAlimentos WHERE Codigo = '02047';
-- Albóndigas en salsa
INSERT INTO tRecetaElemento (CodigoReceta, "Codigo Elemento", "Tipo Elemento", Cantidad) SELECT 27, id, 'A', 300 FROM mAlimentos WHERE Codigo = '23567';
INSERT INTO tRecetaElemento (CodigoReceta, "Codigo Elemento", "Tipo Elemento", Cantidad) SELECT 27, id, 'A', 200 FROM mAlimentos WHERE Codigo = '10219';
INSERT INTO tRecetaElemento (CodigoReceta, "Codigo Elemento", "Tipo Elemento", Cantidad) SELECT 27, id, 'A', 60 FROM mAlimentos WHERE Codigo = '01123';
INSERT INTO tRecetaElemento (CodigoReceta, "Codigo Elemento", "Tipo Elemento", Cantidad) SELECT 27, id, 'A', 50 FROM mAlimentos WHERE Codigo = '18079';
INSERT INTO tRecetaElemento (CodigoReceta, "Codigo Elemento", "Tipo Elemento", Cantidad) SELECT 27, id, 'A', 50 FROM mAlimentos WHERE Codigo = '01077';
INSERT INTO tRecetaElemento (CodigoReceta, "Codigo Elemento", "Tipo Elemento", Cantidad) SELECT 27, id, 'A', 6 FROM mAlimentos WHERE Codigo = '11215';
INSERT INTO tRecetaElemento (CodigoReceta, "Codigo Elemento", "Tipo Elemento", Cantidad) SELECT 27, id, 'A', 5 FROM mAlimentos WHERE Codigo = '11297';
INSERT INTO tRecetaElemento (CodigoReceta, "Codigo Elemento", "Tipo Elemento", Cantidad) SELECT 27, id, 'A', 40 FROM mAlimentos WHERE Codigo = '20081';
INSERT INTO tRecetaElemento (CodigoReceta, "Codigo Elemento", "Tipo Elemento", Cantidad) SELECT 27, id, 'A', 60 FROM mAlimentos WHERE Codigo = '04053';
INSERT INTO tRecetaElemento (CodigoReceta, "Codigo Elemento", "Tipo Elemento", Cantidad) SELECT 27, id, 'A', 150 FROM mAlimentos WHERE Codigo = '11282';
INSERT INTO tRecetaElemento (CodigoReceta, "Codigo Elemento", "Tipo Elemento", Cantidad) SELECT 27, id, 'A', 200 FROM mAlimentos WHERE Codigo = '11529';
INSERT INTO tRecetaElemento (CodigoReceta, "Codigo Elemento", "Tipo Elemento", Cantidad) SELECT 27, id, 'A', 100 FROM mAlimentos WHERE Codigo = '14106';
INSERT INTO tRecetaElemento (CodigoReceta, "Codigo Elemento", "Tipo Elemento", Cantidad) SELECT 27, id, 'A', 300 FROM mAlimentos WHERE Codigo = '06170';
INSERT INTO tRecetaElemento (CodigoReceta, "Codigo Elemento", "Tipo Elemento", Cantidad) SELECT 27, id, 'A', 6 FROM mAlimentos WHERE Codigo = '02047';
-- Pollo al ajillo
INSERT INTO tRecetaElemento (CodigoReceta, "Codigo Elemento", "Tipo Elemento", Cantidad) SELECT 28, id, 'A', 1200 FROM mAlimentos WHERE Codigo = '05006';
INSERT INTO tRecetaElemento (CodigoReceta, "Codigo Elemento", "Tipo Elemento", Cantidad) SELECT 28, id, 'A', 40 FROM mAlimentos WHERE Codigo = '11215';
INSERT INTO tRecetaElemento (CodigoReceta, "Codigo Elemento", "Tipo Elemento", Cantidad) SELECT 28, id, 'A', 80 FROM mAlimentos WHERE Codigo = '04053';
INSERT INTO tRecetaElemento (CodigoReceta, "Codigo Elemento", "Tipo Elemento", Cantidad) SELECT 28, id, 'A', 100 FROM mAlimentos WHERE Codigo = '14106';
INSERT INTO tRecetaElemento (CodigoReceta, "Codigo Elemento", "Tipo Elemento", Cantidad) SELECT 28, id, 'A', 1 FROM mAlimentos WHERE Codigo = '02004';
INSERT INTO tRecetaElemento (CodigoReceta, "Codigo Elemento", "Tipo Elemento", Cantidad) SELECT 28, id, 'A', 8 FROM mAlimentos WHERE Codigo = '02047';
-- Lomo con pimientos
INSERT INTO tRecetaElemento (CodigoReceta, "Codigo Elemento", "Tipo Elemento", Cantidad) SELECT 29, id, 'A', 800 FROM mAlimentos WHERE Codigo = '10020';
INSERT INTO tRecetaElemento (CodigoReceta, "Codigo Elemento", "Tipo Elemento", Cantidad) SELECT 29, id, 'A', 300 FROM mAlimentos WHERE Codigo = '11333';
INSERT INTO tRecetaElemento (CodigoReceta, "Codigo Elemento", "Tipo Elemento", Cantidad) SELECT 29, id, 'A', 300 FROM mAlimentos WHERE Codigo = '11821';
INSERT INTO tRecetaElemento (CodigoReceta, "Codigo Elemento", "Tipo Elemento", Cantidad) SELECT 29, id, 'A', 60 FROM mAlimentos WHERE Codigo = '04053';
INSERT INTO tRecetaElemento (CodigoReceta, "Codigo Elemento", "Tipo Elemento", Cantidad) SELECT 29, id, 'A', 8 FROM mAlimentos WHERE Codigo = '11215';
INSERT INTO tRecetaElemento (CodigoReceta, "Codigo Elemento", "Tipo Elemento", Cantidad) SELECT 29, id, 'A', 6 FROM mAlimentos WHERE Codigo = '02047';
-- Pimientos rellenos de carne
INSERT INTO tRecetaElemento (CodigoReceta, "Codigo Elemento", "Tipo Elemento", Cantidad) SELECT 30, id, 'A', 800 FROM mAlimentos WHERE Codigo = '11821';
INSERT INTO tRecetaElemento (CodigoReceta, "Codigo Elemento", "Tipo Elemento", Cantidad) SELECT 30, id, 'A', 250 FROM mAlimentos WHERE Codigo = '10219';
INSERT INTO tRecetaElemento (CodigoReceta, "Codigo Elemento", "Tipo Elemento", Cantidad) SELECT 30, id, 'A', 250 FROM mAlimentos WHERE Codigo = '23567';
INSERT INTO tRecetaElemento (CodigoReceta, "Codigo Elemento", "Tipo Elemento", Cantidad) SELECT 30, id, 'A', 150 FROM mAlimentos WHERE Codigo = '11282';
INSERT INTO tRecetaElemento (CodigoReceta, "Codigo Elemento", "Tipo Elemento", Cantidad) SELECT 30, id, 'A', 200 FROM mAlimentos WHERE Codigo = '11693';
INSERT INTO tRecetaElemento (CodigoReceta, "Codigo Elemento", "Tipo Elemento", Cantidad) SELECT 30, id, 'A', 30 FROM mAlimentos WHERE Codigo = '18079';
INSERT INTO tRecetaElemento (CodigoReceta, "Codigo Elemento", "Tipo Elemento", Cantidad) SELECT 30, id, 'A', 60 FROM mAlimentos WHERE Codigo = '01123';
INSERT INTO tRecetaElemento (CodigoReceta, "Codigo Elemento", "Tipo Elemento", Cantidad) SELECT 30, id, 'A', 40 FROM mAlimentos WHERE Codigo = '04053';
INSERT INTO tRecetaElemento (CodigoReceta, "Codigo Elemento", "Tipo Elemento", Cantidad) SELECT 30, id, 'A', 6 FROM mAlimentos WHERE Codigo = '11215';
INSERT INTO tRecetaElemento (CodigoReceta, "Codigo Elemento", "Tipo Elemento", Cantidad) SELECT 30, id, 'A', 6 FROM mAlimentos WHERE Codigo = '02047';
-- Estofado de ternera
INSERT INTO tRecetaElemento (CodigoReceta, "Codigo Elemento", "Tipo Elemento", Cantidad) SELECT 31, id, 'A', 800 FROM mAlimentos WHERE Codigo = '13227';
INSERT INTO tRecetaElemento (CodigoReceta, "Codigo Elemento", "Tipo Elemento", Cantidad) SELECT 31, id, 'A', 600 FROM mAlimentos WHERE Codigo = '11352';
INSERT INTO tRecetaElemento (CodigoReceta, "Codigo Elemento", "Tipo Elemento", Cantidad) SELECT 31, id, 'A', 200 FROM mAlimentos WHERE Codigo = '11124';
INSERT INTO tRecetaElemento (CodigoReceta, "Codigo Elemento", "Tipo Elemento", Cantidad) SELECT 31, id, 'A', 200 FROM mAlimentos WHERE Codigo = '11282';
INSERT INTO tRecetaElemento (CodigoReceta, "Codigo Elemento", "Tipo Elemento", Cantidad) SELECT 31, id, 'A', 100 FROM mAlimentos WHERE Codigo = '11312';
INSERT INTO tRecetaElemento (CodigoReceta, "Codigo Elemento", "Tipo Elemento", Cantidad) SELECT 31, id, 'A', 150 FROM mAlimentos WHERE Codigo = '11529';
INSERT INTO tRecetaElemento (CodigoReceta, "Codigo Elemento", "Tipo Elemento", Cantidad) SELECT 31, id, 'A', 8 FROM mAlimentos WHERE Codigo = '11215';
INSERT INTO tRecetaElemento (CodigoReceta, "Codigo Elemento", "Tipo Elemento", Cantidad) SELECT 31, id, 'A', 200 FROM mAlimentos WHERE Codigo = '14096';
INSERT INTO tRecetaElemento (CodigoReceta, "Codigo Elemento", "Tipo Elemento", Cantidad) SELECT 31, id, 'A', 50 FROM mAlimentos WHERE Codigo = '04053';
INSERT INTO tRecetaElemento (CodigoReceta, "Codigo Elemento", "Tipo Elemento", Cantidad) SELECT 31, id, 'A', 1 FROM mAlimentos WHERE Codigo = '02004';
INSERT INTO tRecetaElemento (CodigoReceta, "Codigo Elemento", "Tipo Elemento", Cantidad) SELECT 31, id, 'A', 400 FROM mAlimentos WHERE Codigo = '14411';
INSERT INTO tRecetaElemento (CodigoReceta, "Codigo Elemento", "Tipo Elemento", Cantidad) SELECT 31, id, 'A', 8 FROM mAlimentos WHERE Codigo = '02047';
-- Merluza en salsa verde
INSERT INTO tRecetaElemento (CodigoReceta, "Codigo Elemento", "Tipo Elemento", Cantidad) SELECT 32, id, 'A', 800 FROM mAlimentos WHERE Codigo = 'CQ26044';
INSERT INTO tRecetaElemento (CodigoReceta, "Codigo Elemento", "Tipo Elemento", Cantidad) SELECT 32, id, 'A', 80 FROM mAlimentos WHERE Codigo = '15157';
INSERT INTO tRecetaElemento (CodigoReceta, "Codigo Elemento", "Tipo Elemento", Cantidad) SELECT 32, id, 'A', 60 FROM mAlimentos WHERE Codigo = '04053';
INSERT INTO tRecetaElemento (CodigoReceta, "Codigo Elemento", "Tipo Elemento", Cantidad) SELECT 32, id, 'A', 12 FROM mAlimentos WHERE Codigo = '11215';
INSERT INTO tRecetaElemento (CodigoReceta, "Codigo Elemento", "Tipo Elemento", Cantidad) SELECT 32, id, 'A', 15 FROM mAlimentos WHERE Codigo = '20081';
INSERT INTO tRecetaElemento (CodigoReceta, "Codigo Elemento", "Tipo Elemento", Cantidad) SELECT 32, id, 'A', 15 FROM mAlimentos WHERE Codigo = '11297';
INSERT INTO tRecetaElemento (CodigoReceta, "Codigo Elemento", "Tipo Elemento", Cantidad) SELECT 32, id, 'A', 100 FROM mAlimentos WHERE Codigo = '14106';
INSERT INTO tRecetaElemento (CodigoReceta, "Codigo Elemento", "Tipo Elemento", Cantidad) SELECT 32, id, 'A', 250 FROM mAlimentos WHERE Codigo = '06174';
INSERT INTO tRecetaElemento (CodigoReceta, "Codigo Elemento", "Tipo Elemento", Cantidad) SELECT 32, id, 'A', 6 FROM mAlimentos WHERE Codigo = '02047';
-- Marmitako
INSERT INTO tRecetaElemento (CodigoReceta, "Codigo Elemento", "Tipo Elemento", Cantidad) SELECT 33, id, 'A', 600 FROM mAlimentos WHERE Codigo = 'CQ26076';
INSERT INTO tRecetaElemento (CodigoReceta, "Codigo Elemento", "Tipo Elemento", Cantidad) SELECT 33, id, 'A', 1000 FROM mAlimentos WHERE Codigo = '11352';
INSERT INTO tRecetaElemento (CodigoReceta, "Codigo Elemento", "Tipo Elemento", Cantidad) SELECT 33, id, 'A', 200 FROM mAlimentos WHERE Codigo = '11282';
INSERT INTO tRecetaElemento (CodigoReceta, "Codigo Elemento", "Tipo Elemento", Cantidad) SELECT 33, id, 'A', 150 FROM mAlimentos WHERE Codigo = '11333';
INSERT INTO tRecetaElemento (CodigoReceta, "Codigo Elemento", "Tipo Elemento", Cantidad) SELECT 33, id, 'A', 100 FROM mAlimentos WHERE Codigo = '11821';
INSERT INTO tRecetaElemento (CodigoReceta, "Codigo Elemento", "Tipo Elemento", Cantidad) SELECT 33, id, 'A', 150 FROM mAlimentos WHERE Codigo = '11529';
INSERT INTO tRecetaElemento (CodigoReceta, "Codigo Elemento", "Tipo Elemento", Cantidad) SELECT 33, id, 'A', 8 FROM mAlimentos WHERE Codigo = '11215';
INSERT INTO tRecetaElemento (CodigoReceta, "Codigo Elemento", "Tipo Elemento", Cantidad) SELECT 33, id, 'A', 5 FROM mAlimentos WHERE Codigo = '02028';
INSERT INTO tRecetaElemento (CodigoReceta, "Codigo Elemento", "Tipo Elemento", Cantidad) SELECT 33, id, 'A', 60 FROM mAlimentos WHERE Codigo = '04053';
INSERT INTO tRecetaElemento (CodigoReceta, "Codigo Elemento", "Tipo Elemento", Cantidad) SELECT 33, id, 'A', 1000 FROM mAlimentos WHERE Codigo = '14411';
INSERT INTO tRecetaElemento (CodigoReceta, "Codigo Elemento", "Tipo Elemento", Cantidad) SELECT 33, id, 'A', 8 FROM mAlimentos WHERE Codigo = '02047';
-- Bacalao al pil-pil
INSERT INTO tRecetaElemento (CodigoReceta, "Codigo Elemento", "Tipo Elemento", Cantidad) SELECT 34, id, 'A', 800 FROM mAlimentos WHERE Codigo = '15015';
INSERT INTO tRecetaElemento (CodigoReceta, "Codigo Elemento", "Tipo Elemento", Cantidad) SELECT 34, id, 'A', 200 FROM mAlimentos WHERE Codigo = '04053';
INSERT INTO tRecetaElemento (CodigoReceta, "Codigo Elemento", "Tipo Elemento", Cantidad) SELECT 34, id, 'A', 20 FROM mAlimentos WHERE Codigo = '11215';
INSERT INTO tRecetaElemento (CodigoReceta, "Codigo Elemento", "Tipo Elemento", Cantidad) SELECT 34, id, 'A', 1 FROM mAlimentos WHERE Codigo = '02031';
-- Pulpo a la gallega
INSERT INTO tRecetaElemento (CodigoReceta, "Codigo Elemento", "Tipo Elemento", Cantidad) SELECT 35, id, 'A', 1200 FROM mAlimentos WHERE Codigo = '15166';
INSERT INTO tRecetaElemento (CodigoReceta, "Codigo Elemento", "Tipo Elemento", Cantidad) SELECT 35, id, 'A', 600 FROM mAlimentos WHERE Codigo = '11352';
INSERT INTO tRecetaElemento (CodigoReceta, "Codigo Elemento", "Tipo Elemento", Cantidad) SELECT 35, id, 'A', 60 FROM mAlimentos WHERE Codigo = '04053';
INSERT INTO tRecetaElemento (CodigoReceta, "Codigo Elemento", "Tipo Elemento", Cantidad) SELECT 35, id, 'A', 6 FROM mAlimentos WHERE Codigo = '02028';
INSERT INTO tRecetaElemento (CodigoReceta, "Codigo Elemento", "Tipo Elemento", Cantidad) SELECT 35, id, 'A', 10 FROM mAlimentos WHERE Codigo = '02047';
-- Calamares a la romana
INSERT INTO tRecetaElemento (CodigoReceta, "Codigo Elemento", "Tipo Elemento", Cantidad) SELECT 36, id, 'A', 800 FROM mAlimentos WHERE Codigo = '15175';
INSERT INTO tRecetaElemento (CodigoReceta, "Codigo Elemento", "Tipo Elemento", Cantidad) SELECT 36, id, 'A', 100 FROM mAlimentos WHERE Codigo = '20081';
INSERT INTO tRecetaElemento (CodigoReceta, "Codigo Elemento", "Tipo Elemento", Cantidad) SELECT 36, id, 'A', 120 FROM mAlimentos WHERE Codigo = '01123';
INSERT INTO tRecetaElemento (CodigoReceta, "Codigo Elemento", "Tipo Elemento", Cantidad) SELECT 36, id, 'A', 80 FROM mAlimentos WHERE Codigo = '04053';
INSERT INTO tRecetaElemento (CodigoReceta, "Codigo Elemento", "Tipo Elemento", Cantidad) SELECT 36, id, 'A', 100 FROM mAlimentos WHERE Codigo = '09150';
INSERT INTO tRecetaElemento (CodigoReceta, "Codigo Elemento", "Tipo Elemento", Cantidad) SELECT 36, id, 'A', 6 FROM mAlimentos WHERE Codigo = '02047';
-- Dorada al horno con patatas
INSERT INTO tRecetaElemento (CodigoReceta, "Codigo Elemento", "Tipo Elemento", Cantidad) SELECT 37, id, 'A', 700 FROM mAlimentos WHERE Codigo = 'CQ26088';
INSERT INTO tRecetaElemento (CodigoReceta, "Codigo Elemento", "Tipo Elemento", Cantidad) SELECT 37, id, 'A', 800 FROM mAlimentos WHERE Codigo = '11352';
INSERT INTO tRecetaElemento (CodigoReceta, "Codigo Elemento", "Tipo Elemento", Cantidad) SELECT 37, id, 'A', 200 FROM mAlimentos WHERE Codigo = '11282';
INSERT INTO tRecetaElemento (CodigoReceta, "Codigo Elemento", "Tipo Elemento", Cantidad) SELECT 37, id, 'A', 60 FROM mAlimentos WHERE Codigo = '04053';
INSERT INTO tRecetaElemento (CodigoReceta, "Codigo Elemento", "Tipo Elemento", Cantidad) SELECT 37, id, 'A', 100 FROM mAlimentos WHERE Codigo = '14106';
INSERT INTO tRecetaElemento (CodigoReceta, "Codigo Elemento", "Tipo Elemento", Cantidad) SELECT 37, id, 'A', 6 FROM mAlimentos WHERE Codigo = '11215';
INSERT INTO tRecetaElemento (CodigoReceta, "Codigo Elemento", "Tipo Elemento", Cantidad) SELECT 37, id, 'A', 100 FROM mAlimentos WHERE Codigo = '09150';
INSERT INTO tRecetaElemento (CodigoReceta, "Codigo Elemento", "Tipo Elemento", Cantidad) SELECT 37, id, 'A', 5 FROM mAlimentos WHERE Codigo = '11297';
INSERT INTO tRecetaElemento (CodigoReceta, "Codigo Elemento", "Tipo Elemento", Cantidad) SELECT 37, id, 'A', 6 FROM mAlimentos WHERE Codigo = '02047';
-- Arroz con leche
INSERT INTO tRecetaElemento (CodigoReceta, "Codigo Elemento", "Tipo Elemento", Cantidad) SELECT 38, id, 'A', 1000 FROM mAlimentos WHERE Codigo = '01077';
INSERT INTO tRecetaElemento (CodigoReceta, "Codigo Elemento", "Tipo Elemento", Cantidad) SELECT 38, id, 'A', 100 FROM mAlimentos WHERE Codigo = '20044';
INSERT INTO tRecetaElemento (CodigoReceta, "Codigo Elemento", "Tipo Elemento", Cantidad) SELECT 38, id, 'A', 120 FROM mAlimentos WHERE Codigo = '19335';
INSERT INTO tRecetaElemento (CodigoReceta, "Codigo Elemento", "Tipo Elemento", Cantidad) SELECT 38, id, 'A', 2 FROM mAlimentos WHERE Codigo = '02010';
INSERT INTO tRecetaElemento (CodigoReceta, "Codigo Elemento", "Tipo Elemento", Cantidad) SELECT 38, id, 'A', 5 FROM mAlimentos WHERE Codigo = '09156';
-- Crema catalana
INSERT INTO tRecetaElemento (CodigoReceta, "Codigo Elemento", "Tipo Elemento", Cantidad) SELECT 39, id, 'A', 500 FROM mAlimentos WHERE Codigo = '01077';
INSERT INTO tRecetaElemento (CodigoReceta, "Codigo Elemento", "Tipo Elemento", Cantidad) SELECT 39, id, 'A', 100 FROM mAlimentos WHERE Codigo = '01125';
INSERT INTO tRecetaElemento (CodigoReceta, "Codigo Elemento", "Tipo Elemento", Cantidad) SELECT 39, id, 'A', 140 FROM mAlimentos WHERE Codigo = '19335';
INSERT INTO tRecetaElemento (CodigoReceta, "Codigo Elemento", "Tipo Elemento", Cantidad) SELECT 39, id, 'A', 25 FROM mAlimentos WHERE Codigo = '20027';
INSERT INTO tRecetaElemento (CodigoReceta, "Codigo Elemento", "Tipo Elemento", Cantidad) SELECT 39, id, 'A', 1 FROM mAlimentos WHERE Codigo = '02010';
INSERT INTO tRecetaElemento (CodigoReceta, "Codigo Elemento", "Tipo Elemento", Cantidad) SELECT 39, id, 'A', 5 FROM mAlimentos WHERE Codigo = '09156';
-- Flan de huevo
INSERT INTO tRecetaElemento (CodigoReceta, "Codigo Elemento", "Tipo Elemento", Cantidad) SELECT 40, id, 'A', 500 FROM mAlimentos WHERE Codigo = '01077';
INSERT INTO tRecetaElemento (CodigoReceta, "Codigo Elemento", "Tipo Elemento", Cantidad) SELECT 40, id, 'A', 240 FROM mAlimentos WHERE Codigo = '01123';
INSERT INTO tRecetaElemento (CodigoReceta, "Codigo Elemento", "Tipo Elemento", Cantidad) SELECT 40, id, 'A', 180 FROM mAlimentos WHERE Codigo = '19335';
-- Natillas
INSERT INTO tRecetaElemento (CodigoReceta, "Codigo Elemento", "Tipo Elemento", Cantidad) SELECT 41, id, 'A', 1000 FROM mAlimentos WHERE Codigo = '01077';
INSERT INTO tRecetaElemento (CodigoReceta, "Codigo Elemento", "Tipo Elemento", Cantidad) SELECT 41, id, 'A', 100 FROM mAlimentos WHERE Codigo = '01125';
INSERT INTO tRecetaElemento (CodigoReceta, "Codigo Elemento", "Tipo Elemento", Cantidad) SELECT 41, id, 'A', 150 FROM mAlimentos WHERE Codigo = '19335';
INSERT INTO tRecetaElemento (CodigoReceta, "Codigo Elemento", "Tipo Elemento", Cantidad) SELECT 41, id, 'A', 30 FROM mAlimentos WHERE Codigo = '20027';
INSERT INTO tRecetaElemento (CodigoReceta, "Codigo Elemento", "Tipo Elemento", Cantidad) SELECT 41, id, 'A', 2 FROM mAlimentos WHERE Codigo = '02010';
INSERT INTO tRecetaElemento (CodigoReceta, "Codigo Elemento", "Tipo Elemento", Cantidad) SELECT 41, id, 'A', 5 FROM mAlimentos WHERE Codigo = '09156';
INSERT INTO tRecetaElemento (CodigoReceta, "Codigo Elemento", "Tipo Elemento", Cantidad) SELECT 41, id, 'A', 24 FROM mAlimentos WHERE Codigo = 'CQ24001';
-- Torrijas
INSERT INTO tRecetaElemento (CodigoReceta, "Codigo Elemento", "Tipo Elemento", Cantidad) SELECT 42, id, 'A', 300 FROM mAlimentos WHERE Codigo = '18029';
INSERT INTO tRecetaElemento (CodigoReceta, "Codigo Elemento", "Tipo Elemento", Cantidad) SELECT 42, id, 'A', 500 FROM mAlimentos WHERE Codigo = '01077';
INSERT INTO tRecetaElemento (CodigoReceta, "Codigo Elemento", "Tipo Elemento", Cantidad) SELECT 42, id, 'A', 120 FROM mAlimentos WHERE Codigo = '19335';
INSERT INTO tRecetaElemento (CodigoReceta, "Codigo Elemento", "Tipo Elemento", Cantidad) SELECT 42, id, 'A', 5 FROM mAlimentos WHERE Codigo = '09156';
INSERT INTO tRecetaElemento (CodigoReceta, "Codigo Elemento", "Tipo Elemento", Cantidad) SELECT 42, id, 'A', 3 FROM mAlimentos WHERE Codigo = '02010';
INSERT INTO tRecetaElemento (CodigoReceta, "Codigo Elemento", "Tipo Elemento", Cantidad) SELECT 42, id, 'A', 120 FROM mAlimentos WHERE Codigo = '01123';
INSERT INTO tRecetaElemento (CodigoReceta, "Codigo Elemento", "Tipo Elemento", Cantidad) SELECT 42, id, 'A', 100 FROM mAlimentos WHERE Codigo = '04053';
