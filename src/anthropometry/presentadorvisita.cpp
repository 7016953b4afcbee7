#include "anthropometry/presentadorvisita.h"

#include <algorithm>
#include <cmath>

#include "anthropometry/referenciaelegida.h"
#include "core/errorformulario.h"
#include "core/fechas.h"
#include "core/numeros.h"

namespace trofalia::anthropometry {

namespace {

const QString kDosDecimales = QStringLiteral("0.00");

// El peso se usa tal como se muestra, con dos decimales.
double comoSeMuestra(double peso) {
    return core::ValorAlInicio(core::FormatoNumero(peso, kDosDecimales));
}

QString textoDe(double valor) {
    return valor > 0 ? core::NumeroATexto(valor) : QString();
}

QString nombreDe(const QVector<ElementoCatalogo>& lista, int id) {
    for (const ElementoCatalogo& e : lista) {
        if (e.id == id) {
            return e.nombre;
        }
    }
    return {};
}

bool mismasMedidas(const QVector<FilaMedida>& a, const QVector<FilaMedida>& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](const FilaMedida& x, const FilaMedida& y) {
                          return x.id == y.id && x.valor == y.valor && x.percentil == y.percentil;
                      });
}

bool mismosDatos(const DatosVisita& a, const DatosVisita& b) {
    return a.estado == b.estado && a.gasto == b.gasto && a.idActividad == b.idActividad &&
           a.grasa == b.grasa && a.complexion == b.complexion &&
           a.resumen.trimmed() == b.resumen.trimmed() && a.pesoReferencia == b.pesoReferencia &&
           a.pesoFijado == b.pesoFijado && a.pesoHabitual == b.pesoHabitual &&
           a.edadDeMedida == b.edadDeMedida && a.pesoObjetivo == b.pesoObjetivo &&
           a.meses == b.meses && a.fecha == b.fecha && mismasMedidas(a.medidas, b.medidas);
}

QString fechaCorta(const QDate& fecha) {
    return fecha.toString(QStringLiteral("dd/MM/yyyy"));
}

}  // namespace

QString ErrorDeFechaDeVisita(const QDate& fecha, const QDate& nacimiento, const QDate& hoy) {
    if (!fecha.isValid()) {
        return QStringLiteral("Escriba la fecha de la visita como dd/mm/aaaa.");
    }
    if (fecha > hoy) {
        return QStringLiteral("La fecha de la visita (%1) no puede ser posterior a hoy (%2).")
            .arg(fechaCorta(fecha), fechaCorta(hoy));
    }
    if (nacimiento.isValid() && fecha < nacimiento) {
        return QStringLiteral(
                   "La fecha de la visita (%1) no puede ser anterior al nacimiento del "
                   "paciente (%2).")
            .arg(fechaCorta(fecha), fechaCorta(nacimiento));
    }
    return {};
}

PresentadorVisita::PresentadorVisita(QSqlDatabase db, const CalculoGastoVisita& gasto)
    : db_(std::move(db)), calculo_(gasto) {}

PresentadorVisita::Apertura PresentadorVisita::Abre(int idVisita, int idPaciente, bool detallada,
                                                    const QDate& hoy) {
    RepositorioVisitas repositorio(db_);
    const auto paciente = repositorio.Paciente(idPaciente);
    if (!paciente) {
        return Apertura::SinPaciente;
    }
    std::optional<DatosVisita> guardada;
    if (idVisita != -1) {
        guardada = repositorio.Carga(idVisita, {});
        if (!guardada) {
            return Apertura::SinVisita;
        }
    }
    paciente_ = *paciente;
    tablas_ = TablasComposicion::Carga(db_);

    datos_ = DatosVisita();
    datos_.id = idVisita;
    datos_.idPaciente = idPaciente;
    datos_.detallada = guardada ? guardada->detallada : detallada;
    datos_.fecha = guardada ? guardada->fecha : hoy;
    datos_.idActividad = 2;
    preparaSegunEdad(repositorio);
    complexiones_ = repositorio.Complexiones();
    indicadores_ = repositorio.Indicadores(datos_.detallada);
    pesoFijado_ = false;
    pesoEnVigor_.reset();
    if (guardada) {
        const QVector<FilaMedida> calculadas = datos_.medidas;
        datos_ = *repositorio.Carga(idVisita, datos_.medidas);
        // Los límites y percentiles se muestran con la referencia de
        // crecimiento elegida hoy, que puede no ser la de cuando se grabó.
        for (int i = 0; i < datos_.medidas.size(); ++i) {
            FilaMedida& m = datos_.medidas[i];
            m.minimo = calculadas[i].minimo;
            m.maximo = calculadas[i].maximo;
            m.percentil = m.valor > 0 ? percentilDe(m) : 0;
        }
        if (nombreDe(estados_, static_cast<int>(datos_.estado)).isEmpty()) {
            datos_.estado = EstadoFisiologico::Ninguna;
        }
        if (datos_.idActividad < 1) {
            datos_.idActividad = 2;
        }
        datos_.complexion = std::clamp(datos_.complexion, 0, 2);
        if (datos_.pesoFijado) {
            pesoFijado_ = true;
            pesoEnVigor_ = comoSeMuestra(datos_.pesoReferencia);
        }
        if (const auto estudio = repositorio.GastoDeEstudios(datos_.id)) {
            datos_.gasto = estudio->total;
            datos_.origen = estudio->origen;
        }
    }
    camposIniciales_ = {textoDe(datos_.grasa),
                        textoDe(datos_.pesoHabitual),
                        textoDe(datos_.edadDeMedida),
                        textoDe(datos_.pesoObjetivo),
                        datos_.resumen,
                        datos_.meses};
    calculaPesoReferencia();
    // Una visita guardada muestra su total, sin recalcularlo.
    if (!guardada) {
        calculaGasto();
    }
    abierta_ = conCampos(camposIniciales_, nullptr);
    return Apertura::Abierta;
}

void PresentadorVisita::preparaSegunEdad(const RepositorioVisitas& repositorio) {
    edadMeses_ = core::CalculaEdad(paciente_.nacimiento, true, datos_.fecha);
    edadAnios_ = static_cast<int>(core::RedondeaPar(edadMeses_ / 12.0));

    const bool mujerAdulta = paciente_.sexo == QLatin1String("F") && edadMeses_ > 216;
    estados_.clear();
    for (const ElementoCatalogo& estado : repositorio.Estados()) {
        if (mujerAdulta || estado.id == static_cast<int>(EstadoFisiologico::Ninguna)) {
            estados_.push_back(estado);
        }
    }
    edadReferencia_ = EdadReferencia::Entre(paciente_.nacimiento, datos_.fecha);
    referencia_ = ReferenciaElegida(db_);
    datos_.medidas =
        repositorio.MedidasDeVisita(datos_.detallada, paciente_.sexoCodigo(), edadReferencia_,
                                    referencia_, ReferenciasCrecimiento::Globales(db_));
}

void PresentadorVisita::CambiaFecha(const QDate& fecha, const QDate& hoy) {
    if (!nueva()) {
        throw core::ErrorFormulario(
            {QStringLiteral("La fecha de una visita grabada no se puede cambiar.")});
    }
    const QString error = ErrorDeFechaDeVisita(fecha, paciente_.nacimiento, hoy);
    if (!error.isEmpty()) {
        throw core::ErrorFormulario({error});
    }
    const QVector<FilaMedida> tecleadas = datos_.medidas;
    datos_.fecha = fecha;
    preparaSegunEdad(RepositorioVisitas(db_));
    // Lo tecleado se conserva en las medidas que siguen teniendo referencia a
    // esa edad, con su percentil a la nueva edad.
    for (FilaMedida& m : datos_.medidas) {
        for (const FilaMedida& antes : tecleadas) {
            if (antes.id == m.id && antes.valor > 0) {
                m.valor = antes.valor;
                m.percentil = percentilDe(m);
            }
        }
    }
    if (nombreDe(estados_, static_cast<int>(datos_.estado)).isEmpty()) {
        datos_.estado = EstadoFisiologico::Ninguna;
    }
    calculaPesoReferencia();
    calculaGasto();
}

std::optional<LimitesGrasa> PresentadorVisita::limitesGrasa() const {
    return tablas_.LimitesSanos(paciente_.sexo, edadAnios_);
}

int PresentadorVisita::filaDeMedida(int idMedida) const {
    for (int fila = 0; fila < datos_.medidas.size(); ++fila) {
        if (datos_.medidas[fila].id == idMedida) {
            return fila;
        }
    }
    return -1;
}

int PresentadorVisita::EscribeMedida(int idMedida, const QString& texto) {
    const int fila = filaDeMedida(idMedida);
    if (fila < 0) {
        return -1;
    }
    FilaMedida& m = datos_.medidas[fila];
    const std::optional<double> valor = core::NumeroTecleado(texto);
    if (!valor || !(*valor > 0)) {
        m.valor = 0;
        m.percentil = 0;
    } else {
        m.valor = *valor;
        m.percentil = percentilDe(m);
    }
    calculaPesoReferencia();
    calculaGasto();
    return fila;
}

double PresentadorVisita::percentilDe(const FilaMedida& medida) const {
    const double percentil = ReferenciasCrecimiento::Globales(db_).PercentilDeVisita(
        medida.id, paciente_.sexoCodigo(), edadReferencia_, medida.valor, medida.reducidos,
        referencia_);
    return percentil != -1 && percentil < 1 ? 0 : percentil;
}

QHash<int, ValorIndicador> PresentadorVisita::Indicadores() const {
    MedidasVisita medidas;
    for (const FilaMedida& m : datos_.medidas) {
        medidas.valores.insert(m.id, m.valor);
    }
    QVector<int> filas;
    for (const ElementoCatalogo& i : indicadores_) {
        filas.push_back(i.id);
    }
    QHash<int, ValorIndicador> valores =
        CalculaIndicadores(filas, medidas, paciente_.sexo, edadAnios_, datos_.detallada, tablas_);
    if (valores.contains(indicador::kImc) && !valores[indicador::kImc].texto.isEmpty()) {
        if (const auto infantil = ImcInfantil()) {
            ValorIndicador& imc = valores[indicador::kImc];
            imc.estado = infantil->categoria.luz;
            imc.categoria = infantil->categoria.nombre;
            imc.detalle = infantil->Detalle();
            imc.fuente = ReferenciasCrecimiento::Globales(db_).NombreFuente(infantil->fuente);
        }
    }
    return valores;
}

std::optional<ImcParaLaEdad> PresentadorVisita::ImcInfantil() const {
    const int filaPeso = filaDeMedida(medida::kPeso);
    const int filaTalla = filaDeMedida(medida::kTalla);
    if (filaPeso < 0 || filaTalla < 0) {
        return std::nullopt;
    }
    const double peso = datos_.medidas[filaPeso].valor;
    const double talla = datos_.medidas[filaTalla].valor;
    if (!(peso > 0) || !(talla > 0)) {
        return std::nullopt;
    }
    return CalculaImcParaLaEdad(ReferenciasCrecimiento::Globales(db_), paciente_.sexoCodigo(),
                                edadReferencia_, referencia_, peso / std::pow(talla / 100, 2));
}

QStringList PresentadorVisita::UltimasMedidas(int fila) const {
    QStringList lineas;
    for (const MedidaAnterior& anterior : RepositorioVisitas(db_).UltimasMedidas(
             datos_.idPaciente, datos_.medidas.at(fila).id, datos_.fecha)) {
        lineas.push_back(anterior.fecha.toString(QStringLiteral("dd/MM/yyyy")) +
                         QStringLiteral(": ") +
                         (anterior.valor ? core::FormatoNumero(*anterior.valor, kDosDecimales)
                                         : QStringLiteral("No Disponible")));
    }
    return lineas;
}

void PresentadorVisita::calculaPesoReferencia() {
    const int filaTalla = filaDeMedida(medida::kTalla);
    const int talla =
        filaTalla < 0 ? -1 : static_cast<int>(core::RedondeaPar(datos_.medidas[filaTalla].valor));
    propuesta_ = PropuestaPesoReferencia(db_, paciente_.sexoCodigo(), datos_.complexion + 1, talla,
                                         static_cast<int>(edadMeses_));
    if (!pesoFijado_) {
        pesoEnVigor_.reset();
        if (propuesta_) {
            pesoEnVigor_ = comoSeMuestra(propuesta_->peso);
        }
    }
}

void PresentadorVisita::EscribePesoReferencia(const QString& texto) {
    const std::optional<double> peso = core::NumeroTecleado(texto);
    if (peso && *peso > 0) {
        pesoFijado_ = true;
        pesoEnVigor_ = comoSeMuestra(*peso);
    }
    calculaGasto();
}

void PresentadorVisita::UsaPropuesta() {
    if (propuesta_ && propuesta_->peso > 0) {
        pesoFijado_ = true;
        pesoEnVigor_ = comoSeMuestra(propuesta_->peso);
        calculaGasto();
    }
}

void PresentadorVisita::CambiaComplexion(int posicion) {
    if (posicion < 0 || posicion > 2) {
        return;
    }
    datos_.complexion = posicion;
    calculaPesoReferencia();
    calculaGasto();
}

void PresentadorVisita::CambiaEstado(EstadoFisiologico estado) {
    datos_.estado = estado;
}

void PresentadorVisita::CambiaGrado(int grado) {
    datos_.idActividad = grado;
    calculaGasto();
}

void PresentadorVisita::calculaGasto() {
    if (!gastoPorGrado()) {
        return;
    }
    const int filaPeso = filaDeMedida(medida::kPeso);
    const int filaTalla = filaDeMedida(medida::kTalla);
    const int grado = datos_.idActividad;
    datos_.gasto = 0;
    if (filaPeso < 0 || filaTalla < 0 || grado < 1 || grado > calculo_.NombresGrados().size()) {
        return;
    }
    datos_.gasto = calculo_.Estimacion(grado, paciente_.sexo, pesoEnVigor_.value_or(0),
                                       datos_.medidas[filaTalla].valor, edadMeses_ / 12.0);
}

int PresentadorVisita::gastoSegunSituacion() const {
    return calculo_.SegunSituacion(datos_.gasto, datos_.estado);
}

QString PresentadorVisita::nombreGrado() const {
    const QStringList nombres = calculo_.NombresGrados();
    const int grado = datos_.idActividad;
    return grado >= 1 && grado <= nombres.size() ? nombres.at(grado - 1) : QString();
}

QString PresentadorVisita::descripcionGrado() const {
    return calculo_.DescripcionGrado(datos_.idActividad);
}

DatosVisita PresentadorVisita::conCampos(const CamposVisita& campos, QStringList* errores) const {
    const auto numero = [errores](const QString& texto, const QString& nombre) {
        if (texto.trimmed().isEmpty()) {
            return 0.0;
        }
        const std::optional<double> valor = core::NumeroTecleado(texto);
        if (!valor || *valor < 0) {
            if (errores) {
                errores->push_back(QStringLiteral("%1: «%2» no es un número válido.")
                                       .arg(nombre, texto.trimmed()));
            }
            return 0.0;
        }
        return *valor;
    };
    DatosVisita v = datos_;
    v.grasa = numero(campos.grasa, QStringLiteral("% Grasa (bioimpedancia)"));
    v.pesoHabitual = numero(campos.pesoHabitual, QStringLiteral("Peso habitual"));
    v.edadDeMedida = numero(campos.edadDeMedida, QStringLiteral("Medido a los ... años"));
    v.pesoObjetivo = numero(campos.pesoObjetivo, QStringLiteral("Peso objetivo"));
    v.resumen = campos.resumen;
    v.meses = campos.meses;
    v.pesoReferencia = pesoEnVigor_.value_or(0);
    v.pesoFijado = pesoFijado_;
    return v;
}

DatosVisita PresentadorVisita::Valida(const CamposVisita& campos) const {
    QStringList errores;
    DatosVisita v = conCampos(campos, &errores);
    if (!errores.isEmpty()) {
        errores.push_front(QStringLiteral("Corrija estos datos de la visita:"));
        throw core::ErrorFormulario(errores);
    }
    return v;
}

bool PresentadorVisita::HayCambios(const CamposVisita& campos) const {
    return !mismosDatos(conCampos(campos, nullptr), abierta_);
}

int PresentadorVisita::Graba(const CamposVisita& campos, const QDate& hoy) {
    if (nueva()) {
        const QString error = ErrorDeFechaDeVisita(datos_.fecha, paciente_.nacimiento, hoy);
        if (!error.isEmpty()) {
            throw core::ErrorFormulario({error});
        }
    }
    return RepositorioVisitas(db_).Graba(Valida(campos));
}

core::ModeloInforme PresentadorVisita::Informe(const CamposVisita& campos,
                                               const core::DatosEspecialista& especialista,
                                               const QString& nombrePaciente,
                                               const QString& evento) const {
    core::ModeloInforme informe;
    informe.especialista = especialista;
    informe.titulo = QStringLiteral("Informe de ") + evento.trimmed();
    informe.nombreArchivo =
        core::NombreArchivoInforme(QStringLiteral("Visita"), nombrePaciente, datos_.fecha);
    const auto conUnidad = [](const QString& valor, const QString& unidad) {
        return valor.trimmed().isEmpty() ? QString() : valor.trimmed() + QLatin1Char(' ') + unidad;
    };
    const QString kg = QStringLiteral("kg");
    informe.campos = {
        {QStringLiteral("Paciente"), nombrePaciente},
        {QStringLiteral("Sexo"),
         paciente_.sexo == QLatin1String("M") ? QStringLiteral("Varón") : QStringLiteral("Mujer")},
        {QStringLiteral("Fecha de nacimiento"),
         paciente_.nacimiento.toString(QStringLiteral("dd/MM/yyyy"))},
        {QStringLiteral("Fecha"), datos_.fecha.toString(QStringLiteral("dd/MM/yyyy"))},
        // La edad a la fecha de la visita, como la muestra la ficha.
        {QStringLiteral("Edad"),
         core::EdadColoquial(core::FormatoNumero(edadMeses_ / 12.0, kDosDecimales))},
        {QStringLiteral("Situación Fisiológica"),
         nombreDe(estados_, static_cast<int>(datos_.estado))},
        {QStringLiteral("Gasto energético"),
         nombreGrado() + QStringLiteral(" · %1 kcal · Determinado %2")
                             .arg(gastoSegunSituacion())
                             .arg(TextoOrigen(datos_.origen).toLower())},
        {QStringLiteral("Peso de referencia"),
         pesoEnVigor_ ? conUnidad(core::FormatoNumero(*pesoEnVigor_, kDosDecimales), kg)
                      : QString()},
        {QStringLiteral("Peso habitual"), conUnidad(campos.pesoHabitual, kg)},
        {QStringLiteral("Peso objetivo"), conUnidad(campos.pesoObjetivo, kg)},
        {QStringLiteral("Complexión"), datos_.complexion < complexiones_.size()
                                           ? complexiones_.at(datos_.complexion).nombre
                                           : QString()},
        {QStringLiteral("% Grasa corporal"), campos.grasa},
        {QStringLiteral("Resumen"), campos.resumen},
    };
    const QHash<int, ValorIndicador> valores = Indicadores();
    for (const ElementoCatalogo& i : indicadores_) {
        const QString texto = valores.value(i.id).texto;
        if (!texto.isEmpty()) {
            informe.campos.push_back({i.nombre, texto});
        }
    }
    informe.tituloTabla = QStringLiteral("Medidas");
    informe.columnas = {QStringLiteral("Medida antropométrica"),
                        QStringLiteral("Valor"),
                        QStringLiteral("Unidades"),
                        QStringLiteral("Mínimo"),
                        QStringLiteral("Máximo"),
                        QStringLiteral("Percentil")};
    // La nota dice de qué fuente salen los límites y percentiles de cada medida.
    QStringList fuentes;
    QHash<QString, QStringList> medidasPorFuente;
    for (const FilaMedida& m : datos_.medidas) {
        if (!m.fuente.isEmpty()) {
            if (!medidasPorFuente.contains(m.fuente)) {
                fuentes << m.fuente;
            }
            medidasPorFuente[m.fuente] << m.nombre;
        }
    }
    QStringList partes;
    for (const QString& f : fuentes) {
        partes << QStringLiteral("%1: %2").arg(
            f, medidasPorFuente.value(f).join(QStringLiteral(", ")));
    }
    informe.notaTabla =
        QStringLiteral("Referencias de crecimiento: %1.").arg(NombreReferencia(referencia_)) +
        (partes.isEmpty()
             ? QString()
             : QStringLiteral(" ") + partes.join(QStringLiteral("; ")) + QLatin1Char('.'));
    const QString formatoValor = QStringLiteral("0.0;0.0;-");
    for (const FilaMedida& m : datos_.medidas) {
        informe.filas.push_back({m.nombre, core::FormatoNumero(m.valor, formatoValor), m.unidades,
                                 core::FormatoNumero(m.minimo == -1 ? 0 : m.minimo, formatoValor),
                                 core::FormatoNumero(m.maximo == -1 ? 0 : m.maximo, formatoValor),
                                 core::FormatoNumero(m.percentil, QStringLiteral("0;-;-"))});
    }
    return informe;
}

}  // namespace trofalia::anthropometry
