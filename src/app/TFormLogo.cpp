#include "app/TFormLogo.h"

#include <QCloseEvent>

TFormLogo::TFormLogo(QWidget* mainWindow) : QDialog(nullptr), main_(mainWindow) {
    setObjectName(QStringLiteral("FormLogo"));
    setWindowTitle(QStringLiteral("Загрузка..."));
}

void TFormLogo::BitBtn1Click() {
    main_->setEnabled(true);
    hide();
}

void TFormLogo::closeEvent(QCloseEvent* event) {
    main_->setEnabled(true);
    hide();
    event->ignore();
}
