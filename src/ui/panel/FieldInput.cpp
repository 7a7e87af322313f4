#include "ui/panel/FieldInput.h"

#include <QCoreApplication>
#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QWidget>

#include "ui/panel/ErrorBox.h"

namespace {

// Keys that move the cursor or the focus, or are used before any field sees them: they produce
// no character for the field to judge.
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

bool IsReturnKey(int key) {
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

bool WithCtrl(const QKeyEvent& event) {
    return event.modifiers() & (Qt::ControlModifier | Qt::MetaModifier);
}

bool IsNumberCharacter(QChar c) {
    return (c >= u'0' && c <= u'9') || c == u',' || c == u'-' || c == u'.';
}

} // namespace

bool FieldTakesText(const QString& text) {
    for (QChar c : text)
        if (!IsNumberCharacter(c)) return false;
    return true;
}

bool IsEnterKey(const QKeyEvent& event) {
    return IsReturnKey(event.key()) && !WithCtrl(event) && !(event.modifiers() & Qt::AltModifier);
}

bool FieldTakesKey(const QKeyEvent& event) {
    if (IsCursorKey(event.key())) return true;
    // A control character: a line feed, 127 from Ctrl+Backspace, a letter's code from 1 to 26.
    if (WithCtrl(event)) return false;
    if (event.key() == Qt::Key_Backspace) return true;
    // Enter that gives no carriage return (Alt+Enter) has nothing to insert.
    if (IsReturnKey(event.key())) return false;
    // An empty text (a modifier, a function key, a dead key) inserts nothing anyway.
    return FieldTakesText(event.text());
}

bool FilterInputMethod(QWidget& field, const QInputMethodEvent& event) {
    if (FieldTakesText(event.commitString())) return false;
    QInputMethodEvent withoutCommit(event.preeditString(), event.attributes());
    QCoreApplication::sendEvent(&field, &withoutCommit);
    return true;
}

bool LosesFocusToAnotherControl(const QFocusEvent& event, const QWidget& field) {
    if (event.reason() == Qt::ActiveWindowFocusReason || event.reason() == Qt::PopupFocusReason)
        return false;
    // A field whose window is being disabled gives its focus up to nobody.
    return field.isEnabled();
}

bool NumberFieldEvent(QWidget& field, QEvent& event, const std::function<void()>& store,
                      const std::function<bool(QKeyEvent&)>& keyPress) {
    switch (event.type()) {
    case QEvent::FocusOut:
        if (LosesFocusToAnotherControl(static_cast<QFocusEvent&>(event), field)) Guarded(store);
        return false;
    case QEvent::KeyPress:
        return field.isEnabled() && keyPress(static_cast<QKeyEvent&>(event));
    case QEvent::InputMethod:
        return field.isEnabled() &&
               FilterInputMethod(field, static_cast<QInputMethodEvent&>(event));
    default:
        return false;
    }
}
