#include "patients/informespacientes.h"

#include "core/basededatos.h"
#include "patients/lineadetiempo.h"
#include "patients/repositoriopacientes.h"
#include "patients/sexopaciente.h"

namespace trofalia::patients {

QString FechaCorta(const QDate& fecha) {
    return fecha.isValid() ? fecha.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

core::ModeloInforme InformeListaPacientes(const QSqlDatabase& db) {
    core::ModeloInforme informe;
    informe.titulo = QStringLiteral("Lista de pacientes");
    informe.especialista = core::LeeDatosEspecialista(db);
    informe.columnas = {QStringLiteral("Apellidos, Nombre"), QStringLiteral("Ciudad"),
                        QStringLiteral("F. Nacimiento"), QStringLiteral("Email"),
                        QStringLiteral("F. Alta")};
    const core::Instantanea filas = core::AbreConsulta(
        db, QStringLiteral("SELECT Apellidos, Nombres, Ciudad, FechaNacimiento, Email, FechaAlta "
                           "FROM tPaciente WHERE Visible ORDER BY Apellidos, Nombres"));
    for (int i = 0; i < filas.filas(); ++i) {
        informe.filas.push_back(
            {filas.valor(i, 0).toString() + QStringLiteral(", ") + filas.valor(i, 1).toString(),
             filas.valor(i, 2).toString(), FechaCorta(filas.valor(i, 3).toDate()),
             filas.valor(i, 4).toString(), FechaCorta(filas.valor(i, 5).toDate())});
    }
    return informe;
}

core::ModeloInforme InformeEventosPaciente(const QSqlDatabase& db, int idPaciente,
                                           const QString& textoEvento, const QString& rutaFoto) {
    const RepositorioPacientes repositorio(db);
    const FichaPaciente ficha = repositorio.Carga(idPaciente).value_or(FichaPaciente{});
    QString sexo;
    QString estadoCivil;
    const std::optional<int> idSexo = IdDeSexo(ficha.sexo);
    for (const ElementoLista& s : repositorio.Sexos()) {
        if (idSexo && s.id == *idSexo) {
            sexo = s.nombre;
        }
    }
    for (const ElementoLista& estado : repositorio.EstadosCiviles()) {
        if (estado.id == ficha.estadoCivil) {
            estadoCivil = estado.nombre;
        }
    }

    QStringList partes;
    for (const QString& parte : {ficha.direccion, ficha.ciudad, ficha.provincia}) {
        if (!parte.trimmed().isEmpty()) {
            partes << parte.trimmed();
        }
    }
    const QString direccion = partes.join(QStringLiteral(" - "));

    core::ModeloInforme informe;
    informe.titulo = QStringLiteral("Informe de ") + textoEvento.trimmed();
    informe.especialista = core::LeeDatosEspecialista(db);
    informe.rutaFoto = rutaFoto;
    informe.campos = {
        {QStringLiteral("Paciente"), ficha.apellidos + QStringLiteral(", ") + ficha.nombres},
        {QStringLiteral("Fecha de nacimiento"), FechaCorta(ficha.fechaNacimiento)},
        {QStringLiteral("Sexo"), sexo},
        {QStringLiteral("Dirección"), direccion},
        {QStringLiteral("Código postal"), ficha.codigoPostal},
        {QStringLiteral("Email"), ficha.email},
        {QStringLiteral("DNI"), ficha.dni},
        {QStringLiteral("Ocupación"), ficha.ocupacion},
        {QStringLiteral("Estudios"), ficha.estudios},
        {QStringLiteral("Estado civil"), estadoCivil},
        {QStringLiteral("Observaciones"), ficha.observaciones},
    };
    informe.tituloTabla = QStringLiteral("Eventos");
    informe.columnas = {QStringLiteral("Evento"), QStringLiteral("Descripción"),
                        QStringLiteral("Fecha")};
    for (const EventoPaciente& evento : EventosDelPaciente(db, idPaciente)) {
        informe.filas.push_back({evento.clase, evento.resumen, FechaCorta(evento.fecha)});
    }
    return informe;
}

}  // namespace trofalia::patients
