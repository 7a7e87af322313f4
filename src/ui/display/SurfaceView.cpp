#include "ui/display/SurfaceView.h"

#include <QImage>
#include <QPaintEvent>
#include <QPainter>

SurfaceView::SurfaceView(const QImage& surface, QWidget* parent)
    : QWidget(parent), surface_(surface) {
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void SurfaceView::paintEvent(QPaintEvent* event) {
    QPainter p(this);
    p.drawImage(event->rect().topLeft(), surface_, event->rect());
    if (overlay_) overlay_(p);
}

void SurfaceView::SetOverlay(std::function<void(QPainter&)> overlay) {
    overlay_ = std::move(overlay);
    update();
}
