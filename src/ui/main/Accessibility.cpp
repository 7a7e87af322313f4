// The names a screen reader says for the controls of the main window, the start-up notice and
// the About window, the drawing surface's description, and the key to the main menu.
#include "ui/main/Accessibility.h"

#include <QAccessible>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QShortcut>
#include <QTimer>

#include "core/model/PlayControl.h"
#include "ui/about/AboutWindow.h"
#include "ui/about/StartupNotice.h"
#include "ui/display/SurfaceView.h"
#include "ui/main/MainWindow.h"
#include "ui/panel/VectorEditor.h"
#include "ui/widgets/SpokenNames.h"

using namespace kinemor;

namespace {

constexpr const char16_t* NotWorking = u"Пока не действует";

void NameMainWindow(TMain& main) {
    const char16_t* save = u"Запомнить сцену; к ней возвращают «Открыть» и «Закончит опыт»";
    const char16_t* load = u"Вернуть запомненную сцену";
    NameControls(main, {
                           {"ToolBar1", u"Панель инструментов", nullptr},
                           {"ToolButton1", u"Новый", NotWorking},
                           {"ToolButton3", u"Открыть", load},
                           {"ToolButton6", u"Сохранить", save},
                           {"ToolButton4", u"Печать", NotWorking},
                           {"ToolButton7", u"Загрузить", NotWorking},
                           {"ToolButton8", u"Вставить", NotWorking},
                           {"ToolButton2", u"Вырезать", NotWorking},
                           {"ToolButton10", u"Добавить тело",
                            u"Новое тело в случайном месте, как «Вставка», «Объект...»"},
                           {"ToolButton11", u"Сохранить (вторая кнопка)", save},
                           {"ToolButton12", u"Открыть (вторая кнопка)", load},
                           {"Image1", u"Сцена опыта", nullptr},
                           {"GroupBox2", u"Панель Управления", nullptr},
                           {"_Step", u"Изменить скорость выполнения (назад)",
                            u"Медленнее при ходе вперёд, быстрее при обратном ходе"},
                           {"_Play", u"Начать опыт (назад)", u"Опыт идёт в обратную сторону"},
                           {"Stop", u"Закончит опыт",
                            u"Остановить опыт и вернуть сцену к его началу; клавиша Escape"},
                           {"Play_", u"Начать опыт (вперёд)", u"Опыт идёт вперёд"},
                           {"Step_", u"Изменить скорость выполнения (вперёд)",
                            u"Быстрее при ходе вперёд, медленнее при обратном ходе"},
                           {"Pause", u"Пауза", u"Остановить опыт или продолжить его"},
                           {"_Goto_", u"GoTo", NotWorking},
                           {"MaskTime", u"Время",
                            u"Время опыта в сотых долях секунды, записанное как часы, минуты и "
                            u"секунды: 00:01:40 — это 100 сотых, одна секунда"},
                           {"Steping", u"Скорость демонстрации", nullptr},
                           {"StatusBar1", u"Строка состояния", nullptr},
                       });
    // The speed's range as the speed buttons keep it.
    SetSpokenDescription(*main.findChild<QWidget*>(QStringLiteral("Steping")),
                         QStringLiteral("От %1 до %2").arg(SlowestRate).arg(FastestRate));
}

// F10 opens the first menu; the arrow keys go on from there.
void OpenMenuOnF10(TMain& main) {
    auto* f10 = new QShortcut(QKeySequence(Qt::Key_F10), &main);
    f10->setObjectName(QStringLiteral("MenuKey"));
    QObject::connect(f10, &QShortcut::activated, &main, [&main] {
        QMenuBar* bar = main.menuBar();
        if (!bar->actions().isEmpty()) bar->setActiveAction(bar->actions().first());
    });
}

// The menu bar tells a screen reader which menu is open as the user moves along it. Moving from
// one menu to the next closes the first, and the toolkit then reports the focus back on the main
// window's control although the next menu is open: the screen reader would name that control.
// So the open menu, under its own title, is reported once more after the move has settled.
void AnnounceMenus(TMain& main) {
    QMenuBar* bar = main.menuBar();
    for (QAction* action : bar->actions()) {
        QMenu* menu = action->menu();
        if (menu == nullptr) continue;
        SetSpokenName(*menu, action->text().remove(u'&'));
        QObject::connect(menu, &QMenu::aboutToShow, menu, [menu] {
            QTimer::singleShot(0, menu, [menu] {
                if (!menu->isVisible()) return;
                QAccessibleEvent start(menu, QAccessible::PopupMenuStart);
                QAccessible::updateAccessibility(&start);
                QAccessibleEvent focus(menu, QAccessible::Focus);
                QAccessible::updateAccessibility(&focus);
            });
        });
    }
}

// The drawing surface takes the focus from Tab, so its description (the bodies and their
// coordinates) is said like any control's.
void SceneTakesTab(TMain& main) {
    if (auto* surface = main.findChild<QWidget*>(QStringLiteral("Image1")))
        surface->setFocusPolicy(Qt::TabFocus);
}

} // namespace

void MakeAccessible(TMain& main, TFormV& formV, TFormAbout& formAbout, TFormLogo& formLogo) {
    NameMainWindow(main);
    OpenMenuOnF10(main);
    AnnounceMenus(main);
    SceneTakesTab(main);
    NamePanelControls(main);
    NameEditorControls(formV);
    NameControls(formAbout, {
                                {"StaticText1", u"Кинемор", nullptr},
                                {"Animate1", u"Анимация", u"Планета обращается вокруг звезды"},
                                {"BitBtn1", u"Ok", u"Закрыть окно"},
                            });
    NameControls(formLogo, {
                               {"BitBtn1", u"Ok", u"Закрыть сообщение и начать работу"},
                           });
    main.findChild<SurfaceView*>(QStringLiteral("Image1"))->Describe(main.model());
}
