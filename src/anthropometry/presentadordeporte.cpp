#include "anthropometry/presentadordeporte.h"

#include <QSqlQuery>
#include <limits>

#include "anthropometry/repositoriovisitas.h"
#include "core/basededatos.h"
#include "core/errorformulario.h"
#include "core/fechas.h"
#include "core/numeros.h"
#include "core/sqltransaction.h"

namespace trofalia::anthropometry {

namespace {

struct DefinicionCampo {
    CampoDeporte campo;
    const char* columna;
    const char* nombre;
    double MedidasDeporte::*miembro;  // nullptr: el porcentaje graso objetivo
};

// Una fila por campo, en el orden de CampoDeporte.
const std::array<DefinicionCampo, kCamposDeporte> kCampos = {{
    {CampoDeporte::Peso, "Peso", "Peso (kg)", &MedidasDeporte::peso},
    {CampoDeporte::Talla, "Talla", "Talla (cm)", &MedidasDeporte::talla},
    {CampoDeporte::PliegueBiceps, "pliegueBiceps", "Pliegue bicipital (mm)",
     &MedidasDeporte::pliegueBiceps},
    {CampoDeporte::PliegueTriceps, "pliegueTriceps", "Pliegue tricipital (mm)",
     &MedidasDeporte::pliegueTriceps},
    {CampoDeporte::PliegueSubescapular, "pliegueSubescapular", "Pliegue subescapular (mm)",
     &MedidasDeporte::pliegueSubescapular},
    {CampoDeporte::PliegueSuprailiaco, "pliegueSuprailiaco", "Pliegue suprailíaco (mm)",
     &MedidasDeporte::pliegueSuprailiaco},
    {CampoDeporte::PlieguePierna, "plieguePierna", "Pliegue de la pierna (mm)",
     &MedidasDeporte::plieguePierna},
    {CampoDeporte::PliegueAbdominal, "pliegueAbdominal", "Pliegue abdominal (mm)",
     &MedidasDeporte::pliegueAbdominal},
    {CampoDeporte::PliegueMuslo, "pliegueMuslo", "Pliegue del muslo (mm)",
     &MedidasDeporte::pliegueMuslo},
    {CampoDeporte::DiametroBiestiloideo, "pliegueBiestilo", "Diámetro biestiloideo (cm)",
     &MedidasDeporte::diametroBiestiloideo},
    {CampoDeporte::DiametroHumero, "pliegueBiepihumero", "Diámetro biepicondíleo del húmero (cm)",
     &MedidasDeporte::diametroHumero},
    {CampoDeporte::DiametroFemur, "pliegueBiepifemur", "Diámetro biepicondíleo del fémur (cm)",
     &MedidasDeporte::diametroFemur},
    {CampoDeporte::PerimetroAntebrazo, "perimetroAntebrazo", "Perímetro del antebrazo (cm)",
     &MedidasDeporte::perimetroAntebrazo},
    {CampoDeporte::PerimetroBrazo, "perimetroBrazo", "Perímetro del brazo contraído (cm)",
     &MedidasDeporte::perimetroBrazo},
    {CampoDeporte::PerimetroMuslo, "perimetroMuslo", "Perímetro del muslo (cm)",
     &MedidasDeporte::perimetroMuslo},
    {CampoDeporte::PerimetroPierna, "perimetroPierna", "Perímetro de la pierna (cm)",
     &MedidasDeporte::perimetroPierna},
    {CampoDeporte::PorcentajeGraso, "porcentajeGraso", "Porcentaje graso objetivo (%)", nullptr},
}};

const DefinicionCampo& Definicion(CampoDeporte campo) {
    return kCampos[static_cast<int>(campo)];
}

QString ListaColumnas() {
    QStringList columnas;
    for (const DefinicionCampo& d : kCampos) {
        columnas << QString::fromLatin1(d.columna);
    }
    return columnas.join(QStringLiteral(", "));
}

MedidasDeporte MedidasDeFila(const core::Instantanea& filas, int fila) {
    MedidasDeporte m;
    for (const DefinicionCampo& d : kCampos) {
        if (d.miembro) {
            m.*(d.miembro) = filas.valor(fila, QString::fromLatin1(d.columna)).toDouble();
        }
    }
    return m;
}

QString Formato(const std::optional<double>& valor, const QString& unidad,
                const QString& patron = QStringLiteral("0.0")) {
    if (!valor) {
        return {};
    }
    return core::FormatoNumero(*valor, patron) + unidad;
}

}  // namespace

QString NombreCampoDeporte(CampoDeporte campo) {
    return QString::fromUtf8(Definicion(campo).nombre);
}

QString ColumnaCampoDeporte(CampoDeporte campo) {
    return QString::fromLatin1(Definicion(campo).columna);
}

PresentadorDeporte::PresentadorDeporte(QSqlDatabase db) : db_(std::move(db)) {}

void PresentadorDeporte::Abrir(int idPaciente, int idEstudio, const QDate& hoy) {
    const core::Instantanea paciente = core::AbreConsulta(
        db_, QStringLiteral("SELECT Sexo, FechaNacimiento FROM tPaciente WHERE id = ?"),
        {idPaciente});
    if (paciente.vacia()) {
        throw core::ErrorFormulario({QStringLiteral("El paciente ya no existe.")});
    }
    if (idEstudio != kEstudioNuevo) {
        const QVariant existe = core::ValorEscalar(
            db_,
            QStringLiteral("SELECT id FROM tAntropometriaDeporte WHERE id = ? AND idPaciente = ?"),
            {idEstudio, idPaciente});
        if (existe.isNull()) {
            throw core::ErrorFormulario(
                {QStringLiteral("El estudio de antropometría ya no existe.")});
        }
    }
    idPaciente_ = idPaciente;
    idEstudio_ = idEstudio;
    sexo_ = paciente.valor(0, QStringLiteral("Sexo")).toString().trimmed() == QLatin1String("F")
                ? SexoDeportista::Mujer
                : SexoDeportista::Varon;
    nacimiento_ = paciente.valor(0, QStringLiteral("FechaNacimiento")).toDate();
    lee(hoy);
}

void PresentadorDeporte::lee(const QDate& hoy) {
    textos_.fill(QString());
    resumen_.clear();
    if (idEstudio_ == kEstudioNuevo) {
        fecha_ = hoy;
        editando_ = true;
        const RepositorioVisitas visitas(db_);
        for (const auto& [campo, idMedida] :
             {std::pair{CampoDeporte::Peso, 1}, std::pair{CampoDeporte::Talla, 2}}) {
            const QVector<MedidaAnterior> ultima =
                visitas.UltimasMedidas(idPaciente_, idMedida, hoy, 1);
            if (!ultima.isEmpty() && ultima.constFirst().valor) {
                textos_[static_cast<int>(campo)] = core::NumeroATexto(*ultima.constFirst().valor);
            }
        }
        textos_[static_cast<int>(CampoDeporte::PorcentajeGraso)] =
            core::NumeroATexto(PorcentajeGrasoPropuesto(sexo_));
    } else {
        const core::Instantanea estudio = core::AbreConsulta(
            db_,
            QStringLiteral("SELECT fecha, Resumen, %1 FROM tAntropometriaDeporte WHERE id = ?")
                .arg(ListaColumnas()),
            {idEstudio_});
        if (estudio.vacia()) {
            throw core::ErrorFormulario(
                {QStringLiteral("El estudio de antropometría ya no existe.")});
        }
        fecha_ = estudio.valor(0, QStringLiteral("fecha")).toDate();
        resumen_ = estudio.valor(0, QStringLiteral("Resumen")).toString();
        for (const DefinicionCampo& d : kCampos) {
            const QVariant valor = estudio.valor(0, QString::fromLatin1(d.columna));
            if (!valor.isNull()) {
                textos_[static_cast<int>(d.campo)] = core::NumeroATexto(valor.toDouble());
            }
        }
        editando_ = false;
    }
    edadAnios_.reset();
    if (nacimiento_.isValid() && fecha_.isValid()) {
        edadAnios_ =
            static_cast<int>(core::RedondeaPar(core::CalculaEdad(nacimiento_, true, fecha_) / 12));
    }
    textosLeidos_ = textos_;
    resumenLeido_ = resumen_;
    Calcula();
    leeAnteriores();
}

void PresentadorDeporte::leeAnteriores() {
    anteriores_.clear();
    // Solo los de antes del que se ve: de una fecha anterior, o de la misma
    // fecha y grabados antes (para uno nuevo, todos los de su fecha lo son).
    const int orden = idEstudio_ > 0 ? idEstudio_ : std::numeric_limits<int>::max();
    const core::Instantanea filas = core::AbreConsulta(
        db_,
        QStringLiteral("SELECT id, fecha, %1 FROM tAntropometriaDeporte WHERE idPaciente = ? AND "
                       "Visible AND (fecha < ? OR (fecha = ? AND id < ?)) ORDER BY fecha, id")
            .arg(ListaColumnas()),
        {idPaciente_, fecha_, fecha_, orden});
    for (int i = 0; i < filas.filas(); ++i) {
        const MedidasDeporte m = MedidasDeFila(filas, i);
        if (m.peso <= 0 || m.talla <= 0 || !m.completas()) {
            continue;
        }
        anteriores_.push_back(
            {filas.valor(i, QStringLiteral("id")).toInt(),
             filas.valor(i, QStringLiteral("fecha")).toDate(),
             CalculaSomatotipo({m.talla, m.peso, m.pliegueTriceps, m.pliegueSubescapular,
                                m.pliegueSuprailiaco, m.plieguePierna, m.diametroHumero,
                                m.diametroFemur, m.perimetroBrazo, m.perimetroPierna})});
    }
}

bool PresentadorDeporte::HayCambios() const {
    return textos_ != textosLeidos_ || resumen_ != resumenLeido_;
}

bool PresentadorDeporte::Cancelar() {
    if (nuevo()) {
        return false;
    }
    lee(fecha_);
    return true;
}

void PresentadorDeporte::FijaTexto(CampoDeporte campo, const QString& texto) {
    textos_[static_cast<int>(campo)] = texto;
}

MedidasDeporte PresentadorDeporte::medidas() const {
    MedidasDeporte m;
    for (const DefinicionCampo& d : kCampos) {
        if (d.miembro) {
            m.*(d.miembro) = core::NumeroTecleado(texto(d.campo)).value_or(0);
        }
    }
    return m;
}

double PresentadorDeporte::porcentajeObjetivo() const {
    return core::NumeroTecleado(texto(CampoDeporte::PorcentajeGraso)).value_or(0);
}

const ResultadosDeporte& PresentadorDeporte::Calcula() {
    resultados_ = CalculaAntropometriaDeporte(medidas(), sexo_, porcentajeObjetivo());
    return resultados_;
}

QString PresentadorDeporte::Grabar() {
    QStringList problemas;
    bool faltan = false;
    QVariantList valores;
    for (const DefinicionCampo& d : kCampos) {
        const QString tecleado = texto(d.campo).trimmed();
        const std::optional<double> valor = core::NumeroTecleado(tecleado);
        const QString nombre = QString::fromUtf8(d.nombre);
        if (tecleado.isEmpty()) {
            faltan = true;
        } else if (!valor) {
            problemas << QStringLiteral("«%1» no es un número.").arg(nombre);
        } else if (d.campo == CampoDeporte::PorcentajeGraso ? (*valor < 0 || *valor >= 100)
                                                            : *valor <= 0) {
            problemas << (d.campo == CampoDeporte::PorcentajeGraso
                              ? QStringLiteral("«%1» debe estar entre 0 y 100.").arg(nombre)
                              : QStringLiteral("«%1» debe ser mayor que 0.").arg(nombre));
        } else if (*valor > kMedidaMaxima) {
            problemas << QStringLiteral("«%1» no puede pasar de %2.")
                             .arg(nombre, core::FormatoNumero(kMedidaMaxima, QStringLiteral("0")));
        }
        valores << valor.value_or(0);
    }
    if (faltan) {
        problemas.prepend(QStringLiteral("Complete los datos"));
    }
    if (!problemas.isEmpty()) {
        throw core::ErrorFormulario(problemas);
    }
    const QString resumen = resumen_.left(kLongitudResumen);

    core::SqlTransaction transaccion(db_);
    int id = idEstudio_;
    QString mensaje;
    if (nuevo()) {
        QStringList marcadores;
        for (int i = 0; i < kCamposDeporte + 4; ++i) {
            marcadores << QStringLiteral("?");
        }
        QVariantList todos{idPaciente_, fecha_};
        todos << valores << resumen << true;
        id = core::InsertaYDevuelveClave(
            db_,
            QStringLiteral("INSERT INTO tAntropometriaDeporte (idPaciente, fecha, %1, Resumen, "
                           "Visible) VALUES (%2)")
                .arg(ListaColumnas(), marcadores.join(QStringLiteral(", "))),
            todos);
        mensaje = QStringLiteral("Estudio de antropometría grabado.");
    } else {
        QStringList asignaciones;
        for (const DefinicionCampo& d : kCampos) {
            asignaciones << QStringLiteral("%1 = ?").arg(QString::fromLatin1(d.columna));
        }
        QVariantList todos = valores;
        todos << resumen << id;
        const QSqlQuery actualizada = core::Ejecuta(
            db_,
            QStringLiteral("UPDATE tAntropometriaDeporte SET %1, Resumen = ? WHERE id = ?")
                .arg(asignaciones.join(QStringLiteral(", "))),
            todos);
        if (actualizada.numRowsAffected() < 1) {
            throw core::ErrorBaseDeDatos(
                actualizada.lastQuery(),
                QStringLiteral("El estudio de antropometría ya no existe: no se ha actualizado."));
        }
        mensaje = QStringLiteral("Estudio de antropometría actualizado.");
    }
    transaccion.commit();
    idEstudio_ = id;
    lee(fecha_);
    return mensaje;
}

core::ModeloInforme PresentadorDeporte::Informe(const QString& nombrePaciente) const {
    const ResultadosDeporte& r = resultados_;
    const MedidasDeporte m = medidas();
    const double objetivo = porcentajeObjetivo();
    core::ModeloInforme informe;
    informe.titulo = QStringLiteral("Antropometría para deportistas");
    informe.especialista = core::LeeDatosEspecialista(db_);
    std::optional<double> sobrepeso;
    std::optional<double> porcentajeIdeal;
    if (r.pesoIdeal) {
        sobrepeso = m.peso - *r.pesoIdeal;
        if (*r.pesoIdeal > 0) {
            porcentajeIdeal = m.peso / *r.pesoIdeal * 100;
        }
    }
    const QString kg = QStringLiteral(" kg");
    const QString pc = QStringLiteral(" %");
    informe.campos = {
        {QStringLiteral("Paciente"), nombrePaciente},
        {QStringLiteral("Fecha"), fecha_.toString(QStringLiteral("dd/MM/yyyy"))},
        {QStringLiteral("Peso real"), Formato(m.peso, kg)},
        {QStringLiteral("Peso óptimo"), Formato(r.pesoIdeal, kg)},
        {QStringLiteral("Porcentaje graso"), Formato(objetivo, pc)},
        {QStringLiteral("Sobrepeso"), Formato(sobrepeso, kg)},
    };
    if (porcentajeIdeal) {
        informe.campos.push_back(
            {QStringLiteral("Porcentaje del peso ideal"), Formato(porcentajeIdeal, pc)});
    }
    informe.campos += QVector<core::CampoInforme>{
        {QStringLiteral("IMC"), Formato(r.imc, {})},
        {QStringLiteral("Porcentaje graso adecuado"), Formato(objetivo, pc)},
        {QStringLiteral("Porcentaje graso (Yuhasz)"), Formato(r.grasaSeisPliegues, pc)},
        {QStringLiteral("Masa muscular (Martin)"), Formato(r.musculoKg, kg)},
        {QStringLiteral("Masa grasa"), Formato(r.grasaKg, kg)},
        {QStringLiteral("Peso residual (Würch)"), Formato(r.pesoResidual, kg)},
        {QStringLiteral("Peso óseo (Rocha)"), Formato(r.huesoKg, kg)},
        {QStringLiteral("Peso magro (%)"), Formato(r.magroPorcentaje, pc)},
        {QStringLiteral("Peso magro (kg)"), Formato(r.magroKg, kg)},
    };
    if (r.somatotipo) {
        const QString patron = QStringLiteral("0.00");
        informe.campos.push_back({QStringLiteral("Somatotipo (endo - meso - ecto)"),
                                  QStringLiteral("%1 - %2 - %3")
                                      .arg(core::FormatoNumero(r.somatotipo->endomorfia, patron),
                                           core::FormatoNumero(r.somatotipo->mesomorfia, patron),
                                           core::FormatoNumero(r.somatotipo->ectomorfia, patron))});
    }
    informe.campos.push_back({QStringLiteral("Resumen"), resumen_});
    informe.tituloTabla = QStringLiteral("Medidas del estudio");
    informe.columnas = {QStringLiteral("Medida"), QStringLiteral("Valor")};
    for (const DefinicionCampo& d : kCampos) {
        if (d.miembro) {
            informe.filas.push_back(
                {QString::fromUtf8(d.nombre), core::FormatoNumero(m.*(d.miembro), "0.0")});
        }
    }
    informe.nombreArchivo = core::NombreArchivoInforme(informe.titulo, nombrePaciente, fecha_);
    return informe;
}

}  // namespace trofalia::anthropometry
