/*
 * Runs the Qt application with a guard around event delivery: an exception that leaves a handler
 * is counted and its text goes to the sink if one is set, otherwise to the error box.
 */
#include "ui/start/KinemorApplication.h"

#include <QFont>
#include <exception>

KinemorApplication::KinemorApplication(int& argc, char** argv) : QApplication(argc, argv) {
    setApplicationName(QStringLiteral("Кинемор"));
}

bool KinemorApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& e) {
        ++caughtInNotify_;
        ReportError(QString::fromUtf8(e.what()));
    } catch (...) {
        ++caughtInNotify_;
        ReportError(UnknownErrorText());
    }
    // The event whose handler threw is given back to its sender as handled.
    return true;
}

void KinemorApplication::ReportError(const QString& text) {
    if (sink_) {
        sink_(text);
        return;
    }
    ExecErrorBox(text);
}

void UseProgramFont(QApplication& app) {
    // The condensed face keeps the texts within the window's fixed control sizes.
    QFont font;
    // Families are tried in order, so the plain face serves where the condensed one is not
    // installed.
    font.setFamilies({QStringLiteral("DejaVu Sans Condensed"), QStringLiteral("DejaVu Sans")});
    font.setPixelSize(11);
    app.setFont(font);
}
