-- Clave de búsqueda de cada paciente: apellidos y nombre en minúsculas y sin
-- tildes (core/textobusqueda). La rellena el paso en C++ de esta migración
-- para las filas que ya existían, y la mantiene cada escritura del paciente.
ALTER TABLE tPaciente ADD COLUMN ClaveBusqueda VARCHAR(250);

-- La lista se lee por páginas en el orden FechaAlta DESC, id DESC. La clave
-- va también en el índice: el filtro se comprueba en él sin leer la fila de
-- cada paciente que no casa.
DROP INDEX ixPacienteVisible;
CREATE INDEX ixPacienteLista ON tPaciente (Visible, FechaAlta, id, ClaveBusqueda);
