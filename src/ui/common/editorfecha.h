#pragma once
// El campo de fecha de todas las ventanas. La fecha se teclea como dd/mm/aaaa
// (o d/m/aa): al escribir al final, "/" o un día o un mes ya completo pasan a
// la parte siguiente. Un calendario en español que empieza en lunes se abre
// con el botón del campo, con Alt+Abajo o con F4.
//
// El campo puede quedar vacío (una fecha que no se conoce). fecha() devuelve
// una QDate no válida tanto vacío como con un texto que no es una fecha: el
// campo no avisa ni limita; quien graba valida la fecha y da su mensaje.

#include <QDate>
#include <QLineEdit>

class QCalendarWidget;

namespace trofalia::ui {

// Lo tecleado hasta ahora con los separadores que corresponden, como si se
// escribiera carácter a carácter al final: "15" -> "15/", "5" -> "5/" (ningún
// día empieza por 4), "15/1" -> "15/1", "15/3" -> "15/3/". "-", "." y el
// blanco valen como "/"; lo demás se descarta y el año tiene como mucho
// cuatro cifras.
QString AjustaFechaTecleada(const QString& texto);

// La fecha de "dd/mm/aaaa", "d/m/aa" (también con "-" o ".") o de las cifras
// seguidas "ddmmaaaa" / "ddmmaa"; una QDate no válida si no lo es. Un año de
// dos cifras es el más reciente que no pasa del año de `hoy`: con hoy en 2026,
// "26" es 2026 y "27" es 1927.
QDate LeeFechaTecleada(const QString& texto, const QDate& hoy);

class EditorFecha : public QLineEdit {
    Q_OBJECT
public:
    explicit EditorFecha(QWidget* padre = nullptr);

    QDate fecha() const;
    bool vacia() const { return text().trimmed().isEmpty(); }
    // Una fecha no válida deja el campo vacío.
    void setFecha(const QDate& fecha);
    // Lo que ofrece el calendario; lo tecleado no se limita.
    void setRango(const QDate& minima, const QDate& maxima);

    void AbreCalendario();
    // El calendario desplegable (se crea al abrirlo por primera vez).
    QCalendarWidget* calendario();

signals:
    // Cambió la fecha que se lee (también a no válida), por el usuario o no.
    void fechaCambiada(const QDate& fecha);
    // El usuario terminó: Intro, salida del campo tras cambiarlo o un día
    // elegido en el calendario.
    void edicionTerminada();

protected:
    void keyPressEvent(QKeyEvent* evento) override;
    // Escape en el calendario solo lo cierra: no llega a los atajos de la
    // ventana (Cancelar).
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void alCambiarTexto();

    QCalendarWidget* calendario_ = nullptr;
    QDate minima_;
    QDate maxima_;
    QDate ultima_;
};

}  // namespace trofalia::ui
