#pragma once

#include <QWidget>

class QImage;

// Shows the drawing surface. The surface is drawn by the model's handlers; the view
// only repaints it after the handler has returned, so no half-drawn frame is seen.
class SurfaceView : public QWidget {
    Q_OBJECT
  public:
    SurfaceView(const QImage& surface, QWidget* parent);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    const QImage& surface_;
};
