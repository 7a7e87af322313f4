#pragma once

#include <QWidget>
#include <optional>
#include <vector>

#include "core/measure/EnergyRecord.h"
#include "core/text/AxisTicks.h"

// The kinetic, potential and total energy against the scene's time, for the run so far, drawn
// from an EnergyRecord. The axes cover the plotted values only and change in steps, so their
// round labels stand still for seconds at a time; a stretch without samples, and a value too
// large for an axis or one no number can name, show as gaps in the lines.
class EnergyGraph : public QWidget {
    Q_OBJECT
  public:
    static constexpr int Capacity = EnergyRecord::Capacity;
    // The three lines, in the order of the legend.
    enum Line { KineticLine, PotentialLine, TotalLine, LineCount };

    explicit EnergyGraph(QWidget* parent = nullptr);

    void Add(double time, double kinetic, double potential, double total);
    void Wipe();
    int Samples() const { return static_cast<int>(record_.Samples().size()); }
    const EnergyRecord& Points() const { return record_; }

    const AxisRange& TimeAxis() const { return time_; }
    const AxisRange& EnergyAxis() const { return energy_; }
    // The pieces of a line as drawn, in scene time and joules: a gap lies between two pieces.
    std::vector<std::vector<QPointF>> Pieces(Line line) const;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    void Rescale();

    EnergyRecord record_;
    std::optional<AxisRange> shownTime_;
    std::optional<AxisRange> shownEnergy_;
    AxisRange time_;
    AxisRange energy_;
};
