// TFormV: the vector editor window, its three fields driven by one table of the components.
#include "ui/panel/VectorEditor.h"

#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>
#include <cassert>
#include <cmath>
#include <functional>

#include "core/model/Model.h"
#include "core/text/NumberText.h"
#include "ui/panel/FieldInput.h"
#include "ui/widgets/ErrorBox.h"
#include "ui/widgets/MainWindowLock.h"

using namespace kinemor;

namespace {

// Labels grow to their text from the given place, so a wider font does not cut them.
void PlaceLabel(QLabel* label, const QRect& place) {
    label->setGeometry(place);
    label->resize(std::max(place.width(), label->sizeHint().width()), place.height());
}

// A field of the editor: its caption, where label and field stand, the component it edits and
// the exit slot its leaving runs.
struct Row {
    const char16_t* caption;
    QRect label;
    QRect field;
    double Vec3::*component;
    bool (TFormV::*exit)();
};

// "Координата Х" ends in the Cyrillic capital \u0425; Y and Z are Latin.
const std::array<Row, 3> Rows{{
    {u"Координата \u0425", QRect(7, 73, 90, 16), QRect(116, 72, 99, 24), &Vec3::X,
     &TFormV::Edit1Exit},
    {u"Координата Y", QRect(9, 98, 91, 16), QRect(116, 97, 99, 24), &Vec3::Y, &TFormV::Edit2Exit},
    {u"Координата Z", QRect(9, 124, 90, 16), QRect(115, 121, 99, 24), &Vec3::Z, &TFormV::Edit3Exit},
}};

} // namespace

TFormV::TFormV(QWidget* mainWindow, Model& model)
    : FixedDialog(QStringLiteral("FormV"), QStringLiteral("FormV"), QSize(323, 159), true),
      main_(mainWindow), model_(model) {
    using DialogLook::CondensedPixelFont;
    setFont(CondensedPixelFont(11));

    label5_ = new QLabel(QStringLiteral("Координаты вектора"), this);
    label5_->setObjectName(QStringLiteral("Label5"));
    label5_->setFont(CondensedPixelFont(19));
    PlaceLabel(label5_, QRect(63, 22, 190, 24));

    const QFont fieldFont = CondensedPixelFont(13);
    // Enter is taken by the field, so the dialog's default button is not pressed from a field;
    // the next Enter, on Ok, presses it.
    auto* fields = new NumberFields(this, [this] { ok_->setFocus(Qt::OtherFocusReason); });
    for (int i = 0; i < 3; ++i) {
        QLabel* label = new QLabel(QString::fromUtf16(Rows[i].caption), this);
        label->setObjectName(QStringLiteral("Label") + QString::number(i + 1));
        label->setFont(fieldFont);
        PlaceLabel(label, Rows[i].label);
        labels_[i] = label;

        QLineEdit* edit = new QLineEdit(this);
        edit->setObjectName(QStringLiteral("Edit") + QString::number(i + 1));
        edit->setGeometry(Rows[i].field);
        edit->setFont(fieldFont);
        edit->setAcceptDrops(false);
        fields->Watch(edit, std::bind_front(Rows[i].exit, this));
        label->setBuddy(edit);
        edits_[i] = edit;
    }

    ok_ = new QPushButton(DialogLook::OkPicture(), QStringLiteral("Ok"), this);
    ok_->setObjectName(QStringLiteral("Ok"));
    ok_->setGeometry(240, 90, 75, 30);
    ok_->setDefault(true);
    cancel_ = new QPushButton(DialogLook::CancelPicture(), QStringLiteral("Отмена"), this);
    cancel_->setObjectName(QStringLiteral("Cancel"));
    cancel_->setGeometry(240, 120, 75, 27);
    connect(ok_, &QPushButton::clicked, this, &TFormV::BitBtn1Click);
    connect(cancel_, &QPushButton::clicked, this, &TFormV::CancelClick);

    setTabOrder(edits_[0], edits_[1]);
    setTabOrder(edits_[1], edits_[2]);
    setTabOrder(edits_[2], ok_);
    setTabOrder(ok_, cancel_);
    MarkLocksMainWindow(*this);
}

void TFormV::OpenVectorEditor(const QString& caption, QWidget* opener) {
    opener_ = opener;
    main_->setEnabled(false);
    show();
    activateWindow();
    setWindowTitle(caption);
    ShowVector();
    // Every opening starts in X with its text selected, whatever had the focus when the
    // editor was last closed.
    edits_[0]->setFocus(Qt::TabFocusReason);
    edits_[0]->selectAll();
}

void TFormV::Leave() {
    hide();
    ReleaseMainWindow(*main_, *this);
    if (opener_ && main_->isEnabled()) {
        main_->activateWindow();
        opener_->setFocus(Qt::OtherFocusReason);
    }
}

void TFormV::ShowVector() {
    for (int i = 0; i < 3; ++i)
        edits_[i]->setText(QString::fromStdString(FormatNumber(EditVec.*Rows[i].component)));
}

bool TFormV::Edit1Exit() {
    return EditExit(0);
}
bool TFormV::Edit2Exit() {
    return EditExit(1);
}
bool TFormV::Edit3Exit() {
    return EditExit(2);
}

bool TFormV::EditExit(int index) {
    return Guarded([&] {
        StoreFieldText(EditVec.*Rows[index].component, edits_[index]->text().toStdString(), false);
        ShowVector();
    });
}

void TFormV::BitBtn1Click() {
    // The editor is opened only on a vector, by one of the panel's "..." buttons.
    assert(EditKind != VectorKind::None);
    TItem& scene = model_.Scene;
    switch (EditKind) {
    case VectorKind::FreeFall:
        model_.Nature.gVec = EditVec;
        break;
    case VectorKind::ElectricField:
        model_.Nature.EVec = EditVec;
        break;
    case VectorKind::MagneticInduction:
        model_.Nature.BVec = EditVec;
        break;
    case VectorKind::BodyVelocity:
        if (scene.Current >= 1 && scene.Current <= scene.Count) {
            TObj& body = scene.Objs(scene.Current);
            body.V = EditVec;
            body.Speed = SpeedOf(body.V);
        }
        break;
    case VectorKind::None:
        break;
    }
    Leave();
    NoteChange(model_);
}

void TFormV::CancelClick() {
    Leave();
}

void TFormV::reject() {
    CancelClick();
}

void TFormV::FormClose() {
    CancelClick();
}

void TFormV::closeEvent(QCloseEvent* event) {
    FormClose();
    event->accept();
}
