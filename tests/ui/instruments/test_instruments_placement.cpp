// Where "Приборы" opens: never over what the teacher presses. In a child process on offscreen
// screens of a classroom's sizes, at the normal and the projector size, the main window's menu
// bar, tool bar and every transport control lie wholly outside the window, which lies on the
// screen, and its graph keeps at least 320 × 180 of the screen's pixels.
#include <QAction>
#include <QMenuBar>
#include <QPainter>
#include <QScreen>
#include <QtTest>
#include <cstring>

#include "support/AppTest.h"
#include "support/OffscreenChild.h"
#include "support/StartedProgram.h"
#include "ui/instruments/EnergyGraph.h"
#include "ui/instruments/InstrumentsPlacement.h"
#include "ui/instruments/InstrumentsWindow.h"
#include "ui/main/MainWindow.h"
#include "ui/start/ProgramWindows.h"
#include "ui/start/StartOptions.h"

using namespace kinemor;

namespace {

QRect OnScreen(const QWidget* w) {
    return QRect(w->mapToGlobal(QPoint(0, 0)), w->size());
}

QString Rect(const QRect& r) {
    return QStringLiteral("%1 %2 %3 %4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// What the teacher presses in the main window.
const char* const Pressed[] = {"ToolBar1", "_Play", "Stop",     "Play_",  "Pause",
                               "_Step",    "Step_", "MaskTime", "Steping"};

// The child: the program on the offscreen screen its parent set up, "Приборы" opened from the
// menu. Prints every checked rectangle; ends with 0 when all is well, 1 with the first fault.
// With a file name after "--picture=", also draws the screen as it is there.
int Child(int argc, char** argv) {
    QString picture;
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], "--picture=", 10) == 0) {
            picture = QString::fromLocal8Bit(argv[i] + 10);
            for (int j = i; j + 1 < argc; ++j)
                argv[j] = argv[j + 1];
            --argc;
        }
    ProgramStart start(argc, argv);
    if (!start.App()) return start.Status();
    UseProgramFont(*start.App());
    StartedProgram program;
    if (!ShowWithInstruments(program)) return 3;
    TMain& main = *program.main;
    TFormInstruments& instruments = program.windows->Instruments();
    QTextStream out(stdout);
    const QScreen* screen = main.screen();
    const QRect room = RoomOnScreen(screen->geometry(), screen->availableGeometry());
    const QRect window = instruments.frameGeometry();
    const double ratio = main.devicePixelRatioF();
    out << "scale " << ratio << "\nroom " << Rect(room) << "\ninstruments " << Rect(window)
        << (instruments.Compact() ? " compact" : "") << "\n";
    int status = 0;
    const auto fault = [&](const QString& what) {
        out << "FAULT " << what << "\n";
        status = 1;
    };
    if (!room.contains(window)) fault(QStringLiteral("off the screen"));
    std::vector<std::pair<QString, QRect>> pressed = {
        {QStringLiteral("menu bar"), OnScreen(main.menuBar())}};
    for (const char* name : Pressed)
        pressed.push_back({QLatin1String(name), OnScreen(main.findChild<QWidget*>(name))});
    for (const auto& [name, r] : pressed) {
        out << name << " " << Rect(r) << "\n";
        if (r.isEmpty()) fault(name + QStringLiteral(" not found"));
        if (r.intersects(window)) fault(name + QStringLiteral(" covered"));
    }
    const QWidget& graph = instruments.Graph();
    const QSize pixels = graph.size() * ratio;
    out << "graph " << pixels.width() << " " << pixels.height() << "\n";
    if (!graph.isVisible() || pixels.width() < 320 || pixels.height() < 180)
        fault(QStringLiteral("graph too small"));
    if (!picture.isEmpty()) {
        QImage shot(screen->geometry().size(), QImage::Format_RGB32);
        shot.fill(QColor(0x30, 0x50, 0x70));
        QPainter p(&shot);
        p.drawPixmap(main.frameGeometry().topLeft(), main.grab());
        p.drawPixmap(window.topLeft(), instruments.grab());
        p.end();
        shot.save(picture);
    }
    return status;
}

} // namespace

class InstrumentsPlacementTest : public QObject {
    Q_OBJECT
  private slots:
    void controlsStayUncovered_data() {
        QTest::addColumn<QSize>("screen");
        QTest::addColumn<QStringList>("options");
        for (const QSize size : {QSize(1024, 768), QSize(1280, 800), QSize(1920, 1080)})
            for (const bool projector : {false, true}) {
                const QString name = QStringLiteral("%1 x %2%3")
                                         .arg(size.width())
                                         .arg(size.height())
                                         .arg(projector ? QStringLiteral(", projector") : "");
                QTest::newRow(qPrintable(name))
                    << size << (projector ? QStringList{"--projector"} : QStringList{});
            }
    }
    void controlsStayUncovered() {
        QFETCH(QSize, screen);
        QFETCH(QStringList, options);
        const ChildRun run = RunChild(screen, options);
        QVERIFY2(run.Status == 0, qPrintable(run.Out + run.Err));
    }

    // Of places that hide as much of the surface, the one that hides the least of the main
    // window; of those, the topmost, then the leftmost. The main window spans the room's width,
    // with no room above or below it for the window.
    void tieBreaker_data() {
        QTest::addColumn<QRect>("mainFrame");
        QTest::addColumn<QPoint>("at");
        // Below it the window hides 100 rows of it, above it 200.
        QTest::newRow("least of the main window") << QRect(0, 100, 1000, 400) << QPoint(0, 400);
        // 100 rows either way: the topmost, and of the top row the leftmost.
        QTest::newRow("then the topmost, the leftmost") << QRect(0, 200, 1000, 300) << QPoint(0, 0);
    }
    void tieBreaker() {
        QFETCH(QRect, mainFrame);
        QFETCH(QPoint, at);
        const QRect room(0, 0, 1000, 700);
        const QRect surface(990, 690, 10, 10);
        const InstrumentsPlace place =
            PlaceInstrumentsClear(room, mainFrame, surface, {}, QSize(400, 300), QSize(200, 150));
        QCOMPARE(place.At, at);
        QVERIFY(!place.Compact);
    }

    // The compact form where the whole window would cover a control, grown as far as it may.
    void compactWhereItMust() {
        const QRect room(0, 0, 1000, 700);
        const QRect mainFrame(100, 100, 800, 500);
        const QRect surface(104, 150, 400, 400);
        const std::vector<QRect> keep = {QRect(100, 100, 800, 50), QRect(510, 150, 390, 150)};
        const InstrumentsPlace place =
            PlaceInstrumentsClear(room, mainFrame, surface, keep, QSize(600, 500), QSize(300, 250));
        QVERIFY(place.Compact);
        const QRect window(place.At, place.Frame);
        QVERIFY(room.contains(window));
        for (const QRect& k : keep)
            QVERIFY(!window.intersects(k));
        QVERIFY(!window.intersects(surface));
        QVERIFY(place.Frame.width() >= 300 && place.Frame.height() >= 250);
        // Grown to the room's right edge and bottom.
        QCOMPARE(window.right(), room.right());
        QCOMPARE(window.bottom(), room.bottom());
    }
};

int main(int argc, char** argv) {
    return ChildOrTests<InstrumentsPlacementTest>(argc, argv, Child);
}
#include "test_instruments_placement.moc"
