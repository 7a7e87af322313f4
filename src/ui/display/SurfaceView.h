#pragma once

#include <QWidget>
#include <functional>

#include "core/run/ModelViews.h"

class QImage;
class QPainter;

// Shows the drawing surface. The surface is drawn by the model's handlers; the view
// only repaints it after the handler has returned, so no half-drawn frame is seen. As a view of
// the model it tells a screen reader what the surface shows, and repaints an overlay drawn from
// the model when the model changes without a new frame.
class SurfaceView : public QWidget, public kinemor::ModelView {
    Q_OBJECT
  public:
    SurfaceView(const QImage& surface, QWidget* parent);

    // Drawn over the surface at every repaint and never into it, so it leaves no mark there;
    // none by default.
    void SetOverlay(std::function<void(QPainter&)> overlay);

    // The description for a screen reader: the bodies and their coordinates, or while a run
    // goes only that it goes, so a tick's refresh costs a comparison.
    void Describe(const kinemor::Model& m);
    void ModelChanged(const kinemor::Model& m) override;
    // The run starts, pauses or stops here.
    void Transported(const kinemor::Model& m, const kinemor::TransportEffect&) override {
        Describe(m);
    }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    const QImage& surface_;
    std::function<void(QPainter&)> overlay_;
};
