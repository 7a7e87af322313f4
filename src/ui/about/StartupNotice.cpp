// TFormLogo: the start-up notice.
#include "ui/about/StartupNotice.h"

#include <QCloseEvent>
#include <QFrame>
#include <QLabel>
#include <QPushButton>

#include "ui/widgets/DialogLook.h"
#include "ui/widgets/MainWindowLock.h"

namespace {

struct LabelPlace {
    const char* name;
    int left;
    int top;
    const char16_t* text;
    int pixels;
};

// In reading order, line by line.
constexpr LabelPlace Labels[] = {
    {"Label1", 20, 15, u"Перед Вами", 16},
    {"Label8", 120, 15, u"бета версия", 16},
    {"Label7", 226, 15, u"программы", 16},
    {"Label3", 43, 37, u"Кинемор", 16},
    {"Label5", 68, 59, u"Мы приносим свои извинения", 13},
    {"Label2", 52, 80, u"за ошибки и недочеты в программе", 13},
    {"Label4", 92, 104, u"Так как она находится", 13},
    {"Label6", 94, 128, u"на стадии разработки", 13},
};

void SetTextColour(QLabel& label, const QColor& colour) {
    QPalette palette = label.palette();
    palette.setColor(QPalette::WindowText, colour);
    label.setPalette(palette);
}

} // namespace

TFormLogo::TFormLogo(QWidget* mainWindow)
    : FixedDialog(QStringLiteral("FormLogo"), QStringLiteral("Загрузка..."), QSize(338, 223),
                  false),
      main_(mainWindow) {
    // Made first, so it lies under the labels.
    auto* bevel = new QFrame(this);
    bevel->setObjectName(QStringLiteral("Bevel1"));
    bevel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    bevel->setLineWidth(1);
    bevel->setGeometry(6, 8, 325, 161);

    for (const LabelPlace& place : Labels) {
        auto* label = new QLabel(QString::fromUtf16(place.text), this);
        label->setObjectName(QString::fromLatin1(place.name));
        label->setFont(DialogLook::CondensedPixelFont(place.pixels));
        label->setAutoFillBackground(false);
        label->move(place.left, place.top);
    }
    auto* label8 = findChild<QLabel*>(QStringLiteral("Label8"));
    label8->setFont(DialogLook::CondensedPixelFont(16, false, true));
    SetTextColour(*label8, Qt::black);
    auto* label3 = findChild<QLabel*>(QStringLiteral("Label3"));
    label3->setFont(DialogLook::CondensedPixelFont(16, true));
    SetTextColour(*label3, QColor(0, 0, 255));
    // Labels take the size of their text.
    for (QLabel* label : findChildren<QLabel*>())
        label->adjustSize();

    bitBtn1_ = new QPushButton(DialogLook::OkPicture(), QStringLiteral("&Ok"), this);
    bitBtn1_->setObjectName(QStringLiteral("BitBtn1"));
    bitBtn1_->setGeometry(134, 184, 66, 29);
    bitBtn1_->setDefault(true);
    connect(bitBtn1_, &QPushButton::clicked, this, &TFormLogo::BitBtn1Click);
    SetFirstFocus(bitBtn1_);
    MarkLocksMainWindow(*this);
}

void TFormLogo::BitBtn1Click() {
    ReleaseMainWindow(*main_, *this);
    hide();
}

void TFormLogo::FormClose() {
    ReleaseMainWindow(*main_, *this);
    hide();
}

void TFormLogo::closeEvent(QCloseEvent* event) {
    FormClose();
    // Hidden, never destroyed: the notice can be called up again.
    event->ignore();
}
