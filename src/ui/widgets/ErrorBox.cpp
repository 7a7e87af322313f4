#include "ui/widgets/ErrorBox.h"

#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <QWidget>

namespace {

// The window whose action raised the error. A window kept on top (About) is shown and
// activated by the very handler that fails, before the window system has made it active, so
// the active window may still be the one under it: a box over that one would open under the
// window on top and leave the program looking hung. The box goes over the top window instead.
QWidget* RaisingWindow() {
    QWidget* active = QApplication::activeWindow();
    if (active && active->windowFlags().testFlag(Qt::WindowStaysOnTopHint)) return active;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && !w->isMinimized() &&
            w->windowFlags().testFlag(Qt::WindowStaysOnTopHint))
            return w;
    return active;
}

} // namespace

void ShowErrorBox(const QString& text) {
    if (auto* reporter = dynamic_cast<ErrorReporter*>(QCoreApplication::instance())) {
        reporter->ReportError(text);
        return;
    }
    ExecErrorBox(text);
}

void ExecErrorBox(const QString& text) {
    QWidget* over = RaisingWindow();
    QMessageBox box(QMessageBox::Critical, QStringLiteral("Кинемор"), text, QMessageBox::Ok, over);
    box.setObjectName(QStringLiteral("ErrorBox"));
    // Kept on top like the window it belongs to, raised and given the focus when it shows.
    if (over && over->windowFlags().testFlag(Qt::WindowStaysOnTopHint))
        box.setWindowFlag(Qt::WindowStaysOnTopHint);
    QTimer::singleShot(0, &box, [&box] {
        box.raise();
        box.activateWindow();
    });
    box.exec();
}

QString UnknownErrorText() {
    return QStringLiteral("Неизвестная ошибка.");
}
