-- Una receta que alguna toma usa no se borra al eliminarla: se oculta de las
-- listas de recetas y sigue en los estudios que la usan, con su composición.
ALTER TABLE mRecetas ADD COLUMN Visible BOOLEAN DEFAULT TRUE;
