#include "ui/surveys/frmresumenencuesta.h"

#include <QHeaderView>
#include <QTableView>
#include <QVBoxLayout>
#include <map>

#include "foods/motorcomposicion.h"
#include "surveys/estudios.h"
#include "ui/common/mensajes.h"
#include "ui/common/politicaerrores.h"
#include "ui/surveys/modelosresumen.h"

namespace trofalia::ui {

frmResumenEncuesta::frmResumenEncuesta(QSqlDatabase db, const foods::MotorComposicion& motor,
                                       QWidget* padre)
    : QWidget(padre), db_(db), motor_(motor) {
    setObjectName(QStringLiteral("frmResumenEncuesta"));
    setWindowTitle(QStringLiteral("Resumen de la Encuesta"));
    auto* principal = new QVBoxLayout(this);
    principal->setContentsMargins(2, 2, 2, 2);
    modelo_ = new ModeloResumenEncuesta(presentador_, this);
    grdResumen_ = new QTableView(this);
    grdResumen_->setObjectName(QStringLiteral("grdResumenEncuesta"));
    grdResumen_->setModel(modelo_);
    grdResumen_->verticalHeader()->hide();
    grdResumen_->verticalHeader()->setDefaultSectionSize(20);
    grdResumen_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdResumen_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdResumen_->setSelectionMode(QAbstractItemView::SingleSelection);
    grdResumen_->setAlternatingRowColors(true);
    principal->addWidget(grdResumen_);
}

// La tabla se separa de su modelo antes de que desaparezca el presentador
// que este lee: al destruirse, el widget aún se oculta y pregunta por las
// cabeceras.
frmResumenEncuesta::~frmResumenEncuesta() {
    grdResumen_->setModel(nullptr);
}

bool frmResumenEncuesta::Abrir(int idEncuesta) {
    if (idEncuesta <= 0) {
        return false;
    }
    bool abierto = false;
    try {
        abierto = EjecutaProtegido(this, QStringLiteral("calcular el resumen de la encuesta"), [&] {
            if (!cargado_) {
                presentador_ =
                    surveys::PresentadorResumenEncuesta(surveys::LeeComponentesResumen(db_));
                cargado_ = true;
            }
            const std::optional<surveys::Estudio> estudio =
                surveys::RepositorioEstudios(db_).Lee(idEncuesta);
            const std::map<int, foods::VectorNutrientes> ingestas =
                motor_.DiasDelEstudio(idEncuesta);
            // Los días como en el árbol: por su número, con su nombre.
            dias_.clear();
            idsDia_.clear();
            if (estudio) {
                for (const surveys::DiaEstudio& dia : estudio->dias) {
                    const auto ingesta = ingestas.find(dia.dia);
                    dias_.push_back({dia.nombre, ingesta == ingestas.end()
                                                     ? foods::VectorNutrientes{}
                                                     : ingesta->second});
                    idsDia_.push_back(dia.id);
                }
            }
            presentador_.PonDias(dias_);
        });
    } catch (const foods::ErrorRecetaCircular& error) {
        Avisa(this, error.mensaje());
    }
    muestra();
    return abierto;
}

void frmResumenEncuesta::CambiaDia(int idDieta, const foods::VectorNutrientes& ingesta) {
    const qsizetype posicion = idsDia_.indexOf(idDieta);
    if (posicion < 0) {
        return;
    }
    dias_[posicion].ingesta = ingesta;
    presentador_.PonDias(dias_);
    muestra();
}

void frmResumenEncuesta::muestra() {
    modelo_->Refresca();
    const int columnas = presentador_.columnas();
    // La desviación típica entre días, a partir de dos.
    for (int columna = 0; columna < columnas; ++columna) {
        grdResumen_->setColumnHidden(columna,
                                     columna == columnas - 2 && !presentador_.muestraDesviacion());
    }
    grdResumen_->resizeColumnsToContents();
}

}  // namespace trofalia::ui
