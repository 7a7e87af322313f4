#include "app/TFormAbout.h"

TFormAbout::TFormAbout(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FormAbout"));
    setWindowTitle(QStringLiteral("О Программе..."));
}

void TFormAbout::ShowAndPlay() { show(); }

void TFormAbout::BitBtn1Click() { hide(); }
