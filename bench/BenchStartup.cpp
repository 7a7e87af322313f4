// Time from starting the program to its first drawn main window. The bench starts
// itself again as a child that does what the program's main() does, plus a watch for
// the main window's first paint; the clock starts in the parent just before the
// launch, so loading the program and its libraries counts.
#include <QApplication>
#include <QEvent>
#include <QProcess>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "Bench.h"
#include "core/model/RandomSource.h"
#include "core/run/TimeOfDay.h"
#include "ui/main/MainWindow.h"
#include "ui/start/KinemorApplication.h"
#include "ui/start/ProgramWindows.h"

using namespace kinemor;

namespace {

long long NowNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Notes the first paint of any widget of the main window, then, once the event loop
// is back (the frame painted and handed to the screen), reports and ends the program.
class FirstPaint : public QObject {
  public:
    FirstPaint(long long launchNs, long long mainNs) : launch_(launchNs), main_(mainNs) {}

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (paintNs_ == 0 && event->type() == QEvent::Paint && watched->isWidgetType() &&
            qobject_cast<TMain*>(static_cast<QWidget*>(watched)->window())) {
            paintNs_ = NowNs();
            QTimer::singleShot(0, [this] {
                const long long drawn = NowNs();
                std::printf("startup %lld %lld %lld %lld\n", main_ - launch_, paintNs_ - launch_,
                            drawn - launch_, drawn - main_);
                std::fflush(stdout);
                QApplication::exit(0);
            });
        }
        return false;
    }

  private:
    long long launch_;
    long long main_;
    long long paintNs_ = 0;
};

} // namespace

int StartupChild(int argc, char** argv, long long launchNs) {
    const long long mainNs = NowNs();
    // As the program's main() does.
    KinemorApplication app(argc, argv);
    UseProgramFont(app);
    FirstPaint watch(launchNs, mainNs);
    app.installEventFilter(&watch);
    ClockSeededRandom random;
    LocalTimeOfDay clock;
    return RunKinemor(app, random, clock);
}

void BenchStartup(const char* self, int runs) {
    std::printf("Start-up: launch to the first drawn main window (%d launches, ms)\n", runs);
    std::vector<double> drawn;
    for (int run = 0; run < runs; ++run) {
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        const long long launch = NowNs();
        child.start(QString::fromLocal8Bit(self),
                    {QStringLiteral("--startup-child"), QString::number(launch)});
        if (!child.waitForFinished(20000)) {
            child.kill();
            child.waitForFinished();
            std::printf("  run %d: no main window within 20 s\n", run + 1);
            continue;
        }
        long long toMain = 0, toPaint = 0, toDrawn = 0, mainToDrawn = 0;
        const QByteArray out = child.readAllStandardOutput();
        if (std::sscanf(out.constData(), "startup %lld %lld %lld %lld", &toMain, &toPaint, &toDrawn,
                        &mainToDrawn) != 4) {
            std::printf("  run %d: no report (%s)\n", run + 1, out.constData());
            continue;
        }
        std::printf("  run %d: to main() %6.1f, to first paint %6.1f, to frame drawn %6.1f "
                    "(main() to frame drawn %6.1f)\n",
                    run + 1, toMain / 1e6, toPaint / 1e6, toDrawn / 1e6, mainToDrawn / 1e6);
        drawn.push_back(toDrawn / 1e6);
    }
    if (!drawn.empty()) {
        std::sort(drawn.begin(), drawn.end());
        std::printf("  launch to first drawn main window: median %.1f ms, best %.1f ms, "
                    "worst %.1f ms\n",
                    drawn[drawn.size() / 2], drawn.front(), drawn.back());
    }
}
