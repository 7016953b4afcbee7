#include "diets/presentadordietaintercambios.h"

namespace trofalia::diets {

PresentadorDietaIntercambios::PresentadorDietaIntercambios(QSqlDatabase db) : db_(std::move(db)) {}

void PresentadorDietaIntercambios::Abrir(int idPaciente, int idEncuesta, int dia) {
    leePatrones();
    idPaciente_ = idPaciente;
    idEncuesta_ = idEncuesta;
    dia_ = dia;
    pagina_ = PaginaAsistente::Eleccion;
    patronCargado_ = false;
    calculo_ = CalculoDieta();
    complementos_ = ListaComplementos();
    matriz_ = MatrizIntercambios();
    inicial_ = RepartoInicial();
    idPatronEnUso_.reset();
}

void PresentadorDietaIntercambios::leePatrones() {
    patrones_ = LeePatrones(db_);
    idPatronElegido_.reset();
    if (!patrones_.isEmpty()) {
        idPatronElegido_ = patrones_.constFirst().id;
    }
}

void PresentadorDietaIntercambios::EligePatron(int idPatron) {
    for (const ResumenPatron& patron : patrones_) {
        if (patron.id == idPatron) {
            idPatronElegido_ = idPatron;
            return;
        }
    }
}

QString PresentadorDietaIntercambios::DescripcionElegido() const {
    for (const ResumenPatron& patron : patrones_) {
        if (idPatronElegido_ && patron.id == *idPatronElegido_) {
            return patron.descripcion;
        }
    }
    return {};
}

bool PresentadorDietaIntercambios::Inicia() {
    if (pagina_ != PaginaAsistente::Eleccion || !idPatronElegido_) {
        return false;
    }
    const std::optional<Patron> patron = LeePatron(db_, *idPatronElegido_);
    if (!patron) {
        return false;
    }
    calculo_.CargaPatron(*patron);
    AplicaComplementos();
    matriz_.OlvidaRepartoProteinas();
    matriz_.OlvidaRepartoGrasas();
    // Solo las tomas que pasan a usarse o a no usarse cambian su fila: las
    // demás conservan sus bloqueos.
    for (int toma = 1; toma <= kTomasDia; ++toma) {
        if (matriz_.tomaUsada(toma) != calculo_.tomaUsada(toma)) {
            matriz_.ActivaToma(toma, calculo_.tomaUsada(toma));
        }
    }
    patronCargado_ = true;
    pagina_ = PaginaAsistente::Distribucion;
    return true;
}

bool PresentadorDietaIntercambios::VuelveADistribucion() {
    if (pagina_ != PaginaAsistente::Eleccion || !patronCargado_) {
        return false;
    }
    pagina_ = PaginaAsistente::Distribucion;
    return true;
}

bool PresentadorDietaIntercambios::RepartoInicialPulsado() {
    if (pagina_ != PaginaAsistente::Distribucion || !PuedeRepartoInicial()) {
        return false;
    }
    inicial_ = calculo_.Reparto1();
    matriz_.OlvidaRepartoProteinas();
    pagina_ = PaginaAsistente::RepartoInicial;
    return true;
}

std::vector<Aviso> PresentadorDietaIntercambios::RepartoFinal() {
    std::vector<Aviso> avisos;
    if (pagina_ != PaginaAsistente::RepartoInicial || !idPatronElegido_) {
        return avisos;
    }
    const int elegido = *idPatronElegido_;
    const RepartoLeido leido = LeeRepartoSugerido(db_, elegido);
    if (leido.sinReparto) {
        QString nombre;
        for (const ResumenPatron& patron : patrones_) {
            if (patron.id == elegido) {
                nombre = patron.nombre;
            }
        }
        avisos.push_back({kTituloPatronSinReparto, MensajePatronSinReparto(nombre)});
    }
    if (idPatronEnUso_ != elegido) {
        ++claveReparto_;
        idPatronEnUso_ = elegido;
    }
    for (const QString& correccion : matriz_.Reparte(claveReparto_, leido.factores, inicial_)) {
        avisos.push_back({kTituloCorreccion, correccion});
    }
    pagina_ = PaginaAsistente::Matriz;
    return avisos;
}

void PresentadorDietaIntercambios::Retrocede() {
    switch (pagina_) {
        case PaginaAsistente::Eleccion:
            break;
        case PaginaAsistente::Distribucion:
            pagina_ = PaginaAsistente::Eleccion;
            break;
        case PaginaAsistente::RepartoInicial:
            pagina_ = PaginaAsistente::Distribucion;
            break;
        case PaginaAsistente::Matriz:
            pagina_ = PaginaAsistente::RepartoInicial;
            break;
    }
}

std::optional<Aviso> PresentadorDietaIntercambios::MarcaToma(int toma, bool usada) {
    const bool antes = calculo_.tomaUsada(toma);
    std::optional<Aviso> aviso = calculo_.MarcaToma(toma, usada);
    activaSiCambia(toma, antes);
    return aviso;
}

std::optional<Aviso> PresentadorDietaIntercambios::FijaReparto(int toma, double porcentaje) {
    const bool antes = calculo_.tomaUsada(toma);
    std::optional<Aviso> aviso = calculo_.FijaReparto(toma, porcentaje);
    activaSiCambia(toma, antes);
    return aviso;
}

void PresentadorDietaIntercambios::activaSiCambia(int toma, bool antes) {
    if (calculo_.tomaUsada(toma) != antes) {
        matriz_.ActivaToma(toma, !antes);
    }
}

const QVector<ComplementoCatalogo>& PresentadorDietaIntercambios::CatalogoComplementos() {
    if (!catalogo_) {
        catalogo_ = LeeComplementos(db_);
    }
    return *catalogo_;
}

void PresentadorDietaIntercambios::AplicaComplementos() {
    calculo_.FijaComplementos(complementos_.Totales(), complementos_.TomasConComplementos());
}

GrabacionPatron PresentadorDietaIntercambios::GrabaPatronComo(const QString& nombre) {
    const QString limpio = nombre.trimmed();
    if (limpio.isEmpty()) {
        return {};
    }
    const std::optional<int> id =
        GrabaPatron(db_, limpio, calculo_.ValoresAGrabar(), matriz_.Valores());
    if (!id) {
        return {EstadoGrabacionPatron::NombreRepetido,
                {kTituloNombreRepetido, MensajeNombreRepetido(limpio)}};
    }
    leePatrones();
    idPatronElegido_ = *id;
    idPatronEnUso_ = *id;
    return {EstadoGrabacionPatron::Grabado, {kTituloPatronGrabado, MensajePatronGrabado(limpio)}};
}

TerminoDiseno PresentadorDietaIntercambios::Termina() {
    if (pagina_ != PaginaAsistente::Matriz) {
        return {};
    }
    if (matriz_.Incoherente()) {
        return {Aviso{QString(), kDietaIncoherente}, std::nullopt};
    }
    return {std::nullopt,
            TerminaDiseno(db_, idPaciente_, idEncuesta_, dia_, calculo_.ValoresAGrabar(),
                          matriz_.Valores(), complementos_.filas())};
}

}  // namespace trofalia::diets
