#include "patients/consultashistoria.h"

namespace trofalia::patients {

core::Instantanea cHistoria(const QSqlDatabase& db, int miParametro) {
    return core::AbreConsulta(
        db, QStringLiteral("SELECT id, Resumen, Fecha, idPaciente FROM tHistoria WHERE id = ?"),
        {miParametro});
}

core::Instantanea cHistoriaDescripcion(const QSqlDatabase& db, int miParametro) {
    return core::AbreConsulta(db,
                              QStringLiteral("SELECT idHistoria, idSubClase, Descripcion "
                                             "FROM tHistoriaDescripcion WHERE idHistoria = ? "
                                             "ORDER BY idSubClase"),
                              {miParametro});
}

core::Instantanea cHistoriaDescripcionAnalitica(const QSqlDatabase& db, int miParametro,
                                                int miParametro1) {
    return core::AbreConsulta(
        db,
        QStringLiteral("SELECT idHistoria, idSubClase, idDetalleHistoria, Descripcion "
                       "FROM tHistoriaDescripcionAnalitica WHERE idHistoria = ? "
                       "AND idSubClase = ? ORDER BY idDetalleHistoria"),
        {miParametro, miParametro1});
}

}  // namespace trofalia::patients
