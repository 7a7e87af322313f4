// The projector size: the command line, the scale chosen for a screen, and, in a child
// process on offscreen screens of a projector's sizes, the main window and the whole "Приборы"
// window lying on the screen at that scale.
#include <QAction>
#include <QProcess>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>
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

QString Rect(const QRect& r) {
    return QStringLiteral("%1 %2 %3 %4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// The child: the program's start on the offscreen screen its parent set up, with the
// projector size, the main window and "Приборы" shown. Prints the screen's room, the scale
// and both windows' outer rectangles; ends with 0 when both lie within the room whole.
int Child(int argc, char** argv) {
    ProgramStart start(argc, argv);
    if (!start.App()) return start.Status();
    UseProgramFont(*start.App());
    StartedProgram program;
    if (!ShowWithInstruments(program)) return 3;
    TMain& main = *program.main;
    TFormInstruments& instruments = program.windows->Instruments();
    const QScreen* screen = main.screen();
    const QRect room = RoomOnScreen(screen->geometry(), screen->availableGeometry());
    const QRect mainFrame = main.frameGeometry();
    const QRect frame = instruments.frameGeometry();
    const QRect graph(instruments.Graph().mapToGlobal(QPoint(0, 0)), instruments.Graph().size());
    QTextStream out(stdout);
    out << "scale " << main.devicePixelRatioF() << "\nroom " << Rect(room) << "\nmain "
        << Rect(mainFrame) << "\ninstruments " << Rect(frame) << "\ngraph " << Rect(graph)
        << "\nsurface "
        << Rect(QRect(main.findChild<QWidget*>("Image1")->mapToGlobal(QPoint(0, 0)),
                      main.findChild<QWidget*>("Image1")->size()))
        << "\n";
    // Where the main window opens is the desktop's choice; its size is the program's.
    const bool mainFits = mainFrame.width() <= room.width() && mainFrame.height() <= room.height();
    return mainFits && room.contains(frame) && frame.contains(graph) ? 0 : 1;
}

} // namespace

class ProjectorSizeTest : public QObject {
    Q_OBJECT
  private slots:
    void options_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<bool>("projector");
        QTest::addColumn<double>("scale");
        QTest::addColumn<bool>("refused");
        QTest::addColumn<QString>("lesson");
        QTest::newRow("none") << QStringList{} << false << 0.0 << false << QString();
        QTest::newRow("projector")
            << QStringList{"--projector"} << true << 0.0 << false << QString();
        QTest::newRow("chosen scale")
            << QStringList{"--projector=1.75"} << true << 1.75 << false << QString();
        QTest::newRow("least scale")
            << QStringList{"--projector=1"} << true << 1.0 << false << QString();
        QTest::newRow("greatest scale")
            << QStringList{"--projector=4"} << true << 4.0 << false << QString();
        QTest::newRow("scale too small")
            << QStringList{"--projector=0.5"} << false << 0.0 << true << QString();
        QTest::newRow("scale too large")
            << QStringList{"--projector=4.01"} << false << 0.0 << true << QString();
        QTest::newRow("scale with a comma")
            << QStringList{"--projector=1,5"} << false << 0.0 << true << QString();
        QTest::newRow("scale not a number")
            << QStringList{"--projector=big"} << false << 0.0 << true << QString();
        QTest::newRow("scale infinite")
            << QStringList{"--projector=inf"} << false << 0.0 << true << QString();
        QTest::newRow("scale empty")
            << QStringList{"--projector="} << false << 0.0 << true << QString();
        QTest::newRow("unknown") << QStringList{"--fullscreen"} << false << 0.0 << true
                                 << QString();
        QTest::newRow("a file name")
            << QStringList{"lesson.txt"} << false << 0.0 << false << QStringLiteral("lesson.txt");
        QTest::newRow("projector and a lesson")
            << QStringList{"--projector", "урок.kinemor"} << true << 0.0 << false
            << QStringLiteral("урок.kinemor");
        QTest::newRow("a lesson and a scale")
            << QStringList{"урок.kinemor", "--projector=2"} << true << 2.0 << false
            << QStringLiteral("урок.kinemor");
        QTest::newRow("two file names")
            << QStringList{"a.kinemor", "b.kinemor"} << false << 0.0 << true << QString();
        QTest::newRow("projector then unknown")
            << QStringList{"--projector", "-x"} << true << 0.0 << true << QString();
    }
    void options() {
        QFETCH(QStringList, arguments);
        QFETCH(bool, projector);
        QFETCH(double, scale);
        QFETCH(bool, refused);
        QFETCH(QString, lesson);
        const StartOptions o = ReadStartOptions(arguments);
        QCOMPARE(!o.Error.isEmpty(), refused);
        if (refused) {
            QVERIFY(o.Error.contains(QStringLiteral("--projector")));
            return;
        }
        QCOMPARE(o.Projector, projector);
        QCOMPARE(o.Scale, scale);
        QCOMPARE(o.LessonFile, lesson);
    }

    // The largest quarter step at which the main window and its frame fit the room; a screen
    // that reports no panel keeps room for one.
    void scaleForAScreen_data() {
        QTest::addColumn<QRect>("screen");
        QTest::addColumn<QRect>("available");
        QTest::addColumn<double>("scale");
        QTest::addColumn<bool>("note");
        QTest::newRow("1024 x 768")
            << QRect(0, 0, 1024, 768) << QRect(0, 0, 1024, 768) << 1.5 << false;
        QTest::newRow("1280 x 800")
            << QRect(0, 0, 1280, 800) << QRect(0, 0, 1280, 800) << 1.5 << false;
        QTest::newRow("1920 x 1080")
            << QRect(0, 0, 1920, 1080) << QRect(0, 0, 1920, 1080) << 2.25 << false;
        QTest::newRow("1920 x 1080, panel reported")
            << QRect(0, 0, 1920, 1080) << QRect(0, 0, 1920, 1040) << 2.25 << false;
        QTest::newRow("4K") << QRect(0, 0, 3840, 2160) << QRect(0, 0, 3840, 2160) << 4.0 << false;
        QTest::newRow("too small") << QRect(0, 0, 800, 480) << QRect(0, 0, 800, 480) << 1.0 << true;
    }
    void scaleForAScreen() {
        QFETCH(QRect, screen);
        QFETCH(QRect, available);
        QFETCH(double, scale);
        QFETCH(bool, note);
        StartOptions o;
        o.Projector = true;
        const ProjectorStart start = ChooseProjectorStart(o, screen, available);
        QCOMPARE(start.Scale, scale);
        QCOMPARE(!start.Note.isEmpty(), note);
        const QRect room = RoomOnScreen(screen, available);
        QVERIFY(NormalMainWindowSize.width() * scale + WindowFrameAllowance.width() <=
                    room.width() ||
                note);
        QVERIFY(NormalMainWindowSize.height() * scale + WindowFrameAllowance.height() <=
                    room.height() ||
                note);
        // Without the option nothing changes, whatever the screen.
        QCOMPARE(ChooseProjectorStart(StartOptions{}, screen, available).Scale, 1.0);
    }

    // A scale the user chose is taken when the main window fits the screen at it, else refused
    // with the largest quarter step that fits; the normal size is always taken.
    void chosenScaleForAScreen_data() {
        QTest::addColumn<QSize>("screen");
        QTest::addColumn<double>("chosen");
        QTest::addColumn<QString>("refusal"); // what the note names; empty when taken
        const QSize projector(1024, 768);
        QTest::newRow("1024 x 768 at 1") << projector << 1.0 << "";
        QTest::newRow("1024 x 768 at 1.5") << projector << 1.5 << "";
        QTest::newRow("1024 x 768 at 1.6, between the steps") << projector << 1.6 << "";
        QTest::newRow("1024 x 768 at 1.75") << projector << 1.75 << "— 1.5 (--projector=1.5)";
        QTest::newRow("1024 x 768 at 4") << projector << 4.0 << "— 1.5 (--projector=1.5)";
        QTest::newRow("1920 x 1080 at 3") << QSize(1920, 1080) << 3.0 << "— 2.25";
        QTest::newRow("800 x 480 at 1") << QSize(800, 480) << 1.0 << "";
        QTest::newRow("800 x 480 at 1.25")
            << QSize(800, 480) << 1.25 << "не помещается и обычный размер";
    }
    void chosenScaleForAScreen() {
        QFETCH(QSize, screen);
        QFETCH(double, chosen);
        QFETCH(QString, refusal);
        StartOptions o;
        o.Projector = true;
        o.Scale = chosen;
        const QRect rect(QPoint(0, 0), screen);
        const ProjectorStart start = ChooseProjectorStart(o, rect, rect);
        QCOMPARE(start.Refused, !refusal.isEmpty());
        if (refusal.isEmpty()) {
            QCOMPARE(start.Scale, chosen);
            QVERIFY(start.Note.isEmpty());
            return;
        }
        QVERIFY2(start.Note.contains(refusal), qPrintable(start.Note));
        QVERIFY2(
            start.Note.contains(QStringLiteral("%1 × %2").arg(screen.width()).arg(screen.height())),
            qPrintable(start.Note));
        QVERIFY2(start.Note.contains(QString::number(chosen)), qPrintable(start.Note));
    }

    // The program on an offscreen 1024 x 768 screen: a chosen scale too large for it ends the
    // program before any window, with status 2 and the scale that fits; one that fits is shown.
    void programRefusesAScaleTooLarge_data() {
        QTest::addColumn<QString>("option");
        QTest::addColumn<int>("status");
        QTest::newRow("4") << "--projector=4" << 2;
        QTest::newRow("1.75") << "--projector=1.75" << 2;
        QTest::newRow("1.5") << "--projector=1.5" << 0;
    }
    void programRefusesAScaleTooLarge() {
        QFETCH(QString, option);
        QFETCH(int, status);
        const ChildRun run = RunChild(QSize(1024, 768), {option});
        QCOMPARE(run.Status, status);
        if (status == 0) {
            QVERIFY2(run.Out.startsWith(QStringLiteral("scale 1.5\n")), qPrintable(run.Out));
            QVERIFY2(run.Err.isEmpty() || !run.Err.contains(QStringLiteral("kinemor:")),
                     qPrintable(run.Err));
            return;
        }
        QVERIFY(run.Out.isEmpty());
        QVERIFY2(run.Err.contains(QStringLiteral("--projector=1.5")), qPrintable(run.Err));
        QVERIFY2(run.Err.contains(QStringLiteral("1024 × 768")), qPrintable(run.Err));
    }

    // Beside the main window when there is room, else over the least of the drawing surface.
    void placement_data() {
        QTest::addColumn<QRect>("room");
        QTest::addColumn<QRect>("mainFrame");
        QTest::addColumn<QSize>("frame");
        QTest::addColumn<QPoint>("at");
        const QRect main(100, 50, 630, 460);
        QTest::newRow("right of it")
            << QRect(0, 0, 1920, 1040) << main << QSize(500, 400) << QPoint(730, 50);
        QTest::newRow("left of it") << QRect(0, 0, 1200, 1040) << QRect(620, 50, 630, 460)
                                    << QSize(500, 400) << QPoint(120, 50);
        QTest::newRow("below it") << QRect(0, 0, 1000, 1040) << main << QSize(500, 400)
                                  << QPoint(100, 510);
        QTest::newRow("right, kept on the screen")
            << QRect(0, 0, 1920, 500) << main << QSize(500, 480) << QPoint(730, 20);
    }
    void placement() {
        QFETCH(QRect, room);
        QFETCH(QRect, mainFrame);
        QFETCH(QSize, frame);
        QFETCH(QPoint, at);
        const QRect surface(mainFrame.topLeft() + QPoint(4, 50), QSize(359, 354));
        QCOMPARE(PlaceInstruments(room, mainFrame, surface, frame), at);
    }

    // No room beside: the window covers as little of the surface as any place in the room.
    void placementCoversLeastSurface() {
        const QRect room(0, 0, 1024, 720);
        const QRect mainFrame(200, 150, 630, 460);
        const QRect surface(204, 200, 359, 354);
        const QSize frame(450, 420);
        const QPoint at = PlaceInstruments(room, mainFrame, surface, frame);
        const QRect window(at, frame);
        QVERIFY(room.contains(window));
        // Right of the surface there is a strip 1024 - 563 = 461 wide: the window fits in it.
        QVERIFY(!window.intersects(surface));
    }

    // Within a run the window comes back where the user left it, the first place forgotten.
    void instrumentsReopenWhereLeft() {
        StartedProgram program;
        QVERIFY(program.ShowActive());
        QAction* open = program.main->findChild<QAction*>(QStringLiteral("N30"));
        TFormInstruments& instruments = program.windows->Instruments();
        open->trigger();
        QVERIFY(QTest::qWaitForWindowExposed(&instruments));
        const QPoint left = instruments.pos() + QPoint(37, 23);
        instruments.move(left);
        instruments.close();
        QVERIFY(!instruments.isVisible());
        open->trigger();
        QVERIFY(QTest::qWaitForWindowExposed(&instruments));
        QCOMPARE(instruments.pos(), left);
    }

    // At the projector size on a projector's screens the main window and the whole window of
    // "Приборы", graph included, lie on the screen, at 1.5 times the normal size or more.
    void windowsFitTheScreen_data() {
        QTest::addColumn<QSize>("screen");
        QTest::newRow("1024 x 768") << QSize(1024, 768);
        QTest::newRow("1280 x 800") << QSize(1280, 800);
    }
    void windowsFitTheScreen() {
        QFETCH(QSize, screen);
        const ChildRun run = RunChild(screen, {"--projector"});
        QVERIFY2(run.Status == 0, qPrintable(run.Out + run.Err));
        QVERIFY2(run.Out.startsWith(QStringLiteral("scale 1.5\n")), qPrintable(run.Out));
        QVERIFY2(!run.Err.contains(QStringLiteral("kinemor:")), qPrintable(run.Err));
    }

    // A screen too small even for the normal size: the program starts at it and says so.
    void tooSmallScreenStartsAtNormalSize() {
        const ChildRun run = RunChild(QSize(800, 480), {"--projector"});
        QVERIFY2(run.Out.startsWith(QStringLiteral("scale 1\n")), qPrintable(run.Out + run.Err));
        QVERIFY(run.Err.contains(QStringLiteral("800 × 480")));
    }

    // The program itself: an option it does not know, or a scale out of range, ends it with
    // status 2 and a message, before any window.
    void programRefusesBadOptions_data() {
        QTest::addColumn<QString>("option");
        QTest::newRow("unknown") << "--frobnicate";
        QTest::newRow("out of range") << "--projector=9";
    }
    void programRefusesBadOptions() {
        QFETCH(QString, option);
        const ChildRun run = RunChild(QSize(1024, 768), {option});
        QCOMPARE(run.Status, 2);
        QVERIFY2(run.Err.contains(option.section(QLatin1Char('='), -1)), qPrintable(run.Err));
        QVERIFY(run.Out.isEmpty());
    }
};

int main(int argc, char** argv) {
    return ChildOrTests<ProjectorSizeTest>(argc, argv, Child);
}
#include "test_projector_size.moc"
