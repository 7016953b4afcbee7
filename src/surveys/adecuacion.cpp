#include "surveys/adecuacion.h"

#include <algorithm>
#include <cmath>

#include "core/basededatos.h"
#include "core/numeros.h"

namespace trofalia::surveys {

using foods::ValorNutriente;

namespace {

const QString kSinDato = QStringLiteral("-1.00");
const QString kTrazas = QStringLiteral("-2.00");

// Una cifra de la tabla: con dos decimales, o su código.
QString TextoTabla(const ValorNutriente& valor) {
    return core::FormatoNumero(valor.Codigo(), QStringLiteral("0.00"));
}

QString ConComa(QString texto) {
    return texto.replace(QLatin1Char('.'), QLatin1Char(','));
}

double Acota(double proporcion) {
    if (proporcion <= 0) {
        return 0;
    }
    if (proporcion > 1.25) {
        return 1.25;
    }
    return std::max(proporcion, 0.01);
}

QString NombrePaciente(const QSqlDatabase& db, int idPaciente) {
    const core::Instantanea filas = core::AbreConsulta(
        db, QStringLiteral("SELECT Apellidos, Nombres FROM tPaciente WHERE id = ?"), {idPaciente});
    if (filas.vacia()) {
        return {};
    }
    return filas.valor(0, QStringLiteral("Apellidos")).toString().trimmed() + QStringLiteral(", ") +
           filas.valor(0, QStringLiteral("Nombres")).toString().trimmed();
}

// Una cifra de la tabla para el informe.
QString CifraInforme(const QString& texto) {
    if (texto == kSinDato || texto == kTrazas) {
        return TextoCeldaAdecuacion(texto);
    }
    if (!core::NumeroTecleado(texto)) {
        return texto;
    }
    return diets::CifraInforme(core::ValorAlInicio(texto));
}

}  // namespace

const QString& TablaAdecuacion::Celda(FilaResumen fila, int columna) const {
    return celdas_.at(static_cast<std::size_t>(fila)).at(static_cast<std::size_t>(columna));
}

void TablaAdecuacion::PonCelda(FilaResumen fila, int columna, const QString& texto) {
    celdas_.at(static_cast<std::size_t>(fila)).at(static_cast<std::size_t>(columna)) = texto;
}

TablaAdecuacion TablaDeResumen(const PresentadorResumenIngestas& resumen) {
    TablaAdecuacion tabla;
    for (int fila = 0; fila < TablaAdecuacion::kFilas; ++fila) {
        const auto f = static_cast<FilaResumen>(fila);
        tabla.PonCelda(f, 0, PresentadorResumenIngestas::Cabecera(f));
    }
    for (int id = 1; id < TablaAdecuacion::kColumnas; ++id) {
        tabla.PonCelda(FilaResumen::Componente, id, resumen.Texto(FilaResumen::Componente, id));
        tabla.PonCelda(FilaResumen::Ingesta, id, TextoTabla(resumen.Ingesta(id)));
        const std::optional<ValorNutriente> complementos = resumen.Complementos(id);
        tabla.PonCelda(FilaResumen::Complementos, id,
                       complementos ? TextoTabla(*complementos) : QStringLiteral("-"));
        tabla.PonCelda(FilaResumen::Total, id, TextoTabla(resumen.Total(id)));
        const double recomendacion = resumen.Recomendacion(id);
        tabla.PonCelda(FilaResumen::Recomendacion, id,
                       recomendacion > 0
                           ? core::FormatoNumero(recomendacion, QStringLiteral("0.00"))
                           : QStringLiteral("-"));
        const std::optional<double> cobertura = resumen.Cobertura(id);
        tabla.PonCelda(FilaResumen::Cobertura, id,
                       cobertura ? core::FormatoNumero(*cobertura, QStringLiteral("0.0")) +
                                       QStringLiteral(" %")
                                 : QStringLiteral("-"));
    }
    return tabla;
}

QVector<diets::ComponenteInformeDieta> ComponentesParaInforme(
    const PresentadorResumenIngestas& resumen) {
    QVector<diets::ComponenteInformeDieta> componentes;
    for (int id = 1; id <= foods::kNumeroComponentes; ++id) {
        componentes.push_back({resumen.Texto(FilaResumen::Componente, id), resumen.Total(id),
                               resumen.Recomendacion(id)});
    }
    return componentes;
}

QString TextoCeldaAdecuacion(const QString& texto) {
    if (texto == kSinDato) {
        return QStringLiteral("[--]");
    }
    if (texto == kTrazas) {
        return QStringLiteral("[Tr]");
    }
    return core::NumeroTecleado(texto) ? ConComa(texto) : texto;
}

PresentadorAdecuacion::PresentadorAdecuacion(TablaAdecuacion tabla, int porcentaje, QString modo,
                                             QVector<ComponenteResumen> componentes)
    : tabla_(std::move(tabla)),
      porcentaje_(std::clamp(porcentaje, 0, kEscalaAdecuacion)),
      modo_(std::move(modo)),
      componentes_(std::move(componentes)) {
    SeleccionaTodos();
}

void PresentadorAdecuacion::Selecciona(int idComponente, bool seleccionado) {
    if (seleccionado) {
        seleccionados_.insert(idComponente);
    } else {
        seleccionados_.remove(idComponente);
    }
}

void PresentadorAdecuacion::SeleccionaGrupo(int idGrupoIngesta) {
    seleccionados_.clear();
    for (const ComponenteResumen& c : componentes_) {
        if (c.idGrupoIngesta == idGrupoIngesta) {
            seleccionados_.insert(c.id);
        }
    }
}

void PresentadorAdecuacion::SeleccionaTodos() {
    seleccionados_.clear();
    for (const ComponenteResumen& c : componentes_) {
        seleccionados_.insert(c.id);
    }
}

void PresentadorAdecuacion::PonDeslizador(int valor) {
    porcentaje_ = kEscalaAdecuacion - std::clamp(valor, 0, kEscalaAdecuacion);
}

bool PresentadorAdecuacion::PonTexto(const QString& texto) {
    const std::optional<double> numero = core::NumeroTecleado(texto.trimmed());
    if (!numero) {
        return false;
    }
    porcentaje_ = std::clamp(static_cast<int>(std::lround(*numero)), 0, kEscalaAdecuacion);
    return true;
}

QString PresentadorAdecuacion::textoPorcentaje() const {
    return QString::number(porcentaje_) + QLatin1Char('%');
}

QStringList PresentadorAdecuacion::OpcionesPorcentaje() {
    return {QStringLiteral("125%"), QStringLiteral("100%"), QStringLiteral("80%"),
            QStringLiteral("66%"), QStringLiteral("33%")};
}

QVector<BarraAdecuacion> PresentadorAdecuacion::Barras() const {
    QVector<BarraAdecuacion> barras;
    for (int columna = 1; columna < TablaAdecuacion::kColumnas; ++columna) {
        if (barras.size() == kHuecosAdecuacion) {
            break;
        }
        if (!seleccionados_.contains(columna)) {
            continue;
        }
        const double recomendacion =
            core::ValorAlInicio(tabla_.Celda(FilaResumen::Recomendacion, columna));
        if (recomendacion <= 0) {
            continue;
        }
        const QString textoTotal = tabla_.Celda(FilaResumen::Total, columna);
        const double total = core::ValorAlInicio(textoTotal);
        const QString textoComplementos = tabla_.Celda(FilaResumen::Complementos, columna);
        const double complementos = core::ValorAlInicio(textoComplementos);
        const QString titulo = tabla_.Celda(FilaResumen::Componente, columna);
        const qsizetype abre = titulo.indexOf(QLatin1Char('('));
        const qsizetype cierra = titulo.indexOf(QLatin1Char(')'), abre + 1);

        BarraAdecuacion barra;
        barra.hueco = static_cast<int>(barras.size());
        barra.idComponente = columna;
        barra.nombre = (abre < 0 ? titulo : titulo.left(abre)).trimmed();
        barra.unidad = abre < 0 || cierra < 0 ? QString() : titulo.mid(abre + 1, cierra - abre - 1);
        barra.proporcion = Acota(total / recomendacion);
        barra.proporcionComplementos = complementos == 0 ? 0 : Acota(complementos / recomendacion);
        barra.conBorde = barra.proporcion > 1;
        barra.clara = barra.proporcion < porcentaje_ / 100.0 && barra.proporcion < 1;
        // El 0 y los negativos (códigos) no llevan cifra.
        const double porcentaje = 100 * total / recomendacion;
        const QString cifra = porcentaje > 0
                                  ? ConComa(core::FormatoNumero(porcentaje, QStringLiteral("0.0")))
                                  : QString();
        barra.rotulo = cifra + QStringLiteral("\n%");
        barra.ayuda = QStringLiteral(" ") + TextoCeldaAdecuacion(textoTotal) + QLatin1Char(' ') +
                      barra.unidad + QStringLiteral("   (") + cifra + QStringLiteral(" %) ");
        barra.ayudaComplementos = barra.nombre + QStringLiteral(": ") +
                                  TextoCeldaAdecuacion(textoComplementos) +
                                  QStringLiteral(" aportado por enteral.");
        barras.push_back(barra);
    }
    return barras;
}

core::ModeloInforme PresentadorAdecuacion::Informe(const QSqlDatabase& db, int idPaciente,
                                                   const QByteArray& grafica) const {
    core::ModeloInforme informe;
    informe.titulo = QStringLiteral("Informe gráfico");
    informe.especialista = core::LeeDatosEspecialista(db);
    if (informe.especialista.nombre.trimmed().isEmpty()) {
        informe.especialista.nombre =
            QStringLiteral("VELK - Tabla de composición de los alimentos Españoles");
    }
    const QString paciente = idPaciente > 0 ? NombrePaciente(db, idPaciente) : QString();
    informe.campos = {{QStringLiteral("Relativo a"), modo_},
                      {QStringLiteral("Paciente"), paciente}};
    informe.imagenes = {{QStringLiteral("Cobertura de las recomendaciones"), grafica}};
    informe.tituloTabla = QStringLiteral("Componentes");
    informe.columnas = {QStringLiteral("Componente"), QStringLiteral("Aporte Total"),
                        QStringLiteral("Rec.Nutr.")};
    for (int columna = 1; columna < TablaAdecuacion::kColumnas; ++columna) {
        informe.filas.push_back({tabla_.Celda(FilaResumen::Componente, columna),
                                 CifraInforme(tabla_.Celda(FilaResumen::Total, columna)),
                                 CifraInforme(tabla_.Celda(FilaResumen::Recomendacion, columna))});
    }
    informe.nombreArchivo =
        core::NombreArchivoInforme(informe.titulo, paciente, QDate::currentDate());
    return informe;
}

}  // namespace trofalia::surveys
