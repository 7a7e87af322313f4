// The keyboard as the program's users know it: Enter presses the focused push button, and
// whatever a field is given, by a key or by an input method, goes through the same rule.
#include <QApplication>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>

#include "support/AppTest.h"
#include "support/StartedProgram.h"

using namespace kinemor;

namespace {

// Body 1 at (40, 20, 10), the notice dismissed, the main window on the screen.
struct Program : StartedProgram {
    Program() : StartedProgram(FirstBodyAt40_20_10()) {}
    // Looks for the common base class, so one call finds push buttons such as Play_ as well as
    // tool buttons such as ToolButton10. An unknown name gives null.
    QAbstractButton* Button(const QString& name) { return main->findChild<QAbstractButton*>(name); }
    QString Steping() { return main->findChild<QLineEdit*>(QStringLiteral("Steping"))->text(); }
    // True only when the model, the timer and both play buttons agree that a run is going. A false
    // result therefore doesn't prove a complete stop, which is why the stopped and paused checks
    // read Tempo.Stopped and Play_ themselves.
    bool Running() {
        return !m().Tempo.Stopped && PlayTimer()->isActive() && !Find("Play_")->isEnabled() &&
               !Find("_Play")->isEnabled();
    }
    // Opens the vector editor on body 1's velocity and waits until it has the keyboard.
    bool EditorUp() {
        // Visibility is tested first, so an editor that failed to open returns false at once
        // instead of waiting for a window that will not become active.
        Find(QStringLiteral("Button3"))->click();
        return formV->isVisible() && QTest::qWaitForWindowActive(formV);
    }
};

} // namespace

// Qt Test pairs each slot with the one of the same name ending in _data and runs it once per row.
// Every run builds its own Program, so no row sees what an earlier one changed.
class KeyboardTest : public QObject {
    Q_OBJECT
  private slots:
    void keyOnFocusedButton_data();
    void keyOnFocusedButton();
    void enterThenEnterStartsTheRun();
    void editorByKeyboardAlone();
    void enterInAField_data();
    void enterInAField();
    void inputMethodCommit_data();
    void inputMethodCommit();
};

// Each row names the focused button, the key, the state to prepare and the effect expected. The
// effect words are matched as plain strings in keyOnFocusedButton, so a new word needs its own
// branch there.
void KeyboardTest::keyOnFocusedButton_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("before"); // "", "running" or "rate 3"
    QTest::addColumn<QString>("effect");

    // The columns are declared int and Qt Test insists on the exact type, so keys and modifiers go
    // in as int, not as their enum types.
    const int none = Qt::NoModifier;
    const int keypad = Qt::KeypadModifier;
    QTest::newRow("Play_, Enter") << "Play_" << int(Qt::Key_Return) << none << ""
                                  << "forward";
    // The keypad's key is Key_Enter and carries KeypadModifier, while the main one is Key_Return.
    // This modifier alone must not count as a held key, unlike Ctrl, Shift or Alt below.
    QTest::newRow("Play_, keypad Enter") << "Play_" << int(Qt::Key_Enter) << keypad << ""
                                         << "forward";
    QTest::newRow("Play_, Space") << "Play_" << int(Qt::Key_Space) << none << ""
                                  << "forward";
    QTest::newRow("_Play, Enter") << "_Play" << int(Qt::Key_Return) << none << ""
                                  << "backward";
    QTest::newRow("Stop, Enter") << "Stop" << int(Qt::Key_Return) << none << "running"
                                 << "stopped";
    QTest::newRow("Pause, keypad Enter") << "Pause" << int(Qt::Key_Enter) << keypad << "running"
                                         << "paused";
    QTest::newRow("Pause, Escape presses Stop")
        << "Pause" << int(Qt::Key_Escape) << none << "running"
        << "stopped";
    QTest::newRow("Step_, Enter") << "Step_" << int(Qt::Key_Return) << none << ""
                                  << "rate 2";
    // Starts from a raised rate so that there is room to go down: two clicks on Step_ bring it to
    // 3, and Enter on _Step takes it back to 2.
    QTest::newRow("_Step, Enter") << "_Step" << int(Qt::Key_Return) << none << "rate 3"
                                  << "rate 2";
    QTest::newRow("\"...\", Enter") << "Button3" << int(Qt::Key_Return) << none << ""
                                    << "editor";
    QTest::newRow("tool button with the ball, Enter")
        << "ToolButton10" << int(Qt::Key_Return) << none << ""
        << "two bodies";
    QTest::newRow("GoTo, Enter") << "_Goto_" << int(Qt::Key_Return) << none << ""
                                 << "nothing";
    // Enter with a modifier presses no button.
    QTest::newRow("Play_, Ctrl+Enter")
        << "Play_" << int(Qt::Key_Return) << int(Qt::ControlModifier) << ""
        << "nothing";
    QTest::newRow("Play_, Shift+Enter")
        << "Play_" << int(Qt::Key_Return) << int(Qt::ShiftModifier) << ""
        << "nothing";
    // The keypad flag is combined with Alt because a real keypad press has both. The row shows
    // that ignoring the keypad flag doesn't hide the other modifier.
    QTest::newRow("Play_, Alt+keypad Enter")
        << "Play_" << int(Qt::Key_Enter) << int(Qt::AltModifier | Qt::KeypadModifier) << ""
        << "nothing";
}

void KeyboardTest::keyOnFocusedButton() {
    QFETCH(QString, button);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, before);
    QFETCH(QString, effect);

    Program p;
    QVERIFY(p.ShowActive());
    // The starting state is prepared with click(), so a failure after the key press points to the
    // keyboard and not to the preparation.
    if (before == "running") p.Find("Play_")->click();
    if (before == "rate 3") {
        p.Find("Step_")->click();
        p.Find("Step_")->click();
    }
    // Taken after the preparation and before the key, so the "nothing" branch compares with the
    // state the key really met.
    const bool runningBefore = p.Running();
    const QString rateBefore = p.Steping();

    QAbstractButton* target = p.Button(button);
    target->setFocus(Qt::TabFocusReason);
    // keyClick delivers to the widget it is given whether or not that has the focus, so the focus
    // is checked separately to match what a user's key would reach.
    QVERIFY(target->hasFocus());
    QTest::keyClick(target, Qt::Key(key), Qt::KeyboardModifiers(modifiers));

    if (effect == "forward" || effect == "backward") {
        QVERIFY(p.Running());
        // The sign of Dt tells the direction: Play_ gives the base step as it is, _Play the same
        // step negated.
        QCOMPARE(p.m().Tempo.Dt, effect == "forward" ? BaseDt : -BaseDt);
    } else if (effect == "stopped" || effect == "paused") {
        QVERIFY(p.m().Tempo.Stopped);
        QVERIFY(p.Find("Play_")->isEnabled());
    } else if (effect.startsWith("rate")) {
        // Skips the five characters of "rate ", so "rate 2" is compared as "2" with the text of
        // the field.
        QCOMPARE(p.Steping(), effect.mid(5));
    } else if (effect == "editor") {
        QVERIFY(p.formV->isVisible());
        QCOMPARE(p.formV->windowTitle(), QStringLiteral("Скорость тела"));
        QVERIFY(!p.main->isEnabled());
    } else if (effect == "two bodies") {
        QCOMPARE(p.m().Scene.Count, 2);
    } else {
        // Any effect not matched above lands here, so a misspelt word in a row fails on this line
        // instead of passing unnoticed.
        QCOMPARE(effect, QStringLiteral("nothing"));
        QCOMPARE(p.Running(), runningBefore);
        QCOMPARE(p.Steping(), rateBefore);
        QCOMPARE(p.m().Scene.Count, 1);
        QVERIFY(p.formV->isHidden());
        QVERIFY(target->hasFocus());
    }
    QCOMPARE(RecordedErrors(), QStringList());
}

// The panel's way to a run: a value, Enter, and Enter again on the play button it leads to.
void KeyboardTest::enterThenEnterStartsTheRun() {
    Program p;
    QVERIFY(p.ShowActive());
    TypeAndEnd(p.Editt(4), QStringLiteral("12.5"), Qt::Key_Return);
    // Must hold before the next key, which is sent to whatever has the focus. It proves that Enter
    // in the field led to Play_.
    QCOMPARE(QApplication::focusWidget(), p.Find("Play_"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);

    QVERIFY(p.Running());
    QCOMPARE(p.m().Scene.Objs(1).Pos.X, 12.5);
    // The run goes on from the typed value.
    p.Ticks(3);
    // The body began at X 40 and Z 10. X still at 12.5 shows the run did not bring the old value
    // back, and the changed Z shows that the ticks did move the body.
    QCOMPARE(p.m().Scene.Objs(1).Pos.X, 12.5);
    QVERIFY(p.m().Scene.Objs(1).Pos.Z != 10.0);
    QCOMPARE(RecordedErrors(), QStringList());
}

// "..." by Enter, a component, Enter, Enter on Ok: the editor's own default button is kept.
void KeyboardTest::editorByKeyboardAlone() {
    Program p;
    QVERIFY(p.ShowActive());
    p.Find("Button3")->setFocus(Qt::TabFocusReason);
    QTest::keyClick(p.Find("Button3"), Qt::Key_Return);
    QVERIFY(p.formV->isVisible());
    QVERIFY(QTest::qWaitForWindowActive(p.formV));
    QCOMPARE(QApplication::focusWidget(), p.Edit(1));
    // Selecting first makes the typed digit replace the number shown instead of being inserted
    // into it.
    p.Edit(1)->selectAll();
    QTest::keyClicks(p.Edit(1), QStringLiteral("3"));
    QTest::keyClick(p.Edit(1), Qt::Key_Tab);
    p.Edit(2)->selectAll();
    QTest::keyClicks(p.Edit(2), QStringLiteral("4"));
    QTest::keyClick(p.Edit(2), Qt::Key_Enter, Qt::KeypadModifier);
    // The first Enter only finishes the field and moves on to Ok. The editor has to stay open
    // until the second Enter presses that button.
    QVERIFY(p.formV->isVisible());
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("Ok"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);

    QVERIFY(p.formV->isHidden());
    QVERIFY(p.main->isEnabled());
    QCOMPARE(p.m().Scene.Objs(1).V.X, 3.0);
    QCOMPARE(p.m().Scene.Objs(1).V.Y, 4.0);
    // The panel shows the length of the vector: components 3 and 4 give 5, padded with blanks to
    // ten characters.
    QCOMPARE(p.Editt(3)->text(), QStringLiteral("    5.0000"));
}

void KeyboardTest::enterInAField_data() {
    QTest::addColumn<bool>("editor");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("stores");

    // Enter gives a carriage return with or without Shift and on the keypad; Ctrl+Enter a line
    // feed, a control character like any other; Alt+Enter no character at all.
    const struct {
        const char* name;
        int key;
        int modifiers;
        bool stores;
    } keys[] = {
        {"Enter", Qt::Key_Return, Qt::NoModifier, true},
        {"keypad Enter", Qt::Key_Enter, Qt::KeypadModifier, true},
        {"Shift+Enter", Qt::Key_Return, Qt::ShiftModifier, true},
        {"Ctrl+Enter", Qt::Key_Return, Qt::ControlModifier, false},
        {"Ctrl+keypad Enter", Qt::Key_Enter, Qt::ControlModifier | Qt::KeypadModifier, false},
        {"Alt+Enter", Qt::Key_Return, Qt::AltModifier, false},
    };
    // Crosses both places with all six keys, twelve rows in all, so the panel and the editor are
    // held to the same table.
    for (bool editor : {false, true})
        for (const auto& k : keys)
            QTest::addRow("%s, %s", editor ? "editor" : "panel", k.name)
                << editor << k.key << k.modifiers << k.stores;
}

void KeyboardTest::enterInAField() {
    QFETCH(bool, editor);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(bool, stores);

    Program p;
    QVERIFY(p.ShowActive());
    if (editor) QVERIFY(p.EditorUp());
    QLineEdit* field = editor ? p.Edit(1) : p.Editt(4);
    // Reads the value anew at each call, so it serves both before and after the key. For the
    // editor it reads the form's own EditVec, since Ok is not pressed in this test.
    const auto stored = [&] { return editor ? p.formV->EditVec.X : p.m().Scene.Objs(1).Pos.X; };
    const double old = stored();
    TypeAndEnd(field, QStringLiteral("12.5"), Qt::Key(key), Qt::KeyboardModifiers(modifiers));

    if (stores) {
        QCOMPARE(stored(), 12.5);
        QCOMPARE(QApplication::focusWidget()->objectName(), editor ? "Ok" : "Play_");
    } else {
        // A refused key leaves three things as they were: the stored value, the typed text still
        // waiting in the field, and the focus.
        QCOMPARE(stored(), old);
        QCOMPARE(field->text(), QStringLiteral("12.5"));
        QVERIFY(field->hasFocus());
    }
    QCOMPARE(p.formV->isVisible(), editor);
    // Storing moves the focus to Play_, and the same key press must not go on to press it.
    // Starting a run takes a second Enter.
    QVERIFY(!p.Running());
}

// Acceptance goes by character and covers the whole commit: "12e3" loses its digits along with the
// letter. The form of the number is not judged, so "-3,5.0" is taken although it is no valid
// number.
void KeyboardTest::inputMethodCommit_data() {
    QTest::addColumn<bool>("editor");
    QTest::addColumn<QString>("commit");
    QTest::addColumn<bool>("taken");

    const struct {
        const char* name;
        const char16_t* commit;
        bool taken;
    } commits[] = {
        {"digits", u"125", true},
        {"every number character", u"-3,5.0", true},
        {"a letter composed with a dead key", u"é", false},
        {"a Latin letter", u"a", false},
        {"a blank", u" ", false},
        {"a plus", u"+", false},
        {"digits and a letter, dropped whole", u"12e3", false},
        {"a full-width digit", u"\uFF11", false},
        {"a line feed", u"\n", false},
    };
    for (bool editor : {false, true})
        for (const auto& c : commits)
            QTest::addRow("%s, %s", editor ? "editor" : "panel", c.name)
                << editor << QString::fromUtf16(c.commit) << c.taken;
}

void KeyboardTest::inputMethodCommit() {
    QFETCH(bool, editor);
    QFETCH(QString, commit);
    QFETCH(bool, taken);

    Program p;
    QVERIFY(p.ShowActive());
    if (editor) QVERIFY(p.EditorUp());
    QLineEdit* field = editor ? p.Edit(2) : p.Editt(2);
    field->setFocus(Qt::MouseFocusReason);
    field->setText(QStringLiteral("7"));
    // Puts the cursor after the 7 with nothing selected, so accepted text is appended and a
    // replaced 7 would show up as a failure.
    field->end(false);

    // A composition in progress, then its commit, as an input method sends them.
    QInputMethodEvent composing(commit, {});
    // Text still being composed is not part of text(). The second event carries an empty
    // composition, which ends this one, and only its commit string may enter the field.
    QApplication::sendEvent(field, &composing);
    QInputMethodEvent committed;
    committed.setCommitString(commit);
    QApplication::sendEvent(field, &committed);

    // With "125" the field must read "7125", and with "-3,5.0" it must read "7-3,5.0". A refused
    // commit leaves the lone 7, with no trace of the composition.
    QCOMPARE(field->text(), taken ? QStringLiteral("7") + commit : QStringLiteral("7"));
    QVERIFY(field->hasFocus());
    QCOMPARE(RecordedErrors(), QStringList());
}

KINEMOR_APP_TEST_MAIN(KeyboardTest)
#include "test_keyboard.moc"
