-- Maduración sexual y edad ósea, escritos a mano (ver data/PROCEDENCIA.md).
-- Escalas de Tanner: idMaduracion 1 desarrollo genital (varones) o mamario
-- (mujeres), 2 vello púbico. Edad: media de edad al alcanzar el estadio en los
-- estudios longitudinales de Marshall y Tanner; el estadio 1 lleva el límite
-- inferior del comienzo normal de la pubertad (8 años en niñas, 9 en niños).
INSERT INTO mMaduracionSexualEscala (id, idMaduracion, Nombre, Descripcion, Estadio, Edad, Sexo) VALUES
(1, 1, 'G1 · Prepuberal', 'Testículos, escroto y pene del mismo tamaño y proporciones que en la primera infancia. Volumen testicular menor de 4 ml.', 1, 9, 'M'),
(2, 1, 'G2 · Comienzo', 'Aumentan de tamaño el escroto y los testículos; la piel del escroto se enrojece y cambia de textura. El pene apenas crece.', 2, 11.64, 'M'),
(3, 1, 'G3 · Crecimiento del pene', 'El pene crece, sobre todo en longitud. Los testículos y el escroto siguen aumentando de tamaño.', 3, 12.85, 'M'),
(4, 1, 'G4 · Desarrollo del glande', 'El pene aumenta en longitud y grosor y se desarrolla el glande. Testículos y escroto mayores; la piel del escroto se oscurece.', 4, 13.77, 'M'),
(5, 1, 'G5 · Adulto', 'Genitales de tamaño y forma adultos.', 5, 14.92, 'M'),
(6, 2, 'P1 · Prepuberal', 'Sin vello púbico: el vello de la zona no es distinto del de la pared abdominal.', 1, 9, 'M'),
(7, 2, 'P2 · Comienzo', 'Vello escaso, largo, fino y algo pigmentado, liso o ligeramente rizado, sobre todo en la base del pene.', 2, 13.44, 'M'),
(8, 2, 'P3 · Vello rizado', 'Vello más oscuro, grueso y rizado, que se extiende escasamente sobre la sínfisis del pubis.', 3, 13.90, 'M'),
(9, 2, 'P4 · Casi adulto', 'Vello de tipo adulto en un área menor que la del adulto; no llega a la cara interna de los muslos.', 4, 14.36, 'M'),
(10, 2, 'P5 · Adulto', 'Vello adulto en cantidad y tipo, en triángulo invertido, que se extiende a la cara interna de los muslos.', 5, 15.18, 'M'),
(11, 1, 'M1 · Prepuberal', 'Solo se eleva la papila.', 1, 8, 'F'),
(12, 1, 'M2 · Botón mamario', 'La mama y la papila se elevan como un pequeño montículo y aumenta el diámetro de la areola.', 2, 11.15, 'F'),
(13, 1, 'M3 · Crecimiento', 'La mama y la areola siguen creciendo, sin separación de sus contornos.', 3, 12.15, 'F'),
(14, 1, 'M4 · Montículo secundario', 'La areola y la papila forman un montículo secundario que sobresale del contorno de la mama.', 4, 13.11, 'F'),
(15, 1, 'M5 · Adulta', 'Mama adulta: solo sobresale la papila, porque la areola vuelve al contorno general de la mama.', 5, 15.33, 'F'),
(16, 2, 'P1 · Prepuberal', 'Sin vello púbico: el vello de la zona no es distinto del de la pared abdominal.', 1, 8, 'F'),
(17, 2, 'P2 · Comienzo', 'Vello escaso, largo, fino y algo pigmentado, liso o ligeramente rizado, sobre todo a lo largo de los labios mayores.', 2, 11.69, 'F'),
(18, 2, 'P3 · Vello rizado', 'Vello más oscuro, grueso y rizado, que se extiende escasamente sobre el pubis.', 3, 12.36, 'F'),
(19, 2, 'P4 · Casi adulto', 'Vello de tipo adulto en un área menor que la del adulto; no llega a la cara interna de los muslos.', 4, 12.95, 'F'),
(20, 2, 'P5 · Adulto', 'Vello adulto en cantidad y tipo, en triángulo de base superior horizontal, que se extiende a la cara interna de los muslos.', 5, 14.41, 'F');
-- Los veinte elementos de la mano y la muñeca que se puntúan: del 1 al 13 los
-- del radio, el cúbito y los dedos I, III y V; del 14 al 20 los huesos del
-- carpo. Las puntuaciones de sus estadios no se distribuyen: las importa cada
-- consulta (docs/tabla-puntuaciones-edad-osea.md).
INSERT INTO mOseoElemento (id, Nombre) VALUES
(1, 'Radio'),
(2, 'Cúbito'),
(3, 'Metacarpiano I'),
(4, 'Metacarpiano III'),
(5, 'Metacarpiano V'),
(6, 'Falange proximal I'),
(7, 'Falange proximal III'),
(8, 'Falange proximal V'),
(9, 'Falange media III'),
(10, 'Falange media V'),
(11, 'Falange distal I'),
(12, 'Falange distal III'),
(13, 'Falange distal V'),
(14, 'Hueso grande'),
(15, 'Ganchoso'),
(16, 'Piramidal'),
(17, 'Semilunar'),
(18, 'Escafoides'),
(19, 'Trapecio'),
(20, 'Trapezoide');
