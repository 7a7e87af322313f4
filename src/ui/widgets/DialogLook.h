#pragma once

#include <QDialog>
#include <QFont>
#include <QIcon>

class QAbstractButton;
class QWidget;

// What the program's windows share: their font, their placement on the screen and the
// pictures of their confirming and cancelling buttons.
namespace DialogLook {

// The program's sans font with Cyrillic, at a height in pixels.
QFont PixelFont(int pixels, bool bold = false, bool italic = false);
// Its condensed face, for text laid out for a narrower font than ours: words placed
// side by side would otherwise run into each other.
QFont CondensedPixelFont(int pixels, bool bold = false, bool italic = false);

// Centres a top-level window, frame included, on the screen it will appear on.
void CentreOnScreen(QWidget& window);

// A green tick, the picture of a confirming button.
QIcon OkPicture();
// A red cross, the picture of a cancelling button.
QIcon CancelPicture();

} // namespace DialogLook

// A small window of fixed size with a caption and a close box but no maximise box, in the
// program's 11-pixel font, centred on the screen each time it appears. It is never modal:
// a window it must keep from use is disabled, so that window's timers go on.
class FixedDialog : public QDialog {
    Q_OBJECT
  public:
    FixedDialog(const QString& objectName, const QString& caption, QSize size, bool stayOnTop);

    void setVisible(bool visible) override;

  protected:
    // The button that takes the focus each time the window appears, if any.
    void SetFirstFocus(QAbstractButton* button) { firstFocus_ = button; }

  private:
    QAbstractButton* firstFocus_ = nullptr;
};
