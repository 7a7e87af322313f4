#include "ui/panel/ErrorBox.h"

#include <QApplication>
#include <QMessageBox>

void ShowErrorBox(const QString& text) {
    if (auto* reporter = dynamic_cast<ErrorReporter*>(QCoreApplication::instance())) {
        reporter->ReportError(text);
        return;
    }
    ExecErrorBox(text);
}

void ExecErrorBox(const QString& text) {
    QMessageBox box(QMessageBox::Critical, QStringLiteral("Кинемор"), text, QMessageBox::Ok,
                    QApplication::activeWindow());
    box.exec();
}

QString UnknownErrorText() {
    return QStringLiteral("Неизвестная ошибка.");
}
