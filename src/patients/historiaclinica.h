#pragma once
// La historia clínica de un paciente (frmHistoria): un resumen libre y, para
// cada subclase del catálogo (clases y subclases, con sus hallazgos), un texto
// y una marca sí/no en cada hallazgo. El presentador lee el catálogo y la
// historia, guarda lo escrito como datos (texto y conjunto de hallazgos
// marcados por subclase, sin separadores dentro de un texto) y lo graba en una
// sola transacción. No tiene widgets: la ventana solo enlaza sus controles con
// él.
//
// Errores: textos demasiado largos, ErrorFormulario con las líneas para el
// usuario; los fallos de la base, core::ErrorBaseDeDatos (la transacción deja
// la base como estaba).

#include <QHash>
#include <QSet>
#include <QSqlDatabase>
#include <QString>
#include <QVector>
#include <optional>

namespace trofalia::patients {

struct HallazgoHistoria {
    int id = 0;
    QString nombre;
};

struct SubclaseHistoria {
    int id = 0;
    QString nombre;
    QVector<HallazgoHistoria> hallazgos;  // en el orden del catálogo
};

struct ClaseHistoria {
    int id = 0;
    QString nombre;
    QVector<SubclaseHistoria> subclases;  // en el orden del catálogo
};

// El catálogo entero, en el orden de sus tablas.
QVector<ClaseHistoria> LeeCatalogoHistoria(const QSqlDatabase& db);

// Lo escrito en una subclase.
struct ContenidoSubclase {
    QString texto;
    QSet<int> marcados;  // ids de los hallazgos marcados
    // Una subclase con contenido se muestra en negrita y se graba.
    bool tieneContenido() const { return !texto.trimmed().isEmpty() || !marcados.isEmpty(); }
    bool operator==(const ContenidoSubclase&) const = default;
};

class PresentadorHistoria {
public:
    // Longitud de las columnas Resumen y Descripcion.
    static constexpr int kLongitudTexto = 250;

    explicit PresentadorHistoria(QSqlDatabase db);

    // Abre la historia `idHistoria` del paciente, o una nueva con 0 (en modo
    // edición). El catálogo se lee la primera vez.
    void Abrir(int idPaciente, int idHistoria);

    const QVector<ClaseHistoria>& catalogo() const { return catalogo_; }
    const SubclaseHistoria* subclase(int idSubclase) const;
    // La primera subclase de la primera clase que tenga alguna.
    std::optional<int> primeraSubclase() const;

    int idHistoria() const { return idHistoria_; }
    bool editando() const { return editando_; }
    void Editar() { editando_ = true; }
    // Si lo escrito difiere de lo leído (en una nueva, si hay algo escrito).
    bool HayCambios() const;
    // Vuelve a leer la historia guardada; false si es nueva (la ventana se
    // cierra).
    bool Cancelar();

    const QString& resumen() const { return resumen_; }
    void FijaResumen(const QString& resumen) { resumen_ = resumen; }

    QString texto(int idSubclase) const;
    bool marcado(int idSubclase, int idHallazgo) const;
    bool tieneContenido(int idSubclase) const;
    void FijaTexto(int idSubclase, const QString& texto);
    void FijaMarca(int idSubclase, int idHallazgo, bool marcado);
    void CambiaMarca(int idSubclase, int idHallazgo);

    // Graba la historia (la crea si es nueva), vuelve a leerla y deja el modo
    // edición. Devuelve el mensaje para el usuario. Solo sustituye lo de las
    // subclases y hallazgos del catálogo: lo guardado para otros se conserva.
    // Crear una historia para un paciente que ya tiene una (creada desde
    // otro puesto) es ErrorFormulario y no graba nada.
    QString Grabar();

private:
    void lee();
    void leeGuardada();
    int creaHistoria();
    void borraLoDelCatalogo(int idHistoria);

    QSqlDatabase db_;
    QVector<ClaseHistoria> catalogo_;
    bool catalogoLeido_ = false;
    int idPaciente_ = 0;
    int idHistoria_ = 0;
    bool editando_ = false;
    QString resumen_;
    QHash<int, ContenidoSubclase> contenido_;
    QString resumenLeido_;
    QHash<int, ContenidoSubclase> contenidoLeido_;
};

}  // namespace trofalia::patients
