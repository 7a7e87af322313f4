#include "support/CoreTest.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "core/measure/EnergyRecord.h"
#include "core/text/AxisTicks.h"

using namespace kinemor;

namespace {

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr double Inf = std::numeric_limits<double>::infinity();

double Read(const std::string& text) {
    double value = NaN;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    return result.ptr == text.data() + text.size() ? value : NaN;
}

// The significant digits of a tick's text without its sign, point, exponent and the zeros at
// either end: a round value has "1", "2", "25" or "5" there, times a whole number of steps.
std::string Mantissa(const std::string& text) {
    std::string digits;
    for (char c : text.substr(0, text.find('e')))
        if (c >= '0' && c <= '9') digits += c;
    digits.erase(0, digits.find_first_not_of('0'));
    digits.erase(digits.find_last_not_of('0') + 1);
    return digits;
}

// Everything an axis promises, for values from lo to hi.
void CheckAxis(const AxisRange& r, double lo, double hi) {
    VERIFY2(std::isfinite(r.Min) && std::isfinite(r.Max) && std::isfinite(r.Step),
            "bounds " + std::to_string(r.Min) + " " + std::to_string(r.Max));
    VERIFY(r.Min <= lo && hi <= r.Max);
    VERIFY(r.Min < r.Max && r.Step > 0);
    const std::vector<AxisTick> ticks = Ticks(r);
    VERIFY2(ticks.size() >= 2 && ticks.size() <= 14, std::to_string(ticks.size()) + " ticks");
    COMPARE(ticks.front().Value, r.Min);
    COMPARE(ticks.back().Value, r.Max);
    const std::string step = Mantissa(std::to_string(r.Unit));
    VERIFY2(step == "1" || step == "2" || step == "25" || step == "5", "step " + step);
    for (std::size_t i = 0; i < ticks.size(); ++i) {
        const AxisTick& t = ticks[i];
        // The label names its tick's very value times the axis's power of ten, in the figures'
        // style with "." and never an exponent.
        const int power = AxisPower(r);
        COMPARE(Read(power == 0 ? t.Text : t.Text + "e" + std::to_string(power)), t.Value);
        VERIFY2(t.Text.find(',') == std::string::npos, t.Text);
        VERIFY2(t.Text.find('e') == std::string::npos, t.Text);
        VERIFY2(power % 3 == 0, std::to_string(power));
        if (i > 0) {
            VERIFY2(t.Value > ticks[i - 1].Value && t.Text != ticks[i - 1].Text,
                    ticks[i - 1].Text + " then " + t.Text);
            // Equally spaced, to the double's rounding.
            const double gap = t.Value - ticks[i - 1].Value;
            VERIFY2(std::fabs(gap - r.Step) <= 1e-9 * std::max(std::fabs(t.Value), r.Step),
                    ticks[i - 1].Text + " to " + t.Text);
        }
        if (lo >= 0) VERIFY2(t.Value >= 0, "a negative tick " + t.Text);
        if (hi <= 0 && lo < 0) VERIFY2(t.Value <= 0, "a positive tick " + t.Text);
    }
}

} // namespace

class GraphAxesTest {
  public:
    // A fresh range over values from lo to hi: finite, covering them, round ticks whose texts
    // are their values.
    void fresh_data() {
        AddColumn<double>("lo");
        AddColumn<double>("hi");
        AddColumn<std::string>("first"); // the first tick's text
        AddColumn<std::string>("last");
        AddColumn<int>("power"); // the power of ten the axis's title names
        const auto row = [](const char* name, double lo, double hi, const char* first,
                            const char* last, int power) {
            NewRow(name) << lo << hi << std::string(first) << std::string(last) << power;
        };
        row("nothing yet", 0.0, 0.0, "0", "1.0", 0);
        row("one second", 0.0, 1.04, "0", "1.2", 0);
        row("a throw's energies", 0.0, 16108.2, "0", "20000", 0);
        row("below zero", -583.5, 12250.0, "-2500", "12500", 0);
        row("all below zero", -12250.0, -583.5, "-14000", "0", 0);
        row("a quarter of a megajoule alone", 250000, 250000, "200", "300", 3);
        row("span 1e-300", 0.0, 1e-300, "0", "1.0", -300);
        row("span 1e-15 about zero", -1.28e-15, 6.1e-17, "-1.50", "0.25", -15);
        row("span 1e-15 in the exponent form", 3e-15, 4e-15, "3.0", "4.2", -15);
        row("span 1e300", -1e300, 1e300, "-1.0", "1.0", 300);
        row("the axis limit", -AxisLimit, AxisLimit, "-1.0", "1.0", 306);
        // 0.01 is below the last bit of 10^15: one value.
        row("offset 1e15, spread 0.01", 1e15, 1e15 + 0.01, "0.4", "1.6", 15);
        row("offset -1e15, spread 1e-3", -1e15 - 1e-3, -1e15, "-1.6", "-0.4", 15);
        row("offset 1e15, no spread", 1e15, 1e15, "0.4", "1.6", 15);
        row("offset 1000, spread 1e-9", 1000.0, 1000.0 + 1e-9, "999.94", "1000.06", 0);
        row("a tiny value alone", 1e-300, 1e-300, "0.4", "1.6", -300);
        row("an equal pair below zero", -7.5, -7.5, "-8.0", "-7.0", 0);
        // A clock's one sample after a pause: round labels around it, not a 10^-6 wide range.
        row("one sample at 2.3199992 s", 2.3199992, 2.3199992, "1.8", "3.0", 0);
    }
    void fresh() {
        FETCH(double, lo);
        FETCH(double, hi);
        FETCH(std::string, first);
        FETCH(std::string, last);
        FETCH(int, power);
        const AxisRange r = FollowRange(std::nullopt, lo, hi);
        CheckAxis(r, lo, hi);
        const std::vector<AxisTick> ticks = Ticks(r);
        COMPARE(ticks.front().Text, first);
        COMPARE(ticks.back().Text, last);
        COMPARE(AxisPower(r), power);
    }

    // The axis's title names the power its labels leave out: kilo- and megajoules by name,
    // any other power as a factor.
    void titles_data() {
        AddColumn<std::string>("unit");
        AddColumn<int>("power");
        AddColumn<std::string>("title");
        NewRow("plain") << std::string("Дж") << 0 << std::string("Энергия, Дж");
        NewRow("kilojoules") << std::string("Дж") << 3 << std::string("Энергия, кДж");
        NewRow("megajoules") << std::string("Дж") << 6 << std::string("Энергия, МДж");
        NewRow("10^24 joules") << std::string("Дж") << 24 << std::string("Энергия, × 10²⁴ Дж");
        NewRow("10^-15 joules") << std::string("Дж") << -15 << std::string("Энергия, × 10⁻¹⁵ Дж");
        NewRow("metres") << std::string("м") << 306 << std::string("Энергия, × 10³⁰⁶ м");
    }
    void titles() {
        FETCH(std::string, unit);
        FETCH(int, power);
        FETCH(std::string, title);
        COMPARE(AxisTitle("Энергия", unit, power), title);
    }

    // A range follows a run's values in steps: every range a run of rising values meets
    // covers them, and it changes only when they leave it, each time with room for as much
    // again, so the values climb for a long time inside each one.
    void grows_data() {
        AddColumn<double>("start");
        AddColumn<double>("step"); // per sample
        AddColumn<int>("samples");
        AddColumn<int>("changes"); // at most
        NewRow("a clock at 0.08 s a tick for 80 s") << 0.0 << 0.08 << 1000 << 9;
        NewRow("a clock running back") << 0.0 << -0.72 << 1000 << 14;
        NewRow("a clock far from zero") << 1e9 << 0.08 << 1000 << 12;
        NewRow("growing by a million a sample") << -5.0 << 1e6 << 1000 << 14;
        NewRow("falling toward zero") << 100.0 << -0.0999 << 1000 << 14;
        NewRow("rising toward zero") << -100.0 << 0.0999 << 1000 << 14;
    }
    void grows() {
        FETCH(double, start);
        FETCH(double, step);
        FETCH(int, samples);
        FETCH(int, changes);
        std::optional<AxisRange> shown;
        double lo = start, hi = start;
        int changed = 0;
        for (int i = 0; i < samples; ++i) {
            const double v = start + step * i;
            lo = std::min(lo, v);
            hi = std::max(hi, v);
            const AxisRange next = FollowRange(shown, lo, hi);
            CheckAxis(next, lo, hi);
            if (!shown || next.Min != shown->Min || next.Max != shown->Max) ++changed;
            shown = next;
        }
        VERIFY2(changed <= changes, std::to_string(changed) + " changes");
    }

    // Values that fall back into a small part of the range bring a fitting range again.
    void shrinks() {
        const AxisRange wide = FollowRange(std::nullopt, 0, 1e6);
        const AxisRange narrow = FollowRange(wide, 10, 20);
        CheckAxis(narrow, 10, 20);
        VERIFY(narrow.Max - narrow.Min < 100);
    }

    void onAxis_data() {
        AddColumn<double>("value");
        AddColumn<bool>("on");
        NewRow("zero") << 0.0 << true;
        NewRow("the limit") << AxisLimit << true;
        NewRow("minus the limit") << -AxisLimit << true;
        NewRow("an energy of 1.7483e+308") << 1.7483e308 << false;
        NewRow("-1e308") << -1e308 << false;
        NewRow("infinite") << Inf << false;
        NewRow("NaN") << NaN << false;
    }
    void onAxis() {
        FETCH(double, value);
        FETCH(bool, on);
        COMPARE(OnAxis(value), on);
    }

    // The record joins a sample to the one before only across one tick's worth of clock.
    void recordGaps_data() {
        AddColumn<std::vector<double>>("times");
        AddColumn<std::vector<bool>>("joined");
        NewRow("a run at speed 1") << std::vector<double>{0, 0.08, 0.16, 0.24}
                                   << std::vector<bool>{false, true, true, true};
        NewRow("a run at speed 9")
            << std::vector<double>{0, 0.72, 1.44} << std::vector<bool>{false, true, true};
        NewRow("a run backward") << std::vector<double>{0, -0.08, -0.16}
                                 << std::vector<bool>{false, true, true};
        NewRow("3 s without samples") << std::vector<double>{0, 0.08, 3.08, 3.16}
                                      << std::vector<bool>{false, true, false, true};
        // An edit while paused replaces the sample at that time and keeps its join.
        NewRow("an edit while paused")
            << std::vector<double>{0, 0.08, 0.08, 0.16} << std::vector<bool>{false, true, true};
    }
    void recordGaps() {
        FETCH(std::vector<double>, times);
        FETCH(std::vector<bool>, joined);
        EnergyRecord record;
        for (double t : times)
            record.Add(t, 1, 2, 3);
        COMPARE(record.Samples().size(), joined.size());
        for (std::size_t i = 0; i < joined.size(); ++i)
            COMPARE(record.Samples()[i].Joined, joined[i]);
    }

    // A full record drops its oldest sample; the first kept starts the line.
    void recordBounded() {
        EnergyRecord record;
        for (int i = 0; i < EnergyRecord::Capacity + 5; ++i)
            record.Add(i * 0.08, 1, 2, 3);
        COMPARE(static_cast<int>(record.Samples().size()), EnergyRecord::Capacity);
        COMPARE(record.Samples().front().Time, 5 * 0.08);
        VERIFY(!record.Samples().front().Joined);
    }

    // The table for a spreadsheet: a header, then a row a sample, values that read back
    // exactly, and the names of values no number can name as the field text writes them; the
    // shown body's columns empty where no body was shown.
    void table() {
        EnergyRecord record;
        record.Add(0, 12.5, -3, 9.5);
        record.Add(0.08, 0.1, 1.7483e308, Inf);
        record.Add(0.16, NaN, -Inf, 1e-300);
        COMPARE(record.Table(), Header + "0\t12.5\t-3\t9.5" + NoBody +
                                    "\n"
                                    "0.08\t0.1\t1.7483e+308\tINF" +
                                    NoBody +
                                    "\n"
                                    "0.16\tNAN\t-INF\t1e-300" +
                                    NoBody + "\n");
    }

    // Under a locale whose decimal mark is a comma every number has one, and the clock's
    // rounding noise is gone from the times; the body's columns start anew where another body was
    // chosen.
    void tableForALocale_data() {
        AddColumn<char>("decimal");
        AddColumn<std::string>("table");
        NewRow("comma") << ','
                        << std::string(Header + "0,8\t1,5\t-2\t-0,5" + NoBody +
                                       "\n"
                                       "45,92\t1e+22\t0\t1e+22" +
                                       NoBody +
                                       "\n"
                                       "46\t1\t1\t2\t0\t0\t100\t0\t0\t0\t0\t0\n");
        NewRow("point") << '.'
                        << std::string(Header + "0.8\t1.5\t-2\t-0.5" + NoBody +
                                       "\n"
                                       "45.92\t1e+22\t0\t1e+22" +
                                       NoBody +
                                       "\n"
                                       "46\t1\t1\t2\t0\t0\t100\t0\t0\t0\t0\t0\n");
    }
    void tableForALocale() {
        FETCH(char, decimal);
        FETCH(std::string, table);
        EnergyRecord record;
        record.Add(0.7999999999999999, 1.5, -2, -0.5, {1, -2.5, 3, 0.25, 0, -9.8, 9.8, 3.5});
        record.Add(45.919999999999376, 1e22, 0, 1e22, {7, 7, 7, 7, 7, 7, 7, 7});
        record.BodySwitched();
        record.Add(46.00000000000001, 1, 1, 2, {0, 0, 100, 0, 0, 0, 0, 0});
        COMPARE(record.Table(decimal, 2), table);
    }

  private:
    static inline const std::string Header =
        "Время, с\tКинетическая энергия, Дж\tПотенциальная энергия, Дж\tПолная энергия, "
        "Дж\tX, м\tY, м\tZ, м\tVx, м/с\tVy, м/с\tVz, м/с\t|V|, м/с\tРасстояние по "
        "горизонтали, м\n";
    static inline const std::string NoBody = "\t\t\t\t\t\t\t\t";
};

CORE_TEST_MAIN(GraphAxesTest, DATA_TEST(fresh), DATA_TEST(titles), DATA_TEST(grows), TEST(shrinks),
               DATA_TEST(onAxis), DATA_TEST(recordGaps), TEST(recordBounded), TEST(table),
               DATA_TEST(tableForALocale))
