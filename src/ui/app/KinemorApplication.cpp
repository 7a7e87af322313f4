#include "ui/app/KinemorApplication.h"

#include <QFont>
#include <QMessageBox>
#include <exception>

KinemorApplication::KinemorApplication(int& argc, char** argv) : QApplication(argc, argv) {
    setApplicationName(QStringLiteral("Кинемор"));
}

bool KinemorApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& e) {
        ReportError(QString::fromUtf8(e.what()));
    } catch (...) {
        ReportError(QStringLiteral("Неизвестная ошибка."));
    }
    return true;
}

void KinemorApplication::ReportError(const QString& text) {
    if (sink_) {
        sink_(text);
        return;
    }
    QMessageBox box(QMessageBox::Critical, QStringLiteral("Кинемор"), text, QMessageBox::Ok,
                    activeWindow());
    box.exec();
}

void UseProgramFont(QApplication& app) {
    // The condensed face keeps the texts within the window's fixed control sizes.
    QFont font;
    font.setFamilies({QStringLiteral("DejaVu Sans Condensed"), QStringLiteral("DejaVu Sans")});
    font.setPixelSize(11);
    app.setFont(font);
}
