#pragma once

#include <deque>
#include <string>

// The energies of the scene against its time, for the energy graph and its table: the last
// Capacity samples, which at one sample a tick cover 80 s of scene time at the slowest speed
// and more at any other. It is kept while the instruments window is closed, so the graph
// shows the run from its start whenever the window opens.
struct EnergySample {
    double Time = 0;      // s
    double Kinetic = 0;   // J
    double Potential = 0; // J
    double Total = 0;     // J
    // Whether the line runs on from the sample before: false after a stretch of scene time
    // that no sample covers, which the graph shows as a gap.
    bool Joined = false;
};

class EnergyRecord {
  public:
    static constexpr int Capacity = 1000;

    // One sample; a sample at the time of the last one replaces it (an edit while no run
    // goes). A sample further from the last than one tick can carry the clock starts a new
    // stretch of the line.
    void Add(double time, double kinetic, double potential, double total);
    void Wipe() { samples_.clear(); }
    const std::deque<EnergySample>& Samples() const { return samples_; }

    // The samples as a table for a spreadsheet: a header row, then one row a sample, the
    // columns apart by tabs, "\n" after every row, the numbers as FormatDatum writes them.
    std::string Table() const;

  private:
    std::deque<EnergySample> samples_;
};
