#include "patients/repositoriopacientes.h"

#include "core/basededatos.h"
#include "core/funcionesgenerales.h"
#include "core/sqltransaction.h"

namespace trofalia::patients {

using core::AbreConsulta;
using core::Ejecuta;
using core::Instantanea;
using core::ValorEscalar;

namespace {

// El texto del usuario como patrón LIKE literal: % y _ no son comodines.
QString patronContiene(const QString& texto) {
    QString escapado = texto;
    escapado.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    escapado.replace(QLatin1Char('%'), QStringLiteral("\\%"));
    escapado.replace(QLatin1Char('_'), QStringLiteral("\\_"));
    return QLatin1Char('%') + escapado + QLatin1Char('%');
}

QVector<ElementoLista> listaIdNombre(const QSqlDatabase& db, const QString& sql) {
    const Instantanea filas = AbreConsulta(db, sql);
    QVector<ElementoLista> lista;
    for (int i = 0; i < filas.filas(); ++i) {
        lista.push_back(
            {filas.valor(i, 0).toInt(), core::Capitaliza(filas.valor(i, 1).toString())});
    }
    return lista;
}

QVariantList valoresFicha(const FichaPaciente& f) {
    return {f.apellidos.trimmed(), f.nombres.trimmed(),     f.ciudad.trimmed(),
            f.provincia.trimmed(), f.fechaNacimiento,       f.sexo,
            f.direccion.trimmed(), f.email.trimmed(),       f.estadoCivil,
            f.dni.trimmed(),       f.estudios.trimmed(),    f.ocupacion.trimmed(),
            f.hobbies.trimmed(),   f.codigoPostal.trimmed()};
}

}  // namespace

RepositorioPacientes::RepositorioPacientes(QSqlDatabase db) : db_(std::move(db)) {}

QVector<FilaListaPacientes> RepositorioPacientes::Lista(const QString& filtro) const {
    const QString texto = filtro.trimmed();
    const QString columnas = QStringLiteral(
        "SELECT id, Sexo, Apellidos, Nombres, FechaAlta, FechaNacimiento, Email FROM tPaciente ");
    const QString orden = QStringLiteral(" ORDER BY FechaAlta DESC, id DESC");
    const Instantanea filas =
        texto.isEmpty()
            ? AbreConsulta(db_, columnas + QStringLiteral("WHERE Visible") + orden)
            : AbreConsulta(db_,
                           columnas +
                               QStringLiteral("WHERE Visible AND (Apellidos LIKE ? ESCAPE "
                                              "'\\' OR Nombres LIKE ? ESCAPE '\\')") +
                               orden,
                           {patronContiene(texto), patronContiene(texto)});
    QVector<FilaListaPacientes> lista;
    lista.reserve(filas.filas());
    for (int i = 0; i < filas.filas(); ++i) {
        lista.push_back(
            {filas.valor(i, 0).toInt(), filas.valor(i, 1).toString(),
             filas.valor(i, 2).toString() + QStringLiteral(", ") + filas.valor(i, 3).toString(),
             filas.valor(i, 4).toDate(), filas.valor(i, 5).toDate(), filas.valor(i, 6).toString()});
    }
    return lista;
}

std::optional<FichaPaciente> RepositorioPacientes::Carga(int id) const {
    const Instantanea filas = AbreConsulta(
        db_,
        QStringLiteral("SELECT id, Apellidos, Nombres, Ciudad, Provincia, FechaNacimiento, "
                       "FechaAlta, Sexo, Direccion, Email, EstadoCivil, DNI, Estudios, Ocupacion, "
                       "Hobbies, CodigoPostal, Observaciones FROM tPaciente WHERE id = ?"),
        {id});
    if (filas.vacia()) {
        return std::nullopt;
    }
    FichaPaciente f;
    f.id = filas.valor(0, 0).toInt();
    f.apellidos = filas.valor(0, 1).toString();
    f.nombres = filas.valor(0, 2).toString();
    f.ciudad = filas.valor(0, 3).toString();
    f.provincia = filas.valor(0, 4).toString();
    f.fechaNacimiento = filas.valor(0, 5).toDate();
    f.fechaAlta = filas.valor(0, 6).toDate();
    f.sexo = filas.valor(0, 7).toString();
    f.direccion = filas.valor(0, 8).toString();
    f.email = filas.valor(0, 9).toString();
    f.estadoCivil = filas.valor(0, 10).toInt();
    f.dni = filas.valor(0, 11).toString();
    f.estudios = filas.valor(0, 12).toString();
    f.ocupacion = filas.valor(0, 13).toString();
    f.hobbies = filas.valor(0, 14).toString();
    f.codigoPostal = filas.valor(0, 15).toString();
    f.observaciones = filas.valor(0, 16).toString();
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
        QStringLiteral("INSERT INTO tPaciente (Apellidos, Nombres, Ciudad, Provincia, "
                       "FechaNacimiento, Sexo, Direccion, Email, EstadoCivil, DNI, Estudios, "
                       "Ocupacion, Hobbies, CodigoPostal, FechaAlta, Visible) VALUES (?, ?, ?, ?, "
                       "?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, TRUE)"),
        valores);
    fijaTelefonoPrincipal(id, telefonoPrincipal);
    transaccion.commit();
    return id;
}

void RepositorioPacientes::Actualiza(const FichaPaciente& ficha, const QString& telefonoPrincipal) {
    core::SqlTransaction transaccion(db_);
    QVariantList valores = valoresFicha(ficha);
    valores << ficha.id;
    Ejecuta(
        db_,
        QStringLiteral("UPDATE tPaciente SET Apellidos = ?, Nombres = ?, Ciudad = ?, "
                       "Provincia = ?, FechaNacimiento = ?, Sexo = ?, Direccion = ?, Email = ?, "
                       "EstadoCivil = ?, DNI = ?, Estudios = ?, Ocupacion = ?, Hobbies = ?, "
                       "CodigoPostal = ? WHERE id = ?"),
        valores);
    fijaTelefonoPrincipal(ficha.id, telefonoPrincipal);
    transaccion.commit();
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
        telefonos.push_back(
            {filas.valor(i, 0).toInt(), filas.valor(i, 1).toString(), filas.valor(i, 2).toBool()});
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

void RepositorioPacientes::GrabaObservaciones(int idPaciente, const QString& observaciones) {
    Ejecuta(db_, QStringLiteral("UPDATE tPaciente SET Observaciones = ? WHERE id = ?"),
            {observaciones.trimmed(), idPaciente});
}

void RepositorioPacientes::DaDeBaja(int idPaciente) {
    Ejecuta(db_, QStringLiteral("UPDATE tPaciente SET Visible = FALSE WHERE id = ?"), {idPaciente});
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
        ciudades << filas.valor(i, 0).toString();
    }
    return ciudades;
}

}  // namespace trofalia::patients
