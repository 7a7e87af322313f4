#pragma once

#include <QRect>
#include <QWidget>
#include <optional>
#include <vector>

#include "core/measure/EnergyRecord.h"
#include "core/text/AxisTicks.h"

// A graph of the run so far against the scene's time, drawn from an EnergyRecord: the scene's
// energies (at start), or, as the user chooses, the shown body's height, its velocities or its
// horizontal distance from where the run started. The axes cover the plotted values only and
// change in steps, so their round labels stand still for seconds at a time; a stretch without
// samples, and a value too large for an axis or one no number can name, show as gaps in the
// lines.
class EnergyGraph : public QWidget {
    Q_OBJECT
  public:
    static constexpr int Capacity = kinemor::EnergyRecord::Capacity;
    // Every line, the energies' first, in the order of their legends.
    enum Line {
        KineticLine,
        PotentialLine,
        TotalLine,
        HeightLine,
        VxLine,
        VyLine,
        VzLine,
        SpeedLine,
        DistanceLine,
        AllLines
    };
    // The energy lines.
    static constexpr int LineCount = 3;
    // What the graph draws, in the order of its choice's list.
    enum Choice { Energies, Height, Velocities, Distance, ChoiceCount };

    explicit EnergyGraph(QWidget* parent = nullptr);

    void Add(double time, double kinetic, double potential, double total,
             const kinemor::BodyState& body = {});
    void Wipe();
    // The shown body is another from now on: its lines start at the next sample.
    void BodySwitched();
    int Samples() const { return static_cast<int>(record_.Samples().size()); }
    const kinemor::EnergyRecord& Points() const { return record_; }

    void Choose(Choice choice);
    Choice Chosen() const { return choice_; }
    // The lines of a choice, and the list's text of it ("Энергии", "Высота Z" ...).
    static std::vector<Line> LinesOf(Choice choice);
    static QString ChoiceName(Choice choice);

    const kinemor::AxisRange& TimeAxis() const { return time_; }
    // The vertical axis, of the chosen quantity.
    const kinemor::AxisRange& EnergyAxis() const { return energy_; }
    const kinemor::AxisRange& ValueAxis() const { return energy_; }
    // The axes' titles as drawn, their units with the power of ten the labels leave out.
    QString TimeTitle() const;
    QString ValueTitle() const;
    // The pieces of a line as drawn, in scene time and the line's unit: a gap lies between two
    // pieces.
    std::vector<std::vector<QPointF>> Pieces(Line line) const;

    // Where the labels of the time axis and of the value axis are drawn at the graph's size,
    // with their texts: a label that would touch the one before it is left out.
    struct Label {
        QRect At;
        QString Text;
    };
    std::vector<Label> TimeLabels() const;
    std::vector<Label> ValueLabels() const;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    struct Layout;
    Layout Lay() const;
    void Rescale();

    kinemor::EnergyRecord record_;
    Choice choice_ = Energies;
    std::optional<kinemor::AxisRange> shownTime_;
    std::optional<kinemor::AxisRange> shownEnergy_;
    kinemor::AxisRange time_;
    kinemor::AxisRange energy_;
};
