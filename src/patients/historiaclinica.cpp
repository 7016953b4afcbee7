#include "patients/historiaclinica.h"

#include <QDate>

#include "core/basededatos.h"
#include "core/errorformulario.h"
#include "core/sqltransaction.h"
#include "patients/consultashistoria.h"

namespace trofalia::patients {

QVector<ClaseHistoria> LeeCatalogoHistoria(const QSqlDatabase& db) {
    const core::Instantanea clases =
        core::AbreConsulta(db, QStringLiteral("SELECT id, Nombre FROM mClaseDetalle ORDER BY id"));
    const core::Instantanea subclases = core::AbreConsulta(
        db, QStringLiteral("SELECT id, Nombre, idClaseDetalle FROM mSubClaseDetalle "
                           "ORDER BY idClaseDetalle, Orden, id"));
    const core::Instantanea hallazgos = core::AbreConsulta(
        db, QStringLiteral("SELECT id, Nombre, idSubClaseDetalle FROM mDetallesPorDescribir "
                           "ORDER BY idSubClaseDetalle, Orden, id"));
    QHash<int, QVector<HallazgoHistoria>> hallazgosPorSubclase;
    for (int i = 0; i < hallazgos.filas(); ++i) {
        hallazgosPorSubclase[hallazgos.valor(i, QStringLiteral("idSubClaseDetalle")).toInt()]
            .push_back({hallazgos.valor(i, QStringLiteral("id")).toInt(),
                        hallazgos.valor(i, QStringLiteral("Nombre")).toString()});
    }
    QHash<int, QVector<SubclaseHistoria>> subclasesPorClase;
    for (int i = 0; i < subclases.filas(); ++i) {
        const int id = subclases.valor(i, QStringLiteral("id")).toInt();
        subclasesPorClase[subclases.valor(i, QStringLiteral("idClaseDetalle")).toInt()].push_back(
            {id, subclases.valor(i, QStringLiteral("Nombre")).toString(),
             hallazgosPorSubclase.value(id)});
    }
    QVector<ClaseHistoria> catalogo;
    for (int i = 0; i < clases.filas(); ++i) {
        const int id = clases.valor(i, QStringLiteral("id")).toInt();
        catalogo.push_back({id, clases.valor(i, QStringLiteral("Nombre")).toString(),
                            subclasesPorClase.value(id)});
    }
    return catalogo;
}

PresentadorHistoria::PresentadorHistoria(QSqlDatabase db) : db_(std::move(db)) {}

void PresentadorHistoria::Abrir(int idPaciente, int idHistoria) {
    if (!catalogoLeido_) {
        catalogo_ = LeeCatalogoHistoria(db_);
        catalogoLeido_ = true;
    }
    idPaciente_ = idPaciente;
    idHistoria_ = idHistoria;
    lee();
}

void PresentadorHistoria::lee() {
    contenido_.clear();
    resumen_.clear();
    editando_ = idHistoria_ == 0;
    if (idHistoria_ != 0) {
        leeGuardada();
    }
    resumenLeido_ = resumen_;
    contenidoLeido_ = contenido_;
}

void PresentadorHistoria::leeGuardada() {
    const core::Instantanea historia = cHistoria(db_, idHistoria_);
    if (!historia.vacia()) {
        resumen_ = historia.valor(0, QStringLiteral("Resumen")).toString();
    }
    const core::Instantanea descripciones = cHistoriaDescripcion(db_, idHistoria_);
    for (int i = 0; i < descripciones.filas(); ++i) {
        const int idSubclase = descripciones.valor(i, QStringLiteral("idSubClase")).toInt();
        ContenidoSubclase& contenido = contenido_[idSubclase];
        contenido.texto = descripciones.valor(i, QStringLiteral("Descripcion")).toString();
        const core::Instantanea marcas =
            cHistoriaDescripcionAnalitica(db_, idHistoria_, idSubclase);
        for (int j = 0; j < marcas.filas(); ++j) {
            if (marcas.valor(j, QStringLiteral("Descripcion")).toString().trimmed() ==
                QLatin1String("1")) {
                contenido.marcados.insert(
                    marcas.valor(j, QStringLiteral("idDetalleHistoria")).toInt());
            }
        }
    }
}

const SubclaseHistoria* PresentadorHistoria::subclase(int idSubclase) const {
    for (const ClaseHistoria& clase : catalogo_) {
        for (const SubclaseHistoria& s : clase.subclases) {
            if (s.id == idSubclase) {
                return &s;
            }
        }
    }
    return nullptr;
}

std::optional<int> PresentadorHistoria::primeraSubclase() const {
    for (const ClaseHistoria& clase : catalogo_) {
        if (!clase.subclases.isEmpty()) {
            return clase.subclases.constFirst().id;
        }
    }
    return std::nullopt;
}

bool PresentadorHistoria::HayCambios() const {
    if (resumen_ != resumenLeido_) {
        return true;
    }
    // Una subclase sin contenido cuenta como no escrita.
    const auto conContenido = [](const QHash<int, ContenidoSubclase>& contenido) {
        QHash<int, ContenidoSubclase> resultado;
        for (auto it = contenido.cbegin(); it != contenido.cend(); ++it) {
            if (it.value().tieneContenido()) {
                resultado.insert(it.key(), it.value());
            }
        }
        return resultado;
    };
    return conContenido(contenido_) != conContenido(contenidoLeido_);
}

bool PresentadorHistoria::Cancelar() {
    if (idHistoria_ == 0) {
        return false;
    }
    lee();
    return true;
}

QString PresentadorHistoria::texto(int idSubclase) const {
    return contenido_.value(idSubclase).texto;
}

bool PresentadorHistoria::marcado(int idSubclase, int idHallazgo) const {
    return contenido_.value(idSubclase).marcados.contains(idHallazgo);
}

bool PresentadorHistoria::tieneContenido(int idSubclase) const {
    return contenido_.value(idSubclase).tieneContenido();
}

void PresentadorHistoria::FijaTexto(int idSubclase, const QString& texto) {
    contenido_[idSubclase].texto = texto;
}

void PresentadorHistoria::FijaMarca(int idSubclase, int idHallazgo, bool marcado) {
    if (marcado) {
        contenido_[idSubclase].marcados.insert(idHallazgo);
    } else {
        contenido_[idSubclase].marcados.remove(idHallazgo);
    }
}

void PresentadorHistoria::CambiaMarca(int idSubclase, int idHallazgo) {
    FijaMarca(idSubclase, idHallazgo, !marcado(idSubclase, idHallazgo));
}

int PresentadorHistoria::creaHistoria() {
    // Tocar la fila del paciente la bloquea hasta el final de la transacción:
    // si dos puestos crean a la vez su historia, el segundo espera al primero
    // y ya ve la suya.
    const QSqlQuery bloqueo = core::Ejecuta(
        db_, QStringLiteral("UPDATE tPaciente SET id = id WHERE id = ?"), {idPaciente_});
    if (bloqueo.numRowsAffected() < 1) {
        throw core::ErrorFormulario({QStringLiteral("El paciente ya no existe.")});
    }
    const QVariant existente = core::ValorEscalar(
        db_, QStringLiteral("SELECT id FROM tHistoria WHERE idPaciente = ? ORDER BY id"),
        {idPaciente_});
    if (!existente.isNull()) {
        throw core::ErrorFormulario(
            {QStringLiteral("Otro puesto ha creado ya la historia clínica de este paciente: no "
                            "se ha grabado nada."),
             QStringLiteral("Salga de la historia clínica y vuelva a abrirla para ver la "
                            "guardada y añadir en ella lo que haya escrito.")});
    }
    return core::InsertaYDevuelveClave(
        db_, QStringLiteral("INSERT INTO tHistoria (idPaciente, Fecha, Resumen) VALUES (?, ?, ?)"),
        {idPaciente_, QDate::currentDate(), resumen_});
}

void PresentadorHistoria::borraLoDelCatalogo(int idHistoria) {
    // Solo se sustituye lo que la ventana escribe: lo guardado para una
    // subclase o un hallazgo que el catálogo ya no tiene se conserva.
    for (const ClaseHistoria& clase : catalogo_) {
        for (const SubclaseHistoria& s : clase.subclases) {
            core::Ejecuta(db_,
                          QStringLiteral("DELETE FROM tHistoriaDescripcion WHERE idHistoria = ? "
                                         "AND idSubClase = ?"),
                          {idHistoria, s.id});
            if (s.hallazgos.isEmpty()) {
                continue;
            }
            QStringList marcadores;
            QVariantList valores{idHistoria, s.id};
            for (const HallazgoHistoria& h : s.hallazgos) {
                marcadores << QStringLiteral("?");
                valores << h.id;
            }
            core::Ejecuta(db_,
                          QStringLiteral("DELETE FROM tHistoriaDescripcionAnalitica WHERE "
                                         "idHistoria = ? AND idSubClase = ? AND "
                                         "idDetalleHistoria IN (%1)")
                              .arg(marcadores.join(QStringLiteral(", "))),
                          valores);
        }
    }
}

QString PresentadorHistoria::Grabar() {
    QStringList errores;
    if (resumen_.size() > kLongitudTexto) {
        errores
            << QStringLiteral("El resumen no puede pasar de %1 caracteres.").arg(kLongitudTexto);
    }
    for (const ClaseHistoria& clase : catalogo_) {
        for (const SubclaseHistoria& s : clase.subclases) {
            if (texto(s.id).size() > kLongitudTexto) {
                errores << QStringLiteral("El texto de «%1» no puede pasar de %2 caracteres.")
                               .arg(s.nombre)
                               .arg(kLongitudTexto);
            }
        }
    }
    if (!errores.isEmpty()) {
        throw core::ErrorFormulario(errores);
    }
    core::SqlTransaction transaccion(db_);
    int id = idHistoria_;
    if (id != 0) {
        const QSqlQuery actualizada = core::Ejecuta(
            db_, QStringLiteral("UPDATE tHistoria SET Resumen = ? WHERE id = ?"), {resumen_, id});
        if (actualizada.numRowsAffected() < 1) {
            throw core::ErrorBaseDeDatos(
                actualizada.lastQuery(),
                QStringLiteral("La historia clínica ya no existe: no se ha actualizado."));
        }
        borraLoDelCatalogo(id);
    } else {
        id = creaHistoria();
    }
    for (const ClaseHistoria& clase : catalogo_) {
        for (const SubclaseHistoria& s : clase.subclases) {
            if (!tieneContenido(s.id)) {
                continue;
            }
            core::Ejecuta(db_,
                          QStringLiteral("INSERT INTO tHistoriaDescripcion (idHistoria, "
                                         "idSubClase, Descripcion) VALUES (?, ?, ?)"),
                          {id, s.id, texto(s.id)});
            for (const HallazgoHistoria& h : s.hallazgos) {
                core::Ejecuta(db_,
                              QStringLiteral("INSERT INTO tHistoriaDescripcionAnalitica "
                                             "(idHistoria, idSubClase, idDetalleHistoria, "
                                             "Descripcion) VALUES (?, ?, ?, ?)"),
                              {id, s.id, h.id,
                               marcado(s.id, h.id) ? QStringLiteral("1") : QStringLiteral("0")});
            }
        }
    }
    transaccion.commit();
    idHistoria_ = id;
    lee();
    return QStringLiteral("Historia grabada.");
}

}  // namespace trofalia::patients
