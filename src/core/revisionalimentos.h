#pragma once
// Corrección de los datos de referencia de alimentos de una base existente a
// partir de las semillas del programa (paso de una migración).

#include <QSqlDatabase>
#include <QString>

namespace trofalia::core {

// Deja los alimentos de referencia de `db` como los de `semillaAlimentos` (el
// guion de alimentos.sql): con la tabla vacía, la carga tal cual; si no, cada
// alimento de la semilla corrige al de la base con su mismo Codigo (nombre,
// ración, porción comestible, grupos, composición y medidas caseras) sin
// cambiar su id, y los que la base no tiene se añaden con un id libre. Los
// alimentos del usuario (Codigo "9999") no se tocan, ni los de referencia que
// la semilla ya no trae, que pueden estar en dietas y encuestas. Las marcas
// se sustituyen por las de la semilla. Lanza ErrorBaseDeDatos.
void RevisaAlimentosDeReferencia(const QSqlDatabase& db, const QString& semillaAlimentos);

// Sustituye las ingestas recomendadas (las tres tablas) por las del guion
// `semillaIngestas` (ingestas.sql). Son datos de referencia que el usuario no
// edita.
void RevisaIngestasRecomendadas(const QSqlDatabase& db, const QString& semillaIngestas);

}  // namespace trofalia::core
