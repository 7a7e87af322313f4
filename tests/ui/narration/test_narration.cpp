// What a screen reader is told of a run while "Сервис" → "Озвучивать опыт" is checked: every
// announcement as the accessibility bridge receives it (the notice's name, then its showing),
// in order and at its pace on the scripted clock, and nothing while the item is unchecked. And
// the instruments window by keyboard and ear.
#include <QAccessible>
#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QtTest>
#include <cmath>
#include <limits>
#include <private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

#include "core/measure/RunEvents.h"
#include "core/text/SpokenText.h"
#include "support/AppTest.h"
#include "support/StartedProgram.h"
#include "ui/instruments/InstrumentsWindow.h"
#include "ui/narration/Narration.h"

using namespace kinemor;

namespace {

// One announcement and the wall time of the tick or command it came with.
struct Heard {
    QString text;
    int atMs;
};

// What the accessibility bridge is handed; the test's update handler fills it.
struct Ear {
    QList<Heard> heard;
    int nowMs = 0;
    int others = 0;                 // showings of anything but the notice
    QMap<QString, int> textChanges; // text events, by the object name of their field
};
Ear* ear = nullptr;

void Listen(QAccessibleEvent* event) {
    if (!ear) return;
    const QAccessible::Event type = event->type();
    if (type == QAccessible::TextUpdated || type == QAccessible::TextInserted ||
        type == QAccessible::TextRemoved)
        ++ear->textChanges[event->object() ? event->object()->objectName() : QString()];
    if (type != QAccessible::ObjectShow) return;
    auto* notice = qobject_cast<NarrationNotice*>(event->object());
    if (!notice) {
        ++ear->others;
        return;
    }
    QAccessibleInterface* face = event->accessibleInterface();
    QVERIFY(face != nullptr);
    // Said as a notification, whose showing Orca speaks wherever the focus is.
    QCOMPARE(face->role(), QAccessible::Notification);
    ear->heard << Heard{face->text(QAccessible::Name), ear->nowMs};
}

struct Program : StartedProgram {
    Ear heard;
    Program() {
        ear = &heard;
        QAccessible::installUpdateHandler(Listen);
        // As when a screen reader listens: only then does Qt hand on the events.
        QGuiApplicationPrivate::platformIntegration()->accessibility()->setActive(true);
    }
    ~Program() {
        QGuiApplicationPrivate::platformIntegration()->accessibility()->setActive(false);
        QAccessible::installUpdateHandler(nullptr);
        ear = nullptr;
    }
    QAction* Item(const char* name) { return main->findChild<QAction*>(QLatin1String(name)); }
    void Narrate(bool on) { Item("N31")->setChecked(on); }
    // A command at wall time ms.
    void Press(const char* button, int ms) {
        clock.Times = {ms};
        heard.nowMs = ms;
        Find(QLatin1String(button))->click();
    }
    // Ticks 80 ms apart from wall time ms on, each taking 5 ms.
    int Run(int ticks, int ms) {
        for (int i = 0; i < ticks; ++i, ms += 80) {
            clock.Times = {ms, ms + 5};
            heard.nowMs = ms;
            main->Play_On_TimerTimer();
        }
        return ms;
    }
    // Experiment 3 narrated from its start for 120 ticks: the body rises, stops at its top and
    // falls through the floor.
    void RunThrow() {
        Item("N18")->trigger();
        Narrate(true);
        Press("Play_", 1000);
        Run(120, 1080);
    }
    QStringList Texts() const {
        QStringList texts;
        for (const Heard& h : heard.heard)
            texts << h.text;
        return texts;
    }
};

int IndexOf(const QStringList& texts, const QString& start, int from = 0) {
    for (int i = from; i < texts.size(); ++i)
        if (texts[i].startsWith(start)) return i;
    return -1;
}

bool IsReport(const QString& text) {
    return text.startsWith(QStringLiteral("высота "));
}

int Speaking(const QString& text) {
    const QByteArray bytes = text.toUtf8();
    return SpeakingMs(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

} // namespace

class NarrationTest : public QObject {
    Q_OBJECT
  private slots:
    void itemInService();
    void throwIsNarrated();
    void reportsKeepTheirPace();
    void nothingWhenUnchecked_data();
    void nothingWhenUnchecked();
    void commands_data();
    void commands();
    void sameCommandWithinHalfASecondWaits();
    void shownBodyOfAHundred();
    void unknownValues();
    void narrationDrawsNothing();
    void eventsAsTheyHappened_data();
    void eventsAsTheyHappened();
    void playFromAHaltStartsAfresh_data();
    void playFromAHaltStartsAfresh();
    void playFromAHaltForgetsTheApproach_data();
    void playFromAHaltForgetsTheApproach();
    void panelTellsOnlyWhatChanges();
    void instrumentsByTab();
    void instrumentsSpoken();
};

void NarrationTest::itemInService() {
    Program p;
    QAction* item = p.Item("N31");
    QVERIFY(item != nullptr);
    QCOMPARE(item->text(), QStringLiteral("Озвучивать опыт"));
    QVERIFY(item->isCheckable());
    QVERIFY(!item->isChecked());
    QMenu* service = p.main->findChild<QMenu*>("N3");
    // After "Приборы...", before the items of the marks and the kept paths.
    const int at = static_cast<int>(service->actions().indexOf(item));
    QCOMPARE(at, 4);
    QAccessibleInterface* menu = QAccessible::queryAccessibleInterface(service);
    QAccessibleInterface* spoken = menu->child(at);
    QCOMPARE(spoken->text(QAccessible::Name), QStringLiteral("Озвучивать опыт"));
    QVERIFY(spoken->state().checkable);
    QVERIFY(!spoken->state().checked);
    // Nothing of the narration exists until it is first turned on.
    QVERIFY(p.main->findChild<NarrationNotice*>() == nullptr);
}

void NarrationTest::throwIsNarrated() {
    Program p;
    p.RunThrow();
    const QStringList texts = p.Texts();
    QCOMPARE(texts.value(0), QStringLiteral("опыт идёт вперёд"));
    const int rising = IndexOf(texts, QStringLiteral("высота "));
    QVERIFY2(rising > 0 && texts[rising].endsWith(QStringLiteral("поднимается")),
             qPrintable(texts.join('\n')));
    const int top = IndexOf(texts, QStringLiteral("верхняя точка, высота 8"));
    QVERIFY2(top > rising, qPrintable(texts.join('\n')));
    const int falling = IndexOf(texts, QStringLiteral("высота "), top);
    QVERIFY2(falling > top && texts[falling].endsWith(QStringLiteral("падает")),
             qPrintable(texts.join('\n')));
    const int floor = IndexOf(texts, QStringLiteral("пересекает пол, вниз"));
    QVERIFY2(floor > falling, qPrintable(texts.join('\n')));
    // Every report before the top says it rises, every one after it that it falls.
    for (int i = 0; i < texts.size(); ++i)
        if (IsReport(texts[i]))
            QVERIFY2(texts[i].endsWith(i < top ? QStringLiteral("поднимается")
                                               : QStringLiteral("падает")),
                     qPrintable(texts[i]));
    // One top, one crossing, no lowest point and no approach: the body is alone.
    QCOMPARE(texts.filter(QStringLiteral("верхняя точка")).size(), 1);
    QCOMPARE(texts.filter(QStringLiteral("пересекает пол")).size(), 1);
    QCOMPARE(texts.filter(QStringLiteral("нижняя точка")).size(), 0);
    QCOMPARE(texts.filter(QStringLiteral("ближе всего")).size(), 0);
    QCOMPARE(p.heard.others, 0);
}

// A report follows the one before by 3 s, or by the time it takes to say what was said since
// when that is longer, and by at most a tick more; events come at once, with the tick they happen
// in. So the narration never falls silent for longer than that while the run goes.
void NarrationTest::reportsKeepTheirPace() {
    Program p;
    p.RunThrow();
    const QList<Heard>& heard = p.heard.heard;
    QStringList timed;
    for (const Heard& h : heard)
        timed << QString::number(h.atMs) + QStringLiteral(" ") + h.text;
    const QString all = timed.join('\n');
    int lastReport = -1;
    int busyUntil = 0;
    int reports = 0;
    for (int i = 0; i < heard.size(); ++i) {
        const Heard& h = heard[i];
        if (i > 0) {
            const int since = heard[i - 1].atMs;
            QVERIFY2(h.atMs - since <= std::max(NarrationIntervalMs, busyUntil - since) + 80,
                     qPrintable(all));
        }
        if (IsReport(h.text)) {
            ++reports;
            QVERIFY2(h.atMs >= busyUntil, qPrintable(all));
            if (lastReport >= 0)
                QVERIFY2(h.atMs - heard[lastReport].atMs >= NarrationIntervalMs, qPrintable(all));
            lastReport = i;
        }
        busyUntil = std::max(busyUntil, h.atMs) + Speaking(h.text);
    }
    QVERIFY2(reports >= 2, qPrintable(all));
    const int end = 1080 + 119 * 80;
    QVERIFY2(end - heard.last().atMs <=
                 std::max(NarrationIntervalMs, busyUntil - heard.last().atMs),
             qPrintable(all));
}

void NarrationTest::nothingWhenUnchecked_data() {
    QTest::addColumn<bool>("everChecked");
    QTest::newRow("never checked") << false;
    QTest::newRow("checked, then unchecked") << true;
}

void NarrationTest::nothingWhenUnchecked() {
    QFETCH(bool, everChecked);
    Program p;
    p.Item("N18")->trigger();
    if (everChecked) {
        p.Narrate(true);
        p.Narrate(false);
    }
    p.Press("Play_", 1000);
    int ms = p.Run(60, 1080);
    p.Press("Step_", ms);
    p.Press("Pause", ms + 1000);
    p.Press("Stop", ms + 2000);
    QCOMPARE(p.Texts(), QStringList());
    QCOMPARE(p.heard.others, 0);
}

void NarrationTest::commands_data() {
    QTest::addColumn<QStringList>("buttons");
    QTest::addColumn<QStringList>("said");
    QTest::newRow("pause") << QStringList{"Play_", "Pause"}
                           << QStringList{"опыт идёт вперёд", "пауза"};
    QTest::newRow("pause and go on")
        << QStringList{"Play_", "Pause", "Pause"}
        << QStringList{"опыт идёт вперёд", "пауза", "опыт продолжается"};
    QTest::newRow("speed while paused, then go on")
        << QStringList{"Play_", "Pause", "Step_", "Pause"}
        << QStringList{"опыт идёт вперёд", "пауза", "скорость демонстрации 2", "опыт продолжается"};
    // Pause before any run halts nothing that went, and after Stop it resumes nothing.
    QTest::newRow("Pause twice before any run") << QStringList{"Pause", "Pause"} << QStringList{};
    QTest::newRow("Pause after Stop")
        << QStringList{"Play_", "Pause", "Stop", "Pause"}
        << QStringList{"опыт идёт вперёд", "пауза",
                       "опыт закончен, сцена вернулась к началу: Объект 1, высота 0 метров, "
                       "скорость 41 метр в секунду, поднимается"};
    QTest::newRow("backward") << QStringList{"_Play"} << QStringList{"опыт идёт назад"};
    QTest::newRow("reversed after a pause")
        << QStringList{"Play_", "Pause", "_Play"}
        << QStringList{"опыт идёт вперёд", "пауза", "опыт идёт назад"};
    QTest::newRow("speed") << QStringList{"Play_", "Step_", "_Step", "_Step"}
                           << QStringList{"опыт идёт вперёд", "скорость демонстрации 2",
                                          "скорость демонстрации 1", "скорость демонстрации 1"};
    QTest::newRow("stop: the scene it went back to")
        << QStringList{"Play_", "Stop"}
        << QStringList{"опыт идёт вперёд",
                       "опыт закончен, сцена вернулась к началу: Объект 1, высота 0 метров, "
                       "скорость 41 метр в секунду, поднимается"};
}

// Commands a second apart, with the ticks between them left out.
void NarrationTest::commands() {
    QFETCH(QStringList, buttons);
    QFETCH(QStringList, said);
    Program p;
    p.Item("N18")->trigger();
    p.Narrate(true);
    int ms = 1000;
    for (const QString& b : buttons) {
        p.Press(b.toLatin1().constData(), ms);
        ms += 1000;
    }
    QCOMPARE(p.Texts(), said);
}

// The second speed step within half a second waits for it to pass, and then says the speed
// as it is by then.
void NarrationTest::sameCommandWithinHalfASecondWaits() {
    Program p;
    p.Narrate(true);
    p.Press("Step_", 1000);
    p.Press("Step_", 1200);
    p.Press("Step_", 1300);
    QCOMPARE(p.Texts(), QStringList{"скорость демонстрации 2"});
    // The half second is over when the held announcement's timer fires.
    p.clock.Times = {1500};
    QTRY_COMPARE(p.Texts(), (QStringList{"скорость демонстрации 2", "скорость демонстрации 4"}));
}

// Of 100 bodies the narration follows the shown one: its height, its closest approach.
void NarrationTest::shownBodyOfAHundred() {
    Program p;
    for (int i = 0; i < 99; ++i)
        p.main->ToolButton10Click();
    Model& m = p.m();
    QCOMPARE(m.Scene.Count, 100);
    m.Nature.g = 0;
    m.Nature.Gconst = 0;
    for (int k = 1; k <= 100; ++k) {
        m.Scene.Objs(k).Pos = {1000.0 + 1000.0 * k, 0, 500};
        m.Scene.Objs(k).V = {0, 0, 0};
    }
    // Body 50 at 300 m passes body 51 at 20 m/s, 4 m apart after 1 s: followed through the
    // sub-steps, the closest is said as it was, 4 m, not as the ticks at 0.96 s and 1.04 s have
    // it, 4.08 m.
    m.Scene.Objs(50).Pos = {-20, 0, 300};
    m.Scene.Objs(50).V = {20, 0, 0};
    m.Scene.Objs(51).Pos = {0, 4, 300};
    p.Choose(50);
    p.Narrate(true);
    p.Press("Play_", 1000);
    p.Run(40, 1080);
    const QStringList texts = p.Texts();
    QVERIFY2(texts.contains(QStringLiteral(
                 "высота 300 метров, скорость 20 метров в секунду, движется горизонтально")),
             qPrintable(texts.join('\n')));
    QVERIFY2(texts.contains(QStringLiteral("ближе всего к телу Объект 51, 4 метра")),
             qPrintable(texts.join('\n')));
    for (const QString& t : texts)
        QVERIFY2(!t.contains(QStringLiteral("500")), qPrintable(t));
}

void NarrationTest::unknownValues() {
    Program p;
    p.main->ToolButton10Click();
    Model& m = p.m();
    m.Scene.Objs(1).Pos.Z = std::numeric_limits<double>::quiet_NaN();
    m.Scene.Objs(2).Pos.X = std::numeric_limits<double>::infinity();
    p.Choose(1);
    p.Narrate(true);
    p.Press("Play_", 1000);
    p.Run(80, 1080);
    const QStringList texts = p.Texts();
    const int report = IndexOf(texts, QStringLiteral("высота "));
    QVERIFY2(report > 0, qPrintable(texts.join('\n')));
    QVERIFY2(texts[report].startsWith(QStringLiteral("высота неизвестна, скорость неизвестна")),
             qPrintable(texts[report]));
    QCOMPARE(texts.filter(QStringLiteral("ближе всего")).size(), 0);
    QCOMPARE(texts.filter(QStringLiteral("nan"), Qt::CaseInsensitive).size(), 0);
    QCOMPARE(texts.filter(QStringLiteral("inf"), Qt::CaseInsensitive).size(), 0);
}

// The surface of experiment 2 after 50 ticks is the same with the narration on as with it off.
void NarrationTest::narrationDrawsNothing() {
    QImage surfaces[2];
    for (bool on : {false, true}) {
        Program p;
        p.Item("N17")->trigger();
        p.Narrate(on);
        p.Press("Play_", 1000);
        p.Run(50, 1080);
        surfaces[on] = p.main->Surface().copy();
        QCOMPARE(p.Texts().isEmpty(), !on);
    }
    QCOMPARE(surfaces[1], surfaces[0]);
}

// A run rewrites the property panel on every tick; a screen reader hears of the fields whose
// text changes, not of the others, which would flood it (Orca then drops what it is told,
// the narration with it). Experiment 3 moves along Z alone.
void NarrationTest::panelTellsOnlyWhatChanges() {
    Program p;
    p.Item("N18")->trigger();
    p.Press("Play_", 1000);
    p.heard.textChanges.clear();
    p.Run(10, 1080);
    const QMap<QString, int>& changes = p.heard.textChanges;
    for (const char* still : {"Editt1", "Editt2", "Editt4", "Editt5"})
        QVERIFY2(changes.value(QLatin1String(still)) == 0, still);
    for (const char* moving : {"Editt3", "Editt6", "MaskTime"})
        QVERIFY2(changes.value(QLatin1String(moving)) >= 10, moving);
}

// Tab goes from figure to figure and on to the graph.
void NarrationTest::instrumentsByTab() {
    Program p;
    p.Item("N30")->trigger();
    TFormInstruments& window = p.windows->Instruments();
    auto* first = window.findChild<QLabel*>("Time");
    first->setFocus(Qt::TabFocusReason);
    QCOMPARE(window.focusWidget(), first);
    QStringList visited;
    for (int i = 0; i < 60; ++i) {
        QWidget* focus = window.focusWidget();
        visited << focus->objectName();
        QTest::keyClick(focus, Qt::Key_Tab);
        if (window.focusWidget() == first) break;
    }
    for (const char* name :
         {"Time", "Kinetic", "Potential", "Total", "Change", "MomentumX", "CentreZ", "SpinLength",
          "BodyHeight", "BodySpeed", "BodyNearest", "EnergyGraph"})
        QVERIFY2(visited.contains(QLatin1String(name)), qPrintable(visited.join(' ')));
    QCOMPARE(visited.indexOf("Kinetic"), visited.indexOf("Time") + 1);
}

// A 10 kg body 10 m up in free fall: each figure with its caption, value and unit; the graph
// with the three energies and their change since the start.
void NarrationTest::instrumentsSpoken() {
    Program p;
    Model& m = p.m();
    m.Nature.g = 10;
    TObj& body = m.Scene.Objs(1);
    body.Mass = 10;
    body.Pos = {0, 0, 10};
    body.V = {0, 0, 0};
    p.main->ToolButton6Click(); // the snapshot: the run starts here
    p.Item("N30")->trigger();
    TFormInstruments& window = p.windows->Instruments();
    const auto spoken = [&](const char* name) {
        return window.findChild<QLabel*>(QLatin1String(name))->accessibleName();
    };
    QCOMPARE(spoken("Potential"), QStringLiteral("Потенциальная энергия: 1000 джоулей"));
    QCOMPARE(spoken("BodyHeight"), QStringLiteral("Высота Z: 10 метров"));
    QCOMPARE(spoken("MomentumZ"), QStringLiteral("Импульс, Z: 0 килограмм-метров в секунду"));
    QCOMPARE(spoken("BodyNearest"), QStringLiteral("Расстояние до ближайшего тела: нет"));
    QWidget* graph = window.findChild<QWidget*>("EnergyGraph");
    QCOMPARE(graph->accessibleDescription(),
             QStringLiteral("кинетическая энергия 0 джоулей, с начала опыта 0 джоулей; "
                            "потенциальная энергия 1000 джоулей, с начала опыта 0 джоулей; "
                            "полная энергия 1000 джоулей, с начала опыта 0 джоулей"));
    // Half a metre lower at 3 m/s, with the speed along Z: 45 J of kinetic energy, 50 J less
    // potential.
    body.Pos.Z = 9.5;
    body.V = {0, 0, -3};
    window.Refresh();
    QCOMPARE(spoken("BodySpeed"), QStringLiteral("Скорость: 3 метра в секунду"));
    QCOMPARE(spoken("BodyHeight"), QStringLiteral("Высота Z: 9,5 метра"));
    QCOMPARE(graph->accessibleDescription(),
             QStringLiteral("кинетическая энергия 45 джоулей, с начала опыта плюс 45 джоулей; "
                            "потенциальная энергия 950 джоулей, с начала опыта минус 50 джоулей; "
                            "полная энергия 995 джоулей, с начала опыта минус 5 джоулей"));
}

// The narration says a top or a lowest point with the height the body had there, not the one
// of the tick after it: against the sub-step trace of the same run, at a few sub-steps a tick
// and at many, for the throw of experiment 3 and the orbit of experiment 1 that plunges.
void NarrationTest::eventsAsTheyHappened_data() {
    QTest::addColumn<QString>("experiment");
    QTest::addColumn<int>("subSteps");
    QTest::addColumn<int>("ticks");
    QTest::newRow("throw, 5 sub-steps") << "N18" << 5 << 110;
    QTest::newRow("throw, 630 sub-steps") << "N18" << 630 << 110;
    QTest::newRow("orbit, 100 sub-steps") << "N26" << 100 << 400;
    QTest::newRow("orbit, 630 sub-steps") << "N26" << 630 << 400;
}

void NarrationTest::eventsAsTheyHappened() {
    QFETCH(QString, experiment);
    QFETCH(int, subSteps);
    QFETCH(int, ticks);
    Program p;
    p.Item(qPrintable(experiment))->trigger();
    p.Narrate(true);
    p.Press("Play_", 1000);
    // The trace: the followed body's height after every sub-step, and its turns.
    QStringList turns;
    double last = std::numeric_limits<double>::quiet_NaN();
    double lastRise = 0;
    for (int i = 0, ms = 1080; i < ticks; ++i, ms += 80) {
        p.m().SubSteps = subSteps;
        p.clock.Times = {ms, ms + 5};
        p.heard.nowMs = ms;
        p.main->Play_On_TimerTimer();
        for (const SubStepSample& s : p.m().Watch.Samples) {
            const double rise = s.V.Z;
            if (lastRise > 0 && rise <= 0)
                turns << QStringLiteral("верхняя точка, высота ") +
                             QString::fromStdString(
                                 SpokenQuantity(std::max(last, s.Pos.Z), Metres));
            if (lastRise < 0 && rise >= 0)
                turns << QStringLiteral("нижняя точка, высота ") +
                             QString::fromStdString(
                                 SpokenQuantity(std::min(last, s.Pos.Z), Metres));
            last = s.Pos.Z;
            lastRise = rise;
        }
        QCOMPARE(static_cast<int>(p.m().Watch.Samples.size()), subSteps);
    }
    QStringList said;
    for (const QString& text : p.Texts())
        if (text.startsWith(QStringLiteral("верхняя точка")) ||
            text.startsWith(QStringLiteral("нижняя точка")))
            said << text;
    QVERIFY(!turns.isEmpty());
    QCOMPARE(said, turns);
}

// A play from a halt starts the narration's following afresh, and the marks' with it: a body
// set rising while paused after its top is not said, nor marked, to have passed a lowest point.
// Pause pressed again goes on with the run as it was, and so does the following.
void NarrationTest::playFromAHaltStartsAfresh_data() {
    QTest::addColumn<QString>("resume");
    QTest::addColumn<int>("said"); // how many of the turn or the approach
    QTest::newRow("play") << "Play_" << 0;
    QTest::newRow("pause again") << "Pause" << 1;
}

void NarrationTest::playFromAHaltStartsAfresh() {
    QFETCH(QString, resume);
    QFETCH(int, said);
    Program p;
    p.Item("N18")->trigger();
    p.Item("N32")->setChecked(true);
    p.Narrate(true);
    p.Press("Play_", 1000);
    int ms = p.Run(60, 1080); // 4.8 s: past the top, falling
    p.Press("Pause", ms);
    TObj& ball = p.m().Scene.Objs(1);
    ball.V.Z = ball.NewV.Z = 15;
    p.Press(qPrintable(resume), ms + 500);
    p.Run(5, ms + 580);
    QCOMPARE(p.Texts().filter(QStringLiteral("нижняя точка")).size(), said);
    int marked = 0;
    for (const PathMark& m : p.main->Marks().Tracker().Marks())
        marked += m.Kind == MarkKind::Lowest;
    QCOMPARE(marked, said);
}

// The same for an approach: a body moved far away while paused, as it neared another, has not
// come closest to it there when a play starts the run again.
void NarrationTest::playFromAHaltForgetsTheApproach_data() {
    playFromAHaltStartsAfresh_data();
}

void NarrationTest::playFromAHaltForgetsTheApproach() {
    QFETCH(QString, resume);
    QFETCH(int, said);
    Program p;
    p.Item("N18")->trigger();
    p.Item("N12")->trigger();
    TObj& other = p.m().Scene.Objs(2);
    other.Pos = {0, 0, 200};
    p.Choose(1);
    p.Narrate(true);
    p.Press("Play_", 1000);
    int ms = p.Run(20, 1080); // the ball rises, the other body falls towards it
    p.Press("Pause", ms);
    p.m().Scene.Objs(1).Pos.Y = 5000;
    p.Press(qPrintable(resume), ms + 500);
    p.Run(5, ms + 580);
    QCOMPARE(p.Texts().filter(QStringLiteral("ближе всего")).size(), said);
}

KINEMOR_APP_TEST_MAIN(NarrationTest)
#include "test_narration.moc"
