#pragma once

#include <QImage>
#include <QString>
#include <QTimer>
#include <QWidget>

#include "ui/display/AviClip.h"

// A player for a silent AVI clip: it plays the whole clip, first frame to last, over and
// over at the clip's own frame rate. Without a clip it shows nothing, so the window's
// background shows through.
class Animate : public QWidget {
    Q_OBJECT
  public:
    explicit Animate(QWidget* parent = nullptr);

    // Reads the whole clip and shows its first frame; the control takes the frame size.
    // Throws AviError when the file cannot be read or played, and then stays empty.
    void Open(const QString& path);
    // Plays from the first frame; a no-op while playing. Throws AviError without a clip.
    void Play();
    // Holds the current frame.
    void Stop();
    // Stops and forgets the clip; the control shows nothing again.
    void Close();

    bool IsOpen() const { return clip_.FrameCount > 0; }
    bool IsPlaying() const { return timer_.isActive(); }
    int CurrentFrame() const { return frame_; }
    int FrameCount() const { return clip_.FrameCount; }
    // A copy of the picture of frame `index`, or a null image without a clip.
    QImage FrameImage(int index) const { return View(index).copy(); }

  public slots:
    // The timer's tick: the next frame, after the last the first again.
    void NextFrame();

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    // The frame's pixels in place: valid only until the clip is closed.
    QImage View(int index) const;

    AviClip clip_;
    int frame_ = 0;
    QTimer timer_;
};
