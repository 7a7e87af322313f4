#pragma once

#include <deque>
#include <limits>
#include <string>

namespace kinemor {

// The energies of the scene against its time, for the energy graph and its table: the last
// Capacity samples, which at one sample a tick cover 80 s of scene time at the slowest speed
// and more at any other. It is kept while the instruments window is closed, so the graph
// shows the run from its start whenever the window opens.
// The shown body at a sample: its position, velocity and speed, and its horizontal distance from
// where it stood when the run started. Not a number while no body is shown, and for the samples
// before the shown body changed: each body's lines start where it was chosen.
struct BodyState {
    static constexpr double None = std::numeric_limits<double>::quiet_NaN();
    double X = None, Y = None, Z = None;    // m
    double Vx = None, Vy = None, Vz = None; // m/s
    double Speed = None;                    // m/s, |V|
    double Distance = None;                 // m
};

struct EnergySample {
    double Time = 0;      // s
    double Kinetic = 0;   // J
    double Potential = 0; // J
    double Total = 0;     // J
    // Whether the line runs on from the sample before: false after a stretch of scene time
    // that no sample covers, which the graph shows as a gap.
    bool Joined = false;
    BodyState Body;
};

class EnergyRecord {
  public:
    static constexpr int Capacity = 1000;

    // One sample; a sample at the time of the last one replaces it (an edit while no run
    // goes). A sample further from the last than one tick can carry the clock starts a new
    // stretch of the line.
    void Add(double time, double kinetic, double potential, double total,
             const BodyState& body = {});
    void Wipe() { samples_.clear(); }
    // Another body is shown from now on: the samples so far keep their energies only.
    void BodySwitched();
    const std::deque<EnergySample>& Samples() const { return samples_; }

    // The samples as a table for a spreadsheet: a header row, then one row a sample, the
    // columns apart by tabs (the time, the three energies, then the shown body's X, Y, Z, Vx,
    // Vy, Vz, |V| and horizontal distance), "\n" after every row. The numbers as FormatDatum
    // writes them with `decimal` as their decimal mark, so a spreadsheet under the user's locale
    // reads them as numbers; the times rounded to timeDecimals decimals (none when negative),
    // which drops the clock's rounding noise; a body's value that is not there as an empty cell.
    std::string Table(char decimal = '.', int timeDecimals = -1) const;

  private:
    std::deque<EnergySample> samples_;
};

} // namespace kinemor
