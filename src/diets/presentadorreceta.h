#pragma once
// Las recetas sin ventanas: el panel «Lista de Recetas» (buscar una receta
// por grupo y por nombre, decir la cantidad, ver sus ingredientes para esa
// cantidad, entregarla entera o alimento por alimento a la toma que se
// compone, renombrarla y eliminarla) y el diálogo «Grabación de Receta» (la
// receta en que se graban los alimentos de una toma: una existente o una
// nueva, con su descripción y sus grupos).
//
// Las ventanas solo enlazan sus controles con estas clases. Lo que el usuario
// debe corregir lanza core::ErrorFormulario (también una receta que se
// contiene a sí misma); los fallos de la base, core::ErrorBaseDeDatos.

#include <QSet>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>
#include <optional>

#include "diets/presentadorcomposicion.h"
#include "diets/recetas.h"

namespace trofalia::diets {

inline const QString kSinCantidadReceta =
    QStringLiteral("No ha especificado una cantidad para la receta!");
inline const QString kSeleccioneReceta = QStringLiteral("Debe seleccionar una receta");
inline const QString kRecetaRenombrada = QStringLiteral("Receta renombrada");
inline const QString kRecetaEliminada = QStringLiteral("Receta eliminada");
inline const QString kRecetaOcultada =
    QStringLiteral("Receta retirada de las listas. Se conserva en los estudios que la usan.");

// Lo que el panel entrega a la toma.
struct EntregaReceta {
    enum class Estado { Entregada, SinReceta, CantidadNoValida };
    Estado estado = Estado::SinReceta;
    QString mensaje;
    // La receta entera (tipo 'R') o cada uno de sus alimentos (tipo 'A').
    QVector<EntradaElemento> elementos;
    int idReceta = 0;
};

class PresentadorSeleccionReceta {
public:
    explicit PresentadorSeleccionReceta(ComposicionReceta composicion);

    // Lee los grupos, las recetas y el nombre de la ingesta `codigoIngesta`;
    // vuelve a «Todos», sin búsqueda y sin receta elegida.
    void Carga(const QSqlDatabase& db, int codigoIngesta);

    const QString& nombreIngesta() const { return nombreIngesta_; }
    const QVector<GrupoRecetas>& grupos() const { return grupos_; }
    std::optional<int> grupo() const { return grupo_; }
    // Sin grupo: todas las recetas.
    void SeleccionaGrupo(std::optional<int> idGrupo);
    // Cada palabra tecleada debe estar en el nombre, sin mirar tildes ni
    // mayúsculas.
    void BuscaPorNombre(const QString& texto);
    // Ids de las recetas que se listan, en su orden.
    const QVector<int>& lista() const { return lista_; }
    const RecetaListada* Busca(int idReceta) const;

    // Elegir una receta lee sus elementos y pone su peso total como cantidad.
    void Elige(const QSqlDatabase& db, std::optional<int> idReceta);
    const RecetaListada* receta() const;
    // La cantidad tecleada (Intro): los ingredientes se muestran para ella.
    void CambiaCantidad(const QString& texto);
    double cantidad() const { return cantidad_; }
    QString textoCantidad() const;
    // "Receta entera: 1214 g (comestible: 87 %)"; vacío sin receta.
    QString TextoReceta() const;
    // "- Pan blanco - 150 g": cada elemento con sus gramos para la cantidad
    // (con un decimal como mucho); una receta dentro lleva "(receta)".
    QStringList LineasComposicion() const;

    // «Agrega»: la receta entera. «Agrega alimentos»: sus alimentos, también
    // los de las recetas que lleva dentro, cada uno con su parte de la
    // cantidad. En los dos casos la receta deja de estar elegida.
    EntregaReceta Agrega(const QString& textoCantidad);
    EntregaReceta AgregaAlimentos(const QString& textoCantidad);

    // Renombrar y eliminar necesitan una receta elegida.
    std::optional<QString> ImpideEditar() const;
    QString PreguntaRenombrar() const;
    // Falso si el nombre nuevo está vacío o es el de siempre. Después vuelve a
    // cargar las listas con la receta elegida.
    bool Renombra(const QSqlDatabase& db, const QString& nuevo);
    // Las recetas de la toma que se compone, grabadas o no: eliminar una de
    // ellas la oculta en lugar de borrarla, como a las que usa la base.
    void PonRecetasDeLaToma(std::function<QSet<int>()> recetas) {
        recetasDeLaToma_ = std::move(recetas);
    }
    // La pregunta dice dónde se usa la receta, si se usa.
    QString PreguntaEliminar(const QSqlDatabase& db) const;
    // El mensaje final; después vuelve a cargar las listas.
    QString Elimina(const QSqlDatabase& db);

private:
    void filtra();
    void olvidaReceta();
    double recetaEntera(const QString& textoCantidad, EntregaReceta& entrega) const;

    ComposicionReceta composicion_;
    int codigoIngesta_ = 0;
    QString nombreIngesta_;
    QVector<GrupoRecetas> grupos_;
    QVector<RecetaListada> recetas_;
    std::optional<int> grupo_;
    QStringList palabras_;
    QVector<int> lista_;
    std::optional<int> elegida_;
    ElementosDeRecetas elementos_;
    double cantidad_ = 0;
    std::function<QSet<int>()> recetasDeLaToma_;
    bool enLaToma(int idReceta) const;
};

inline const QString kPreguntaDescripcion =
    QStringLiteral("No ha introducido una descripción para la receta. ¿Desea introducirla ahora?");
inline const QString kPreguntaSobreescribir =
    QStringLiteral("La receta ya existe. ¿Desea sobreescribirla?");
inline const QString kRecetaActualizada = QStringLiteral("Receta actualizada");
inline const QString kRecetaGrabada = QStringLiteral("Receta grabada");

class PresentadorGrabacionReceta {
public:
    // Los grupos, los nombres de las recetas y, si existe, la receta propuesta
    // como la actual.
    void Abre(const QSqlDatabase& db, std::optional<int> propuesta);

    const QVector<GrupoRecetas>& grupos() const { return grupos_; }
    // Las recetas que se pueden sobrescribir, por nombre.
    struct RecetaExistente {
        int id = 0;
        QString nombre;
    };
    const QVector<RecetaExistente>& recetas() const { return recetas_; }
    std::optional<int> actual() const { return actual_; }

    // Elegir un nombre de la lista hace actual esa receta: su descripción y
    // sus grupos. Teclear un nombre es una receta nueva: se vacía la
    // descripción y los grupos marcados siguen.
    void EligeReceta(const QSqlDatabase& db, int idReceta);
    void TecleaNombre();
    const QString& descripcion() const { return descripcion_; }
    bool Marcado(int idGrupo) const { return marcados_.contains(idGrupo); }
    void Marca(int idGrupo, bool marcado);

    // Antes de grabar: lo que impide hacerlo (sin grupos, sin nombre), si
    // hay que preguntar por la descripción vacía y si se sobrescribe una
    // receta.
    std::optional<QString> Impide(const QString& nombre) const;
    static bool FaltaDescripcion(const QString& descripcion);
    bool Sobrescribe() const { return actual_.has_value(); }

    struct Grabacion {
        int idReceta = 0;
        QString mensaje;
    };
    // La cabecera, los grupos marcados y `filas` como elementos, todo o nada.
    Grabacion Graba(const QSqlDatabase& db, const QString& nombre, const QString& descripcion,
                    const QVector<FilaComposicion>& filas);

private:
    QVector<GrupoRecetas> grupos_;
    QVector<RecetaExistente> recetas_;
    std::optional<int> actual_;
    QString descripcion_;
    QVector<int> marcados_;
};

}  // namespace trofalia::diets
