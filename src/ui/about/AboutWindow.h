#pragma once

#include "ui/widgets/DialogLook.h"

class Animate;
class QLabel;
class QPushButton;

// The About window: the product name and a looping animation clip. It does not
// disable the main window.
class TFormAbout : public FixedDialog {
    Q_OBJECT
  public:
    TFormAbout();

    // Shows the window and starts the clip "Cool.avi" from the working directory;
    // a clip that is already playing goes on undisturbed. Throws AviError when the
    // clip cannot be opened: the window stays shown, with an empty player.
    void ShowAndPlay();

    Animate& Player() { return *animate1_; }

  public slots:
    void BitBtn1Click();
    // Escape presses "Ok", the window's cancel button.
    void reject() override;

  protected:
    // There is no close handler: the close box only hides the window and the clip plays on.
    void closeEvent(QCloseEvent* event) override;

  private:
    QLabel* staticText1_ = nullptr;
    Animate* animate1_ = nullptr;
    QPushButton* bitBtn1_ = nullptr;
};
