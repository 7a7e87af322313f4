#pragma once

#include <QApplication>
#include <functional>

#include "ui/widgets/ErrorBox.h"

// The application object and the program's error reporter. The handlers that can raise catch
// their errors themselves (Guarded); an error that still escapes an event handler is caught
// here as a last net, ends that handler only and is shown in the same critical message box.
class KinemorApplication : public QApplication, public ErrorReporter {
    Q_OBJECT
  public:
    KinemorApplication(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;

    // Shows an error to the user; tests may replace it to record the texts.
    void SetErrorSink(std::function<void(const QString&)> sink) { sink_ = std::move(sink); }
    void ReportError(const QString& text) override;

    // How many errors the last net has caught: none, while every raising handler is guarded.
    int ErrorsCaughtInNotify() const { return caughtInNotify_; }

  private:
    std::function<void(const QString&)> sink_;
    int caughtInNotify_ = 0;
};

// Sets the program's font: a sans font with Cyrillic at the window's pixel size.
void UseProgramFont(QApplication& app);
