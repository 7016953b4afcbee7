#include "anthropometry/maduracionsexual.h"

#include <algorithm>

#include "core/basededatos.h"
#include "core/errorformulario.h"
#include "core/fechas.h"
#include "core/numeros.h"

namespace trofalia::anthropometry {

namespace {

bool esGenital(int idMaduracion) {
    return idMaduracion == static_cast<int>(EscalaMaduracion::Genital);
}

}  // namespace

QVector<EstadioMaduracion> LeeEscalaMaduracion(const QSqlDatabase& db, EscalaMaduracion escala,
                                               const QString& sexo) {
    const bool genital = escala == EscalaMaduracion::Genital;
    const core::Instantanea filas = core::AbreConsulta(
        db,
        QStringLiteral("SELECT idMaduracion, Nombre, Descripcion, Estadio, Edad "
                       "FROM mMaduracionSexualEscala WHERE Sexo = ? ORDER BY id"),
        {sexo});
    const core::Instantanea vistas = core::AbreConsulta(
        db,
        QStringLiteral("SELECT id, idEscala, Nombre, FotoAsociada, idMaduracion "
                       "FROM mMaduracionSexualDescripcion WHERE Sexo = ? ORDER BY id"),
        {sexo});
    QVector<EstadioMaduracion> estadios;
    for (int i = 0; i < filas.filas(); ++i) {
        if (esGenital(filas.valor(i, QStringLiteral("idMaduracion")).toInt()) != genital) {
            continue;
        }
        EstadioMaduracion estadio;
        estadio.estadio = filas.valor(i, QStringLiteral("Estadio")).toInt();
        estadio.nombre = filas.valor(i, QStringLiteral("Nombre")).toString();
        estadio.descripcion = filas.valor(i, QStringLiteral("Descripcion")).toString();
        estadio.edad = filas.valor(i, QStringLiteral("Edad")).toDouble();
        for (int v = 0; v < vistas.filas(); ++v) {
            if (vistas.valor(v, QStringLiteral("idEscala")).toInt() == estadio.estadio &&
                esGenital(vistas.valor(v, QStringLiteral("idMaduracion")).toInt()) == genital) {
                estadio.vistas.push_back(
                    {vistas.valor(v, QStringLiteral("id")).toInt(),
                     vistas.valor(v, QStringLiteral("Nombre")).toString(),
                     vistas.valor(v, QStringLiteral("FotoAsociada")).toString().trimmed()});
            }
        }
        estadios.push_back(estadio);
    }
    std::stable_sort(estadios.begin(), estadios.end(),
                     [](const EstadioMaduracion& a, const EstadioMaduracion& b) {
                         return a.estadio < b.estadio;
                     });
    return estadios;
}

int PosicionDeEstadio(int estadio) {
    return 2 * estadio - 1;
}

int PosicionTrasEstadio(int estadio) {
    return 2 * estadio;
}

QVector<int> EstadiosDePosicion(int posicion) {
    if (posicion < 1 || posicion > kPosicionesMaduracion) {
        return {};
    }
    if (posicion % 2 == 1) {
        return {(posicion + 1) / 2};
    }
    return {posicion / 2, posicion / 2 + 1};
}

std::optional<double> EdadDePosicion(const QVector<EstadioMaduracion>& estadios, int posicion) {
    const QVector<int> marcados = EstadiosDePosicion(posicion);
    if (marcados.isEmpty()) {
        return std::nullopt;
    }
    double suma = 0;
    for (int n : marcados) {
        const auto estadio =
            std::find_if(estadios.cbegin(), estadios.cend(),
                         [n](const EstadioMaduracion& e) { return e.estadio == n; });
        if (estadio == estadios.cend()) {
            return std::nullopt;
        }
        suma += estadio->edad;
    }
    return suma / marcados.size();
}

PacienteMaduracion LeePacienteMaduracion(const QSqlDatabase& db, int idPaciente) {
    const core::Instantanea paciente = core::AbreConsulta(
        db, QStringLiteral("SELECT Sexo, FechaNacimiento FROM tPaciente WHERE id = ?"),
        {idPaciente});
    if (paciente.vacia()) {
        throw core::ErrorFormulario({QStringLiteral("El paciente ya no existe.")});
    }
    return {paciente.valor(0, QStringLiteral("Sexo")).toString().trimmed().toUpper(),
            paciente.valor(0, QStringLiteral("FechaNacimiento")).toDate()};
}

QString MotivoSinEstudioNuevo(const QDate& nacimiento, const QDate& fecha) {
    if (!nacimiento.isValid()) {
        return QStringLiteral(
            "Falta la fecha de nacimiento del paciente: no se puede empezar un "
            "estudio de maduración.");
    }
    const double edad = core::CalculaEdad(nacimiento, false, fecha);
    if (edad < kEdadMinimaMaduracion || edad > kEdadMaximaMaduracion) {
        return QStringLiteral(
                   "El estudio de maduración es para pacientes de %1 a %2 años; "
                   "este paciente tiene %3.")
            .arg(kEdadMinimaMaduracion)
            .arg(kEdadMaximaMaduracion)
            .arg(core::FormatoNumero(edad, QStringLiteral("0.0")));
    }
    return {};
}

}  // namespace trofalia::anthropometry
