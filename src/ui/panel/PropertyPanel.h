#pragma once

#include <QObject>
#include <array>
#include <functional>

#include "core/model/Vec3.h"
#include "core/run/ModelViews.h"

class QAbstractButton;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TFormV;
namespace kinemor {
struct Model;
}
namespace kinemor {
struct TObj;
}

// The property panel "Свойства Объектов": the object selector and six rows of
// label, field and "..." button, showing the environment or one body. As a view of the model it
// shows every change with the clock.
class PropertyPanel : public QObject, public kinemor::ModelView {
    Q_OBJECT
  public:
    // Builds the panel's controls inside the group box. The clock field and the
    // forward-play button belong to the control panel; the panel writes the one
    // and gives the focus to the other. drawScene redraws the scene (and ends in the model's
    // change port, as every other edit does).
    PropertyPanel(QGroupBox* groupBox, kinemor::Model& model, QLineEdit* maskTime,
                  QAbstractButton* playForward, std::function<void()> drawScene);

    void SetVectorEditor(TFormV* editor) { formV_ = editor; }
    QComboBox* Selector() const { return comboBox1_; }

    // Shows the entry Scene.Current names, then the clock.
    void ShowProps();
    void ModelChanged(const kinemor::Model&) override { ShowProps(); }
    void ShowNature();
    // Shows body k of the working scene; an index outside its bodies leaves the panel as it is.
    void ShowObj(int k);

  public slots:
    void ComboBox1Change(int index);
    void Button1Click();
    void Button2Click();
    void Button3Click();

    // What leaving a field (for another control, or with Enter) runs: store the field's text
    // into the shown record (a failed conversion shows the error box and stores nothing),
    // then refresh. The unchanged text of a value no text can name ("INF", "NAN") stores
    // nothing and raises nothing. Returns whether nothing was refused.
    bool Editt1Exit();
    bool Editt2Exit();
    bool Editt3Exit();
    bool Editt4Exit();
    bool Editt5Exit();
    bool Editt6Exit();

  private:
    bool EdittExit(int row);
    void StoreRow(int row);
    // After Enter has stored a field.
    void FocusPlay();

    // The body Current names, or null when it names none (the environment, or start-up).
    kinemor::TObj* ShownBody();
    void SetRow(int row, const QString& caption, double value);

    kinemor::Model& model_;
    QLineEdit* maskTime_;
    QAbstractButton* playForward_;
    std::function<void()> drawScene_;
    TFormV* formV_ = nullptr;
    QComboBox* comboBox1_ = nullptr;
    std::array<QLabel*, 6> labels_{};
    std::array<QLineEdit*, 6> edits_{};
    std::array<QPushButton*, 6> buttons_{};
};
