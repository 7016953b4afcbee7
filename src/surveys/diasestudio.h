#pragma once
// Días de un estudio: copiarlos (con o sin su contenido), borrarlos, y el
// portapapeles de días del menú emergente de la composición del estudio
// ("Copiar día", "Pegar sólo estructura", "Pegar día completo", "Eliminar
// día"). Cada copia o borrado es una transacción. Los fallos de la base
// lanzan core::ErrorBaseDeDatos.

#include <QSqlDatabase>
#include <QString>

namespace trofalia::surveys {

// Copia el día `diaOrigen` del estudio en `diaDestino`: la fila del día, su
// plan de intercambios (si tiene) y sus tomas; con `copiaContenido`, también
// los elementos de cada toma y sus valores reales de intercambio. Devuelve el
// id del día nuevo, o -1 si el día origen no existe.
int CopiaDieta(const QSqlDatabase& db, int idEncuesta, int diaOrigen, int diaDestino,
               bool copiaContenido);

// Borra el día con sus tomas y sus elementos (no su plan de intercambios).
void BorraDieta(const QSqlDatabase& db, int idEncuesta, int dia);

// Lo que el menú debe decir o preguntar antes de pegar.
enum class ComprobacionPegado {
    NadaQuePegar,         // "No hay nada que pegar!"
    DestinoConContenido,  // "No se puede pegar en un día con contenido"
    CopiaInexistente,     // "El día copiado ya no existe"
    Preguntar,            // PreguntaPegar()
};

class PortapapelesDias {
public:
    // "Copiar día": recuerda el día actual (0 = ninguno).
    void Copia(int diaActual) { diaCopiado_ = diaActual; }
    int diaCopiado() const { return diaCopiado_; }

    ComprobacionPegado CompruebaPegado(const QSqlDatabase& db, int idEncuesta, int diaActual) const;
    // "Pegar el esquema del dia N al dia M?"
    QString PreguntaPegar(int diaActual) const;
    // Pega tras la confirmación. Vuelve a comprobar dentro de la transacción
    // (otro puesto pudo cambiar los días): si ya no se puede pegar lanza
    // core::ErrorFormulario con el mensaje de la comprobación.
    void Pega(const QSqlDatabase& db, int idEncuesta, int diaActual, bool completo) const;

    // "Confirme eliminacion del día N"
    static QString PreguntaEliminar(int diaActual);

private:
    int diaCopiado_ = 0;
};

inline const QString kNadaQuePegar = QStringLiteral("No hay nada que pegar!");
inline const QString kDiaConContenido = QStringLiteral("No se puede pegar en un día con contenido");
inline const QString kDiaCopiadoInexistente = QStringLiteral("El día copiado ya no existe");

}  // namespace trofalia::surveys
