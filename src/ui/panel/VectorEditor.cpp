#include "ui/panel/VectorEditor.h"

#include <QCloseEvent>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <algorithm>
#include <cmath>

#include "core/model/Model.h"
#include "ui/panel/FieldInput.h"
#include "core/text/NumberText.h"
#include "ui/panel/PropertyPanel.h"

namespace {

// Labels grow to their text from the given place, so a wider font does not cut them.
void PlaceLabel(QLabel* label, const QRect& place) {
    label->setGeometry(place);
    label->resize(std::max(place.width(), label->sizeHint().width()), place.height());
}

QFont PixelFont(const QFont& base, int pixels) {
    QFont font = base;
    font.setPixelSize(pixels);
    return font;
}

// A green tick, the picture of a confirming button.
QIcon OkPicture() {
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(0, 128, 0), 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPolyline(QPolygonF({QPointF(2.5, 8.5), QPointF(6.5, 12.5), QPointF(13.5, 3.5)}));
    return QIcon(pixmap);
}

// A red cross, the picture of a cancelling button.
QIcon CancelPicture() {
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(200, 0, 0), 2.5, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(3.5, 3.5), QPointF(12.5, 12.5));
    painter.drawLine(QPointF(12.5, 3.5), QPointF(3.5, 12.5));
    return QIcon(pixmap);
}

struct Row {
    const char16_t* caption;
    QRect label;
    QRect field;
};

// "Координата Х" ends in the Cyrillic capital \u0425; Y and Z are Latin.
const std::array<Row, 3> Rows{{
    {u"Координата \u0425", QRect(7, 73, 90, 16), QRect(116, 72, 99, 24)},
    {u"Координата Y", QRect(9, 98, 91, 16), QRect(116, 97, 99, 24)},
    {u"Координата Z", QRect(9, 124, 90, 16), QRect(115, 121, 99, 24)},
}};

} // namespace

TFormV::TFormV(QWidget* mainWindow, Model& model, PropertyPanel& panel)
    : QDialog(nullptr), main_(mainWindow), model_(model), panel_(panel) {
    setObjectName(QStringLiteral("FormV"));
    setWindowTitle(QStringLiteral("FormV"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint | Qt::WindowStaysOnTopHint);
    setFixedSize(323, 159);
    setSizeGripEnabled(false);
    setFont(PixelFont(font(), 11));

    label5_ = new QLabel(QStringLiteral("Координаты вектора"), this);
    label5_->setObjectName(QStringLiteral("Label5"));
    label5_->setFont(PixelFont(font(), 19));
    PlaceLabel(label5_, QRect(63, 22, 190, 24));

    const QFont fieldFont = PixelFont(font(), 13);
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
        edit->installEventFilter(this);
        label->setBuddy(edit);
        edits_[i] = edit;
    }

    ok_ = new QPushButton(OkPicture(), QStringLiteral("Ok"), this);
    ok_->setObjectName(QStringLiteral("Ok"));
    ok_->setGeometry(240, 90, 75, 30);
    ok_->setDefault(true);
    cancel_ = new QPushButton(CancelPicture(), QStringLiteral("Отмена"), this);
    cancel_->setObjectName(QStringLiteral("Cancel"));
    cancel_->setGeometry(240, 120, 75, 27);
    connect(ok_, &QPushButton::clicked, this, &TFormV::BitBtn1Click);
    connect(cancel_, &QPushButton::clicked, this, &TFormV::CancelClick);

    setTabOrder(edits_[0], edits_[1]);
    setTabOrder(edits_[1], edits_[2]);
    setTabOrder(edits_[2], ok_);
    setTabOrder(ok_, cancel_);
}

void TFormV::setVisible(bool visible) {
    if (visible && !isVisible()) {
        if (QScreen* where = screen() != nullptr ? screen() : QGuiApplication::primaryScreen()) {
            QRect frame = frameGeometry();
            frame.moveCenter(where->availableGeometry().center());
            move(frame.topLeft());
        }
    }
    QDialog::setVisible(visible);
}

void TFormV::OpenVectorEditor(const QString& caption) {
    main_->setEnabled(false);
    show();
    activateWindow();
    setWindowTitle(caption);
    ShowVector();
}

void TFormV::ShowVector() {
    edits_[0]->setText(QString::fromStdString(FormatNumber(EditVec.X)));
    edits_[1]->setText(QString::fromStdString(FormatNumber(EditVec.Y)));
    edits_[2]->setText(QString::fromStdString(FormatNumber(EditVec.Z)));
}

void TFormV::Edit1Exit() {
    StoreFieldText(EditVec.X, edits_[0]->text().toStdString(), false);
    ShowVector();
}

void TFormV::Edit2Exit() {
    StoreFieldText(EditVec.Y, edits_[1]->text().toStdString(), false);
    ShowVector();
}

void TFormV::Edit3Exit() {
    StoreFieldText(EditVec.Z, edits_[2]->text().toStdString(), false);
    ShowVector();
}

void TFormV::EditExit(int index) {
    switch (index) {
    case 0:
        Edit1Exit();
        break;
    case 1:
        Edit2Exit();
        break;
    default:
        Edit3Exit();
        break;
    }
}

bool TFormV::Edit1KeyPress(QKeyEvent& key) {
    return EditKeyPress(0, key);
}
bool TFormV::Edit2KeyPress(QKeyEvent& key) {
    return EditKeyPress(1, key);
}
bool TFormV::Edit3KeyPress(QKeyEvent& key) {
    return EditKeyPress(2, key);
}

bool TFormV::EditKeyPress(int index, QKeyEvent& key) {
    if (IsEnterKey(key)) {
        // Taken here, so the dialog's default button is not pressed from a field; the
        // next Enter, on Ok, presses it.
        EditExit(index);
        ok_->setFocus(Qt::OtherFocusReason);
        return true;
    }
    return !FieldTakesKey(key);
}

void TFormV::BitBtn1Click() {
    TItem& scene = model_.Scene;
    switch (EditKind) {
    case 1:
        model_.Nature.gVec = EditVec;
        break;
    case 2:
        model_.Nature.EVec = EditVec;
        break;
    case 3:
        model_.Nature.BVec = EditVec;
        break;
    case 4:
        if (scene.Current >= 1 && scene.Current <= scene.Count) {
            TObj& body = scene.Objs(scene.Current);
            body.V = EditVec;
            body.Speed = std::sqrt(body.V.X * body.V.X + body.V.Y * body.V.Y + body.V.Z * body.V.Z);
        }
        break;
    default:
        break;
    }
    hide();
    main_->setEnabled(true);
    panel_.ShowProps();
}

void TFormV::CancelClick() {
    hide();
    main_->setEnabled(true);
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

int TFormV::IndexOf(QObject* field) const {
    for (int i = 0; i < 3; ++i)
        if (edits_[i] == field) return i;
    return -1;
}

bool TFormV::eventFilter(QObject* watched, QEvent* event) {
    const int index = IndexOf(watched);
    if (index < 0) return QDialog::eventFilter(watched, event);
    QLineEdit* field = edits_[index];
    if (event->type() == QEvent::FocusOut) {
        if (LosesFocusToAnotherControl(*static_cast<QFocusEvent*>(event), *field))
            EditExit(index); // a ConversionError goes on to the application's error box
        return false;
    }
    if (event->type() == QEvent::KeyPress && field->isEnabled()) {
        QKeyEvent& key = *static_cast<QKeyEvent*>(event);
        switch (index) {
        case 0:
            return Edit1KeyPress(key);
        case 1:
            return Edit2KeyPress(key);
        default:
            return Edit3KeyPress(key);
        }
    }
    return false;
}
