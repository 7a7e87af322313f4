// How long a screen reader waits for an answer in a crowded run: 100 bodies at speed 9 with
// the paths, the velocity arrows and the instruments window on, the real pacing loop, and a
// thread that asks what a screen reader asks (the drawing surface's description, the clock)
// the way the accessibility bus delivers it: a call queued to the main thread, the next one
// only after the answer, a few milliseconds apart. With the narration off the questions wait
// for the end of the tick; with it on the tick leaves them room between its slices.
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLineEdit>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <random>
#include <thread>
#include <vector>

#include "Bench.h"
#include "core/model/Model.h"
#include "core/model/RandomSource.h"
#include "core/motion/StepKernel.h"
#include "core/run/TimeOfDay.h"
#include "ui/display/SurfaceView.h"
#include "ui/main/MainWindow.h"
#include "ui/start/ProgramWindows.h"

using namespace kinemor;

namespace {

using Clock = std::chrono::steady_clock;

struct Figures {
    double MedianMs = 0;
    double P95Ms = 0;
    double MaxMs = 0;
    std::size_t Questions = 0;
    double MeanSubSteps = 0;
};

// The asking thread: posts a question, waits for its answer, pauses 2 to 10 ms, asks again.
class Asker {
  public:
    explicit Asker(TMain& main) : main_(main) {}
    void Start() {
        thread_ = std::thread([this] { Run(); });
    }
    void Stop() {
        {
            std::lock_guard lock(mutex_);
            stop_ = true;
        }
        answered_.notify_all();
        thread_.join();
    }
    // Only the answers while measuring count.
    void Measure(bool on) { measuring_ = on; }
    std::vector<double> Latencies() {
        std::lock_guard lock(mutex_);
        return latencies_;
    }

  private:
    void Run() {
        std::mt19937 random(12345);
        std::uniform_int_distribution<int> pause(2000, 10000);
        std::unique_lock lock(mutex_);
        while (!stop_) {
            const Clock::time_point asked = Clock::now();
            bool done = false;
            QMetaObject::invokeMethod(
                &main_,
                [this, asked, &done] {
                    Ask();
                    const double ms =
                        std::chrono::duration<double, std::milli>(Clock::now() - asked).count();
                    std::lock_guard answerLock(mutex_);
                    if (measuring_) latencies_.push_back(ms);
                    done = true;
                    answered_.notify_all();
                },
                Qt::QueuedConnection);
            answered_.wait(lock, [&] { return done || stop_; });
            // An unanswered question at the end must not outlive `done`.
            while (!done) {
                lock.unlock();
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
                lock.lock();
            }
            lock.unlock();
            std::this_thread::sleep_for(std::chrono::microseconds(pause(random)));
            lock.lock();
        }
    }
    void Ask() {
        for (QWidget* widget :
             {static_cast<QWidget*>(main_.findChild<SurfaceView*>()),
              static_cast<QWidget*>(main_.findChild<QLineEdit*>(QStringLiteral("MaskTime")))}) {
            QAccessibleInterface* face = QAccessible::queryAccessibleInterface(widget);
            if (face == nullptr) continue;
            characters_ += face->text(QAccessible::Name).size() +
                           face->text(QAccessible::Description).size() +
                           face->text(QAccessible::Value).size();
        }
    }

    TMain& main_;
    std::thread thread_;
    std::mutex mutex_;
    std::condition_variable answered_;
    bool stop_ = false;
    std::atomic<bool> measuring_{false};
    std::vector<double> latencies_;
    long long characters_ = 0;
};

double Quantile(std::vector<double> values, double q) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const auto k = static_cast<std::size_t>(q * static_cast<double>(values.size() - 1));
    return values[k];
}

Figures OneRun(bool narration, int warmSeconds, int seconds) {
    ClockSeededRandom random;
    LocalTimeOfDay timeOfDay;
    ProgramWindows windows(random, timeOfDay);
    TMain& main = windows.Main();
    main.findChild<QTimer*>(QStringLiteral("StartLogo"))->stop();
    main.setEnabled(true);
    main.show();
    QApplication::processEvents();
    Model& m = main.model();
    while (m.Scene.Count < MaxBodies)
        main.N12Click();
    for (int k = 0; k < 8; ++k)
        main.Step_Click();
    main.findChild<QAction*>(QStringLiteral("N27"))->setChecked(true);
    main.findChild<QAction*>(QStringLiteral("N28"))->setChecked(true);
    main.findChild<QAction*>(QStringLiteral("N30"))->trigger();
    main.findChild<QAction*>(QStringLiteral("N31"))->setChecked(narration);
    // Start near where the pacing settles rather than climb to it 10 sub-steps a tick: the
    // sub-steps of 70 ms of this machine's work.
    {
        const int kept = m.SubSteps;
        m.SubSteps = 200;
        // The first sub-steps time the kernels to choose one; the second are the measure.
        StepAll(m);
        Stopwatch watch;
        StepAll(m);
        const double perSubStep = watch.Elapsed().Wall / 200;
        m.SubSteps = std::max(kept, static_cast<int>(0.070 / perSubStep));
    }

    Asker asker(main);
    QEventLoop loop;
    QTimer sampler;
    double subStepSum = 0;
    long samples = 0;
    bool measuring = false;
    QObject::connect(&sampler, &QTimer::timeout, [&] {
        if (!measuring) return;
        subStepSum += m.SubSteps;
        ++samples;
    });
    QTimer::singleShot(warmSeconds * 1000, [&] {
        measuring = true;
        asker.Measure(true);
    });
    QTimer::singleShot((warmSeconds + seconds) * 1000, [&] { loop.quit(); });
    sampler.start(100);
    main.Play_Click();
    asker.Start();
    loop.exec();
    asker.Measure(false);
    main.PauseClick();
    // The last question is answered by the loop before the asker can stop.
    std::atomic<bool> stopped{false};
    std::thread stopper([&] {
        asker.Stop();
        stopped = true;
    });
    while (!stopped)
        QApplication::processEvents(QEventLoop::AllEvents, 5);
    stopper.join();
    const std::vector<double> latencies = asker.Latencies();
    return {Quantile(latencies, 0.5), Quantile(latencies, 0.95),
            latencies.empty() ? 0 : *std::max_element(latencies.begin(), latencies.end()),
            latencies.size(), samples > 0 ? subStepSum / static_cast<double>(samples) : 0};
}

} // namespace

void BenchScreenReader(int seconds) {
    constexpr int Warm = 15;
    std::printf("Screen reader: 100 bodies at speed 9, paths, arrows and instruments on, the real "
                "pacing loop; %d s to settle, then %d s of questions\n",
                Warm, seconds);
    std::printf("  %-14s %10s %10s %10s %10s %14s\n", "narration", "questions", "median ms",
                "95% ms", "worst ms", "mean SubSteps");
    Figures off;
    for (const bool narration : {false, true}) {
        const Figures f = OneRun(narration, Warm, seconds);
        if (!narration) off = f;
        std::printf("  %-14s %10zu %10.2f %10.2f %10.2f %14.0f\n", narration ? "on" : "off",
                    f.Questions, f.MedianMs, f.P95Ms, f.MaxMs, f.MeanSubSteps);
        if (narration && off.MeanSubSteps > 0)
            std::printf("  sub-steps per tick with the narration on: %.0f%% of those without\n",
                        100 * f.MeanSubSteps / off.MeanSubSteps);
        std::fflush(stdout);
    }
}
