-- Referencias de crecimiento de la OMS junto a las del CDC.
--
-- mFuentesLMS nombra la procedencia de cada fila de mCoeficientesLMS. Las
-- fuentes con OMS = TRUE son las de la OMS, que se usan cuando se elige esa
-- referencia; las demás son las de siempre (CDC 2000 en la infancia y NCHS,
-- ANSUR II y NHANES para las otras medidas y los adultos), que siguen valiendo
-- donde la OMS no tiene referencia.
CREATE TABLE mFuentesLMS (
    id INTEGER PRIMARY KEY,
    Nombre VARCHAR(100),
    OMS BOOLEAN
);
INSERT INTO mFuentesLMS (id, Nombre, OMS) VALUES
(1, 'CDC 2000', FALSE),
(2, 'NCHS 2021-2023', FALSE),
(3, 'ANSUR II 2012', FALSE),
(4, 'NHANES 1999-2006', FALSE),
(5, 'OMS 2006 (0-5 años)', TRUE),
(6, 'OMS 2007 (5-19 años)', TRUE);

ALTER TABLE mCoeficientesLMS ADD COLUMN idFuente INTEGER;
-- Las filas que ya había: peso, talla y perímetro cefálico hasta los 20 años
-- son del CDC; el resto, de NCHS (peso, talla y perímetros de cintura, cadera
-- y brazo), ANSUR II (diámetros, talla sentado, muslo y pantorrilla) y NHANES
-- (pliegues tricipital y subescapular).
UPDATE mCoeficientesLMS SET idFuente = 1
WHERE idMedida IN (1, 2, 3) AND EdadMaxima > 0 AND EdadMaxima < 20.1;
UPDATE mCoeficientesLMS SET idFuente = 2
WHERE idFuente IS NULL AND idMedida IN (1, 2, 7, 8, 9);
UPDATE mCoeficientesLMS SET idFuente = 3
WHERE idFuente IS NULL AND idMedida IN (4, 5, 6, 10, 18);
UPDATE mCoeficientesLMS SET idFuente = 4
WHERE idFuente IS NULL AND idMedida IN (12, 13);

-- El índice de masa corporal tiene curvas para la edad (CDC y OMS), pero no
-- se teclea: se calcula del peso y la talla y no se lista en las visitas.
INSERT INTO mDatosAntropometricos (id, Nombre, Unidades, Formateo, PercentilesReducidos,
    VistaBasica, VistaDetallada) VALUES
(19, 'Índice de masa corporal', 'kg/m²', '0.0', FALSE, FALSE, FALSE);

-- Preferencias de la consulta que comparten todos los puestos.
CREATE TABLE sPreferencias (
    Clave VARCHAR(50) PRIMARY KEY,
    Valor VARCHAR(250)
);
-- Una instalación nueva usa la OMS; una base que ya tiene pacientes sigue con
-- el CDC 2000, para que sus usuarios vean lo que veían.
INSERT INTO sPreferencias (Clave, Valor)
SELECT 'ReferenciasCrecimiento', CASE WHEN EXISTS (SELECT 1 FROM tPaciente) THEN 'CDC' ELSE 'OMS' END;
