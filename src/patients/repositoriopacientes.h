#pragma once
// Lectura y escritura de los pacientes: la lista por páginas con su filtro
// por nombre, la ficha, los teléfonos, las observaciones y la baja. Cada
// operación que escribe más de una fila es una transacción; los fallos de la
// base lanzan core::ErrorBaseDeDatos, también cuando el paciente que se quiere
// cambiar ya no existe (nunca se da por hecho un cambio que no tocó ninguna
// fila).
//
// Cada escritura de los apellidos o el nombre mantiene tPaciente.ClaveBusqueda
// (core::ClaveDeBusqueda), que es donde busca el filtro.

#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <QVector>
#include <optional>

namespace trofalia::patients {

struct FilaListaPacientes {
    int id = 0;
    QString sexo;
    QString nombreCompleto;  // Apellidos + ", " + Nombres
    QDate fechaAlta;
    QDate fechaNacimiento;
    QString email;
};

// Una página de la lista y si quedan más filas detrás de ella.
struct PaginaPacientes {
    QVector<FilaListaPacientes> filas;
    bool hayMas = false;
};

struct FichaPaciente {
    int id = -1;
    QString apellidos;
    QString nombres;
    QString ciudad;
    QString provincia;
    QDate fechaNacimiento;
    QDate fechaAlta;
    QString sexo = QStringLiteral("M");
    QString direccion;
    QString email;
    int estadoCivil = 0;
    QString dni;
    QString estudios;
    QString ocupacion;
    QString hobbies;
    QString codigoPostal;
    QString observaciones;
    int version = 0;  // la leída; Actualiza exige que siga siendo la de la base
};

struct Telefono {
    int id = 0;
    QString numero;
    bool principal = false;
};

struct ElementoLista {
    int id = 0;
    QString nombre;
};

// Mensajes de las reglas de teléfonos y ficha.
inline const QString kFaltanNombres = QStringLiteral(" - Faltan Nombres");
inline const QString kFaltanApellidos = QStringLiteral(" - Faltan Apellidos");
inline const QString kErrorEnFecha = QStringLiteral(" - Error en Fecha");

class RepositorioPacientes {
public:
    explicit RepositorioPacientes(QSqlDatabase db);

    // Hasta `tamano` (al menos 1) pacientes visibles, los más recientes
    // primero (a igual fecha de alta, el de id mayor; los que no tienen fecha
    // de alta, al final), a continuación de `ultima` si se da (la última fila
    // de la página anterior). Con filtro, solo los que tienen cada palabra tecleada dentro
    // de los apellidos o del nombre, en cualquier orden y sin distinguir
    // mayúsculas ni tildes: "lucia garcia" encuentra "García Pérez, Lucía".
    PaginaPacientes Pagina(const QString& filtro, int tamano,
                           const std::optional<FilaListaPacientes>& ultima = std::nullopt) const;

    std::optional<FichaPaciente> Carga(int id) const;

    // Líneas del aviso "Atención:" (cada una tras un salto de línea); vacío si
    // la ficha se puede grabar.
    static QString Valida(const FichaPaciente& ficha, const QDate& hoy);

    // Alta con FechaAlta = hoy y Visible; si `telefonoPrincipal` no está en
    // blanco queda como teléfono principal. Devuelve el id nuevo.
    int Inserta(const FichaPaciente& ficha, const QString& telefonoPrincipal);
    // Actualiza los datos (no la fecha de alta ni las observaciones) e
    // incrementa la versión. Lanza core::ErrorConflictoEdicion si otro puesto
    // grabó el paciente desde que se leyó `ficha.version`, y ErrorBaseDeDatos
    // si el paciente no existe.
    // Devuelve la versión nueva.
    int Actualiza(const FichaPaciente& ficha, const QString& telefonoPrincipal);

    // Teléfonos del paciente, el principal primero.
    QVector<Telefono> Telefonos(int idPaciente) const;
    QString TelefonoPrincipal(int idPaciente) const;
    // Añade un número; es principal si se pide o si el paciente no tenía
    // ninguno.
    void AgregaTelefono(int idPaciente, const QString& numero, bool comoPrincipal);
    void EstablecePrincipal(int idPaciente, int idTelefono);
    // Si se borra el principal, el primero que quede pasa a serlo.
    void EliminaTelefono(int idPaciente, int idTelefono);

    // Graba las observaciones sobre la versión `version` de la ficha y
    // devuelve la nueva; ErrorConflictoEdicion si otro puesto la cambió entre
    // medias, ErrorBaseDeDatos si el paciente no existe.
    int GrabaObservaciones(int idPaciente, const QString& observaciones, int version);
    // Lanza ErrorBaseDeDatos si el paciente no existe.
    void DaDeBaja(int idPaciente);

    bool TieneHabitos(int idPaciente) const;
    // Id de la historia clínica del paciente, o 0 si no tiene.
    int IdHistoria(int idPaciente) const;

    QVector<ElementoLista> Sexos() const;
    QVector<ElementoLista> EstadosCiviles() const;
    QStringList Ciudades() const;

private:
    void fijaTelefonoPrincipal(int idPaciente, const QString& numero);
    // Ejecuta un UPDATE de tPaciente y lanza ErrorBaseDeDatos si no cambió
    // ninguna fila.
    void actualizaPaciente(int idPaciente, const QString& sql, const QVariantList& valores);
    QVector<FilaListaPacientes> leeFilas(const QString& condicion, const QVariantList& valores,
                                         const QString& orden, int limite) const;

    QSqlDatabase db_;
};

}  // namespace trofalia::patients
