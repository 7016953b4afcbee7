#include "patients/analitica.h"

#include <QHash>
#include <algorithm>
#include <iterator>

#include "core/basededatos.h"
#include "core/errorformulario.h"
#include "core/fechas.h"
#include "core/numeros.h"
#include "core/sqltransaction.h"
#include "patients/sexopaciente.h"

namespace trofalia::patients {

namespace {

std::optional<double> numeroOpcional(const QVariant& valor) {
    if (valor.isNull()) {
        return std::nullopt;
    }
    return valor.toDouble();
}

QString mayusculaInicial(const QString& texto) {
    if (texto.isEmpty()) {
        return texto;
    }
    return texto.at(0).toUpper() + texto.mid(1);
}

}  // namespace

QString NombreGrupo(GrupoAnalitica grupo) {
    switch (grupo) {
        case GrupoAnalitica::Bioquimico:
            return QStringLiteral("Bioquímico");
        case GrupoAnalitica::Hematologico:
            return QStringLiteral("Hematológico");
        case GrupoAnalitica::Hormonal:
            return QStringLiteral("Hormonal");
        case GrupoAnalitica::Urinario:
            return QStringLiteral("Urinario");
    }
    return {};
}

LuzAnalitica LuzDeValor(std::optional<double> valor,
                        const std::optional<IntervaloReferencia>& intervalo) {
    if (!valor || !intervalo || (!intervalo->minimo && !intervalo->maximo)) {
        return LuzAnalitica::Ninguna;
    }
    if ((intervalo->minimo && *valor < *intervalo->minimo) ||
        (intervalo->maximo && *valor > *intervalo->maximo)) {
        return LuzAnalitica::Roja;
    }
    return LuzAnalitica::Verde;
}

QString ObservacionDeValor(std::optional<double> valor,
                           const std::optional<IntervaloReferencia>& intervalo) {
    if (valor && (!intervalo || (!intervalo->minimo && !intervalo->maximo))) {
        return QStringLiteral("sin intervalo");
    }
    return {};
}

QVector<Laboratorio> LeeLaboratorios(const QSqlDatabase& db) {
    const core::Instantanea filas = core::AbreConsulta(
        db, QStringLiteral("SELECT id, Nombre FROM mParametrosLaboratoriosDeAnalisis ORDER BY id"));
    QVector<Laboratorio> laboratorios;
    for (int i = 0; i < filas.filas(); ++i) {
        laboratorios.push_back(
            {filas.valor(i, QStringLiteral("id")).toInt(),
             mayusculaInicial(filas.valor(i, QStringLiteral("Nombre")).toString())});
    }
    return laboratorios;
}

std::optional<int> SujetoDeAnalisis(const QSqlDatabase& db, double edadAnios, int idSexo) {
    const QVariant id = core::ValorEscalar(
        db,
        QStringLiteral("SELECT id FROM mParametrosSujetosDeAnalisis WHERE "
                       "((edadMIN < ? AND edadMAX >= ?) OR (edadMIN <= ? AND edadMAX = -1) "
                       "OR (edadMIN = -1 AND edadMAX >= ?)) AND (idSexo = ? OR idSexo = 3) "
                       "ORDER BY id"),
        {edadAnios, edadAnios, edadAnios, edadAnios, idSexo});
    if (id.isNull()) {
        return std::nullopt;
    }
    return id.toInt();
}

PresentadorAnalitica::PresentadorAnalitica(QSqlDatabase db) : db_(std::move(db)) {}

void PresentadorAnalitica::Abrir(int idPaciente, int idAnalisis) {
    const core::Instantanea paciente = core::AbreConsulta(
        db_, QStringLiteral("SELECT Sexo, FechaNacimiento FROM tPaciente WHERE id = ?"),
        {idPaciente});
    if (paciente.vacia()) {
        throw core::ErrorFormulario({QStringLiteral("El paciente ya no existe.")});
    }
    if (idAnalisis != kAnalisisNuevo) {
        const QVariant existe = core::ValorEscalar(
            db_, QStringLiteral("SELECT id FROM tAnalisis WHERE id = ? AND idPaciente = ?"),
            {idAnalisis, idPaciente});
        if (existe.isNull()) {
            throw core::ErrorFormulario({QStringLiteral("La analítica ya no existe.")});
        }
    }
    idPaciente_ = idPaciente;
    idAnalisis_ = idAnalisis;
    idSexo_ = IdDeSexo(paciente.valor(0, QStringLiteral("Sexo")).toString()) == 1 ? 1 : 2;
    nacimiento_ = paciente.valor(0, QStringLiteral("FechaNacimiento")).toDate();
    laboratorios_ = LeeLaboratorios(db_);
    filtro_.clear();
    lee();
}

void PresentadorAnalitica::lee() {
    nota_.clear();
    resumen_.clear();
    std::optional<int> laboratorioGuardado;
    if (idAnalisis_ == kAnalisisNuevo) {
        fecha_ = QDate::currentDate();
        editando_ = true;
    } else {
        const core::Instantanea analisis = core::AbreConsulta(
            db_,
            QStringLiteral(
                "SELECT Fecha, Resumen, idReferenciaAnalitica FROM tAnalisis WHERE id = ?"),
            {idAnalisis_});
        if (analisis.vacia()) {
            throw core::ErrorFormulario({QStringLiteral("La analítica ya no existe.")});
        }
        fecha_ = analisis.valor(0, QStringLiteral("Fecha")).toDate();
        resumen_ = analisis.valor(0, QStringLiteral("Resumen")).toString();
        const QVariant laboratorio = analisis.valor(0, QStringLiteral("idReferenciaAnalitica"));
        if (!laboratorio.isNull()) {
            laboratorioGuardado = laboratorio.toInt();
        }
        editando_ = false;
    }
    if (nacimiento_.isValid()) {
        edadAnios_ = core::CalculaEdad(nacimiento_, false, fecha_);
        sujeto_ = SujetoDeAnalisis(db_, *edadAnios_, idSexo_);
    } else {
        edadAnios_.reset();
        sujeto_.reset();
    }
    llenaFilas();
    const auto enLista = [this](int id) {
        return std::any_of(laboratorios_.cbegin(), laboratorios_.cend(),
                           [id](const Laboratorio& l) { return l.id == id; });
    };
    idLaboratorio_ = laboratorios_.isEmpty() ? 0 : laboratorios_.constFirst().id;
    if (laboratorioGuardado) {
        if (enLista(*laboratorioGuardado)) {
            idLaboratorio_ = *laboratorioGuardado;
        } else if (!laboratorios_.isEmpty()) {
            nota_ = QStringLiteral(
                        "El laboratorio de esta analítica ya no está en la lista; se "
                        "muestran los intervalos de «%1».")
                        .arg(laboratorios_.constFirst().nombre);
        }
    }
    if (!nacimiento_.isValid()) {
        nota_ = QStringLiteral(
            "El paciente no tiene fecha de nacimiento: no se pueden elegir "
            "los intervalos de referencia.");
    }
    aplicaLaboratorio();
    if (idAnalisis_ != kAnalisisNuevo) {
        const core::Instantanea valores = core::AbreConsulta(
            db_,
            QStringLiteral("SELECT idParametro, Valor FROM tAnalisisDetalle WHERE "
                           "idAnalisis = ?"),
            {idAnalisis_});
        for (int i = 0; i < valores.filas(); ++i) {
            FijaValor(valores.valor(i, QStringLiteral("idParametro")).toInt(),
                      numeroOpcional(valores.valor(i, QStringLiteral("Valor"))));
        }
    }
    valoresLeidos_ = this->valores();
    resumenLeido_ = resumen_;
    laboratorioLeido_ = idLaboratorio_;
}

QVector<std::optional<double>> PresentadorAnalitica::valores() const {
    QVector<std::optional<double>> lista;
    for (const FilaAnalitica& fila : filas_) {
        lista.push_back(fila.valor);
    }
    return lista;
}

bool PresentadorAnalitica::HayCambios() const {
    return resumen_ != resumenLeido_ || idLaboratorio_ != laboratorioLeido_ ||
           valores() != valoresLeidos_;
}

void PresentadorAnalitica::llenaFilas() {
    filas_.clear();
    if (!sujeto_) {
        return;
    }
    const core::Instantanea parametros = core::AbreConsulta(
        db_,
        QStringLiteral("SELECT mParametrosPorSujeto.idParametro, mParametrosPorAnalizar.idGrupo, "
                       "mParametrosPorAnalizar.NombreParametro FROM mParametrosPorSujeto, "
                       "mParametrosPorAnalizar WHERE mParametrosPorSujeto.idParametro = "
                       "mParametrosPorAnalizar.ID AND mParametrosPorSujeto.idSujeto = ? "
                       "ORDER BY mParametrosPorAnalizar.idGrupo, mParametrosPorAnalizar.ID"),
        {*sujeto_});
    for (int i = 0; i < parametros.filas(); ++i) {
        FilaAnalitica fila;
        fila.idParametro = parametros.valor(i, QStringLiteral("idParametro")).toInt();
        fila.grupo = static_cast<GrupoAnalitica>(
            std::clamp(parametros.valor(i, QStringLiteral("idGrupo")).toInt(), 1, 4));
        fila.nombre = parametros.valor(i, QStringLiteral("NombreParametro")).toString();
        filas_.push_back(fila);
    }
}

void PresentadorAnalitica::EligeLaboratorio(int idLaboratorio) {
    const bool enLista =
        std::any_of(laboratorios_.cbegin(), laboratorios_.cend(),
                    [idLaboratorio](const Laboratorio& l) { return l.id == idLaboratorio; });
    if (enLista) {
        idLaboratorio_ = idLaboratorio;
    } else {
        idLaboratorio_ = laboratorios_.isEmpty() ? 0 : laboratorios_.constFirst().id;
    }
    aplicaLaboratorio();
}

void PresentadorAnalitica::aplicaLaboratorio() {
    QHash<int, IntervaloReferencia> intervalos;
    if (sujeto_) {
        const core::Instantanea rangos = core::AbreConsulta(
            db_,
            QStringLiteral("SELECT idParametro, Unidades, Minimo, \"Máximo\" FROM "
                           "mParametrosPorSujetosLaboratorios WHERE idSujeto = ? AND "
                           "idLaboratorio = ?"),
            {*sujeto_, idLaboratorio_});
        for (int i = 0; i < rangos.filas(); ++i) {
            intervalos.insert(rangos.valor(i, QStringLiteral("idParametro")).toInt(),
                              {rangos.valor(i, QStringLiteral("Unidades")).toString(),
                               numeroOpcional(rangos.valor(i, QStringLiteral("Minimo"))),
                               numeroOpcional(rangos.valor(i, QStringLiteral("Máximo")))});
        }
    }
    for (FilaAnalitica& fila : filas_) {
        const auto intervalo = intervalos.constFind(fila.idParametro);
        fila.intervalo = intervalo == intervalos.constEnd()
                             ? std::nullopt
                             : std::optional<IntervaloReferencia>(*intervalo);
    }
}

bool PresentadorAnalitica::Cancelar() {
    if (idAnalisis_ == kAnalisisNuevo) {
        return false;
    }
    lee();
    return true;
}

void PresentadorAnalitica::FijaValor(int idParametro, const QString& texto) {
    FijaValor(idParametro, core::NumeroTecleado(texto));
}

void PresentadorAnalitica::FijaValor(int idParametro, std::optional<double> valor) {
    for (FilaAnalitica& fila : filas_) {
        if (fila.idParametro == idParametro) {
            fila.valor = valor;
        }
    }
}

void PresentadorAnalitica::FijaFiltro(GrupoAnalitica grupo, bool pulsado) {
    if (pulsado) {
        filtro_.insert(static_cast<int>(grupo));
    } else {
        filtro_.remove(static_cast<int>(grupo));
    }
}

QVector<int> PresentadorAnalitica::filasVisibles() const {
    const bool todas =
        filtro_.isEmpty() || filtro_.size() == static_cast<qsizetype>(std::size(kGruposAnalitica));
    QVector<int> visibles;
    for (int i = 0; i < filas_.size(); ++i) {
        if (todas || filtro_.contains(static_cast<int>(filas_.at(i).grupo))) {
            visibles.push_back(i);
        }
    }
    return visibles;
}

QString PresentadorAnalitica::Grabar() {
    if (resumen_.size() > kLongitudResumen) {
        throw core::ErrorFormulario(
            {QStringLiteral("El resumen no puede pasar de %1 caracteres.").arg(kLongitudResumen)});
    }
    core::SqlTransaction transaccion(db_);
    const QVariant laboratorio =
        idLaboratorio_ > 0 ? QVariant(idLaboratorio_) : QVariant(QMetaType(QMetaType::Int));
    int id = idAnalisis_;
    QString mensaje;
    if (id == kAnalisisNuevo) {
        id = core::InsertaYDevuelveClave(
            db_,
            QStringLiteral("INSERT INTO tAnalisis (idPaciente, Fecha, Resumen, "
                           "idReferenciaAnalitica, Visible) VALUES (?, ?, ?, ?, ?)"),
            {idPaciente_, QDate::currentDate(), resumen_, laboratorio, true});
        mensaje = QStringLiteral("Analisis grabado.");
    } else {
        const QSqlQuery actualizada = core::Ejecuta(
            db_,
            QStringLiteral(
                "UPDATE tAnalisis SET Resumen = ?, idReferenciaAnalitica = ? WHERE id = ?"),
            {resumen_, laboratorio, id});
        if (actualizada.numRowsAffected() < 1) {
            throw core::ErrorBaseDeDatos(
                actualizada.lastQuery(),
                QStringLiteral("La analítica ya no existe: no se ha actualizado."));
        }
        mensaje = QStringLiteral("Analisis actualizado.");
    }
    // Solo se sustituyen los parámetros de la tabla: los valores guardados de
    // parámetros que el sujeto de ahora no lleva (o todos, si el paciente no
    // tiene sujeto) se conservan.
    for (const FilaAnalitica& fila : filas_) {
        if (idAnalisis_ != kAnalisisNuevo) {
            core::Ejecuta(db_,
                          QStringLiteral("DELETE FROM tAnalisisDetalle WHERE idAnalisis = ? AND "
                                         "idParametro = ?"),
                          {id, fila.idParametro});
        }
        if (fila.valor) {
            core::Ejecuta(db_,
                          QStringLiteral("INSERT INTO tAnalisisDetalle (idParametro, idAnalisis, "
                                         "Valor) VALUES (?, ?, ?)"),
                          {fila.idParametro, id, *fila.valor});
        }
    }
    transaccion.commit();
    idAnalisis_ = id;
    lee();
    return mensaje;
}

}  // namespace trofalia::patients
