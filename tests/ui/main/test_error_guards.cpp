// Every command that can fail shows its error box itself, before control returns to Qt: the
// application's last net in notify is never reached, and Qt is left as after any other click.
// The disabled main window refuses to close.
#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QFile>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QToolButton>
#include <QWindow>
#include <QtTest>

#include "support/AppTest.h"
#include "support/Scripted.h"
#include "support/StartedProgram.h"
#include "ui/about/ClipPlayer.h"
#include "ui/start/ProgramWindows.h"

using namespace kinemor;

namespace {

const QString BadText = QStringLiteral("1,5x");
const QString BadTextError = QStringLiteral("'1,5x' is not a valid floating point value.");

struct Program : StartedProgram {
    Program() : StartedProgram(FirstBodyAt40_20_10()) {}

    template <class T> T* Control(QWidget* window, const char* name) {
        T* child = window->findChild<T*>(QString::fromLatin1(name));
        if (!child) qFatal("no control %s", name);
        return child;
    }

    // Opens a menu of the menu bar and clicks one of its items, as the user does.
    bool ClickMenuItem(const char* menuName, const char* itemName) {
        auto* bar = main->menuBar();
        auto* menu = Control<QMenu>(main, menuName);
        auto* item = Control<QAction>(main, itemName);
        QTest::mouseClick(bar, Qt::LeftButton, {},
                          bar->actionGeometry(menu->menuAction()).center());
        if (!QTest::qWaitForWindowExposed(menu)) return false;
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
        return QTest::qWaitFor([menu] { return !menu->isVisible(); });
    }

    // Opens the vector editor on body 1's velocity with the panel's "..." button.
    bool OpenEditor() {
        QTest::mouseClick(Find(QStringLiteral("Button3")), Qt::LeftButton);
        if (!formV->isVisible() || !QTest::qWaitForWindowActive(formV)) return false;
        Edit(1)->setFocus(Qt::MouseFocusReason);
        return true;
    }

    // What a failed command must leave as it was.
    QString ModelState() {
        const Model& model = m();
        const TObj& body = model.Scene.Objs(1);
        const auto vec = [](const Vec3& v) { return QList<double>{v.X, v.Y, v.Z}; };
        QList<double> values{double(model.Scene.Count),
                             double(model.Scene.Current),
                             double(model.Menuu.Cur),
                             double(model.Menuu.Saves[0].Counter),
                             body.Mass,
                             body.Charge,
                             body.Speed,
                             model.Nature.g,
                             model.Nature.E,
                             model.Nature.B};
        for (const Vec3& v : {body.Pos, body.V, model.Nature.gVec, model.Nature.EVec,
                              model.Nature.BVec, formV->EditVec})
            values << vec(v);
        QStringList text;
        for (double v : values)
            text << QString::number(v, 'g', 17);
        text << QString::number(main->Panel().Selector()->count());
        return text.join(u' ');
    }
};

// The folder's sprite error as the box says it.
QString SpriteError(const QString& folder) {
    return QStringLiteral("Не удалось загрузить рисунок «obj1.bmp» из папки «%1».")
        .arg(QDir::toNativeSeparators(QDir(folder).absolutePath()));
}

// One failing command as a row runs it: what it leaves for the checks that follow.
struct Attempt {
    explicit Attempt(Program& program) : p(program) {}
    Program& p;
    QTemporaryDir folder;
    QString expected = BadTextError;
    QAbstractButton* pressed = nullptr; // the button the command was clicked with, if any
};
using Action = void (*)(Attempt&);

void WithoutSprites(Attempt& a) {
    a.p.main->Drawing().SetSpriteFolder(a.folder.path());
    a.expected = SpriteError(a.folder.path());
}

// Помощь → О программе ... run in the attempt's folder, which holds the clip or none.
void AboutFromFolder(Attempt& a) {
    a.expected = QStringLiteral("Cannot open AVI");
    const QString home = QDir::currentPath();
    QDir::setCurrent(a.folder.path());
    const bool clicked = a.p.ClickMenuItem("N4", "N11");
    QDir::setCurrent(home);
    QVERIFY(clicked);
    QVERIFY(a.p.formAbout->isVisible());
    QVERIFY(!a.p.formAbout->Player().IsOpen());
}

// The panel's charge field, or the editor's X field, holding the bad text.
QLineEdit* BadPanelField(Attempt& a) {
    QLineEdit* field = a.p.Editt(2);
    field->setFocus(Qt::MouseFocusReason);
    field->setText(BadText);
    return field;
}
QLineEdit* BadEditorField(Attempt& a) {
    QLineEdit* field = a.p.Edit(1);
    field->setText(BadText);
    return field;
}

} // namespace

Q_DECLARE_METATYPE(Action)

class ErrorGuardsTest : public QObject {
    Q_OBJECT
  private slots:
    void init() { RecordedErrors().clear(); }

    void raisingPathShowsOneBox_data() {
        QTest::addColumn<Action>("action");
        QTest::addColumn<bool>("inEditor");
        QTest::addColumn<bool>("enter");
        QTest::newRow("Объект... without sprites") << Action([](Attempt& a) {
            WithoutSprites(a);
            QVERIFY(a.p.ClickMenuItem("N2", "N12"));
        }) << false << false;
        QTest::newRow("tool button without sprites") << Action([](Attempt& a) {
            WithoutSprites(a);
            a.pressed = a.p.Control<QToolButton>(a.p.main, "ToolButton10");
            QTest::mouseClick(a.pressed, Qt::LeftButton);
        }) << false << false;
        QTest::newRow("About without the clip") << Action(AboutFromFolder) << false << false;
        QTest::newRow("About with a damaged clip") << Action([](Attempt& a) {
            QFile clip(a.folder.filePath(QStringLiteral("Cool.avi")));
            QVERIFY(clip.open(QIODevice::WriteOnly));
            clip.write("RIFF\x04\0\0\0AVI ", 12);
            clip.close();
            AboutFromFolder(a);
        }) << false << false;
        QTest::newRow("panel, Tab")
            << Action([](Attempt& a) { QTest::keyClick(BadPanelField(a), Qt::Key_Tab); }) << false
            << false;
        QTest::newRow("panel, click elsewhere") << Action([](Attempt& a) {
            BadPanelField(a);
            QTest::mouseClick(a.p.Editt(1), Qt::LeftButton);
        }) << false << false;
        QTest::newRow("panel, Enter")
            << Action([](Attempt& a) { QTest::keyClick(BadPanelField(a), Qt::Key_Return); })
            << false << true;
        QTest::newRow("editor, Tab")
            << Action([](Attempt& a) { QTest::keyClick(BadEditorField(a), Qt::Key_Tab); }) << true
            << false;
        QTest::newRow("editor, click elsewhere") << Action([](Attempt& a) {
            BadEditorField(a);
            QTest::mouseClick(a.p.Edit(2), Qt::LeftButton);
        }) << true << false;
        QTest::newRow("editor, Enter")
            << Action([](Attempt& a) { QTest::keyClick(BadEditorField(a), Qt::Key_Return); })
            << true << true;
    }
    void raisingPathShowsOneBox() {
        QFETCH(Action, action);
        QFETCH(bool, inEditor);
        QFETCH(bool, enter);
        Program p;
        QVERIFY(p.ShowActive());
        if (inEditor) QVERIFY(p.OpenEditor());
        const QString before = p.ModelState();
        const int caughtBefore = App().ErrorsCaughtInNotify();
        Attempt attempt(p);
        action(attempt);
        if (QTest::currentTestFailed()) return;
        const QString& expected = attempt.expected;
        QAbstractButton* pressed = attempt.pressed;

        QCOMPARE(RecordedErrors(), QStringList{expected});
        QCOMPARE(App().ErrorsCaughtInNotify(), caughtBefore);
        QCOMPARE(p.ModelState(), before);
        if (enter) QCOMPARE(QApplication::focusWidget(), inEditor ? p.Edit(1) : p.Editt(2));
        // Qt is left as after any other click: no button down, no grab, no open menu.
        if (pressed) QVERIFY(!pressed->isDown());
        QCOMPARE(QWidget::mouseGrabber(), nullptr);
        QCOMPARE(QGuiApplication::mouseButtons(), Qt::NoButton);
        QCOMPARE(QApplication::activePopupWidget(), nullptr);

        // The next click on another control works.
        QAbstractButton* next = inEditor ? p.Control<QPushButton>(p.formV, "Cancel")
                                         : p.Control<QPushButton>(p.main, "Step_");
        QSignalSpy clicks(next, &QAbstractButton::clicked);
        QTest::mouseClick(next, Qt::LeftButton);
        QCOMPARE(clicks.count(), 1);
        QVERIFY(!next->isDown());
        if (inEditor) QVERIFY(p.formV->isHidden() && p.main->isEnabled());
        // After Enter the refused text is still in the field that kept the focus: the click
        // leaves it, and it is refused once more.
        QCOMPARE(RecordedErrors().size(), enter ? 2 : 1);
        QCOMPARE(App().ErrorsCaughtInNotify(), caughtBefore);
    }

    // Without a recorder the box itself comes up, titled "Кинемор", while the field is being
    // left; once it is closed the focus is where the key sent it.
    void realBoxKeepsTheFocusRules_data() {
        QTest::addColumn<bool>("enter");
        QTest::newRow("Tab") << false;
        QTest::newRow("Enter") << true;
    }
    void realBoxKeepsTheFocusRules() {
        QFETCH(bool, enter);
        Program p;
        QVERIFY(p.ShowActive());
        App().SetErrorSink(nullptr);
        QStringList boxes;
        QTimer closer;
        connect(&closer, &QTimer::timeout, [&] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                boxes << box->windowTitle() + u'|' + box->text();
                QCOMPARE(box->icon(), QMessageBox::Critical);
                box->accept();
            }
        });
        closer.start(20);
        QLineEdit* field = p.Editt(2);
        field->setFocus(Qt::MouseFocusReason);
        field->setText(BadText);
        QTest::keyClick(field, enter ? Qt::Key_Return : Qt::Key_Tab);
        closer.stop();
        App().SetErrorSink([](const QString& text) { RecordedErrors() << text; });
        QCOMPARE(boxes, QStringList{QStringLiteral("Кинемор|") + BadTextError});
        // The window's focus, which it gets back when it is active again.
        QCOMPARE(p.main->focusWidget(), enter ? p.Editt(2) : p.Editt(3));
        QCOMPARE(p.m().Scene.Objs(1).Charge, 2.0);
    }

    // The fields' exit slots report a refused text themselves as well.
    void exitSlotsReportThemselves() {
        Program p;
        p.Editt(2)->setText(BadText);
        p.main->Panel().Editt2Exit();
        p.formV->ShowVector();
        p.Edit(3)->setText(BadText);
        p.formV->Edit3Exit();
        QCOMPARE(RecordedErrors(), (QStringList{BadTextError, BadTextError}));
        QCOMPARE(p.m().Scene.Objs(1).Charge, 2.0);
        QCOMPARE(p.formV->EditVec.Z, 0.0);
    }

    // While the start-up notice or the vector editor is open, no close request ends the
    // program; once the window takes input again, it closes as always.
    void disabledWindowRefusesToClose_data() {
        QTest::addColumn<bool>("editor");
        QTest::addColumn<QString>("way");
        for (const bool editor : {false, true}) {
            const char* state = editor ? "editor" : "notice";
            for (const char* way : {"window manager", "close event", "close()", "Выход"})
                QTest::addRow("%s, %s", state, way) << editor << QString::fromUtf8(way);
        }
    }
    void disabledWindowRefusesToClose() {
        QFETCH(bool, editor);
        QFETCH(QString, way);
        struct QuitCounter : QObject {
            int quits = 0;
            bool eventFilter(QObject* watched, QEvent* event) override {
                if (watched == qApp && event->type() == QEvent::Quit) ++quits;
                return false;
            }
        } counter;
        qApp->installEventFilter(&counter);

        // Runs in the program's own message loop, so a close that ends it ends RunKinemor.
        bool refused = false;
        bool remained = false;
        int bodiesAfterClose = -1;
        QObject context;
        QTimer::singleShot(0, &context, [&] {
            TMain* main = nullptr;
            QWidget* notice = nullptr;
            QWidget* formV = nullptr;
            for (QWidget* w : QApplication::topLevelWidgets()) {
                if (auto* found = qobject_cast<TMain*>(w)) main = found;
                if (w->objectName() == QStringLiteral("FormLogo")) notice = w;
                if (w->objectName() == QStringLiteral("FormV")) formV = w;
            }
            if (!QTest::qWaitFor([&] { return notice->isVisible(); })) return;
            if (editor) {
                QTest::mouseClick(notice->findChild<QPushButton*>(QStringLiteral("BitBtn1")),
                                  Qt::LeftButton);
                if (!main->isEnabled()) return;
                main->activateWindow();
                QTest::mouseClick(main->findChild<QPushButton*>(QStringLiteral("Button3")),
                                  Qt::LeftButton);
                if (!formV->isVisible()) return;
            }
            const int bodies = main->model().Scene.Count;

            if (way == u"window manager") {
                QCloseEvent close;
                QApplication::sendEvent(main->windowHandle(), &close);
                refused = !close.isAccepted();
            } else if (way == u"close event") {
                QCloseEvent close;
                QApplication::sendEvent(main, &close);
                refused = !close.isAccepted();
            } else if (way == u"close()") {
                refused = !main->close();
            } else {
                main->findChild<QAction*>(QStringLiteral("N9"))->trigger();
                refused = true;
            }
            remained = !main->isEnabled() && main->isVisible() && counter.quits == 0 &&
                       main->model().Scene.Count == bodies && bodies > 0;

            // Dismissed, the window closes as always, and the program ends with its bodies.
            if (editor)
                formV->findChild<QPushButton*>(QStringLiteral("Cancel"))->click();
            else
                notice->findChild<QPushButton*>(QStringLiteral("BitBtn1"))->click();
            QCloseEvent close;
            QApplication::sendEvent(main->windowHandle(), &close);
            bodiesAfterClose = main->model().Scene.Count;
        });
        // Should the program never end, it is ended here, and the checks below fail.
        QTimer::singleShot(20000, &context, [] { QApplication::exit(2); });

        ScriptedRandom random;
        ScriptedClock clock;
        const int status = RunKinemor(App(), random, clock);
        qApp->removeEventFilter(&counter);
        QVERIFY(refused);
        QVERIFY(remained);
        QCOMPARE(status, 0);
        QCOMPARE(counter.quits, 1);
        QCOMPARE(bodiesAfterClose, 0);
        QCOMPARE(RecordedErrors(), QStringList());
    }
};

KINEMOR_APP_TEST_MAIN(ErrorGuardsTest)
#include "test_error_guards.moc"
