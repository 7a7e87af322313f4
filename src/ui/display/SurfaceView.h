#pragma once

#include <QWidget>
#include <functional>

class QImage;
class QPainter;

// Shows the drawing surface. The surface is drawn by the model's handlers; the view
// only repaints it after the handler has returned, so no half-drawn frame is seen.
class SurfaceView : public QWidget {
    Q_OBJECT
  public:
    SurfaceView(const QImage& surface, QWidget* parent);

    // Drawn over the surface at every repaint and never into it, so it leaves no mark there;
    // none by default.
    void SetOverlay(std::function<void(QPainter&)> overlay);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    const QImage& surface_;
    std::function<void(QPainter&)> overlay_;
};
