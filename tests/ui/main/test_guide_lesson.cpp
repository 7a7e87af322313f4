// The guide's worked lesson, followed word for word with the keyboard and the mouse as a
// pupil would: click into a field, End, Shift+Home, type, Tab. It must end with the scene and the
// figures the guide states.
#include <QAction>
#include <QLabel>
#include <QToolButton>
#include <QtTest>

#include "core/text/FigureText.h"
#include "support/DrivenProgram.h"
#include "ui/instruments/InstrumentsWindow.h"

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
};

} // namespace

class GuideLessonTest : public QObject {
    Q_OBJECT
  private slots:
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

KINEMOR_APP_TEST_MAIN(GuideLessonTest)
#include "test_guide_lesson.moc"
