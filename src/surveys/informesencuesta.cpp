#include "surveys/informesencuesta.h"

#include "core/basededatos.h"
#include "core/numeros.h"
#include "patients/informespacientes.h"
#include "surveys/estudios.h"

namespace trofalia::surveys {

namespace {

QString TextoTipoElemento(QChar tipo) {
    if (tipo == u'A') {
        return QStringLiteral("Alimento");
    }
    if (tipo == u'R') {
        return QStringLiteral("Receta");
    }
    if (tipo == u'C') {
        return QStringLiteral("Complemento");
    }
    return {};
}

QString Gramos(double cantidad) {
    return core::FormatoNumero(cantidad, QStringLiteral("0.0"));
}

QString NombrePaciente(const QSqlDatabase& db, int idPaciente) {
    const core::Instantanea paciente = core::AbreConsulta(
        db, QStringLiteral("SELECT Nombres, Apellidos FROM tPaciente WHERE id = ?"), {idPaciente});
    if (paciente.vacia()) {
        return {};
    }
    return (paciente.valor(0, 0).toString() + QLatin1Char(' ') + paciente.valor(0, 1).toString())
        .trimmed();
}

}  // namespace

std::optional<core::ModeloInforme> InformeEncuesta(const QSqlDatabase& db, int idEncuesta) {
    const std::optional<Estudio> estudio = RepositorioEstudios(db).Lee(idEncuesta);
    if (!estudio) {
        return std::nullopt;
    }
    core::ModeloInforme informe;
    informe.titulo = kTituloInformeEncuesta;
    informe.especialista = core::LeeDatosEspecialista(db);
    const QString paciente = NombrePaciente(db, estudio->idPaciente);
    informe.campos = {
        {QStringLiteral("Paciente"), paciente},
        {QStringLiteral("Estudio"), estudio->nombre},
        {QStringLiteral("Tipo"), TextoEventoDeTipo(estudio->tipo)},
        {QStringLiteral("Fecha"), patients::FechaCorta(estudio->fecha)},
        {QStringLiteral("Descripción"), estudio->descripcion},
    };
    informe.tituloTabla = QStringLiteral("Composición de la encuesta");
    informe.columnas = {QStringLiteral("Día"), QStringLiteral("Ingesta"), QStringLiteral("Tipo"),
                        QStringLiteral("Alimento/Receta"), QStringLiteral("Bruto (g)")};
    for (const DiaEstudio& dia : estudio->dias) {
        for (const TomaEstudio& toma : dia.tomas) {
            for (const ElementoToma& e : toma.elementos) {
                informe.filas.push_back({TituloDiaCalendario(dia.dia), toma.nombre,
                                         TextoTipoElemento(e.tipo), e.nombre, Gramos(e.cantidad)});
            }
        }
    }
    informe.nombreArchivo = core::NombreArchivoInforme(informe.titulo, paciente, estudio->fecha);
    return informe;
}

std::optional<core::ModeloInforme> InformeRecetasEncuesta(const QSqlDatabase& db, int idEncuesta) {
    const core::Instantanea filas = core::AbreConsulta(
        db,
        QStringLiteral(
            "SELECT r.id, r.Nombre AS Receta, i.\"Tipo Elemento\" AS TipoElemento, i.Cantidad, "
            "COALESCE(a.Nombre, s.Nombre) AS Ingrediente FROM mRecetas r "
            "LEFT JOIN tRecetaElemento i ON i.CodigoReceta = r.id "
            "LEFT JOIN mAlimentos a ON i.\"Tipo Elemento\" = 'A' AND a.id = i.\"Codigo Elemento\" "
            "LEFT JOIN mRecetas s ON i.\"Tipo Elemento\" = 'R' AND s.id = i.\"Codigo Elemento\" "
            "WHERE r.id IN (SELECT e.idElemento FROM tMenu m JOIN tMenuElemento e ON e.idMenu = "
            "m.id WHERE e.\"Tipo Elemento\" = 'R' AND m.idEncuesta = ?) "
            "ORDER BY r.Nombre, r.id, Ingrediente"),
        {idEncuesta});
    if (filas.vacia()) {
        return std::nullopt;
    }
    core::ModeloInforme informe;
    informe.titulo = kTituloRecetasEncuesta;
    informe.especialista = core::LeeDatosEspecialista(db);
    informe.columnas = {QStringLiteral("Receta"), QStringLiteral("Tipo"),
                        QStringLiteral("Ingrediente"), QStringLiteral("Cantidad (g)")};
    for (int i = 0; i < filas.filas(); ++i) {
        const QString tipo = filas.valor(i, QStringLiteral("TipoElemento")).toString();
        informe.filas.push_back(
            {filas.valor(i, QStringLiteral("Receta")).toString(),
             TextoTipoElemento(tipo.isEmpty() ? QChar() : tipo.at(0).toUpper()),
             filas.valor(i, QStringLiteral("Ingrediente")).toString(),
             tipo.isEmpty() ? QString()
                            : Gramos(filas.valor(i, QStringLiteral("Cantidad")).toDouble())});
    }
    return informe;
}

}  // namespace trofalia::surveys
