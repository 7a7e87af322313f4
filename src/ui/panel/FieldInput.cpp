#include "ui/panel/FieldInput.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QWidget>

namespace {

bool IsCursorKey(int key) {
    switch (key) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Delete:
    case Qt::Key_Insert:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Escape:
        return true;
    default:
        return false;
    }
}

bool IsNumberCharacter(QChar c) {
    return (c >= u'0' && c <= u'9') || c == u',' || c == u'-' || c == u'.';
}

} // namespace

bool IsEnterKey(const QKeyEvent& event) {
    return event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter;
}

bool FieldTakesKey(const QKeyEvent& event) {
    if (IsCursorKey(event.key())) return true;
    const bool shortcut = event.modifiers() & (Qt::ControlModifier | Qt::MetaModifier);
    if (shortcut) return false;
    if (event.key() == Qt::Key_Backspace) return true;
    const QString text = event.text();
    for (QChar c : text)
        if (!IsNumberCharacter(c)) return false;
    return true; // an empty text (a modifier or function key) inserts nothing anyway
}

bool LosesFocusToAnotherControl(const QFocusEvent& event, const QWidget& field) {
    if (event.reason() == Qt::ActiveWindowFocusReason || event.reason() == Qt::PopupFocusReason)
        return false;
    // A field whose window is being disabled gives its focus up to nobody.
    return field.isEnabled();
}
