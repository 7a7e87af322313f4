#include "ui/instruments/EnergyGraph.h"

#include <QPaintEvent>
#include <QPainter>
#include <algorithm>
#include <limits>

namespace {

struct LineLook {
    const char16_t* Name;
    QColor Colour;
};
const LineLook Looks[EnergyGraph::LineCount] = {
    {u"Кинетическая", QColor(0xd0, 0x40, 0x20)},
    {u"Потенциальная", QColor(0x20, 0x60, 0xd0)},
    {u"Полная", QColor(0x20, 0x20, 0x20)},
};

double Value(const EnergySample& s, EnergyGraph::Line line) {
    switch (line) {
    case EnergyGraph::KineticLine:
        return s.Kinetic;
    case EnergyGraph::PotentialLine:
        return s.Potential;
    default:
        return s.Total;
    }
}

// The lowest and highest of the values an axis can take, if there are any.
struct Extent {
    double Lo = std::numeric_limits<double>::infinity();
    double Hi = -std::numeric_limits<double>::infinity();
    void Take(double v) {
        if (!OnAxis(v)) return;
        Lo = std::min(Lo, v);
        Hi = std::max(Hi, v);
    }
    bool Empty() const { return Lo > Hi; }
};

// A range that follows the values, or the plain one while there are none.
AxisRange Follow(std::optional<AxisRange>& shown, const Extent& e) {
    if (e.Empty())
        shown.reset();
    else
        shown = FollowRange(shown, e.Lo, e.Hi);
    return shown.value_or(AxisRange{});
}

constexpr int Gap = 4;

} // namespace

EnergyGraph::EnergyGraph(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    Rescale();
}

void EnergyGraph::Add(double time, double kinetic, double potential, double total) {
    record_.Add(time, kinetic, potential, total);
    Rescale();
    update();
}

void EnergyGraph::Wipe() {
    record_.Wipe();
    shownTime_.reset();
    shownEnergy_.reset();
    Rescale();
    update();
}

void EnergyGraph::Rescale() {
    Extent times, energies;
    for (const EnergySample& s : record_.Samples()) {
        if (!OnAxis(s.Time)) continue;
        bool any = false;
        for (int line = 0; line < LineCount; ++line) {
            const double v = Value(s, static_cast<Line>(line));
            energies.Take(v);
            any = any || OnAxis(v);
        }
        if (any) times.Take(s.Time);
    }
    time_ = Follow(shownTime_, times);
    energy_ = Follow(shownEnergy_, energies);
}

std::vector<std::vector<QPointF>> EnergyGraph::Pieces(Line line) const {
    std::vector<std::vector<QPointF>> pieces;
    bool open = false;
    for (const EnergySample& s : record_.Samples()) {
        const double v = Value(s, line);
        if (!OnAxis(v) || !OnAxis(s.Time)) {
            open = false;
            continue;
        }
        if (!open || !s.Joined) pieces.emplace_back();
        open = true;
        pieces.back().emplace_back(s.Time, v);
    }
    return pieces;
}

void EnergyGraph::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), palette().base());
    const QFontMetrics metrics = fontMetrics();
    const int lineHeight = metrics.height();
    const std::vector<AxisTick> timeTicks = Ticks(time_);
    const std::vector<AxisTick> energyTicks = Ticks(energy_);
    int labelWidth = 0;
    for (const AxisTick& t : energyTicks)
        labelWidth =
            std::max(labelWidth, metrics.horizontalAdvance(QString::fromStdString(t.Text)));
    const int lastHalf =
        metrics.horizontalAdvance(QString::fromStdString(timeTicks.back().Text)) / 2;
    const QRect plot(QPoint(lineHeight + Gap + labelWidth + Gap, lineHeight + 2 * Gap),
                     QPoint(width() - 1 - std::max(lastHalf, Gap) - Gap,
                            height() - 1 - 2 * lineHeight - 2 * Gap));
    if (plot.width() < 2 || plot.height() < 2) return;
    const QColor ink = palette().text().color();

    // The legend, over the plot; moved left, over the energy axis's labels, where the plot is
    // too narrow for it.
    int legendWidth = -3 * Gap;
    for (int line = 0; line < LineCount; ++line)
        legendWidth += 2 * lineHeight + Gap +
                       metrics.horizontalAdvance(QString::fromUtf16(Looks[line].Name)) + 3 * Gap;
    int x = std::max(Gap, std::min(plot.left(), width() - Gap - legendWidth));
    for (int line = 0; line < LineCount; ++line) {
        const QString name = QString::fromUtf16(Looks[line].Name);
        p.setPen(QPen(Looks[line].Colour, 2));
        p.drawLine(x, Gap + lineHeight / 2, x + 2 * lineHeight, Gap + lineHeight / 2);
        x += 2 * lineHeight + Gap;
        p.setPen(ink);
        p.drawText(QRect(x, Gap, metrics.horizontalAdvance(name), lineHeight), Qt::AlignVCenter,
                   name);
        x += metrics.horizontalAdvance(name) + 3 * Gap;
    }

    const auto toX = [&](double t) {
        return plot.left() + (t - time_.Min) / (time_.Max - time_.Min) * plot.width();
    };
    const auto toY = [&](double e) {
        return plot.bottom() - (e - energy_.Min) / (energy_.Max - energy_.Min) * plot.height();
    };

    // Grid, ticks and their labels.
    const QColor grid(0xdd, 0xdd, 0xdd);
    for (const AxisTick& t : timeTicks) {
        const double tx = toX(t.Value);
        p.setPen(grid);
        p.drawLine(QPointF(tx, plot.top()), QPointF(tx, plot.bottom()));
        p.setPen(ink);
        const QString text = QString::fromStdString(t.Text);
        const int w = metrics.horizontalAdvance(text);
        p.drawText(QRectF(tx - w / 2.0, plot.bottom() + Gap, w, lineHeight), Qt::AlignCenter, text);
    }
    for (const AxisTick& t : energyTicks) {
        const double ty = toY(t.Value);
        p.setPen(grid);
        p.drawLine(QPointF(plot.left(), ty), QPointF(plot.right(), ty));
        p.setPen(ink);
        p.drawText(
            QRectF(plot.left() - Gap - labelWidth, ty - lineHeight / 2.0, labelWidth, lineHeight),
            Qt::AlignRight | Qt::AlignVCenter, QString::fromStdString(t.Text));
    }
    p.setPen(ink);
    p.drawRect(plot);
    const QString timeTitle = QStringLiteral("Время, с");
    p.drawText(QRect(plot.left(), plot.bottom() + Gap + lineHeight, plot.width(), lineHeight),
               Qt::AlignCenter, timeTitle);
    p.save();
    p.translate(0, plot.center().y());
    p.rotate(-90);
    p.drawText(QRect(-plot.height() / 2, 0, plot.height(), lineHeight), Qt::AlignCenter,
               QStringLiteral("Энергия, Дж"));
    p.restore();

    // The lines, clipped to the plot.
    p.setClipRect(plot);
    p.setRenderHint(QPainter::Antialiasing, true);
    for (int line = 0; line < LineCount; ++line) {
        p.setPen(QPen(Looks[line].Colour, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        for (const std::vector<QPointF>& piece : Pieces(static_cast<Line>(line))) {
            QPolygonF shown;
            shown.reserve(static_cast<qsizetype>(piece.size()));
            for (const QPointF& point : piece)
                shown << QPointF(toX(point.x()), toY(point.y()));
            if (shown.size() == 1)
                p.drawPoint(shown.front());
            else
                p.drawPolyline(shown);
        }
    }
}
