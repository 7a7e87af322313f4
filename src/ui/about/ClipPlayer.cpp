// Animate: the clip player of the About window.
#include "ui/about/ClipPlayer.h"

#include <QFile>
#include <QPainter>
#include <algorithm>

Animate::Animate(QWidget* parent) : QWidget(parent), timer_(this) {
    setObjectName(QStringLiteral("Animate1"));
    setFocusPolicy(Qt::NoFocus);
    timer_.setObjectName(QStringLiteral("FrameTimer"));
    connect(&timer_, &QTimer::timeout, this, &Animate::NextFrame);
}

void Animate::Open(const QString& path) {
    Close();
    // Taken only once the whole clip has been read, so a failure leaves the player empty.
    clip_ = ReadAviFile(QFile::encodeName(path).toStdString());
    frame_ = 0;
    resize(clip_.Width, clip_.Height);
    // A clip that claims no frame period would spin the timer: one frame per millisecond at most.
    timer_.setInterval(std::max(1, (clip_.FramePeriodUs + 500) / 1000));
    update();
}

void Animate::Play() {
    if (!IsOpen()) throw AviError();
    if (IsPlaying()) return;
    frame_ = 0;
    timer_.start();
    update();
}

void Animate::Stop() {
    timer_.stop();
}

void Animate::Close() {
    timer_.stop();
    clip_ = AviClip{};
    frame_ = 0;
    update();
}

QImage Animate::View(int index) const {
    if (!IsOpen() || index < 0 || index >= clip_.FrameCount) return {};
    const auto& pixels = clip_.Frames[static_cast<std::size_t>(index)];
    // Pixels are 0xAARRGGBB words, which is QImage's ARGB32 in the machine's own byte order.
    return QImage(reinterpret_cast<const uchar*>(pixels.data()), clip_.Width, clip_.Height,
                  clip_.Width * 4, QImage::Format_ARGB32);
}

void Animate::NextFrame() {
    if (!IsOpen()) return;
    frame_ = (frame_ + 1) % clip_.FrameCount;
    update();
}

void Animate::paintEvent(QPaintEvent*) {
    const QImage image = View(frame_);
    if (image.isNull()) return;
    QPainter painter(this);
    painter.drawImage(0, 0, image);
}
