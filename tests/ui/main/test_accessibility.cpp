// What a screen reader hears, and how far the keyboard alone goes: names and descriptions of
// every control, the main window's Tab order, the menus by keyboard and the surface's
// description.
#include <QAbstractButton>
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QSignalSpy>
#include <QtTest>

#include "support/AppTest.h"
#include "support/StartedProgram.h"

using namespace kinemor;

namespace {

// Body 1 at (40, 20, 10), the notice dismissed; later bodies at the origin.
struct Program : StartedProgram {
    Program() : StartedProgram(FirstBodyAt40_20_10()) {}

    // Any name other than these three selects the start-up notice, so the rows' "notice" needs no
    // branch of its own, and a misspelt window name ends up there too.
    QWidget* Window(const QString& name) {
        if (name == "main") return main;
        if (name == "editor") return formV;
        if (name == "about") return formAbout;
        return formLogo;
    }
    // The search goes through nested children as well and gives null when nothing in that window
    // has the name.
    QWidget* Control(const QString& window, const QString& name) {
        return Window(window)->findChild<QWidget*>(name);
    }
    QString SurfaceDescription() {
        return Spoken(Control("main", "Image1"), QAccessible::Description);
    }

    // "(none)" stands for a widget with no accessible interface, which keeps it apart from an
    // empty string: an interface that has nothing to say. Many rows expect an empty description,
    // and they must not pass for a widget that is missing altogether.
    static QString Spoken(QWidget* widget, QAccessible::Text what = QAccessible::Name) {
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(widget);
        return face ? face->text(what) : QStringLiteral("(none)");
    }
};

// The names the keyboard visits from the first tool button, once round.
QStringList TabRound(QWidget& first) {
    first.setFocus(Qt::TabFocusReason);
    QStringList visited;
    // The bound ends the walk if Tab never comes back to the first control. The longest expected
    // round has 28 stops, so a list of 60 names cannot match and the comparison fails instead of
    // the test hanging.
    for (int i = 0; i < 60; ++i) {
        // The name is stored before Tab is pressed, so the first control is listed once, at the
        // start, and its return ends the loop unrecorded. The focus widget is null while no window
        // of the program is active, so the caller has to show and activate the window first.
        visited << QApplication::focusWidget()->objectName();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        if (QApplication::focusWidget() == &first) break;
    }
    return visited;
}

} // namespace

// Qt Test runs a slot once for each row of the _data slot with the same name. Each test starts a
// Program of its own, so bodies added or fields edited in one do not reach the next.
class AccessibilityTest : public QObject {
    Q_OBJECT
  private slots:
    void spokenNames_data();
    void spokenNames();
    void panelFieldsAreNamedByTheirRows_data();
    void panelFieldsAreNamedByTheirRows();
    void selectorIsLabelledByItsHint();
    void everyControlTheKeyboardReachesHasAName();
    void tabOrder_data();
    void tabOrder();
    void menuCommandsByKeyboard_data();
    void menuCommandsByKeyboard();
    void f10OpensTheMenu();
    void surfaceIsDescribedOutsideARun();
};

// Each row gives a window, a control's object name and the exact texts expected of it. An empty
// description is a requirement too: the control must have none.
void AccessibilityTest::spokenNames_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("description");

    const struct {
        const char* window;
        const char* control;
        const char16_t* name;
        const char16_t* description;
    } rows[] = {
        {"main", "ToolButton1", u"Новый", u"Пока не действует"},
        {"main", "ToolButton3", u"Открыть", u"Вернуть запомненную сцену"},
        {"main", "ToolButton6", u"Сохранить",
         u"Запомнить сцену; к ней возвращают «Открыть» и «Закончит опыт»"},
        {"main", "ToolButton10", u"Добавить тело",
         u"Новое тело в случайном месте, как «Вставка», «Объект...»"},
        {"main", "ToolButton12", u"Открыть (вторая кнопка)", u"Вернуть запомненную сцену"},
        {"main", "Image1", u"Сцена опыта", u"Объект 1: X 40.0000, Y 20.0000, Z 10.0000"},
        {"main", "Label1", u"Панель Управления", u""},
        {"main", "_Play", u"Начать опыт (назад)", u"Опыт идёт в обратную сторону"},
        {"main", "Stop", u"Закончит опыт",
         u"Остановить опыт и вернуть сцену к его началу; клавиша Escape"},
        {"main", "Play_", u"Начать опыт (вперёд)", u"Опыт идёт вперёд"},
        {"main", "_Step", u"Изменить скорость выполнения (назад)",
         u"Медленнее при ходе вперёд, быстрее при обратном ходе"},
        {"main", "Step_", u"Изменить скорость выполнения (вперёд)",
         u"Быстрее при ходе вперёд, медленнее при обратном ходе"},
        {"main", "Pause", u"Пауза", u"Остановить опыт или продолжить его"},
        {"main", "_Goto_", u"GoTo", u"Пока не действует"},
        {"main", "MaskTime", u"Время",
         u"Время опыта в сотых долях секунды, записанное как часы, минуты и секунды: 00:01:40 — "
         u"это 100 сотых, одна секунда"},
        {"main", "Steping", u"Скорость демонстрации", u"От 1 до 9"},
        {"main", "GroupBox1", u"Свойства Объектов", u""},
        {"main", "Button3", u"Изменить направление вектора (Скорость тела (м/с))",
         u"Открывает окно «Координаты вектора»"},
        {"editor", "Edit1", u"Координата \u0425", u""},
        {"editor", "Edit2", u"Координата Y", u""},
        {"editor", "Edit3", u"Координата Z", u""},
        {"editor", "Ok", u"Ok", u"Записать вектор и закрыть окно"},
        {"editor", "Cancel", u"Отмена", u"Закрыть окно, ничего не меняя"},
        {"about", "StaticText1", u"Кинемор", u""},
        {"about", "Animate1", u"Анимация", u"Планета обращается вокруг звезды"},
        {"about", "BitBtn1", u"Ok", u"Закрыть окно"},
        {"notice", "BitBtn1", u"Ok", u"Закрыть сообщение и начать работу"},
        {"notice", "Label3", u"Кинемор", u""},
    };
    // The row's tag joins window and control, such as "main Image1", because names like BitBtn1
    // occur in more than one window and would not tell the rows apart.
    for (const auto& row : rows)
        QTest::addRow("%s %s", row.window, row.control)
            << row.window << row.control << QString::fromUtf16(row.name)
            << QString::fromUtf16(row.description);
}

void AccessibilityTest::spokenNames() {
    QFETCH(QString, window);
    QFETCH(QString, control);
    QFETCH(QString, name);
    QFETCH(QString, description);

    Program p;
    QWidget* widget = p.Control(window, control);
    // Checked first, so that a wrong object name in a row is reported as a missing control and not
    // as a wrong text.
    QVERIFY(widget != nullptr);
    QCOMPARE(Program::Spoken(widget), name);
    QCOMPARE(Program::Spoken(widget, QAccessible::Description), description);
}

// Entry 0 of the selector is the environment and entry 1 the first body. Both use the same fields,
// so a name has to follow the entry: Editt1 is the mass for entry 1 and the acceleration g for
// entry 0.
void AccessibilityTest::panelFieldsAreNamedByTheirRows_data() {
    QTest::addColumn<int>("entry");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("name");

    QTest::newRow("body: mass") << 1 << "Editt1"
                                << "Масса тела (кг)";
    QTest::newRow("body: charge") << 1 << "Editt2"
                                  << "Заряд тела (Кл)";
    QTest::newRow("body: speed") << 1 << "Editt3"
                                 << "Скорость тела (м/с)";
    QTest::newRow("body: X") << 1 << "Editt4"
                             << "Координата X(м)";
    QTest::newRow("body: Y") << 1 << "Editt5"
                             << "Координата Y(м)";
    QTest::newRow("body: Z") << 1 << "Editt6"
                             << "Координата Z(м)";
    QTest::newRow("environment: g") << 0 << "Editt1"
                                    << "Ускорение g";
    // The escape makes it visible that the letter is the Cyrillic one, which looks just like the
    // Latin E; the comparison tells them apart. The same goes for the B of the induction rows.
    QTest::newRow("environment: E") << 0 << "Editt2"
                                    << "Напряженность \u0415";
    QTest::newRow("environment: B") << 0 << "Editt3"
                                    << "Магн.индукция \u0412";
    // A vector button has no row label to itself, so its name is the action with the row's caption
    // in brackets.
    QTest::newRow("environment: g's button") << 0 << "Button1"
                                             << "Изменить направление вектора (Ускорение g)";
    QTest::newRow("environment: B's button")
        << 0 << "Button3"
        << "Изменить направление вектора (Магн.индукция \u0412)";
}

void AccessibilityTest::panelFieldsAreNamedByTheirRows() {
    QFETCH(int, entry);
    QFETCH(QString, control);
    QFETCH(QString, name);

    Program p;
    // The entry is chosen before anything is read, since the captions and the names taken from
    // them depend on it.
    p.Choose(entry);
    QCOMPARE(Program::Spoken(p.Control("main", control)), name);
    // The row's label is tied to its field as well.
    if (control.startsWith("Editt")) {
        QAccessibleInterface* field =
            QAccessible::queryAccessibleInterface(p.Control("main", control));
        QStringList labels;
        for (const auto& [label, relation] : field->relations(QAccessible::Label))
            labels << label->text(QAccessible::Name);
        // One expected text serves twice, as the field's own name and as the name of a label
        // related to it. Further labels would be accepted; on failure the message lists those
        // found.
        QVERIFY2(labels.contains(name), qPrintable(labels.join(", ")));
    }
}

// Qt on Linux speaks a combo box's text as its name and its label from a label tied to it.
void AccessibilityTest::selectorIsLabelledByItsHint() {
    Program p;
    QWidget* selector = p.Control("main", "ComboBox1");
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(selector);
    QStringList labels;
    for (const auto& [label, relation] : face->relations(QAccessible::Label))
        labels << label->text(QAccessible::Name);
    QVERIFY2(labels.contains("Выбор объекта"), qPrintable(labels.join(", ")));
    QCOMPARE(face->text(QAccessible::Description),
             QStringLiteral("Окружающая среда или одно из тел опыта"));
    // The label is for the screen reader only.
    QVERIFY(p.ShowActive());
    // A child of a window that is not shown is never visible, so this check means something only
    // because the main window was shown just before.
    QVERIFY(!p.Control("main", "ComboBox1Label")->isVisible());
}

// Goes through the real widget tree instead of a list of names, so a control added later is
// covered without a new row.
void AccessibilityTest::everyControlTheKeyboardReachesHasAName() {
    Program p;
    for (const char* window : {"main", "editor", "about", "notice"}) {
        QWidget* top = p.Window(window);
        QVERIFY(!Program::Spoken(top).isEmpty());
        // Started afresh for each window: names must differ within a window, but "Ok" may appear
        // in the editor, the About window and the notice alike.
        QStringList names;
        for (QWidget* w : top->findChildren<QWidget*>()) {
            // TabFocus is one bit of the policy: StrongFocus contains it and ClickFocus does not.
            // Visibility is not asked, so controls hidden at the moment are checked as well.
            // Children that are windows themselves are left out.
            if (!(w->focusPolicy() & Qt::TabFocus) || w->isWindow()) continue;
            const QString name = Program::Spoken(w);
            // "..." is what a vector button would be called by its caption alone, which tells the
            // listener nothing.
            QVERIFY2(!name.isEmpty() && name != "...",
                     qPrintable(QString("%1 %2").arg(window, w->objectName())));
            // A combo box's name is its entry; the rest are told apart by name.
            if (w->objectName() != "ComboBox1") {
                QVERIFY2(!names.contains(name), qPrintable(name));
                names << name;
            }
        }
    }
}

void AccessibilityTest::tabOrder_data() {
    QTest::addColumn<int>("entry");
    QTest::addColumn<QStringList>("order");

    // The 21 stops both rows share. A body adds six fields and one vector button, 28 in all; the
    // environment adds three fields and three buttons, 27 in all.
    const QStringList toolsAndControls = {
        "ToolButton1", "ToolButton3",  "ToolButton6",  "ToolButton4",  "ToolButton7", "ToolButton8",
        "ToolButton2", "ToolButton10", "ToolButton11", "ToolButton12", "Image1",      "_Step",
        "_Play",       "Stop",         "Play_",        "Step_",        "Pause",       "_Goto_",
        "MaskTime",    "Steping",      "ComboBox1"};
    QTest::newRow("a body shown") << 1
                                  << toolsAndControls + QStringList{"Editt1", "Editt2", "Editt3",
                                                                    "Editt4", "Editt5", "Editt6",
                                                                    "Button3"};
    QTest::newRow("the environment shown")
        << 0 << toolsAndControls + QStringList{"Editt1",  "Editt2",  "Editt3",
                                               "Button1", "Button2", "Button3"};
}

void AccessibilityTest::tabOrder() {
    QFETCH(int, entry);
    QFETCH(QStringList, order);

    Program p;
    p.Choose(entry);
    // Without an active window no widget has the focus, and TabRound would have nothing to send
    // its keys to.
    QVERIFY(p.ShowActive());
    QCOMPARE(TabRound(*p.Control("main", "ToolButton1")), order);
    // Tabbing through the fields stores what they show, which changes nothing here.
    QCOMPARE(RecordedErrors(), QStringList());
}

// The number is the menu's place in the bar, counted from 0, and the text is the command's object
// name, which also serves as the row's tag.
void AccessibilityTest::menuCommandsByKeyboard_data() {
    QTest::addColumn<int>("menu");
    QTest::addColumn<QString>("item");

    const struct {
        int menu;
        const char* item;
    } rows[] = {
        {0, "N5"},  {0, "N6"},  {0, "N7"},  {0, "N8"},  {0, "N9"},  {1, "N12"},       {1, "N13"},
        {2, "N26"}, {2, "N17"}, {2, "N21"}, {3, "N31"}, {4, "N10"}, {4, "BetaLogo1"}, {4, "N11"},
    };
    for (const auto& row : rows)
        QTest::newRow(row.item) << row.menu << row.item;
}

// Alt, the arrow keys and Enter reach every command, with the captions as they are.
void AccessibilityTest::menuCommandsByKeyboard() {
    QFETCH(int, menu);
    QFETCH(QString, item);

    Program p;
    QVERIFY(p.ShowActive());
    auto* action = p.main->findChild<QAction*>(item);
    QVERIFY(action != nullptr);
    // Only whether the keys reach the command: what the commands do is tested elsewhere.
    QObject::disconnect(action, &QAction::triggered, nullptr, nullptr);
    // The spy is connected after the disconnect above, which drops every connection of the signal
    // and would have taken the spy with it.
    QSignalSpy triggered(action, &QAction::triggered);

    QWidget* start = p.Find("Play_");
    start->setFocus(Qt::TabFocusReason);
    // Alt pressed and released with no key between is what moves the keyboard to the menu bar.
    // Another key in between would make Alt a plain modifier, and the release would select
    // nothing.
    QTest::keyPress(start, Qt::Key_Alt, Qt::AltModifier);
    QTest::keyRelease(start, Qt::Key_Alt);
    QMenuBar* bar = p.main->menuBar();
    QCOMPARE(bar->activeAction(), bar->actions().first());
    // The first title is selected already, so the index equals the number of steps: menu 3 takes
    // three presses of Right.
    for (int i = 0; i < menu; ++i)
        QTest::keyClick(bar, Qt::Key_Right);
    QTest::keyClick(bar, Qt::Key_Down);
    QMenu* open = bar->actions()[menu]->menu();
    QVERIFY(open->isVisible());
    // Opening with Down may already select the wanted command, and then no key is pressed. The
    // bound stops the search when the arrows never reach it, and the comparison below reports
    // that.
    for (int i = 0; i < 12 && open->activeAction() != action; ++i)
        QTest::keyClick(open, Qt::Key_Down);
    QCOMPARE(open->activeAction(), action);
    QTest::keyClick(open, Qt::Key_Return);

    // Exactly one: the key must neither miss the command nor run it twice.
    QCOMPARE(triggered.count(), 1);
    QVERIFY(!open->isVisible());
}

// Unlike the test above, this one leaves the command connected and follows it to its effect on the
// scene.
void AccessibilityTest::f10OpensTheMenu() {
    Program p;
    QVERIFY(p.ShowActive());
    // Starts in a text field, to show that an editor with the focus does not keep F10 to itself.
    QWidget* start = p.Editt(4);
    start->setFocus(Qt::TabFocusReason);
    QTest::keyClick(start, Qt::Key_F10);
    auto* file = p.main->findChild<QMenu*>("N1");
    QVERIFY(file->isVisible());
    // Right on an open menu closes it and opens its neighbour with the first item selected, so
    // Return can follow without another arrow key.
    QTest::keyClick(file, Qt::Key_Right);
    auto* insert = p.main->findChild<QMenu*>("N2");
    QVERIFY(insert->isVisible());
    QCOMPARE(insert->activeAction()->objectName(), QStringLiteral("N12"));
    QTest::keyClick(insert, Qt::Key_Return);
    // The started program holds one body, so a count of 2 shows that the command added its own.
    QCOMPARE(p.m().Scene.Count, 2);
}

void AccessibilityTest::surfaceIsDescribedOutsideARun() {
    Program p;
    QVERIFY(p.ShowActive());
    QCOMPARE(p.SurfaceDescription(), QStringLiteral("Объект 1: X 40.0000, Y 20.0000, Z 10.0000"));

    p.main->findChild<QAbstractButton*>("ToolButton10")->click();
    QCOMPARE(p.SurfaceDescription(), QStringLiteral("Объект 1: X 40.0000, Y 20.0000, Z 10.0000; "
                                                    "Объект 2: X 0.0000, Y 0.0000, Z 0.0000"));
    // Chosen explicitly, so that the coordinate typed next goes to body 1 whatever entry adding a
    // body has left selected.
    p.Choose(1);
    // Return stores the field's text, and the description must follow at once, with four decimals:
    // 12.5 is spoken as 12.5000.
    TypeAndEnd(p.Editt(4), QStringLiteral("12.5"), Qt::Key_Return);
    QVERIFY(p.SurfaceDescription().startsWith(QStringLiteral("Объект 1: X 12.5000, Y 20.0000")));

    // A run: said when it starts; the ticks leave it alone.
    p.Find("Play_")->click();
    QCOMPARE(p.SurfaceDescription(), QStringLiteral("Идёт опыт"));
    p.Ticks(30);
    QCOMPARE(p.SurfaceDescription(), QStringLiteral("Идёт опыт"));
    // A pause tells where the bodies stand now.
    p.Find("Pause")->click();
    // The Z value is left out of the expected text, because it depends on how far the run has got;
    // X and Y must still be those from before the start.
    const QString paused = p.SurfaceDescription();
    QVERIFY2(paused.startsWith(QStringLiteral("Объект 1: X 12.5000, Y 20.0000, Z ")),
             qPrintable(paused));
    // The semicolon ties the check to body 1, since it separates the bodies and the last one has
    // none after it. Body 1 started at Z 10, so finding that value here would mean the pause
    // repeated the old position.
    QVERIFY2(!paused.contains(QStringLiteral("Z 10.0000;")), qPrintable(paused));

    // Stop puts the snapshot back, and the description follows.
    p.Find("Stop")->click();
    QVERIFY(!p.SurfaceDescription().contains(QStringLiteral("Идёт опыт")));
    // Each body's part begins with the same word, so counting it shows that every body of the
    // restored scene is described once.
    QCOMPARE(p.SurfaceDescription().count(QStringLiteral("Объект")), p.m().Scene.Count);
}

KINEMOR_APP_TEST_MAIN(AccessibilityTest)
#include "test_accessibility.moc"
