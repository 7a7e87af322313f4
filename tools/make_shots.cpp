// The pictures of the user's guide (docs/guide.ru.md), taken from the program's real windows.
//
//   kinemor_shots <folder for the PNG files>   (run in the build folder, beside the sprite files)
//
// Starts the windows offscreen with a scripted random source and a clock that never moves, so
// every renewal draws the same bodies with the same sprites and runs the same number of
// sub-steps; then goes through the program the way a user does (the notice's "Ok", the menu
// items, the transport buttons, the "..." buttons) and grabs each state. Runs are driven by
// calling the tick handler in a loop, as the timer would, so that a picture does not depend on
// the machine's speed. A window manager would put a title bar above each window; the offscreen
// platform has none, so a plain one with the window's real caption is drawn here.
//
// `bash scripts/shots` builds this program and renews docs/images/.

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QGroupBox>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPainter>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <memory>
#include <utility>
#include <vector>

#include "core/model/RandomSource.h"
#include "core/run/TimeOfDay.h"
#include "ui/about/AboutWindow.h"
#include "ui/about/ClipPlayer.h"
#include "ui/about/StartupNotice.h"
#include "ui/instruments/InstrumentsPlacement.h"
#include "ui/instruments/InstrumentsWindow.h"
#include "ui/main/MainWindow.h"
#include "ui/panel/VectorEditor.h"
#include "ui/start/KinemorApplication.h"
#include "ui/start/ProgramWindows.h"
#include "ui/start/StartOptions.h"

using namespace kinemor;

namespace {

// Draws the scripted values in order, then 0.
class ScriptedDraws : public RandomSource {
  public:
    std::deque<int> Script;
    int Below(int n) override {
        if (Script.empty()) return 0;
        const int v = Script.front();
        Script.pop_front();
        return v < n ? v : 0;
    }
};

// Every tick seems to take no time, so SubSteps climbs by 10 a tick on any machine.
class StillClock : public TimeOfDay {
  public:
    int NowMs() override { return 0; }
};

// One body's draws, in the order body creation takes them: a and b for X, Y and Z (each
// coordinate is a / (b + 1)), the charge, then the sprite (0 to 2 for obj1.bmp to obj3.bmp).
void Body(ScriptedDraws& random, int x, int y, int z, int charge, int sprite) {
    random.Script.insert(random.Script.end(), {x, 0, y, 0, z, 0, charge, sprite});
}

// The six experiments' bodies (their places are overwritten by the experiments), then the
// start-up body: red suns, blue planets, a green and a blue thrown ball.
void ScriptTheDraws(ScriptedDraws& random) {
    Body(random, 0, 0, 0, 0, 0); // orbit in YZ: the heavy body
    Body(random, 0, 0, 0, 0, 1); //   the light one
    Body(random, 0, 0, 0, 0, 2); // throw at an angle
    Body(random, 0, 0, 0, 0, 1); // vertical throw
    Body(random, 0, 0, 0, 0, 0); // two bodies in YZ
    Body(random, 0, 0, 0, 0, 2);
    Body(random, 0, 0, 0, 0, 0); // orbit in XZ
    Body(random, 0, 0, 0, 0, 1);
    Body(random, 0, 0, 0, 0, 0); // two bodies in XZ
    Body(random, 0, 0, 0, 0, 2);
    Body(random, 40, 60, 80, 3, 0); // the working scene's body 1 at (40, 60, 80)
}

void Wait(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

template <typename T> T* Find(QObject& parent, const char* name) {
    T* child = parent.findChild<T*>(QString::fromLatin1(name));
    if (!child) {
        std::fprintf(stderr, "kinemor_shots: no control named %s\n", name);
        std::exit(1);
    }
    return child;
}

constexpr int TitleHeight = 22;

// A window as a desktop shows it: a plain title bar with its caption above its client area.
QImage Framed(QWidget& window) {
    const QImage client = window.grab().toImage();
    QImage framed(client.width() + 2, client.height() + TitleHeight + 1, QImage::Format_RGB32);
    const QColor frame(0x3c, 0x5a, 0x82);
    framed.fill(frame);
    QPainter p(&framed);
    p.drawImage(1, TitleHeight, client);
    QFont font = window.font();
    font.setPixelSize(12);
    font.setBold(true);
    p.setFont(font);
    p.setPen(Qt::white);
    p.drawText(QRect(8, 0, framed.width() - 16, TitleHeight), Qt::AlignLeft | Qt::AlignVCenter,
               window.windowTitle());
    return framed;
}

// Windows laid over each other at their places on the screen, the first one underneath; the
// picture is the first window's frame.
QImage OnScreen(QWidget& under, const std::vector<std::pair<QWidget*, bool>>& over) {
    QImage picture = Framed(under);
    QPainter p(&picture);
    const QPoint origin = under.geometry().topLeft();
    for (const auto& [window, titled] : over) {
        const QPoint at = window->geometry().topLeft() - origin;
        if (titled)
            p.drawImage(at + QPoint(0, 0), Framed(*window));
        else
            p.drawImage(at + QPoint(1, TitleHeight), window->grab().toImage());
    }
    return picture;
}

// A window drawn at a scale, as the program at that scale shows it, with its title bar.
QImage FramedAtScale(QWidget& window, double scale) {
    QImage client(window.size() * scale, QImage::Format_RGB32);
    client.setDevicePixelRatio(scale);
    window.render(&client);
    client.setDevicePixelRatio(1);
    const int title = static_cast<int>(TitleHeight * scale);
    QImage framed(client.width() + 2, client.height() + title + 1, QImage::Format_RGB32);
    framed.fill(QColor(0x3c, 0x5a, 0x82));
    QPainter p(&framed);
    p.drawImage(1, title, client);
    QFont font = window.font();
    font.setPixelSize(static_cast<int>(12 * scale));
    font.setBold(true);
    p.setFont(font);
    p.setPen(Qt::white);
    p.drawText(QRect(8, 0, framed.width() - 16, title), Qt::AlignLeft | Qt::AlignVCenter,
               window.windowTitle());
    return framed;
}

// A projector's screen of the given size with the program at a scale: the main window near the
// top left, "Приборы" where the program places it (PlaceInstrumentsClear: clear of the menu bar,
// the tool bar and the transport panel, whole or in its compact form), a panel at the bottom.
QImage ProjectorScreen(TMain& main, TFormInstruments& instruments, QSize screen, double scale) {
    QImage picture(screen, QImage::Format_RGB32);
    picture.fill(QColor(0x2e, 0x34, 0x36));
    QPainter p(&picture);
    p.fillRect(
        QRect(0, screen.height() - DesktopPanelAllowance, screen.width(), DesktopPanelAllowance),
        QColor(0x20, 0x20, 0x20));
    const QImage mainPicture = FramedAtScale(main, scale);
    const QPoint mainAt(8, 4);
    p.drawImage(mainAt, mainPicture);
    const QRect room = RoomOnScreen(QRect(QPoint(), screen), QRect(QPoint(), screen));
    const int title = static_cast<int>(TitleHeight * scale);
    const auto onPicture = [&](const QWidget* w) {
        return QRect(mainAt + QPoint(1, title) + w->mapTo(&main, QPoint()) * scale,
                     w->size() * scale);
    };
    const std::vector<QRect> keep = {onPicture(main.menuBar()),
                                     onPicture(Find<QWidget>(main, "ToolBar1")),
                                     onPicture(Find<QWidget>(main, "GroupBox2"))};
    const QSize frame(2, title + 1);
    instruments.Arrange(false, scale);
    const QSize whole = instruments.minimumSizeHint() * scale + frame;
    instruments.Arrange(true, scale);
    const QSize least = instruments.minimumSizeHint() * scale + frame;
    const InstrumentsPlace place =
        PlaceInstrumentsClear(room, QRect(mainAt, mainPicture.size()),
                              onPicture(Find<QWidget>(main, "Image1")), keep, whole, least);
    instruments.Arrange(place.Compact, scale);
    instruments.resize((place.Frame - frame) / scale);
    p.drawImage(place.At, FramedAtScale(instruments, scale));
    instruments.Arrange(false, 1);
    instruments.resize(instruments.minimumSizeHint());
    return picture;
}

class Shots {
  public:
    explicit Shots(QString folder) : folder_(std::move(folder)) {}
    void Save(const QImage& picture, const char* name) {
        const QString path = QDir(folder_).filePath(QString::fromLatin1(name));
        // Quality 0 is the PNG writer's strongest compression.
        if (!picture.save(path, "PNG", 0)) {
            std::fprintf(stderr, "kinemor_shots: cannot write %s\n", qPrintable(path));
            ok_ = false;
            return;
        }
        std::printf("%s %dx%d\n", qPrintable(path), picture.width(), picture.height());
    }
    bool Ok() const { return ok_; }

  private:
    QString folder_;
    bool ok_ = true;
};

// A run of the given number of ticks from the forward-play button; the timer stays off, the
// loop below is it.
void Run(TMain& main, int ticks) {
    Find<QAbstractButton>(main, "Play_")->click();
    QTimer* timer = Find<QTimer>(main, "Play_On_Timer");
    timer->stop();
    for (int i = 0; i < ticks; ++i) {
        // With no time passing, the measured cost of a sub-step would be nil and a change of the
        // number of bodies would rescale SubSteps to its ceiling: the pictures keep the climb of
        // 10 a tick instead.
        main.model().Work = TTickWork{};
        main.Play_On_TimerTimer();
        timer->stop();
    }
}

void Experiment(TMain& main, const char* item) {
    Find<QAction>(main, item)->trigger();
}

// Types over a field's text and confirms it with Enter, as a user would.
void Type(QWidget& window, const char* field, const QString& text) {
    auto* edit = Find<QLineEdit>(window, field);
    edit->setFocus(Qt::MouseFocusReason);
    edit->selectAll();
    QTest::keyClicks(edit, text);
    QTest::keyClick(edit, Qt::Key_Return);
}

void Choose(TMain& main, int entry) {
    QComboBox* selector = Find<QComboBox>(main, "ComboBox1");
    selector->setCurrentIndex(entry);
    emit selector->activated(entry);
}

// A control of the picture and what the label beside it says.
struct Callout {
    QRect Where;
    QString Text;
    // In SideLabelled: -1 left, 1 right, 0 after the control's place. In BelowLabelled: the row
    // of the name under the bar, so that no line crosses a name.
    int Place = 0;
};

QRect PlaceIn(QWidget& control, QWidget& in, int scale) {
    const QRect r(control.mapTo(&in, QPoint(0, 0)), control.size());
    return QRect(r.topLeft() * scale, r.size() * scale);
}

constexpr int LabelHeight = 18;

QFont LabelFont(const QWidget& from) {
    QFont font = from.font();
    font.setPixelSize(13);
    return font;
}

// A part of a window enlarged, with the name of each control written beside it, left or right
// after the side the control stands on, and a line from the name to the control.
QImage SideLabelled(const QImage& part, const std::vector<Callout>& callouts, const QWidget& from,
                    int columnWidth) {
    std::vector<Callout> left, right;
    for (const Callout& c : callouts) {
        const bool onLeft = c.Place != 0 ? c.Place < 0 : c.Where.center().x() < part.width() / 2;
        (onLeft ? left : right).push_back(c);
    }
    // Of two controls at one height, the one farther from the names gets the upper name, so
    // the lines do not cross.
    auto order = [](bool onLeft) {
        return [onLeft](const Callout& a, const Callout& b) {
            if (a.Where.center().y() != b.Where.center().y())
                return a.Where.center().y() < b.Where.center().y();
            return onLeft ? a.Where.center().x() > b.Where.center().x()
                          : a.Where.center().x() < b.Where.center().x();
        };
    };
    std::sort(left.begin(), left.end(), order(true));
    std::sort(right.begin(), right.end(), order(false));
    const int rows = static_cast<int>(std::max(left.size(), right.size()));
    const int height = std::max(part.height(), rows * (LabelHeight + 8)) + 16;
    QImage picture(part.width() + 2 * columnWidth, height, QImage::Format_RGB32);
    picture.fill(Qt::white);
    QPainter p(&picture);
    const int top = (height - part.height()) / 2;
    p.drawImage(columnWidth, top, part);
    p.setFont(LabelFont(from));
    p.setRenderHint(QPainter::Antialiasing);
    auto column = [&](const std::vector<Callout>& list, bool onLeft) {
        const int n = static_cast<int>(list.size());
        for (int i = 0; i < n; ++i) {
            const int y = (height * (2 * i + 1)) / (2 * n);
            const QRect text(onLeft ? 4 : columnWidth + part.width() + 12, y - LabelHeight / 2,
                             columnWidth - 16, LabelHeight);
            p.setPen(Qt::black);
            p.drawText(text, (onLeft ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter,
                       list[i].Text);
            const QPoint target = list[i].Where.center() + QPoint(columnWidth, top);
            p.setPen(QPen(QColor(0xc0, 0x20, 0x20), 2));
            p.drawLine(QPoint(onLeft ? columnWidth - 8 : columnWidth + part.width() + 8, y),
                       target);
            p.drawEllipse(target, 3, 3);
        }
    };
    column(left, true);
    column(right, false);
    return picture;
}

// The tool bar enlarged, with the names written under it in staggered rows.
QImage BelowLabelled(const QImage& part, const std::vector<Callout>& callouts,
                     const QWidget& from) {
    int Levels = 1;
    for (const Callout& c : callouts)
        Levels = std::max(Levels, c.Place + 1);
    const int height = part.height() + 20 + Levels * (LabelHeight + 6);
    QImage picture(part.width() + 200, height, QImage::Format_RGB32);
    picture.fill(Qt::white);
    QPainter p(&picture);
    p.drawImage(0, 0, part);
    p.setFont(LabelFont(from));
    for (const Callout& c : callouts) {
        const int y = part.height() + 12 + c.Place * (LabelHeight + 6);
        p.setPen(QPen(QColor(0xc0, 0x20, 0x20), 2));
        p.drawLine(c.Where.center().x(), c.Where.bottom() - 4, c.Where.center().x(), y + 2);
        p.setPen(Qt::black);
        p.drawText(QRect(c.Where.center().x() - 4, y, 400, LabelHeight),
                   Qt::AlignLeft | Qt::AlignVCenter, c.Text);
    }
    return picture;
}

// The lesson on the angle that throws farthest: three throws at 40 m/s, at 30°, 45° and 60°,
// with the marks, the kept paths and the graphs of the shown body.
void AnglesLesson(TMain& main, ProgramWindows& w, Shots& shots) {
    Experiment(main, "N17");
    QAction* trails = Find<QAction>(main, "N27");
    trails->setChecked(true);
    Find<QAction>(main, "N32")->setChecked(true);
    Find<QAction>(main, "N33")->setChecked(true);
    Find<QAction>(main, "N30")->trigger();
    TFormInstruments& instruments = w.Instruments();
    QComboBox* graphChoice = Find<QComboBox>(instruments, "GraphChoice");
    graphChoice->setCurrentIndex(1); // «Высота Z»
    const std::pair<const char*, const char*> throws[] = {
        {"34,641", "20"}, {"28,2843", "28,2843"}, {"20", "34,641"}};
    for (const auto& [vy, vz] : throws) {
        Find<QAbstractButton>(main, "Button3")->click();
        Wait(20);
        Type(w.FormV(), "Edit1", QStringLiteral("0"));
        Type(w.FormV(), "Edit2", QString::fromLatin1(vy));
        Type(w.FormV(), "Edit3", QString::fromLatin1(vz));
        Find<QAbstractButton>(w.FormV(), "Ok")->click();
        Find<QAbstractButton>(main, "ToolButton6")->click();
        Run(main, 92);
        if (vz != throws[2].second) Find<QAbstractButton>(main, "Stop")->click();
    }
    Find<QAbstractButton>(main, "Pause")->click();
    Wait(20);
    shots.Save(Framed(main), "angles.png");
    // The whole window, as on a screen with room beside the main window.
    instruments.Arrange(false, 1);
    instruments.resize(instruments.minimumSizeHint());
    Wait(20);
    shots.Save(Framed(instruments), "angles-height.png");
    graphChoice->setCurrentIndex(2); // «Скорости Vx, Vy, Vz»
    Wait(20);
    shots.Save(Framed(instruments), "angles-velocities.png");
    shots.Save(ProjectorScreen(main, instruments, QSize(1024, 768), 1.5), "angles-projector.png");
    graphChoice->setCurrentIndex(0);
    Find<QAbstractButton>(main, "Stop")->click();
    instruments.close();
    Find<QAction>(main, "N33")->setChecked(false);
    Find<QAction>(main, "N32")->setChecked(false);
    trails->setChecked(false);
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    KinemorApplication app(argc, argv);
    UseProgramFont(app);
    // --lesson renews the pictures up to the lesson's only, the long runs after it left out;
    // --angles the pictures of the lesson on the angle of a throw alone.
    const bool lessonOnly = argc == 3 && std::strcmp(argv[2], "--lesson") == 0;
    const bool anglesOnly = argc == 3 && std::strcmp(argv[2], "--angles") == 0;
    if (argc != 2 && !lessonOnly && !anglesOnly) {
        std::fprintf(stderr,
                     "usage: kinemor_shots <folder for the PNG files> [--lesson | --angles]\n");
        return 2;
    }
    const QString folder = QDir(QString::fromLocal8Bit(argv[1])).absolutePath();
    QDir().mkpath(folder);
    int errors = 0;
    QString lastError;
    app.SetErrorSink([&errors, &lastError](const QString& text) {
        ++errors;
        lastError = text;
        std::fprintf(stderr, "kinemor_shots: error box: %s\n", qPrintable(text));
    });
    // The sprites and the clip lie beside the program in the build folder.
    if (!QFile::exists(QStringLiteral("obj1.bmp")))
        QDir::setCurrent(QCoreApplication::applicationDirPath());

    ScriptedDraws random;
    ScriptTheDraws(random);
    StillClock clock;
    ProgramWindows w(random, clock);
    TMain& main = w.Main();
    main.show();
    Shots shots(folder);

    // The notice opens by itself shortly after start-up.
    for (int i = 0; i < 100 && !w.FormLogo().isVisible(); ++i)
        Wait(20);
    shots.Save(OnScreen(main, {{&w.FormLogo(), true}}), "notice.png");
    Find<QAbstractButton>(w.FormLogo(), "BitBtn1")->click();
    Wait(20);
    shots.Save(Framed(main), "main.png");
    main.activateWindow();
    if (anglesOnly) {
        AnglesLesson(main, w, shots);
        return shots.Ok() && errors == 0 ? 0 : 1;
    }
    if (!QTest::qWaitForWindowActive(&main)) {
        std::fprintf(stderr, "kinemor_shots: the main window never became active\n");
        return 1;
    }

    // The environment, chosen in the selector.
    QComboBox* selector = Find<QComboBox>(main, "ComboBox1");
    selector->setCurrentIndex(0);
    emit selector->activated(0);
    // Only its three rows: the rest of the box is empty then.
    QGroupBox* properties = Find<QGroupBox>(main, "GroupBox1");
    QWidget* lastRow = Find<QWidget>(main, "Button3");
    const int rowsEnd = lastRow->mapTo(properties, QPoint(0, lastRow->height())).y() + 12;
    shots.Save(properties->grab(QRect(0, 0, properties->width(), rowsEnd)).toImage(),
               "environment.png");
    selector->setCurrentIndex(1);
    emit selector->activated(1);

    // The control panel, twice as large, with the name of every control.
    QWidget* transport = Find<QWidget>(main, "GroupBox2");
    const int scale = 2;
    const QImage panelPart = transport->grab().toImage().scaled(
        transport->size() * scale, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    auto at = [&](const char* name, QWidget& in) {
        return PlaceIn(*Find<QWidget>(main, name), in, scale);
    };
    shots.Save(
        SideLabelled(panelPart,
                     {{at("_Step", *transport), QStringLiteral("медленнее / быстрее назад")},
                      {at("_Play", *transport), QStringLiteral("◀ назад")},
                      {at("Stop", *transport), QStringLiteral("■ стоп, к началу"), 1},
                      {at("Play_", *transport), QStringLiteral("▶ вперёд")},
                      {at("Step_", *transport), QStringLiteral("быстрее / медленнее назад")},
                      {at("Pause", *transport), QStringLiteral("пауза")},
                      {at("_Goto_", *transport), QStringLiteral("GoTo: не действует")},
                      {at("MaskTime", *transport), QStringLiteral("часы (сотые доли секунды)")},
                      {at("Steping", *transport), QStringLiteral("скорость показа, 1–9")}},
                     main, 230),
        "controls.png");

    // The tool bar, twice as large, up to its last button, with what each button does; the
    // two buttons without pictures are outlined, as they are invisible until the pointer is over
    // them.
    QWidget* bar = Find<QWidget>(main, "ToolBar1");
    QWidget* lastButton = Find<QWidget>(main, "ToolButton12");
    const int barEnd = lastButton->mapTo(bar, QPoint(lastButton->width() + 4, 0)).x();
    QImage barPart = bar->grab(QRect(0, 0, barEnd, bar->height()))
                         .toImage()
                         .scaled(barEnd * scale, bar->height() * scale, Qt::IgnoreAspectRatio,
                                 Qt::FastTransformation);
    {
        QPainter p(&barPart);
        p.setPen(QPen(QColor(0xc0, 0x20, 0x20), 1, Qt::DashLine));
        for (const char* name : {"ToolButton11", "ToolButton12"})
            p.drawRect(at(name, *bar).adjusted(2, 2, -3, -3));
    }
    shots.Save(
        BelowLabelled(barPart,
                      {{at("ToolButton1", *bar), QStringLiteral("Новый: не действует"), 3},
                       {at("ToolButton3", *bar), QStringLiteral("Открыть: вернуть снимок"), 2},
                       {at("ToolButton6", *bar), QStringLiteral("Сохранить: снимок"), 1},
                       {at("ToolButton4", *bar), QStringLiteral("не действует"), 0},
                       {at("ToolButton7", *bar), QStringLiteral("не действует"), 2},
                       {at("ToolButton8", *bar), QStringLiteral("не действует"), 1},
                       {at("ToolButton2", *bar), QStringLiteral("не действует"), 0},
                       {at("ToolButton10", *bar), QStringLiteral("Добавить тело"), 2},
                       {at("ToolButton11", *bar), QStringLiteral("снимок, как дискета"), 1},
                       {at("ToolButton12", *bar), QStringLiteral("вернуть снимок, как папка"), 0}},
                      main),
        "toolbar.png");

    // The guide's lesson, on the start-up scene: a horizontal throw from 100 m.
    Find<QAbstractButton>(main, "Stop")->click();
    Choose(main, 1);
    Type(main, "Editt4", QStringLiteral("0"));
    Type(main, "Editt5", QStringLiteral("-100"));
    Type(main, "Editt6", QStringLiteral("100"));
    Find<QAbstractButton>(main, "Button3")->click();
    Wait(20);
    Type(w.FormV(), "Edit1", QStringLiteral("0"));
    Type(w.FormV(), "Edit2", QStringLiteral("25"));
    Type(w.FormV(), "Edit3", QStringLiteral("0"));
    shots.Save(OnScreen(main, {{&w.FormV(), true}}), "lesson-velocity.png");
    Find<QAbstractButton>(w.FormV(), "Ok")->click();
    Choose(main, 0);
    Type(main, "Editt1", QStringLiteral("9,8"));
    Choose(main, 1);
    Find<QAbstractButton>(main, "ToolButton6")->click();
    Find<QAction>(main, "N27")->setChecked(true);
    Find<QAction>(main, "N30")->trigger();
    shots.Save(Framed(main), "lesson-ready.png");
    Run(main, 40);
    Find<QAbstractButton>(main, "Pause")->click();
    Wait(20);
    shots.Save(Framed(main), "lesson-paused.png");
    // The whole window, as on a screen with room beside the main window.
    w.Instruments().Arrange(false, 1);
    w.Instruments().resize(w.Instruments().minimumSizeHint());
    Wait(20);
    shots.Save(Framed(w.Instruments()), "lesson-instruments.png");
    // The same moment on a 1024 x 768 projector at the projector size.
    shots.Save(ProjectorScreen(main, w.Instruments(), QSize(1024, 768), 1.5), "projector.png");
    Find<QAbstractButton>(main, "Stop")->click();
    w.Instruments().close();
    Find<QAction>(main, "N27")->setChecked(false);
    if (lessonOnly) return shots.Ok() && errors == 0 ? 0 : 1;

    // The error box: a text pasted into the charge field that is not a number.
    main.activateWindow();
    if (!QTest::qWaitForWindowActive(&main)) return 1;
    auto* charge = Find<QLineEdit>(main, "Editt2");
    charge->setFocus(Qt::MouseFocusReason);
    charge->setText(QStringLiteral("12 Кл"));
    Find<QWidget>(main, "Play_")->setFocus(Qt::TabFocusReason);
    if (lastError.isEmpty()) {
        std::fprintf(stderr, "kinemor_shots: the pasted text raised no error\n");
        return 1;
    }
    --errors;
    {
        QMessageBox box(QMessageBox::Critical, QStringLiteral("Кинемор"), lastError,
                        QMessageBox::Ok, &main);
        box.show();
        Wait(20);
        box.move(main.geometry().center() - QPoint(box.width() / 2, box.height() / 2));
        shots.Save(OnScreen(main, {{&box, true}}), "error.png");
    }
    Find<QAbstractButton>(main, "Stop")->click();

    // The "Опыты..." menu, opened from the menu bar.
    QMenu* experiments = Find<QMenu>(main, "N16");
    main.menuBar()->setActiveAction(experiments->menuAction());
    Wait(50);
    shots.Save(OnScreen(main, {{experiments, false}}), "experiments-menu.png");
    experiments->hide();
    main.menuBar()->setActiveAction(nullptr);
    Wait(20);

    // The orbit in YZ, four seconds into the run (a whole turn takes about 24).
    Experiment(main, "N26");
    Run(main, 50);
    shots.Save(Framed(main), "orbit.png");
    Find<QAbstractButton>(main, "Stop")->click();

    // The throw at an angle: its body's velocity in the vector editor, then the flight.
    Experiment(main, "N17");
    Find<QAbstractButton>(main, "Button3")->click();
    Wait(20);
    shots.Save(OnScreen(main, {{&w.FormV(), true}}), "vector-editor.png");
    Find<QAbstractButton>(w.FormV(), "Cancel")->click();
    Run(main, 40);
    shots.Save(Framed(main), "throw.png");
    Find<QAbstractButton>(main, "Stop")->click();

    // The vertical throw after it has come down through the floor: the grid lies over the body.
    Experiment(main, "N18");
    Run(main, 115);
    Find<QAbstractButton>(main, "Pause")->click();
    shots.Save(Framed(main), "below-floor.png");
    // The same, four times larger around the body: the grid lines cross it.
    const TObj& ball = main.model().Scene.Objs(1);
    const QImage surface = Find<QWidget>(main, "Image1")->grab().toImage();
    const QRect around(ball.ScrX + ball.CurW / 2 - 25, ball.ScrY + ball.CurH / 2 - 25, 50, 50);
    shots.Save(surface.copy(around).scaled(200, 200, Qt::IgnoreAspectRatio, Qt::FastTransformation),
               "below-floor-zoom.png");
    Find<QAbstractButton>(main, "Stop")->click();

    // The pair circling in YZ ten seconds into the run, and the orbit in XZ five seconds in.
    Experiment(main, "N19");
    Run(main, 125);
    shots.Save(Framed(main), "pair.png");
    Find<QAbstractButton>(main, "Stop")->click();
    Experiment(main, "N20");
    Run(main, 60);
    shots.Save(Framed(main), "orbit-xz.png");
    Find<QAbstractButton>(main, "Stop")->click();

    // The instruments of "Сервис": the throw's parabola traced to the ground, the orbit with its
    // path and velocity arrows, and the instruments window during the vertical throw.
    QAction* trails = Find<QAction>(main, "N27");
    QAction* arrows = Find<QAction>(main, "N28");
    Experiment(main, "N17");
    trails->setChecked(true);
    Run(main, 104);
    shots.Save(Framed(main), "trails-throw.png");
    Find<QAbstractButton>(main, "Stop")->click();
    Experiment(main, "N26");
    arrows->setChecked(true);
    Run(main, 120);
    shots.Save(Framed(main), "orbit-arrows.png");
    Find<QAbstractButton>(main, "Stop")->click();
    trails->setChecked(false);
    arrows->setChecked(false);
    Experiment(main, "N18");
    Find<QAction>(main, "N30")->trigger();
    TFormInstruments& instruments = w.Instruments();
    Run(main, 70);
    Wait(20);
    shots.Save(Framed(instruments), "instruments.png");
    Find<QAbstractButton>(main, "Stop")->click();
    instruments.close();

    AnglesLesson(main, w, shots);

    // The About window, a few frames into its clip.
    Find<QAction>(main, "N11")->trigger();
    Animate* player = Find<Animate>(w.FormAbout(), "Animate1");
    player->Stop();
    for (int i = 0; i < 4; ++i)
        player->NextFrame();
    Wait(20);
    shots.Save(Framed(w.FormAbout()), "about.png");
    Find<QAbstractButton>(w.FormAbout(), "BitBtn1")->click();

    if (errors > 0) {
        std::fprintf(stderr, "kinemor_shots: %d error boxes came up\n", errors);
        return 1;
    }
    return shots.Ok() ? 0 : 1;
}
