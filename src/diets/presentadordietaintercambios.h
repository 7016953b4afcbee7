#pragma once
// El asistente de la dieta por intercambios sin widgets: el diseño de un día
// de un estudio, de la elección del patrón a la matriz de intercambios y su
// terminación.
//
// Es dueño del cálculo de la dieta (CalculoDieta), de la lista de
// complementos del diseño (que se conserva mientras el asistente siga con el
// mismo día) y de la matriz (MatrizIntercambios). Lleva la página en curso
// (0..3) y solo deja pasar de una a otra por los botones del asistente y
// cuando lo permiten sus reglas. La ventana enlaza sus controles con esta
// clase y muestra los avisos que devuelve.
//
// Lee y escribe en la base por el almacén de intercambios; sus fallos lanzan
// core::ErrorBaseDeDatos y, al terminar, la transacción deja la base como
// estaba.

#include <QSqlDatabase>
#include <QString>
#include <QVector>
#include <optional>
#include <vector>

#include "diets/almacenintercambios.h"
#include "diets/disenointercambios.h"
#include "diets/matrizintercambios.h"

namespace trofalia::diets {

enum class PaginaAsistente {
    Eleccion = 0,      // "Elección de dietas"
    Distribucion = 1,  // "Distribución calórica de la dieta"
    RepartoInicial = 2,
    Matriz = 3,
};

inline const QString kTituloPatronSinReparto = QStringLiteral("AVISO");
inline const QString kValorNoNumerico =
    QStringLiteral("El valor escrito no es un número. Se recupera el último valor aceptado.");

enum class EstadoGrabacionPatron { SinNombre, NombreRepetido, Grabado };

struct GrabacionPatron {
    EstadoGrabacionPatron estado = EstadoGrabacionPatron::SinNombre;
    Aviso aviso;  // NOMBRE REPETIDO o PATRON GRABADO
};

// Terminar: o un aviso (la dieta es incoherente y no se escribe nada) o el
// día escrito.
struct TerminoDiseno {
    std::optional<Aviso> aviso;
    std::optional<DiaDisenado> dia;
};

class PresentadorDietaIntercambios {
public:
    explicit PresentadorDietaIntercambios(QSqlDatabase db);

    // Empieza un diseño para el día del estudio: el cálculo, los
    // complementos y la matriz vuelven a su estado inicial, se leen los
    // patrones (el primero elegido) y se va a la primera página.
    void Abrir(int idPaciente, int idEncuesta, int dia);
    int idPaciente() const { return idPaciente_; }
    int idEncuesta() const { return idEncuesta_; }
    int dia() const { return dia_; }

    PaginaAsistente pagina() const { return pagina_; }

    // Los patrones por nombre y el elegido en la lista.
    const QVector<ResumenPatron>& patrones() const { return patrones_; }
    std::optional<int> idPatronElegido() const { return idPatronElegido_; }
    void EligePatron(int idPatron);
    QString DescripcionElegido() const;

    // "Iniciar la distribución calórica": carga el patrón elegido, olvida
    // el reparto de proteínas y grasas de la matriz y va a la página 1. Solo
    // las filas de las tomas que pasan a usarse o a no usarse cambian (y
    // pierden sus bloqueos). Un patrón que ya no existe deja todo como estaba
    // (false).
    bool Inicia();
    // "Volver a la distribución calórica": solo cuando ya se cargó un patrón.
    bool PuedeVolverADistribucion() const { return patronCargado_; }
    bool VuelveADistribucion();
    // "Reparto inicial de intercambios": solo con las tomas repartidas al 100 %.
    bool PuedeRepartoInicial() const { return calculo_.RepartoCompleto(); }
    bool RepartoInicialPulsado();
    const RepartoInicial& repartoInicial() const { return inicial_; }
    // "Reparto final de intercambios": lee el reparto sugerido del patrón
    // elegido, reparte la matriz y va a la página 3. Devuelve los avisos que
    // hay que mostrar por orden (patrón sin reparto, correcciones
    // automáticas).
    std::vector<Aviso> RepartoFinal();
    // Los botones "<<": de la página 1 a la 0, de la 2 a la 1 y de la 3 a la 2.
    void Retrocede();

    // Marcar o desmarcar una toma, o darle un reparto que la desmarca,
    // también activa o desactiva su fila de la matriz (y la fila pierde sus
    // bloqueos); si la toma sigue como estaba, la matriz no se toca.
    std::optional<Aviso> MarcaToma(int toma, bool usada);
    std::optional<Aviso> FijaReparto(int toma, double porcentaje);

    CalculoDieta& calculo() { return calculo_; }
    const CalculoDieta& calculo() const { return calculo_; }
    MatrizIntercambios& matriz() { return matriz_; }
    const MatrizIntercambios& matriz() const { return matriz_; }

    // Complementos: el catálogo se lee la primera vez que se pide.
    const QVector<ComplementoCatalogo>& CatalogoComplementos();
    ListaComplementos& complementos() { return complementos_; }
    const ListaComplementos& complementos() const { return complementos_; }
    // Pasa al cálculo lo que aportan los complementos de la lista y sus tomas.
    void AplicaComplementos();

    // "Grabar matriz" con el nombre que dio el usuario (se recorta). Sin
    // nombre no se hace nada; con uno repetido se devuelve el aviso para
    // volver a pedirlo; grabado, la lista se rehace con el patrón nuevo
    // elegido y en uso.
    GrabacionPatron GrabaPatronComo(const QString& nombre);

    // "Finalizar diseño de intercambio": rechazado si la dieta es
    // incoherente; si no, escribe el día en una transacción.
    TerminoDiseno Termina();

private:
    void leePatrones();
    void activaSiCambia(int toma, bool antes);

    QSqlDatabase db_;
    int idPaciente_ = 0;
    int idEncuesta_ = 0;
    int dia_ = 0;
    PaginaAsistente pagina_ = PaginaAsistente::Eleccion;
    QVector<ResumenPatron> patrones_;
    std::optional<int> idPatronElegido_;
    bool patronCargado_ = false;
    CalculoDieta calculo_;
    ListaComplementos complementos_;
    MatrizIntercambios matriz_;
    RepartoInicial inicial_;
    std::optional<QVector<ComplementoCatalogo>> catalogo_;
    // El patrón en uso y la clave con que se reparte la matriz, que cambia
    // cada vez que se reparte con otro patrón (y entonces la matriz vacía sus
    // filas). Un patrón recién grabado a partir de la matriz pasa a estar en
    // uso con la misma clave: la matriz ya es la suya y no se vacía; volver
    // después a cualquier otro patrón, también al de antes, la vacía.
    std::optional<int> idPatronEnUso_;
    int claveReparto_ = 0;
};

}  // namespace trofalia::diets
