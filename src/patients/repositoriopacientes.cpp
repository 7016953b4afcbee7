#include "patients/repositoriopacientes.h"

#include <algorithm>

#include "core/basededatos.h"
#include "core/funcionesgenerales.h"
#include "core/sqltransaction.h"
#include "core/textobusqueda.h"

namespace trofalia::patients {

using core::AbreConsulta;
using core::Ejecuta;
using core::Instantanea;
using core::ValorEscalar;

namespace {

const QString kSelectLista = QStringLiteral(
    "SELECT id, Sexo, Apellidos, Nombres, FechaAlta, FechaNacimiento, Email FROM tPaciente "
    "WHERE Visible = TRUE");

QVector<ElementoLista> listaIdNombre(const QSqlDatabase& db, const QString& sql) {
    const Instantanea filas = AbreConsulta(db, sql);
    QVector<ElementoLista> lista;
    for (int i = 0; i < filas.filas(); ++i) {
        lista.push_back({filas.valor(i, QStringLiteral("id")).toInt(),
                         core::Capitaliza(filas.valor(i, QStringLiteral("Nombre01")).toString())});
    }
    return lista;
}

// Los valores de las columnas de la ficha en el orden de INSERT y UPDATE.
QVariantList valoresFicha(const FichaPaciente& f) {
    return {f.apellidos.trimmed(),
            f.nombres.trimmed(),
            core::ClaveDeBusqueda({f.apellidos, f.nombres}),
            f.ciudad.trimmed(),
            f.provincia.trimmed(),
            f.fechaNacimiento,
            f.sexo,
            f.direccion.trimmed(),
            f.email.trimmed(),
            f.estadoCivil,
            f.dni.trimmed(),
            f.estudios.trimmed(),
            f.ocupacion.trimmed(),
            f.hobbies.trimmed(),
            f.codigoPostal.trimmed()};
}

}  // namespace

RepositorioPacientes::RepositorioPacientes(QSqlDatabase db) : db_(std::move(db)) {}

QVector<FilaListaPacientes> RepositorioPacientes::leeFilas(const QString& condicion,
                                                           const QVariantList& valores,
                                                           const QString& orden, int limite) const {
    QVariantList todos = valores;
    todos << limite;
    const Instantanea filas =
        AbreConsulta(db_, kSelectLista + condicion + orden + QStringLiteral(" LIMIT ?"), todos);
    QVector<FilaListaPacientes> lista;
    lista.reserve(filas.filas());
    for (int i = 0; i < filas.filas(); ++i) {
        lista.push_back({filas.valor(i, QStringLiteral("id")).toInt(),
                         filas.valor(i, QStringLiteral("Sexo")).toString(),
                         filas.valor(i, QStringLiteral("Apellidos")).toString() +
                             QStringLiteral(", ") +
                             filas.valor(i, QStringLiteral("Nombres")).toString(),
                         filas.valor(i, QStringLiteral("FechaAlta")).toDate(),
                         filas.valor(i, QStringLiteral("FechaNacimiento")).toDate(),
                         filas.valor(i, QStringLiteral("Email")).toString()});
    }
    return lista;
}

PaginaPacientes RepositorioPacientes::Pagina(
    const QString& filtro, int tamanoPedido,
    const std::optional<FilaListaPacientes>& ultima) const {
    const int tamano = std::max(tamanoPedido, 1);  // una página vacía no avanzaría nunca
    QString condicionFiltro;
    QVariantList valoresFiltro;
    const QString comparaPalabra = QStringLiteral(" AND ClaveBusqueda LIKE ? ESCAPE '") +
                                   QLatin1Char(core::kEscapeLike) + QLatin1Char('\'');
    for (const QString& palabra : core::PalabrasDeBusqueda(filtro)) {
        condicionFiltro += comparaPalabra;
        valoresFiltro << core::PatronContiene(palabra);
    }

    // Dos tramos, cada uno recorrido en el orden del índice (Visible,
    // FechaAlta, id): primero los que tienen fecha de alta, después los que no
    // la tienen (cada motor ordena los nulos a su manera). Se pide una fila de
    // más para saber si queda algo detrás de la página.
    PaginaPacientes pagina;
    const bool enTramoSinFecha = ultima.has_value() && !ultima->fechaAlta.isValid();
    if (!enTramoSinFecha) {
        QString condicion = condicionFiltro;
        QVariantList valores = valoresFiltro;
        if (ultima) {
            condicion += QStringLiteral(" AND FechaAlta <= ? AND (FechaAlta < ? OR id < ?)");
            valores << ultima->fechaAlta << ultima->fechaAlta << ultima->id;
        } else {
            condicion += QStringLiteral(" AND FechaAlta IS NOT NULL");
        }
        pagina.filas = leeFilas(condicion, valores,
                                QStringLiteral(" ORDER BY FechaAlta DESC, id DESC"), tamano + 1);
    }
    if (pagina.filas.size() <= tamano) {
        QString condicion = condicionFiltro + QStringLiteral(" AND FechaAlta IS NULL");
        QVariantList valores = valoresFiltro;
        if (enTramoSinFecha) {
            condicion += QStringLiteral(" AND id < ?");
            valores << ultima->id;
        }
        pagina.filas += leeFilas(condicion, valores, QStringLiteral(" ORDER BY id DESC"),
                                 tamano + 1 - static_cast<int>(pagina.filas.size()));
    }
    pagina.hayMas = pagina.filas.size() > tamano;
    if (pagina.hayMas) {
        pagina.filas.resize(tamano);
    }
    return pagina;
}

std::optional<FichaPaciente> RepositorioPacientes::Carga(int id) const {
    const Instantanea filas = AbreConsulta(
        db_,
        QStringLiteral("SELECT id, Apellidos, Nombres, Ciudad, Provincia, FechaNacimiento, "
                       "FechaAlta, Sexo, Direccion, Email, EstadoCivil, DNI, Estudios, Ocupacion, "
                       "Hobbies, CodigoPostal, Observaciones, Version FROM tPaciente WHERE id = ?"),
        {id});
    if (filas.vacia()) {
        return std::nullopt;
    }
    const auto texto = [&filas](const char* columna) {
        return filas.valor(0, QString::fromLatin1(columna)).toString();
    };
    FichaPaciente f;
    f.id = filas.valor(0, QStringLiteral("id")).toInt();
    f.apellidos = texto("Apellidos");
    f.nombres = texto("Nombres");
    f.ciudad = texto("Ciudad");
    f.provincia = texto("Provincia");
    f.fechaNacimiento = filas.valor(0, QStringLiteral("FechaNacimiento")).toDate();
    f.fechaAlta = filas.valor(0, QStringLiteral("FechaAlta")).toDate();
    f.sexo = texto("Sexo");
    f.direccion = texto("Direccion");
    f.email = texto("Email");
    f.estadoCivil = filas.valor(0, QStringLiteral("EstadoCivil")).toInt();
    f.dni = texto("DNI");
    f.estudios = texto("Estudios");
    f.ocupacion = texto("Ocupacion");
    f.hobbies = texto("Hobbies");
    f.codigoPostal = texto("CodigoPostal");
    f.observaciones = texto("Observaciones");
    f.version = filas.valor(0, QStringLiteral("Version")).toInt();
    return f;
}

QString RepositorioPacientes::Valida(const FichaPaciente& ficha, const QDate& hoy) {
    QString mensaje;
    if (ficha.nombres.trimmed().isEmpty()) {
        mensaje += QLatin1Char('\r') + kFaltanNombres;
    }
    if (ficha.apellidos.trimmed().isEmpty()) {
        mensaje += QLatin1Char('\r') + kFaltanApellidos;
    }
    if (!ficha.fechaNacimiento.isValid() || ficha.fechaNacimiento > hoy) {
        mensaje += QLatin1Char('\r') + kErrorEnFecha;
    }
    return mensaje;
}

void RepositorioPacientes::fijaTelefonoPrincipal(int idPaciente, const QString& numero) {
    const QString limpio = numero.trimmed();
    if (limpio.isEmpty()) {
        return;
    }
    Ejecuta(db_,
            QStringLiteral("UPDATE tPacienteTelefono SET TelefonoPrincipal = FALSE "
                           "WHERE idPaciente = ?"),
            {idPaciente});
    Ejecuta(db_,
            QStringLiteral("DELETE FROM tPacienteTelefono WHERE idPaciente = ? AND "
                           "NumeroTelefono = ?"),
            {idPaciente, limpio});
    Ejecuta(db_,
            QStringLiteral("INSERT INTO tPacienteTelefono (idPaciente, NumeroTelefono, "
                           "TelefonoPrincipal) VALUES (?, ?, TRUE)"),
            {idPaciente, limpio});
}

int RepositorioPacientes::Inserta(const FichaPaciente& ficha, const QString& telefonoPrincipal) {
    core::SqlTransaction transaccion(db_);
    QVariantList valores = valoresFicha(ficha);
    valores << QDate::currentDate();
    const int id = core::InsertaYDevuelveClave(
        db_,
        QStringLiteral("INSERT INTO tPaciente (Apellidos, Nombres, ClaveBusqueda, Ciudad, "
                       "Provincia, FechaNacimiento, Sexo, Direccion, Email, EstadoCivil, DNI, "
                       "Estudios, Ocupacion, Hobbies, CodigoPostal, FechaAlta, Visible) VALUES (?, "
                       "?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, TRUE)"),
        valores);
    fijaTelefonoPrincipal(id, telefonoPrincipal);
    transaccion.commit();
    return id;
}

void RepositorioPacientes::actualizaPaciente(int idPaciente, const QString& sql,
                                             const QVariantList& valores) {
    if (Ejecuta(db_, sql, valores).numRowsAffected() == 0) {
        throw core::ErrorBaseDeDatos(
            sql,
            QStringLiteral("El paciente %1 ya no existe: no se ha guardado nada.").arg(idPaciente));
    }
}

int RepositorioPacientes::Actualiza(const FichaPaciente& ficha, const QString& telefonoPrincipal) {
    core::SqlTransaction transaccion(db_);
    QVariantList valores = valoresFicha(ficha);
    valores << ficha.id << ficha.version;
    const QString sql = QStringLiteral(
        "UPDATE tPaciente SET Apellidos = ?, Nombres = ?, ClaveBusqueda = ?, Ciudad = ?, "
        "Provincia = ?, FechaNacimiento = ?, Sexo = ?, Direccion = ?, Email = ?, EstadoCivil = ?, "
        "DNI = ?, Estudios = ?, Ocupacion = ?, Hobbies = ?, CodigoPostal = ?, "
        "Version = Version + 1 WHERE id = ? AND Version = ?");
    if (Ejecuta(db_, sql, valores).numRowsAffected() == 0) {
        core::RechazaGrabacionSinFilas(
            db_, QStringLiteral("tPaciente"), ficha.id, sql,
            QStringLiteral("El paciente %1 ya no existe: no se ha guardado nada.").arg(ficha.id));
    }
    fijaTelefonoPrincipal(ficha.id, telefonoPrincipal);
    transaccion.commit();
    return ficha.version + 1;
}

QVector<Telefono> RepositorioPacientes::Telefonos(int idPaciente) const {
    const Instantanea filas = AbreConsulta(
        db_,
        QStringLiteral("SELECT idTelefono, NumeroTelefono, TelefonoPrincipal FROM "
                       "tPacienteTelefono WHERE idPaciente = ? ORDER BY TelefonoPrincipal DESC, "
                       "idTelefono"),
        {idPaciente});
    QVector<Telefono> telefonos;
    for (int i = 0; i < filas.filas(); ++i) {
        telefonos.push_back({filas.valor(i, QStringLiteral("idTelefono")).toInt(),
                             filas.valor(i, QStringLiteral("NumeroTelefono")).toString(),
                             filas.valor(i, QStringLiteral("TelefonoPrincipal")).toBool()});
    }
    return telefonos;
}

QString RepositorioPacientes::TelefonoPrincipal(int idPaciente) const {
    return ValorEscalar(db_,
                        QStringLiteral("SELECT NumeroTelefono FROM tPacienteTelefono WHERE "
                                       "idPaciente = ? AND TelefonoPrincipal ORDER BY idTelefono "
                                       "LIMIT 1"),
                        {idPaciente})
        .toString();
}

void RepositorioPacientes::AgregaTelefono(int idPaciente, const QString& numero,
                                          bool comoPrincipal) {
    core::SqlTransaction transaccion(db_);
    const bool teniaAlguno =
        ValorEscalar(db_,
                     QStringLiteral("SELECT COUNT(*) FROM tPacienteTelefono WHERE idPaciente = ?"),
                     {idPaciente})
            .toInt() > 0;
    const bool principal = comoPrincipal || !teniaAlguno;
    if (principal) {
        Ejecuta(db_,
                QStringLiteral("UPDATE tPacienteTelefono SET TelefonoPrincipal = FALSE "
                               "WHERE idPaciente = ?"),
                {idPaciente});
    }
    Ejecuta(db_,
            QStringLiteral("INSERT INTO tPacienteTelefono (idPaciente, NumeroTelefono, "
                           "TelefonoPrincipal) VALUES (?, ?, ?)"),
            {idPaciente, numero.trimmed(), principal});
    transaccion.commit();
}

void RepositorioPacientes::EstablecePrincipal(int idPaciente, int idTelefono) {
    core::SqlTransaction transaccion(db_);
    const bool esDelPaciente =
        ValorEscalar(db_,
                     QStringLiteral("SELECT COUNT(*) FROM tPacienteTelefono WHERE idTelefono = ? "
                                    "AND idPaciente = ?"),
                     {idTelefono, idPaciente})
            .toInt() > 0;
    if (!esDelPaciente) {
        return;  // nunca dejar al paciente sin principal por un id ajeno
    }
    Ejecuta(db_,
            QStringLiteral("UPDATE tPacienteTelefono SET TelefonoPrincipal = FALSE "
                           "WHERE idPaciente = ?"),
            {idPaciente});
    Ejecuta(db_,
            QStringLiteral("UPDATE tPacienteTelefono SET TelefonoPrincipal = TRUE WHERE "
                           "idTelefono = ? AND idPaciente = ?"),
            {idTelefono, idPaciente});
    transaccion.commit();
}

void RepositorioPacientes::EliminaTelefono(int idPaciente, int idTelefono) {
    core::SqlTransaction transaccion(db_);
    const bool eraPrincipal =
        ValorEscalar(db_,
                     QStringLiteral("SELECT TelefonoPrincipal FROM tPacienteTelefono WHERE "
                                    "idTelefono = ? AND idPaciente = ?"),
                     {idTelefono, idPaciente})
            .toBool();
    Ejecuta(db_,
            QStringLiteral("DELETE FROM tPacienteTelefono WHERE idTelefono = ? AND idPaciente = ?"),
            {idTelefono, idPaciente});
    if (eraPrincipal) {
        const QVariant siguiente = ValorEscalar(
            db_,
            QStringLiteral("SELECT idTelefono FROM tPacienteTelefono WHERE idPaciente = ? "
                           "ORDER BY idTelefono LIMIT 1"),
            {idPaciente});
        if (!siguiente.isNull()) {
            Ejecuta(db_,
                    QStringLiteral("UPDATE tPacienteTelefono SET TelefonoPrincipal = TRUE WHERE "
                                   "idTelefono = ?"),
                    {siguiente});
        }
    }
    transaccion.commit();
}

int RepositorioPacientes::GrabaObservaciones(int idPaciente, const QString& observaciones,
                                             int version) {
    const QString sql = QStringLiteral(
        "UPDATE tPaciente SET Observaciones = ?, Version = Version + 1 WHERE id = ? AND "
        "Version = ?");
    if (Ejecuta(db_, sql, {observaciones.trimmed(), idPaciente, version}).numRowsAffected() == 0) {
        core::RechazaGrabacionSinFilas(
            db_, QStringLiteral("tPaciente"), idPaciente, sql,
            QStringLiteral("El paciente %1 ya no existe: no se ha guardado nada.").arg(idPaciente));
    }
    return version + 1;
}

void RepositorioPacientes::DaDeBaja(int idPaciente) {
    actualizaPaciente(
        idPaciente,
        QStringLiteral("UPDATE tPaciente SET Visible = FALSE, Version = Version + 1 WHERE id = ?"),
        {idPaciente});
}

bool RepositorioPacientes::TieneHabitos(int idPaciente) const {
    return ValorEscalar(
               db_, QStringLiteral("SELECT COUNT(*) FROM tPacienteHabitos WHERE idPaciente = ?"),
               {idPaciente})
               .toInt() > 0;
}

int RepositorioPacientes::IdHistoria(int idPaciente) const {
    return ValorEscalar(db_,
                        QStringLiteral("SELECT id FROM tHistoria WHERE idPaciente = ? ORDER BY id "
                                       "LIMIT 1"),
                        {idPaciente})
        .toInt();
}

QVector<ElementoLista> RepositorioPacientes::Sexos() const {
    return listaIdNombre(db_, QStringLiteral("SELECT id, Nombre01 FROM mSexo ORDER BY id"));
}

QVector<ElementoLista> RepositorioPacientes::EstadosCiviles() const {
    return listaIdNombre(db_, QStringLiteral("SELECT id, Nombre01 FROM mEstadoCivil ORDER BY id"));
}

QStringList RepositorioPacientes::Ciudades() const {
    const Instantanea filas =
        AbreConsulta(db_, QStringLiteral("SELECT Nombre FROM mCiudad ORDER BY Nombre"));
    QStringList ciudades;
    for (int i = 0; i < filas.filas(); ++i) {
        ciudades << filas.valor(i, QStringLiteral("Nombre")).toString();
    }
    return ciudades;
}

}  // namespace trofalia::patients
