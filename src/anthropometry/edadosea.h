#pragma once
// La edad ósea por puntuación de los estadios de madurez (A a I) de veinte
// elementos de la mano y la muñeca: los elementos 1 a 13 (radio, cúbito,
// metacarpianos y falanges) forman el grupo RUS, los 14 a 20 el carpo (CARP) y
// los veinte juntos el TW20. Cada estadio de cada elemento y sexo lleva una
// puntuación en cada sistema; la suma de un grupo completo se convierte en
// años con el polinomio del sistema y el sexo.
//
// Las puntuaciones no vienen con el programa: se importan de un fichero CSV
// (docs/tabla-puntuaciones-edad-osea.md) a mOseoEstadio. Sin tabla, los
// estadios se eligen igual y no hay edades.
//
// Errores: la base lanza core::ErrorBaseDeDatos; un fichero de puntuaciones
// mal formado lanza core::ErrorFormulario con la línea del problema.

#include <QHash>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

namespace trofalia::anthropometry {

inline constexpr int kElementosOseos = 20;
inline constexpr int kElementosRUS = 13;
inline constexpr int kPrimerCarpiano = 14;
inline constexpr int kEstadiosOseos = 9;  // A a I

enum class SistemaOseo { RUS, CARP, TW20 };

// Estadio de cada elemento (índice 0 = elemento 1): 1 a 9 por A a I, 0 sin
// estadio.
using EstadiosOseos = std::array<int, kElementosOseos>;

// "A" a "I" para 1 a 9; "-" para cualquier otro.
QString LetraEstadioOseo(int estadio);
// 1 a 9 para "A" a "I" (sin distinguir mayúsculas); nada si no lo es.
std::optional<int> EstadioOseoDeLetra(const QString& letra);

// Edad ósea en años para la puntuación total `puntaje` de un sistema;
// `mujer` elige los polinomios femeninos.
double EdadOseaDePuntaje(SistemaOseo sistema, bool mujer, double puntaje);

struct PuntuacionEstadio {
    QString descripcion;
    double rus = 0;
    double carp = 0;
    double tw20 = 0;
};

// La tabla de puntuaciones importada, por elemento, estadio y sexo.
class TablaPuntuaciones {
public:
    static TablaPuntuaciones Lee(const QSqlDatabase& db);

    bool vacia() const { return filas_.isEmpty(); }
    void Anade(int elemento, int estadio, bool mujer, const PuntuacionEstadio& puntuacion);
    // nullptr si la tabla no tiene ese estadio.
    const PuntuacionEstadio* Busca(int elemento, int estadio, bool mujer) const;

private:
    static int clave(int elemento, int estadio, bool mujer);
    QHash<int, PuntuacionEstadio> filas_;
};

// Resultado de un sistema: la suma y la edad cuando todos sus elementos
// tienen estadio y puntuación; `texto` es lo que se muestra ("0.0", "Sin
// tabla de puntuaciones", "Faltan estadios" o "Falta la puntuación de un
// estadio").
struct EdadSistemaOseo {
    std::optional<double> puntaje;
    std::optional<double> edad;
    QString texto;
};

struct EdadesOseas {
    EdadSistemaOseo rus;
    EdadSistemaOseo carp;
    EdadSistemaOseo tw20;
};

EdadesOseas CalculaEdadesOseas(const EstadiosOseos& estadios, const TablaPuntuaciones& tabla,
                               bool mujer);

// Nombres de los veinte elementos (índice 0 = elemento 1), de mOseoElemento.
QStringList LeeElementosOseos(const QSqlDatabase& db);

// Comprueba el texto CSV entero y, si todas sus filas son buenas, sustituye
// la tabla de mOseoEstadio en una transacción. Devuelve las filas escritas.
int ImportaTablaPuntuaciones(const QSqlDatabase& db, const QString& textoCsv);
// Lo mismo con el contenido del fichero, que ha de estar en UTF-8: uno en
// otra codificación (la de Windows de una hoja de cálculo, por ejemplo) se
// rechaza entero en vez de importar sus tildes estropeadas.
int ImportaTablaPuntuaciones(const QSqlDatabase& db, const QByteArray& fichero);

// Dibujos que puede traer la instalación en "Recursos/DeSistema/EstudioOseo"
// de `directorioSistema`: el de un elemento ("ElementoOseo" y su número con
// dos cifras) y las tres vistas de un estadio (elemento, "_", letra, "_" y 1
// aspecto inicial, 2 esquema o 3 aspecto final), en .gif, .png, .jpg o .svg.
// Vacío si no está.
QString RutaDibujoElementoOseo(int elemento, const QString& directorioSistema);
QString RutaDibujoEstadioOseo(int elemento, int estadio, int vista,
                              const QString& directorioSistema);

// Radiografía de un estudio: "EstudioOseo_<id>.jpg" en la carpeta de
// radiografías del usuario; la ruta solo depende del id.
QString RutaRadiografiaEstudioOseo(int idEstudio);

}  // namespace trofalia::anthropometry
