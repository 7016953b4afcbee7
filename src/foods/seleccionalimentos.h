#pragma once
// La selección de alimentos para una toma: las listas de alimentos (todos,
// por grupo con los «Más utilizados» de la ingesta, por grupo de intercambio,
// por marca, y la búsqueda por nombre sin distinguir mayúsculas ni tildes),
// las medidas caseras del alimento elegido y la cantidad en cada unidad
// (gramos brutos o comestibles, raciones, medidas, intercambios de hidratos,
// proteínas y grasas), con lo que se entrega a la toma al agregarlo.
//
// CatalogoAlimentos es la lista de alimentos que se pueden elegir, tomada de
// las instantáneas cargadas al arrancar (DatosGlobales): solo están los
// alimentos con hidratos, proteínas y grasas (componentes 10, 4 y 5). Se
// vuelve a construir cuando se recargan esas instantáneas (un alimento nuevo
// del usuario, por ejemplo).
//
// SeleccionAlimento guarda el estado de la ventana de selección como números,
// ids y los textos de sus casillas; la ventana solo enlaza sus controles con
// él. Trabaja sobre un catálogo que debe vivir más que ella. Cada casilla
// conserva su último texto aceptado: un texto no numérico vuelve a él. Lee la
// base (medidas de un alimento, más utilizados de una ingesta) y deja pasar
// core::ErrorBaseDeDatos.

#include <QHash>
#include <QSqlDatabase>
#include <QString>
#include <QVector>
#include <array>
#include <optional>

#include "foods/conversiones.h"
#include "foods/datosglobales.h"

namespace trofalia::foods {

// Un alimento que se puede elegir. Hidratos, proteínas y grasas por 100 g
// comestibles; un valor negativo es un código (-1 sin dato, -2 trazas).
struct AlimentoSeleccionable {
    int id = 0;
    QString codigo;
    QString nombre;
    QString clave;  // el nombre plegado para buscar
    double racion = 0;
    double comestible = 100;
    int idGrupo = 0;
    int idGrupo2 = 0;
    double hidratos = 0;
    double proteinas = 0;
    double grasas = 0;
};

// Un grupo de alimentos, de intercambio o una marca comercial.
struct GrupoSeleccion {
    int id = 0;
    int codigo = 0;
    QString nombre;
};

// El código del grupo de los alimentos más utilizados en la ingesta.
inline constexpr int kCodigoGrupoMasUtilizados = 0;
// Cuántos alimentos lista ese grupo como mucho.
inline constexpr int kMaximoMasUtilizados = 24;

class CatalogoAlimentos {
public:
    explicit CatalogoAlimentos(const DatosGlobales& datos);

    // Todos, por nombre sin distinguir mayúsculas ni tildes.
    const QVector<AlimentoSeleccionable>& alimentos() const { return alimentos_; }
    const AlimentoSeleccionable* Busca(int id) const;

    // Por código; el primero es el de los más utilizados.
    const QVector<GrupoSeleccion>& grupos() const { return grupos_; }
    const QVector<GrupoSeleccion>& gruposIntercambio() const { return gruposIntercambio_; }
    const QVector<GrupoSeleccion>& marcas() const { return marcas_; }

    // Ids por nombre. Un alimento es de una marca cuando su nombre lleva "("
    // seguido del nombre de la marca.
    QVector<int> Todos() const;
    QVector<int> DelGrupo(int idGrupo) const;
    QVector<int> DelGrupoIntercambio(int idGrupo2) const;
    QVector<int> DeLaMarca(int idMarca) const;
    // Los de `ids` que se pueden elegir, en el mismo orden y como mucho
    // `maximo`.
    QVector<int> Elegibles(const QVector<int>& ids, int maximo) const;
    // Los de `ids` cuyo nombre contiene todas las palabras tecleadas.
    QVector<int> Filtra(const QVector<int>& ids, const QString& texto) const;

private:
    QVector<AlimentoSeleccionable> alimentos_;
    QHash<int, int> posicion_;  // id -> índice en alimentos_
    QVector<GrupoSeleccion> grupos_;
    QVector<GrupoSeleccion> gruposIntercambio_;
    QVector<GrupoSeleccion> marcas_;
};

// Una medida casera del alimento elegido.
struct MedidaCasera {
    int idMedida = 0;
    QString nombre;
    int imagen = 0;     // KeyMedida: la imagen de la medida
    double gramos = 0;  // gramos brutos de una medida (RacionHabitual)
    bool habitual = false;
};

// Las medidas caseras de un alimento, por id de medida.
QVector<MedidaCasera> MedidasDeAlimento(const QSqlDatabase& db, int idAlimento);

// Cómo se listan los alimentos (las pestañas de la ventana).
enum class FormaDeListar { SinAgrupar, Agrupados, DeIntercambios, PorMarca };

// Las casillas de cantidad.
enum class Casilla { Ingesta, Racion, Medidas, Hidratos, Proteinas, Grasas };
inline constexpr int kNumeroCasillas = 6;
// La casilla de gramos admite como mucho estos caracteres.
inline constexpr int kMaximoCaracteresIngesta = 6;

// Lo que se entrega a la toma al agregar un alimento.
struct AlimentoElegido {
    char tipo = 'A';
    int id = 0;
    QString nombre;
    double gramosBrutos = 0;       // redondeados a la décima, como se muestran
    double porcionComestible = 1;  // Comestible / 100
    QString intercambiosHidratos;  // los textos de las casillas de intercambios
    QString intercambiosProteinas;
    QString intercambiosGrasas;
};

// Resultado de «Agrega»: el alimento, o el mensaje que la ventana muestra.
struct ResultadoAgrega {
    enum class Estado {
        Agregado,          // se entrega; la ventana vuelve a la lista
        CantidadNoValida,  // error: la ventana selecciona la casilla de gramos
        SinAlimento,       // aviso: no hay alimento elegido
    };
    Estado estado = Estado::SinAlimento;
    std::optional<AlimentoElegido> alimento;
    QString titulo;  // vacío: el título de la aplicación
    QString mensaje;
};

class SeleccionAlimento {
public:
    SeleccionAlimento(QSqlDatabase db, const CatalogoAlimentos& catalogo, Declaracion declaracion);

    const CatalogoAlimentos& catalogo() const { return catalogo_; }

    // La ingesta de la toma que se compone (su código).
    void Abrir(int codigoIngesta);
    int codigoIngesta() const { return codigoIngesta_; }

    // Listas. Cambiar la forma quita el grupo, el alimento, la búsqueda y las
    // cantidades; «Agrupados» elige el primer grupo tras el de los más
    // utilizados, «De intercambios» y «Por marca» el primero de los suyos.
    void CambiaForma(FormaDeListar forma);
    FormaDeListar forma() const { return forma_; }
    // El grupo (de alimentos, de intercambio o marca, según la forma); sin
    // grupo se listan todos.
    void SeleccionaGrupo(std::optional<int> idGrupo);
    std::optional<int> grupo() const { return grupo_; }
    // Lo tecleado en el nombre: la lista se queda con los alimentos que
    // contienen todas las palabras, sin mayúsculas ni tildes.
    void BuscaPorNombre(const QString& texto);
    const QVector<int>& lista() const { return lista_; }

    // El alimento elegido: carga su ración, sus medidas (la habitual elegida)
    // y recalcula todo desde la cantidad; sin alimento, se vacía todo.
    void SeleccionaAlimento(std::optional<int> idAlimento);
    const AlimentoSeleccionable* alimento() const { return alimento_; }
    bool cantidadesActivas() const { return alimento_ != nullptr; }

    const QVector<MedidaCasera>& medidas() const { return medidas_; }
    // Índice de la medida elegida; -1 si el alimento no tiene medidas.
    int medidaElegida() const { return medidaElegida_; }
    // Elegir una medida pone sus gramos y cuántas medidas son la cantidad.
    void EligeMedida(int indice);

    // El texto de una casilla (el último aceptado).
    QString texto(Casilla casilla) const { return textos_[static_cast<int>(casilla)]; }
    // Intro en una casilla: un número se acepta y se recalcula lo demás; un
    // texto no numérico vuelve al último aceptado; una casilla de intercambios
    // de un macronutriente sin valor positivo se vacía.
    void Acepta(Casilla casilla, const QString& texto);

    // Gramos comestibles o brutos. Cambiarla convierte la cantidad; quien
    // llama guarda la preferencia para el resto de la sesión.
    Declaracion declaracion() const { return declaracion_; }
    void CambiaDeclaracion(Declaracion declaracion);

    // Textos de la ventana para el alimento elegido (vacíos sin alimento).
    QString textoUsarComestible() const;    // la casilla de verificación
    QString ayudaUsarComestible() const;    // su ayuda emergente
    QString textoRacionTipo() const;        // la ración, g brutos
    QString textoRacionComestible() const;  // la ración, g comestibles
    bool racionComestibleVisible() const;
    QString textoGramosMedida() const;       // gramos de la medida elegida
    QString textoPorcionComestible() const;  // Comestible / 100

    // «Agrega» con el texto que hay en la casilla de gramos: lo acepta como
    // Intro y, si hay alimento y una cantidad positiva, lo entrega y vacía
    // el alimento y las cantidades.
    ResultadoAgrega Agrega(const QString& textoIngesta);

private:
    void actualizaLista();
    void vaciaCantidades();
    void recalcula(Casilla cambiada, double valor);
    void ponNumero(Casilla casilla, std::optional<double> valor);
    void ponIntercambios();
    double valorMacro(Casilla casilla) const;

    QSqlDatabase db_;
    const CatalogoAlimentos& catalogo_;
    Declaracion declaracion_;
    int codigoIngesta_ = 0;
    FormaDeListar forma_ = FormaDeListar::SinAgrupar;
    std::optional<int> grupo_;
    QString busqueda_;
    QVector<int> listaGrupo_;
    QVector<int> lista_;

    const AlimentoSeleccionable* alimento_ = nullptr;
    QVector<MedidaCasera> medidas_;
    int medidaElegida_ = -1;
    double cantidad_ = 0;  // Q, en la declaración actual
    std::array<QString, kNumeroCasillas> textos_;
};

}  // namespace trofalia::foods
