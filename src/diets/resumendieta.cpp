#include "diets/resumendieta.h"

#include <algorithm>

#include "core/basededatos.h"
#include "core/numeros.h"
#include "foods/factoresenergia.h"
#include "foods/nutrientes.h"

namespace trofalia::diets {

using foods::kComponenteEnergia;
using foods::kComponenteGrasas;
using foods::kComponenteHidratos;
using foods::kComponenteProteinas;

using foods::Componente;
using foods::ValorNutriente;

namespace {

constexpr int kSaturadas = 6;
constexpr int kMonoinsaturadas = 7;
constexpr int kPoliinsaturadas = 8;

// kcal por gramo de hidratos, proteínas, grasas y alcohol.
constexpr double kFactores[] = {foods::kKcalPorGramoHidratos, foods::kKcalPorGramoProteinas,
                                foods::kKcalPorGramoGrasas, foods::kKcalPorGramoAlcohol};
// Fracción de la energía sugerida para cada tipo de grasa.
constexpr double kGrasasSugeridas[] = {0.08, 0.20, 0.05};

int Indice(Macronutriente m) {
    return static_cast<int>(m);
}

int Indice(TipoGrasa t) {
    return static_cast<int>(t);
}

// Las cifras se ven con coma decimal, como en los paneles de resumen.
QString Cifra(double valor, const QString& patron) {
    return core::FormatoNumero(valor, patron).replace(QLatin1Char('.'), QLatin1Char(','));
}

QString NombrePacienteDelEstudio(const QSqlDatabase& db, int idEncuesta) {
    const core::Instantanea filas = core::AbreConsulta(
        db,
        QStringLiteral("SELECT p.Apellidos, p.Nombres FROM tEncuesta e JOIN tPaciente p ON p.id = "
                       "e.idPaciente WHERE e.id = ?"),
        {idEncuesta});
    if (filas.vacia()) {
        return {};
    }
    return filas.valor(0, QStringLiteral("Apellidos")).toString().trimmed() + QStringLiteral(", ") +
           filas.valor(0, QStringLiteral("Nombres")).toString().trimmed();
}

}  // namespace

std::optional<DatosDia> LeeDatosDia(const QSqlDatabase& db, int idDieta) {
    const core::Instantanea dia = core::AbreConsulta(
        db,
        QStringLiteral("SELECT d.Nombre, d.idEncuesta, i.Hc, i.P, i.G FROM tDieta d LEFT JOIN "
                       "tIntercambios i ON i.id = d.idIntercambioAsociado AND "
                       "d.idIntercambioAsociado > 0 WHERE d.Id = ?"),
        {idDieta});
    if (dia.vacia()) {
        return std::nullopt;
    }
    DatosDia datos;
    datos.titulo = dia.valor(0, QStringLiteral("Nombre")).toString();
    datos.idEncuesta = dia.valor(0, QStringLiteral("idEncuesta")).toInt();
    if (!dia.valor(0, QStringLiteral("Hc")).isNull()) {
        datos.perfilIntercambios =
            PerfilCalorico{dia.valor(0, QStringLiteral("Hc")).toDouble() / 100,
                           dia.valor(0, QStringLiteral("P")).toDouble() / 100,
                           dia.valor(0, QStringLiteral("G")).toDouble() / 100};
    }
    return datos;
}

ResumenDieta::ResumenDieta(const foods::VectorNutrientes& dia,
                           std::optional<PerfilCalorico> perfilIntercambios)
    : energia_(Componente(dia, kComponenteEnergia).cantidad()),
      gramos_{Componente(dia, kComponenteHidratos).cantidad(),
              Componente(dia, kComponenteProteinas).cantidad(),
              Componente(dia, kComponenteGrasas).cantidad()},
      grasas_{Componente(dia, kSaturadas).cantidad(), Componente(dia, kMonoinsaturadas).cantidad(),
              Componente(dia, kPoliinsaturadas).cantidad()},
      sugerido_(perfilIntercambios.value_or(PerfilCalorico{})),
      conIntercambios_(perfilIntercambios.has_value()) {}

double ResumenDieta::Gramos(Macronutriente m) const {
    if (m != Macronutriente::Alcohol) {
        return gramos_[Indice(m)];
    }
    double explicada = 0;
    for (int i = 0; i < 3; ++i) {
        explicada += gramos_[i] * kFactores[i];
    }
    return (energia_ - explicada) / kFactores[Indice(Macronutriente::Alcohol)];
}

double ResumenDieta::Kilocalorias(Macronutriente m) const {
    return std::max(0.0, Gramos(m)) * kFactores[Indice(m)];
}

double ResumenDieta::Porcentaje(Macronutriente m) const {
    if (energia_ <= 0) {
        return 0;
    }
    if (m != Macronutriente::Alcohol) {
        return gramos_[Indice(m)] * kFactores[Indice(m)] / energia_ * 100;
    }
    return 100 - Porcentaje(Macronutriente::Hidratos) - Porcentaje(Macronutriente::Proteinas) -
           Porcentaje(Macronutriente::Grasas);
}

double ResumenDieta::PorcentajeSugerido(Macronutriente m) const {
    switch (m) {
        case Macronutriente::Hidratos:
            return sugerido_.hidratos * 100;
        case Macronutriente::Proteinas:
            return sugerido_.proteinas * 100;
        case Macronutriente::Grasas:
            return sugerido_.grasas * 100;
        case Macronutriente::Alcohol:
            break;
    }
    return 0;
}

double ResumenDieta::GramosSugeridos(Macronutriente m) const {
    double fraccion = 0;
    switch (m) {
        case Macronutriente::Hidratos:
            fraccion = sugerido_.hidratos;
            break;
        case Macronutriente::Proteinas:
            fraccion = sugerido_.proteinas;
            break;
        case Macronutriente::Grasas:
            fraccion = sugerido_.grasas;
            break;
        case Macronutriente::Alcohol:
            break;
    }
    // El margen evita que 480 × 0.55 (263.99999...) pierda un gramo.
    return core::ParteEntera(energia_ / kFactores[Indice(m)] * fraccion + 1e-9);
}

double ResumenDieta::GrasaReal(TipoGrasa t) const {
    return grasas_[Indice(t)] * 9;
}

double ResumenDieta::GrasaSugerida(TipoGrasa t) const {
    return energia_ * kGrasasSugeridas[Indice(t)];
}

QString ResumenDieta::TextoEnergia() const {
    return Cifra(energia_, QStringLiteral("0"));
}

QString ResumenDieta::TextoGramos(Macronutriente m) const {
    return Cifra(std::max(0.0, Gramos(m)), QStringLiteral("0"));
}

QString ResumenDieta::TextoPorcentaje(Macronutriente m) const {
    if (m != Macronutriente::Alcohol || energia_ <= 0) {
        return Cifra(Porcentaje(m), QStringLiteral("0.0"));
    }
    // Lo que queda tras redondear a la cifra que se ve: un día sin alcohol
    // da "-" y no un resto de redondeo.
    const double resto =
        core::ValorAlInicio(core::FormatoNumero(Porcentaje(m), QStringLiteral("0.00")));
    return resto > 0 ? Cifra(resto, QStringLiteral("0.00")) : QStringLiteral("-");
}

QString ResumenDieta::TextoGramosSugeridos(Macronutriente m) const {
    return Cifra(GramosSugeridos(m), QStringLiteral("0"));
}

QString ResumenDieta::TextoPorcentajeSugerido(Macronutriente m) const {
    return Cifra(PorcentajeSugerido(m), QStringLiteral("0"));
}

QString ResumenDieta::TextoGrasaReal(TipoGrasa t) const {
    return Cifra(GrasaReal(t), QStringLiteral("0.00"));
}

QString ResumenDieta::TextoGrasaSugerida(TipoGrasa t) const {
    return Cifra(GrasaSugerida(t), QStringLiteral("0.00"));
}

QString NombreMacronutriente(Macronutriente m) {
    switch (m) {
        case Macronutriente::Hidratos:
            return QStringLiteral("Hidratos de carbono");
        case Macronutriente::Proteinas:
            return QStringLiteral("Proteínas");
        case Macronutriente::Grasas:
            return QStringLiteral("Grasas");
        case Macronutriente::Alcohol:
            return QStringLiteral("Alcohol");
    }
    return {};
}

QString NombreGrasa(TipoGrasa t) {
    switch (t) {
        case TipoGrasa::Saturada:
            return QStringLiteral("Saturada");
        case TipoGrasa::Monoinsaturada:
            return QStringLiteral("Monoinsaturada");
        case TipoGrasa::Poliinsaturada:
            return QStringLiteral("Poliinsaturada");
    }
    return {};
}

QString CifraInforme(double valor) {
    const QString patron = valor > 999  ? QStringLiteral("0")
                           : valor > 99 ? QStringLiteral("0.0")
                                        : QStringLiteral("0.00");
    return Cifra(valor, patron);
}

core::ModeloInforme InformeDieta(const QSqlDatabase& db, const DatosDia& dia,
                                 const ResumenDieta& resumen,
                                 const QVector<ComponenteInformeDieta>& componentes,
                                 const QByteArray& graficaCalorica,
                                 const QByteArray& graficaLipidica) {
    core::ModeloInforme informe;
    informe.titulo = QStringLiteral("Informe de ") + dia.titulo;
    informe.especialista = core::LeeDatosEspecialista(db);
    const QString paciente = NombrePacienteDelEstudio(db, dia.idEncuesta);
    informe.campos.push_back({QStringLiteral("Paciente"), paciente});
    informe.campos.push_back(
        {QStringLiteral("Energía"), resumen.TextoEnergia() + QStringLiteral(" kcal")});
    for (const Macronutriente m : {Macronutriente::Hidratos, Macronutriente::Proteinas,
                                   Macronutriente::Grasas, Macronutriente::Alcohol}) {
        QString valor = QStringLiteral("real %1 g (%2 %)")
                            .arg(resumen.TextoGramos(m), resumen.TextoPorcentaje(m));
        if (m != Macronutriente::Alcohol) {
            valor += QStringLiteral(" · sugerido %1 g (%2 %)")
                         .arg(resumen.TextoGramosSugeridos(m), resumen.TextoPorcentajeSugerido(m));
        }
        informe.campos.push_back({NombreMacronutriente(m), valor});
    }
    for (const TipoGrasa t :
         {TipoGrasa::Saturada, TipoGrasa::Monoinsaturada, TipoGrasa::Poliinsaturada}) {
        informe.campos.push_back(
            {QStringLiteral("Grasa ") + NombreGrasa(t).toLower(),
             QStringLiteral("real %1 kcal · sugerida %2 kcal")
                 .arg(resumen.TextoGrasaReal(t), resumen.TextoGrasaSugerida(t))});
    }
    if (resumen.conIntercambios()) {
        informe.campos.push_back({QStringLiteral("Perfil sugerido"),
                                  QStringLiteral("el de la valoración por intercambios del día")});
    }
    informe.imagenes = {{QStringLiteral("Perfil calórico"), graficaCalorica},
                        {QStringLiteral("Perfil lipídico"), graficaLipidica}};
    informe.tituloTabla = QStringLiteral("Ingesta frente a recomendaciones");
    informe.columnas = {QStringLiteral("Componente"), QStringLiteral("Aporte Total"),
                        QStringLiteral("Rec.Nutr.")};
    for (const ComponenteInformeDieta& c : componentes) {
        informe.filas.push_back(
            {c.titulo, c.total.esCantidad() ? CifraInforme(c.total.cantidad()) : c.total.Texto(2),
             c.recomendacion > 0 ? CifraInforme(c.recomendacion) : QStringLiteral("-")});
    }
    informe.nombreArchivo =
        core::NombreArchivoInforme(informe.titulo, paciente, QDate::currentDate());
    return informe;
}

}  // namespace trofalia::diets
