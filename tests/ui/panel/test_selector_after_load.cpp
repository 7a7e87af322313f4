// After every load of a slot the selector names the body the panel shows, and an edit under
// that name moves that body.
#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>

#include "support/SourceData.h"
#include "support/StartedProgram.h"

using namespace kinemor;

namespace {

enum class Scene { FirstExperiment, ThreeBodies };
enum class Load {
    Stop,
    ToolButton3,
    ToolButton12,
    FirstExperimentItem,
    SecondExperimentItem,
    LessonFile,
    LessonFileThenStop
};

// Sets up a scene and then loads over it, by clicks, menu actions and direct calls on the main
// window. The test calls build, moves the selector away and then calls load.
struct Loading : StartedProgram {
    QComboBox* selector() { return main->Panel().Selector(); }
    void clickButton(const char* name) {
        QTest::mouseClick(main->findChild<QPushButton*>(QString::fromLatin1(name)), Qt::LeftButton);
    }
    void clickTool(const char* name) {
        QTest::mouseClick(main->findChild<QToolButton*>(QString::fromLatin1(name)), Qt::LeftButton);
    }
    void experiment(int slot) {
        QMenu* menu = main->findChild<QMenu*>(QStringLiteral("N16"));
        // The menu is never opened on the screen, so its aboutToShow is sent by hand; whatever is
        // connected to it has run before the action list is read.
        emit menu->aboutToShow();
        // Slots count from 1 and the action list from 0, so experiment(2) triggers actions()[1];
        // slot 0 would index before the list.
        menu->actions()[slot - 1]->trigger();
    }

    // The scene whose snapshot the loads bring back, with its shown body.
    void build(Scene scene) {
        if (scene == Scene::FirstExperiment) {
            experiment(1);
        } else {
            main->N12Click();
            main->N12Click();
            // Body 3 is chosen before the ToolButton11 click, and the rows expect 3 back after a
            // load although the test picks entry 1 in between.
            Choose(3);
            clickTool("ToolButton11");
        }
    }

    void load(Load how) {
        switch (how) {
        case Load::Stop:
            clickButton("Play_");
            Ticks(3);
            clickButton("Stop");
            break;
        case Load::ToolButton3:
            clickTool("ToolButton3");
            break;
        case Load::ToolButton12:
            clickTool("ToolButton12");
            break;
        case Load::FirstExperimentItem:
            experiment(1);
            break;
        case Load::SecondExperimentItem:
            experiment(2);
            break;
        case Load::LessonFile:
            main->OpenLesson(SourceFile("data/lessons/01-orbit-yz.kinemor"));
            break;
        case Load::LessonFileThenStop:
            main->OpenLesson(SourceFile("data/lessons/01-orbit-yz.kinemor"));
            // The lesson shows body 2, so entry 1 is picked first to give Stop something to put
            // back; the nested call then runs the Play_, three ticks and Stop sequence.
            Choose(1);
            load(Load::Stop);
            break;
        }
    }
};

} // namespace

class SelectorAfterLoadTest : public QObject {
    Q_OBJECT
  private slots:
    void selectorNamesTheShownBody_data() {
        QTest::addColumn<Scene>("scene");
        QTest::addColumn<Load>("how");
        QTest::addColumn<int>("shown");
        const std::pair<const char*, Load> loads[] = {
            {"Stop", Load::Stop},
            {"ToolButton3", Load::ToolButton3},
            {"ToolButton12", Load::ToolButton12},
        };
        // Three ways from two scenes give six rows. The expected body comes from the starting
        // scene here, 2 or 3, since these ways bring that scene back; in the rows below it comes
        // from what is loaded.
        for (const auto& [name, how] : loads) {
            QTest::addRow("experiment 1, %s", name) << Scene::FirstExperiment << how << 2;
            QTest::addRow("three bodies, %s", name) << Scene::ThreeBodies << how << 3;
        }
        QTest::newRow("three bodies, experiment 1")
            << Scene::ThreeBodies << Load::FirstExperimentItem << 2;
        QTest::newRow("experiment 1, experiment 2")
            << Scene::FirstExperiment << Load::SecondExperimentItem << 1;
        // The orbit's lesson file shows its second body.
        QTest::newRow("three bodies, a lesson file") << Scene::ThreeBodies << Load::LessonFile << 2;
        QTest::newRow("three bodies, a lesson file, then Stop")
            << Scene::ThreeBodies << Load::LessonFileThenStop << 2;
    }
    void selectorNamesTheShownBody() {
        QFETCH(Scene, scene);
        QFETCH(Load, how);
        QFETCH(int, shown);
        Loading s;
        QVERIFY(s.ShowActive());
        s.build(scene);
        // The pupil has looked at another entry meanwhile.
        s.Choose(1);
        s.load(how);

        QCOMPARE(s.m().Scene.Current, shown);
        // The selector's index and Current share one numbering, so body 2 sits at index 2 and its
        // text ends in 2.
        QCOMPARE(s.selector()->currentIndex(), shown);
        QCOMPARE(s.selector()->currentText(), QStringLiteral("Объект %1").arg(shown));
        const TObj& named = s.m().Scene.Objs(shown);
        // Edit 1 holds the mass, which ties the panel's fields to the same body as the name.
        QCOMPARE(s.Editt(1)->text().trimmed().toDouble(), named.Mass);

        // An edit under the name moves the named body and no other.
        const double otherZ = s.m().Scene.Objs(shown == 1 ? 2 : 1).Pos.Z;
        TypeAndEnd(s.Editt(6), QStringLiteral("50"), Qt::Key_Return);
        QCOMPARE(s.m().Scene.Objs(shown).Pos.Z, 50.0);
        // For shown 2 or 3 the other body is 1, the entry picked before the load, so an edit still
        // going to that old choice would be caught here.
        QCOMPARE(s.m().Scene.Objs(shown == 1 ? 2 : 1).Pos.Z, otherZ);
    }
};

QTEST_MAIN(SelectorAfterLoadTest)
#include "test_selector_after_load.moc"
