#pragma once
// Las analíticas de un paciente (frmAnalisis): un valor por parámetro de
// laboratorio, comparado con el intervalo de referencia del laboratorio
// elegido para la edad y el sexo del paciente, con su luz verde o roja, y un
// breve resumen.
//
// Las edades de los sujetos de referencia (mParametrosSujetosDeAnalisis) van
// en años con decimales, para las analíticas nuevas y para las guardadas. El
// laboratorio elegido se guarda por su id en tAnalisis.idReferenciaAnalitica.
//
// El presentador no tiene widgets: la ventana solo enlaza sus controles con
// él. Errores: datos que no se aceptan, ErrorFormulario con las líneas para el
// usuario; fallos de la base, core::ErrorBaseDeDatos (la transacción deja la
// base como estaba).

#include <QDate>
#include <QSet>
#include <QSqlDatabase>
#include <QString>
#include <QVector>
#include <optional>

namespace trofalia::patients {

enum class GrupoAnalitica { Bioquimico = 1, Hematologico = 2, Hormonal = 3, Urinario = 4 };

inline constexpr GrupoAnalitica kGruposAnalitica[] = {
    GrupoAnalitica::Bioquimico, GrupoAnalitica::Hematologico, GrupoAnalitica::Hormonal,
    GrupoAnalitica::Urinario};

// "Bioquímico", "Hematológico", "Hormonal", "Urinario".
QString NombreGrupo(GrupoAnalitica grupo);

enum class LuzAnalitica { Ninguna, Verde, Roja };

// Intervalo de referencia de un parámetro. Un extremo vacío no se compara
// (intervalos de un solo lado, como "< 200").
struct IntervaloReferencia {
    QString unidades;
    std::optional<double> minimo;
    std::optional<double> maximo;
};

// La luz de un valor: ninguna sin valor o sin intervalo; roja por debajo del
// mínimo o por encima del máximo; verde dentro (extremos incluidos).
LuzAnalitica LuzDeValor(std::optional<double> valor,
                        const std::optional<IntervaloReferencia>& intervalo);

// La observación de un valor: "sin intervalo" cuando hay valor y el parámetro
// no tiene intervalo; vacío en otro caso (la luz lo dice).
QString ObservacionDeValor(std::optional<double> valor,
                           const std::optional<IntervaloReferencia>& intervalo);

struct Laboratorio {
    int id = 0;
    QString nombre;
};

// Los laboratorios de referencia, por id, con el nombre en mayúscula inicial.
QVector<Laboratorio> LeeLaboratorios(const QSqlDatabase& db);

// El sujeto de referencia para una edad en años y un sexo de mSexo (1 varón,
// 2 mujer): el primero por id cuyo tramo (edadMIN, edadMAX] contiene la edad,
// con -1 como extremo abierto (un tramo sin máximo empieza en su mínimo
// incluido), y cuyo sexo es el del paciente o 3 (ambos). Nada si no hay.
std::optional<int> SujetoDeAnalisis(const QSqlDatabase& db, double edadAnios, int idSexo);

// Una fila de la tabla de la analítica.
struct FilaAnalitica {
    int idParametro = 0;
    GrupoAnalitica grupo = GrupoAnalitica::Bioquimico;
    QString nombre;
    std::optional<IntervaloReferencia> intervalo;  // del laboratorio elegido
    std::optional<double> valor;

    LuzAnalitica luz() const { return LuzDeValor(valor, intervalo); }
    QString observacion() const { return ObservacionDeValor(valor, intervalo); }
};

class PresentadorAnalitica {
public:
    static constexpr int kLongitudResumen = 250;
    static constexpr int kAnalisisNuevo = -1;

    explicit PresentadorAnalitica(QSqlDatabase db);

    // Abre la analítica `idAnalisis` del paciente o una nueva con -1 (en
    // modo edición, con fecha de hoy y el primer laboratorio).
    // ErrorFormulario si el paciente o la analítica no existen.
    void Abrir(int idPaciente, int idAnalisis);

    int idAnalisis() const { return idAnalisis_; }
    const QDate& fecha() const { return fecha_; }
    // Vacía si el paciente no tiene fecha de nacimiento.
    std::optional<double> edadAnios() const { return edadAnios_; }
    int idSexo() const { return idSexo_; }
    std::optional<int> sujeto() const { return sujeto_; }

    bool editando() const { return editando_; }
    void Editar() { editando_ = true; }
    // Si los valores, el resumen o el laboratorio difieren de lo leído.
    bool HayCambios() const;
    // Vuelve a leer la analítica guardada; false si es nueva (la ventana se
    // cierra).
    bool Cancelar();

    const QVector<Laboratorio>& laboratorios() const { return laboratorios_; }
    int idLaboratorio() const { return idLaboratorio_; }
    // Elige el laboratorio y toma sus intervalos; un id que no está en la
    // lista se cambia por el primero.
    void EligeLaboratorio(int idLaboratorio);
    // Aviso para la barra de estado (laboratorio guardado que ya no existe,
    // paciente sin fecha de nacimiento...); vacío si no hay.
    const QString& nota() const { return nota_; }

    const QVector<FilaAnalitica>& filas() const { return filas_; }
    // Fija el valor tecleado de un parámetro; lo que no es un número lo deja
    // vacío.
    void FijaValor(int idParametro, const QString& texto);
    void FijaValor(int idParametro, std::optional<double> valor);

    // Filtro por grupos: con ninguno o con los cuatro pulsados se ven todas
    // las filas; si no, solo las de los grupos pulsados.
    void FijaFiltro(GrupoAnalitica grupo, bool pulsado);
    bool filtroPulsado(GrupoAnalitica grupo) const {
        return filtro_.contains(static_cast<int>(grupo));
    }
    // Índices en filas() de las filas que se ven, en su orden.
    QVector<int> filasVisibles() const;

    const QString& resumen() const { return resumen_; }
    void FijaResumen(const QString& resumen) { resumen_ = resumen; }

    // Graba la analítica y los valores de su tabla en una transacción, la
    // vuelve a leer y deja el modo edición. Los valores guardados de
    // parámetros que la tabla no muestra se conservan. Devuelve el mensaje
    // para el usuario.
    QString Grabar();

private:
    void lee();
    void llenaFilas();
    void aplicaLaboratorio();
    QVector<std::optional<double>> valores() const;

    QSqlDatabase db_;
    int idPaciente_ = 0;
    int idAnalisis_ = kAnalisisNuevo;
    QDate nacimiento_;
    QDate fecha_;
    std::optional<double> edadAnios_;
    int idSexo_ = 2;
    std::optional<int> sujeto_;
    bool editando_ = false;
    QVector<Laboratorio> laboratorios_;
    int idLaboratorio_ = 0;
    QString nota_;
    QVector<FilaAnalitica> filas_;
    QSet<int> filtro_;  // grupos pulsados
    QString resumen_;
    // Lo leído, para saber si hay cambios.
    QVector<std::optional<double>> valoresLeidos_;
    QString resumenLeido_;
    int laboratorioLeido_ = 0;
};

}  // namespace trofalia::patients
