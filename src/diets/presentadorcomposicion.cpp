#include "diets/presentadorcomposicion.h"

#include <QHash>
#include <QSet>
#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "core/basededatos.h"
#include "core/errorformulario.h"
#include "core/numeros.h"
#include "core/sqltransaction.h"
#include "diets/menus.h"
#include "diets/recetas.h"
#include "foods/nutrientes.h"

namespace trofalia::diets {

using foods::kComponenteGrasas;
using foods::kComponenteHidratos;
using foods::kComponenteProteinas;

using core::AbreConsulta;
using core::Ejecuta;
using core::ErrorBaseDeDatos;
using core::Instantanea;

namespace {

// Segundo grupo con que una receta llega al panel de intercambios.
constexpr int kGrupoReceta = 15;

QChar LetraDe(const QVariant& valor) {
    const QString texto = valor.toString().trimmed();
    return texto.isEmpty() ? QChar() : texto.at(0).toUpper();
}

// Un elemento (de una toma o de una receta) con lo necesario para su nodo.
struct ElementoArbol {
    QChar tipo;
    int id = 0;
    double cantidad = 0;
    QString nombre;
    int grupo = 0;
};

ElementoArbol LeeElementoArbol(const Instantanea& filas, int i, const QString& columnaId) {
    return {LetraDe(filas.valor(i, QStringLiteral("TipoElemento"))),
            filas.valor(i, columnaId).toInt(),
            filas.valor(i, QStringLiteral("Cantidad")).toDouble(),
            filas.valor(i, QStringLiteral("NombreElemento")).toString(),
            filas.valor(i, QStringLiteral("Grupo")).toInt()};
}

NodoMenu NodoDeElemento(const QString& claveMadre, const ElementoArbol& e, double cantidad) {
    NodoMenu nodo;
    nodo.id = e.id;
    nodo.texto = e.nombre;
    nodo.cantidad = cantidad;
    nodo.clave = claveMadre + QString::number(e.id) + e.tipo;
    nodo.color = core::ColorDeTipo(QString(e.tipo));
    if (e.tipo == u'A') {
        nodo.clase = ClaseNodo::Alimento;
        nodo.imagen = QStringLiteral("G%1").arg(e.grupo);
        nodo.negrita = false;
    } else if (e.tipo == u'R') {
        nodo.clase = ClaseNodo::Receta;
        nodo.imagen = QStringLiteral("R");
    } else {
        nodo.clase = ClaseNodo::Complemento;
        nodo.imagen = QStringLiteral("C");
    }
    return nodo;
}

using Ingredientes = QHash<int, QVector<ElementoArbol>>;

// Abre la receta hasta sus ingredientes, cada uno con su parte de la
// cantidad de la receta. Una receta que se contiene a sí misma no se abre
// otra vez.
void AbreReceta(NodoMenu& receta, const Ingredientes& ingredientes, QSet<int>& abiertas) {
    if (abiertas.contains(receta.id)) {
        return;
    }
    abiertas.insert(receta.id);
    const QVector<ElementoArbol> lista = ingredientes.value(receta.id);
    double suma = 0;
    for (const ElementoArbol& i : lista) {
        suma += i.cantidad;
    }
    const double cantidad = receta.cantidad == -1 ? 100 : receta.cantidad;
    for (const ElementoArbol& i : lista) {
        NodoMenu hijo =
            NodoDeElemento(receta.clave, i, suma > 0 ? cantidad / suma * i.cantidad : 0);
        if (hijo.clase == ClaseNodo::Receta) {
            AbreReceta(hijo, ingredientes, abiertas);
        }
        receta.hijos.push_back(hijo);
    }
    abiertas.remove(receta.id);
}

const NodoMenu* BuscaEn(const NodoMenu& nodo, const QString& clave, const NodoMenu** padre) {
    for (const NodoMenu& hijo : nodo.hijos) {
        if (hijo.clave == clave) {
            if (padre != nullptr) {
                *padre = &nodo;
            }
            return &hijo;
        }
        if (clave.startsWith(hijo.clave)) {
            if (const NodoMenu* encontrado = BuscaEn(hijo, clave, padre)) {
                return encontrado;
            }
        }
    }
    return nullptr;
}

// Número que sigue a la primera `letra` de la clave y que termina en
// `siguiente`.
std::optional<int> NumeroTras(const QString& clave, QChar letra, QChar siguiente) {
    const int inicio = clave.indexOf(letra);
    if (inicio < 0) {
        return std::nullopt;
    }
    int fin = inicio + 1;
    while (fin < clave.size() && clave.at(fin).isDigit()) {
        ++fin;
    }
    if (fin == inicio + 1 || fin >= clave.size() || clave.at(fin) != siguiente) {
        return std::nullopt;
    }
    return clave.mid(inicio + 1, fin - inicio - 1).toInt();
}

double SoloPositivo(double valor) {
    return valor > 0 ? valor : 0;
}

}  // namespace

QString NodoMenu::Etiqueta() const {
    return QString::number(id) + QLatin1Char('|') + core::NumeroATexto(cantidad);
}

ArbolMenu ArbolMenu::Construye(const QSqlDatabase& db, int idEncuesta) {
    ArbolMenu arbol;
    NodoMenu& raiz = arbol.raiz_;
    raiz.clave = QStringLiteral("RAIZ");
    raiz.imagen = QStringLiteral("P");
    raiz.expandido = true;
    const Instantanea paciente = AbreConsulta(
        db,
        QStringLiteral("SELECT p.Nombres, p.Apellidos FROM tEncuesta e JOIN tPaciente p ON p.id "
                       "= e.idPaciente WHERE e.id = ?"),
        {idEncuesta});
    if (!paciente.vacia()) {
        raiz.texto =
            (paciente.valor(0, 0).toString() + QLatin1Char(' ') + paciente.valor(0, 1).toString())
                .toUpper();
    }

    NodoMenu estudio;
    estudio.clase = ClaseNodo::Estudio;
    estudio.id = idEncuesta;
    estudio.clave = raiz.clave + QString::number(idEncuesta) + QLatin1Char('E');
    estudio.texto = core::NombreDeElemento(db, idEncuesta, QStringLiteral("E"));
    estudio.imagen = QStringLiteral("E");
    estudio.expandido = true;
    estudio.color = core::ColorDeTipo(QStringLiteral("E"));

    const Instantanea dias = AbreConsulta(
        db,
        QStringLiteral("SELECT Id, Nombre, idIntercambioAsociado FROM tDieta WHERE idEncuesta = ? "
                       "ORDER BY Dia"),
        {idEncuesta});
    QHash<int, int> posicionDia;
    for (int i = 0; i < dias.filas(); ++i) {
        NodoMenu dia;
        dia.clase = ClaseNodo::Dia;
        dia.id = dias.valor(i, 0).toInt();
        dia.clave = estudio.clave + QString::number(dia.id) + QLatin1Char('D');
        dia.texto = dias.valor(i, 1).toString();
        dia.imagen = dias.valor(i, 2).toInt() > 0 ? QStringLiteral("D*") : QStringLiteral("D");
        dia.expandido = true;
        dia.color = core::ColorDeTipo(QStringLiteral("D"));
        posicionDia.insert(dia.id, static_cast<int>(estudio.hijos.size()));
        estudio.hijos.push_back(dia);
    }

    const Instantanea tomas = AbreConsulta(
        db,
        QStringLiteral("SELECT id, idDieta, Nombre FROM tMenu WHERE idEncuesta = ? ORDER BY "
                       "idDieta, idIngesta"),
        {idEncuesta});
    QHash<int, std::pair<int, int>> posicionToma;
    for (int i = 0; i < tomas.filas(); ++i) {
        const auto dia = posicionDia.constFind(tomas.valor(i, 1).toInt());
        if (dia == posicionDia.constEnd()) {
            continue;
        }
        NodoMenu& nodoDia = estudio.hijos[dia.value()];
        NodoMenu toma;
        toma.clase = ClaseNodo::Toma;
        toma.id = tomas.valor(i, 0).toInt();
        toma.clave = nodoDia.clave + QString::number(toma.id) + QLatin1Char('M');
        toma.texto = tomas.valor(i, 2).toString();
        toma.imagen = QStringLiteral("M");
        toma.color = core::ColorDeTipo(QStringLiteral("M"));
        posicionToma.insert(toma.id, {dia.value(), static_cast<int>(nodoDia.hijos.size())});
        nodoDia.hijos.push_back(toma);
    }

    const QString nombreYGrupo = QStringLiteral(
        "COALESCE(a.Nombre, r.Nombre, c.Nombre) AS NombreElemento, a.idGrupoAlimentos AS Grupo ");
    const QString uneNombres = QStringLiteral(
        "LEFT JOIN mAlimentos a ON %1.\"Tipo Elemento\" = 'A' AND a.id = %1.%2 "
        "LEFT JOIN mRecetas r ON %1.\"Tipo Elemento\" = 'R' AND r.id = %1.%2 "
        "LEFT JOIN mEnteralesAlimentos c ON %1.\"Tipo Elemento\" = 'C' AND c.id = %1.%2 ");
    const Instantanea elementos = AbreConsulta(
        db,
        QStringLiteral("SELECT e.idMenu, e.idElemento, e.\"Tipo Elemento\" AS TipoElemento, "
                       "e.Cantidad, ") +
            nombreYGrupo + QStringLiteral("FROM tMenu m JOIN tMenuElemento e ON e.idMenu = m.id ") +
            uneNombres.arg(QStringLiteral("e"), QStringLiteral("idElemento")) +
            QStringLiteral("WHERE m.idEncuesta = ? ORDER BY e.idMenu, e.Orden"),
        {idEncuesta});
    const Instantanea filasRecetas = AbreConsulta(
        db, QStringLiteral("SELECT i.CodigoReceta, i.\"Codigo Elemento\" AS IdElemento, "
                           "i.\"Tipo Elemento\" AS TipoElemento, i.Cantidad, ") +
                nombreYGrupo + QStringLiteral("FROM tRecetaElemento i ") +
                uneNombres.arg(QStringLiteral("i"), QStringLiteral("\"Codigo Elemento\"")) +
                QStringLiteral("ORDER BY i.CodigoReceta"));
    Ingredientes ingredientes;
    for (int i = 0; i < filasRecetas.filas(); ++i) {
        ingredientes[filasRecetas.valor(i, 0).toInt()].push_back(
            LeeElementoArbol(filasRecetas, i, QStringLiteral("IdElemento")));
    }

    for (int i = 0; i < elementos.filas(); ++i) {
        const auto toma = posicionToma.constFind(elementos.valor(i, 0).toInt());
        if (toma == posicionToma.constEnd()) {
            continue;
        }
        NodoMenu& nodoToma = estudio.hijos[toma->first].hijos[toma->second];
        const ElementoArbol e = LeeElementoArbol(elementos, i, QStringLiteral("idElemento"));
        NodoMenu nodo = NodoDeElemento(nodoToma.clave, e, e.cantidad);
        if (nodo.clase == ClaseNodo::Receta) {
            QSet<int> abiertas;
            AbreReceta(nodo, ingredientes, abiertas);
        }
        nodoToma.hijos.push_back(nodo);
    }
    raiz.hijos.push_back(estudio);
    return arbol;
}

const NodoMenu* ArbolMenu::Busca(const QString& clave) const {
    if (clave == raiz_.clave) {
        return &raiz_;
    }
    return BuscaEn(raiz_, clave, nullptr);
}

const NodoMenu* ArbolMenu::Padre(const QString& clave) const {
    const NodoMenu* padre = nullptr;
    BuscaEn(raiz_, clave, &padre);
    return padre;
}

IdsDeClave LeeClave(const QString& clave) {
    return {NumeroTras(clave, u'Z', u'E'), NumeroTras(clave, u'E', u'D'),
            NumeroTras(clave, u'D', u'M')};
}

SeleccionNodo Selecciona(const ArbolMenu& arbol, const QString& clave) {
    SeleccionNodo seleccion;
    const NodoMenu* nodo = arbol.Busca(clave);
    if (nodo == nullptr) {
        return seleccion;
    }
    seleccion.clase = nodo->clase;
    switch (nodo->clase) {
        case ClaseNodo::Estudio:
        case ClaseNodo::Dia:
        case ClaseNodo::Toma:
            seleccion.claseAporte = static_cast<int>(nodo->clase);
            seleccion.idAporte = nodo->id;
            break;
        default:
            return seleccion;
    }
    if (nodo->clase == ClaseNodo::Estudio) {
        return seleccion;
    }
    seleccion.idDia = LeeClave(clave).dia;
    const NodoMenu* padre = arbol.Padre(clave);
    seleccion.vistaIntercambios = padre != nullptr && padre->clase == ClaseNodo::Dia &&
                                  padre->imagen.endsWith(QLatin1Char('*'));
    return seleccion;
}

QString ClaveTrasGrabar(const QString& clave) {
    const int toma = clave.indexOf(QLatin1Char('M'));
    return toma < 0 ? clave : clave.left(toma + 1);
}

bool EsRenombrable(const QString& clave) {
    const int estudio = clave.indexOf(QLatin1Char('E'));
    if (estudio < 0) {
        return false;
    }
    const QString resto = clave.mid(estudio + 1);
    return !resto.contains(QLatin1Char('A')) && !resto.contains(QLatin1Char('R')) &&
           !resto.contains(QLatin1Char('C'));
}

QString PreguntaRenombrar(const QString& anterior, const QString& nuevo, const QString& clave) {
    return QStringLiteral("Confirme el cambio de \n\n%1\n\npor:\n\n%2\n\n(Elemento de clave %3)")
        .arg(anterior, nuevo, clave);
}

void Renombra(const QSqlDatabase& db, const QString& clave, const QString& nuevo) {
    if (!EsRenombrable(clave)) {
        throw core::ErrorFormulario({QStringLiteral("Este elemento no se puede renombrar.")});
    }
    const IdsDeClave ids = LeeClave(clave);
    QString sql;
    std::optional<int> id;
    switch (clave.isEmpty() ? QChar().unicode() : clave.back().unicode()) {
        case u'E':
            sql = QStringLiteral("UPDATE tEncuesta SET Nombre = ? WHERE id = ?");
            id = ids.estudio;
            break;
        case u'D':
            sql = QStringLiteral("UPDATE tDieta SET Nombre = ? WHERE Id = ?");
            id = ids.dia;
            break;
        case u'M':
            sql = QStringLiteral("UPDATE tMenu SET Nombre = ? WHERE id = ?");
            id = ids.toma;
            break;
        default:
            throw core::ErrorFormulario({QStringLiteral("Este elemento no se puede renombrar.")});
    }
    if (!id || Ejecuta(db, sql, {nuevo, *id}).numRowsAffected() == 0) {
        throw ErrorBaseDeDatos(sql, QStringLiteral("El elemento de clave %1 ya no existe: no se ha "
                                                   "cambiado el nombre.")
                                        .arg(clave));
    }
}

QString CapitalizaPalabras(const QString& texto) {
    QString resultado = texto.toLower();
    bool inicio = true;
    for (QChar& c : resultado) {
        if (inicio && c.isLetter()) {
            c = c.toUpper();
        }
        inicio = c.isSpace();
    }
    return resultado;
}

void PortapapelesTomas::Copia(const QString& clave, const QString& nombreToma,
                              const QString& nombreDia) {
    clave_ = clave;
    descriptor_ =
        CapitalizaPalabras(nombreToma) + QStringLiteral(" del ") + CapitalizaPalabras(nombreDia);
}

std::optional<int> PortapapelesTomas::IdTomaCopiada() const {
    return LeeClave(clave_).toma;
}

std::optional<QString> PortapapelesTomas::ImpidePegar(const QSqlDatabase& db,
                                                      const QString& claveDestino) const {
    const std::optional<int> origen = IdTomaCopiada();
    if (!origen) {
        return kNadaCopiado;
    }
    const std::optional<int> destino = LeeClave(claveDestino).toma;
    if (!destino) {
        return kNadaCopiado;
    }
    if (core::ValorEscalar(db, QStringLiteral("SELECT COUNT(*) FROM tMenu WHERE id = ?"), {*origen})
            .toInt() == 0) {
        return kTomaCopiadaInexistente;
    }
    if (core::ValorEscalar(
            db, QStringLiteral("SELECT COUNT(*) FROM tMenuElemento WHERE idMenu = ?"), {*destino})
            .toInt() > 0) {
        return kTomaConElementos;
    }
    if (*destino == *origen) {
        return kPegarSobreSiMismo;
    }
    return std::nullopt;
}

QString PortapapelesTomas::PreguntaPegar(const QString& nombreToma,
                                         const QString& nombreDia) const {
    return QStringLiteral("Confirme el pegado de \n\n--> %1\n\nsobre\n\n--> %2 del %3")
        .arg(descriptor_, nombreToma, nombreDia);
}

void PortapapelesTomas::Pega(const QSqlDatabase& db, const QString& claveDestino) const {
    // Se comprueba otra vez dentro de la transacción: otro puesto pudo grabar
    // elementos en la toma destino después de la pregunta.
    core::SqlTransaction transaccion(db);
    if (const std::optional<QString> impide = ImpidePegar(db, claveDestino)) {
        throw core::ErrorFormulario({*impide});
    }
    CopiaMenu(db, *IdTomaCopiada(), *LeeClave(claveDestino).toma);
    transaccion.commit();
}

std::optional<int> PresentadorComposicion::IdMenu(const QSqlDatabase& db, int idEncuesta,
                                                  int idDieta, int idIngesta) {
    const QVariant id = core::ValorEscalar(
        db,
        QStringLiteral("SELECT id FROM tMenu WHERE idEncuesta = ? AND idDieta = ? AND idIngesta "
                       "= ? ORDER BY id"),
        {idEncuesta, idDieta, idIngesta});
    if (id.isNull()) {
        return std::nullopt;
    }
    return id.toInt();
}

void PresentadorComposicion::Carga(const QSqlDatabase& db, int idMenu,
                                   const ComposicionReceta& composicionReceta) {
    const QString sqlToma = QStringLiteral(
        "SELECT m.Nombre, m.Descripcion, m.Confirmacion, m.idIngesta, m.idDieta, "
        "d.idIntercambioAsociado FROM tMenu m LEFT JOIN tDieta d ON d.Id = m.idDieta WHERE m.id "
        "= ?");
    const Instantanea toma = AbreConsulta(db, sqlToma, {idMenu});
    if (toma.vacia()) {
        throw ErrorBaseDeDatos(sqlToma, QStringLiteral("La ingesta ya no existe."));
    }
    const Instantanea elementos = AbreConsulta(
        db,
        QStringLiteral(
            "SELECT e.idElemento, e.\"Tipo Elemento\" AS TipoElemento, e.Cantidad, "
            "COALESCE(a.Nombre, r.Nombre) AS NombreElemento, a.Comestible, a.idGrupoAlimentos, "
            "a.idGrupo2 FROM tMenuElemento e "
            "LEFT JOIN mAlimentos a ON e.\"Tipo Elemento\" = 'A' AND a.id = e.idElemento "
            "LEFT JOIN mRecetas r ON e.\"Tipo Elemento\" = 'R' AND r.id = e.idElemento "
            "WHERE e.idMenu = ? AND e.\"Tipo Elemento\" <> 'C' ORDER BY e.Orden"),
        {idMenu});
    const Instantanea componentes = AbreConsulta(
        db,
        QStringLiteral("SELECT idAlimento, idComponente, Valor FROM mAlimentosComponentes WHERE "
                       "idComponente IN (?, ?, ?) AND idAlimento IN (SELECT idElemento FROM "
                       "tMenuElemento WHERE idMenu = ? AND \"Tipo Elemento\" = 'A')"),
        {kComponenteHidratos, kComponenteProteinas, kComponenteGrasas, idMenu});
    // Por alimento: hidratos, proteínas y grasas por 100 g comestibles.
    QHash<int, std::array<double, 3>> macros;
    for (int i = 0; i < componentes.filas(); ++i) {
        const int componente = componentes.valor(i, 1).toInt();
        const int posicion = componente == kComponenteHidratos    ? 0
                             : componente == kComponenteProteinas ? 1
                                                                  : 2;
        macros[componentes.valor(i, 0).toInt()][posicion] =
            SoloPositivo(componentes.valor(i, 2).toDouble());
    }
    const QHash<int, double> fraccionesRecetas = FraccionesComestiblesRecetas(db);

    idMenu_ = idMenu;
    nombre_ = toma.valor(0, 0).toString();
    descripcion_ = toma.valor(0, 1).toString();
    confirmacion_ = toma.valor(0, 2).toBool();
    ingesta_ = toma.valor(0, 3).toInt();
    idDieta_ = toma.valor(0, 4).toInt();
    intercambiosDisponibles_ = toma.valor(0, 5).toInt() > 0;
    informaIntercambios = intercambiosDisponibles_;
    vista =
        intercambiosDisponibles_ ? VistaComposicion::Intercambios : VistaComposicion::Componentes;
    filas_.clear();
    for (int i = 0; i < elementos.filas(); ++i) {
        FilaComposicion fila;
        fila.id = elementos.valor(i, 0).toInt();
        fila.tipo = LetraDe(elementos.valor(i, 1));
        fila.bruto = elementos.valor(i, 2).toDouble();
        fila.nombre = elementos.valor(i, 3).toString();
        if (elementos.valor(i, 3).isNull()) {
            // El alimento o la receta ya no está en su tabla: la fila se
            // enseña sin nutrientes y se graba como estaba, salvo que el
            // usuario la quite.
            fila.nombre = fila.tipo == u'A'
                              ? QStringLiteral("Alimento no encontrado (id %1)").arg(fila.id)
                              : QStringLiteral("Receta no encontrada (id %1)").arg(fila.id);
            fila.fraccionComestible = 0;
        } else if (fila.tipo == u'A') {
            fila.fraccionComestible = elementos.valor(i, 4).toDouble() / 100;
            fila.grupo = elementos.valor(i, 5).toInt();
            fila.grupo2 = elementos.valor(i, 6).toInt();
            const std::array<double, 3> m = macros.value(fila.id);
            for (int k = 0; k < 3; ++k) {
                fila.intercambiosPorGramo[k] = m[k] * fila.fraccionComestible / 1000;
            }
        } else {
            if (!composicionReceta) {
                throw std::invalid_argument("la composición necesita el motor para las recetas");
            }
            fila.fraccionComestible = fraccionesRecetas.value(fila.id);
            const double gramos = fila.bruto > 0 ? fila.bruto : 100;
            const foods::VectorNutrientes v = composicionReceta(fila.id, gramos);
            fila.intercambiosPorGramo = {
                foods::Componente(v, kComponenteHidratos).cantidad() / 10 / gramos,
                foods::Componente(v, kComponenteProteinas).cantidad() / 10 / gramos,
                foods::Componente(v, kComponenteGrasas).cantidad() / 10 / gramos};
        }
        fila.hc = SoloPositivo(fila.intercambiosPorGramo[0] * fila.bruto);
        fila.p = SoloPositivo(fila.intercambiosPorGramo[1] * fila.bruto);
        fila.g = SoloPositivo(fila.intercambiosPorGramo[2] * fila.bruto);
        fila.neto = fila.bruto * fila.fraccionComestible;
        filas_.push_back(fila);
    }
    seleccionada_ = filas_.isEmpty() ? -1 : 0;
    cambiado_ = false;
}

CambioComposicion PresentadorComposicion::aviso(const FilaComposicion& fila, double cantidad,
                                                double hc, double p, double g) const {
    CambioComposicion cambio;
    if (informaAporte) {
        cambio.aporte = AvisoAporte{fila.tipo == u'A' ? 100 : 200, cantidad, fila.id};
    }
    if (informaIntercambios) {
        cambio.intercambios =
            AvisoIntercambios{ingesta_, fila.tipo == u'A' ? fila.grupo2 : kGrupoReceta, hc, p, g};
    }
    return cambio;
}

void PresentadorComposicion::compruebaFila(int fila) const {
    if (fila < 0 || fila >= filas_.size()) {
        throw core::ErrorFormulario({QStringLiteral("Seleccione antes un elemento de la lista.")});
    }
}

namespace {

void CompruebaCantidad(double cantidad) {
    if (!std::isfinite(cantidad) || cantidad < 0) {
        throw core::ErrorFormulario(
            {QStringLiteral("La cantidad debe ser un número de gramos mayor o igual que cero.")});
    }
}

}  // namespace

EntradaElemento EntradaDeAlimento(const foods::AlimentoElegido& elegido,
                                  const foods::AlimentoSeleccionable& alimento) {
    EntradaElemento entrada;
    entrada.tipo = u'A';
    entrada.id = alimento.id;
    entrada.nombre = alimento.nombre;
    entrada.cantidad = elegido.gramosBrutos;
    entrada.fraccionComestible = alimento.comestible / 100;
    entrada.grupo = alimento.idGrupo;
    entrada.grupo2 = alimento.idGrupo2;
    // Un intercambio son 10 g del macronutriente.
    entrada.intercambiosPorGramo = {
        SoloPositivo(alimento.hidratos) * entrada.fraccionComestible / 1000,
        SoloPositivo(alimento.proteinas) * entrada.fraccionComestible / 1000,
        SoloPositivo(alimento.grasas) * entrada.fraccionComestible / 1000};
    const double comestibles = entrada.cantidad * entrada.fraccionComestible;
    entrada.hc = SoloPositivo(alimento.hidratos) * comestibles / 1000;
    entrada.p = SoloPositivo(alimento.proteinas) * comestibles / 1000;
    entrada.g = SoloPositivo(alimento.grasas) * comestibles / 1000;
    return entrada;
}

CambioComposicion PresentadorComposicion::Agrega(const EntradaElemento& entrada) {
    if (entrada.tipo != u'A' && entrada.tipo != u'R') {
        throw core::ErrorFormulario(
            {QStringLiteral("Solo se pueden añadir alimentos y recetas a la composición.")});
    }
    CompruebaCantidad(entrada.cantidad);
    auto existente = std::find_if(filas_.begin(), filas_.end(), [&](const FilaComposicion& f) {
        return f.id == entrada.id && f.tipo == entrada.tipo;
    });
    if (existente == filas_.end()) {
        FilaComposicion fila;
        fila.id = entrada.id;
        fila.tipo = entrada.tipo;
        fila.grupo = entrada.tipo == u'A' ? entrada.grupo : 0;
        fila.grupo2 = entrada.tipo == u'A' ? entrada.grupo2 : 0;
        fila.nombre = entrada.nombre;
        fila.fraccionComestible = entrada.fraccionComestible;
        filas_.push_back(fila);
        existente = filas_.end() - 1;
    }
    FilaComposicion& fila = *existente;
    if (entrada.intercambiosPorGramo) {
        fila.intercambiosPorGramo = *entrada.intercambiosPorGramo;
    } else if (entrada.cantidad > 0) {
        fila.intercambiosPorGramo = {entrada.hc / entrada.cantidad, entrada.p / entrada.cantidad,
                                     entrada.g / entrada.cantidad};
    }
    fila.bruto += entrada.cantidad;
    fila.hc += entrada.hc;
    fila.p += entrada.p;
    fila.g += entrada.g;
    fila.neto += entrada.cantidad * entrada.fraccionComestible;
    seleccionada_ = static_cast<int>(existente - filas_.begin());
    cambiado_ = true;
    return aviso(fila, entrada.cantidad, entrada.hc, entrada.p, entrada.g);
}

QString PresentadorComposicion::PreguntaBorrar(int fila) const {
    compruebaFila(fila);
    const FilaComposicion& f = filas_.at(fila);
    return QStringLiteral("Borrar %1 g de '%2'?").arg(core::NumeroATexto(f.bruto), f.nombre);
}

CambioComposicion PresentadorComposicion::Quita(int fila) {
    compruebaFila(fila);
    const FilaComposicion f = filas_.at(fila);
    filas_.removeAt(fila);
    seleccionada_ = std::min(fila, static_cast<int>(filas_.size()) - 1);
    cambiado_ = true;
    return aviso(f, -f.bruto, -f.hc, -f.p, -f.g);
}

QVector<CambioComposicion> PresentadorComposicion::QuitaTodo() {
    QVector<CambioComposicion> cambios;
    while (!filas_.isEmpty()) {
        cambios.push_back(Quita(0));
    }
    return cambios;
}

CambioComposicion PresentadorComposicion::CambiaCantidad(int fila, double cantidad) {
    compruebaFila(fila);
    CompruebaCantidad(cantidad);
    FilaComposicion& f = filas_[fila];
    const double hc = f.intercambiosPorGramo[0] * cantidad;
    const double p = f.intercambiosPorGramo[1] * cantidad;
    const double g = f.intercambiosPorGramo[2] * cantidad;
    const CambioComposicion cambio = aviso(f, cantidad - f.bruto, hc - f.hc, p - f.p, g - f.g);
    f.bruto = cantidad;
    f.hc = hc;
    f.p = p;
    f.g = g;
    f.neto = cantidad * f.fraccionComestible;
    seleccionada_ = fila;
    cambiado_ = true;
    return cambio;
}

void PresentadorComposicion::Mueve(int fila, int destino) {
    compruebaFila(fila);
    compruebaFila(destino);
    if (fila == destino) {
        return;
    }
    filas_.move(fila, destino);
    seleccionada_ = destino;
    cambiado_ = true;
}

bool PresentadorComposicion::PuedeGrabarReceta() const {
    return std::all_of(filas_.begin(), filas_.end(),
                       [](const FilaComposicion& f) { return f.tipo == u'A'; });
}

std::optional<QString> PresentadorComposicion::ImpideGrabarReceta() const {
    if (filas_.isEmpty()) {
        return kRecetaSinComponentes;
    }
    return std::nullopt;
}

void PresentadorComposicion::ValidaNombre() const {
    if (nombre_.trimmed().isEmpty()) {
        throw core::ErrorFormulario({kNombreInvalido});
    }
}

bool PresentadorComposicion::Confirmacion() const {
    return std::any_of(filas_.begin(), filas_.end(),
                       [](const FilaComposicion& f) { return f.bruto == 0; });
}

}  // namespace trofalia::diets
