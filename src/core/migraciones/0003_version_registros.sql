-- Versión de los registros que se editan desde varios puestos a la vez. Cada
-- grabación la incrementa y exige la que leyó: si otro puesto grabó entre
-- medias, la grabación se rechaza en lugar de pisar su cambio.
ALTER TABLE tPaciente ADD COLUMN Version INTEGER NOT NULL DEFAULT 0;
ALTER TABLE tVisitas ADD COLUMN Version INTEGER NOT NULL DEFAULT 0;
