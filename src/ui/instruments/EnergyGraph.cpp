/*
 * Plots the recorded samples of a run against time, as energies or as one quantity of a body's
 * motion. A new sample, a wipe, a body switch or another choice goes through Rescale, which refits
 * time_ and energy_, and then asks for a repaint. Painting takes its geometry from Lay, which also
 * answers the label queries, and its curves from Pieces, which breaks a line at gaps. shownTime_
 * and shownEnergy_ carry the last range into the next fit, so resetting one makes its axis start
 * afresh.
 */
#include "ui/instruments/EnergyGraph.h"

#include <QPaintEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <limits>

using namespace kinemor;

namespace {

// The most points of a line stroked at once. Qt's raster engine keeps the room of the largest
// outline it has stroked: a line of a thousand jagged points with round joins took 0.7 MB more
// than a smooth one, at whatever moment of a run the lines first turned jagged; in strokes of
// this many, 50 kB. The strokes meet at a shared point, where their round caps cover what the
// round join did.
constexpr qsizetype LongestStroke = 64;

struct LineLook {
    const char16_t* Name;
    QColor Colour;
};
// Indexed by Line, so the order must follow the enum. A colour is used twice only for lines that
// LinesOf never returns together, such as the kinetic energy and Vx.
const LineLook Looks[EnergyGraph::AllLines] = {
    {u"Кинетическая", QColor(0xd0, 0x40, 0x20)},
    {u"Потенциальная", QColor(0x20, 0x60, 0xd0)},
    {u"Полная", QColor(0x20, 0x20, 0x20)},
    {u"Z", QColor(0x20, 0x80, 0x30)},
    {u"Vx", QColor(0xd0, 0x40, 0x20)},
    {u"Vy", QColor(0x20, 0x60, 0xd0)},
    {u"Vz", QColor(0x20, 0x80, 0x30)},
    {u"|V|", QColor(0x20, 0x20, 0x20)},
    {u"L", QColor(0x80, 0x30, 0xa0)},
};

// DistanceLine falls to the default, so a line added without its own case would be plotted as the
// distance.
double Value(const EnergySample& s, EnergyGraph::Line line) {
    const BodyState& b = s.Body;
    switch (line) {
    case EnergyGraph::KineticLine:
        return s.Kinetic;
    case EnergyGraph::PotentialLine:
        return s.Potential;
    case EnergyGraph::TotalLine:
        return s.Total;
    case EnergyGraph::HeightLine:
        return b.Z;
    case EnergyGraph::VxLine:
        return b.Vx;
    case EnergyGraph::VyLine:
        return b.Vy;
    case EnergyGraph::VzLine:
        return b.Vz;
    case EnergyGraph::SpeedLine:
        return b.Speed;
    default:
        return b.Distance;
    }
}

struct Quantity {
    const char* Name;
    const char* Unit;
};
// Indexed by Choice, in the same order as the names in ChoiceName.
const Quantity Quantities[EnergyGraph::ChoiceCount] = {
    {"Энергия", "Дж"},
    {"Высота Z", "м"},
    {"Скорость", "м/с"},
    {"Расстояние", "м"},
};

// The lowest and highest of the values an axis can take, if there are any.
struct Extent {
    // The bounds start crossed, so the first value taken sets both: 3 alone gives 3 to 3, which
    // does not count as empty.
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
    // With nothing to follow, the remembered range goes too, so later values are fitted without a
    // previous range.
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
    // Gives both axes a range before the first sample, since Lay needs them for its ticks.
    Rescale();
}

// The order is that of the legend and of painting, so a later line covers an earlier one where
// they cross.
std::vector<EnergyGraph::Line> EnergyGraph::LinesOf(Choice choice) {
    switch (choice) {
    case Energies:
        return {KineticLine, PotentialLine, TotalLine};
    case Height:
        return {HeightLine};
    case Velocities:
        return {VxLine, VyLine, VzLine, SpeedLine};
    default:
        return {DistanceLine};
    }
}

QString EnergyGraph::ChoiceName(Choice choice) {
    static const char16_t* const Names[ChoiceCount] = {
        u"Энергии", u"Высота Z", u"Скорости Vx, Vy, Vz", u"Расстояние по горизонтали"};
    return QString::fromUtf16(Names[choice]);
}

void EnergyGraph::Add(double time, double kinetic, double potential, double total,
                      const BodyState& body) {
    record_.Add(time, kinetic, potential, total, body);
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

// The energies are not read from a sample's Body, so their axis carries on; the other quantities
// are, and their axis starts afresh for the new body.
void EnergyGraph::BodySwitched() {
    record_.BodySwitched();
    if (choice_ != Energies) shownEnergy_.reset();
    Rescale();
    update();
}

void EnergyGraph::Choose(Choice choice) {
    // Choosing the same quantity again must not reset its axis.
    if (choice == choice_) return;
    choice_ = choice;
    // The new quantity's axis starts afresh; the time axis stays.
    shownEnergy_.reset();
    Rescale();
    update();
}

// Goes through all samples again at each call, for the lines of the present choice only.
void EnergyGraph::Rescale() {
    Extent times, energies;
    const std::vector<Line> lines = LinesOf(choice_);
    for (const EnergySample& s : record_.Samples()) {
        // Pieces skips such a sample, so its values must not stretch the value axis either.
        if (!OnAxis(s.Time)) continue;
        bool any = false;
        for (Line line : lines) {
            const double v = Value(s, line);
            energies.Take(v);
            any = any || OnAxis(v);
        }
        // A time counts only when at least one shown line has a point there, so the time axis
        // covers what is drawn.
        if (any) times.Take(s.Time);
    }
    time_ = Follow(shownTime_, times);
    energy_ = Follow(shownEnergy_, energies);
}

// Points are in time and value units, not pixels; paintEvent converts them. Four joined samples
// whose third value is refused by OnAxis give two pieces, of two points and of one.
std::vector<std::vector<QPointF>> EnergyGraph::Pieces(Line line) const {
    std::vector<std::vector<QPointF>> pieces;
    bool open = false;
    for (const EnergySample& s : record_.Samples()) {
        const double v = Value(s, line);
        if (!OnAxis(v) || !OnAxis(s.Time)) {
            open = false;
            continue;
        }
        // A sample that is not joined starts a new piece even when the one before it was plotted.
        if (!open || !s.Joined) pieces.emplace_back();
        open = true;
        pieces.back().emplace_back(s.Time, v);
    }
    return pieces;
}

QString EnergyGraph::TimeTitle() const {
    return QString::fromStdString(AxisTitle("Время", "с", AxisPower(time_)));
}

QString EnergyGraph::ValueTitle() const {
    const Quantity& q = Quantities[choice_];
    return QString::fromStdString(AxisTitle(q.Name, q.Unit, AxisPower(energy_)));
}

struct EnergyGraph::Layout {
    // The legend's entries: a line's sample and its name, in rows that wrap at the graph's width.
    struct Entry {
        Line Of;
        QPoint At;
    };
    std::vector<Entry> Legend;
    QRect Plot;
    int LineHeight = 0;
    std::vector<AxisTick> TimeTicks;
    std::vector<AxisTick> ValueTicks;
    std::vector<Label> TimeLabels;
    std::vector<Label> ValueLabels;
    // Both conversions need Max to differ from Min. With the plot's left at 50, a width of 200 and
    // a range of 0 to 10, time 5 falls at 150.
    double ToX(double t, const AxisRange& r) const {
        return Plot.left() + (t - r.Min) / (r.Max - r.Min) * Plot.width();
    }
    // Widget y grows downwards, so a larger value is taken further off the bottom.
    double ToY(double v, const AxisRange& r) const {
        return Plot.bottom() - (v - r.Min) / (r.Max - r.Min) * Plot.height();
    }
};

// The order of steps matters: the tick texts give the label width and so the plot's left, the
// legend's rows give its top, and only a finished plot can place the labels.
EnergyGraph::Layout EnergyGraph::Lay() const {
    Layout lay;
    const QFontMetrics metrics = fontMetrics();
    lay.LineHeight = metrics.height();
    lay.TimeTicks = Ticks(time_);
    lay.ValueTicks = Ticks(energy_);
    int labelWidth = 0;
    for (const AxisTick& t : lay.ValueTicks)
        labelWidth =
            std::max(labelWidth, metrics.horizontalAdvance(QString::fromStdString(t.Text)));
    // Half of the last time label may stick out past the plot, so the right margin makes room for
    // it. Ticks must return at least one tick here.
    const int lastHalf =
        metrics.horizontalAdvance(QString::fromStdString(lay.TimeTicks.back().Text)) / 2;
    // From the left: the turned value title, one line high, then the value labels, each followed
    // by a gap. A line height of 16 and labels 30 wide put the plot at 54.
    const int plotLeft = lay.LineHeight + Gap + labelWidth + Gap;
    // The legend over the plot, from the plot's left; moved left, over the value axis's labels,
    // where the plot is too narrow for it, and on into a second row where the graph is.
    const std::vector<Line> lines = LinesOf(choice_);
    const auto entryWidth = [&](Line line) {
        return 2 * lay.LineHeight + Gap +
               metrics.horizontalAdvance(QString::fromUtf16(Looks[line].Name));
    };
    // Starts one spacing below zero because the loop adds a spacing after the last entry too:
    // three entries of 96 give -12 + 3 * 108 = 312.
    int legendWidth = -3 * Gap;
    for (Line line : lines)
        legendWidth += entryWidth(line) + 3 * Gap;
    // With that legend of 312 and a plot's left of 54, a graph 400 wide keeps the legend at 54,
    // one 330 wide moves it to 14, and one 300 wide puts it at 4, where it has to wrap.
    const int legendLeft = std::max(Gap, std::min(plotLeft, width() - Gap - legendWidth));
    QPoint entry(legendLeft, Gap);
    for (Line line : lines) {
        // The first entry of a row stays there even when it is too wide, so no row is left empty.
        if (entry.x() > legendLeft && entry.x() + entryWidth(line) > width() - Gap)
            entry = QPoint(legendLeft, entry.y() + lay.LineHeight);
        lay.Legend.push_back({line, entry});
        entry.rx() += entryWidth(line) + 3 * Gap;
    }
    const int legendBottom = entry.y() + lay.LineHeight;
    // Two text lines are kept free under the plot, for the time labels and the time title.
    lay.Plot = QRect(QPoint(plotLeft, legendBottom + Gap),
                     QPoint(width() - 1 - std::max(lastHalf, Gap) - Gap,
                            height() - 1 - 2 * lay.LineHeight - 2 * Gap));
    // The label lists stay empty for a plot this small; paintEvent makes the same test before it
    // draws.
    if (lay.Plot.width() < 2 || lay.Plot.height() < 2) return lay;
    // A label that would touch the one kept before it is left out, so no two overlap however
    // narrow the graph or the range.
    int right = std::numeric_limits<int>::min();
    for (const AxisTick& t : lay.TimeTicks) {
        const QString text = QString::fromStdString(t.Text);
        const int w = metrics.horizontalAdvance(text);
        const int x = static_cast<int>(std::lround(lay.ToX(t.Value, time_) - w / 2.0));
        // After a label ending at pixel 59, one starting at 63 is left out and one at 64 is kept.
        // The starting value of right lets the first label through.
        if (x <= right + Gap) continue;
        lay.TimeLabels.push_back({QRect(x, lay.Plot.bottom() + Gap, w, lay.LineHeight), text});
        right = x + w - 1;
    }
    int top = std::numeric_limits<int>::max();
    for (const AxisTick& t : lay.ValueTicks) {
        const int y =
            static_cast<int>(std::lround(lay.ToY(t.Value, energy_) - lay.LineHeight / 2.0));
        // Relies on ticks in rising order, each label lying above the one before. With top at 100
        // and a line height of 16, y may be at most 82.
        if (y + lay.LineHeight - 1 >= top - Gap / 2) continue;
        lay.ValueLabels.push_back(
            {QRect(lay.Plot.left() - Gap - labelWidth, y, labelWidth, lay.LineHeight),
             QString::fromStdString(t.Text)});
        top = y;
    }
    return lay;
}

// Laid out anew at each call, so the labels fit the widget's present size, font and ranges.
std::vector<EnergyGraph::Label> EnergyGraph::TimeLabels() const {
    return Lay().TimeLabels;
}

std::vector<EnergyGraph::Label> EnergyGraph::ValueLabels() const {
    return Lay().ValueLabels;
}

void EnergyGraph::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), palette().base());
    const QFontMetrics metrics = fontMetrics();
    const Layout lay = Lay();
    const QRect& plot = lay.Plot;
    const int lineHeight = lay.LineHeight;
    // A graph too small for a plot shows the background alone, without even its legend.
    if (plot.width() < 2 || plot.height() < 2) return;
    const QColor ink = palette().text().color();
    const std::vector<Line> lines = LinesOf(choice_);

    for (const Layout::Entry& e : lay.Legend) {
        const QString name = QString::fromUtf16(Looks[e.Of].Name);
        p.setPen(QPen(Looks[e.Of].Colour, 2));
        const int middle = e.At.y() + lineHeight / 2;
        p.drawLine(e.At.x(), middle, e.At.x() + 2 * lineHeight, middle);
        p.setPen(ink);
        p.drawText(QRect(e.At.x() + 2 * lineHeight + Gap, e.At.y(), metrics.horizontalAdvance(name),
                         lineHeight),
                   Qt::AlignVCenter, name);
    }

    // Grid, ticks and their labels.
    const QColor grid(0xdd, 0xdd, 0xdd);
    p.setPen(grid);
    for (const AxisTick& t : lay.TimeTicks) {
        const double tx = lay.ToX(t.Value, time_);
        p.drawLine(QPointF(tx, plot.top()), QPointF(tx, plot.bottom()));
    }
    for (const AxisTick& t : lay.ValueTicks) {
        const double ty = lay.ToY(t.Value, energy_);
        p.drawLine(QPointF(plot.left(), ty), QPointF(plot.right(), ty));
    }
    p.setPen(ink);
    for (const Label& l : lay.TimeLabels)
        p.drawText(l.At, Qt::AlignCenter, l.Text);
    for (const Label& l : lay.ValueLabels)
        p.drawText(l.At, Qt::AlignRight | Qt::AlignVCenter, l.Text);
    p.drawRect(plot);
    // A title longer than its axis ends in "…" rather than being cut at both ends.
    p.drawText(QRect(plot.left(), plot.bottom() + Gap + lineHeight, plot.width(), lineHeight),
               Qt::AlignCenter, metrics.elidedText(TimeTitle(), Qt::ElideRight, plot.width()));
    p.save();
    // After the shift and the turn, x runs up the screen and y to the right, so the title's
    // rectangle falls in the strip at the left edge that Lay left free.
    p.translate(0, plot.center().y());
    p.rotate(-90);
    p.drawText(QRect(-plot.height() / 2, 0, plot.height(), lineHeight), Qt::AlignCenter,
               metrics.elidedText(ValueTitle(), Qt::ElideRight, plot.height()));
    p.restore();

    // The lines, clipped to the plot.
    p.setClipRect(plot);
    // Switched on after the grid and the frame, which are drawn without smoothing.
    p.setRenderHint(QPainter::Antialiasing, true);
    for (Line line : lines) {
        p.setPen(QPen(Looks[line].Colour, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        for (const std::vector<QPointF>& piece : Pieces(line)) {
            QPolygonF shown;
            shown.reserve(static_cast<qsizetype>(piece.size()));
            for (const QPointF& point : piece)
                shown << QPointF(lay.ToX(point.x(), time_), lay.ToY(point.y(), energy_));
            // The stroke loop below draws nothing for a lone point; the round cap makes it a
            // visible dot.
            if (shown.size() == 1) {
                p.drawPoint(shown.front());
                continue;
            }
            // Steps one point less than a stroke holds, so neighbours share a point: 100 points go
            // as 0 to 63 and 63 to 99.
            for (qsizetype first = 0; first + 1 < shown.size(); first += LongestStroke - 1)
                p.drawPolyline(
                    shown.constData() + first,
                    static_cast<int>(std::min<qsizetype>(LongestStroke, shown.size() - first)));
        }
    }
}
