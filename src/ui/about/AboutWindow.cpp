// TFormAbout: the About window and its clip.
#include "ui/about/AboutWindow.h"

#include <QCloseEvent>
#include <QDir>
#include <QLabel>
#include <QPushButton>

#include "ui/about/ClipPlayer.h"
#include "ui/display/DataFiles.h"
#include "ui/widgets/DialogLook.h"

TFormAbout::TFormAbout()
    : FixedDialog(QStringLiteral("FormAbout"), QStringLiteral("О Программе..."), QSize(403, 216),
                  true) {
    // The blanks keep the name off the frame.
    staticText1_ = new QLabel(QStringLiteral(" Кинемор "), this);
    staticText1_->setObjectName(QStringLiteral("StaticText1"));
    staticText1_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    staticText1_->setLineWidth(1);
    staticText1_->setFont(DialogLook::PixelFont(24, true));
    staticText1_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    staticText1_->setGeometry(8, 24, 386, 33);

    animate1_ = new Animate(this);
    animate1_->setGeometry(88, 96, 60, 39);

    bitBtn1_ = new QPushButton(DialogLook::OkPicture(), QStringLiteral("Ok"), this);
    bitBtn1_->setObjectName(QStringLiteral("BitBtn1"));
    bitBtn1_->setFont(DialogLook::PixelFont(19, true));
    bitBtn1_->setGeometry(288, 160, 97, 41);
    bitBtn1_->setDefault(true);
    connect(bitBtn1_, &QPushButton::clicked, this, &TFormAbout::BitBtn1Click);
    SetFirstFocus(bitBtn1_);
}

void TFormAbout::ShowAndPlay() {
    show();
    activateWindow();
    if (!animate1_->IsOpen()) {
        const QString clip = QStringLiteral("Cool.avi");
        animate1_->Open(ChooseDataFile(clip).Path);
    }
    animate1_->Play();
}

void TFormAbout::BitBtn1Click() {
    hide();
    animate1_->Stop();
    animate1_->Close();
}

void TFormAbout::reject() {
    if (bitBtn1_->isVisible() && bitBtn1_->isEnabled()) bitBtn1_->click();
}

void TFormAbout::closeEvent(QCloseEvent* event) {
    // Accepted: the window hides; QDialog's own handling would reject and stop the clip.
    QWidget::closeEvent(event);
}
