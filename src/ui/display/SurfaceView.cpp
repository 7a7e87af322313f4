/*
 * Copies the drawing surface into the widget, paints the optional overlay on top of that copy, and
 * keeps a screen reader's text in step with the model. The image is held by reference, so a
 * repaint reads the pixels the surface has at that moment, and the image must outlive the widget.
 * Model changes and transport events both lead to Describe.
 */
#include "ui/display/SurfaceView.h"

#include <QImage>
#include <QPaintEvent>
#include <QPainter>

#include "core/model/Model.h"
#include "core/text/NumberText.h"
#include "ui/widgets/SpokenNames.h"

using namespace kinemor;

namespace {

QString SceneDescription(const Model& model) {
    const TItem& scene = model.Scene;
    if (scene.Count == 0) return QStringLiteral("Тел нет");
    QString text;
    const auto number = [](double v) { return QString::fromStdString(FormatNumber(v)).trimmed(); };
    for (int k = 1; k <= scene.Count; ++k) {
        const TObj& body = scene.Objs(k);
        if (k > 1) text += QStringLiteral("; ");
        text += QString::fromStdString(body.Name) + QStringLiteral(": X ") + number(body.Pos.X) +
                QStringLiteral(", Y ") + number(body.Pos.Y) + QStringLiteral(", Z ") +
                number(body.Pos.Z);
    }
    return text;
}

} // namespace

SurfaceView::SurfaceView(const QImage& surface, QWidget* parent)
    : QWidget(parent), surface_(surface) {
    // Qt does not erase the background before a repaint, so paintEvent alone decides what the
    // exposed pixels hold.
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

void SurfaceView::Describe(const Model& m) {
    SetSpokenDescription(*this, RunGoing(m) ? QStringLiteral("Идёт опыт") : SceneDescription(m));
}

// The velocity arrows are painted from the model at every repaint: an edit that changes a
// velocity or a mass changes them without a new frame.
void SurfaceView::ModelChanged(const Model& m) {
    Describe(m);
    if (overlay_) update();
}
