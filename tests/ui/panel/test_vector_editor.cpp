/*
 * Opens the vector editor from the panel's buttons, types into its three fields and checks what
 * reaches the model. Each test builds its own PanelHarness, while the recorded error list is
 * shared and is emptied before a test runs. An accepted field goes first into the editor's own
 * EditVec; Ok then writes the vector to the environment or body 1, and the other ways out leave
 * the model alone. Tests that type go through Open, which activates the main window, clicks a
 * button and puts the focus in the first field.
 */
#include <QtTest>

#include <QLabel>
#include <bit>
#include <cstdint>

#include "support/DoubleBits.h"
#include "support/PanelHarness.h"

using namespace kinemor;

namespace {

QStringList& Errors() {
    return RecordedErrors();
}

QLineEdit* Edit(TFormV& v, int i) {
    return v.findChild<QLineEdit*>(u"Edit"_qs + QString::number(i));
}
QPushButton* Ok(TFormV& v) {
    return v.findChild<QPushButton*>(u"Ok"_qs);
}
QPushButton* Cancel(TFormV& v) {
    return v.findChild<QPushButton*>(u"Cancel"_qs);
}

// Everything of the slot store that the editor could reach.
QList<double> SlotValues(const TMenuu& menuu) {
    QList<double> values;
    for (const TSaves& slot : menuu.Saves) {
        for (const Vec3& v : {slot.Nature.gVec, slot.Nature.EVec, slot.Nature.BVec})
            values << v.X << v.Y << v.Z;
        values << slot.Item.Count << slot.Item.Current << slot.Counter;
        // Runs over all MaxBodies places, not just the Count in use, so a stray write to an unused
        // body would show as well.
        for (int k = 1; k <= MaxBodies; ++k) {
            const TObj& body = slot.Item.Objs(k);
            values << body.V.X << body.V.Y << body.V.Z << body.Speed;
        }
    }
    return values;
}

// Opens the editor with a click on a "..." button, in the environment or on body 1.
bool Open(PanelHarness& h, bool environment, int button) {
    if (!h.ShowActive()) return false;
    if (environment) {
        h.Panel().Selector()->setFocus(Qt::MouseFocusReason);
        // One step up leads from body 1 to the environment, entry 0, so the call relies on body 1
        // being selected beforehand.
        QTest::keyClick(h.Panel().Selector(), Qt::Key_Up);
    }
    QTest::mouseClick(h.Button(button), Qt::LeftButton);
    if (!h.formV->isVisible() || !QTest::qWaitForWindowActive(h.formV)) return false;
    Edit(*h.formV, 1)->setFocus(Qt::MouseFocusReason);
    return true;
}

} // namespace

class VectorEditorTest : public QObject {
    Q_OBJECT
  private slots:
    // QtTest calls this before each row of a data-driven test too, so a message from one row
    // cannot fail the next.
    void init() { Errors().clear(); }

    void windowLayout() {
        auto h = std::make_unique<PanelHarness>();
        TFormV& v = *h->formV;
        QCOMPARE(v.objectName(), u"FormV"_qs);
        QVERIFY(v.isHidden());
        QCOMPARE(v.size(), QSize(323, 159));
        QCOMPARE(v.minimumSize(), v.maximumSize());
        QVERIFY(v.windowFlags() & Qt::WindowStaysOnTopHint);
        QVERIFY(!(v.windowFlags() & Qt::WindowContextHelpButtonHint));
        QCOMPARE(v.findChild<QLabel*>(u"Label5"_qs)->text(), u"Координаты вектора"_qs);
        QCOMPARE(v.findChild<QLabel*>(u"Label5"_qs)->font().pixelSize(), 19);
        const QStringList captions{u"Координата \u0425"_qs, u"Координата Y"_qs, u"Координата Z"_qs};
        for (int i = 1; i <= 3; ++i) {
            QLabel* label = v.findChild<QLabel*>(u"Label"_qs + QString::number(i));
            QCOMPARE(label->text(), captions[i - 1]);
            QCOMPARE(label->buddy(), Edit(v, i));
            QCOMPARE(Edit(v, i)->font().pixelSize(), 13);
        }
        QCOMPARE(Ok(v)->geometry(), QRect(240, 90, 75, 30));
        QVERIFY(Ok(v)->isDefault());
        QVERIFY(!Ok(v)->icon().isNull());
        QCOMPARE(Cancel(v)->text(), u"Отмена"_qs);
        QVERIFY(!Cancel(v)->icon().isNull());
        QCOMPARE(Cancel(v)->font().pixelSize(), 11);
        const QList<QWidget*> expected{Edit(v, 1), Edit(v, 2), Edit(v, 3), Ok(v), Cancel(v)};
        QList<QWidget*> chain;
        // The focus chain is a ring that also passes through other widgets, so the walk starts at
        // Edit1 and keeps the five wanted. If one were missing, the second lap would add Edit1
        // again and the comparison would fail rather than the loop run on.
        for (QWidget* w = Edit(v, 1); chain.size() < expected.size(); w = w->nextInFocusChain())
            if (expected.contains(w)) chain << w;
        QCOMPARE(chain, expected);
    }

    void openersCopyTheVector_data() {
        QTest::addColumn<bool>("environment");
        QTest::addColumn<int>("button");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QStringList>("fields");
        // The texts are ten characters wide with four decimals: -9.807 becomes three spaces and
        // -9.8070.
        QTest::newRow("g") << true << 1 << int(VectorKind::FreeFall)
                           << u"Ускорение свободного падения"_qs
                           << QStringList{"    0.0000", "    0.0000", "   -9.8070"};
        QTest::newRow("E") << true << 2 << int(VectorKind::ElectricField)
                           << u"Напряженность электрического поля"_qs
                           << QStringList{"    1.5000", "   -2.0000", "    0.2500"};
        QTest::newRow("B") << true << 3 << int(VectorKind::MagneticInduction)
                           << u"Магнитная индукция"_qs
                           << QStringList{"    0.0000", "    0.0000", "    0.0000"};
        // Button 3 serves two vectors: the magnetic induction with the environment shown, the
        // velocity with a body shown.
        QTest::newRow("velocity") << false << 3 << int(VectorKind::BodyVelocity)
                                  << u"Скорость тела"_qs
                                  << QStringList{"    1.0000", "    2.0000", "    2.0000"};
    }
    void openersCopyTheVector() {
        QFETCH(bool, environment);
        QFETCH(int, button);
        QFETCH(int, kind);
        QFETCH(QString, caption);
        QFETCH(QStringList, fields);
        auto h = std::make_unique<PanelHarness>();
        // Set before the opening, since the fields are filled from the model then; the g and B
        // rows rely on the values the program starts with.
        h->m().Nature.EVec = {1.5, -2, 0.25};
        h->m().Scene.Objs(1).V = {1, 2, 2};
        QVERIFY(Open(*h, environment, button));
        TFormV& v = *h->formV;
        QCOMPARE(v.windowTitle(), caption);
        QCOMPARE(int(v.EditKind), kind);
        for (int i = 1; i <= 3; ++i)
            QCOMPARE(Edit(v, i)->text(), fields[i - 1]);
        QVERIFY(!h->main->isEnabled());
        QCOMPARE(Errors(), QStringList());
    }

    void okWritesVelocityAndSpeed() {
        auto h = std::make_unique<PanelHarness>();
        // Taken before the edit and compared at the end: Ok must change the live scene and leave
        // the saved slots as they were.
        const QList<double> before = SlotValues(h->m().Menuu);
        QVERIFY(Open(*h, false, 3));
        TFormV& v = *h->formV;
        TypeAndEnd(Edit(v, 1), u"3"_qs, Qt::Key_Tab);
        // Ten backspaces are enough for the ten characters of the formatted zero, so the 4 then
        // stands alone.
        QTest::keyClicks(Edit(v, 2), u"\b\b\b\b\b\b\b\b\b\b4"_qs);
        QTest::keyClick(Edit(v, 2), Qt::Key_Tab);
        QTest::keyClicks(Edit(v, 3), u"0"_qs);
        QTest::mouseClick(Ok(v), Qt::LeftButton);
        const TObj& body = h->m().Scene.Objs(1);
        // Bits makes the comparison exact, where QCOMPARE on two doubles allows a small relative
        // difference.
        QCOMPARE(Bits(body.V.X), Bits(3.0));
        QCOMPARE(Bits(body.V.Y), Bits(4.0));
        QCOMPARE(Bits(body.V.Z), Bits(0.0));
        // Speed follows from the components: the square root of 9 + 16 + 0 is 5.
        QCOMPARE(Bits(body.Speed), Bits(5.0));
        QCOMPARE(h->Editt(3)->text(), u"    5.0000"_qs);
        QVERIFY(v.isHidden());
        QVERIFY(h->main->isEnabled());
        QCOMPARE(SlotValues(h->m().Menuu), before);
    }

    void enterThenEnterWrites() {
        auto h = std::make_unique<PanelHarness>();
        QVERIFY(Open(*h, true, 1));
        TFormV& v = *h->formV;
        TypeAndEnd(Edit(v, 1), u"2.5"_qs, Qt::Key_Return);
        QVERIFY(v.isVisible());
        // The first Enter takes the text into the editor, reformats it and moves the focus to Ok;
        // the model still holds 0 for X until the second Enter presses Ok.
        QCOMPARE(Edit(v, 1)->text(), u"    2.5000"_qs);
        QCOMPARE(QApplication::focusWidget(), Ok(v));
        QCOMPARE(h->m().Nature.gVec.X, 0.0);
        QTest::keyClick(Ok(v), Qt::Key_Return);
        QVERIFY(v.isHidden());
        QCOMPARE(Bits(h->m().Nature.gVec.X), Bits(2.5));
        // Z was not touched, so it must come back as the same double and not be altered by its
        // four-decimal text.
        QCOMPARE(Bits(h->m().Nature.gVec.Z), Bits(-9.807));
        QVERIFY(h->main->isEnabled());
    }

    void clickingOkAfterTypingWritesTheTypedValue() {
        auto h = std::make_unique<PanelHarness>();
        QVERIFY(Open(*h, true, 2));
        TFormV& v = *h->formV;
        // No Enter or Tab follows the 7, so the click on Ok has to take in the pending text before
        // writing.
        TypeOver(Edit(v, 2), u"7"_qs);
        QTest::mouseClick(Ok(v), Qt::LeftButton);
        QVERIFY(v.isHidden());
        QCOMPARE(Bits(h->m().Nature.EVec.Y), Bits(7.0));
        QCOMPARE(h->m().Nature.E, 0.0); // the magnitude is the panel's
        QCOMPARE(h->Caption(2), u"Напряженность \u0415"_qs);
    }

    void waysOutWriteNothing_data() {
        QTest::addColumn<QString>("way");
        QTest::newRow("escape") << "escape";
        QTest::newRow("cancel button") << "cancel";
        QTest::newRow("close box") << "close";
    }
    void waysOutWriteNothing() {
        QFETCH(QString, way);
        auto h = std::make_unique<PanelHarness>();
        QVERIFY(Open(*h, false, 3));
        TFormV& v = *h->formV;
        // Leaves 9 accepted in the editor and 8 still pending in its field, so a way out is tried
        // against both states.
        TypeAndEnd(Edit(v, 1), u"9"_qs, Qt::Key_Tab);
        TypeOver(Edit(v, 2), u"8"_qs);
        h->MaskTime()->setText(u"clock"_qs);
        if (way == u"escape")
            QTest::keyClick(Edit(v, 2), Qt::Key_Escape);
        else if (way == u"cancel")
            QTest::mouseClick(Cancel(v), Qt::LeftButton);
        else
            v.close();
        QVERIFY(v.isHidden());
        QVERIFY(h->main->isEnabled());
        const TObj& body = h->m().Scene.Objs(1);
        // The typed 9 and 8 are both positive and the start is zero, so they could not cancel each
        // other out in the sum.
        QCOMPARE(body.V.X + body.V.Y + body.V.Z + body.Speed, 0.0);
        QCOMPARE(h->MaskTime()->text(), u"clock"_qs); // the panel is not refreshed
        QCOMPARE(h->Editt(3)->text(), u"    0.0000"_qs);
        // The next opening starts from the model again.
        QVERIFY(Open(*h, false, 3));
        QCOMPARE(Edit(v, 1)->text(), u"    0.0000"_qs);
    }

    void mainWindowRefusesInputWhileOpen() {
        auto h = std::make_unique<PanelHarness>();
        QVERIFY(Open(*h, false, 3));
        TFormV& v = *h->formV;
        QVERIFY(!h->main->isEnabled());
        // A disabled field refuses the keys (press and release of two keys).
        for (int i = 0; i < 4; ++i)
            QTest::ignoreMessage(QtWarningMsg, "Keyboard event not accepted by receiving widget");
        QTest::mouseClick(h->Button(3), Qt::LeftButton);
        QTest::keyClicks(h->Editt(1), u"5"_qs);
        QTest::keyClick(h->Editt(1), Qt::Key_Return);
        QCOMPARE(h->Editt(1)->text(), u"   10.0000"_qs);
        QCOMPARE(v.EditKind, VectorKind::BodyVelocity);
        QCOMPARE(h->m().Scene.Objs(1).Mass, 10.0);
        QTest::mouseClick(Cancel(v), Qt::LeftButton);
        QVERIFY(h->ShowActive());
        // Current 0 stands for the environment; ShowProps brings the panel to it, and button 1
        // then opens the free fall vector.
        h->m().Scene.Current = 0;
        h->Panel().ShowProps();
        QTest::mouseClick(h->Button(1), Qt::LeftButton);
        QVERIFY(v.isVisible());
        QCOMPARE(v.EditKind, VectorKind::FreeFall);
    }

    void fieldTexts_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("enter");
        QTest::addColumn<double>("stored");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("focusStays");
        const QString letters = u"'abc' is not a valid floating point value."_qs;
        // A comma is taken as the decimal point, so -1,5 is stored as -1.5 and shown back with a
        // point.
        QTest::newRow("negative accepted") << "-1,5" << false << -1.5 << "   -1.5000"
                                           << "" << false;
        // This text is replaced by the stored value without a message, unlike the letters below,
        // which stay in the field and are reported.
        QTest::newRow("refused, shown back") << "--5" << true << 0.0 << "    0.0000"
                                             << "" << false;
        // Enter keeps the focus in a field with a bad text, while Tab reports the same error and
        // moves on.
        QTest::newRow("pasted letters, enter") << "abc" << true << 0.0 << "abc" << letters << true;
        QTest::newRow("pasted letters, tab") << "abc" << false << 0.0 << "abc" << letters << false;
        // 1e400 is past the largest double, about 1.8e308, so it is reported as overflow and not
        // as a malformed number.
        QTest::newRow("overflow") << "1e400" << true << 0.0 << "1e400"
                                  << "Floating point overflow." << true;
    }
    void fieldTexts() {
        QFETCH(QString, text);
        QFETCH(bool, enter);
        QFETCH(double, stored);
        QFETCH(QString, shown);
        QFETCH(QString, message);
        QFETCH(bool, focusStays);
        auto h = std::make_unique<PanelHarness>();
        QVERIFY(Open(*h, true, 3));
        TFormV& v = *h->formV;
        Edit(v, 1)->setText(text); // typed or pasted
        QTest::keyClick(Edit(v, 1), enter ? Qt::Key_Return : Qt::Key_Tab);
        QCOMPARE(Bits(v.EditVec.X), Bits(stored));
        QCOMPARE(Edit(v, 1)->text(), shown);
        QCOMPARE(Errors(), message.isEmpty() ? QStringList() : QStringList{message});
        QCOMPARE(Edit(v, 1)->hasFocus(), focusStays);
        QVERIFY(v.isVisible());
    }

    void typedCharactersAreFiltered() {
        auto h = std::make_unique<PanelHarness>();
        QVERIFY(Open(*h, true, 1));
        QLineEdit* field = Edit(*h->formV, 3);
        field->setFocus();
        field->clear();
        // The filter drops a, +, the space and e, so these nine keys leave -12.5.
        QTest::keyClicks(field, u"-1a+ 2.e5"_qs);
        QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(field->text(), u"-12.5"_qs);
    }
};

KINEMOR_APP_TEST_MAIN(VectorEditorTest)
#include "test_vector_editor.moc"
