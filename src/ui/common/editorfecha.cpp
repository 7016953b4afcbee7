/*
 * Implements the date field's typing aid, its date parsing and its drop-down calendar. While the
 * caret is at the end, keyPressEvent sends the text through AjustaFechaTecleada, which adds the
 * slashes. Each text change reaches alCambiarTexto, which parses the text with LeeFechaTecleada
 * and emits fechaCambiada only when the parsed date differs from the one stored in ultima_.
 * Leaving the field rewrites a readable date as dd/MM/yyyy and emits edicionTerminada. The
 * calendar is built lazily the first time it opens, and a day picked in it goes through setFecha
 * and the same signals.
 */
#include "ui/common/editorfecha.h"

#include <QAction>
#include <QCalendarWidget>
#include <QKeyEvent>
#include <QRegularExpression>
#include <QStyle>

namespace trofalia::ui {

namespace {

const QString kFormato = QStringLiteral("dd/MM/yyyy");

bool esSeparador(QChar c) {
    return c == QLatin1Char('/') || c == QLatin1Char('-') || c == QLatin1Char('.') ||
           c == QLatin1Char(' ');
}

// A year that does not have exactly two digits is returned as it is. Two digits take the century
// of `hoy` and step back 100 years if that would pass `hoy`'s year. For example, with hoy in 2026,
// "05" gives 2000 + 5 = 2005.
int anioCompleto(const QString& cifras, const QDate& hoy) {
    const int anio = cifras.toInt();
    if (cifras.size() != 2) {
        return anio;
    }
    const int completo = hoy.year() / 100 * 100 + anio;
    return completo > hoy.year() ? completo - 100 : completo;
}

}  // namespace

// `parte` is the part being written (0 day, 1 month, 2 year) and `cifras` counts its digits. Day
// and month close after two digits or after a first digit that no longer admits another. Tracing
// "15/3": "1" is kept, "5" closes the day as "15/", the typed "/" is dropped because the month has
// no digits yet, and "3" is at least "2", so the result is "15/3/".
QString AjustaFechaTecleada(const QString& texto) {
    // Primera cifra a partir de la cual el día o el mes ya no admiten otra.
    const QChar cifraQueCompleta[] = {QLatin1Char('4'), QLatin1Char('2')};
    QString salida;
    int parte = 0;
    int cifras = 0;
    for (const QChar c : texto) {
        if (c.isDigit()) {
            // Year digits past the fourth are dropped. Separators typed in the year are never
            // added, because the separator branch requires parte < 2.
            if (parte == 2) {
                if (cifras < 4) {
                    salida += c;
                    ++cifras;
                }
                continue;
            }
            salida += c;
            ++cifras;
            // QChar comparison follows code order, which is the numeric order for digits. So "1"
            // in the month stays open for 10 to 12, while "4" as a day becomes "4/" at once.
            if (cifras == 2 || c >= cifraQueCompleta[parte]) {
                salida += QLatin1Char('/');
                ++parte;
                cifras = 0;
            }
        } else if (esSeparador(c) && cifras > 0 && parte < 2) {
            salida += QLatin1Char('/');
            ++parte;
            cifras = 0;
        }
    }
    return salida;
}

// Separated forms are tried first, with any of "/", ".", "-" or a space, mixed or not.
// Run-together digits need a two-digit day and a two-digit month: "010316" with hoy in 2026 gives
// 1 March 2016. Impossible values such as "31/02/2020" match the pattern, but QDate then yields an
// invalid date.
QDate LeeFechaTecleada(const QString& texto, const QDate& hoy) {
    // Static, so each pattern is compiled once and shared by all calls.
    static const QRegularExpression conSeparadores(
        QStringLiteral("^(\\d{1,2})[/.\\- ](\\d{1,2})[/.\\- ](\\d{2}|\\d{4})$"));
    static const QRegularExpression seguidas(QStringLiteral("^(\\d{2})(\\d{2})(\\d{2}|\\d{4})$"));
    const QString limpio = texto.trimmed();
    QRegularExpressionMatch partes = conSeparadores.match(limpio);
    if (!partes.hasMatch()) {
        partes = seguidas.match(limpio);
    }
    if (!partes.hasMatch()) {
        return {};
    }
    return QDate(anioCompleto(partes.captured(3), hoy), partes.captured(2).toInt(),
                 partes.captured(1).toInt());
}

EditorFecha::EditorFecha(QWidget* padre) : QLineEdit(padre) {
    // Ten characters is exactly the length of dd/MM/yyyy.
    setMaxLength(10);
    setPlaceholderText(QStringLiteral("dd/mm/aaaa"));
    setToolTip(
        QStringLiteral("Escriba la fecha como dd/mm/aaaa, o ábrala en el calendario "
                       "(Alt+Abajo)"));
    QAction* abrir =
        addAction(style()->standardIcon(QStyle::SP_ArrowDown), QLineEdit::TrailingPosition);
    abrir->setObjectName(QStringLiteral("AbrirCalendario"));
    abrir->setToolTip(QStringLiteral("Calendario"));
    connect(abrir, &QAction::triggered, this, &EditorFecha::AbreCalendario);
    connect(this, &QLineEdit::textChanged, this, &EditorFecha::alCambiarTexto);
    // The rewrite keeps the same date, so the textChanged it causes finds ultima_ unchanged and
    // emits no second fechaCambiada.
    connect(this, &QLineEdit::editingFinished, this, [this] {
        // Una fecha leída se muestra completa: "5/3/16" queda "05/03/2016".
        const QDate leida = fecha();
        if (leida.isValid() && text() != leida.toString(kFormato)) {
            setText(leida.toString(kFormato));
        }
        emit edicionTerminada();
    });
}

QDate EditorFecha::fecha() const {
    // The current date is read on each call, so the century given to a two-digit year follows the
    // clock.
    return LeeFechaTecleada(text(), QDate::currentDate());
}

void EditorFecha::setFecha(const QDate& fecha) {
    // setText emits textChanged, so a programmatic change also reaches alCambiarTexto and may emit
    // fechaCambiada.
    setText(fecha.isValid() ? fecha.toString(kFormato) : QString());
}

// The range is stored for a calendar that may not exist yet, and is applied at once if it does.
void EditorFecha::setRango(const QDate& minima, const QDate& maxima) {
    minima_ = minima;
    maxima_ = maxima;
    if (calendario_) {
        calendario_->setDateRange(minima_, maxima_);
    }
}

QCalendarWidget* EditorFecha::calendario() {
    if (!calendario_) {
        calendario_ = new QCalendarWidget(this);
        calendario_->setObjectName(QStringLiteral("calFecha"));
        // As a Qt::Popup the calendar is a top-level window, which is why AbreCalendario places it
        // in global coordinates.
        calendario_->setWindowFlags(Qt::Popup);
        calendario_->setLocale(QLocale(QLocale::Spanish, QLocale::Spain));
        calendario_->setFirstDayOfWeek(Qt::Monday);
        calendario_->setGridVisible(true);
        calendario_->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
        if (minima_.isValid() && maxima_.isValid()) {
            calendario_->setDateRange(minima_, maxima_);
        }
        const auto elegida = [this](const QDate& dia) {
            calendario_->hide();
            setFecha(dia);
            setFocus();
            emit edicionTerminada();
        };
        connect(calendario_, &QCalendarWidget::clicked, this, elegida);
        connect(calendario_, &QCalendarWidget::activated, this, elegida);
        // The filter is set on the calendar and on every child it has at creation, so Escape is
        // seen wherever focus lies inside it.
        calendario_->installEventFilter(this);
        for (QWidget* hijo : calendario_->findChildren<QWidget*>()) {
            hijo->installEventFilter(this);
        }
    }
    return calendario_;
}

void EditorFecha::AbreCalendario() {
    QCalendarWidget* cal = calendario();
    const QDate actual = fecha();
    cal->setSelectedDate(actual.isValid() ? actual : QDate::currentDate());
    cal->adjustSize();
    // The point just under the field's lower-left corner is mapped to screen coordinates.
    cal->move(mapToGlobal(QPoint(0, height())));
    cal->show();
    cal->setFocus();
}

void EditorFecha::keyPressEvent(QKeyEvent* evento) {
    if (evento->key() == Qt::Key_F4 ||
        (evento->key() == Qt::Key_Down && evento->modifiers().testFlag(Qt::AltModifier))) {
        AbreCalendario();
        return;
    }
    // Auto-formatting applies only to a printable key with the caret at the end and no selection.
    // Backspace, arrows and edits in the middle keep plain QLineEdit behaviour.
    const bool alFinal = !hasSelectedText() && cursorPosition() == text().size();
    const QString tecleado = evento->text();
    const bool escribe = !tecleado.isEmpty() && tecleado.at(0).isPrint();
    if (!alFinal || !escribe) {
        QLineEdit::keyPressEvent(evento);
        return;
    }
    // Al final del campo se escribe como en un formulario en papel: los
    // separadores los pone el campo.
    const QString ajustado = AjustaFechaTecleada(text() + tecleado);
    // The whole text is re-adjusted with the new key. When nothing changes, for example a letter
    // or a second "/" after "15/", the key is swallowed.
    if (ajustado != text()) {
        setText(ajustado);
        // setText alone neither marks the field modified nor emits textEdited, so both are done by
        // hand to look like typing.
        setModified(true);
        emit textEdited(ajustado);
    }
    evento->accept();
}

bool EditorFecha::eventFilter(QObject* objeto, QEvent* evento) {
    // The event is cast to QKeyEvent only after its type has been checked, thanks to the
    // short-circuit of &&.
    const bool conEscape =
        (evento->type() == QEvent::ShortcutOverride || evento->type() == QEvent::KeyPress) &&
        static_cast<QKeyEvent*>(evento)->key() == Qt::Key_Escape;
    if (calendario_ && calendario_->isVisible() && conEscape) {
        // Accepting ShortcutOverride keeps the window's Escape shortcut from firing. The calendar
        // is hidden on the KeyPress that follows.
        evento->accept();
        if (evento->type() == QEvent::KeyPress) {
            calendario_->hide();
            setFocus();
        }
        return true;
    }
    return QLineEdit::eventFilter(objeto, evento);
}

void EditorFecha::alCambiarTexto() {
    const QDate leida = fecha();
    // ultima_ starts invalid, so an empty field emits nothing at first. Going from one unreadable
    // text to another, such as "15/3/" to "15/3/2", emits nothing either.
    if (leida != ultima_) {
        ultima_ = leida;
        emit fechaCambiada(leida);
    }
}

}  // namespace trofalia::ui
