/*
 * Tests the property panel in a harness: which rows it shows for the environment and for a body,
 * how typed text becomes a stored value, and when nothing may be stored. An edit runs from the key
 * filter through the text of the field to a handler on Enter or focus loss, which converts the
 * text, writes the model and shows the value again with four decimals. Enter also moves the focus
 * to Play if it can, so the focus-loss handler then runs as well. Each test builds a fresh
 * harness, but the list of recorded errors is shared and is emptied before each run.
 */
#include <QtTest>

#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <bit>
#include <cstdint>

#include "core/text/ClockText.h"
#include "support/DoubleBits.h"
#include "support/PanelHarness.h"

using namespace kinemor;

namespace {

// Returns the shared list by reference, so init() can empty it in place and later calls see what
// the handlers have added since.
QStringList& Errors() {
    return RecordedErrors();
}

// The value a row of the panel shows, for the environment or body 1.
double& Stored(Model& m, bool environment, int row) {
    // The environment has three rows, so any row other than 1 and 2 ends at B. Callers must not
    // ask for rows 4 to 6 in this mode.
    if (environment) {
        if (row == 1) return m.Nature.g;
        if (row == 2) return m.Nature.E;
        return m.Nature.B;
    }
    // Takes body 1 whatever Scene.Current says. The result is a reference into the model, so a
    // test has to copy the value if it wants to keep the one from before an event.
    TObj& body = m.Scene.Objs(1);
    switch (row) {
    case 1:
        return body.Mass;
    case 2:
        return body.Charge;
    case 3:
        return body.Speed;
    case 4:
        return body.Pos.X;
    case 5:
        return body.Pos.Y;
    default:
        return body.Pos.Z;
    }
}

// Switches the panel the way a user does: the arrow keys on the selector.
void ChooseEnvironment(PanelHarness& h) {
    // One step up leads from entry 1, body 1, to entry 0, the environment, so this works only
    // while body 1 is selected. A key press counts as the user's choice, whereas setCurrentIndex
    // would move the selector without switching the panel.
    h.Panel().Selector()->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(h.Panel().Selector(), Qt::Key_Up);
}

} // namespace

class PropertyPanelTest : public QObject {
    Q_OBJECT
  private slots:
    // QtTest calls this before each test function and again before each data row, so an error
    // recorded by one row cannot fail the next.
    void init() { Errors().clear(); }

    void rowsOfBothModes_data() {
        // An empty caption marks a row that must be hidden. The expected texts are padded on the
        // left to ten characters, for example three blanks before 10.0000.
        QTest::addColumn<bool>("environment");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("buttonShown");
        // A hidden row keeps what it showed last; only its visibility matters.
        QTest::newRow("body mass") << false << 1 << u"Масса тела (кг)"_qs << "   10.0000" << false;
        QTest::newRow("body charge")
            << false << 2 << u"Заряд тела (Кл)"_qs << "    3.0000" << false;
        QTest::newRow("body speed")
            << false << 3 << u"Скорость тела (м/с)"_qs << "    0.0000" << true;
        QTest::newRow("body X") << false << 4 << u"Координата X(м)"_qs << "   30.0000" << false;
        QTest::newRow("body Y") << false << 5 << u"Координата Y(м)"_qs << "   30.0000" << false;
        QTest::newRow("body Z") << false << 6 << u"Координата Z(м)"_qs << "   30.0000" << false;
        QTest::newRow("environment g") << true << 1 << u"Ускорение g"_qs << "    9.8070" << true;
        // The escapes in this caption and the next are Cyrillic letters that look like Latin E and
        // B. Writing them as escapes keeps the difference visible, since the Latin letters would
        // make the comparison fail.
        QTest::newRow("environment E")
            << true << 2 << u"Напряженность \u0415"_qs << "    0.0000" << true;
        QTest::newRow("environment B")
            << true << 3 << u"Магн.индукция \u0412"_qs << "    0.0000" << true;
        QTest::newRow("environment 4") << true << 4 << QString() << QString() << false;
        QTest::newRow("environment 5") << true << 5 << QString() << QString() << false;
        QTest::newRow("environment 6") << true << 6 << QString() << QString() << false;
    }
    void rowsOfBothModes() {
        QFETCH(bool, environment);
        QFETCH(int, row);
        QFETCH(QString, caption);
        QFETCH(QString, text);
        QFETCH(bool, buttonShown);
        auto h = std::make_unique<PanelHarness>();
        QVERIFY(h->ShowActive());
        QCOMPARE(h->MaskTime()->text(), QString::fromStdString(ClockText(0)));
        if (environment) {
            // A marker that no clock text equals: if choosing the environment refreshed the clock,
            // the marker would be overwritten.
            h->MaskTime()->setText(QStringLiteral("clock"));
            ChooseEnvironment(*h);
            QCOMPARE(h->m().Scene.Current, 0);
            QCOMPARE(h->MaskTime()->text(), QStringLiteral("clock")); // the choice leaves the clock
        }
        const bool rowShown = !caption.isEmpty();
        QCOMPARE(h->Editt(row)->isVisible(), rowShown);
        QCOMPARE(h->Box()->findChild<QLabel*>(u"Labell"_qs + QString::number(row))->isVisible(),
                 rowShown);
        QCOMPARE(h->Button(row)->isVisible(), buttonShown);
        if (rowShown) {
            QCOMPARE(h->Caption(row), caption);
            QCOMPARE(h->Editt(row)->text(), text);
        }
    }

    void controlsAndKeyboardOrder() {
        auto h = std::make_unique<PanelHarness>();
        QComboBox* combo = h->Box()->findChild<QComboBox*>(u"ComboBox1"_qs);
        QVERIFY(combo != nullptr);
        QCOMPARE(combo->geometry(), QRect(59, 27, 134, 21));
        QCOMPARE(combo->toolTip(), u"Выбор объекта"_qs);
        QCOMPARE(combo->count(), 2);
        QCOMPARE(combo->itemText(0), u"Окружающая среда"_qs);
        QCOMPARE(combo->itemText(1), u"Объект 1"_qs);
        QVERIFY(h->Editt(3)->isReadOnly());
        QList<QWidget*> expected{combo};
        for (int row = 1; row <= 6; ++row) {
            // Row 3 passes here either way; that it is read-only was checked before the loop.
            QVERIFY(!h->Editt(row)->isReadOnly() || row == 3);
            QVERIFY(h->Box()->rect().contains(h->Button(row)->geometry()));
            QVERIFY(h->Box()->rect().contains(h->Editt(row)->geometry()));
            QCOMPARE(h->Button(row)->text(), u"..."_qs);
            QCOMPARE(h->Button(row)->toolTip(), u"Изменить направление вектора"_qs);
            expected << h->Editt(row);
        }
        // A second loop, because the Tab order visits all six fields before the first button, not
        // field and button row by row.
        for (int row = 1; row <= 6; ++row)
            expected << h->Button(row);
        // The focus chain is a ring that also holds widgets of no interest here, which are
        // skipped. The walk ends once it has collected 13 entries: the selector, six fields and
        // six buttons. If one were missing from the ring, the selector would be added again on the
        // next lap, so the loop still ends and the comparison fails.
        QList<QWidget*> chain;
        for (QWidget* w = combo; chain.size() < expected.size(); w = w->nextInFocusChain())
            if (expected.contains(w)) chain << w;
        QCOMPARE(chain, expected);

        // Only the user's choice switches the panel.
        combo->setCurrentIndex(0);
        QCOMPARE(h->m().Scene.Current, 1);
        QCOMPARE(h->Caption(1), u"Масса тела (кг)"_qs);
    }

    void storesOnFocusLoss_data() {
        QTest::addColumn<bool>("environment");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<bool>("enter");
        QTest::addColumn<double>("stored");
        QTest::addColumn<QString>("shown");
        // The sign is checked for the mass only: the same -5 is stored as g in the next row. A
        // refused value leaves the model alone and brings the old text back, without an error.
        QTest::newRow("negative mass refused")
            << false << 1 << "-5" << false << 10.0 << "   10.0000";
        QTest::newRow("negative g stored") << true << 1 << "-5" << false << -5.0 << "   -5.0000";
        // A comma is read as a decimal point, so 2,5 becomes 2.5. A comma alone, two rows below,
        // counts as 0.
        QTest::newRow("mass with comma") << false << 1 << "2,5" << true << 2.5 << "    2.5000";
        QTest::newRow("negative charge") << false << 2 << "-0.5" << false << -0.5 << "   -0.5000";
        QTest::newRow("lone comma") << false << 2 << "," << false << 0.0 << "    0.0000";
        QTest::newRow("E") << true << 2 << "1.25" << true << 1.25 << "    1.2500";
        // Misplaced marks are refused silently and the old 30 returns, unlike letters, which raise
        // a conversion error in conversionFailureStoresNothing.
        QTest::newRow("two points refused")
            << false << 5 << "1.000.5" << false << 30.0 << "   30.0000";
        QTest::newRow("inner minus refused") << false << 6 << "5-" << false << 30.0 << "   30.0000";
        QTest::newRow("Z") << false << 6 << "-7.5" << false << -7.5 << "   -7.5000";
    }
    void storesOnFocusLoss() {
        QFETCH(bool, environment);
        QFETCH(int, row);
        QFETCH(QString, keys);
        QFETCH(bool, enter);
        QFETCH(double, stored);
        QFETCH(QString, shown);
        auto h = std::make_unique<PanelHarness>();
        QVERIFY(h->ShowActive());
        if (environment) ChooseEnvironment(*h);
        TypeAndEnd(h->Editt(row), keys, enter ? Qt::Key_Return : Qt::Key_Tab);
        // The field loses the focus in both cases: Tab goes to the next control and Enter to Play.
        QVERIFY(!h->Editt(row)->hasFocus());
        // Compared through Bits because QCOMPARE on two doubles is fuzzy and would accept a
        // slightly different value.
        QCOMPARE(Bits(Stored(h->m(), environment, row)), Bits(stored));
        QCOMPARE(h->Editt(row)->text(), shown);
        QCOMPARE(Errors(), QStringList());
    }

    void coordinateEnterMovesBodiesAndFocusesPlay() {
        auto h = std::make_unique<PanelHarness>(2);
        QVERIFY(h->ShowActive());
        TItem& scene = h->m().Scene;
        // A copy, so the expected screen position can be computed with Project while the body in
        // the scene stays where it was.
        TObj moved = scene.Objs(1);
        moved.Pos.X = 12.5;
        moved.Project(h->m().SurfaceW, h->m().SurfaceH);
        TObj other = scene.Objs(2);
        other.Project(h->m().SurfaceW, h->m().SurfaceH);
        scene.Objs(2).ScrX = 9999; // every body is projected again, not only the edited one
        // Counted after the harness has been shown, so draws from the start-up do not enter the
        // difference.
        const int draws = h->Draws();

        TypeAndEnd(h->Editt(4), u"12.5"_qs, Qt::Key_Return);

        QCOMPARE(Bits(scene.Objs(1).Pos.X), Bits(12.5));
        QCOMPARE(scene.Objs(1).ScrX, moved.ScrX);
        QCOMPARE(scene.Objs(1).ScrY, moved.ScrY);
        QCOMPARE(scene.Objs(1).CurW, moved.CurW);
        QCOMPARE(scene.Objs(2).ScrX, other.ScrX);
        // Enter stores and redraws; the focus move stores the shown text once more.
        QCOMPARE(h->Draws(), draws + 2);
        QCOMPARE(QApplication::focusWidget(), h->Play());
        QCOMPARE(h->Editt(4)->text(), u"   12.5000"_qs);
        QCOMPARE(Errors(), QStringList());
    }

    void enterDuringRunKeepsFocus() {
        auto h = std::make_unique<PanelHarness>();
        QVERIFY(h->ShowActive());
        // A disabled Play cannot take the focus, so Enter stores the value and the focus stays in
        // the field.
        h->Play()->setEnabled(false); // as while a run goes on
        TypeAndEnd(h->Editt(1), u"7"_qs, Qt::Key_Enter);
        QCOMPARE(h->m().Scene.Objs(1).Mass, 7.0);
        QCOMPARE(h->Editt(1)->text(), u"    7.0000"_qs);
        QVERIFY(h->Editt(1)->hasFocus());
        QCOMPARE(Errors(), QStringList());
    }

    void tabbingThroughRoundsToTheShownValue() {
        auto h = std::make_unique<PanelHarness>();
        QVERIFY(h->ShowActive());
        // The exact 0.000001 is stored first, yet four decimals show it as 0.0000.
        TypeAndEnd(h->Editt(2), u"0.000001"_qs, Qt::Key_Tab);
        QCOMPARE(Bits(h->m().Scene.Objs(1).Charge), Bits(0.000001));
        QCOMPARE(h->Editt(2)->text(), u"    0.0000"_qs);
        QVERIFY(h->Editt(3)->hasFocus());
        QTest::keyClick(h->Editt(3), Qt::Key_Backtab);
        QVERIFY(h->Editt(2)->hasFocus());
        // Nothing was typed this time, but leaving the field stores its text again, so the shown
        // 0.0000 replaces the 0.000001 in the model.
        QTest::keyClick(h->Editt(2), Qt::Key_Tab);
        QCOMPARE(Bits(h->m().Scene.Objs(1).Charge), Bits(0.0));
    }

    void readOnlySpeedStoresTheShownValue() {
        auto h = std::make_unique<PanelHarness>();
        QVERIFY(h->ShowActive());
        h->m().Scene.Objs(1).Speed = 1.23456;
        // Writing to the model does not change the field; this call puts the rounded 1.2346 into
        // it.
        h->Panel().ShowProps();
        h->Editt(3)->setFocus(Qt::MouseFocusReason);
        // Read-only stops typing, not storing: Enter writes the shown text back, and 1.23456
        // becomes 1.2346.
        QTest::keyClick(h->Editt(3), Qt::Key_Return);
        QCOMPARE(Bits(h->m().Scene.Objs(1).Speed), Bits(1.2346));
        QCOMPARE(QApplication::focusWidget(), h->Play());
    }

    void typedCharactersAreFiltered_data() {
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("text");
        // The filter judges single characters, not the number as a whole: digits, minus, comma and
        // point pass in any combination, even when the result is no valid number.
        QTest::newRow("digits and marks") << 1 << "-1,5.0"
                                          << "-1,5.0";
        // The letter E is dropped like any other, so an exponent cannot be typed; only 1 and 2
        // remain.
        QTest::newRow("letters, blank, plus") << 2 << "1a b+E2e"
                                              << "12";
        QTest::newRow("coordinate") << 4 << "x3y"
                                    << "3";
        QTest::newRow("read-only speed") << 3 << "5"
                                         << "    0.0000";
    }
    void typedCharactersAreFiltered() {
        QFETCH(int, row);
        QFETCH(QString, keys);
        QFETCH(QString, text);
        auto h = std::make_unique<PanelHarness>();
        QVERIFY(h->ShowActive());
        QLineEdit* field = h->Editt(row);
        field->setFocus();
        // The read-only field keeps its text, because that row expects the starting 0.0000 to
        // survive the key.
        if (!field->isReadOnly()) field->clear();
        QTest::keyClicks(field, keys);
        QCOMPARE(field->text(), text);
    }

    void shortcutsDoNothing_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("text");
        // Platforms differ in the text of a Ctrl key: a control character, the letter, or none.
        QTest::newRow("paste as control character") << int(Qt::Key_V) << u"\x16"_qs;
        QTest::newRow("paste as letter") << int(Qt::Key_V) << u"v"_qs;
        QTest::newRow("paste without text") << int(Qt::Key_V) << QString();
        QTest::newRow("cut without text") << int(Qt::Key_X) << QString();
        QTest::newRow("undo without text") << int(Qt::Key_Z) << QString();
    }
    void shortcutsDoNothing() {
        QFETCH(int, key);
        QFETCH(QString, text);
        auto h = std::make_unique<PanelHarness>();
        QVERIFY(h->ShowActive());
        QLineEdit* field = h->Editt(1);
        TypeOver(field, u"5"_qs);
        // Differs from the field's text, so both directions show: a paste would put 777 into the
        // field, and a cut would put 5 on the clipboard.
        QGuiApplication::clipboard()->setText(u"777"_qs);
        // Without a selection a cut would have nothing to take, and the test would pass for the
        // wrong reason.
        field->selectAll();
        // sendKeyEvent takes the text as an argument, so the variants of all platforms can be
        // tested on any one of them.
        QTest::sendKeyEvent(QTest::Click, field, Qt::Key(key), text, Qt::ControlModifier);
        QCOMPARE(field->text(), u"5"_qs);
        QCOMPARE(QGuiApplication::clipboard()->text(), u"777"_qs);
    }

    void cursorKeysWork() {
        auto h = std::make_unique<PanelHarness>();
        QVERIFY(h->ShowActive());
        QLineEdit* field = h->Editt(1);
        field->setFocus();
        // Starts from three blanks and 10.0000. End and Backspace remove the last 0, Home and
        // Delete the first blank, Right and Delete another one. Shift+Left then selects the one
        // blank left, and the 7 replaces it, which gives 710.000.
        QTest::keyClick(field, Qt::Key_End);
        QTest::keyClick(field, Qt::Key_Backspace);
        QTest::keyClick(field, Qt::Key_Home);
        QTest::keyClick(field, Qt::Key_Delete);
        QTest::keyClick(field, Qt::Key_Right);
        QTest::keyClick(field, Qt::Key_Delete);
        QTest::keyClick(field, Qt::Key_Left, Qt::ShiftModifier);
        QTest::keyClick(field, Qt::Key_7);
        QCOMPARE(field->text(), u"710.000"_qs);
    }

    void conversionFailureStoresNothing_data() {
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("enter");
        QTest::addColumn<QString>("message");
        const QString letters = u"'abc' is not a valid floating point value."_qs;
        const QString overflow = u"Floating point overflow."_qs;
        QTest::newRow("pasted letters, tab") << 1 << "abc" << false << letters;
        QTest::newRow("pasted letters, enter") << 2 << "abc" << true << letters;
        // 1e400 is well formed but lies beyond the largest double, about 1.8e308, so it gets the
        // overflow message and not the one for invalid text.
        QTest::newRow("overflow in X, enter") << 4 << "1e400" << true << overflow;
        QTest::newRow("overflow in Z, tab") << 6 << "1e400" << false << overflow;
        // setText works on a read-only field too, so the speed row has to cope with bad text like
        // the others.
        QTest::newRow("letters in speed") << 3 << "abc" << true << letters;
    }
    void conversionFailureStoresNothing() {
        QFETCH(int, row);
        QFETCH(QString, text);
        QFETCH(bool, enter);
        QFETCH(QString, message);
        auto h = std::make_unique<PanelHarness>();
        QVERIFY(h->ShowActive());
        QLineEdit* field = h->Editt(row);
        field->setFocus();
        field->setText(text); // as pasted from the clipboard
        // A copy, since Stored returns a reference that would follow any change to the model.
        const double before = Stored(h->m(), false, row);
        const int draws = h->Draws();
        // A marker again: a refresh of the panel would replace it with the time.
        h->MaskTime()->setText(u"clock"_qs);
        QTest::keyClick(field, enter ? Qt::Key_Return : Qt::Key_Tab);
        // Exactly one message, also after Enter: the focus stays in the field, so the focus-loss
        // handler does not report the same text a second time.
        QCOMPARE(Errors(), QStringList{message});
        QCOMPARE(Bits(Stored(h->m(), false, row)), Bits(before));
        QCOMPARE(field->text(), text);
        QCOMPARE(h->MaskTime()->text(), u"clock"_qs); // no refresh
        QCOMPARE(h->Draws(), draws);
        // After Enter the focus does not move; a tab had moved it before the handler ran.
        QCOMPARE(field->hasFocus(), enter);
    }

    void noLossToAnotherControlStoresNothing_data() {
        QTest::addColumn<bool>("disable");
        QTest::newRow("another window activated") << false;
        QTest::newRow("main window disabled") << true; // as by the start-up notice
    }
    void noLossToAnotherControlStoresNothing() {
        QFETCH(bool, disable);
        auto h = std::make_unique<PanelHarness>();
        QVERIFY(h->ShowActive());
        QLineEdit* field = h->Editt(1);
        field->setFocus();
        // Text that cannot be converted serves as a detector: any attempt to store it would leave
        // a recorded error.
        field->setText(u"abc"_qs);
        QWidget other;
        if (disable) {
            // Disabling the window takes the focus from the field without giving it to another
            // control of the panel, and that must not trigger a store.
            h->main->setEnabled(false);
            QVERIFY(!field->hasFocus());
            h->main->setEnabled(true);
            field->setFocus();
        } else {
            other.resize(100, 100);
            other.show();
            other.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&other));
            other.hide();
            // The field must have the focus again once the main window is active, without a
            // setFocus from the test.
            QVERIFY(h->ShowActive());
        }
        QCOMPARE(Errors(), QStringList());
        QVERIFY(field->hasFocus());
        QCOMPARE(field->text(), u"abc"_qs);
        // Leaving for another control of the panel reads the text now.
        QTest::keyClick(field, Qt::Key_Tab);
        // Shows that the text was still pending and that the empty error list above was not due to
        // a dead handler.
        QCOMPARE(Errors().size(), 1);
        QCOMPARE(h->m().Scene.Objs(1).Mass, 10.0);
    }

    void hiddenCoordinateRowStoresNothing() {
        auto h = std::make_unique<PanelHarness>();
        QVERIFY(h->ShowActive());
        QLineEdit* field = h->Editt(4);
        // Leaves 77 in the field without Enter or Tab, so it is still waiting to be stored when
        // the row is hidden.
        TypeOver(field, u"77"_qs);
        const int draws = h->Draws();
        // A slot load may switch to the environment while the X field has the focus: the
        // field is hidden and its focus-loss handler runs with Current 0.
        h->m().Scene.Current = 0;
        h->Panel().ShowProps();
        QVERIFY(!field->hasFocus());
        // Neither the pending 77 nor a redraw may come from the handler, because no body is
        // selected when it runs.
        QCOMPARE(h->m().Scene.Objs(1).Pos.X, 30.0);
        QCOMPARE(h->Draws(), draws);
        QCOMPARE(h->Caption(1), u"Ускорение g"_qs);
        QCOMPARE(Errors(), QStringList());
    }

    void outsideTheSceneNothingIsRead() {
        auto h = std::make_unique<PanelHarness>();
        h->m().Scene.Objs(2).Mass = 55; // a record beyond the live list
        // The harness has one live body, so number 2 is ignored and the row goes on showing the
        // mass of body 1, not 55.
        h->Panel().ShowObj(2);
        QCOMPARE(h->Editt(1)->text(), u"   10.0000"_qs);
        h->m().Scene.Current = -1; // as while the experiments are built
        h->m().Nature.Time = 61.5;
        // With Current at -1 the clock is still refreshed, but the rows keep their text.
        h->Panel().ShowProps();
        QCOMPARE(h->Editt(1)->text(), u"   10.0000"_qs);
        QCOMPARE(h->MaskTime()->text(), QString::fromStdString(ClockText(61.5)));
        h->Editt(1)->setText(u"3"_qs);
        // The handlers are called directly, as the window was never shown and no focus can be
        // lost. If Current were not checked, the 3 in the field could end up as a mass.
        h->Panel().Editt1Exit();
        h->Panel().Editt4Exit();
        QCOMPARE(h->m().Scene.Objs(2).Mass, 55.0);
        QCOMPARE(h->m().Scene.Objs(1).Mass, 10.0);
    }
};

KINEMOR_APP_TEST_MAIN(PropertyPanelTest)
#include "test_property_panel.moc"
