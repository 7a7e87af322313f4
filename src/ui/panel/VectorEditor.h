#pragma once

#include <QPointer>
#include <array>

#include "core/model/Vec3.h"
#include "ui/widgets/DialogLook.h"

class QLabel;
class QLineEdit;
class QPushButton;
namespace kinemor {
struct Model;
}

// Which vector the editor's Ok writes back.
enum class VectorKind {
    None,
    FreeFall,          // the environment's gVec
    ElectricField,     // the environment's EVec
    MagneticInduction, // the environment's BVec
    BodyVelocity,      // V of the body the panel shows
};

// TFormV, the vector editor: edits a copy of one vector and writes it back on Ok. It is not
// modal: while it is open the main window is disabled, so the main window's timers go on.
class TFormV : public FixedDialog {
    Q_OBJECT
  public:
    TFormV(QWidget* mainWindow, kinemor::Model& model);

    // The copy being edited.
    kinemor::Vec3 EditVec;
    VectorKind EditKind = VectorKind::None;

    // Opens the editor with the focus in X and its text selected, so typing replaces it; on Ok
    // or Cancel the focus goes back to `opener`, the button that opened it.
    void OpenVectorEditor(const QString& caption, QWidget* opener = nullptr);
    void ShowVector();

  public slots:
    // What leaving a field (for another control, or with Enter) runs: store the field's text
    // into its component (a failed conversion shows the error box and stores nothing), then
    // show the vector again. The unchanged text of a value no text can name ("INF", "NAN")
    // stores nothing and raises nothing. Returns whether nothing was refused.
    bool Edit1Exit();
    bool Edit2Exit();
    bool Edit3Exit();
    void BitBtn1Click();
    void CancelClick();
    // Escape: the same as Cancel.
    void reject() override;

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    bool EditExit(int index);
    void FormClose();
    // Hides the editor and gives the main window back, its focus on the opener.
    void Leave();

    QWidget* main_;
    QPointer<QWidget> opener_;
    kinemor::Model& model_;
    std::array<QLabel*, 3> labels_{};
    std::array<QLineEdit*, 3> edits_{};
    QLabel* label5_ = nullptr;
    QPushButton* ok_ = nullptr;
    QPushButton* cancel_ = nullptr;
};
