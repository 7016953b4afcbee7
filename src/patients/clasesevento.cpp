#include "patients/clasesevento.h"

#include <algorithm>

namespace trofalia::patients {

const QVector<ClaseEvento>& ClasesEvento() {
    static const QVector<ClaseEvento> clases = {
        {QStringLiteral("Datos Básicos"),
         QStringLiteral("tVisitas"),
         QStringLiteral("Resumen"),
         false,
         {},
         VentanaEvento::Visita,
         QStringLiteral("Visita: datos básicos"),
         MenuEventos::Visitas,
         5006},
        {QStringLiteral("Antrop. y GE"),
         QStringLiteral("tVisitas"),
         QStringLiteral("Resumen"),
         true,
         {},
         VentanaEvento::Visita,
         QStringLiteral("Visita: antropometría y gasto energético"),
         MenuEventos::Visitas,
         5007},
        {QStringLiteral("Analítica"),
         QStringLiteral("tAnalisis"),
         QStringLiteral("Resumen"),
         std::nullopt,
         {},
         VentanaEvento::Analisis,
         QStringLiteral("Analítica"),
         MenuEventos::Ninguno,
         0},
        {QStringLiteral("Dieta Intercambios"), QStringLiteral("tEncuesta"),
         QStringLiteral("Nombre"), std::nullopt, QStringLiteral("I"),
         VentanaEvento::ComposicionEncuesta, QStringLiteral("Dieta por intercambios"),
         MenuEventos::ElaboracionDietas, 5004},
        {QStringLiteral("Dieta Gramajes"), QStringLiteral("tEncuesta"), QStringLiteral("Nombre"),
         std::nullopt, QStringLiteral("G"), VentanaEvento::ComposicionEncuesta,
         QStringLiteral("Dieta por gramaje"), MenuEventos::ElaboracionDietas, 5005},
        {QStringLiteral("Rec.24h"), QStringLiteral("tEncuesta"), QStringLiteral("Nombre"),
         std::nullopt, QStringLiteral("E"), VentanaEvento::ComposicionEncuesta,
         QStringLiteral("Recordatorio 24 horas"), MenuEventos::EvaluacionEstadoNutricional, 5001},
        {QStringLiteral("CFC Reducida"),
         QStringLiteral("tEncuestaFrecuenciaConsumo"),
         QStringLiteral("Resumen"),
         std::nullopt,
         {},
         VentanaEvento::FrecuenciaReducida,
         QStringLiteral("Encuesta de frecuencia de consumo reducida"),
         MenuEventos::EvaluacionEstadoNutricional,
         5002},
        {QStringLiteral("Enc.Hab"),
         QStringLiteral("tEncuestaHabitos"),
         QStringLiteral("Resumen"),
         std::nullopt,
         {},
         VentanaEvento::EncuestaHabitos,
         QStringLiteral("Encuesta de hábitos"),
         MenuEventos::EvaluacionEstadoNutricional,
         5003},
        {QStringLiteral("Mad.Osea"),
         QStringLiteral("tPacienteEdadOsea"),
         QStringLiteral("Descripcion"),
         std::nullopt,
         {},
         VentanaEvento::MaduracionOsea,
         QStringLiteral("Maduración ósea"),
         MenuEventos::Edades,
         5009},
        {QStringLiteral("Mad.Sexual"),
         QStringLiteral("tPacienteMaduracionSexual"),
         QStringLiteral("Descripcion"),
         std::nullopt,
         {},
         VentanaEvento::MaduracionSexual,
         QStringLiteral("Maduración sexual"),
         MenuEventos::Edades,
         5010},
        {QStringLiteral("Antrop.Deporte"),
         QStringLiteral("tAntropometriaDeporte"),
         QStringLiteral("Resumen"),
         std::nullopt,
         {},
         VentanaEvento::AntropometriaDeporte,
         QStringLiteral("Antropometría para deportistas"),
         MenuEventos::Visitas,
         5008},
    };
    return clases;
}

const ClaseEvento* BuscaClaseEvento(const QString& clase) {
    const QString buscada = clase.trimmed();
    for (const ClaseEvento& c : ClasesEvento()) {
        if (c.clase == buscada) {
            return &c;
        }
    }
    return nullptr;
}

QVector<const ClaseEvento*> ClasesDelMenu(MenuEventos menu) {
    QVector<const ClaseEvento*> clases;
    if (menu == MenuEventos::Ninguno) {
        return clases;
    }
    for (const ClaseEvento& c : ClasesEvento()) {
        if (c.menu == menu) {
            clases.push_back(&c);
        }
    }
    // Cada menú sigue el orden de sus textos en mRecursos.
    std::sort(clases.begin(), clases.end(), [](const ClaseEvento* a, const ClaseEvento* b) {
        return a->idTextoMenu < b->idTextoMenu;
    });
    return clases;
}

AperturaEvento AperturaDeClase(const ClaseEvento& clase, int idEvento) {
    return {clase.ventana, idEvento, clase.detallada.value_or(false), clase.tipoEstudio,
            clase.titulo};
}

AperturaEvento AperturaHistoriaClinica(int idHistoria) {
    return {
        VentanaEvento::HistoriaClinica, idHistoria, false, {}, QStringLiteral("Historia clínica")};
}

AperturaEvento AperturaHabitosPaciente() {
    return {VentanaEvento::HabitosPaciente, -1, false, {}, QStringLiteral("Hábitos del paciente")};
}

}  // namespace trofalia::patients
