#pragma once

#include <QString>
#include <exception>

// The error box: a critical message titled "Кинемор" with the error's text.
//
// An error must never unwind through Qt's own frames: Qt's libraries are built without
// exception tables, so their clean-up (guards, copied events, a pressed button, a mouse grab)
// would be skipped. Every slot, event filter and timer handler whose work can raise therefore
// runs that work through Guarded, which shows the box at once, before control returns to Qt.

// The application's way to show an error; the application object implements it, so tests can
// record the texts instead of showing boxes.
class ErrorReporter {
  public:
    virtual void ReportError(const QString& text) = 0;

  protected:
    ~ErrorReporter() = default;
};

// Shows the error through the application's reporter, or in a plain box without one.
void ShowErrorBox(const QString& text);

// Shows the box itself, modal, over the window whose action raised the error (a window kept
// on top when one is shown), active and with the focus.
void ExecErrorBox(const QString& text);

// The text the box shows for an error that is not a std::exception.
QString UnknownErrorText();

// Runs work; an error it raises ends the work and is shown in the error box before Guarded
// returns. Returns whether the work ran to its end.
template <class Work> bool Guarded(Work&& work) {
    try {
        work();
        return true;
    } catch (const std::exception& e) {
        ShowErrorBox(QString::fromUtf8(e.what()));
    } catch (...) {
        ShowErrorBox(UnknownErrorText());
    }
    return false;
}
