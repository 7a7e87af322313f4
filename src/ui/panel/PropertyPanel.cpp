// PropertyPanel: the panel "Свойства Объектов" in the main window, its rows driven by tables
// of what they show of a body and of the environment.
#include "ui/panel/PropertyPanel.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <functional>

#include "core/model/Model.h"
#include "core/text/ClockText.h"
#include "core/text/NumberText.h"
#include "ui/panel/FieldInput.h"
#include "ui/panel/VectorEditor.h"
#include "ui/widgets/EnterPressesButton.h"
#include "ui/widgets/ErrorBox.h"
#include "ui/widgets/SpokenNames.h"

using namespace kinemor;

namespace {

// Where each row stands, and the exit slot its field's leaving runs.
struct FieldRow {
    int top;
    bool (PropertyPanel::*exit)();
};
constexpr std::array<FieldRow, 6> FieldRows{{
    {62, &PropertyPanel::Editt1Exit},
    {89, &PropertyPanel::Editt2Exit},
    {115, &PropertyPanel::Editt3Exit},
    {142, &PropertyPanel::Editt4Exit},
    {168, &PropertyPanel::Editt5Exit},
    {195, &PropertyPanel::Editt6Exit},
}};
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

double& Mass(TObj& b) {
    return b.Mass;
}
double& Charge(TObj& b) {
    return b.Charge;
}
double& Speed(TObj& b) {
    return b.Speed;
}
double& PosX(TObj& b) {
    return b.Pos.X;
}
double& PosY(TObj& b) {
    return b.Pos.Y;
}
double& PosZ(TObj& b) {
    return b.Pos.Z;
}
double& FreeFall(TNature& n) {
    return n.g;
}
double& FieldE(TNature& n) {
    return n.E;
}
double& FieldB(TNature& n) {
    return n.B;
}

// What each row shows of a body: caption, field, and whether a negative text is refused.
// Rows 4 to 6 are the coordinates, which move the sprite as soon as they are stored.
struct BodyRow {
    const char16_t* caption;
    double& (*field)(TObj&);
    bool noNegative;
};
const std::array<BodyRow, 6> BodyRows{{
    {u"Масса тела (кг)", Mass, true},
    {u"Заряд тела (Кл)", Charge, false},
    {u"Скорость тела (м/с)", Speed, false},
    {u"Координата X(м)", PosX, false},
    {u"Координата Y(м)", PosY, false},
    {u"Координата Z(м)", PosZ, false},
}};
constexpr int FirstCoordinateRow = 3;

// What the first three rows show of the environment. The g is Latin; the field letters
// \u0415 and \u0412 are Cyrillic capitals.
struct NatureRow {
    const char16_t* caption;
    double& (*field)(TNature&);
    bool noNegative;
};
const std::array<NatureRow, 3> NatureRows{{
    {u"Ускорение g", FreeFall, false},
    {u"Напряженность \u0415", FieldE, false},
    {u"Магн.индукция \u0412", FieldB, false},
}};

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

    auto* fields = new NumberFields(this, [this] { FocusPlay(); });
    for (int row = 0; row < 6; ++row) {
        QLabel* label = new QLabel(groupBox);
        label->setObjectName(Numbered("Labell", row));
        label->setGeometry(LabelLeft, FieldRows[row].top + 3, LabelWidth, LabelHeight);
        labels_[row] = label;

        QLineEdit* edit = new QLineEdit(groupBox);
        edit->setObjectName(Numbered("Editt", row));
        edit->setGeometry(FieldLeft, FieldRows[row].top, FieldWidth, FieldHeight);
        edit->setAcceptDrops(false);
        fields->Watch(edit, std::bind_front(FieldRows[row].exit, this));
        label->setBuddy(edit);
        edits_[row] = edit;

        QPushButton* button = new QPushButton(QStringLiteral("..."), groupBox);
        button->setObjectName(Numbered("Button", row));
        button->setGeometry(ButtonLeft, FieldRows[row].top, ButtonWidth, FieldHeight);
        button->setToolTip(QStringLiteral("Изменить направление вектора"));
        button->setAutoDefault(false);
        EnterPressesButton::Install(button);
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
    // Every rewrite of a field reaches a screen reader as its text deleted and inserted anew,
    // and a run rewrites the panel on every tick: a field without the focus whose text stays
    // the same is left as it is, so the reader is not flooded with what did not change. The
    // field with the focus is rewritten as always, which puts its cursor at the end.
    const QString text = QString::fromStdString(FormatNumber(value));
    QLineEdit* edit = edits_[row];
    if (edit->hasFocus() || edit->text() != text) {
        // A field entered by Tab has its whole text selected, so typing replaces it; a refresh
        // while it is so keeps it so.
        const bool allSelected = edit->hasSelectedText() && edit->selectedText() == edit->text();
        edit->setText(text);
        if (allSelected) edit->selectAll();
    }
    // A screen reader names the field and its button after the row.
    SetSpokenName(*edits_[row], caption);
    SetSpokenName(*buttons_[row], VectorButtonName(caption));
}

void PropertyPanel::ShowNature() {
    for (int row = 0; row < 3; ++row)
        buttons_[row]->show();
    for (int row = 3; row < 6; ++row) {
        labels_[row]->hide();
        edits_[row]->hide();
    }
    for (int row = 0; row < 3; ++row)
        SetRow(row, QString::fromUtf16(NatureRows[row].caption),
               NatureRows[row].field(model_.Nature));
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
    TObj& body = model_.Scene.Objs(k);
    for (int row = 0; row < 6; ++row)
        SetRow(row, QString::fromUtf16(BodyRows[row].caption), BodyRows[row].field(body));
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

bool PropertyPanel::Editt1Exit() {
    return EdittExit(0);
}
bool PropertyPanel::Editt2Exit() {
    return EdittExit(1);
}
bool PropertyPanel::Editt3Exit() {
    return EdittExit(2);
}
bool PropertyPanel::Editt4Exit() {
    return EdittExit(3);
}
bool PropertyPanel::Editt5Exit() {
    return EdittExit(4);
}
bool PropertyPanel::Editt6Exit() {
    return EdittExit(5);
}

bool PropertyPanel::EdittExit(int row) {
    return Guarded([&] { StoreRow(row); });
}

void PropertyPanel::StoreRow(int row) {
    const std::string text = edits_[row]->text().toStdString();
    TObj* body = ShownBody();
    if (row < FirstCoordinateRow && model_.Scene.Current == 0) {
        StoreFieldText(NatureRows[row].field(model_.Nature), text, NatureRows[row].noNegative);
    } else if (body == nullptr) {
        // The environment has no coordinates; its hidden rows may still lose the focus.
        return;
    } else {
        StoreFieldText(BodyRows[row].field(*body), text, BodyRows[row].noNegative);
    }
    if (row >= FirstCoordinateRow) {
        // The sprite moves at once, also while no run is going on. The redraw ends in the
        // change port, which refreshes the panel.
        ProjectAll(model_.Scene, model_.SurfaceW, model_.SurfaceH);
        drawScene_();
    } else {
        NoteChange(model_);
    }
}

void PropertyPanel::FocusPlay() {
    // During a run the play button is disabled and the focus stays in the field. Moving
    // it runs the exit once more, on the rounded text the refresh has just written.
    if (playForward_ != nullptr && playForward_->isVisible() && playForward_->isEnabled())
        playForward_->setFocus(Qt::OtherFocusReason);
}

void PropertyPanel::Button1Click() {
    if (formV_ == nullptr) return;
    formV_->EditVec = model_.Nature.gVec;
    formV_->EditKind = VectorKind::FreeFall;
    formV_->OpenVectorEditor(QStringLiteral("Ускорение свободного падения"), buttons_[0]);
}

void PropertyPanel::Button2Click() {
    if (formV_ == nullptr) return;
    formV_->EditVec = model_.Nature.EVec;
    formV_->EditKind = VectorKind::ElectricField;
    formV_->OpenVectorEditor(QStringLiteral("Напряженность электрического поля"), buttons_[1]);
}

void PropertyPanel::Button3Click() {
    if (formV_ == nullptr) return;
    // Decided by the shown entry, which after a slot load may differ from the selection.
    if (model_.Scene.Current == 0) {
        formV_->EditVec = model_.Nature.BVec;
        formV_->EditKind = VectorKind::MagneticInduction;
        formV_->OpenVectorEditor(QStringLiteral("Магнитная индукция"), buttons_[2]);
    } else if (TObj* body = ShownBody()) {
        formV_->EditVec = body->V;
        formV_->EditKind = VectorKind::BodyVelocity;
        formV_->OpenVectorEditor(QStringLiteral("Скорость тела"), buttons_[2]);
    }
}
