-- Datos de pacientes que se añadieron a una base recién creada con la primera
-- versión del esquema para obtener esquema-v1.db. La prueba de migraciones
-- abre una copia de ese fichero con el programa actual y comprueba que la
-- actualización conserva todo lo que había.
INSERT INTO tPaciente (id, Apellidos, Nombres, Ciudad, Provincia, FechaNacimiento, FechaAlta, Sexo,
    Direccion, Email, EstadoCivil, DNI, Estudios, Ocupacion, Hobbies, CodigoPostal, Observaciones, Visible)
VALUES
    (1, 'García Pérez', 'Lucía', 'Sevilla', 'Sevilla', '1985-03-14', '2024-01-10', 'F',
     'Calle Feria, 12', 'lucia@example.org', 2, '12345678Z', 'Universitarios', 'Enfermera',
     'Natación', '41003', 'Intolerancia a la lactosa.', 1),
    (2, 'Muñoz Álvarez', 'Íñigo', 'Bilbao', 'Vizcaya', '2015-07-02', '2024-02-20', 'M',
     'Gran Vía, 1', NULL, 1, NULL, NULL, NULL, NULL, '48001', 'Niño con el ''peso'' bajo', 1),
    (3, 'Oculto', 'Paciente', NULL, NULL, '1970-01-01', '2023-05-05', 'M', NULL, NULL, 1, NULL,
     NULL, NULL, NULL, NULL, NULL, 0);
INSERT INTO tPacienteTelefono (idTelefono, idPaciente, NumeroTelefono, TelefonoPrincipal)
VALUES (1, 1, '954 000 111', 1), (2, 1, '600 111 222', 0), (3, 2, '944 222 333', 1);
INSERT INTO tVisitas (id, idPaciente, Fecha, idEstado, OrigenGastoEnergetico, GastoEnergetico,
    idActividadFisica, GrasaCorporal, Complexion, Resumen, Detallada, PesoDeReferencia,
    PesoDeReferenciaCalculado, PesoHabitual, EdadDeMedida, PesoObjetivo, MesesAEmplear, Visible)
VALUES
    (1, 1, '2024-01-10', 1, 1, 2100, 3, 27.5, 2, 'Primera visita', 0, 58.3, 1, 64.5, 38.8, 60, 6, 1),
    (2, 2, '2024-02-20', 1, 2, 1650, 4, NULL, NULL, 'Visita detallada', 1, 25.1, 1, NULL, 8.6,
     NULL, NULL, 1);
INSERT INTO tVisitasDatosAntropometricos (idVisita, idDatoAntropometrico, Valor, min, MAX, Percentil, Detalles)
VALUES (1, 1, 64.2, 49.1, 91.3, 55.5, NULL), (1, 2, 163.5, 150.2, 175.8, 47.0, NULL),
       (2, 1, 24.8, 21.0, 35.5, 30.2, NULL), (2, 2, 128.0, 119.5, 140.1, 42.9, 'Sin zapatos');
INSERT INTO tEncuesta (id, idPaciente, Nombre, Descripcion, Fecha, Tipo, FechaInicio, Duracion, Visible)
VALUES (1, 1, 'Recordatorio de 24 horas', 'Día laborable', '2024-01-10', 'E', '2024-01-09', 1, 1);
INSERT INTO tDieta (Id, idEncuesta, Dia, Nombre, Descripcion, Ingestas, idIntercambioAsociado)
VALUES (1, 1, 1, 'Día 1', NULL, 2, NULL);
INSERT INTO tMenu (id, idEncuesta, idDieta, idIngesta, Nombre, Descripcion, Racion, Comestible,
    Confirmacion, TieneMenuAsociado, Definida)
VALUES (1, 1, 1, 1, 'Desayuno', NULL, 1, 100, 1, 0, 1), (2, 1, 1, 3, 'Comida', NULL, 1, 100, 1, 0, 1);
INSERT INTO tMenuElemento (idMenu, idElemento, "Tipo Elemento", Cantidad)
SELECT 1, id, 'A', 250 FROM mAlimentos WHERE Codigo = '01077';
INSERT INTO tMenuElemento (idMenu, idElemento, "Tipo Elemento", Cantidad)
SELECT 2, id, 'A', 150 FROM mAlimentos WHERE Codigo = '09040';
UPDATE sDatosEspecialista SET Valor = 'Dra. Ana Núñez' WHERE id = 1;
