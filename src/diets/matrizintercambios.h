#pragma once
// La matriz de intercambios de un día en diseño: los intercambios de cada
// grupo de alimentos en cada toma.
//
// Tres clases de vectores, cada uno con un objetivo y celdas 1..n:
// - una fila de hidratos por toma (1..7), con los diez grupos de hidratos
//   (1 Cereales … 10 Lácteos grasos); su objetivo son los intercambios de
//   hidratos de la toma;
// - el vector de proteínas, 21 celdas: celda = (grupo − 1) × 7 + toma, con
//   los grupos 1..3 (magros, semigrasos, grasos); su objetivo es lo que queda
//   de proteína tras la que traen los hidratos;
// - el vector de grasas, 7 celdas (una por toma); su objetivo es lo que
//   queda de grasa tras la que traen hidratos y proteínas.
//
// Cada celda está libre, bloqueada (los repartos no la tocan) o inactiva (su
// toma no se usa; no cuenta en ninguna suma). Un vector admite como mucho
// n − 2 celdas bloqueadas. Los valores se guardan redondeados a un decimal
// (mitades alejándose de cero) allí donde el reparto los formatea.
//
// Solo calcula: no lee ni escribe la base ni conoce ventanas.

#include <QString>
#include <array>
#include <optional>
#include <vector>

namespace trofalia::diets {

inline constexpr int kTomasDia = 7;
inline constexpr int kGruposHidratos = 10;
inline constexpr int kGruposProteicos = 3;

// Los grupos de la valoración de un día (tIntercambiosDetalle): 1..10 los de
// hidratos, 11..13 los proteicos, 14 las grasas, y 15, 16 y 17 los hidratos,
// las proteínas y las grasas que aportan los demás grupos.
inline constexpr int kPrimerGrupoProteico = kGruposHidratos + 1;
inline constexpr int kUltimoGrupoProteico = kGruposHidratos + kGruposProteicos;
inline constexpr int kGrupoGrasas = kUltimoGrupoProteico + 1;
inline constexpr int kGrupoHidratosAportados = 15;
inline constexpr int kGrupoProteinasAportadas = 16;
inline constexpr int kGrupoGrasasAportadas = 17;

// Nombres de las siete tomas de un diseño, 1..7.
QString NombreToma(int toma);

enum class EstadoCelda { Libre, Bloqueada, Inactiva };

struct Celda {
    double valor = 0;
    EstadoCelda estado = EstadoCelda::Libre;
};

class VectorIntercambios {
public:
    explicit VectorIntercambios(int n = 0);

    int n() const { return static_cast<int>(celdas_.size()) - 1; }
    double objetivo() const { return celdas_[0].valor; }
    void setObjetivo(double objetivo) { celdas_[0].valor = objetivo; }
    // i = 1..n
    const Celda& celda(int i) const { return celdas_.at(static_cast<std::size_t>(i)); }
    Celda& celda(int i) { return celdas_.at(static_cast<std::size_t>(i)); }

    // Las sumas nunca cuentan las celdas inactivas.
    double SumaLibres() const;
    double SumaBloqueadas() const;
    double SumaTodas() const;
    int Bloqueadas() const;

    // La mayor celda (la primera estrictamente mayor, partiendo de −1, así que
    // una celda a 0 vale), saltando inactivas, y bloqueadas o la actual si no
    // cuentan. Nada si no queda ninguna.
    std::optional<int> Maxima(bool bloqueadasCuentan, bool actualCuenta) const;
    // Redondea a un decimal las celdas no bloqueadas y da a la mayor el resto
    // hasta el objetivo: el vector suma exactamente su objetivo.
    void Redondea(bool bloqueadasCuentan, bool actualCuenta);
    // Libre ↔ bloqueada; no bloquea si ya hay n − 2 bloqueadas o si
    // quedarían menos de dos celdas libres (con tomas sin usar), ni toca una
    // inactiva. Devuelve si cambió.
    bool AlternaBloqueo(int i);

    int actual = 0;  // la última celda elegida del vector; 0 ninguna
    // Repartido: el objetivo con que se llenó por primera vez; nada si aún no.
    std::optional<double> marca;

private:
    std::vector<Celda> celdas_;  // 0: el objetivo
};

enum class TipoVector { Hidratos, Proteinas, Grasas };

// Una celda de la matriz por su significado: hidratos (toma, grupo 1..10),
// proteínas (toma, grupo 1..3), grasas (toma; grupo 1).
struct PosicionCelda {
    TipoVector tipo = TipoVector::Hidratos;
    int toma = 1;
    int grupo = 1;
    bool operator==(const PosicionCelda&) const = default;
};

// Lo que da el reparto inicial por tomas.
struct RepartoInicial {
    std::array<double, kTomasDia> hidratosToma{};  // intercambios de hidratos de cada toma
    std::array<bool, kTomasDia> usada{};
    std::array<double, kTomasDia> porcentaje{};  // % de la energía de cada toma
    double totalHidratos = 0;                    // intercambios a completar
    double totalProteinas = 0;
    double totalGrasas = 0;
    int principal1 = 0;  // las dos tomas con más hidratos (1..7; 0 ninguna)
    int principal2 = 0;
};

// Reparto sugerido de un patrón: factor[grupo 1..10][toma 1..7] (índices 0
// sin usar).
using RepartoSugerido = std::array<std::array<double, kTomasDia + 1>, kGruposHidratos + 1>;

// Los valores finales de la matriz, para grabarlos (índices 0 sin usar).
struct ValoresMatriz {
    std::array<std::array<double, kGruposHidratos + 1>, kTomasDia + 1> hidratos{};  // [toma][grupo]
    std::array<std::array<double, kTomasDia + 1>, kGruposProteicos + 1>
        proteinas{};                             // [grupo][toma]
    std::array<double, kTomasDia + 1> grasas{};  // [toma]
    std::array<bool, kTomasDia + 1> usada{};     // [toma]
};

// Objetivo de hidratos tecleado para una toma: de 0 a 200 intercambios. Ninguna
// dieta real se acerca al tope (3000 kcal con un 60 % de hidratos en una sola
// toma son 48), y con él el deslizador de la celda nunca se desborda.
inline constexpr double kMaximoObjetivoToma = 200;
inline const QString kObjetivoTomaIncorrecto = QStringLiteral(
    "Valor incorrecto. Los intercambios de hidratos de la toma han de estar comprendidos entre 0 "
    "y 200.");
bool ObjetivoTomaAceptable(double objetivo);

inline const QString kTituloCorreccion = QStringLiteral("CORRECCION AUTOMATICA");
// "No se puede repartir con el bloqueo preexistente.\r\r Se va a proceder a
// liberar las celdas bloqueadas del menú número i."
QString MensajeCorreccionBloqueo(int toma);
inline const QString kDietaIncoherente = QStringLiteral(
    "La dieta presenta una situación incoherente. Corríjala antes de asignársela al paciente.");

// Lo que aporta un intercambio de cada grupo, para el panel de información
// y las barras: hidratos, proteínas y grasas (en intercambios).
struct AporteGrupo {
    double hidratos = 0;
    double proteinas = 0;
    double grasas = 0;
};
AporteGrupo AporteDeGrupo(PosicionCelda posicion);

// Las barras de aporte: proporción de la proteína total que ya traen los
// hidratos, y las dos partes de la grasa (de hidratos y de proteínas) como
// proporción de la grasa total o, si entre las dos la superan, de su suma.
struct BarrasAporte {
    double proteinas = 0;  // 0..1
    bool proteinasCompletas = false;
    double grasasDeHidratos = 0;  // 0..1
    double grasasDeProteinas = 0;
    bool grasasCompletas = false;
};

class MatrizIntercambios {
public:
    MatrizIntercambios();

    // "Reparto final": si idPatron no es el del último reparto, las filas de
    // hidratos se vacían y olvidan su marca; después cada toma recibe como
    // objetivo sus intercambios de hidratos (CambiaObjetivoToma), se
    // actualizan las tomas usadas y se recalculan los aportes. Devuelve los
    // avisos de corrección automática que hubo (uno por toma desbloqueada).
    std::vector<QString> Reparte(int idPatron, const RepartoSugerido& sugerido,
                                 const RepartoInicial& inicial);
    // Nuevo objetivo de hidratos de una toma (del reparto o tecleado). Si los
    // bloqueos de la fila superan el objetivo se liberan y se devuelve el
    // aviso (título kTituloCorreccion). Una fila repartida se reescala en lo
    // libre; si lo libre suma 0 (una fila vaciada con objetivo 0), lo libre
    // se reparte de nuevo según el patrón. Un objetivo ≤ 0 vacía la fila.
    std::optional<QString> CambiaObjetivoToma(int toma, double objetivo);
    // Al cargar un patrón o rehacer el reparto inicial, los vectores de
    // proteínas y grasas vuelven a repartirse desde cero.
    void OlvidaRepartoProteinas();
    void OlvidaRepartoGrasas();

    // Una toma que se usa o se deja de usar: sus celdas pasan a libres o a
    // inactivas (se pierden sus bloqueos).
    void ActivaToma(int toma, bool usada);

    // La celda elegida (la actual de su vector).
    void Selecciona(const PosicionCelda& posicion);
    std::optional<PosicionCelda> seleccionada() const { return seleccionada_; }
    // Tope del deslizador de la celda: el objetivo de su vector menos sus
    // bloqueos, si es positivo; nada para una celda bloqueada.
    std::optional<double> LimiteSuperior(const PosicionCelda& posicion) const;
    // El usuario da un valor nuevo a la celda (deslizador o tecleado, en
    // décimas ya redondeado): se reparte la diferencia entre las demás
    // celdas libres de su vector y se recalculan los aportes. El valor se
    // limita a 0..LimiteSuperior; una celda sin tope (bloqueada, inactiva o
    // con "Err.") no cambia.
    void CambiaCelda(const PosicionCelda& posicion, double nuevo);
    // Doble clic: bloquea o libera. Devuelve si cambió.
    bool AlternaBloqueo(const PosicionCelda& posicion);

    bool optimizaReparto = false;  // "Optimizar reparto"
    bool redondeo = false;         // "R."

    double valor(const PosicionCelda& posicion) const;
    EstadoCelda estado(const PosicionCelda& posicion) const;
    double objetivoToma(int toma) const;
    bool tomaUsada(int toma) const;
    const VectorIntercambios& fila(int toma) const;
    const VectorIntercambios& proteinas() const { return proteinas_; }
    const VectorIntercambios& grasas() const { return grasas_; }

    double totalProteinas() const { return inicial_.totalProteinas; }
    double totalGrasas() const { return inicial_.totalGrasas; }
    double proteinasDeHidratos() const { return proteinasDeHidratos_; }
    double grasasDeHidratos() const { return grasasDeHidratos_; }
    double grasasDeProteinas() const { return grasasDeProteinas_; }
    // Grasa que ya traen hidratos y proteínas.
    double grasasAportadas() const { return grasasDeHidratos_ + grasasDeProteinas_; }
    // Lo que queda por repartir en los vectores de proteínas y grasas.
    double restoProteinas() const { return proteinas_.objetivo(); }
    double restoGrasas() const { return grasas_.objetivo(); }
    // Nada que repartir (las celdas muestran "Err."): no se puede terminar.
    bool errorProteinas() const;
    bool errorGrasas() const;
    bool Incoherente() const { return errorProteinas() || errorGrasas(); }

    // Sumas por columna: 1..10 grupos de hidratos, 11..13 proteicos, 14 grasas.
    double SumaColumna(int columna) const;
    BarrasAporte Barras() const;

    ValoresMatriz Valores() const;

private:
    static bool Valida(const PosicionCelda& posicion);
    static int indice(const PosicionCelda& posicion);
    const VectorIntercambios& vectorDe(const PosicionCelda& posicion) const;
    VectorIntercambios& vectorDe(const PosicionCelda& posicion);
    VectorIntercambios& filaEditable(int toma);
    std::optional<QString> NuevoObjetivoToma(int toma, double objetivo);
    void CambioEnCarbohidratos(int toma, int k, double anterior, double nuevo);
    void CambioEnProteinas(int k, double anterior, double nuevo);
    void CambioEnGrasas(int k, double anterior, double nuevo);
    // Aportes de hidratos y después de proteínas; cada resto nuevo vuelve a
    // repartir su vector.
    void CalculaAportes();
    void CalculaContaminacionHC();
    void CalculaContaminacionP();
    void NuevoResto(VectorIntercambios& v, double resto, bool& error);

    std::array<VectorIntercambios, kTomasDia + 1> filas_;
    VectorIntercambios proteinas_;
    VectorIntercambios grasas_;
    RepartoSugerido sugerido_{};
    RepartoInicial inicial_;
    std::optional<int> patron_;
    std::optional<PosicionCelda> seleccionada_;
    double proteinasDeHidratos_ = 0;
    double grasasDeHidratos_ = 0;
    double grasasDeProteinas_ = 0;
    std::array<bool, kTomasDia + 1> usadas_{};
    bool repartida_ = false;  // ya pasó por Reparte: los aportes tienen sentido
    bool errorProteinas_ = false;
    bool errorGrasas_ = false;
};

}  // namespace trofalia::diets
