#include "ui/panel/FieldInput.h"

#include <QCoreApplication>
#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QWidget>
#include <algorithm>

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

NumberFields::NumberFields(QObject* parent, std::function<void()> afterEnter)
    : QObject(parent), afterEnter_(std::move(afterEnter)) {}

void NumberFields::Watch(QWidget* field, std::function<bool()> exit) {
    fields_.push_back({field, std::move(exit)});
    field->installEventFilter(this);
}

bool NumberFields::KeyPress(const Field& field, const QKeyEvent& key) {
    if (!IsEnterKey(key)) return !FieldTakesKey(key);
    // A refused text has shown its box; the key is used up and the focus stays.
    if (field.exit()) afterEnter_();
    return true;
}

bool NumberFields::eventFilter(QObject* watched, QEvent* event) {
    const auto field = std::find_if(fields_.begin(), fields_.end(),
                                    [watched](const Field& f) { return f.widget == watched; });
    if (field == fields_.end()) return QObject::eventFilter(watched, event);
    QWidget& widget = *field->widget;
    switch (event->type()) {
    case QEvent::FocusOut:
        if (LosesFocusToAnotherControl(static_cast<QFocusEvent&>(*event), widget)) field->exit();
        return false;
    case QEvent::KeyPress:
        return widget.isEnabled() && KeyPress(*field, static_cast<QKeyEvent&>(*event));
    case QEvent::InputMethod:
        return widget.isEnabled() &&
               FilterInputMethod(widget, static_cast<QInputMethodEvent&>(*event));
    default:
        return false;
    }
}
