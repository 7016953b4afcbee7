#pragma once
// El contexto actual de la ejecución: qué paciente está abierto
// (IdPacienteActual, -1 mientras se da de alta uno nuevo), la fecha del evento
// que se ve o se crea (FechaEventoActual) y los textos de la franja de
// contexto. Las ventanas lo leen; la lista, la franja y la línea de tiempo lo
// cambian. Avisa de los cambios con señales.

#include <QDate>
#include <QObject>
#include <QString>

namespace trofalia::core {

inline const QString kSinPacienteActivo = QStringLiteral(" No hay paciente activo.");

class ContextoActual : public QObject {
    Q_OBJECT
public:
    static ContextoActual& instancia();

    int IdPacienteActual() const { return idPaciente_; }
    QDate FechaEventoActual() const { return fechaEvento_; }
    QString nombrePaciente() const { return nombrePaciente_; }
    QString textoEvento() const { return textoEvento_; }

    void setIdPacienteActual(int id);
    void setFechaEventoActual(const QDate& fecha);
    // Nombres + " " + Apellidos, o " No hay paciente activo." para 0 y -1.
    void setNombrePaciente(const QString& nombre);
    // El texto recortado seguido de dos blancos.
    void MuestraEvento(const QString& texto);

signals:
    void cambiado();

private:
    ContextoActual() = default;
    int idPaciente_ = 0;
    QDate fechaEvento_;
    QString nombrePaciente_ = kSinPacienteActivo;
    QString textoEvento_;
};

}  // namespace trofalia::core
