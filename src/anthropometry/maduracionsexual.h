#pragma once
// Las escalas de maduración sexual (desarrollo genital o mamario y vello
// púbico, cinco estadios cada una) y la edad que corresponde a una posición de
// su deslizador. El deslizador va de 1 a 9: una posición impar p es el
// estadio (p + 1) / 2 y una par está entre los estadios p / 2 y p / 2 + 1.
//
// Las escalas se leen de mMaduracionSexualEscala y sus vistas de
// mMaduracionSexualDescripcion; un fallo de lectura lanza ErrorBaseDeDatos.

#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <QVector>
#include <optional>

namespace trofalia::anthropometry {

enum class EscalaMaduracion { Genital = 1, Piloso = 2 };

inline constexpr int kEstadiosMaduracion = 5;
inline constexpr int kPosicionesMaduracion = 2 * kEstadiosMaduracion - 1;

// Una vista de un estadio: su nombre y su dibujo (nombre de fichero sin
// extensión; vacío si no tiene).
struct VistaEstadio {
    int id = 0;
    QString nombre;
    QString fotoAsociada;
};

struct EstadioMaduracion {
    int estadio = 0;  // 1 a 5
    QString nombre;
    QString descripcion;
    double edad = 0;  // años
    QVector<VistaEstadio> vistas;
};

// Los estadios de una escala para un sexo ("M" o "F"), ordenados por estadio.
QVector<EstadioMaduracion> LeeEscalaMaduracion(const QSqlDatabase& db, EscalaMaduracion escala,
                                               const QString& sexo);

// Posición del deslizador que elige el estadio n (2n − 1) y la del hueco que
// le sigue (2n).
int PosicionDeEstadio(int estadio);
int PosicionTrasEstadio(int estadio);

// Estadios que marca una posición: uno si es impar, los dos vecinos si es par.
QVector<int> EstadiosDePosicion(int posicion);

// Edad de una posición: la del estadio o la media de los dos vecinos. Nada si
// la posición no es de 1 a 9 o falta alguno de sus estadios en `estadios`.
std::optional<double> EdadDePosicion(const QVector<EstadioMaduracion>& estadios, int posicion);

// Lo que la maduración sexual y la edad ósea leen del paciente. Un paciente
// que ya no existe lanza core::ErrorFormulario.
struct PacienteMaduracion {
    QString sexo;  // "M" o "F"
    QDate nacimiento;
    bool mujer() const { return sexo == QLatin1String("F"); }
};
PacienteMaduracion LeePacienteMaduracion(const QSqlDatabase& db, int idPaciente);

// Un estudio nuevo de maduración (sexual u ósea) solo se empieza de 5 a 25
// años de edad, en años con decimales. Devuelve vacío si se puede empezar en
// `fecha` y, si no, el motivo para el usuario.
inline constexpr double kEdadMinimaMaduracion = 5;
inline constexpr double kEdadMaximaMaduracion = 25;
QString MotivoSinEstudioNuevo(const QDate& nacimiento, const QDate& fecha);

}  // namespace trofalia::anthropometry
