/*
 * Filters a button's key presses and turns a plain Enter into a click; other events go on to the
 * button.
 */
#include "ui/widgets/EnterPressesButton.h"

#include <QAbstractButton>
#include <QKeyEvent>

EnterPressesButton::EnterPressesButton(QAbstractButton* button)
    : QObject(button), button_(button) {}

void EnterPressesButton::Install(QAbstractButton* button) {
    button->installEventFilter(new EnterPressesButton(button));
}

bool EnterPressesButton::eventFilter(QObject* watched, QEvent* event) {
    if (watched != button_ || event->type() != QEvent::KeyPress)
        return QObject::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    // The keypad's Enter carries KeypadModifier, so that one is masked out before testing for
    // modifiers.
    if (!enter || (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) return false;
    if (!button_->isEnabled() || !button_->isVisible()) return false;
    button_->click();
    // Consumed, so the button does not handle the same key again.
    return true;
}
