/*
 * Keeps the lock as a property on the windows themselves, looked up again when one of them closes,
 * instead of as a count.
 */
#include "ui/widgets/MainWindowLock.h"

#include <QApplication>
#include <QWidget>

namespace {
constexpr char LocksMainWindow[] = "kinemorLocksMainWindow";
}

void MarkLocksMainWindow(QWidget& window) {
    window.setProperty(LocksMainWindow, true);
}

void ReleaseMainWindow(QWidget& mainWindow, const QWidget& closing) {
    // The closing window is passed over because it may still report itself visible.
    for (const QWidget* window : QApplication::topLevelWidgets())
        if (window != &closing && window->isVisible() && window->property(LocksMainWindow).toBool())
            return;
    mainWindow.setEnabled(true);
}
