-- Catálogo de actividades de los estudios del gasto energético (la semilla
-- actividades.sql, que se carga tras esta migración) y horas del estudio
-- 8+8+8 con decimales: los deslizadores van de media en media hora y lo
-- elegido es lo que se vuelve a abrir. Solo cambia el tipo de las columnas de
-- horas; la tabla se rehace copiando sus filas (forma válida en SQLite y en
-- PostgreSQL).
CREATE TABLE tPacienteGasto888Nueva (
    id {CLAVE},
    idVisita INTEGER,
    HorasSueno DOUBLE PRECISION,
    HorasTrabajo DOUBLE PRECISION,
    HorasOcio DOUBLE PRECISION,
    HorasDeporte DOUBLE PRECISION,
    NivelTrabajo INTEGER,
    NivelDeporte INTEGER,
    EfectoTermicoHC INTEGER,
    EfectoTermicoP INTEGER,
    EfectoTermicoG INTEGER,
    MetabolismoBasal INTEGER,
    GastoActividad INTEGER,
    EfectoTermico INTEGER,
    GETotal INTEGER
);
INSERT INTO tPacienteGasto888Nueva (id, idVisita, HorasSueno, HorasTrabajo, HorasOcio,
    HorasDeporte, NivelTrabajo, NivelDeporte, EfectoTermicoHC, EfectoTermicoP, EfectoTermicoG,
    MetabolismoBasal, GastoActividad, EfectoTermico, GETotal)
SELECT id, idVisita, HorasSueno, HorasTrabajo, HorasOcio, HorasDeporte, NivelTrabajo,
    NivelDeporte, EfectoTermicoHC, EfectoTermicoP, EfectoTermicoG, MetabolismoBasal,
    GastoActividad, EfectoTermico, GETotal
FROM tPacienteGasto888;
DROP TABLE tPacienteGasto888;
ALTER TABLE tPacienteGasto888Nueva RENAME TO tPacienteGasto888;
CREATE INDEX ixGasto888Visita ON tPacienteGasto888 (idVisita);
