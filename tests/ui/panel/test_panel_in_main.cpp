/*
 * Drives the property panel inside the complete program, to check effects that reach beyond the
 * panel: an edit repaints the main window's surface, a failed conversion is reported as an error,
 * and the vector editor blocks the main window while it is open. Each test starts its own Program
 * and shows it before sending key or mouse events, because focus and visibility depend on a shown,
 * active window. Results are read from the widgets and from the model behind p.m().
 */
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include "support/AppTest.h"
#include "support/Scripted.h"
#include "support/StartedProgram.h"
#include "ui/about/StartupNotice.h"
#include "ui/main/MainWindow.h"
#include "ui/panel/PropertyPanel.h"
#include "ui/panel/VectorEditor.h"

using namespace kinemor;

namespace {

struct Program : StartedProgram {
    Program() : StartedProgram(FirstBodyAt40_20_10()) {}
};

} // namespace

class PanelInMainTest : public QObject {
    Q_OBJECT
  private slots:
    void startsOnBodyOne() {
        Program p;
        QCOMPARE(p.Editt(1)->text(), QStringLiteral("   10.0000"));
        QCOMPARE(p.Editt(3)->text(), QStringLiteral("    0.0000"));
        QCOMPARE(p.Editt(4)->text(), QStringLiteral("   40.0000"));
        QCOMPARE(p.Editt(6)->text(), QStringLiteral("   10.0000"));
        QVERIFY(p.ShowActive());
        // Only the speed row offers the vector editor for a body, so only Button3 may be visible.
        for (int row = 1; row <= 6; ++row)
            QCOMPARE(p.Find(QStringLiteral("Button") + QString::number(row))->isVisible(),
                     row == 3);
    }

    void coordinateEnterRedrawsTheSurface() {
        Program p;
        QVERIFY(p.ShowActive());
        // copy() makes a deep copy, so drawing into the surface later cannot change the image it
        // is compared with.
        const QImage before = p.main->Surface().copy();
        TypeAndEnd(p.Editt(5), QStringLiteral("-60"), Qt::Key_Return);
        QCOMPARE(p.m().Scene.Objs(1).Pos.Y, -60.0);
        QVERIFY(p.main->Surface() != before);
        QCOMPARE(QApplication::focusWidget(), p.Find(QStringLiteral("Play_")));
        QCOMPARE(RecordedErrors(), QStringList());
    }

    void conversionFailureReachesTheErrorBox() {
        Program p;
        QVERIFY(p.ShowActive());
        QLineEdit* field = p.Editt(2);
        field->setFocus(Qt::MouseFocusReason);
        // setText bypasses the key filter, which would drop the x if it were typed.
        field->setText(QStringLiteral("1,5x"));
        QTest::keyClick(field, Qt::Key_Return);
        QCOMPARE(RecordedErrors(), QStringList{"'1,5x' is not a valid floating point value."});
        QVERIFY(field->hasFocus());
        QCOMPARE(p.m().Scene.Objs(1).Charge, 2.0);
    }

    void editorEscapeClosesOnlyTheEditor() {
        Program p;
        QVERIFY(p.ShowActive());
        // Not in slot 0: the main window's Escape (Stop) would load the slot back.
        p.m().Scene.Objs(1).Mass = 33;
        QTest::mouseClick(p.Find(QStringLiteral("Button3")), Qt::LeftButton);
        QVERIFY(p.formV->isVisible());
        QVERIFY(!p.main->isEnabled());
        QVERIFY(QTest::qWaitForWindowActive(p.formV));
        QLineEdit* x = p.formV->findChild<QLineEdit*>(QStringLiteral("Edit1"));
        // The typed 6 must be discarded, so V.X is still 0 below.
        TypeAndEnd(x, QStringLiteral("6"), Qt::Key_Escape);
        QVERIFY(p.formV->isHidden());
        QVERIFY(p.main->isEnabled());
        QCOMPARE(p.m().Scene.Objs(1).V.X, 0.0);
        QCOMPARE(p.m().Scene.Objs(1).Mass, 33.0);

        QTest::mouseClick(p.Find(QStringLiteral("Button3")), Qt::LeftButton);
        QVERIFY(QTest::qWaitForWindowActive(p.formV));
        QLineEdit* y = p.formV->findChild<QLineEdit*>(QStringLiteral("Edit2"));
        TypeAndEnd(y, QStringLiteral("-2"), Qt::Key_Return);
        // Sent to the widget that holds the focus after the first Return, not to Edit2 again.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QVERIFY(p.formV->isHidden());
        QCOMPARE(p.m().Scene.Objs(1).V.Y, -2.0);
        // V.X is 0 and V.Y is -2, and the speed row shows the magnitude without the sign.
        QCOMPARE(p.Editt(3)->text(), QStringLiteral("    2.0000"));
    }
};

KINEMOR_APP_TEST_MAIN(PanelInMainTest)
#include "test_panel_in_main.moc"
