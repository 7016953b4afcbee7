#include "foods/seleccionalimentos.h"

#include <algorithm>

#include "core/basededatos.h"
#include "core/numeros.h"
#include "core/textobusqueda.h"
#include "foods/aprendizfrecuencia.h"

namespace trofalia::foods {

using core::FormatoNumero;
using core::Instantanea;
using core::NumeroATexto;

namespace {

QVector<GrupoSeleccion> leeGrupos(const Instantanea& filas) {
    QVector<GrupoSeleccion> grupos;
    grupos.reserve(filas.filas());
    for (int i = 0; i < filas.filas(); ++i) {
        grupos.append({filas.valor(i, QStringLiteral("id")).toInt(),
                       filas.valor(i, QStringLiteral("Codigo")).toInt(),
                       filas.valor(i, QStringLiteral("Nombre")).toString()});
    }
    return grupos;
}

const GrupoSeleccion* buscaGrupo(const QVector<GrupoSeleccion>& grupos, int id) {
    const auto it = std::find_if(grupos.begin(), grupos.end(),
                                 [id](const GrupoSeleccion& g) { return g.id == id; });
    return it == grupos.end() ? nullptr : &*it;
}

// Cantidad, raciones y medidas: el cero se ve en blanco y lo demás con 0,049
// de más, para que lo mostrado no se quede por debajo de lo pedido.
QString textoCantidad(double valor) {
    return FormatoNumero(valor == 0 ? 0.0 : valor + 0.049, QStringLiteral("0.0;-0.0; "));
}

// Intercambios redondeados a la décima con las mitades hacia arriba. El
// margen mínimo evita que un 1,75 calculado como 1,7499999… baje a 1,7.
QString textoIntercambios(double intercambios) {
    const double decimas = core::ParteEntera((intercambios + 0.05) * 10 + 1e-9);
    return FormatoNumero(decimas / 10, QStringLiteral("0.0;0.0;0.0"));
}

bool esIntercambio(Casilla casilla) {
    return casilla == Casilla::Hidratos || casilla == Casilla::Proteinas ||
           casilla == Casilla::Grasas;
}

}  // namespace

// --- CatalogoAlimentos ---------------------------------------------------

CatalogoAlimentos::CatalogoAlimentos(const DatosGlobales& datos)
    : grupos_(leeGrupos(datos.gruposAlimentos)),
      gruposIntercambio_(leeGrupos(datos.gruposAlimentos2)),
      marcas_(leeGrupos(datos.gruposComerciales)) {
    const Instantanea& filas = datos.alimentosMacros;
    alimentos_.reserve(filas.filas());
    for (int i = 0; i < filas.filas(); ++i) {
        AlimentoSeleccionable alimento;
        alimento.id = filas.valor(i, QStringLiteral("id")).toInt();
        alimento.codigo = filas.valor(i, QStringLiteral("Codigo")).toString();
        alimento.nombre = filas.valor(i, QStringLiteral("Nombre")).toString();
        alimento.clave = core::PliegaTexto(alimento.nombre);
        alimento.racion = filas.valor(i, QStringLiteral("Racion")).toDouble();
        alimento.comestible = filas.valor(i, QStringLiteral("Comestible")).toDouble();
        alimento.idGrupo = filas.valor(i, QStringLiteral("idGrupoAlimentos")).toInt();
        alimento.idGrupo2 = filas.valor(i, QStringLiteral("idGrupo2")).toInt();
        alimento.hidratos = filas.valor(i, QStringLiteral("HC")).toDouble();
        alimento.proteinas = filas.valor(i, QStringLiteral("Proteinas")).toDouble();
        alimento.grasas = filas.valor(i, QStringLiteral("Grasas")).toDouble();
        alimentos_.append(std::move(alimento));
    }
    std::sort(alimentos_.begin(), alimentos_.end(),
              [](const AlimentoSeleccionable& a, const AlimentoSeleccionable& b) {
                  if (a.clave != b.clave) {
                      return a.clave < b.clave;
                  }
                  if (a.nombre != b.nombre) {
                      return a.nombre < b.nombre;
                  }
                  return a.id < b.id;
              });
    posicion_.reserve(alimentos_.size());
    for (int i = 0; i < alimentos_.size(); ++i) {
        posicion_.insert(alimentos_.at(i).id, i);
    }
}

const AlimentoSeleccionable* CatalogoAlimentos::Busca(int id) const {
    const auto it = posicion_.constFind(id);
    return it == posicion_.constEnd() ? nullptr : &alimentos_.at(*it);
}

QVector<int> CatalogoAlimentos::Todos() const {
    QVector<int> ids;
    ids.reserve(alimentos_.size());
    for (const AlimentoSeleccionable& alimento : alimentos_) {
        ids.append(alimento.id);
    }
    return ids;
}

QVector<int> CatalogoAlimentos::DelGrupo(int idGrupo) const {
    QVector<int> ids;
    for (const AlimentoSeleccionable& alimento : alimentos_) {
        if (alimento.idGrupo == idGrupo) {
            ids.append(alimento.id);
        }
    }
    return ids;
}

QVector<int> CatalogoAlimentos::DelGrupoIntercambio(int idGrupo2) const {
    QVector<int> ids;
    for (const AlimentoSeleccionable& alimento : alimentos_) {
        if (alimento.idGrupo2 == idGrupo2) {
            ids.append(alimento.id);
        }
    }
    return ids;
}

QVector<int> CatalogoAlimentos::DeLaMarca(int idMarca) const {
    QVector<int> ids;
    const GrupoSeleccion* marca = buscaGrupo(marcas_, idMarca);
    if (marca == nullptr) {
        return ids;
    }
    const QString patron = QLatin1Char('(') + core::PliegaTexto(marca->nombre);
    for (const AlimentoSeleccionable& alimento : alimentos_) {
        if (alimento.clave.contains(patron)) {
            ids.append(alimento.id);
        }
    }
    return ids;
}

QVector<int> CatalogoAlimentos::Elegibles(const QVector<int>& ids, int maximo) const {
    QVector<int> elegibles;
    for (int id : ids) {
        if (elegibles.size() >= maximo) {
            break;
        }
        if (posicion_.contains(id)) {
            elegibles.append(id);
        }
    }
    return elegibles;
}

QVector<int> CatalogoAlimentos::Filtra(const QVector<int>& ids, const QString& texto) const {
    const QStringList palabras = core::PalabrasDeBusqueda(texto);
    if (palabras.isEmpty()) {
        return ids;
    }
    QVector<int> encontrados;
    for (int id : ids) {
        const auto posicion = posicion_.constFind(id);
        if (posicion == posicion_.constEnd()) {
            continue;
        }
        const QString& clave = alimentos_.at(*posicion).clave;
        const bool todas = std::all_of(palabras.begin(), palabras.end(),
                                       [&clave](const QString& p) { return clave.contains(p); });
        if (todas) {
            encontrados.append(id);
        }
    }
    return encontrados;
}

QVector<MedidaCasera> MedidasDeAlimento(const QSqlDatabase& db, int idAlimento) {
    const Instantanea filas = core::AbreConsulta(
        db,
        QStringLiteral("SELECT mMedidasCaseras.Nombre, mMedidasCaseras.KeyMedida, "
                       "mMedidaCaseraAlimento.RacionHabitual, mMedidaCaseraAlimento.Habitual, "
                       "mMedidaCaseraAlimento.idMedidaCasera FROM mMedidaCaseraAlimento "
                       "INNER JOIN mMedidasCaseras ON mMedidasCaseras.ID = "
                       "mMedidaCaseraAlimento.idMedidaCasera "
                       "WHERE mMedidaCaseraAlimento.idAlimento = ? "
                       "ORDER BY mMedidaCaseraAlimento.idMedidaCasera"),
        {idAlimento});
    QVector<MedidaCasera> medidas;
    medidas.reserve(filas.filas());
    for (int i = 0; i < filas.filas(); ++i) {
        medidas.append({filas.valor(i, QStringLiteral("idMedidaCasera")).toInt(),
                        filas.valor(i, QStringLiteral("Nombre")).toString(),
                        filas.valor(i, QStringLiteral("KeyMedida")).toInt(),
                        filas.valor(i, QStringLiteral("RacionHabitual")).toDouble(),
                        filas.valor(i, QStringLiteral("Habitual")).toBool()});
    }
    return medidas;
}

// --- SeleccionAlimento ---------------------------------------------------

SeleccionAlimento::SeleccionAlimento(QSqlDatabase db, const CatalogoAlimentos& catalogo,
                                     Declaracion declaracion)
    : db_(std::move(db)), catalogo_(catalogo), declaracion_(declaracion) {
    actualizaLista();
}

void SeleccionAlimento::Abrir(int codigoIngesta) {
    codigoIngesta_ = codigoIngesta;
    actualizaLista();
}

void SeleccionAlimento::CambiaForma(FormaDeListar forma) {
    forma_ = forma;
    grupo_.reset();
    busqueda_.clear();
    SeleccionaAlimento(std::nullopt);
    const QVector<GrupoSeleccion>* grupos = nullptr;
    int indice = 0;
    switch (forma) {
        case FormaDeListar::SinAgrupar:
            break;
        case FormaDeListar::Agrupados:
            grupos = &catalogo_.grupos();
            indice = 1;  // el primero tras el de los más utilizados
            break;
        case FormaDeListar::DeIntercambios:
            grupos = &catalogo_.gruposIntercambio();
            break;
        case FormaDeListar::PorMarca:
            grupos = &catalogo_.marcas();
            break;
    }
    if (grupos != nullptr && !grupos->isEmpty()) {
        grupo_ = grupos->at(std::min<int>(indice, grupos->size() - 1)).id;
    }
    actualizaLista();
}

void SeleccionAlimento::SeleccionaGrupo(std::optional<int> idGrupo) {
    grupo_ = forma_ == FormaDeListar::SinAgrupar ? std::nullopt : idGrupo;
    actualizaLista();
}

void SeleccionAlimento::BuscaPorNombre(const QString& texto) {
    busqueda_ = texto;
    lista_ = catalogo_.Filtra(listaGrupo_, busqueda_);
}

void SeleccionAlimento::actualizaLista() {
    if (!grupo_) {
        listaGrupo_ = catalogo_.Todos();
    } else {
        switch (forma_) {
            case FormaDeListar::SinAgrupar:
                listaGrupo_ = catalogo_.Todos();
                break;
            case FormaDeListar::Agrupados: {
                const GrupoSeleccion* grupo = buscaGrupo(catalogo_.grupos(), *grupo_);
                if (grupo != nullptr && grupo->codigo == kCodigoGrupoMasUtilizados) {
                    listaGrupo_ = catalogo_.Elegibles(AlimentosPorFrecuencia(db_, codigoIngesta_),
                                                      kMaximoMasUtilizados);
                } else {
                    listaGrupo_ = catalogo_.DelGrupo(*grupo_);
                }
                break;
            }
            case FormaDeListar::DeIntercambios:
                listaGrupo_ = catalogo_.DelGrupoIntercambio(*grupo_);
                break;
            case FormaDeListar::PorMarca:
                listaGrupo_ = catalogo_.DeLaMarca(*grupo_);
                break;
        }
    }
    lista_ = catalogo_.Filtra(listaGrupo_, busqueda_);
}

void SeleccionAlimento::vaciaCantidades() {
    textos_.fill(QString());
    cantidad_ = 0;
}

void SeleccionAlimento::SeleccionaAlimento(std::optional<int> idAlimento) {
    const AlimentoSeleccionable* nuevo = idAlimento ? catalogo_.Busca(*idAlimento) : nullptr;
    QVector<MedidaCasera> medidas;
    if (nuevo != nullptr) {
        medidas = MedidasDeAlimento(db_, nuevo->id);
    }
    alimento_ = nuevo;
    medidas_ = std::move(medidas);
    medidaElegida_ = -1;
    vaciaCantidades();
    if (alimento_ == nullptr) {
        return;
    }
    // La cantidad de partida es una ración, en la declaración que se usa.
    const DatosConversion datos{alimento_->racion, alimento_->comestible};
    cantidad_ = declaracion_ == Declaracion::Comestible ? RacionComestible(datos) : datos.racion;
    if (alimento_->racion > 0) {
        textos_[static_cast<int>(Casilla::Racion)] = QStringLiteral("1");
    }
    for (int i = 0; i < medidas_.size(); ++i) {
        if (medidas_.at(i).habitual) {
            medidaElegida_ = i;
        }
    }
    EligeMedida(medidaElegida_ < 0 ? 0 : medidaElegida_);
    recalcula(Casilla::Ingesta, cantidad_);
}

void SeleccionAlimento::EligeMedida(int indice) {
    if (alimento_ == nullptr || indice < 0 || indice >= medidas_.size()) {
        return;
    }
    medidaElegida_ = indice;
    ponNumero(Casilla::Medidas,
              Medidas(cantidad_, medidas_.at(indice).gramos, alimento_->comestible, declaracion_));
}

double SeleccionAlimento::valorMacro(Casilla casilla) const {
    switch (casilla) {
        case Casilla::Hidratos:
            return alimento_->hidratos;
        case Casilla::Proteinas:
            return alimento_->proteinas;
        case Casilla::Grasas:
            return alimento_->grasas;
        default:
            return 0;
    }
}

void SeleccionAlimento::ponNumero(Casilla casilla, std::optional<double> valor) {
    if (valor) {
        textos_[static_cast<int>(casilla)] = textoCantidad(*valor);
    }
}

void SeleccionAlimento::ponIntercambios() {
    for (Casilla casilla : {Casilla::Hidratos, Casilla::Proteinas, Casilla::Grasas}) {
        const std::optional<double> intercambios =
            Intercambios(cantidad_, valorMacro(casilla), alimento_->comestible, declaracion_);
        textos_[static_cast<int>(casilla)] =
            intercambios ? textoIntercambios(*intercambios) : QString();
    }
}

void SeleccionAlimento::recalcula(Casilla cambiada, double valor) {
    const DatosConversion datos{alimento_->racion, alimento_->comestible};
    const double gramosMedida = medidaElegida_ < 0 ? 0 : medidas_.at(medidaElegida_).gramos;
    std::optional<double> cantidad;
    switch (cambiada) {
        case Casilla::Ingesta:
            cantidad = valor;
            break;
        case Casilla::Racion:
            cantidad = CantidadDeRaciones(valor, datos, declaracion_);
            break;
        case Casilla::Medidas:
            cantidad = CantidadDeMedidas(valor, gramosMedida, datos.comestible, declaracion_);
            break;
        case Casilla::Hidratos:
        case Casilla::Proteinas:
        case Casilla::Grasas:
            cantidad =
                CantidadDeIntercambios(valor, valorMacro(cambiada), datos.comestible, declaracion_);
            break;
    }
    if (!cantidad) {
        return;  // esa unidad no tiene conversión para este alimento: nada cambia
    }
    cantidad_ = *cantidad;
    ponNumero(Casilla::Ingesta, cantidad_);
    ponNumero(Casilla::Racion, cambiada == Casilla::Racion
                                   ? std::optional(valor)
                                   : Raciones(cantidad_, datos, declaracion_));
    if (medidaElegida_ >= 0) {
        ponNumero(Casilla::Medidas,
                  cambiada == Casilla::Medidas
                      ? std::optional(valor)
                      : Medidas(cantidad_, gramosMedida, datos.comestible, declaracion_));
    }
    ponIntercambios();
}

void SeleccionAlimento::Acepta(Casilla casilla, const QString& texto) {
    if (alimento_ == nullptr) {
        return;
    }
    if (esIntercambio(casilla) && valorMacro(casilla) <= 0) {
        textos_[static_cast<int>(casilla)].clear();
        return;
    }
    const std::optional<double> numero = core::NumeroTecleado(texto);
    if (numero) {
        recalcula(casilla, *numero);
    }
}

void SeleccionAlimento::CambiaDeclaracion(Declaracion declaracion) {
    if (declaracion == declaracion_) {
        return;
    }
    if (alimento_ != nullptr) {
        const std::optional<double> cantidad =
            foods::CambiaDeclaracion(cantidad_, alimento_->comestible, declaracion_, declaracion);
        if (cantidad) {
            cantidad_ = *cantidad;
            textos_[static_cast<int>(Casilla::Ingesta)] =
                FormatoNumero(cantidad_, QStringLiteral("0.0;-0.0; "));
        }
    }
    declaracion_ = declaracion;
}

QString SeleccionAlimento::textoUsarComestible() const {
    if (alimento_ == nullptr) {
        return {};
    }
    return QStringLiteral("Usar la parte comestible del alimento directamente (") +
           NumeroATexto(alimento_->comestible) + QStringLiteral(" %).");
}

QString SeleccionAlimento::ayudaUsarComestible() const {
    if (alimento_ == nullptr) {
        return {};
    }
    return QStringLiteral("Porción comestible: ") + NumeroATexto(alimento_->comestible) +
           QLatin1Char('%');
}

QString SeleccionAlimento::textoRacionTipo() const {
    return alimento_ == nullptr ? QString() : NumeroATexto(alimento_->racion);
}

QString SeleccionAlimento::textoRacionComestible() const {
    if (alimento_ == nullptr) {
        return {};
    }
    return FormatoNumero(RacionComestible({alimento_->racion, alimento_->comestible}),
                         QStringLiteral("0.0"));
}

bool SeleccionAlimento::racionComestibleVisible() const {
    return alimento_ != nullptr && declaracion_ == Declaracion::Comestible;
}

QString SeleccionAlimento::textoGramosMedida() const {
    return medidaElegida_ < 0 ? QString() : NumeroATexto(medidas_.at(medidaElegida_).gramos);
}

QString SeleccionAlimento::textoPorcionComestible() const {
    return alimento_ == nullptr ? QString() : NumeroATexto(alimento_->comestible / 100);
}

ResultadoAgrega SeleccionAlimento::Agrega(const QString& textoIngesta) {
    using Estado = ResultadoAgrega::Estado;
    if (alimento_ == nullptr) {
        vaciaCantidades();
        return {Estado::SinAlimento, std::nullopt, QString(),
                QStringLiteral("Debe seleccionar un alimento")};
    }
    Acepta(Casilla::Ingesta, textoIngesta);
    const std::optional<double> brutos =
        GramosBrutos(cantidad_, alimento_->comestible, declaracion_);
    // Se entrega lo que se ve: los gramos brutos a la décima.
    const double entregados =
        brutos ? core::ValorAlInicio(FormatoNumero(*brutos, QStringLiteral("0.0"))) : 0;
    if (cantidad_ <= 0 || entregados <= 0) {
        return {Estado::CantidadNoValida, std::nullopt, QStringLiteral("ERROR"),
                QStringLiteral("Ha indicado que la cantidad ingerida en g es de: ") +
                    texto(Casilla::Ingesta) +
                    QStringLiteral("\n\nDebe ingresar una ración numérica (o válida)!")};
    }
    AlimentoElegido elegido;
    elegido.id = alimento_->id;
    elegido.nombre = alimento_->nombre;
    elegido.gramosBrutos = entregados;
    elegido.porcionComestible = alimento_->comestible / 100;
    elegido.intercambiosHidratos = texto(Casilla::Hidratos);
    elegido.intercambiosProteinas = texto(Casilla::Proteinas);
    elegido.intercambiosGrasas = texto(Casilla::Grasas);
    SeleccionaAlimento(std::nullopt);
    return {Estado::Agregado, std::move(elegido), QString(), QString()};
}

}  // namespace trofalia::foods
