/*
 * Drives the main window of a started program through its menus, tool buttons and handlers, and
 * checks the model, the body selector and the drawn surface against each other. Started builds the
 * program and gives typed access to its controls, while FreshFrame redraws a scene from nothing as
 * the reference picture for the surface. Most tests make their own Started, which leaves the
 * window disabled, so those that press controls with the mouse enable it first. Two tests call
 * RunKinemor instead, to check the exit status of a whole run. Error messages land in a list
 * shared between tests, which is cleared before messages are counted.
 */
#include <QAction>
#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

#include "support/AppTest.h"
#include "support/Scripted.h"
#include "support/StartedProgram.h"
#include "ui/display/Compositor.h"
#include "ui/display/Sprites.h"
#include "ui/display/Surface.h"
#include "ui/main/MainWindow.h"
#include "ui/start/ProgramWindows.h"
#include "ui/widgets/ScreenRoom.h"

using namespace kinemor;

namespace {

// The windows as created, the start-up notice still to come.
struct Started : StartedProgram {
    TMain* w = main;
    // The script feeds the random numbers from which bodies are made; a test that doesn't care
    // about their values leaves it empty.
    explicit Started(std::deque<int> script = {})
        : StartedProgram(std::move(script), Notice::Pending) {}
    QComboBox* selector() { return w->findChild<QComboBox*>("ComboBox1"); }
    // Entry 0 is the environment and body k is entry k, so the list is always one longer than the
    // number of bodies.
    QStringList entries() {
        QStringList list;
        for (int i = 0; i < selector()->count(); ++i)
            list << selector()->itemText(i);
        return list;
    }
    // Looks a control up by class and object name together. A miss ends the whole test process
    // through qFatal, so callers may use the result without checking for null.
    template <class T> T* find(const char* name) {
        T* child = w->findChild<T*>(QString::fromLatin1(name));
        if (!child) qFatal("no control %s", name);
        return child;
    }
};

// The surface as a fresh frame of the same scene would leave it.
QImage FreshFrame(const TItem& scene) {
    // The order matters: the grid goes down first, then GrabBacks runs on a surface that has no
    // sprites yet, and DrawFrame comes last.
    QImage surface = MakeSurface(SurfaceWidth, SurfaceHeight);
    DrawGrid(surface);
    // The caller's scene is const and belongs to the window, so all changes are made on a copy.
    // Bodies are numbered from 1 up to and including Count.
    TItem copy = scene;
    for (int k = 1; k <= copy.Count; ++k) {
        // Fresh background bitmaps, so the copy does not touch the window's.
        copy.Objs(k).Back = std::make_shared<SpriteBack>();
        // The old screen position is set equal to the present one, so that the copy carries no
        // trace of where a body was drawn before.
        copy.Objs(k).OldScrX = copy.Objs(k).ScrX;
        copy.Objs(k).OldScrY = copy.Objs(k).ScrY;
    }
    GrabBacks(copy, surface);
    DrawFrame(copy, surface);
    return surface;
}

} // namespace

// Qt Test runs the private slots as tests, and a slot ending in _data supplies the rows for the
// slot it is named after. As a Q_OBJECT class defined in a .cpp, it needs the generated moc file
// included at the end.
class MainWindowTest : public QObject {
    Q_OBJECT
  private slots:
    void stateAfterStartUp() {
        Started s({100, 1, 20, 0, 30, 0, 4, 2});
        QCOMPARE(s.entries(), (QStringList{"Окружающая среда", "Объект 1"}));
        QCOMPARE(s.selector()->currentIndex(), 1);
        QCOMPARE(s.m().Scene.Current, 1);
        QCOMPARE(s.m().Scene.Count, 1);
        QCOMPARE(s.m().Scene.Objs(1).Pos.X, 50.0);
        // The window stays disabled while the start-up notice is pending.
        QVERIFY(!s.w->isEnabled());
        QCOMPARE(s.find<QLineEdit>("Steping")->text(), QStringLiteral("1"));
        QCOMPARE(s.find<QLineEdit>("MaskTime")->text(), QStringLiteral(" 00:00:00"));
        // Start-up has already stored a snapshot in slot 0, holding the one body.
        QCOMPARE(s.m().Menuu.Cur, 0);
        QCOMPARE(s.m().Menuu.Saves[0].Item.Count, 1);
        QCOMPARE(s.m().Tempo.Rate, 1);
        QVERIFY(!s.w->findChild<QTimer*>("Play_On_Timer")->isActive());
        QCOMPARE(s.w->findChild<QTimer*>("Play_On_Timer")->interval(), 10);
        QVERIFY(s.w->findChild<QTimer*>("StartLogo")->isActive());
        // The body's sprite is on the surface, over the grid.
        QCOMPARE(s.w->Surface(), FreshFrame(s.m().Scene));
        // The comparison above would also hold if neither picture had a sprite on it. Requiring a
        // difference from a bare grid shows that something was really drawn.
        QVERIFY(s.w->Surface() != [] {
            QImage clean = MakeSurface(SurfaceWidth, SurfaceHeight);
            DrawGrid(clean);
            return clean;
        }());
    }

    // Each rectangle is x, y, width and height within the control's own parent, so rows with
    // different parents can't be compared. The three play buttons touch: _Play starts at 71 and is
    // 34 wide, so Stop starts at 105, and with its width of 36 Play_ starts at 141.
    void windowLayout_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("place");
        QTest::newRow("Image1") << "Image1" << QRect(4, 30, 359, 354);
        QTest::newRow("GroupBox2") << "GroupBox2" << QRect(369, 22, 248, 125);
        QTest::newRow("GroupBox1") << "GroupBox1" << QRect(369, 152, 248, 232);
        QTest::newRow("_Play") << "_Play" << QRect(71, 38, 34, 32);
        QTest::newRow("Stop") << "Stop" << QRect(105, 38, 36, 32);
        QTest::newRow("Play_") << "Play_" << QRect(141, 38, 32, 32);
        QTest::newRow("_Step") << "_Step" << QRect(16, 49, 38, 21);
        QTest::newRow("Step_") << "Step_" << QRect(195, 48, 37, 21);
        QTest::newRow("Pause") << "Pause" << QRect(84, 71, 80, 19);
        QTest::newRow("_Goto_") << "_Goto_" << QRect(16, 95, 37, 20);
        QTest::newRow("MaskTime") << "MaskTime" << QRect(89, 93, 69, 24);
        QTest::newRow("Steping") << "Steping" << QRect(207, 93, 23, 24);
        QTest::newRow("ComboBox1") << "ComboBox1" << QRect(59, 27, 134, 21);
        QTest::newRow("ToolBar1") << "ToolBar1" << QRect(0, 0, 622, 27);
        // The status bar ends at the bottom of the central widget: 388 + 17 = 405, the height
        // checked below.
        QTest::newRow("StatusBar1") << "StatusBar1" << QRect(0, 388, 622, 17);
    }
    void windowLayout() {
        QFETCH(QString, name);
        QFETCH(QRect, place);
        Started s;
        // The rows name controls of different classes, hence the lookup by the common base
        // QWidget.
        QWidget* control = s.w->findChild<QWidget*>(name);
        QVERIFY(control);
        QCOMPARE(control->geometry(), place);
        QCOMPARE(s.w->centralWidget()->size(), QSize(622, 405));
        // What the start-up measures a screen against is this very window.
        QCOMPARE(s.w->size(), NormalMainWindowSize);
        QCOMPARE(s.w->windowTitle(), QStringLiteral("Кинемор"));
    }

    void hintsAndCaptions() {
        Started s;
        QCOMPARE(s.find<QPushButton>("Stop")->toolTip(), QStringLiteral("Закончит опыт"));
        QCOMPARE(s.find<QPushButton>("Play_")->toolTip(), QStringLiteral("Начать опыт"));
        QCOMPARE(s.find<QPushButton>("_Step")->toolTip(),
                 QStringLiteral("Изменить скорость выполнения"));
        QCOMPARE(s.find<QPushButton>("_Goto_")->text(), QStringLiteral("GoTo"));
        QCOMPARE(s.find<QToolButton>("ToolButton6")->toolTip(), QStringLiteral("Save"));
        QVERIFY(s.find<QToolButton>("ToolButton11")->icon().isNull());
        QVERIFY(s.find<QToolButton>("ToolButton12")->icon().isNull());
        QVERIFY(!s.find<QToolButton>("ToolButton10")->icon().isNull());
        // The captions are compared as one list, so a menu added, dropped or moved fails the test
        // too.
        QStringList menus;
        for (QAction* a : s.w->menuBar()->actions())
            menus << a->text();
        QCOMPARE(menus, (QStringList{"Фаил", "Вставка", "Опыты...", "Сервис", "Помощь"}));
        QCOMPARE(s.find<QAction>("N11")->text(), QStringLiteral("О программе ..."));
        QCOMPARE(s.find<QAction>("BetaLogo1")->text(), QStringLiteral("LogoAboutBeta"));
    }

    void addBodiesFromMenuAndToolBar() {
        Started s;
        // Children of a disabled window are disabled with it and would ignore the mouse click.
        s.w->setEnabled(true);
        s.find<QAction>("N12")->trigger();
        QTest::mouseClick(s.find<QToolButton>("ToolButton10"), Qt::LeftButton);
        // One body from start-up, one from the menu item and one from the tool button. The newest
        // becomes the current body and the chosen entry.
        QCOMPARE(s.m().Scene.Count, 3);
        QCOMPARE(s.entries().last(), QStringLiteral("Объект 3"));
        QCOMPARE(s.selector()->currentIndex(), 3);
        QCOMPARE(s.m().Scene.Current, 3);
        // Overlapping sprites leave no remnants: the surface equals a fresh frame.
        QCOMPARE(s.w->Surface(), FreshFrame(s.m().Scene));
    }

    void overlappingBodiesLeaveNoRemnants() {
        // Every body at the same few places, so the sprites overlap.
        std::deque<int> script;
        // Eight groups of eight numbers, one group for each body the scene ends with. For k = 4
        // the group is 44, 0, 20, 0, 14, 0, 1, 1, so neighbouring bodies differ by little.
        for (int k = 0; k < 8; ++k)
            for (int v : {40 + k, 0, 20, 0, 10 + k, 0, 1, k % 3})
                script.push_back(v);
        Started s(script);
        // Seven additions, because start-up has already made the first body.
        for (int k = 0; k < 7; ++k)
            s.w->N12Click();
        QCOMPARE(s.m().Scene.Count, 8);
        QCOMPARE(s.w->Surface(), FreshFrame(s.m().Scene));
    }

    void fullSceneIgnoresAdd() {
        Started s;
        // Starting from one body, 99 of the 120 calls fill the scene to its limit of 100 and the
        // other 21 do nothing. The selector then holds 101 entries, the environment included.
        for (int k = 0; k < 120; ++k)
            s.w->N12Click();
        QCOMPARE(s.m().Scene.Count, 100);
        QCOMPARE(s.selector()->count(), 101);
    }

    void toolButtonsSaveAndLoad() {
        Started s;
        s.w->setEnabled(true);
        s.w->N12Click();
        QTest::mouseClick(s.find<QToolButton>("ToolButton11"), Qt::LeftButton);
        QCOMPARE(s.m().Menuu.Saves[0].Item.Count, 2);
        const QImage before = s.w->Surface();
        // The body is moved directly in the model, then projected and drawn, so that the load has
        // a change to undo both in the scene and in the picture.
        s.m().Scene.Objs(1).Pos.X = 1;
        s.m().Scene.Objs(1).Project(SurfaceWidth, SurfaceHeight);
        s.w->DrawScene();
        QTest::mouseClick(s.find<QToolButton>("ToolButton12"), Qt::LeftButton);
        QCOMPARE(s.entries(), (QStringList{"Окружающая среда", "Объект 1", "Объект 2"}));
        // The body added last was the shown one when the scene was saved: its entry is chosen.
        QCOMPARE(s.selector()->currentIndex(), 2);
        QCOMPARE(s.w->Surface(), before);
        // The picture buttons do the same.
        s.w->N12Click();
        // The load left two bodies and the call above made it three, which this button saves. A
        // fourth is added next, and loading must bring the count back to three.
        QTest::mouseClick(s.find<QToolButton>("ToolButton6"), Qt::LeftButton);
        QCOMPARE(s.m().Menuu.Saves[0].Item.Count, 3);
        s.w->N12Click();
        QTest::mouseClick(s.find<QToolButton>("ToolButton3"), Qt::LeftButton);
        QCOMPARE(s.m().Scene.Count, 3);
    }

    // Every control of a command raises the command's one action, once, whether the user
    // presses it or its handler is called; the action alone does the work.
    void oneActionPerCommand_data() {
        QTest::addColumn<QString>("control");
        QTest::addColumn<bool>("click"); // a tool button pressed with the mouse, or a menu item
        QTest::addColumn<QString>("action");
        QTest::newRow("Объект...") << "N12" << false << "N12";
        QTest::newRow("the ball") << "ToolButton10" << true << "N12";
        QTest::newRow("Save") << "ToolButton6" << true << "SaveSnapshot";
        QTest::newRow("the second save") << "ToolButton11" << true << "SaveSnapshot";
        QTest::newRow("open") << "ToolButton3" << true << "LoadSnapshot";
        QTest::newRow("the second open") << "ToolButton12" << true << "LoadSnapshot";
    }
    // Raises one command in three ways: by its control, by the window's handler and by the action
    // itself. The handler is looked up by name at run time as the control's name plus "Click",
    // such as ToolButton10Click, so renaming it or making it uninvokable fails here and not at
    // compile time.
    void oneActionPerCommand() {
        QFETCH(QString, control);
        QFETCH(bool, click);
        QFETCH(QString, action);
        Started s;
        s.w->setEnabled(true);
        auto* shared = s.find<QAction>(qPrintable(action));
        // The spy has to exist before the first press, since it counts just the signals sent after
        // its creation.
        QSignalSpy raised(shared, &QAction::triggered);
        if (click)
            QTest::mouseClick(s.find<QToolButton>(qPrintable(control)), Qt::LeftButton);
        else
            s.find<QAction>(qPrintable(control))->trigger();
        QCOMPARE(raised.count(), 1);
        // The handler named for the control raises the same action.
        QVERIFY(QMetaObject::invokeMethod(s.w, qPrintable(control + QStringLiteral("Click"))));
        QCOMPARE(raised.count(), 2);
        // And the action alone does what the command does.
        const int bodies = s.m().Scene.Count;
        // Emptying the stored scene makes the effect of the last trigger visible. For N12 the
        // count goes 1, 2, 3 and then 4; a save must write the one body over the 0; a load must
        // bring back a scene with no bodies.
        s.m().Menuu.Saves[0].Item.Count = 0;
        shared->trigger();
        if (action == QStringLiteral("N12")) QCOMPARE(s.m().Scene.Count, bodies + 1);
        if (action == QStringLiteral("SaveSnapshot"))
            QCOMPARE(s.m().Menuu.Saves[0].Item.Count, bodies);
        if (action == QStringLiteral("LoadSnapshot")) QCOMPARE(s.m().Scene.Count, 0);
    }

    // A sprite that cannot be read later on: the error box, and nothing changes.
    void missingSpriteOnAdd() {
        Started s;
        s.w->setEnabled(true);
        QTemporaryDir empty;
        // The folder is switched after start-up, which needs the real sprites to make the first
        // body.
        s.w->Drawing().SetSpriteFolder(empty.path());
        const QImage before = s.w->Surface();
        // Clearing first makes the count of one below mean this click alone.
        RecordedErrors().clear();
        QTest::mouseClick(s.find<QToolButton>("ToolButton10"), Qt::LeftButton);
        QCOMPARE(RecordedErrors().size(), 1);
        QVERIFY(RecordedErrors().first().contains(QStringLiteral("obj")));
        QVERIFY(RecordedErrors().first().contains(empty.path()));
        QCOMPARE(s.m().Scene.Count, 1);
        QCOMPARE(s.selector()->count(), 2);
        QCOMPARE(s.m().Menuu.Saves[0].Counter, 1);
        QCOMPARE(s.w->Surface(), before);
    }

    // Without sprites the program says which file it missed and ends with status 1.
    void missingSpriteAtStartUp() {
        QTemporaryDir empty;
        // The current directory belongs to the whole process, so it is remembered here and put
        // back once the run has returned.
        const QString home = QDir::currentPath();
        QDir::setCurrent(empty.path());
        RecordedErrors().clear();
        ScriptedRandom random;
        ScriptedClock clock;
        const int status = RunKinemor(App(), random, clock);
        // This comes before the checks because a failed QCOMPARE returns from the function at
        // once, which would leave later tests in the empty directory.
        QDir::setCurrent(home);
        QCOMPARE(status, 1);
        QCOMPARE(RecordedErrors().size(), 1);
        QVERIFY(RecordedErrors().first().contains(QStringLiteral("obj1.bmp")));
        // The temporary path may lead through a symbolic link, so the message may name the folder
        // either in its resolved form or as it was given.
        QVERIFY(RecordedErrors().first().contains(QDir(empty.path()).canonicalPath()) ||
                RecordedErrors().first().contains(empty.path()));
    }

    void exitEndsTheProgram() {
        ScriptedRandom random;
        ScriptedClock clock;
        // RunKinemor doesn't return until the program ends, so the exit is scheduled beforehand
        // and happens inside its event loop. The window is created within that call, which is why
        // it is searched for among the top-level widgets.
        QTimer::singleShot(200, [] {
            for (QWidget* w : QApplication::topLevelWidgets()) {
                if (auto* main = qobject_cast<TMain*>(w)) {
                    main->setEnabled(true);
                    main->N12Click();
                    main->findChild<QAction*>("N9")->trigger();
                }
            }
        });
        QCOMPARE(RunKinemor(App(), random, clock), 0);
    }

    // The file dialogs are shown, and a dialog cancelled with a name chosen reads and writes
    // nothing. (What a confirmed choice reads and writes, the lesson files' tests show.)
    void fileDialogsChangeNothing_data() {
        QTest::addColumn<QString>("item");
        QTest::newRow("Открыть") << "N6";
        QTest::newRow("Сохранить") << "N7";
        QTest::newRow("Сохранить как") << "N8";
    }
    void fileDialogsChangeNothing() {
        QFETCH(QString, item);
        Started s;
        s.w->setEnabled(true);
        QTemporaryDir dir;
        const QString chosen = dir.filePath(QStringLiteral("scene.kin"));
        const QImage before = s.w->Surface();
        bool shown = false;
        // Triggering the item blocks while the modal dialog is open. The timer fires in the
        // dialog's own event loop and closes it from there.
        QTimer::singleShot(100, [&] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            // Without a dialog the flag stays false, and the check after the trigger fails the
            // test.
            if (!dialog) return;
            shown = true;
            dialog->selectFile(chosen);
            // QFileDialog makes done() protected, but it is public in QDialog. The call through
            // the base is virtual and still reaches the file dialog's override.
            static_cast<QDialog*>(dialog)->done(QDialog::Rejected);
        });
        s.find<QAction>(qPrintable(item))->trigger();
        QVERIFY(shown);
        QVERIFY(!QFileInfo::exists(chosen));
        // The name is also checked with the suffix appended, in case a save had extended it.
        QVERIFY(!QFileInfo::exists(chosen + QStringLiteral(".kinemor")));
        QCOMPARE(s.m().Scene.Count, 1);
        QCOMPARE(s.m().Menuu.Saves[0].Item.Count, 1);
        QCOMPARE(s.w->Surface(), before);
        QVERIFY(RecordedErrors().isEmpty());
    }

    void formCloseDeletesEveryBody() {
        Started s;
        s.w->setEnabled(true); // past the start-up notice: a disabled window refuses to close
        s.w->N12Click();
        s.w->N12Click();
        // The window object outlives its closing, so the model and the selector can still be read.
        // All three bodies are gone by then, and the environment is the one entry left.
        s.w->close();
        QCOMPARE(s.m().Scene.Count, 0);
        QCOMPARE(s.entries(), QStringList{"Окружающая среда"});
    }
};

KINEMOR_APP_TEST_MAIN(MainWindowTest)
#include "test_main_window.moc"
