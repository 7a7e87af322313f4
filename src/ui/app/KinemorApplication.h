#pragma once

#include <QApplication>
#include <functional>

// The application object. An error that escapes an event handler ends that
// handler only: it is caught here and shown in a critical message box.
class KinemorApplication : public QApplication {
    Q_OBJECT
public:
    KinemorApplication(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;

    // Shows an error to the user; tests may replace it to record the texts.
    void SetErrorSink(std::function<void(const QString&)> sink) { sink_ = std::move(sink); }
    void ReportError(const QString& text);

private:
    std::function<void(const QString&)> sink_;
};

// Sets the program's font: a sans font with Cyrillic at the window's pixel size.
void UseProgramFont(QApplication& app);
