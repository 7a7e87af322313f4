#pragma once

#include "ui/widgets/DialogLook.h"

class QPushButton;

// The start-up notice: a beta version, with apologies. It is not modal: the main
// window is disabled while it is shown, so the main window's timers go on.
class TFormLogo : public FixedDialog {
    Q_OBJECT
  public:
    explicit TFormLogo(QWidget* mainWindow);

  public slots:
    void BitBtn1Click();
    // The notice has no cancel button, so Escape does nothing: hiding it any other way
    // than by "&Ok" or the close box would leave the main window disabled for good.
    void reject() override {}

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    void FormClose();

    QWidget* main_;
    QPushButton* bitBtn1_ = nullptr;
};
