#pragma once
// El resumen de un día de dieta: su energía, los gramos y el % de la energía
// de hidratos de carbono, proteínas, grasas y alcohol (este por diferencia)
// frente a un perfil sugerido (52/15/33 o el de la valoración por
// intercambios del día), y su perfil de grasas (saturadas, mono y
// poliinsaturadas) frente al sugerido; y el informe del día.
//
// ResumenDieta solo calcula a partir del vector del día (lo da el motor de
// composición) y del perfil; LeeDatosDia e InformeDieta leen la base y lanzan
// core::ErrorBaseDeDatos si falla.

#include <QByteArray>
#include <QSqlDatabase>
#include <QString>
#include <QVector>
#include <optional>

#include "core/informe.h"
#include "foods/nutrientes.h"

namespace trofalia::diets {

inline const QString kNotaIntercambiosDia =
    QStringLiteral("NOTA - Este día tiene asociada una valoración por intercambios");

// Reparto de la energía en fracciones (0.52 = 52 %).
struct PerfilCalorico {
    double hidratos = 0.52;
    double proteinas = 0.15;
    double grasas = 0.33;
};

// El día: su título y, si tiene valoración por intercambios, el perfil de
// esta (sus Hc, P y G).
struct DatosDia {
    QString titulo;
    int idEncuesta = 0;
    std::optional<PerfilCalorico> perfilIntercambios;
};
// Nada si el día no existe.
std::optional<DatosDia> LeeDatosDia(const QSqlDatabase& db, int idDieta);

enum class Macronutriente { Hidratos, Proteinas, Grasas, Alcohol };
enum class TipoGrasa { Saturada, Monoinsaturada, Poliinsaturada };

class ResumenDieta {
public:
    // Sin perfil de intercambios, el sugerido es 52/15/33.
    explicit ResumenDieta(const foods::VectorNutrientes& dia,
                          std::optional<PerfilCalorico> perfilIntercambios = std::nullopt);

    double energia() const { return energia_; }
    // Gramos (sin dato cuenta como 0). El alcohol, por diferencia entre la
    // energía y la de los otros tres, puede salir negativo.
    double Gramos(Macronutriente m) const;
    // kcal que aporta: gramos × 3.75, 4, 9 o 7 (el alcohol negativo, 0).
    double Kilocalorias(Macronutriente m) const;
    // % de la energía; 0 sin energía. El del alcohol es lo que falta hasta
    // 100 de los otros tres.
    double Porcentaje(Macronutriente m) const;
    const PerfilCalorico& perfilSugerido() const { return sugerido_; }
    bool conIntercambios() const { return conIntercambios_; }
    // % sugerido (sin alcohol: 0).
    double PorcentajeSugerido(Macronutriente m) const;
    // Parte entera de la energía × % sugerido / su factor.
    double GramosSugeridos(Macronutriente m) const;
    // kcal de cada tipo de grasa: la real (g × 9) y la sugerida (8, 20 y
    // 5 % de la energía).
    double GrasaReal(TipoGrasa t) const;
    double GrasaSugerida(TipoGrasa t) const;

    // Textos como se muestran: energía y gramos "0" (el alcohol negativo, 0),
    // % reales "0.0", % de alcohol "-" si no es positivo (y "0.0" sin
    // energía), % sugeridos "0", grasas "0.00".
    QString TextoEnergia() const;
    QString TextoGramos(Macronutriente m) const;
    QString TextoPorcentaje(Macronutriente m) const;
    QString TextoGramosSugeridos(Macronutriente m) const;
    QString TextoPorcentajeSugerido(Macronutriente m) const;
    QString TextoGrasaReal(TipoGrasa t) const;
    QString TextoGrasaSugerida(TipoGrasa t) const;

private:
    double energia_ = 0;
    double gramos_[3] = {0, 0, 0};
    double grasas_[3] = {0, 0, 0};
    PerfilCalorico sugerido_;
    bool conIntercambios_ = false;
};

QString NombreMacronutriente(Macronutriente m);
QString NombreGrasa(TipoGrasa t);

// Un componente del resumen de ingestas del día, para el informe: su título
// ("DescCorta (unidad)"), el aporte total y la recomendación (0 si no hay).
struct ComponenteInformeDieta {
    QString titulo;
    foods::ValorNutriente total;
    double recomendacion = 0;
};

// Una cifra del informe: "0" por encima de 999, "0.0" por encima de 99 y
// "0.00" en lo demás.
QString CifraInforme(double valor);

// El informe del día: el paciente del estudio, la energía y los perfiles,
// las dos gráficas (PNG) y los componentes.
core::ModeloInforme InformeDieta(const QSqlDatabase& db, const DatosDia& dia,
                                 const ResumenDieta& resumen,
                                 const QVector<ComponenteInformeDieta>& componentes,
                                 const QByteArray& graficaCalorica,
                                 const QByteArray& graficaLipidica);

}  // namespace trofalia::diets
