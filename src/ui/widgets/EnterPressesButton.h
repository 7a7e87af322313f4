#pragma once

#include <QObject>

class QAbstractButton;

// A push button that holds the focus is pressed by Enter and the keypad's Enter, as well as by
// Space, as the toolkit the program follows does it. Qt presses a focused button on Enter only
// when it is a dialog's auto-default button, so in the main window Enter would do nothing, and
// the panel's "Enter in a field, then Enter on the play button" would stop halfway. Enter with
// Ctrl, Alt or Shift presses nothing, as there.
class EnterPressesButton : public QObject {
    Q_OBJECT
  public:
    // The filter lives as long as the button.
    static void Install(QAbstractButton* button);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    explicit EnterPressesButton(QAbstractButton* button);
    QAbstractButton* button_;
};
