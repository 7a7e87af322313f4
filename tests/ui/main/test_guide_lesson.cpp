// The guide's worked lesson, followed word for word with the keyboard and the mouse as a
// pupil would: click into a field, End, Shift+Home, type, Tab. It must end with the scene and the
// figures the guide states.
#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QToolButton>
#include <QtTest>

#include "core/text/FigureText.h"
#include "support/DrivenProgram.h"
#include "ui/instruments/EnergyGraph.h"
#include "ui/instruments/InstrumentsWindow.h"
#include "ui/main/MainWindow.h"

using namespace kinemor;

namespace {

struct Pupil : DrivenProgram {
    // "Click into the field, End, then Shift+Home, type the number, Tab." The fields take no
    // Ctrl keys, so Ctrl+A selects nothing there.
    void Enter(QLineEdit* field, const QString& text) {
        QTest::mouseClick(field, Qt::LeftButton);
        QTest::keyClick(field, Qt::Key_End);
        QTest::keyClick(field, Qt::Key_Home, Qt::ShiftModifier);
        QTest::keyClicks(field, text);
        QTest::keyClick(field, Qt::Key_Tab);
    }
    // "Type the number, Tab": the field Tab came to has its text selected.
    void Next(const QString& text) {
        QWidget* field = QApplication::focusWidget();
        QTest::keyClicks(field, text);
        QTest::keyClick(field, Qt::Key_Tab);
    }
    QString Figure(const char* name) {
        return windows->Instruments().findChild<QLabel*>(QLatin1String(name))->text();
    }
    // A value of «Приборы», read as the window writes it.
    double Value(const char* name) { return Figure(name).toDouble(); }
    // "Choose … in the list above the graph": the list's keys, from its first entry.
    void ChooseGraph(const QString& entry) {
        auto* list = windows->Instruments().findChild<QComboBox*>("GraphChoice");
        list->setFocus();
        QTest::keyClick(list, Qt::Key_Home);
        while (list->currentText() != entry && list->currentIndex() < list->count() - 1)
            QTest::keyClick(list, Qt::Key_Down);
        QCOMPARE(list->currentText(), entry);
    }
    // Steps 3 to 5 of the lesson on the angle: the velocity typed into «Скорость тела», Ok,
    // the floppy disk, ▶ until the mark at the floor appears.
    void Throw(const QString& vy, const QString& vz) {
        QTest::mouseClick(Find("Button3"), Qt::LeftButton);
        QTRY_VERIFY(formV->isVisible());
        QVERIFY(QTest::qWaitForWindowActive(formV));
        Enter(Edit(1), QStringLiteral("0"));
        Next(vy);
        Next(vz);
        QTest::mouseClick(formV->findChild<QPushButton*>("Ok"), Qt::LeftButton);
        QTRY_VERIFY(!formV->isVisible());
        QVERIFY(ShowActive());
        QTest::mouseClick(main->findChild<QToolButton*>("ToolButton6"), Qt::LeftButton);
        QTest::mouseClick(Find("Play_"), Qt::LeftButton);
        PlayTimer()->stop();
        const auto landed = [&] {
            return main->Marks().Tracker().Figures().FlightTime.has_value();
        };
        for (int tick = 0; tick < 200 && !landed(); ++tick)
            Run(1);
        QVERIFY(landed());
    }
};

// The figures the lesson on the angle quotes for a throw at 40 m/s: the labels' "h", "t" at the
// top, "t" and "L" at the floor, to the label's last digit or one below it.
struct Quoted {
    double Top, TopTime, Landing, Range;
};

} // namespace

class GuideLessonTest : public QObject {
    Q_OBJECT
  private slots:
    void anglesLessonAsWritten();
    void lessonAsWritten() {
        Pupil p;
        QVERIFY(p.ShowActive());
        // 1. ■ «Стоп».
        QTest::mouseClick(p.Find("Stop"), Qt::LeftButton);
        // 2. «Объект 1» in the list.
        p.Choose(1);
        // 3. X: click, End, Shift+Home, 0, Tab; then −100, Tab; 100, Tab.
        p.Enter(p.Editt(4), QStringLiteral("0"));
        QCOMPARE(QApplication::focusWidget(), p.Editt(5));
        p.Next(QStringLiteral("-100"));
        QCOMPARE(QApplication::focusWidget(), p.Editt(6));
        p.Next(QStringLiteral("100"));
        const TObj& ball = p.m().Scene.Objs(1);
        QCOMPARE(ball.Pos.X, 0.0);
        QCOMPARE(ball.Pos.Y, -100.0);
        QCOMPARE(ball.Pos.Z, 100.0);
        // 4. "..." of the speed row; in the editor the same way: 0, Tab, 25, Tab, 0, Tab; Ok.
        QTest::mouseClick(p.Find("Button3"), Qt::LeftButton);
        QTRY_VERIFY(p.formV->isVisible());
        QVERIFY(QTest::qWaitForWindowActive(p.formV));
        p.Enter(p.Edit(1), QStringLiteral("0"));
        QCOMPARE(QApplication::focusWidget(), p.Edit(2));
        p.Next(QStringLiteral("25"));
        p.Next(QStringLiteral("0"));
        QTest::mouseClick(p.formV->findChild<QPushButton*>("Ok"), Qt::LeftButton);
        QTRY_VERIFY(!p.formV->isVisible());
        QVERIFY(p.ShowActive());
        QCOMPARE(p.Editt(3)->text(), QStringLiteral("   25.0000"));
        // 5. «Окружающая среда»: g, click, End, Shift+Home, 9,8, Tab; «Объект 1» again.
        p.Choose(0);
        p.Enter(p.Editt(1), QStringLiteral("9,8"));
        QCOMPARE(p.Editt(1)->text(), QStringLiteral("    9.8000"));
        QCOMPARE(p.m().Nature.g, 9.8);
        p.Choose(1);
        // 6. The floppy disk.
        QTest::mouseClick(p.main->findChild<QToolButton*>("ToolButton6"), Qt::LeftButton);
        // 7. «Сервис» → «Следы» and «Приборы...».
        p.Item("N27")->trigger();
        p.Item("N30")->trigger();
        QVERIFY(p.Item("N27")->isChecked());
        QVERIFY(p.windows->Instruments().isVisible());
        QCOMPARE(p.Figure("Kinetic"), QString::fromStdString(FormatFigure(3125)));
        QCOMPARE(p.Figure("Potential"), QString::fromStdString(FormatFigure(9800)));
        // 8./9. ▶, then the pause about half way down: 40 ticks, 3.2 s.
        QTest::mouseClick(p.Find("Play_"), Qt::LeftButton);
        p.PlayTimer()->stop();
        p.Run(40);
        QTest::mouseClick(p.Find("Pause"), Qt::LeftButton);
        QCOMPARE(p.Figure("Time"), QString::fromStdString(FormatFigure(3.2)));
        // "about 49,8 m, from 49,80 to 49,83 on different computers".
        QVERIFY2(ball.Pos.Z > 49.795 && ball.Pos.Z < 49.835,
                 qPrintable(QString::number(ball.Pos.Z)));
        QVERIFY(p.Figure("BodyHeight").startsWith(QStringLiteral("49.8")));
        QVERIFY(p.Editt(6)->text().trimmed().startsWith(QStringLiteral("49.8")));
        QVERIFY(std::fabs(ball.Pos.Y + 20) < 1e-6);
        // 10. The energies: the kinetic grew by as much as the potential fell.
        const double kinetic = p.Figure("Kinetic").toDouble();
        const double potential = p.Figure("Potential").toDouble();
        QVERIFY2(std::fabs(kinetic - 8042) < 5, qPrintable(p.Figure("Kinetic")));
        QVERIFY2(std::fabs(potential - 4882) < 5, qPrintable(p.Figure("Potential")));
        QVERIFY(std::fabs(kinetic + potential - 12925) < 5);
        QVERIFY(p.Underneath() != CleanGrid()); // the parabola's trail
        // 11. The pause again: the run goes on from here, the snapshot stays the lesson's.
        QTest::mouseClick(p.Find("Pause"), Qt::LeftButton);
        p.PlayTimer()->stop();
        p.Run(5);
        QTest::mouseClick(p.Find("Stop"), Qt::LeftButton);
        QCOMPARE(ball.Pos.Y, -100.0);
        QCOMPARE(ball.Pos.Z, 100.0);
        QCOMPARE(ball.V.Y, 25.0);
        QVERIFY(RecordedErrors().isEmpty());
    }
};

// The guide's lesson "Под каким углом бросить, чтобы улетело дальше всего?", followed as a pupil
// would, its figures as the guide quotes them.
void GuideLessonTest::anglesLessonAsWritten() {
    Pupil p;
    QVERIFY(p.ShowActive());
    // 1. «Опыты...» → the throw at an angle.
    p.Item("N17")->trigger();
    QCOMPARE(p.m().Scene.Objs(1).Pos.Y, -100.0);
    QCOMPARE(p.m().Nature.g, 9.8);
    // 2. «Следы», «Отметки на траектории», «Сохранять следы прошлых опытов»; «Приборы...»;
    // «Высота Z» above the graph.
    for (const char* item : {"N27", "N32", "N33"}) {
        p.Item(item)->trigger();
        QVERIFY(p.Item(item)->isChecked());
    }
    p.Item("N30")->trigger();
    QVERIFY(p.windows->Instruments().isVisible());
    p.ChooseGraph(QStringLiteral("Высота Z"));
    // 3.–6. The three throws; the third one is not stopped.
    const Quoted quoted[] = {
        {20.41, 2.04, 4.08, 141.4}, {40.82, 2.89, 5.77, 163.3}, {61.22, 3.53, 7.07, 141.4}};
    const std::pair<const char*, const char*> typed[] = {
        {"34,641", "20"}, {"28,2843", "28,2843"}, {"20", "34,641"}};
    std::vector<std::vector<PathMark>> marks;
    for (int i = 0; i < 3; ++i) {
        p.Throw(QString::fromLatin1(typed[i].first), QString::fromLatin1(typed[i].second));
        // 4. «Приборы» shows the figures of the marks.
        const MarkTracker& t = p.main->Marks().Tracker();
        const FlightFigures& f = t.Figures();
        QVERIFY(f.Highest && f.FlightTime && f.Range);
        QVERIFY2(std::fabs(p.Value("BodyHighest") - *f.Highest) < 1e-3 * *f.Highest,
                 qPrintable(p.Figure("BodyHighest")));
        QVERIFY(std::fabs(p.Value("BodyFlightTime") - *f.FlightTime) < 1e-3);
        QVERIFY(std::fabs(p.Value("BodyRange") - *f.Range) < 0.01);
        // 5. ■, but for the third throw.
        if (i < 2)
            QTest::mouseClick(p.Find("Stop"), Qt::LeftButton);
        else
            marks.push_back(t.Marks());
    }
    // 5. Two runs kept after ■, each with its two marks; the third runs on.
    const KeptRuns& kept = p.main->Drawing().Kept();
    QCOMPARE(int(kept.Runs().size()), 2);
    for (const KeptRun& run : kept.Runs())
        marks.insert(marks.begin() + (&run - &kept.Runs().front()), run.Marks);
    // 4., 7. The labels, as the guide quotes them, the height to its last digit or one below.
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(int(marks[i].size()), 2);
        const PathMark& top = marks[i][0];
        const PathMark& floor = marks[i][1];
        QCOMPARE(int(top.Kind), int(MarkKind::Top));
        QCOMPARE(int(floor.Kind), int(MarkKind::Floor));
        const auto near = [](double shown, double guide, double digit) {
            return shown <= guide + digit / 2 && shown >= guide - 1.5 * digit;
        };
        QVERIFY2(near(top.Pos.Z, quoted[i].Top, 0.01), qPrintable(QString::number(top.Pos.Z)));
        QVERIFY(near(top.Time, quoted[i].TopTime, 0.01));
        QVERIFY(near(floor.Time, quoted[i].Landing, 0.01));
        QVERIFY2(near(floor.Distance, quoted[i].Range, 0.1),
                 qPrintable(QString::number(floor.Distance)));
        QVERIFY(QString::fromStdString(MarkLabel(top)).startsWith(QStringLiteral("h = ")));
        QVERIFY(QString::fromStdString(MarkLabel(floor)).contains(QStringLiteral(", L = ")));
    }
    // 7. 45° flies farthest; 30° and 60° land as far as each other.
    QVERIFY(marks[1][1].Distance > marks[0][1].Distance + 20);
    QVERIFY(std::fabs(marks[0][1].Distance - marks[2][1].Distance) < 0.1);
    QVERIFY(marks[2][0].Pos.Z > 2.9 * marks[0][0].Pos.Z);
    // 8. «Скорости Vx, Vy, Vz»: Vy level, Vz falling by 9.8 m/s a second, Vx zero.
    p.ChooseGraph(QStringLiteral("Скорости Vx, Vy, Vz"));
    EnergyGraph& graph = p.windows->Instruments().Graph();
    const auto vy = graph.Pieces(EnergyGraph::VyLine).front();
    const auto vz = graph.Pieces(EnergyGraph::VzLine).front();
    QCOMPARE(vy.front().y(), vy.back().y());
    QVERIFY(std::fabs((vz.back().y() - vz.front().y()) / (vz.back().x() - vz.front().x()) + 9.8) <
            1e-6);
    QCOMPARE(graph.Pieces(EnergyGraph::VxLine).front().back().y(), 0.0);
    // 9. «Копировать данные»: the columns the guide names.
    QGuiApplication::clipboard()->clear();
    QTest::mouseClick(p.windows->Instruments().findChild<QPushButton*>("CopyData"), Qt::LeftButton);
    const QString header = QGuiApplication::clipboard()->text().section('\n', 0, 0);
    for (const char* column :
         {"Время", "X, м", "Y, м", "Z, м", "Vx", "Vy", "Vz", "|V|", "Расстояние по горизонтали"})
        QVERIFY2(header.contains(QString::fromUtf8(column)), column);
    // 10. The experiment again: the kept paths are gone.
    p.Item("N17")->trigger();
    QVERIFY(kept.Empty());
    QCOMPARE(p.Underneath(), CleanGrid());
    QVERIFY(RecordedErrors().isEmpty());
}

KINEMOR_APP_TEST_MAIN(GuideLessonTest)
#include "test_guide_lesson.moc"
