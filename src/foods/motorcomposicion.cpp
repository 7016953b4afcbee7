#include "foods/motorcomposicion.h"

#include <QSqlError>
#include <QSqlQuery>
#include <algorithm>

#include "core/basededatos.h"

namespace trofalia::foods {

using core::Ejecuta;

namespace {

char tipoDe(const QVariant& valor) {
    const QString texto = valor.toString();
    return texto.isEmpty() ? char(0) : texto.at(0).toLatin1();
}

// Recorre una consulta ya ejecutada; lanza si la lectura falla a medias.
template <typename Fila>
void recorre(QSqlQuery& consulta, Fila fila) {
    while (consulta.next()) {
        fila(consulta);
    }
    if (consulta.lastError().isValid()) {
        throw core::ErrorBaseDeDatos(consulta.lastQuery(), consulta.lastError().text());
    }
}

// Mientras se desarrolla una receta, su id está en `enCurso`; se quita al
// terminar aunque salga una excepción.
class RecetaEnCurso {
public:
    RecetaEnCurso(std::unordered_set<int>& enCurso, int id) : enCurso_(enCurso), id_(id) {
        enCurso_.insert(id_);
    }
    ~RecetaEnCurso() { enCurso_.erase(id_); }
    RecetaEnCurso(const RecetaEnCurso&) = delete;
    RecetaEnCurso& operator=(const RecetaEnCurso&) = delete;

private:
    std::unordered_set<int>& enCurso_;
    int id_;
};

// Los alimentos y recetas de una toma, un día o un estudio (los complementos
// no cuentan), con el tipo como número para no leer texto en cada fila: 1 si
// es una receta, 0 si es un alimento.
const QString kSqlToma = QStringLiteral(
    "SELECT CASE WHEN \"Tipo Elemento\" = 'R' THEN 1 ELSE 0 END, idElemento, Cantidad "
    "FROM tMenuElemento WHERE idMenu = ? AND \"Tipo Elemento\" IN ('A', 'R')");
const QString kSqlDia = QStringLiteral(
    "SELECT CASE WHEN e.\"Tipo Elemento\" = 'R' THEN 1 ELSE 0 END, e.idElemento, e.Cantidad "
    "FROM tMenu m JOIN tMenuElemento e ON e.idMenu = m.id WHERE m.idDieta = ? "
    "AND e.\"Tipo Elemento\" IN ('A', 'R')");
const QString kSqlEstudio = QStringLiteral(
    "SELECT CASE WHEN e.\"Tipo Elemento\" = 'R' THEN 1 ELSE 0 END, e.idElemento, e.Cantidad "
    "FROM tDieta d JOIN tMenu m ON m.idDieta = d.Id JOIN tMenuElemento e ON e.idMenu = m.id "
    "WHERE d.idEncuesta = ? AND e.\"Tipo Elemento\" IN ('A', 'R')");
// Todos los días definidos, también los que no tienen elementos.
const QString kSqlDiasDelEstudio = QStringLiteral(
    "SELECT d.Dia, CASE WHEN e.\"Tipo Elemento\" = 'R' THEN 1 ELSE 0 END, e.idElemento, "
    "e.Cantidad FROM tDieta d LEFT JOIN tMenu m ON m.idDieta = d.Id "
    "LEFT JOIN tMenuElemento e ON e.idMenu = m.id AND e.\"Tipo Elemento\" IN ('A', 'R') "
    "WHERE d.idEncuesta = ?");

}  // namespace

namespace {

QString textoRecetaCircular(const QString& nombre) {
    return QStringLiteral("La receta «%1» se contiene a sí misma.").arg(nombre);
}

}  // namespace

ErrorRecetaCircular::ErrorRecetaCircular(int idReceta, const QString& nombre)
    : std::runtime_error(textoRecetaCircular(nombre).toStdString()),
      idReceta_(idReceta),
      mensaje_(textoRecetaCircular(nombre)) {}

MotorComposicion::MotorComposicion(const QSqlDatabase& db) : db_(db) {
    Recarga();
}

void MotorComposicion::Recarga() {
    std::vector<int> idsAlimento;
    std::vector<double> fraccion;
    QSqlQuery alimentos =
        Ejecuta(db_, QStringLiteral("SELECT id, Comestible FROM mAlimentos ORDER BY id"));
    recorre(alimentos, [&](const QSqlQuery& fila) {
        idsAlimento.push_back(fila.value(0).toInt());
        fraccion.push_back(fila.value(1).toDouble() / 100);
    });
    std::vector<double> valores(idsAlimento.size() * kNumeroComponentes, 0.0);
    QSqlQuery composicion = Ejecuta(
        db_, QStringLiteral("SELECT idAlimento, idComponente, Valor FROM mAlimentosComponentes"));
    recorre(composicion, [&](const QSqlQuery& fila) {
        const int f = filaDe(idsAlimento, fila.value(0).toInt());
        const int componente = fila.value(1).toInt();
        if (f >= 0 && componente >= 1 && componente <= kNumeroComponentes) {
            valores[std::size_t(f) * kNumeroComponentes + componente - 1] =
                fila.value(2).toDouble();
        }
    });

    std::vector<int> idsComplemento;
    std::vector<double> valoresComplemento;
    QSqlQuery complementos =
        Ejecuta(db_, QStringLiteral("SELECT idAlimento, idComponente, Valor FROM "
                                    "mEnteralesComponentesAlimentos ORDER BY idAlimento"));
    recorre(complementos, [&](const QSqlQuery& fila) {
        const int id = fila.value(0).toInt();
        const int componente = fila.value(1).toInt();
        if (idsComplemento.empty() || idsComplemento.back() != id) {
            idsComplemento.push_back(id);
            valoresComplemento.resize(idsComplemento.size() * kNumeroComponentes, 0.0);
        }
        if (componente >= 1 && componente <= kNumeroComponentes) {
            valoresComplemento[(idsComplemento.size() - 1) * kNumeroComponentes + componente - 1] =
                fila.value(2).toDouble();
        }
    });

    std::unordered_map<int, std::vector<ElementoReceta>> recetas;
    QSqlQuery elementos =
        Ejecuta(db_, QStringLiteral("SELECT CodigoReceta, \"Codigo Elemento\", \"Tipo Elemento\", "
                                    "Cantidad FROM tRecetaElemento"));
    recorre(elementos, [&](const QSqlQuery& fila) {
        recetas[fila.value(0).toInt()].push_back(
            {tipoDe(fila.value(2)), fila.value(1).toInt(), fila.value(3).toDouble()});
    });
    std::unordered_map<int, QString> nombres;
    QSqlQuery nombresReceta = Ejecuta(db_, QStringLiteral("SELECT id, Nombre FROM mRecetas"));
    recorre(nombresReceta, [&](const QSqlQuery& fila) {
        nombres[fila.value(0).toInt()] = fila.value(1).toString();
    });

    std::vector<int> filaPorId;
    if (!idsAlimento.empty() && idsAlimento.front() >= 0 &&
        idsAlimento.back() <= 16 * int(idsAlimento.size()) + 65536) {
        filaPorId.assign(std::size_t(idsAlimento.back()) + 1, -1);
        for (std::size_t f = 0; f < idsAlimento.size(); ++f) {
            filaPorId[std::size_t(idsAlimento[f])] = int(f);
        }
    }

    idsAlimento_ = std::move(idsAlimento);
    filaPorId_ = std::move(filaPorId);
    fraccion_ = std::move(fraccion);
    valores_ = std::move(valores);
    idsComplemento_ = std::move(idsComplemento);
    valoresComplemento_ = std::move(valoresComplemento);
    recetas_ = std::move(recetas);
    nombresReceta_ = std::move(nombres);
    desarrolladas_.clear();
    enCurso_.clear();
}

int MotorComposicion::filaDe(const std::vector<int>& ids, int id) {
    const auto posicion = std::lower_bound(ids.begin(), ids.end(), id);
    return posicion != ids.end() && *posicion == id ? int(posicion - ids.begin()) : -1;
}

VectorNutrientes MotorComposicion::Alimento(int id, double gramosBrutos) const {
    VectorNutrientes resultado{};
    sumaAlimento(resultado, id, gramosBrutos);
    return resultado;
}

int MotorComposicion::filaAlimento(int id) const {
    if (filaPorId_.empty()) {
        return filaDe(idsAlimento_, id);
    }
    return id >= 0 && std::size_t(id) < filaPorId_.size() ? filaPorId_[std::size_t(id)] : -1;
}

void MotorComposicion::sumaAlimento(VectorNutrientes& total, int id, double gramosBrutos) const {
    const int f = filaAlimento(id);
    if (f < 0) {
        return;
    }
    const double comestibles = fraccion_[f] * std::max(gramosBrutos, 0.0);
    const double* valor = valores_.data() + std::size_t(f) * kNumeroComponentes;
    for (int i = 0; i < kNumeroComponentes; ++i) {
        if (valor[i] < 0) {
            total[i] += ValorNutriente::DeCodigo(valor[i]);
        } else if (const double x = valor[i] * comestibles; x > 0) {
            total[i] += ValorNutriente::Cantidad(x / 100);
        }
    }
}

void MotorComposicion::sumaReceta(VectorNutrientes& total, int id, double gramos) const {
    const RecetaDesarrollada& receta = desarrolla(id);
    if (receta.total == 0) {
        return;
    }
    const double r = gramos / receta.total;
    if (r <= 0) {
        total += receta.codigos;
        return;
    }
    for (int i = 0; i < kNumeroComponentes; ++i) {
        total[i] += receta.entera[i].Por(r);
    }
}

VectorNutrientes MotorComposicion::Complemento(int id, double gramos) const {
    VectorNutrientes resultado{};
    const int f = filaDe(idsComplemento_, id);
    if (f < 0) {
        return resultado;
    }
    const double cantidad = std::max(gramos, 0.0);
    const double* valor = valoresComplemento_.data() + std::size_t(f) * kNumeroComponentes;
    for (int i = 0; i < kNumeroComponentes; ++i) {
        if (const double x = valor[i] * cantidad; valor[i] > 0 && x > 0) {
            resultado[i] = ValorNutriente::Cantidad(x / 100);
        }
    }
    return resultado;
}

const MotorComposicion::RecetaDesarrollada& MotorComposicion::desarrolla(int id) const {
    if (const auto hecha = desarrolladas_.find(id); hecha != desarrolladas_.end()) {
        return hecha->second;
    }
    if (enCurso_.count(id) > 0) {
        const auto nombre = nombresReceta_.find(id);
        throw ErrorRecetaCircular(id, nombre != nombresReceta_.end()
                                          ? nombre->second
                                          : QStringLiteral("Receta %1").arg(id));
    }
    const RecetaEnCurso marca(enCurso_, id);
    RecetaDesarrollada receta;
    if (const auto filas = recetas_.find(id); filas != recetas_.end()) {
        for (const ElementoReceta& elemento : filas->second) {
            receta.total += elemento.cantidad;
        }
        for (const ElementoReceta& elemento : filas->second) {
            if (elemento.tipo == 'A') {
                sumaAlimento(receta.entera, elemento.id, elemento.cantidad);
                sumaAlimento(receta.codigos, elemento.id, 0);
            } else if (elemento.tipo == 'R') {
                sumaReceta(receta.entera, elemento.id, elemento.cantidad);
                receta.codigos += desarrolla(elemento.id).codigos;
            }
        }
    }
    if (receta.total == 0) {
        receta.entera = {};
        receta.codigos = {};
    }
    return desarrolladas_.emplace(id, receta).first->second;
}

VectorNutrientes MotorComposicion::Receta(int id, double gramos, double* escala) const {
    VectorNutrientes resultado{};
    sumaReceta(resultado, id, gramos);
    if (escala != nullptr) {
        const double total = desarrolla(id).total;
        *escala = total == 0 ? 0 : gramos / total;
    }
    return resultado;
}

VectorNutrientes MotorComposicion::Elemento(char tipo, int id, double cantidad) const {
    switch (tipo) {
        case 'A':
            return Alimento(id, cantidad);
        case 'R':
            return Receta(id, cantidad);
        case 'C':
            return Complemento(id, cantidad);
        default:
            return {};
    }
}

void MotorComposicion::sumaElemento(VectorNutrientes& total, bool esReceta, int id,
                                    double cantidad) const {
    if (esReceta) {
        sumaReceta(total, id, cantidad);
    } else {
        sumaAlimento(total, id, cantidad);
    }
}

VectorNutrientes MotorComposicion::sumaElementos(const QString& sql, int id) const {
    VectorNutrientes total{};
    QSqlQuery consulta = Ejecuta(db_, sql, {id});
    recorre(consulta, [&](const QSqlQuery& fila) {
        sumaElemento(total, fila.value(0).toInt() == 1, fila.value(1).toInt(),
                     fila.value(2).toDouble());
    });
    return total;
}

VectorNutrientes MotorComposicion::Toma(int idMenu) const {
    return sumaElementos(kSqlToma, idMenu);
}

VectorNutrientes MotorComposicion::Dia(int idDieta) const {
    return sumaElementos(kSqlDia, idDieta);
}

VectorNutrientes MotorComposicion::Estudio(int idEncuesta) const {
    return sumaElementos(kSqlEstudio, idEncuesta);
}

std::map<int, VectorNutrientes> MotorComposicion::DiasDelEstudio(int idEncuesta) const {
    std::map<int, VectorNutrientes> dias;
    QSqlQuery consulta = Ejecuta(db_, kSqlDiasDelEstudio, {idEncuesta});
    recorre(consulta, [&](const QSqlQuery& fila) {
        VectorNutrientes& dia = dias[fila.value(0).toInt()];
        if (!fila.value(2).isNull()) {
            sumaElemento(dia, fila.value(1).toInt() == 1, fila.value(2).toInt(),
                         fila.value(3).toDouble());
        }
    });
    return dias;
}

}  // namespace trofalia::foods
