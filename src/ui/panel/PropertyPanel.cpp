#include "ui/panel/PropertyPanel.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "core/text/ClockText.h"
#include "core/model/Model.h"
#include "ui/panel/FieldInput.h"
#include "core/text/NumberText.h"
#include "ui/panel/VectorEditor.h"

namespace {

constexpr std::array<int, 6> RowTop{62, 89, 115, 142, 168, 195};
constexpr int LabelLeft = 8;
constexpr int LabelWidth = 114;
constexpr int LabelHeight = 16;
constexpr int FieldLeft = 124;
constexpr int FieldWidth = 88;
constexpr int FieldHeight = 21;
constexpr int ButtonLeft = 215;
constexpr int ButtonWidth = 22;

QString Numbered(const char* name, int row) {
    return QString::fromLatin1(name) + QString::number(row + 1);
}

} // namespace

PropertyPanel::PropertyPanel(QGroupBox* groupBox, Model& model, QLineEdit* maskTime,
                             QAbstractButton* playForward, std::function<void()> drawScene)
    : QObject(groupBox), model_(model), maskTime_(maskTime), playForward_(playForward),
      drawScene_(std::move(drawScene)) {
    comboBox1_ = new QComboBox(groupBox);
    comboBox1_->setObjectName(QStringLiteral("ComboBox1"));
    comboBox1_->setGeometry(59, 27, 134, 21);
    comboBox1_->setToolTip(QStringLiteral("Выбор объекта"));
    comboBox1_->setEditable(false);
    // activated, unlike currentIndexChanged, comes from the user's choice only.
    connect(comboBox1_, &QComboBox::activated, this, &PropertyPanel::ComboBox1Change);

    for (int row = 0; row < 6; ++row) {
        QLabel* label = new QLabel(groupBox);
        label->setObjectName(Numbered("Labell", row));
        label->setGeometry(LabelLeft, RowTop[row] + 3, LabelWidth, LabelHeight);
        labels_[row] = label;

        QLineEdit* edit = new QLineEdit(groupBox);
        edit->setObjectName(Numbered("Editt", row));
        edit->setGeometry(FieldLeft, RowTop[row], FieldWidth, FieldHeight);
        edit->setAcceptDrops(false);
        edit->installEventFilter(this);
        edits_[row] = edit;

        QPushButton* button = new QPushButton(QStringLiteral("..."), groupBox);
        button->setObjectName(Numbered("Button", row));
        button->setGeometry(ButtonLeft, RowTop[row], ButtonWidth, FieldHeight);
        button->setToolTip(QStringLiteral("Изменить направление вектора"));
        button->setAutoDefault(false);
        buttons_[row] = button;
    }
    // Neither B nor a body's speed is typed in: the speed follows from the velocity.
    edits_[2]->setReadOnly(true);

    connect(buttons_[0], &QPushButton::clicked, this, &PropertyPanel::Button1Click);
    connect(buttons_[1], &QPushButton::clicked, this, &PropertyPanel::Button2Click);
    connect(buttons_[2], &QPushButton::clicked, this, &PropertyPanel::Button3Click);

    QWidget* previous = comboBox1_;
    for (QLineEdit* edit : edits_) {
        QWidget::setTabOrder(previous, edit);
        previous = edit;
    }
    for (QPushButton* button : buttons_) {
        QWidget::setTabOrder(previous, button);
        previous = button;
    }
}

void PropertyPanel::ShowProps() {
    if (model_.Scene.Current != 0)
        ShowObj(model_.Scene.Current);
    else
        ShowNature();
    maskTime_->setText(QString::fromStdString(ClockText(model_.Nature.Time)));
}

void PropertyPanel::SetRow(int row, const QString& caption, double value) {
    labels_[row]->setText(caption);
    edits_[row]->setText(QString::fromStdString(FormatNumber(value)));
}

void PropertyPanel::ShowNature() {
    for (int row = 0; row < 3; ++row)
        buttons_[row]->show();
    for (int row = 3; row < 6; ++row) {
        labels_[row]->hide();
        edits_[row]->hide();
    }
    const TNature& nature = model_.Nature;
    // The g is Latin; the field letters \u0415 and \u0412 are Cyrillic capitals.
    SetRow(0, QStringLiteral("Ускорение g"), nature.g);
    SetRow(1, QStringLiteral("Напряженность \u0415"), nature.E);
    SetRow(2, QStringLiteral("Магн.индукция \u0412"), nature.B);
}

void PropertyPanel::ShowObj(int k) {
    // While the experiments are built at start-up a new body of a slot's list asks to be
    // shown, but the working scene does not hold it: the panel is filled later.
    if (k < 1 || k > model_.Scene.Count) return;
    buttons_[0]->hide();
    buttons_[1]->hide();
    buttons_[2]->show();
    for (int row = 3; row < 6; ++row)
        buttons_[row]->hide();
    for (int row = 3; row < 6; ++row) {
        labels_[row]->show();
        edits_[row]->show();
    }
    const TObj& body = model_.Scene.Objs(k);
    SetRow(0, QStringLiteral("Масса тела (кг)"), body.Mass);
    SetRow(1, QStringLiteral("Заряд тела (Кл)"), body.Charge);
    SetRow(2, QStringLiteral("Скорость тела (м/с)"), body.Speed);
    SetRow(3, QStringLiteral("Координата X(м)"), body.Pos.X);
    SetRow(4, QStringLiteral("Координата Y(м)"), body.Pos.Y);
    SetRow(5, QStringLiteral("Координата Z(м)"), body.Pos.Z);
}

void PropertyPanel::ComboBox1Change(int index) {
    model_.Scene.Current = index;
    if (index == 0)
        ShowNature();
    else
        ShowObj(index);
}

TObj* PropertyPanel::ShownBody() {
    TItem& scene = model_.Scene;
    if (scene.Current < 1 || scene.Current > scene.Count) return nullptr;
    return &scene.Objs(scene.Current);
}

void PropertyPanel::Editt1Exit() {
    const std::string text = edits_[0]->text().toStdString();
    if (model_.Scene.Current == 0) {
        StoreFieldText(model_.Nature.g, text, false);
    } else if (TObj* body = ShownBody()) {
        StoreFieldText(body->Mass, text, true);
    } else {
        return;
    }
    ShowProps();
}

void PropertyPanel::Editt2Exit() {
    const std::string text = edits_[1]->text().toStdString();
    if (model_.Scene.Current == 0) {
        StoreFieldText(model_.Nature.E, text, false);
    } else if (TObj* body = ShownBody()) {
        StoreFieldText(body->Charge, text, false);
    } else {
        return;
    }
    ShowProps();
}

void PropertyPanel::Editt3Exit() {
    const std::string text = edits_[2]->text().toStdString();
    if (model_.Scene.Current == 0) {
        StoreFieldText(model_.Nature.B, text, false);
    } else if (TObj* body = ShownBody()) {
        StoreFieldText(body->Speed, text, false);
    } else {
        return;
    }
    ShowProps();
}

void PropertyPanel::Editt4Exit() {
    StoreCoordinate(3, &Vec3::X);
}
void PropertyPanel::Editt5Exit() {
    StoreCoordinate(4, &Vec3::Y);
}
void PropertyPanel::Editt6Exit() {
    StoreCoordinate(5, &Vec3::Z);
}

void PropertyPanel::StoreCoordinate(int row, double Vec3::*axis) {
    // The environment has no coordinates; its hidden rows may still lose the focus.
    TObj* body = ShownBody();
    if (body == nullptr) return;
    StoreFieldText(body->Pos.*axis, edits_[row]->text().toStdString(), false);
    ShowObj(model_.Scene.Current);
    // The sprite moves at once, also while no run is going on.
    for (int i = 1; i <= model_.Scene.Count; ++i)
        model_.Scene.Objs(i).Project(model_.SurfaceW, model_.SurfaceH);
    if (drawScene_) drawScene_();
    ShowProps();
}

void PropertyPanel::EdittExit(int row) {
    switch (row) {
    case 0:
        Editt1Exit();
        break;
    case 1:
        Editt2Exit();
        break;
    case 2:
        Editt3Exit();
        break;
    case 3:
        Editt4Exit();
        break;
    case 4:
        Editt5Exit();
        break;
    case 5:
        Editt6Exit();
        break;
    default:
        break;
    }
}

bool PropertyPanel::Editt1KeyPress(QKeyEvent& key) {
    return EdittKeyPress(0, key);
}
bool PropertyPanel::Editt2KeyPress(QKeyEvent& key) {
    return EdittKeyPress(1, key);
}
bool PropertyPanel::Editt3KeyPress(QKeyEvent& key) {
    return EdittKeyPress(2, key);
}
bool PropertyPanel::Editt4KeyPress(QKeyEvent& key) {
    return EdittKeyPress(3, key);
}
bool PropertyPanel::Editt5KeyPress(QKeyEvent& key) {
    return EdittKeyPress(4, key);
}
bool PropertyPanel::Editt6KeyPress(QKeyEvent& key) {
    return EdittKeyPress(5, key);
}

bool PropertyPanel::EdittKeyPress(int row, QKeyEvent& key) {
    if (IsEnterKey(key)) {
        EdittExit(row);
        // During a run the play button is disabled and the focus stays in the field. Moving
        // it runs the exit once more, on the rounded text the refresh has just written.
        if (playForward_ != nullptr && playForward_->isVisible() && playForward_->isEnabled())
            playForward_->setFocus(Qt::OtherFocusReason);
        return true;
    }
    return !FieldTakesKey(key);
}

int PropertyPanel::RowOf(QObject* field) const {
    for (int row = 0; row < 6; ++row)
        if (edits_[row] == field) return row;
    return -1;
}

bool PropertyPanel::eventFilter(QObject* watched, QEvent* event) {
    const int row = RowOf(watched);
    if (row < 0) return QObject::eventFilter(watched, event);
    QLineEdit* field = edits_[row];
    if (event->type() == QEvent::FocusOut) {
        if (LosesFocusToAnotherControl(*static_cast<QFocusEvent*>(event), *field))
            EdittExit(row); // a ConversionError goes on to the application's error box
        return false;
    }
    if (event->type() == QEvent::KeyPress && field->isEnabled()) {
        QKeyEvent& key = *static_cast<QKeyEvent*>(event);
        switch (row) {
        case 0:
            return Editt1KeyPress(key);
        case 1:
            return Editt2KeyPress(key);
        case 2:
            return Editt3KeyPress(key);
        case 3:
            return Editt4KeyPress(key);
        case 4:
            return Editt5KeyPress(key);
        default:
            return Editt6KeyPress(key);
        }
    }
    return false;
}

void PropertyPanel::Button1Click() {
    if (formV_ == nullptr) return;
    formV_->EditVec = model_.Nature.gVec;
    formV_->EditKind = 1;
    formV_->OpenVectorEditor(QStringLiteral("Ускорение свободного падения"));
}

void PropertyPanel::Button2Click() {
    if (formV_ == nullptr) return;
    formV_->EditVec = model_.Nature.EVec;
    formV_->EditKind = 2;
    formV_->OpenVectorEditor(QStringLiteral("Напряженность электрического поля"));
}

void PropertyPanel::Button3Click() {
    if (formV_ == nullptr) return;
    // Decided by the shown entry, which after a slot load may differ from the selection.
    if (model_.Scene.Current == 0) {
        formV_->EditVec = model_.Nature.BVec;
        formV_->EditKind = 3;
        formV_->OpenVectorEditor(QStringLiteral("Магнитная индукция"));
    } else if (TObj* body = ShownBody()) {
        formV_->EditVec = body->V;
        formV_->EditKind = 4;
        formV_->OpenVectorEditor(QStringLiteral("Скорость тела"));
    }
}
