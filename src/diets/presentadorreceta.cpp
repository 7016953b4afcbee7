#include "diets/presentadorreceta.h"

#include <QHash>
#include <QSet>
#include <algorithm>
#include <functional>
#include <utility>

#include "core/basededatos.h"
#include "core/errorformulario.h"
#include "core/numeros.h"
#include "core/textobusqueda.h"
#include "foods/motorcomposicion.h"
#include "foods/nutrientes.h"

namespace trofalia::diets {

using foods::kComponenteGrasas;
using foods::kComponenteHidratos;
using foods::kComponenteProteinas;

namespace {

// Las cantidades entregadas llevan un decimal, como se muestran.
double UnDecimal(double gramos) {
    return core::FormatoNumero(gramos, QStringLiteral("0.0")).toDouble();
}

QString Gramos(double gramos) {
    return core::FormatoNumero(gramos, QStringLiteral("0.#"));
}

QString Cuenta(int n, const QString& singular, const QString& plural) {
    return QStringLiteral("%1 %2").arg(n).arg(n == 1 ? singular : plural);
}

double Positivo(double valor) {
    return valor > 0 ? valor : 0;
}

}  // namespace

PresentadorSeleccionReceta::PresentadorSeleccionReceta(ComposicionReceta composicion)
    : composicion_(std::move(composicion)) {}

void PresentadorSeleccionReceta::Carga(const QSqlDatabase& db, int codigoIngesta) {
    codigoIngesta_ = codigoIngesta;
    nombreIngesta_ =
        core::ValorEscalar(db, QStringLiteral("SELECT Nombre FROM mIngestaGrupos WHERE id = ?"),
                           {codigoIngesta})
            .toString();
    grupos_ = LeeGruposRecetas(db);
    recetas_ = LeeRecetas(db);
    grupo_.reset();
    palabras_.clear();
    olvidaReceta();
    filtra();
}

void PresentadorSeleccionReceta::SeleccionaGrupo(std::optional<int> idGrupo) {
    grupo_ = idGrupo;
    filtra();
}

void PresentadorSeleccionReceta::BuscaPorNombre(const QString& texto) {
    palabras_ = core::PalabrasDeBusqueda(texto);
    filtra();
}

void PresentadorSeleccionReceta::filtra() {
    lista_.clear();
    for (const RecetaListada& r : recetas_) {
        if (grupo_ && !r.grupos.contains(*grupo_)) {
            continue;
        }
        if (std::all_of(palabras_.cbegin(), palabras_.cend(),
                        [&](const QString& palabra) { return r.clave.contains(palabra); })) {
            lista_.push_back(r.id);
        }
    }
}

const RecetaListada* PresentadorSeleccionReceta::Busca(int idReceta) const {
    const auto r = std::find_if(recetas_.cbegin(), recetas_.cend(),
                                [&](const RecetaListada& x) { return x.id == idReceta; });
    return r == recetas_.cend() ? nullptr : &*r;
}

const RecetaListada* PresentadorSeleccionReceta::receta() const {
    return elegida_ ? Busca(*elegida_) : nullptr;
}

void PresentadorSeleccionReceta::olvidaReceta() {
    elegida_.reset();
    elementos_.clear();
    cantidad_ = 0;
}

void PresentadorSeleccionReceta::Elige(const QSqlDatabase& db, std::optional<int> idReceta) {
    olvidaReceta();
    const RecetaListada* r = idReceta ? Busca(*idReceta) : nullptr;
    if (r == nullptr) {
        return;
    }
    elementos_ = LeeElementosReceta(db, r->id);
    elegida_ = r->id;
    cantidad_ = r->total;
}

void PresentadorSeleccionReceta::CambiaCantidad(const QString& texto) {
    if (elegida_) {
        cantidad_ = std::max(core::NumeroTecleado(texto).value_or(0), 0.0);
    }
}

QString PresentadorSeleccionReceta::textoCantidad() const {
    return elegida_ ? Gramos(cantidad_) : QString();
}

QString PresentadorSeleccionReceta::TextoReceta() const {
    const RecetaListada* r = receta();
    if (r == nullptr) {
        return {};
    }
    const double comestible = r->total > 0 ? r->neto / r->total * 100 : 0;
    return QStringLiteral("Receta entera: %1 g (comestible: %2 %)")
        .arg(Gramos(r->total), core::FormatoNumero(comestible, QStringLiteral("0")));
}

QStringList PresentadorSeleccionReceta::LineasComposicion() const {
    const RecetaListada* r = receta();
    if (r == nullptr) {
        return {};
    }
    const double escala = r->total > 0 ? cantidad_ / r->total : 0;
    QStringList lineas;
    for (const ElementoDeReceta& e : elementos_.value(r->id)) {
        lineas << QStringLiteral("- %1%2 - %3 g")
                      .arg(e.nombre, e.tipo == u'R' ? QStringLiteral(" (receta)") : QString(),
                           Gramos(e.cantidad * escala));
    }
    return lineas;
}

double PresentadorSeleccionReceta::recetaEntera(const QString& textoCantidad,
                                                EntregaReceta& entrega) const {
    const RecetaListada* r = receta();
    if (r == nullptr) {
        entrega.estado = EntregaReceta::Estado::SinReceta;
        entrega.mensaje = kSeleccioneReceta;
        return 0;
    }
    const double q = UnDecimal(core::NumeroTecleado(textoCantidad).value_or(0));
    if (!(q > 0)) {
        entrega.estado = EntregaReceta::Estado::CantidadNoValida;
        entrega.mensaje = kSinCantidadReceta;
        return 0;
    }
    if (!(r->total > 0)) {
        throw core::ErrorFormulario({kRecetaSinComponentes});
    }
    entrega.estado = EntregaReceta::Estado::Entregada;
    entrega.idReceta = r->id;
    return q;
}

EntregaReceta PresentadorSeleccionReceta::Agrega(const QString& textoCantidad) {
    EntregaReceta entrega;
    const double q = recetaEntera(textoCantidad, entrega);
    if (entrega.estado != EntregaReceta::Estado::Entregada) {
        return entrega;
    }
    const RecetaListada& r = *receta();
    foods::VectorNutrientes v{};
    try {
        v = composicion_(r.id, q);
    } catch (const foods::ErrorRecetaCircular& error) {
        throw core::ErrorFormulario({error.mensaje()});
    }
    EntradaElemento e;
    e.tipo = u'R';
    e.id = r.id;
    e.nombre = r.nombre;
    e.cantidad = q;
    e.fraccionComestible = r.neto / r.total;
    // Un intercambio son 10 g del macronutriente.
    e.hc = Positivo(foods::Componente(v, kComponenteHidratos).cantidad() / 10);
    e.p = Positivo(foods::Componente(v, kComponenteProteinas).cantidad() / 10);
    e.g = Positivo(foods::Componente(v, kComponenteGrasas).cantidad() / 10);
    entrega.elementos.push_back(e);
    olvidaReceta();
    return entrega;
}

EntregaReceta PresentadorSeleccionReceta::AgregaAlimentos(const QString& textoCantidad) {
    EntregaReceta entrega;
    const double q = recetaEntera(textoCantidad, entrega);
    if (entrega.estado != EntregaReceta::Estado::Entregada) {
        return entrega;
    }
    const RecetaListada& r = *receta();
    // Gramos de cada alimento, en el orden en que aparecen; las recetas de
    // dentro se abren con su parte.
    QVector<ElementoDeReceta> alimentos;
    QHash<int, int> posicion;
    QSet<int> abiertas;
    const std::function<void(int, double)> abre = [&](int idReceta, double escala) {
        if (abiertas.contains(idReceta)) {
            const RecetaListada* ciclo = Busca(idReceta);
            throw core::ErrorFormulario(
                {QStringLiteral("La receta «%1» se contiene a sí misma.")
                     .arg(ciclo != nullptr ? ciclo->nombre : QString::number(idReceta))});
        }
        abiertas.insert(idReceta);
        const QVector<ElementoDeReceta> lista = elementos_.value(idReceta);
        for (const ElementoDeReceta& e : lista) {
            if (e.tipo == u'A') {
                const auto ya = posicion.constFind(e.id);
                if (ya == posicion.constEnd()) {
                    posicion.insert(e.id, static_cast<int>(alimentos.size()));
                    alimentos.push_back(e);
                    alimentos.back().cantidad = e.cantidad * escala;
                } else {
                    alimentos[*ya].cantidad += e.cantidad * escala;
                }
            } else if (e.tipo == u'R') {
                double total = 0;
                for (const ElementoDeReceta& dentro : elementos_.value(e.id)) {
                    total += dentro.cantidad;
                }
                if (total > 0) {
                    abre(e.id, escala * e.cantidad / total);
                }
            }
        }
        abiertas.remove(idReceta);
    };
    abre(r.id, q / r.total);

    for (const ElementoDeReceta& a : alimentos) {
        EntradaElemento e;
        e.tipo = u'A';
        e.id = a.id;
        e.nombre = a.nombre;
        e.cantidad = UnDecimal(a.cantidad);
        e.fraccionComestible = a.fraccionComestible;
        e.grupo = a.grupo;
        e.grupo2 = a.grupo2;
        e.intercambiosPorGramo = {a.macros[0] * e.fraccionComestible / 1000,
                                  a.macros[1] * e.fraccionComestible / 1000,
                                  a.macros[2] * e.fraccionComestible / 1000};
        const double comestibles = e.cantidad * e.fraccionComestible;
        e.hc = a.macros[0] * comestibles / 1000;
        e.p = a.macros[1] * comestibles / 1000;
        e.g = a.macros[2] * comestibles / 1000;
        entrega.elementos.push_back(e);
    }
    olvidaReceta();
    return entrega;
}

std::optional<QString> PresentadorSeleccionReceta::ImpideEditar() const {
    if (receta() == nullptr) {
        return kSeleccioneReceta;
    }
    return std::nullopt;
}

QString PresentadorSeleccionReceta::PreguntaRenombrar() const {
    const RecetaListada* r = receta();
    return QStringLiteral("Ingrese el nuevo nombre para \n\n") + (r ? r->nombre : QString());
}

bool PresentadorSeleccionReceta::Renombra(const QSqlDatabase& db, const QString& nuevo) {
    const RecetaListada* r = receta();
    if (r == nullptr) {
        throw core::ErrorFormulario({kSeleccioneReceta});
    }
    const QString limpio = nuevo.trimmed();
    if (limpio.isEmpty() || limpio == r->nombre.trimmed()) {
        return false;
    }
    const int id = r->id;
    RenombraReceta(db, id, limpio);
    Carga(db, codigoIngesta_);
    Elige(db, id);
    return true;
}

QString PresentadorSeleccionReceta::PreguntaEliminar(const QSqlDatabase& db) const {
    const RecetaListada* r = receta();
    if (r == nullptr) {
        throw core::ErrorFormulario({kSeleccioneReceta});
    }
    QString pregunta = QStringLiteral("Confirme la eliminación de \n\n") + r->nombre;
    UsosReceta usos = LeeUsosReceta(db, r->id);
    usos.enComposicion = enLaToma(r->id);
    if (!usos.usada()) {
        return pregunta;
    }
    QStringList donde;
    if (usos.enComposicion) {
        donde << QStringLiteral("está en la ingesta que se compone");
    }
    if (usos.tomas > 0) {
        donde << QStringLiteral("se usa en %1 de %2")
                     .arg(Cuenta(usos.tomas, QStringLiteral("ingesta"), QStringLiteral("ingestas")),
                          Cuenta(usos.estudios, QStringLiteral("estudio"),
                                 QStringLiteral("estudios")));
    }
    if (usos.recetas > 0) {
        donde << QStringLiteral("forma parte de %1")
                     .arg(
                         Cuenta(usos.recetas, QStringLiteral("receta"), QStringLiteral("recetas")));
    }
    pregunta += QStringLiteral(
                    "\n\nLa receta %1. No se borrará: dejará de aparecer en las listas de "
                    "recetas y se conservará donde se usa.")
                    .arg(donde.join(QStringLiteral(" y ")));
    return pregunta;
}

QString PresentadorSeleccionReceta::Elimina(const QSqlDatabase& db) {
    const RecetaListada* r = receta();
    if (r == nullptr) {
        throw core::ErrorFormulario({kSeleccioneReceta});
    }
    const ResultadoEliminar resultado = EliminaReceta(db, r->id, enLaToma(r->id));
    Carga(db, codigoIngesta_);
    return resultado == ResultadoEliminar::Borrada ? kRecetaEliminada : kRecetaOcultada;
}

bool PresentadorSeleccionReceta::enLaToma(int idReceta) const {
    return recetasDeLaToma_ && recetasDeLaToma_().contains(idReceta);
}

// --- Grabación de Receta ---------------------------------------------------------

void PresentadorGrabacionReceta::Abre(const QSqlDatabase& db, std::optional<int> propuesta) {
    grupos_ = LeeGruposRecetas(db);
    recetas_.clear();
    for (const RecetaListada& r : LeeRecetas(db)) {
        recetas_.push_back({r.id, r.nombre});
    }
    std::stable_sort(recetas_.begin(), recetas_.end(),
                     [](const RecetaExistente& a, const RecetaExistente& b) {
                         return QString::localeAwareCompare(a.nombre, b.nombre) < 0;
                     });
    actual_.reset();
    descripcion_.clear();
    marcados_.clear();
    if (propuesta) {
        EligeReceta(db, *propuesta);
    }
}

void PresentadorGrabacionReceta::EligeReceta(const QSqlDatabase& db, int idReceta) {
    const std::optional<DatosReceta> datos = LeeDatosReceta(db, idReceta);
    if (!datos) {
        TecleaNombre();
        return;
    }
    actual_ = idReceta;
    descripcion_ = datos->descripcion;
    marcados_ = datos->grupos;
}

void PresentadorGrabacionReceta::TecleaNombre() {
    actual_.reset();
    descripcion_.clear();
}

void PresentadorGrabacionReceta::Marca(int idGrupo, bool marcado) {
    marcados_.removeAll(idGrupo);
    if (marcado) {
        marcados_.push_back(idGrupo);
    }
}

std::optional<QString> PresentadorGrabacionReceta::Impide(const QString& nombre) const {
    if (marcados_.isEmpty()) {
        return QStringLiteral("Debe seleccionar al menos un grupo para la receta");
    }
    if (nombre.trimmed().isEmpty()) {
        return QStringLiteral("Debe introducir un nombre para la receta");
    }
    return std::nullopt;
}

bool PresentadorGrabacionReceta::FaltaDescripcion(const QString& descripcion) {
    return descripcion.trimmed().isEmpty();
}

PresentadorGrabacionReceta::Grabacion PresentadorGrabacionReceta::Graba(
    const QSqlDatabase& db, const QString& nombre, const QString& descripcion,
    const QVector<FilaComposicion>& filas) {
    if (const std::optional<QString> impide = Impide(nombre)) {
        throw core::ErrorFormulario({*impide});
    }
    // Los grupos en el orden de la lista.
    DatosReceta datos{nombre, descripcion, {}};
    for (const GrupoRecetas& g : grupos_) {
        if (marcados_.contains(g.id)) {
            datos.grupos.push_back(g.id);
        }
    }
    const int id = GrabaReceta(db, actual_, datos, filas);
    Grabacion grabacion{id, actual_ ? kRecetaActualizada : kRecetaGrabada};
    actual_ = id;
    descripcion_ = datos.descripcion.trimmed();
    return grabacion;
}

}  // namespace trofalia::diets
